/*
 * Checks which model file `find_model` picks from a `SearchPlaces`, which holds an override, the
 * path of the executable and the share folder of a build tree. The table test lays out small file
 * trees under one temporary folder, points the executable into them and compares the path that
 * comes back, or its absence. The executables are never created, so the search has to work from
 * their paths alone.
 */
#include <gtest/gtest.h>

#include "base/files.hpp"
#include "creature/kind.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::creature::kind {
namespace {

namespace fs = std::filesystem;

// The cases make no folders for their model files first, so they rely on `write_file` to create
// missing parents. A failed ASSERT here returns from this helper only; the calling test goes on.
void touch(const fs::path& path) {
    ASSERT_TRUE(base::write_file(path, "glTF", base::Access::Shared));
}

TEST(KindSearch, OverrideIsForJellyOnly) {
    SearchPlaces places;
    places.creature_override = "/no/such/model.glb";
    // Nothing exists at this path, yet it is returned: an override is not checked against the
    // disk. An empty one, below, counts as not given.
    EXPECT_EQ(find_model(jelly, places), fs::path("/no/such/model.glb"));
    EXPECT_FALSE(find_model(verazuv, places));  // no executable: nothing
    places.creature_override = "";
    EXPECT_FALSE(find_model(jelly, places));
}

TEST(KindSearch, InstalledDevelopmentAndBuildTrees) {
    // Files of earlier cases stay on disk while later ones run. A new case therefore needs a top
    // folder of its own, or it may find a model left by another.
    test_support::TempFolder root;
    const fs::path& r = root.path();
    struct Case {
        const char* name;
        fs::path exe;
        std::vector<fs::path> files;
        std::vector<fs::path> folders;
        fs::path build_share;
        std::optional<fs::path> found;
    };
    // The development search starts at the executable's own folder and climbs. For
    // `c/1/2/3/4/5/quenlo` the first candidate is `c/1/2/3/4/5` and the fifth `c/1`, which is
    // still tried; in the `d` case `d/1` would be the sixth, and is not.
    const std::vector<Case> cases = {
        {"installed prefix",
         r / "a/bin/quenlo",
         {r / "a/share/quenlo/creatures/zuvur/zuvur.glb"},
         {},
         {},
         r / "a/share/quenlo/creatures/zuvur/zuvur.glb"},
        {"an install beside a home's support folder keeps its files in lib",
         r / "a2/.local/bin/quenlo",
         {r / "a2/.local/lib/quenlo/creatures/zuvur/zuvur.glb",
          r / "a2/.local/share/quenlo/creatures/zuvur/zuvur.glb"},
         {},
         {},
         r / "a2/.local/lib/quenlo/creatures/zuvur/zuvur.glb"},
        {"second development candidate",
         r / "b/x/MacOS/quenlo",
         {r / "b/x/assets/creatures/zuvur/zuvur.glb"},
         {},
         {},
         r / "b/x/assets/creatures/zuvur/zuvur.glb"},
        {"never above a bin folder",
         r / "h/x/bin/quenlo",
         {r / "h/x/assets/creatures/zuvur/zuvur.glb"},
         {},
         {},
         std::nullopt},
        {"fifth candidate",
         r / "c/1/2/3/4/5/quenlo",
         {r / "c/1/assets/creatures/zuvur/zuvur.glb"},
         {},
         {},
         r / "c/1/assets/creatures/zuvur/zuvur.glb"},
        {"six levels up is too far",
         r / "d/1/2/3/4/5/6/quenlo",
         {r / "d/1/assets/creatures/zuvur/zuvur.glb"},
         {},
         {},
         std::nullopt},
        {"never above an installed prefix",
         r / "e/usr/bin/quenlo",
         {r / "e/assets/creatures/zuvur/zuvur.glb"},
         {r / "e/usr/share/quenlo"},
         {},
         std::nullopt},
        {"the build tree's share folder",
         r / "f/build/src/app/quenlo",
         {r / "f/build/share/quenlo/creatures/zuvur/zuvur.glb"},
         {},
         r / "f/build/share/quenlo",
         r / "f/build/share/quenlo/creatures/zuvur/zuvur.glb"},
        {"a build tree elsewhere is not ours",
         r / "g/app/quenlo",
         {r / "f2/build/share/quenlo/creatures/zuvur/zuvur.glb"},
         {},
         r / "f2/build/share/quenlo",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& file : c.files)
            touch(file);
        for (const auto& folder : c.folders)
            fs::create_directories(folder);
        SearchPlaces places;
        places.executable = c.exe;
        // Counts only for an executable inside the same build tree: `f/build/src/app` lies under
        // `f/build`, while `g/app` lies outside `f2/build`, so the model there is passed over.
        places.build_share = c.build_share;
        EXPECT_EQ(find_model(zuvur, places), c.found);
        // Only zuvur files were written, so a hit here would mean that one kind takes another's
        // model.
        EXPECT_FALSE(find_model(jelly, places));
    }
    SearchPlaces shallow;
    // The parent of `/` is `/` again, so the climb has to end without ever reaching an empty path.
    shallow.executable = "/quenlo";
    EXPECT_FALSE(find_model(zuvur, shallow));
}

}  // namespace
}  // namespace quenlo::creature::kind
