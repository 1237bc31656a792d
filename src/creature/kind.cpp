/*
 * Defines the five creature kinds with their colours, playthings and file names, finds a kind by
 * its key, and locates its model file on disk. The tables at the top feed the Kind objects, which
 * live for the whole program and are handed out by pointer. Finding a model has two steps:
 * search_places() gathers what the environment and the running program say, and find_model() tries
 * those places in a fixed order, where the first match wins. Keeping the two apart lets
 * find_model() work from whatever places it is given.
 */
#include "creature/kind.hpp"

#include <algorithm>
#include <system_error>

#include "base/env.hpp"
#include "base/install.hpp"
#include "base/text.hpp"

namespace quenlo::creature::kind {

namespace {

using palette::hex;

// Colour themes in offering order: palette (body, freckle, lining, cheek,
// feet, loop_c, iris_l, iris_r), then the two extra colours.
constexpr std::array<Variant, 4> jelly_variants{{
    {"periwinkle",
     "creature.theme.periwinkle",
     {hex(0x8c9bf2), hex(0x5560d0), hex(0xffc9a8), hex(0xff8fa3), hex(0x3d3a8c), hex(0xc8f06b),
      hex(0xf5b83d), hex(0xf5b83d)},
     {hex(0x000000), hex(0x000000)}},
    {"matcha",
     "creature.theme.matcha",
     {hex(0x9ccb8a), hex(0x4f8a5b), hex(0xffe6b8), hex(0xff9f9f), hex(0x2f4f3a), hex(0xffd36b),
      hex(0xc29152), hex(0xc29152)},
     {hex(0x000000), hex(0x000000)}},
    {"apricot",
     "creature.theme.apricot",
     {hex(0xf7b27a), hex(0xc8663a), hex(0xfff0d6), hex(0xff7f8a), hex(0x6a3550), hex(0x8fe3e0),
      hex(0x3e8fd8), hex(0x3e8fd8)},
     {hex(0x000000), hex(0x000000)}},
    {"midnight",
     "creature.theme.midnight",
     {hex(0x4a4e8f), hex(0x9aa4ff), hex(0xf2c7e8), hex(0xff8fb8), hex(0x1e1c3d), hex(0xffe08a),
      hex(0x8cf0c8), hex(0x8cf0c8)},
     {hex(0x000000), hex(0x000000)}},
}};

// Unlike the jelly's themes, these set two different extra colours each. As in the other tables,
// both irises of a theme share one colour, written out twice, so a change to one must be made to
// the other to keep them alike.
constexpr std::array<Variant, 4> verazuv_variants{{
    {"amethyst",
     "creature.theme.amethyst",
     {hex(0xa59c94), hex(0x6f665f), hex(0x9a6ad8), hex(0xf2899c), hex(0x807163), hex(0xd9bcff),
      hex(0x7a5cc6), hex(0x7a5cc6)},
     {hex(0xeee6f4), hex(0x47305f)}},
    {"citrine",
     "creature.theme.citrine",
     {hex(0xc9b899), hex(0x8f7c5d), hex(0xf2a63a), hex(0xf0897a), hex(0xa18c66), hex(0xffe08c),
      hex(0xc07a2a), hex(0xc07a2a)},
     {hex(0xfff4dc), hex(0x6a4718)}},
    {"aquamarine",
     "creature.theme.aquamarine",
     {hex(0x8e9ba5), hex(0x5c6873), hex(0x4cc0bc), hex(0xf0919f), hex(0x5f7281), hex(0xa9f6ee),
      hex(0x2e8e94), hex(0x2e8e94)},
     {hex(0xe2f4f3), hex(0x1c4c54)}},
    {"rose_quartz",
     "creature.theme.rose_quartz",
     {hex(0xdad1cb), hex(0xa79b95), hex(0xf1a2be), hex(0xf27c95), hex(0xab998e), hex(0xffd8e6),
      hex(0xc65e7e), hex(0xc65e7e)},
     {hex(0xfff0f4), hex(0x7b3d53)}},
}};

// The second extra colour repeats the lining in each of these themes, so the two are edited
// together if they are to stay equal. The "midnight" key also appears among the jelly's themes
// with other colours: a theme key identifies a palette only together with its kind.
constexpr std::array<Variant, 4> vuvev_variants{{
    {"amber",
     "creature.theme.amber",
     {hex(0xf08a2e), hex(0x4a2a1c), hex(0xfff0d9), hex(0xff8c8c), hex(0xf2a8a0), hex(0xd9737a),
      hex(0x7fb23a), hex(0x7fb23a)},
     {hex(0xfff8ee), hex(0xfff0d9)}},
    {"snow",
     "creature.theme.snow",
     {hex(0xf4f1ec), hex(0x5d6e84), hex(0xffffff), hex(0xff9aa8), hex(0xf4b8be), hex(0xe58c9c),
      hex(0x4c9be0), hex(0x4c9be0)},
     {hex(0xb8c2cf), hex(0xffffff)}},
    {"golden",
     "creature.theme.golden",
     {hex(0xf2cc7e), hex(0xa8622e), hex(0xfff6e2), hex(0xff9c88), hex(0xf0b2a2), hex(0xd88478),
      hex(0x3fa88c), hex(0x3fa88c)},
     {hex(0xfff8ec), hex(0xfff6e2)}},
    {"midnight",
     "creature.theme.midnight",
     {hex(0x3c3a44), hex(0x6b4a72), hex(0x9c96a6), hex(0xe0788c), hex(0xb9848e), hex(0x8e5e6e),
      hex(0xb8d84a), hex(0xb8d84a)},
     {hex(0xd8d4de), hex(0x9c96a6)}},
}};

// Lining equals body in all of these but cantaloupe, which has a paler lining of its own.
constexpr std::array<Variant, 4> zerov_variants{{
    {"honeydew",
     "creature.theme.honeydew",
     {hex(0xcfe5a2), hex(0xc4dd95), hex(0xcfe5a2), hex(0xedc79c), hex(0x4f8a3a), hex(0x6b5b34),
      hex(0x4e7a3a), hex(0x4e7a3a)},
     {hex(0x5fa046), hex(0x1e2233)}},
    {"watermelon",
     "creature.theme.watermelon",
     {hex(0x3e8a44), hex(0x1c4f27), hex(0x3e8a44), hex(0xff6f7d), hex(0xa8d46f), hex(0x6a5530),
      hex(0x3b2a22), hex(0x3b2a22)},
     {hex(0x4e9c3b), hex(0xe5333f)}},
    {"cantaloupe",
     "creature.theme.cantaloupe",
     {hex(0xd9a86f), hex(0xcda46c), hex(0xf4e4c4), hex(0xff9468), hex(0x5e9440), hex(0x7a6034),
      hex(0x6a4a2a), hex(0x6a4a2a)},
     {hex(0x5d9a3f), hex(0x1e9c96)}},
    {"canary",
     "creature.theme.canary",
     {hex(0xf6d13a), hex(0xeec531), hex(0xf6d13a), hex(0xff9c7e), hex(0x4f9a3e), hex(0x6e5a2c),
      hex(0x3e6fa8), hex(0x3e6fa8)},
     {hex(0x58a442), hex(0x5b3fa8)}},
}};

// The array's length is written out, so a fifth theme does not compile until the count is raised.
constexpr std::array<Variant, 4> zuvur_variants{{
    {"terracotta",
     "creature.theme.terracotta",
     {hex(0xd9773f), hex(0xf6ddb4), hex(0x5c3f2c), hex(0xff8c7a), hex(0xc66a36), hex(0x5da83a),
      hex(0x4a2e1e), hex(0x4a2e1e)},
     {hex(0x6cc24a), hex(0xffd23f)}},
    {"glazed",
     "creature.theme.glazed",
     {hex(0x3f7fcb), hex(0xf4f6fa), hex(0x4c3527), hex(0xff9aae), hex(0x3570b8), hex(0x3b7a39),
      hex(0x1e2e4e), hex(0x1e2e4e)},
     {hex(0x2f7a3c), hex(0xffffff)}},
    {"moss",
     "creature.theme.moss",
     {hex(0x8c9883), hex(0xcbd5ba), hex(0x4e3b2b), hex(0xff9ca0), hex(0x7a8672), hex(0x7db43b),
      hex(0x3e4a30), hex(0x3e4a30)},
     {hex(0xa8d94b), hex(0xff8dba)}},
    {"dusk",
     "creature.theme.dusk",
     {hex(0x52525d), hex(0x8676b8), hex(0x2e2521), hex(0xe98aae), hex(0x62626f), hex(0x2d6b66),
      hex(0x7ed6cc), hex(0x7ed6cc)},
     {hex(0x2b7b78), hex(0x9d6fe2)}},
}};

// The middle numbers run on through the five lists, 0 to 2 here and 3 to 10 below, and none is
// used twice. A further plaything would take 11 to keep that so. This is the only list with a Suds
// entry.
constexpr std::array<Plaything, 3> jelly_playthings{{
    {"creature.toy.bubbleberry", 0, Way::Dish},
    {"creature.toy.marble", 1, Way::Ball},
    {"creature.toy.suds", 2, Way::Suds},
}};

constexpr std::array<Plaything, 2> verazuv_playthings{{
    {"creature.toy.crystals", 3, Way::Dish},
    {"creature.toy.pebble", 4, Way::Ball},
}};

// The only kind without a Dish plaything; both of these are balls.
constexpr std::array<Plaything, 2> vuvev_playthings{{
    {"creature.toy.yarn", 5, Way::Ball},
    {"creature.toy.feather", 6, Way::Ball},
}};

constexpr std::array<Plaything, 2> zerov_playthings{{
    {"creature.toy.juice", 7, Way::Dish},
    {"creature.toy.beach_ball", 8, Way::Ball},
}};

constexpr std::array<Plaything, 2> zuvur_playthings{{
    {"creature.toy.watering_can", 9, Way::Dish},
    {"creature.toy.dandelion", 10, Way::Ball},
}};

// The error_code form does not throw: a missing file or an unreadable folder simply gives false,
// and the search moves on to its next place. Symbolic links are followed.
bool regular_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Whether `path` lies inside `folder` (both absolute, compared by components).
bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Without this test an empty folder would have no components to disagree with, and every path
    // would count as inside it.
    if (folder.empty())
        return false;
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;  // a trailing separator
        // Whole components are compared, so /a/bc is not inside /a/b although the text begins
        // alike. A path that ends before the folder does is outside. Nothing is resolved on disk,
        // so ".." and links are taken as written.
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

}  // namespace

// The fields are positional and the first seven are all strings, so swapping two of them still
// compiles. Their order is that of the comparison in operator== below. Temperament and shape are
// stored as addresses of objects defined elsewhere, which is valid whatever order the program's
// globals are initialised in.
const Kind jelly{"jelly",
                 "jelly",
                 "jelly.glb",
                 "jelly.meta.json",
                 "jelly_masks.png",
                 "creature.kind.jelly",
                 "creature.kind.jelly_character",
                 jelly_variants,
                 &temperament::jelly,
                 &footprint::jelly,
                 jelly_playthings};

// Key and folder hold the same text but serve different uses: of() matches the key, while the
// paths are built from the folder.
const Kind verazuv{"verazuv",
                   "verazuv",
                   "verazuv.glb",
                   "verazuv.meta.json",
                   "verazuv_masks.png",
                   "creature.kind.verazuv",
                   "creature.kind.verazuv_character",
                   verazuv_variants,
                   &temperament::verazuv,
                   &footprint::verazuv,
                   verazuv_playthings};

const Kind vuvev{"vuvev",
                 "vuvev",
                 "vuvev.glb",
                 "vuvev.meta.json",
                 "vuvev_masks.png",
                 "creature.kind.vuvev",
                 "creature.kind.vuvev_character",
                 vuvev_variants,
                 &temperament::vuvev,
                 &footprint::vuvev,
                 vuvev_playthings};

const Kind zerov{"zerov",
                 "zerov",
                 "zerov.glb",
                 "zerov.meta.json",
                 "zerov_masks.png",
                 "creature.kind.zerov",
                 "creature.kind.zerov_character",
                 zerov_variants,
                 &temperament::zerov,
                 &footprint::zerov,
                 zerov_playthings};

const Kind zuvur{"zuvur",
                 "zuvur",
                 "zuvur.glb",
                 "zuvur.meta.json",
                 "zuvur_masks.png",
                 "creature.kind.zuvur",
                 "creature.kind.zuvur_character",
                 zuvur_variants,
                 &temperament::zuvur,
                 &footprint::zuvur,
                 zuvur_playthings};

// The order differs from the list in of(), where vuvev comes third. A new kind has to be added to
// both, or it will be listed here and not found by key.
const std::array<const Kind*, 5> KINDS{&jelly, &verazuv, &zerov, &zuvur, &vuvev};

// Temperament and shape are compared by what they point to, not by address, so both pointers must
// be set in both kinds. Playthings are compared one by one, and lists of different lengths are
// unequal.
bool operator==(const Kind& a, const Kind& b) {
    return a.key == b.key && a.folder == b.folder && a.model == b.model && a.meta == b.meta &&
           a.masks == b.masks && a.name == b.name && a.character == b.character &&
           a.variants == b.variants && *a.temperament == *b.temperament && *a.shape == *b.shape &&
           std::equal(a.playthings.begin(), a.playthings.end(), b.playthings.begin(),
                      b.playthings.end());
}

// Spelling in capitals is accepted, so "JELLY" finds the jelly. An unknown or empty key gives
// null, which callers must test for. The result points to one of the constants above and is not
// the caller's to free.
const Kind* of(std::string_view key) {
    const std::string_view trimmed = base::trim(key);
    for (const Kind* kind : {&jelly, &verazuv, &vuvev, &zerov, &zuvur}) {
        if (base::equals_ignoring_ascii_case(trimmed, kind->key))
            return kind;
    }
    return nullptr;
}

// Relative, for joining to a share folder: creatures/jelly/jelly.glb for the jelly.
std::filesystem::path Kind::bundle_path() const {
    return std::filesystem::path("creatures") / folder / model;
}

// Relative, for joining to the root of a source tree: assets/creatures/jelly/jelly.glb for the
// jelly.
std::filesystem::path Kind::dev_path() const {
    return std::filesystem::path("assets/creatures") / folder / model;
}

// Gathers the places afresh on each call, so nothing is cached between calls.
std::optional<std::filesystem::path> Kind::asset_path() const {
    return find_model(*this, search_places());
}

std::optional<std::filesystem::path> find_model(const Kind& kind, const SearchPlaces& places) {
    // The override serves the jelly alone; other kinds ignore it. It is returned without a look at
    // the disk, so a path that does not exist reaches the caller and does not fall through to the
    // places below.
    if (kind.key == jelly.key && places.creature_override && !places.creature_override->empty()) {
        return std::filesystem::path(*places.creature_override);
    }
    // All the remaining places are worked out from the program's own path, so without it there is
    // nothing left to try.
    if (!places.executable || places.executable->empty())
        return std::nullopt;
    const std::filesystem::path& exe = *places.executable;
    const std::filesystem::path folder = exe.parent_path();
    // A bare file name has an empty parent and the root is its own parent; either way there is no
    // folder to search from. For /opt/q/bin/quenlo the folder is /opt/q/bin and the prefix /opt/q.
    if (folder.empty() || folder == exe)
        return std::nullopt;
    const std::filesystem::path prefix = folder.parent_path();
    if (prefix.empty() || prefix == folder)
        return std::nullopt;

    // An installed program: <prefix>/bin/quenlo beside its own files.
    const std::filesystem::path share = install::data_of(prefix);
    if (const auto installed = share / kind.bundle_path(); regular_file(installed)) {
        return installed;
    }
    // A program of the build tree finds the files laid out in its share folder.
    if (!places.build_share.empty() &&
        inside(exe, places.build_share.parent_path().parent_path())) {
        // Reached only when the program lies below the folder two levels above build_share. With
        // /w/build/share/quenlo that folder is /w/build, so /w/build/bin/quenlo qualifies. A
        // missing file here still leaves the development tree to try.
        if (const auto built = places.build_share / kind.bundle_path(); regular_file(built)) {
            return built;
        }
    }
    // A development tree: a few folders up, never from an installed program
    // (in a "bin" folder or beside its share folder), whose ancestors are
    // other people's folders.
    if (install::prefix_of(exe) || is_folder(share))
        return std::nullopt;
    std::filesystem::path ancestor = folder;
    // Looks in at most five folders, the program's own and four above it. From /w/build/src/quenlo
    // it tries /w/build/src, /w/build, /w and the root, then stops.
    for (int i = 0; i < 5; ++i) {
        if (const auto candidate = ancestor / kind.dev_path(); regular_file(candidate)) {
            return candidate;
        }
        const std::filesystem::path up = ancestor.parent_path();
        // The root returns itself as its parent, and a relative path runs out to an empty one;
        // both end the climb.
        if (up.empty() || up == ancestor)
            break;
        ancestor = up;
    }
    return std::nullopt;
}

SearchPlaces search_places() {
    SearchPlaces places;
    places.creature_override = env::raw("CREATURE");
    std::error_code error;
    // On Linux this link names the running program's file. If it cannot be read, executable stays
    // unset and find_model() can return only the jelly's override.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !exe.empty())
        places.executable = std::move(exe);
    // An empty path stands for no build tree, and find_model() tests for it before taking parents
    // of it.
    places.build_share = install::build_share().value_or(std::filesystem::path());
    return places;
}

}  // namespace quenlo::creature::kind
