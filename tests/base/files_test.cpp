/*
 * Runs write_file and read_file on real files in a fresh temporary folder, then checks contents,
 * permission bits and the folder's listing. names_in and mode_of gather that evidence: a listing
 * shows a leftover temporary file, which reading the target alone would miss. A FullDisk guard
 * makes one write fail, and reads that might block run in a child process whose exit code tells
 * which check failed. The write tests read back through read_file, so a fault in reading can make
 * both groups fail.
 */
#include "base/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "test_support/full_disk.hpp"
#include "test_support/in_child.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::base {
namespace {

namespace fs = std::filesystem;

// Does not descend into subfolders, and throws if the folder cannot be opened.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so a comparison with a fixed vector needs the names sorted.
    std::sort(names.begin(), names.end());
    return names;
}

// stat follows links, so a link gives the mode of what it points at. info starts zeroed, so a path
// that cannot be read gives 0, which no test here expects.
mode_t mode_of(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the nine permission bits; the file type sits higher in st_mode and would spoil a
    // comparison with 0600.
    return info.st_mode & 0777;
}

TEST(WriteFile, PrivateFileInPrivateFoldersLeavesNoTemporary) {
    test_support::TempFolder temp;
    // Neither a nor b exists yet, so write_file must create both; the checks below show that the
    // outer one is made private too, not just the last.
    const fs::path target = temp.path() / "a" / "b" / "settings.json";
    ASSERT_TRUE(write_file(target, "{}\n", Access::Private));
    EXPECT_EQ(read_file(target).value(), "{}\n");
    EXPECT_EQ(mode_of(target), 0600u);
    EXPECT_EQ(mode_of(temp.path() / "a"), 0700u);
    EXPECT_EQ(mode_of(temp.path() / "a" / "b"), 0700u);
    EXPECT_EQ(names_in(temp.path() / "a" / "b"), std::vector<std::string>{"settings.json"});
}

TEST(WriteFile, ReplacesWholeAndTightensALooseMode) {
    test_support::TempFolder temp;
    const fs::path target = temp.path() / "note.json";
    // The stream is destroyed at the end of the statement, so the text is on file before chmod and
    // write_file run. It is longer than "new": overwriting in place without cutting would leave a
    // tail.
    std::ofstream(target) << "a much longer old text";
    ::chmod(target.c_str(), 0644);
    ASSERT_TRUE(write_file(target, "new", Access::Private));
    EXPECT_EQ(read_file(target).value(), "new");
    EXPECT_EQ(mode_of(target), 0600u);
}

TEST(WriteFile, FailureKeepsTheOldFile) {
    test_support::TempFolder temp;
    std::ofstream(temp.path() / "f") << "old";
    {
        // The guard stands for this block only. The old file is written before it and read after
        // it, so the write under test is the one that meets the failure.
        const test_support::FullDisk full;
        auto written = write_file(temp.path() / "f", "new", Access::Private);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), "file too large");
    }
    EXPECT_EQ(read_file(temp.path() / "f").value(), "old");
    // A single name shows that the failed write took its temporary away as well.
    EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"f"});
}

TEST(WriteFile, APlantedLinkBesideTheTargetIsNeverFollowed) {
    // Whatever the temporary file's name, a link in its old fixed place or in
    // the place of a leftover stays untouched, and so does what it points at.
    for (const std::string suffix : {".tmp", ".new", ".part"}) {
        SCOPED_TRACE(suffix);
        test_support::TempFolder temp;
        std::ofstream(temp.path() / "victim") << "the user's own";
        const fs::path target = temp.path() / "settings.json";
        fs::create_symlink(temp.path() / "victim", temp.path() / ("settings.json" + suffix));
        // The suffix goes to write_file too, so the planted link has just the name that target
        // plus suffix would give. Opening that name for writing would put "new" into victim.
        ASSERT_TRUE(write_file(target, "new", Access::Private, suffix));
        EXPECT_EQ(read_file(target).value(), "new");
        EXPECT_EQ(read_file(temp.path() / "victim").value(), "the user's own");
        EXPECT_TRUE(fs::is_symlink(temp.path() / ("settings.json" + suffix)));
        // The three are victim, settings.json and the planted link.
        EXPECT_EQ(names_in(temp.path()).size(), 3u) << "no temporary file is left";
    }
}

TEST(WriteFile, TwoWritersOfOneFileNeverShareATemporary) {
    test_support::TempFolder temp;
    const fs::path target = temp.path() / "memory.json";
    // Each text is 1 << 20 = 1,048,576 bytes of one letter, long enough for the two threads to
    // overlap often, and a mixture equals neither text.
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    std::thread other([&] {
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(write_file(target, a, Access::Private));
    });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(write_file(target, b, Access::Private));
        const std::string read = read_file(target).value();
        // The other thread may replace the file between this thread's write and its read, so
        // either text is right as long as it is whole.
        EXPECT_TRUE(read == a || read == b) << "a mixed or cut file";
    }
    // Join before listing: a writer still at work could have its temporary in the folder.
    other.join();
    EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"memory.json"});
}

TEST(WriteFile, ALinkRefusedIsReplacedNotFollowed) {
    test_support::TempFolder temp;
    std::ofstream(temp.path() / "victim") << "the user's own";
    fs::create_symlink(temp.path() / "victim", temp.path() / "crashed");
    // The suffix is spelled out only because the Links argument comes after it.
    ASSERT_TRUE(
        write_file(temp.path() / "crashed", "record", Access::Private, ".tmp", Links::Refuse));
    EXPECT_FALSE(fs::is_symlink(temp.path() / "crashed"));
    EXPECT_EQ(read_file(temp.path() / "crashed").value(), "record");
    EXPECT_EQ(read_file(temp.path() / "victim").value(), "the user's own");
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
    // "plain" would have to be a folder to hold f, but a regular file already has that name.
    auto written = write_file(temp.path() / "plain" / "f", "new", Access::Private);
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("is not a folder"), std::string::npos);
}

TEST(ReadFile, TellsMissingFromOtherFailures) {
    test_support::TempFolder temp;
    EXPECT_EQ(read_file(temp.path() / "none").error().failure, ReadFailure::Missing);
    // A folder does exist, so the failure is Other and not Missing.
    EXPECT_EQ(read_file(temp.path()).error().failure, ReadFailure::Other);
    std::ofstream(temp.path() / "big") << std::string(100, 'x');
    // The limit is inclusive: 100 bytes fail a limit of 99 and pass a limit of 100.
    EXPECT_EQ(read_file(temp.path() / "big", 99).error().failure, ReadFailure::TooLarge);
    EXPECT_EQ(read_file(temp.path() / "big", 100).value().size(), 100u);
}

// What may stand in a file's place that is not a file to read.
struct NotAFile {
    std::string what;
    // Puts the obstacle in place and returns the path to read, which may lie outside the folder,
    // as /dev/zero does.
    std::function<fs::path(const fs::path& folder)> make;
    Links links = Links::Follow;
    std::string reason;
};

TEST(ReadFile, RefusesAtOnceWhatIsNotARegularFile) {
    const std::vector<NotAFile> cases = {
        {"a pipe",
         [](const fs::path& folder) {
             ::mkfifo((folder / "memory.json").c_str(), 0600);
             return folder / "memory.json";
         },
         Links::Follow, "not a regular file"},
        {"a device that never ends", [](const fs::path&) { return fs::path("/dev/zero"); },
         Links::Follow, "not a regular file"},
        {"a folder",
         [](const fs::path& folder) {
             fs::create_directory(folder / "claude-accounts.json");
             return folder / "claude-accounts.json";
         },
         Links::Follow, "is a folder"},
        {"a link where only the file itself may be read",
         [](const fs::path& folder) {
             std::ofstream(folder / "secret") << "key";
             fs::create_symlink(folder / "secret", folder / "memory.txt");
             return folder / "memory.txt";
         },
         Links::Refuse, "is a link"},
    };
    for (const NotAFile& one : cases) {
        SCOPED_TRACE(one.what);
        test_support::TempFolder temp;
        const fs::path path = one.make(temp.path());
        // In a child, so that a read that blocks ends the child, not the tests.
        const int status = test_support::in_child([&] {
            // The exit code names the check that failed: 1 the read succeeded, 2 the wrong kind of
            // failure, 3 the wrong reason. With a cap of 1 MiB, reading /dev/zero up to the cap
            // and answering TooLarge would give 2, so the device must be refused for what it is.
            const auto read = read_file(path, 1u << 20, one.links);
            if (read)
                return 1;
            if (read.error().failure != ReadFailure::Other)
                return 2;
            return read.error().reason == one.reason ? 0 : 3;
        });
        EXPECT_EQ(test_support::exit_code(status), 0);
    }
}

TEST(ReadFile, FollowsALinkToAFileUnlessRefused) {
    test_support::TempFolder temp;
    fs::create_directory(temp.path() / "dotfiles");
    std::ofstream(temp.path() / "dotfiles" / "settings.json") << "{}";
    fs::create_symlink(temp.path() / "dotfiles" / "settings.json", temp.path() / "settings.json");
    EXPECT_EQ(read_file(temp.path() / "settings.json").value(), "{}");
    // The link is the same and its two bytes fit the limit, so Links::Refuse alone makes the
    // difference.
    EXPECT_EQ(read_file(temp.path() / "settings.json", 100, Links::Refuse).error().reason,
              "is a link");
}

}  // namespace
}  // namespace quenlo::base
