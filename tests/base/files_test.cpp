#include "base/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "test_support/temp_folder.hpp"

namespace quenlo::base {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(WriteFile, PrivateFileInPrivateFoldersLeavesNoTemporary) {
    test_support::TempFolder temp;
    const fs::path target = temp.path() / "a" / "b" / "settings.json";
    ASSERT_TRUE(write_file(target, "{}\n", Access::Private));
    EXPECT_EQ(read_file(target).value(), "{}\n");
    EXPECT_EQ(mode_of(target), 0600u);
    EXPECT_EQ(mode_of(temp.path() / "a"), 0700u);
    EXPECT_EQ(mode_of(temp.path() / "a" / "b"), 0700u);
    EXPECT_FALSE(fs::exists(temp.path() / "a" / "b" / "settings.json.tmp"));
}

TEST(WriteFile, ReplacesWholeAndTightensALooseMode) {
    test_support::TempFolder temp;
    const fs::path target = temp.path() / "note.json";
    std::ofstream(target) << "a much longer old text";
    ::chmod(target.c_str(), 0644);
    ASSERT_TRUE(write_file(target, "new", Access::Private));
    EXPECT_EQ(read_file(target).value(), "new");
    EXPECT_EQ(mode_of(target), 0600u);
}

TEST(WriteFile, FailureKeepsTheOldFile) {
    // A folder where the temporary file should go makes the write fail, even as root.
    test_support::TempFolder temp;
    std::ofstream(temp.path() / "f") << "old";
    fs::create_directory(temp.path() / "f.tmp");
    auto written = write_file(temp.path() / "f", "new", Access::Private);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "is a directory");
    EXPECT_EQ(read_file(temp.path() / "f").value(), "old");
}

TEST(WriteFile, WritesThroughALinkAndKeepsIt) {
    test_support::TempFolder temp;
    fs::create_directory(temp.path() / "dotfiles");
    std::ofstream(temp.path() / "dotfiles" / "settings.json") << "old";
    fs::create_symlink(temp.path() / "dotfiles" / "settings.json", temp.path() / "settings.json");
    ASSERT_TRUE(write_file(temp.path() / "settings.json", "new", Access::Private));
    EXPECT_TRUE(fs::is_symlink(temp.path() / "settings.json"));
    EXPECT_EQ(read_file(temp.path() / "dotfiles" / "settings.json").value(), "new");
}

TEST(WriteFile, ParentThatIsAFileIsAnError) {
    test_support::TempFolder temp;
    std::ofstream(temp.path() / "plain") << "x";
    auto written = write_file(temp.path() / "plain" / "f", "new", Access::Private);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("is not a folder"), std::string::npos);
}

TEST(ReadFile, TellsMissingFromOtherFailures) {
    test_support::TempFolder temp;
    EXPECT_EQ(read_file(temp.path() / "none").error().failure, ReadFailure::Missing);
    EXPECT_EQ(read_file(temp.path()).error().failure, ReadFailure::Other);
    std::ofstream(temp.path() / "big") << std::string(100, 'x');
    EXPECT_EQ(read_file(temp.path() / "big", 99).error().failure, ReadFailure::TooLarge);
    EXPECT_EQ(read_file(temp.path() / "big", 100).value().size(), 100u);
}

}  // namespace
}  // namespace quenlo::base
