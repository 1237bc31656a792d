#include "base/install.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "base/files.hpp"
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
        EXPECT_FALSE(found.image);
    }
    EXPECT_EQ(running_from(std::nullopt, std::nullopt).seat, Seat::NoBundle);
    // This test binary sits in the build tree.
    EXPECT_EQ(running().seat, Seat::NoBundle);
    EXPECT_EQ(&running(), &running());
    EXPECT_EQ(code(Seat::Elsewhere), 4);
}

TEST(Install, TheOfferIsNeverMadeFromAnInstallOrTheBuildTree) {
    for (Seat seat : {Seat::NoBundle, Seat::InApplications, Seat::Elsewhere}) {
        SCOPED_TRACE(code(seat));
        EXPECT_FALSE(offer_allowed(seat, false, false));
    }
    EXPECT_TRUE(offer_allowed(Seat::DiskImage, false, false));
    EXPECT_FALSE(offer_allowed(Seat::Translocated, true, false));
    EXPECT_FALSE(offer_allowed(Seat::Translocated, false, true));
    EXPECT_FALSE(offer_allowed(running().seat, false, false));
}

void put(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(Install, TheBuildTreesShareFolderIsFoundFromTheProgramsPlace) {
    TempFolder root;
    const fs::path r = root.path();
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
    EXPECT_TRUE(fs::is_regular_file(share->parent_path().parent_path() / "CMakeCache.txt"));
}

std::string read(const fs::path& path) {
    auto text = base::read_file(path);
    return text ? *text : "<missing>";
}

TEST(Install, MovingOverAnOlderCopy) {
    TempFolder from;
    TempFolder to;
    const fs::path app = from.path() / "Quenlo.app";
    put(app / "Contents/version", "new");
    put(to.path() / "Quenlo.app/Contents/version", "old");
    put(to.path() / ".Quenlo.app.coming/stale", "left from a crash");
    const auto moved = move_to(app, to.path(), copy_tree);
    ASSERT_TRUE(moved) << moved.error().second;
    EXPECT_EQ(*moved, to.path() / "Quenlo.app");
    EXPECT_EQ(read(to.path() / "Quenlo.app/Contents/version"), "new");
    EXPECT_FALSE(fs::exists(to.path() / ".Quenlo.app.coming"));
    EXPECT_FALSE(fs::exists(to.path() / ".Quenlo.app.leaving"));
    EXPECT_FALSE(fs::exists(to.path() / "Quenlo.app/Contents/stale"));
}

TEST(Install, AFailedMoveLeavesTheFolderAsItWas) {
    TempFolder from;
    TempFolder to;
    const fs::path app = from.path() / "Quenlo.app";
    put(app / "Contents/version", "new");
    put(to.path() / "Quenlo.app/Contents/version", "old");
    {
        SCOPED_TRACE("the copy fails");
        const auto moved = move_to(app, to.path(), [](const fs::path&, const fs::path& target) {
            put(target / "half", "x");
            return std::expected<void, std::string>(std::unexpected("disk full"));
        });
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error(), std::make_pair(Stage::Copy, std::string("disk full")));
        EXPECT_FALSE(fs::exists(to.path() / ".Quenlo.app.coming"));
        EXPECT_EQ(read(to.path() / "Quenlo.app/Contents/version"), "old");
    }
    {
        SCOPED_TRACE("the final rename fails");
        const auto moved =
            move_to(app, to.path(), copy_tree, [](const fs::path& a, const fs::path& b) {
                if (a.filename() == ".Quenlo.app.coming")
                    return std::make_error_code(std::errc::permission_denied);
                std::error_code error;
                fs::rename(a, b, error);
                return error;
            });
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error().first, Stage::Swap);
        EXPECT_EQ(read(to.path() / "Quenlo.app/Contents/version"), "old");
        EXPECT_FALSE(fs::exists(to.path() / ".Quenlo.app.leaving"));
        EXPECT_FALSE(fs::exists(to.path() / ".Quenlo.app.coming"));
    }
    {
        SCOPED_TRACE("the target folder cannot be made");
        put(to.path() / "file", "x");
        const auto moved = move_to(app, to.path() / "file" / "Applications", copy_tree);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error().first, Stage::Folder);
    }
    EXPECT_EQ(move_to("/", to.path(), copy_tree).error(),
              std::make_pair(Stage::Copy, std::string("the app has no name")));
}

}  // namespace
}  // namespace quenlo::install
