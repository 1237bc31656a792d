/*
 * Pins down how the program's own path decides what kind of place it runs from and where its share
 * folder lies. running_from and build_share_of take the path as an argument and are fed tables of
 * cases; running and build_share answer for the actual process, so the suite must be run from a
 * build tree. The share cases need real folders, which put and create_directories make in a
 * temporary one.
 */
#include "base/install.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_folder.hpp"

namespace quenlo::install {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

TEST(Install, WhereTheProgramRunsFrom) {
    struct Case {
        const char* exe;
        std::optional<fs::path> prefix;
        Seat seat;
    };
    // The prefix is the folder above bin; without a bin folder there is none and the seat is
    // NoBundle. The home folder passed in matters: .local/bin is InApplications under /home/bob
    // but Elsewhere under /home/alice.
    const Case cases[] = {
        {"/usr/bin/quenlo", fs::path("/usr"), Seat::InApplications},
        {"/usr/local/bin/quenlo", fs::path("/usr/local"), Seat::InApplications},
        {"/opt/quenlo/bin/quenlo", fs::path("/opt/quenlo"), Seat::InApplications},
        {"/home/bob/.local/bin/quenlo", fs::path("/home/bob/.local"), Seat::InApplications},
        {"/home/bob/src/quenlo/build/dev/src/app/quenlo", std::nullopt, Seat::NoBundle},
        {"/tmp/try/bin/quenlo", fs::path("/tmp/try"), Seat::Elsewhere},
        {"/home/alice/.local/bin/quenlo", fs::path("/home/alice/.local"), Seat::Elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        const Running found = running_from(fs::path(c.exe), fs::path("/home/bob"));
        EXPECT_EQ(found.prefix, c.prefix);
        EXPECT_EQ(found.seat, c.seat);
    }
    EXPECT_EQ(running_from(std::nullopt, std::nullopt).seat, Seat::NoBundle);
    // This test binary sits in the build tree.
    EXPECT_EQ(running().seat, Seat::NoBundle);
    // Equal addresses show that one kept object is returned, not a new one for each call.
    EXPECT_EQ(&running(), &running());
    EXPECT_EQ(code(Seat::Elsewhere), 4);
}

void put(const fs::path& path, std::string_view text) {
    // An ofstream does not create missing folders, so they come first.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Install, TheBuildTreesShareFolderIsFoundFromTheProgramsPlace) {
    TempFolder root;
    const fs::path& r = root.path();
    put(r / "b/CMakeCache.txt", "");
    fs::create_directories(r / "b/share/quenlo");
    put(r / "bare/CMakeCache.txt", "");
    put(r / "deep/CMakeCache.txt", "");
    fs::create_directories(r / "deep/share/quenlo");
    struct Case {
        const char* name;
        fs::path exe;
        std::optional<fs::path> share;
    };
    // CMakeCache.txt marks the root, and the climb towards it is bounded: three folders in between
    // (tests/modules/desk) are fine, five (1 to 5) are too many.
    const Case cases[] = {
        {"the program", r / "b/src/app/quenlo", r / "b/share/quenlo"},
        {"a test", r / "b/tests/modules/desk/test_x", r / "b/share/quenlo"},
        {"at the root", r / "b/tool", r / "b/share/quenlo"},
        {"an install inside the tree", r / "b/stage/bin/quenlo", std::nullopt},
        {"a tree without its share folder", r / "bare/src/app/quenlo", std::nullopt},
        {"too far below the root", r / "deep/1/2/3/4/5/quenlo", std::nullopt},
        {"outside a tree", r / "elsewhere/quenlo", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build_share_of(c.exe), c.share);
    }
    // This test binary sits in the build tree, which holds no build path.
    const auto share = build_share();
    ASSERT_TRUE(share);
    // The share folder is <root>/share/quenlo, so two steps up is the root.
    EXPECT_TRUE(fs::is_regular_file(share->parent_path().parent_path() / "CMakeCache.txt"));
}

}  // namespace
}  // namespace quenlo::install
