#include "base/leftovers.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "base/files.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::base {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void plant(const fs::path& path, std::string_view text = "{\"a whole copy\": 1}\n") {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Leftovers, OnlyTheExactFormOfATemporaryNameCounts) {
    const struct {
        const char* name;
        bool leftover;
    } cases[] = {
        {".settings.json-Ab12Cd.tmp", true},
        {".conversations.json-zZ09aA.new", true},
        {".memory.json-QWERTY.new", true},
        {".crashed-000000.tmp", true},
        {".x-abcdef.tmp", true},
        {"settings.json", false},
        {"settings.json.tmp", false},
        {".settings.json.tmp", false},
        {"settings.json-Ab12Cd.tmp", false},    // no leading dot
        {".settings.json-Ab12C.tmp", false},    // five letters
        {".settings.json-Ab12Cde.tmp", false},  // seven letters
        {".settings.json_Ab12Cd.tmp", false},   // no dash
        {".settings.json-Ab 2Cd.tmp", false},   // a space is no random letter
        {".settings.json-Ab-2Cd.tmp", false},   // nor a dash
        {".settings.json-Ab12Cd.tmp~", false},  // another ending
        {".settings.json-Ab12Cd.part", false},  // a shelf's download, not ours here
        {".settings.json-Ab12Cd.TMP", false},   // case counts
        {".-Ab12Cd.tmp", false},                // no file name
        {".tmp", false},
        {"", false},
        {".settings.json-Ab12Cd.tmp.tmp", false},  // ".tmp" is no six letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leftover_name(c.name), c.leftover);
    }
}

TEST(Leftovers, RemovesPlantedTemporariesAndLeavesLinksFoldersAndOthers) {
    test_support::TempFolder temp;
    const fs::path folder = temp.path() / "support";
    fs::create_directories(folder);
    plant(folder / "settings.json", "{}\n");
    plant(folder / ".settings.json-Ab12Cd.tmp");
    plant(folder / ".settings.json-Zx98Yw.tmp");
    plant(folder / ".conversations.json-q1W2e3.new");
    plant(folder / ".settings.json.tmp");  // not of the form
    // A link of the very form, to a file of the user's: both stay.
    plant(temp.path() / "victim", "the user's own\n");
    fs::create_symlink(temp.path() / "victim", folder / ".settings.json-L1nked.tmp");
    // A dangling link of the form stays too.
    fs::create_symlink(temp.path() / "nowhere", folder / ".settings.json-Dangle.tmp");
    // A folder of the form, with a file inside that has the form as well.
    fs::create_directories(folder / ".memory.json-F0lder.new");
    plant(folder / ".memory.json-F0lder.new" / ".inner.json-Ab12Cd.tmp");
    // A pipe of the form.
    ASSERT_EQ(::mkfifo((folder / ".focus-P1pe00.tmp").c_str(), 0600), 0);

    const auto cleared = clear_leftovers(folder);
    ASSERT_TRUE(cleared) << cleared.error();
    std::vector<std::string> removed = cleared->removed;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed,
              (std::vector<std::string>{".conversations.json-q1W2e3.new",
                                        ".settings.json-Ab12Cd.tmp", ".settings.json-Zx98Yw.tmp"}));
    EXPECT_TRUE(cleared->troubles.empty());

    EXPECT_FALSE(fs::exists(folder / ".settings.json-Ab12Cd.tmp"));
    EXPECT_EQ(read(folder / "settings.json"), "{}\n");
    EXPECT_TRUE(fs::exists(folder / ".settings.json.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder / ".settings.json-L1nked.tmp"));
    EXPECT_EQ(read(temp.path() / "victim"), "the user's own\n");
    EXPECT_TRUE(fs::is_symlink(folder / ".settings.json-Dangle.tmp"));
    EXPECT_TRUE(fs::is_directory(folder / ".memory.json-F0lder.new"));
    EXPECT_TRUE(fs::exists(folder / ".memory.json-F0lder.new" / ".inner.json-Ab12Cd.tmp"))
        << "subfolders are not walked";
    EXPECT_TRUE(fs::is_fifo(folder / ".focus-P1pe00.tmp"));

    // Nothing left: a second clean-up removes nothing.
    const auto again = clear_leftovers(folder);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->removed.empty());
}

TEST(Leftovers, TheNamesADurableWriteGivesItsTemporariesHaveTheForm) {
    // write_file makes ".{name}-XXXXXX{suffix}" with mkostemps; every name it
    // can make must be recognised, or a kill's leftover would stay for good.
    test_support::TempFolder temp;
    for (const std::string_view suffix : LEFTOVER_SUFFIXES) {
        for (int i = 0; i < 200; ++i) {
            std::string pattern = (temp.path() / ".settings.json-XXXXXX").string();
            pattern += suffix;
            const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), 0);
            ASSERT_GE(fd, 0);
            ::close(fd);
            EXPECT_TRUE(leftover_name(fs::path(pattern).filename().string())) << pattern;
        }
    }
    const auto cleared = clear_leftovers(temp.path());
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->removed.size(), 400u);
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(Leftovers, AMissingFolderClearsNothingAndAFileInItsPlaceIsAnError) {
    test_support::TempFolder temp;
    const auto missing = clear_leftovers(temp.path() / "none");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->removed.empty());
    plant(temp.path() / "file");
    EXPECT_FALSE(clear_leftovers(temp.path() / "file"));
}

}  // namespace
}  // namespace quenlo::base
