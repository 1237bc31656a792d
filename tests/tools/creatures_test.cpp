// The creature files the maker writes into the build tree: every one loads
// through the project's own readers, carries the names the animator, the
// renderer and the playbook look for, times its clips as the built-in clip
// table does, and is made the same, byte for byte, every time.

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/gltf.hpp"
#include "creature/kind.hpp"
#include "creature/play.hpp"
#include "creature/pose.hpp"
#include "creature/scene.hpp"
#include "kinds/kinds.hpp"
#include "motion/animator.hpp"
#include "motion/meta.hpp"
#include "motion/meta/clips.hpp"
#include "motion/meta/palette.hpp"
#include "render/look.hpp"
#include "render/mesh.hpp"
#include "render/toys.hpp"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using creature::asset::CreatureAsset;

const fs::path share = fs::path(QUENLO_SHARE_DIR) / "creatures";

// Binary mode and stream buffer iterators keep the bytes as they are, whitespace included. A file
// that cannot be opened gives an empty string and no error, so the failure shows only where the
// text is parsed or compared.
std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What each kind must carry for the roles the animator, the renderer, the
// creature window and the playbook give by name.
struct Expected {
    const creature::kind::Kind* kind;
    // The name lists are a minimum: the tests look for these names and accept others beside them.
    std::vector<std::string> joints;
    std::vector<std::string> sockets;
    std::vector<std::string> materials;
    std::vector<std::string> own_clips;  // the kind's own group, beside the shared core
    // The number `grip_kind` must give for the model. The default 0 is also its answer when no
    // rule matches.
    int grip = 0;                        // how the creature window holds things
    render::Shading body_shading = render::Shading::Body;
    render::Shading eye_shading = render::Shading::Eye;
    // Each flag is tested both ways: a kind that leaves one false must not have the part in the
    // animator. `stem` also counts as a tail there, so a kind with a stem leaves `tail` false.
    bool tail = false, stem = false, light = false, glasses = false, ears = false;
};

// The control joints shared by all kinds in `expected`, joined to each kind's own list by
// `with_face`. `expected` builds its table on the first call from a test, by which time this list
// exists.
const std::vector<std::string> face = {"ctrl_gaze", "ctrl_lid_L", "ctrl_lid_R", "ctrl_mouth",
                                       "ctrl_fx"};

std::vector<std::string> with_face(std::vector<std::string> names) {
    names.insert(names.end(), face.begin(), face.end());
    return names;
}

// Both ends are included: rows(17, 20) gives the four names of ids 17 to 20. The ids are positions
// in the built-in table, so a row inserted or moved there shifts the ranges written below. `last`
// must be a valid row.
std::vector<std::string> rows(std::size_t first, std::size_t last) {
    std::vector<std::string> names;
    for (std::size_t id = first; id <= last; ++id)
        names.emplace_back(motion::meta::BUILTIN_CLIPS[id].name);
    return names;
}

// One entry for each kind, built on the first call and shared after that. A new entry is taken up
// by the tests that loop over this table; the juice box and wave tests name their kinds themselves
// and do not see it.
const std::vector<Expected>& expected() {
    using render::Shading;
    static const std::vector<Expected> all = {
        {.kind = &creature::kind::jelly,
         .joints = with_face(
             {"root",       "cog",        "belly_bar",    "crown",   "antenna_01", "antenna_02",
              "antenna_03", "antenna_04", "antenna_loop", "cheek_L", "cheek_R",    "eye_L",
              "eye_R",      "hole",       "film_center",  "leg_L",   "leg_R",      "foot_L",
              "foot_R",     "arm_L_01",   "arm_R_01",     "hand_L",  "hand_R",     "ctrl_film"}),
         .sockets = {"socket_mouth", "socket_hand_L", "socket_hand_R", "socket_bubble",
                     "socket_chat", "socket_grab", "socket_cling_top"},
         .materials = {"M_body", "M_feet", "M_antenna_stem", "M_antenna_loop", "M_eye_L", "M_eye_R",
                       "M_film"},
         .own_clips = rows(17, 20),
         .grip = 1,
         .body_shading = Shading::Body,
         .eye_shading = Shading::Eye},
        {.kind = &creature::kind::verazuv,
         .joints =
             with_face({"root", "cog", "crown", "geode", "eye_L", "eye_R", "arm_L_01", "arm_R_01",
                        "hand_L", "hand_R", "leg_L", "leg_R", "foot_L", "foot_R", "ctrl_geode"}),
         .sockets = {"socket_mouth", "socket_hand_L", "socket_hand_R", "socket_palm_L",
                     "socket_palm_R", "socket_bubble", "socket_chat", "socket_grab",
                     "socket_cling_top"},
         .materials = {"M_body", "M_limbs", "M_crystal", "M_eye_L", "M_eye_R"},
         .own_clips = rows(51, 76),
         .grip = 5,
         .body_shading = Shading::Stone,
         .eye_shading = Shading::Eye},
        {.kind = &creature::kind::vuvev,
         .joints = with_face({"root", "cog", "crown", "geode", "eye_L", "eye_R", "ear_L", "ear_R",
                              "tail_01", "tail_05", "arm_L_01", "arm_R_01", "hand_L", "hand_R",
                              "leg_L", "leg_R", "foot_L", "foot_R", "ctrl_tail"}),
         .sockets = {"socket_mouth", "socket_hand_L", "socket_hand_R", "socket_tail_tip",
                     "socket_bubble", "socket_chat", "socket_grab", "socket_cling_top"},
         .materials = {"M_body", "M_feet", "M_nose", "M_whisker", "M_eye_L", "M_eye_R"},
         .own_clips = rows(77, 109),
         .grip = 2,
         .body_shading = Shading::Fur,
         .eye_shading = Shading::FurEye,
         .tail = true,
         .ears = true},
        {.kind = &creature::kind::zerov,
         .joints = with_face({"root", "cog", "crown", "geode", "eye_L", "eye_R", "glasses",
                              "brow_L", "brow_R", "leaf", "arm_L_01", "arm_R_01", "hand_L",
                              "hand_R", "leg_L", "leg_R", "foot_L", "foot_R", "ctrl_glasses"}),
         .sockets = {"socket_mouth", "socket_hand_L", "socket_hand_R", "socket_glasses",
                     "socket_bubble", "socket_chat", "socket_grab", "socket_cling_top"},
         .materials = {"M_body", "M_limbs", "M_stem", "M_leaf", "M_frame", "M_lens", "M_eye_L",
                       "M_eye_R"},
         .own_clips = rows(110, 138),
         .grip = 3,
         .body_shading = Shading::Rind,
         .eye_shading = Shading::RindEye,
         .glasses = true},
        {.kind = &creature::kind::zuvur,
         .joints = with_face({"root",     "cog",       "crown",     "geode",      "eye_L",
                              "eye_R",    "stem_01",   "stem_02",   "stem_03",    "stem_04",
                              "bud",      "leaf_L_01", "leaf_L_02", "leaf_R_01",  "leaf_R_02",
                              "arm_L_01", "arm_R_01",  "hand_L",    "hand_R",     "leg_L",
                              "leg_R",    "foot_L",    "foot_R",    "ctrl_bloom", "ctrl_light"}),
         .sockets = {"socket_mouth", "socket_hand_L", "socket_hand_R", "socket_leaf_L",
                     "socket_leaf_R", "socket_bud", "socket_soil", "socket_toy", "socket_bubble",
                     "socket_chat", "socket_grab", "socket_cling_top"},
         .materials = {"M_body", "M_limbs", "M_soil", "M_stem", "M_leaf", "M_bud", "M_petal",
                       "M_eye_L", "M_eye_R"},
         .own_clips = rows(139, 166),
         .grip = 4,
         .body_shading = Shading::Plant,
         .eye_shading = Shading::PlantEye,
         .stem = true,
         .light = true},
    };
    return all;
}

// The two side files stay as raw text, so that a test can hand them to the project's parsers or
// read them as plain JSON.
struct Loaded {
    CreatureAsset asset;
    std::string meta;
    std::string play;
};

// Loads each kind once in a process and gives a reference into the cache. A std::map does not move
// its entries when others are added, so a reference held by one test stays valid while further
// kinds load. When loading fails, the error is reported in the test that asked first, and the
// empty asset is cached: later callers see no second load error, only missing names.
const Loaded& loaded(const creature::kind::Kind& kind) {
    static std::map<std::string, Loaded> cache;
    const std::string key(kind.key);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    const fs::path folder = share / kind.folder;
    auto asset = CreatureAsset::load(folder / kind.model);
    if (!asset) {
        ADD_FAILURE() << asset.error();
        // ADD_FAILURE does not leave the function, so an empty asset is put here to keep the
        // dereference of `asset` below valid.
        asset = CreatureAsset{};
    }
    // The model and meta names come from the kind, while the playbook's name is built from the
    // key: key "abc" gives "abc.play.json".
    return cache[key] = Loaded{std::move(*asset), text_of(folder / kind.meta),
                               text_of(folder / (key + ".play.json"))};
}

template <class List>
bool named(const List& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& item) { return item.name == name; });
}

bool has_joint(const CreatureAsset& asset, const std::string& name) {
    return named(asset.skeleton.joints, name);
}

bool has_socket(const CreatureAsset& asset, const std::string& name) {
    return named(asset.sockets, name);
}

// The pointer leads into `asset.clips`, so the asset must outlive it. Null means that no clip has
// the name, and callers assert on that before they use it.
const creature::asset::Clip* clip_named(const CreatureAsset& asset, std::string_view name) {
    for (const auto& clip : asset.clips) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

// Follows the way from a kind to a usable creature: search for the model, load it, find its meta
// file, parse the playbook. The model is loaded here from the path the search gave, not taken from
// `loaded`, so a wrong search result cannot hide behind the cache.
TEST(CreatureFiles, EveryKindLoadsThroughTheProjectsReaders) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        // With no override given, the search has only the place of the executable and the build's
        // share folder to go by. The share path is the parent because `share` already ends in
        // "creatures".
        const auto found = creature::kind::find_model(
            *e.kind, {.creature_override = std::nullopt,
                      .executable = fs::path(QUENLO_BINARY_DIR) / "bin" / "quenlo",
                      .build_share = share.parent_path()});
        ASSERT_TRUE(found.has_value()) << "the model search does not find the model";
        const auto asset = CreatureAsset::load(*found);
        ASSERT_TRUE(asset.has_value()) << asset.error();
        EXPECT_FALSE(asset->primitives.empty());
        // The meta file's path is asked of the loaded asset rather than put together from the
        // kind's names, so the asset's own way to its side files is tested too.
        const auto meta = motion::meta::Meta::load(*asset->stem_sidecar(".meta.json"));
        ASSERT_TRUE(meta.has_value()) << meta.error();
        const auto& l = loaded(*e.kind);
        const auto plays = creature::play::Plays::parse(l.play, l.meta);
        ASSERT_TRUE(plays.has_value()) << plays.error();
        // The renderer reads the palette keys from the same file as a plain document.
        const auto document = nlohmann::json::parse(l.meta, nullptr, false);
        // With exceptions turned off, `parse` gives a discarded value for broken JSON, which makes
        // the fault an ordinary test failure with the kind's name in the trace.
        ASSERT_FALSE(document.is_discarded());
        EXPECT_TRUE(document.contains("palette"));
    }
}

// Checks the names twice: first as plain lists on the asset, then through an animator made from
// the same asset, which must have found its parts.
TEST(CreatureFiles, RoleNamesResolveOnTheKindsThatNeedThem) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& asset = loaded(*e.kind).asset;
        for (const auto& name : e.joints)
            EXPECT_TRUE(has_joint(asset, name)) << "joint " << name;
        for (const auto& name : e.sockets)
            EXPECT_TRUE(has_socket(asset, name)) << "socket " << name;
        // The loaded asset sorts its materials into roles, so each role is turned back into a
        // material name before the comparison with `materials`. An eye on the left becomes
        // "M_eye_L" and one on any other side "M_eye_R"; a primitive with the role `Other` gives
        // its own name.
        std::set<std::string> materials;
        for (const auto& p : asset.primitives) {
            const auto& m = p.material;
            using Role = creature::asset::MaterialKind::Role;
            switch (m.role) {
                case Role::Body:
                    materials.insert("M_body");
                    break;
                case Role::Feet:
                    materials.insert("M_feet");
                    break;
                case Role::AntennaStem:
                    materials.insert("M_antenna_stem");
                    break;
                case Role::AntennaLoop:
                    materials.insert("M_antenna_loop");
                    break;
                case Role::Film:
                    materials.insert("M_film");
                    break;
                case Role::Eye:
                    materials.insert(m.side == creature::asset::MaterialKind::Side::Left
                                         ? "M_eye_L"
                                         : "M_eye_R");
                    break;
                case Role::Other:
                    materials.insert(m.name);
                    break;
            }
        }
        for (const auto& name : e.materials)
            EXPECT_TRUE(materials.contains(name)) << "material " << name;

        // The animator finds what it looks for by the same names.
        const auto animator = motion::Animator::make(asset);
        // These ask whether a role was found and not which joint it is, so a role held by joint 0
        // passes as well.
        EXPECT_TRUE(animator.model().roles.root && animator.model().roles.body &&
                    animator.model().roles.head);
        EXPECT_TRUE(animator.model().roles.eye_l && animator.model().roles.eye_r);
        EXPECT_TRUE(animator.model().face_rig.gaze && animator.model().face_rig.lid_l &&
                    animator.model().face_rig.lid_r && animator.model().face_rig.mouth &&
                    animator.model().face_rig.fx);
        EXPECT_TRUE(animator.model().sockets.mouth.has_value());
        EXPECT_TRUE(animator.model().hang_point.has_value());
        // One chain for each arm; all five kinds list both `arm_L_01` and `arm_R_01`.
        EXPECT_EQ(animator.model().library.arm_chains().size(), 2u);
        // A stem is moved by the same model as a tail, so either flag makes one exist. For `zuvur`
        // both lines expect true; for `vuvev` a tail exists but does not come from a stem; for the
        // other kinds both are false.
        EXPECT_EQ(animator.model().tail.exists, e.tail || e.stem);
        EXPECT_EQ(animator.model().tail.from_stem, e.stem);
        EXPECT_EQ(animator.model().light.has_value(), e.light);
        EXPECT_EQ(animator.model().glasses.known, e.glasses);
        // Three findings are joined into one. A kind with ears needs all of them, while for a kind
        // without ears one missing is enough.
        EXPECT_EQ(animator.model().ears.present && animator.model().ears.left &&
                      animator.model().ears.right,
                  e.ears);
    }
}

TEST(CreatureFiles, TheAnimatorMovesEveryKindWithoutLosingItsShape) {
    // Standing, walking, asleep, carried and airborne, two seconds each.
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& asset = loaded(*e.kind).asset;
        // One animator and one frame go through the five states without a reset, so the passage
        // from each state to the next is tested along with the states themselves.
        auto animator = motion::Animator::make(asset);
        creature::scene::Scene scene;
        creature::frame::CreatureFrame frame;
        std::uint64_t tick = 0;
        using enum creature::scene::State;
        for (const creature::scene::State state : {Stand, Walk, Nap, Carried, Air}) {
            SCOPED_TRACE(int(state));
            scene.state = state;
            for (int f = 0; f < 60; ++f) {
                // The tick runs on over all states, while `state_time` starts again from zero with
                // each. Sixty steps of 1/30 s make the two seconds, the last step being at 59/30,
                // about 1.97 s.
                scene.tick = tick++;
                scene.state_time = float(f) / 30.0f;
                animator.update_into(scene, frame, 1.0f / 30.0f);
            }
            // The checks from here on look at the frame left by the last step of a state, not at
            // each step on the way.
            ASSERT_EQ(frame.skin.size(), asset.skeleton.joints.size());
            for (const auto& m : frame.skin) {
                // A column's dot product with itself is not finite as soon as one of its
                // components is not, so four calls cover the sixteen numbers of a matrix.
                for (int c = 0; c < 4; ++c)
                    ASSERT_TRUE(std::isfinite(glm::dot(m[c], m[c])))
                        << "a joint matrix is not a number";
            }
            // The body stays within a few body heights of where it stands.
            const auto body = *animator.model().roles.body;
            // The inverse bind matrix leads from the model's space into the joint's, so the last
            // column of its inverse is the joint's place at rest. The skin matrix carries that
            // point to where the joint is now, and the distance is measured from the model's
            // origin.
            const glm::vec4 rest = glm::inverse(asset.skeleton.joints[body].inverse_bind)[3];
            EXPECT_LT(glm::length(glm::vec3(frame.skin[body] * rest)), 3.0f);
        }
    }
}

// The creature window's way of holding things, decided from the names it finds.
int grip_kind(const CreatureAsset& asset) {
    // A name counts whether it is a joint or a socket: `film_center` is listed as a joint above,
    // the other names asked for here as sockets. Where `has_socket` is called directly, a joint of
    // that name is not enough.
    auto found = [&](const std::string& name) {
        return has_socket(asset, name) || has_joint(asset, name);
    };
    // The first rule that matches wins, so their order is part of the result. All five kinds have
    // `socket_mouth` and `socket_hand_L`, so in those pairs the second name decides: `zerov` has
    // `socket_glasses` and no `socket_tail_tip`, which gives 3.
    if (found("film_center"))
        return 1;
    if (found("socket_mouth") && has_socket(asset, "socket_tail_tip"))
        return 2;
    if (found("socket_hand_L") && has_socket(asset, "socket_glasses"))
        return 3;
    if (found("socket_leaf_L") && found("socket_leaf_R"))
        return 4;
    if (found("socket_palm_L") && found("socket_palm_R"))
        return 5;
    return 0;
}

TEST(CreatureFiles, EachKindHoldsThingsItsOwnWay) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        EXPECT_EQ(grip_kind(loaded(*e.kind).asset), e.grip);
    }
}

// The renderer's surface words; a word it does not know draws as the jelly's body.
bool known_surface(const std::string& word) {
    // The list is kept by hand beside the two prefix rules below it. A new plain word in a meta
    // file fails the test until it is added here, whereas a word that starts with "fixed." passes
    // without an entry, as does one that starts with "stem" and has "heart" in it.
    static const std::set<std::string> words = {
        "stone", "limbs", "crystal", "fur",        "nose",        "whisker", "rind", "limb",
        "stem",  "leaf",  "frame",   "fixed.lens", "fixed.juice", "pot",     "soil", "petal"};
    return words.contains(word) || word.starts_with("fixed.") ||
           (word.starts_with("stem") && word.find("heart") != std::string::npos);
}

// Looks from both sides: each word in the meta file's `material_slots` must be known, and each
// primitive without a role of its own must have a slot. A last pass checks where the parts of
// atlas kinds read the masks.
TEST(CreatureFiles, EveryOtherMaterialHasASurfaceTheRendererKnows) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto meta = nlohmann::json::parse(l.meta);
        // When the palette has no `material_slots`, the empty object given instead leaves the
        // first loop nothing to do, and the primitives with the role `Other` then fail for want of
        // a slot.
        const auto slots = meta["palette"].value("material_slots", nlohmann::json::object());
        for (const auto& [name, word] : slots.items()) {
            // This has to stop the test, because `get<std::string>` on the next line throws for a
            // value of another type.
            ASSERT_TRUE(word.is_string()) << name;
            EXPECT_TRUE(known_surface(word.get<std::string>())) << name << ": " << word;
        }
        for (const auto& p : l.asset.primitives) {
            if (p.material.role != creature::asset::MaterialKind::Role::Other)
                continue;
            EXPECT_TRUE(slots.contains(p.material.name))
                << p.material.name << " would draw as the body";
        }
        // Atlas kinds read a limb's mask tile from the upper half, the body from the lower.
        const bool atlas = std::any_of(slots.begin(), slots.end(), [](const auto& w) {
            return w == "fur" || w == "rind" || w == "pot";
        });
        for (const auto& p : l.asset.primitives) {
            // Eyes, the lens and parts without texture coordinates are left out of the rule, as
            // are all parts of a kind that has none of the three atlas surfaces.
            if (!atlas || p.uv0.empty() ||
                p.material.role == creature::asset::MaterialKind::Role::Eye ||
                p.material.name == "M_lens")
                continue;
            SCOPED_TRACE(p.name);
            // In glTF v runs downward from 0 at the top of the image, so the upper half is v below
            // 0.5. The line at exactly 0.5 belongs to the body.
            const bool body = p.material.role == creature::asset::MaterialKind::Role::Body;
            for (const auto& uv : p.uv0) {
                if (body) {
                    ASSERT_GE(uv.y, 0.5f);
                } else {
                    ASSERT_LT(uv.y, 0.5f);
                }
            }
        }
    }
}

// Collects two sets of joint indices and gives each its own rule: no vertex may have weight on a
// control, and no clip may drive a simulated bone. The rules are not crossed, so a clip may key a
// control and a vertex may follow a simulated bone.
TEST(CreatureFiles, ControlsAndSimulatedBonesAreNotSkinnedOrKeyed) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& asset = loaded(*e.kind).asset;
        const auto meta = motion::meta::Meta::parse(loaded(*e.kind).meta);
        ASSERT_TRUE(meta.has_value());
        std::set<std::uint32_t> controls, simulated;
        for (std::uint32_t j = 0; j < asset.skeleton.joints.size(); ++j) {
            const auto& name = asset.skeleton.joints[j].name;
            // Controls are known by their name alone, simulated bones by the meta file's
            // `simulation_owned` list. From here on both are held as indices, since vertices and
            // channels refer to joints by index.
            if (name.starts_with("ctrl_"))
                controls.insert(j);
            if (std::find(meta->simulation_owned.begin(), meta->simulation_owned.end(), name) !=
                meta->simulation_owned.end())
                simulated.insert(j);
        }
        for (const auto& p : asset.primitives) {
            for (std::size_t v = 0; v < p.joints.size(); ++v) {
                for (int k = 0; k < 4; ++k) {
                    // A vertex has four influence slots, and one with zero weight does not move it
                    // whatever joint it names, so only slots with weight are checked.
                    if (p.weights[v][k] > 0.0f) {
                        ASSERT_FALSE(controls.contains(p.joints[v][k]))
                            << p.name << " is bound to a control";
                    }
                }
            }
        }
        for (const auto& clip : asset.clips) {
            for (const auto& channel : clip.channels)
                EXPECT_FALSE(simulated.contains(channel.joint))
                    << clip.name << " drives a simulated bone";
        }
    }
}

// Holds three sources against each other: the clips in the model, the meta file and the built-in
// table. Lengths are compared in frames at 30 to the second, so a clip of 1.5 s must have 45
// frames in its row.
TEST(CreatureFiles, ClipsLastAndFireAsTheBuiltInTableSays) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto meta = motion::meta::Meta::parse(l.meta);
        ASSERT_TRUE(meta.has_value()) << meta.error();
        // Every kind carries the shared core and its own group.
        std::vector<std::string> needed = {"idle_breathe",   "walk_waddle", "sleep_loop",
                                           "grabbed_dangle", "fall_tumble", "land_bounce",
                                           "hang_top_loop",  "peek_loop"};
        // The eight shared names come first and the kind's own group after them; for the jelly
        // that makes 8 + 4 = 12 names.
        needed.insert(needed.end(), e.own_clips.begin(), e.own_clips.end());
        for (const auto& name : needed)
            EXPECT_NE(clip_named(l.asset, name), nullptr) << name;
        std::size_t checked = 0;
        for (const auto& clip : l.asset.clips) {
            SCOPED_TRACE(clip.name);
            const auto id = motion::meta::builtin_id(clip.name);
            if (!id) {
                // A clip of the kind's own: the meta file names it and says how long it is.
                const auto& own = meta->own_clips;
                const auto at = std::find(own.begin(), own.end(), clip.name);
                // Must stop the test here: the index on the next line is taken from the position
                // of the found name.
                ASSERT_NE(at, own.end()) << "a clip neither the table nor the meta file names";
                // The meta's clips hold the built-in rows first, ids 0 to 166, and then the kind's
                // own in the order of `own_clips`. The third own name is therefore at 167 + 2 =
                // 169.
                const auto& info = meta->clips[167 + std::size_t(at - own.begin())];
                EXPECT_NEAR(clip.duration * 30.0f, float(info.frames), 1e-3f);
                ++checked;
                continue;
            }
            const auto& row = motion::meta::BUILTIN_CLIPS[*id];
            // The tolerance is a thousandth of a frame, room for the rounding of float seconds and
            // no more.
            EXPECT_NEAR(clip.duration * 30.0f, float(row.frames), 1e-3f);
            const auto& info = meta->clips[*id];
            EXPECT_EQ(info.frames, row.frames);
            EXPECT_EQ(info.loops, row.loops);
            EXPECT_EQ(info.layers.bits, motion::meta::Layers::parse(row.layers).bits);
            // Events are compared as pairs of name and frame, both lists sorted, so their order in
            // either source does not matter. A missing, extra, doubled or moved event does, and
            // the frames must be equal exactly.
            std::vector<std::pair<std::string, float>> want, got;
            for (const auto& event : row.events) {
                // An event whose name the motion code does not know is left out of `want`, so the
                // meta file is not expected to give it.
                if (const auto known = motion::meta::event_from_name(event.name))
                    want.emplace_back(motion::meta::event_name(*known), event.frame);
            }
            for (const auto& [event, frame] : info.events)
                got.emplace_back(motion::meta::event_name(event), frame);
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
            // A looping clip ends where it began, so it loops without a jump.
            if (row.loops) {
                creature::pose::Transform first, last;
                for (const auto& channel : clip.channels) {
                    // Each channel is applied at the clip's start to one transform and at its end
                    // to the other, and the two are compared after every channel, so a jump is
                    // caught at the channel that makes it.
                    channel.apply(first, 0.0f);
                    channel.apply(last, clip.duration);
                    EXPECT_LT(glm::length(first.translation - last.translation), 1e-3f);
                    // A quaternion and its negative are the same rotation, hence the absolute
                    // value. For unit quaternions 0.9999 leaves a turn of about 1.6 degrees.
                    EXPECT_GT(std::abs(glm::dot(first.rotation, last.rotation)), 0.9999f);
                    EXPECT_LT(glm::length(first.scale - last.scale), 1e-3f);
                }
            }
            ++checked;
        }
        // A clip that gets to the end of its turn is counted, in the table or not, so a model with
        // too few clips cannot pass by leaving nothing to compare.
        EXPECT_GE(checked, needed.size());
    }
}

// The body's squash (height over width, as the maker scales the cog) stays
// inside the kind's limits in every clip: the stone barely gives, and a clip
// that squashed past the animator's clamp would sit flat against it.
TEST(CreatureFiles, ClipsSquashTheBodyWithinTheKindsLimits) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto meta = motion::meta::Meta::parse(l.meta);
        ASSERT_TRUE(meta.has_value()) << meta.error();
        const auto [low, high] = meta->squash_limits;
        const auto& joints = l.asset.skeleton.joints;
        const auto cog = std::find_if(joints.begin(), joints.end(),
                                      [](const auto& j) { return j.name == "cog"; });
        ASSERT_NE(cog, joints.end());
        // Channels name their joint by index, so the position of "cog" is worked out once; the
        // assertion above makes sure there is one.
        const auto cog_index = std::size_t(cog - joints.begin());
        for (const auto& clip : l.asset.clips) {
            for (const auto& channel : clip.channels) {
                if (channel.joint != cog_index)
                    continue;
                // The scale is read at the channel's own key times, so each keyed value is
                // compared as it was written.
                for (const float t : channel.times) {
                    creature::pose::Transform at;
                    channel.apply(at, t);
                    if (at.scale.z <= 0.0f)
                        continue;  // not the scale channel
                    // If the height is scaled by s and the width by 1/sqrt(s), which keeps the
                    // volume, their ratio is s to the power 1.5, and the power 2/3 gives s back.
                    // For s = 0.81 the width is 1.111, the ratio 0.729 and the result 0.81.
                    const float squash = std::pow(at.scale.y / at.scale.z, 2.0f / 3.0f);
                    // The small margin on both limits takes up float rounding, so a clip keyed
                    // right at a limit passes.
                    EXPECT_GE(squash, low - 0.005f) << clip.name << " at " << t;
                    EXPECT_LE(squash, high + 0.005f) << clip.name << " at " << t;
                }
            }
        }
    }
}

// For each plaything of a kind there must be a book, and each beat in it must name a clip of the
// model, last as long as that clip and hold the toy at sockets the model has.
TEST(CreatureFiles, PlaybooksParseAndPlayClipsTheModelHas) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto plays = creature::play::Plays::parse(l.play, l.meta);
        ASSERT_TRUE(plays.has_value()) << plays.error();
        for (const auto& toy : e.kind->playthings) {
            const auto* book = plays->book(creature::scene::ToyLook(toy.look));
            ASSERT_NE(book, nullptr) << "no book for " << toy.name;
            // Gathers all beats of the book so that one loop can check them. An act always has a
            // beat, while the other four are optional and are left out when absent. The pointers
            // lead into `plays`, which lives to the end of the kind's turn.
            std::vector<const creature::play::Beat*> beats;
            for (const auto& act : book->acts)
                beats.push_back(&act.beat);
            for (const auto& beat : {&book->notice, &book->settle, &book->finish, &book->give_up}) {
                if (beat->has_value())
                    beats.push_back(&**beat);
            }
            for (const auto* beat : beats) {
                const auto* clip = clip_named(l.asset, beat->clip);
                ASSERT_NE(clip, nullptr) << beat->name << " plays " << beat->clip;
                EXPECT_NEAR(beat->length_s, clip->duration, 1e-3);
                for (const auto& cue : beat->cues) {
                    // A cue's action is one of several types; only `Hold` is looked into here, and
                    // cues of another type pass unchecked.
                    if (const auto* hold = std::get_if<creature::play::Hold>(&cue.action)) {
                        for (const auto& socket : hold->sockets)
                            EXPECT_TRUE(has_socket(l.asset, socket)) << socket;
                    }
                }
            }
        }
    }
}

// For each part, checks in turn that numbers are finite, that triangles face the way their normals
// point, that skin weights sum to one and that the triangle count stays moderate.
TEST(CreatureFiles, NormalsAgreeWithTheWindingAndWeightsAreWhole) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        for (const auto& p : loaded(*e.kind).asset.primitives) {
            SCOPED_TRACE(p.name);
            // The loop below reads the normals by the index of the position, so different lengths
            // have to end the test before it starts.
            ASSERT_EQ(p.normals.size(), p.positions.size());
            for (std::size_t v = 0; v < p.positions.size(); ++v) {
                ASSERT_TRUE(std::isfinite(glm::dot(p.positions[v], p.positions[v])) &&
                            std::isfinite(glm::dot(p.normals[v], p.normals[v])))
                    << "vertex " << v << " is not a number";
            }
            double agree = 0.0;
            // Writing the bound as `i + 2 < size` keeps it correct for an empty list, where
            // subtracting from an unsigned size would wrap round. One or two indices left over at
            // the end are not read.
            for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
                const auto a = p.positions[p.indices[i]];
                // The direction of the cross product follows the order of the three corners. Only
                // its sign against the corner normals is used below, so neither side is brought to
                // unit length.
                const auto face_normal = glm::cross(p.positions[p.indices[i + 1]] - a,
                                                    p.positions[p.indices[i + 2]] - a);
                const auto n = p.normals[p.indices[i]] + p.normals[p.indices[i + 1]] +
                               p.normals[p.indices[i + 2]];
                // A triangle counts +1 or -1, and one without area counts -1, since its dot
                // product is 0. Of 100 triangles, 4 that disagree give 0.92 and pass, 6 give 0.88
                // and fail. A part without indices gives 0/0, which is not above 0.9 and fails
                // too.
                agree += glm::dot(face_normal, n) > 0.0f ? 1.0 : -1.0;
            }
            // A part wound the wrong way round scores near -1; a few thin or
            // pinched triangles may disagree.
            EXPECT_GT(agree / (double(p.indices.size()) / 3.0), 0.9)
                << "triangles wind against their normals";
            // Weights that sum to something else would shrink or stretch the vertex about the
            // origin when skinned. A part without weights has nothing to check here.
            for (const auto& w : p.weights)
                ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-3f);
            EXPECT_LT(p.indices.size() / 3, 40000u) << "too heavy for a software renderer";
        }
    }
}

// The masks image as the renderer's decoder takes it: 8-bit samples in a
// colour type it knows.
struct Decoded {
    // The sizes stay 0 unless the whole image was decoded, so callers test the width to learn
    // whether it worked.
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Decoded decode(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // Both checks read the format found in the file, so they must come before `format` is
    // overwritten with the wanted one below.
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
    EXPECT_FALSE(image.format & PNG_FORMAT_FLAG_LINEAR) << "16-bit samples";
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE works from the format now set, four bytes a pixel, so the order of these two
    // lines matters.
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which is what the callers rely on when
    // they step through the bytes in fours.
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.width = int(image.width);
        out.height = int(image.height);
    }
    return out;
}

TEST(CreatureFiles, MasksDecodeAsEightBitImages) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto image = decode(share / e.kind->folder / e.kind->masks);
        ASSERT_GT(image.width, 0) << "not a PNG the renderer can read";
        EXPECT_EQ(image.width, image.height);
        // Every channel carries something.
        std::array<int, 4> top{};
        // The bytes repeat red, green, blue, alpha, so `i % 4` is the channel, and `top` ends as
        // the highest value in each. A channel that is zero all over fails below.
        for (std::size_t i = 0; i < image.rgba.size(); ++i)
            top[i % 4] = std::max<int>(top[i % 4], image.rgba[i]);
        for (int c = 0; c < 4; ++c)
            EXPECT_GT(top[std::size_t(c)], 0) << "channel " << c;
    }
}

// The alpha channel of the jelly's masks holds a number n as (n + 1) / 13. This reads the numbers
// back from all pixels and expects exactly 0 to 9.
TEST(CreatureFiles, JellyFrecklesCarryTheirNumbers) {
    const auto image = decode(share / "jelly" / "jelly_masks.png");
    ASSERT_GT(image.width, 0);
    std::set<int> numbers;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const float a = float(image.rgba[i + 3]) / 255.0f;
        // Almost empty alpha, up to 5 of 255, is passed over. Number 9 is stored near 196: 196 /
        // 255 * 13 is 9.99, rounded to 10, less 1 gives 9. Alpha from 6 to 9 would round to 0 and
        // give -1, which is not in the expected set, so faint leftovers fail the test.
        if (a > 0.02f)
            numbers.insert(int(std::lround(a * 13.0f)) - 1);
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Takes the palette from the meta text, makes a look of it and prepares each part with that look,
// then reads the masks and the toy models with the renderer's own readers.
TEST(CreatureFiles, TheRendererPreparesEveryPartAndItsMasks) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto palette = motion::meta::read_palette(l.meta);
        ASSERT_TRUE(palette.has_value());
        const auto look = render::look::Look::from_palette(*palette);
        std::set<render::Shading> body, eyes;
        for (const auto& p : l.asset.primitives) {
            SCOPED_TRACE(p.name);
            const auto mesh = render::prepare(p, look, l.asset.skeleton.joints.size());
            // Two questions in turn: whether preparing worked at all, and whether it gave a mesh.
            // An empty inner value is not an error to `prepare`, but no part of a creature may
            // come to that.
            ASSERT_TRUE(mesh.has_value()) << mesh.error();
            ASSERT_TRUE(mesh->has_value()) << "a part without triangles";
            if (p.material.role == creature::asset::MaterialKind::Role::Body)
                body.insert((*mesh)->shading);
            if (p.material.role == creature::asset::MaterialKind::Role::Eye)
                eyes.insert((*mesh)->shading);
        }
        // Body parts may have further shadings beside the expected one, while the eyes must all
        // have the same one. A model without eye parts fails on the empty set.
        EXPECT_TRUE(body.contains(e.body_shading));
        EXPECT_EQ(eyes, (std::set<render::Shading>{e.eye_shading}));
        const auto masks = render::read_mask(share / e.kind->folder / e.kind->masks);
        ASSERT_TRUE(masks.has_value()) << masks.error();
        // The first factor is made a std::size_t so that the product is worked out in that type.
        EXPECT_EQ(masks->rgba.size(), std::size_t(masks->width) * masks->height * 4);
        for (const auto& toy : e.kind->playthings) {
            const auto reads =
                render::toys::read_glb(share / e.kind->folder / render::toys::file_of(toy.look));
            ASSERT_TRUE(reads.has_value()) << reads.error();
            EXPECT_FALSE(reads->empty());
        }
    }
}

// Opens each toy's file with tinygltf itself, which shows the nodes, names and materials as
// written, and checks them against the rules for the way the toy is played with.
TEST(CreatureFiles, PropsKeepTheNodeAndMaterialContract) {
    // A closed list: a prop that uses a material not named here fails, so a new prop material has
    // to be added.
    const std::set<std::string> materials = {"M_dish",       "M_dish_rim",  "M_berry_raspberry",
                                             "M_berry_lime", "M_berry_sky", "M_marble_swirl",
                                             "M_marble",     "M_foam",      "M_foam_film",
                                             "M_slate",      "M_shard",     "M_pebble",
                                             "M_yarn",       "M_feather",   "M_quill",
                                             "M_tray",       "M_juice",     "M_beachball",
                                             "M_saucer",     "M_water",     "M_can",
                                             "M_puff_seed",  "M_puff"};
    for (const auto& e : expected()) {
        for (const auto& toy : e.kind->playthings) {
            const fs::path path = share / e.kind->folder / render::toys::file_of(toy.look);
            SCOPED_TRACE(path.filename().string());
            tinygltf::TinyGLTF reader;
            tinygltf::Model model;
            std::string error, warning;
            ASSERT_TRUE(reader.LoadBinaryFromFile(&model, &error, &warning, path.string()))
                << error;
            // A glTF node lists its children but not its parent, so the parents are worked out
            // here; -1 stays for a node that is nobody's child.
            std::vector<int> parent(model.nodes.size(), -1);
            for (std::size_t i = 0; i < model.nodes.size(); ++i) {
                for (const int child : model.nodes[i].children)
                    parent[std::size_t(child)] = int(i);
            }
            // Counts nodes by name. Asking the map for a name that did not occur gives 0, so the
            // comparisons below need no lookup first.
            std::map<std::string, int> names;
            std::set<std::string> used;
            for (const auto& node : model.nodes) {
                ++names[node.name];
                if (node.mesh < 0)
                    continue;
                for (const auto& p : model.meshes[std::size_t(node.mesh)].primitives) {
                    // tinygltf gives -1 for a primitive without a material, which must not be used
                    // as an index on the next line.
                    ASSERT_GE(p.material, 0);
                    used.insert(model.materials[std::size_t(p.material)].name);
                    EXPECT_TRUE(materials.contains(model.materials[std::size_t(p.material)].name));
                    EXPECT_TRUE(p.attributes.contains("POSITION") &&
                                p.attributes.contains("NORMAL"));
                }
            }
            switch (toy.way) {
                case creature::kind::Way::Dish: {
                    EXPECT_GE(names["prop_dish_saucer"], 1);
                    // A dish has either the three berries or the three bites, each name exactly
                    // once. Two of one set and one of the other do not make a full dish.
                    const bool berries = names["prop_berry_raspberry"] == 1 &&
                                         names["prop_berry_lime"] == 1 &&
                                         names["prop_berry_sky"] == 1;
                    const bool bites = names["prop_bite_0"] == 1 && names["prop_bite_1"] == 1 &&
                                       names["prop_bite_2"] == 1;
                    EXPECT_TRUE(berries || bites) << "a dish has three pieces";
                    break;
                }
                case creature::kind::Way::Ball: {
                    int roots = 0;
                    // Adds 1 for each node that has a mesh and no parent. A second one would stay
                    // behind when the ball's root turns.
                    for (std::size_t i = 0; i < model.nodes.size(); ++i)
                        roots += parent[i] < 0 && model.nodes[i].mesh >= 0;
                    EXPECT_EQ(roots, 1) << "a ball turns about one root";
                    break;
                }
                case creature::kind::Way::Suds: {
                    EXPECT_TRUE(used.contains("M_foam") && used.contains("M_foam_film"));
                    int bubbles = 0;
                    for (const auto& node : model.nodes) {
                        // Nodes whose name ends in "_film" are not counted, so a bubble and its
                        // film make one.
                        if (node.mesh >= 0 && !node.name.ends_with("_film"))
                            ++bubbles;
                    }
                    EXPECT_GE(bubbles, 10);
                    break;
                }
            }
        }
    }
}

// The melon's juice box is part of its model, bound to a bone under the right
// hand that rests shrunk to nothing: it must stay out of sight in every clip
// but the two that drink, and be in the hand, its straw at the mouth, on the
// sips.
std::vector<glm::mat4> world_at(const CreatureAsset& asset, const creature::asset::Clip* clip,
                                float seconds) {
    // Starting from the rest pose leaves each joint that the clip has no channel for at rest, and
    // a null clip gives the rest pose itself. The result holds one matrix for each joint, in the
    // order of the skeleton.
    auto pose = creature::pose::Pose::rest(asset.skeleton);
    if (clip != nullptr) {
        for (const auto& channel : clip->channels) {
            if (channel.joint < pose.joints.size())
                channel.apply(pose.joints[channel.joint], seconds);
        }
    }
    return pose.world(asset.skeleton);
}

// First checks how the box is built: its bone, its parent, its material and the vertices of straw
// and label. After that the size of the one bone tells whether the box shows, at rest, in each
// clip that does not drink, and at chosen frames of the two that do.
TEST(CreatureFiles, TheMelonsJuiceBoxShowsOnlyWhileItDrinks) {
    const auto& l = loaded(creature::kind::zerov);
    const auto& asset = l.asset;
    const auto& joints = asset.skeleton.joints;
    const auto juice =
        std::find_if(joints.begin(), joints.end(), [](const auto& j) { return j.name == "juice"; });
    ASSERT_NE(juice, joints.end());
    const auto j = std::uint32_t(juice - joints.begin());
    ASSERT_TRUE(juice->parent.has_value());
    EXPECT_EQ(joints[*juice->parent].name, "hand_R");

    const auto box = std::find_if(asset.primitives.begin(), asset.primitives.end(),
                                  [](const auto& p) { return p.material.name == "M_juice_box"; });
    ASSERT_NE(box, asset.primitives.end());
    const auto slots = nlohmann::json::parse(l.meta)["palette"]["material_slots"];
    EXPECT_EQ(slots.value("M_juice_box", ""), "fixed.juice");
    std::vector<glm::vec3> straw;
    bool band = false;
    for (std::size_t v = 0; v < box->positions.size(); ++v) {
        for (int k = 0; k < 4; ++k) {
            if (box->weights[v][k] > 0.0f) {
                // If another bone had a share in the box, shrinking this one would not hide it
                // whole, and the checks of scale below would prove nothing.
                ASSERT_EQ(box->joints[v][k], j) << "the box moves with its bone alone";
            }
        }
        // The vertex colours mark the parts: green above one half is the straw, blue above one
        // half the label band. The straw's points are kept for the distance to the mouth further
        // down.
        if (box->colours[v].g > 0.5f)
            straw.push_back(box->positions[v]);
        band = band || box->colours[v].b > 0.5f;
    }
    EXPECT_FALSE(straw.empty()) << "no straw";
    EXPECT_TRUE(band) << "no label band";

    auto scale = [&](const std::vector<glm::mat4>& world) {
        // The length of the matrix's first column is the bone's scale along x with the scales of
        // its parents included.
        return glm::length(glm::vec3(world[j][0]));
    };
    EXPECT_LT(scale(world_at(asset, nullptr, 0.0f)), 0.01f) << "shown at rest";
    const std::set<std::string> drinking = {"sip_juice", "juice_cheers"};
    for (const auto& clip : asset.clips) {
        if (drinking.contains(clip.name))
            continue;
        // Looks at the clip thirty times a second from its start, and the assertion ends the test
        // at the first time the box shows.
        for (float t = 0.0f; t <= clip.duration; t += 1.0f / 30.0f)
            ASSERT_LT(scale(world_at(asset, &clip, t)), 0.01f) << clip.name << " shows it at " << t;
    }

    const auto mouth = std::find_if(asset.sockets.begin(), asset.sockets.end(),
                                    [](const auto& s) { return s.name == "socket_mouth"; });
    const auto hand = std::find_if(asset.sockets.begin(), asset.sockets.end(),
                                   [](const auto& s) { return s.name == "socket_hand_R"; });
    ASSERT_TRUE(mouth != asset.sockets.end() && hand != asset.sockets.end());
    struct Moment {
        std::string clip;
        float frame;
        bool at_mouth;
    };
    // Frames count at 30 to the second: frame 26 is read at 0.87 s and frame 54 at 1.8 s, both
    // with the straw at the mouth. At frame 24 of `juice_cheers` the box only has to be in the
    // hand.
    for (const auto& m : std::vector<Moment>{
             {"sip_juice", 26, true}, {"sip_juice", 54, true}, {"juice_cheers", 24, false}}) {
        SCOPED_TRACE(m.clip + " at " + std::to_string(int(m.frame)));
        const auto* clip = clip_named(asset, m.clip);
        ASSERT_NE(clip, nullptr);
        const auto world = world_at(asset, clip, m.frame / 30.0f);
        EXPECT_NEAR(scale(world), 1.0f, 0.02f) << "hidden while it drinks";
        // The vertices are stored as at rest, so the inverse bind matrix takes them into the
        // bone's space and the bone's world matrix from there to the pose.
        const glm::mat4 skin = world[j] * joints[j].inverse_bind;
        const glm::vec3 in_hand = creature::pose::socket_position(world, *hand);
        glm::vec3 middle(0.0f);
        // Each point is divided by the number of points as it is added, which makes `middle` their
        // mean.
        for (const auto& p : box->positions)
            middle += glm::vec3(skin * glm::vec4(p, 1.0f)) / float(box->positions.size());
        EXPECT_LT(glm::distance(middle, in_hand), 0.1f) << "not in the hand";
        if (m.at_mouth) {
            // Starts above any real distance, and the nearest point of the straw decides: it is
            // enough that one end is at the mouth.
            float nearest = 1e9f;
            for (const auto& p : straw)
                nearest = std::min(nearest,
                                   glm::distance(glm::vec3(skin * glm::vec4(p, 1.0f)),
                                                 creature::pose::socket_position(world, *mouth)));
            EXPECT_LT(nearest, 0.06f) << "the straw misses the mouth";
        }
    }
}

// A clip that plays once hands over to the next one facing the viewer: one
// that ended turned away (half a spin too many) would snap the body round.
TEST(CreatureFiles, ClipsThatPlayOnceEndFacingTheViewer) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& asset = loaded(*e.kind).asset;
        const auto& joints = asset.skeleton.joints;
        const auto cog = std::find_if(joints.begin(), joints.end(),
                                      [](const auto& j) { return j.name == "cog"; });
        ASSERT_NE(cog, joints.end());
        const auto c = std::size_t(cog - joints.begin());
        for (const auto& clip : asset.clips) {
            const auto id = motion::meta::builtin_id(clip.name);
            // Only clips the built-in table marks as looping are skipped. A clip of the kind's own
            // is not in the table and is checked as one that plays once.
            if (id && motion::meta::BUILTIN_CLIPS[*id].loops)
                continue;
            // The third column of the body's matrix is where its z axis points at the end of the
            // clip; facing the viewer is along +z.
            const glm::vec3 ahead = glm::vec3(world_at(asset, &clip, clip.duration)[c][2]);
            // Only the part in the ground plane counts, so a body that leans forward or back is
            // not taken for one that has turned.
            const float across = std::hypot(ahead.x, ahead.z);
            ASSERT_GT(across, 0.1f) << clip.name << " ends lying on its face or back";
            // z over the level length is the cosine of the turn, and the limit of 30 degrees is
            // 0.866. A direction of (0.2, 0, 0.9) gives 0.98 and passes; half a spin gives -1.
            EXPECT_GT(ahead.z / across, std::cos(glm::radians(30.0f)))
                << clip.name << " ends turned away";
        }
    }
}

// A wave raises the arm clear of the body: the waving wrist stands well
// outside the body's ellipsoid (the meta file's arms.body) and above its
// shoulder, so the raised arm shows in the outline instead of lying across the
// body. The cat's, the melon's and the sprig's arms are made for it.
TEST(CreatureFiles, AWaveRaisesTheArmClearOfTheBody) {
    for (const auto* kind :
         {&creature::kind::vuvev, &creature::kind::zerov, &creature::kind::zuvur}) {
        SCOPED_TRACE(std::string(kind->key));
        const auto& l = loaded(*kind);
        const auto body = nlohmann::json::parse(l.meta)["arms"]["body"];
        const auto centre = body["centre_gltf"].get<std::array<float, 3>>();
        const auto radii = body["radii_gltf"].get<std::array<float, 3>>();
        const auto* clip = clip_named(l.asset, "idle_wave");
        ASSERT_NE(clip, nullptr);
        // The wave is judged at the middle of the clip, a single moment.
        const auto world = world_at(l.asset, clip, clip->duration * 0.5f);
        const auto& joints = l.asset.skeleton.joints;
        // `name` must be that of a joint; both names used below are in these kinds' lists in
        // `expected`. The last column of a world matrix is the joint's position.
        auto at = [&](const std::string& name) {
            const auto j = std::find_if(joints.begin(), joints.end(),
                                        [&](const auto& joint) { return joint.name == name; });
            return glm::vec3(world[std::size_t(j - joints.begin())][3]);
        };
        const glm::vec3 wrist = at("hand_L"), shoulder = at("arm_L_01");
        // Dividing by the radii turns the ellipsoid into a ball of radius 1, so a length of 1 is
        // on its surface and 1.4 well outside. With a radius of 0.5, a wrist 0.8 from the centre
        // along that axis gives 1.6 and passes, one at 0.6 gives 1.2 and fails.
        const glm::vec3 off = (wrist - glm::vec3(centre[0], centre[1], centre[2])) /
                              glm::vec3(radii[0], radii[1], radii[2]);
        EXPECT_GT(glm::length(off), 1.4f) << "the waving hand lies on the body";
        EXPECT_GT(wrist.y, shoulder.y + 0.1f) << "the waving hand is not raised";
    }
}

// The hands stay outside the body in every clip of every kind: the shared
// clips are drafted once for every skeleton, so a raise that clears one kind's
// head sinks another's short arms into its round body, and moves laid over each
// other (a held pose and a gesture on top) add up to a turn that buries the hand
// in the face; either way the hand vanishes on screen. The body volume is the
// meta file's, carried with the body bone as the clip moves and squashes it. The
// volume only approximates the surface, so a hand on the face or the belly (a
// sneeze, the bongos, the shades pushed up) may reach a little into it; deeper
// is inside.
TEST(CreatureFiles, NoClipPutsAHandInsideTheBody) {
    for (const auto& e : expected()) {
        SCOPED_TRACE(std::string(e.kind->key));
        const auto& l = loaded(*e.kind);
        const auto meta = motion::meta::Meta::parse(l.meta);
        ASSERT_TRUE(meta.has_value());
        ASSERT_TRUE(meta->arms && meta->arms->has_body);
        const auto& joints = l.asset.skeleton.joints;
        const auto cog = std::find_if(joints.begin(), joints.end(),
                                      [](const auto& j) { return j.name == "cog"; });
        ASSERT_NE(cog, joints.end());
        const auto c = std::size_t(cog - joints.begin());
        // Undoes the body bone's rest placement. Multiplied after the bone's matrix in a pose, it
        // gives only the movement away from rest, which is the identity when nothing has moved.
        const glm::mat4 rest_body = glm::inverse(world_at(l.asset, nullptr, 0.0f)[c]);
        std::vector<const creature::asset::Socket*> hands;
        for (const auto& s : l.asset.sockets) {
            if (s.name == "socket_hand_L" || s.name == "socket_hand_R")
                hands.push_back(&s);
        }
        // With a hand missing the loops below would look at fewer points and could pass without
        // having checked it.
        ASSERT_EQ(hands.size(), 2u);
        for (const auto& clip : l.asset.clips) {
            // Keeps the worst moment of the clip, so a failure gives one line with the hand and
            // the time rather than one for each frame.
            float deepest = 1e9f;
            float when = 0.0f;
            std::string which;
            for (float t = 0.0f; t <= clip.duration; t += 1.0f / 30.0f) {
                const auto world = world_at(l.asset, &clip, t);
                // Back into the body's rest frame, where the volume is given.
                const glm::mat4 back = glm::inverse(world[c] * rest_body);
                for (const auto* hand : hands) {
                    const glm::vec3 p = glm::vec3(
                        back * glm::vec4(creature::pose::socket_position(world, *hand), 1));
                    // 1 is on the surface and smaller is further in, so the least value is the
                    // deepest. The allowance ends at 0.8: with a radius of 0.5, a hand 0.42 from
                    // the centre gives 0.84 and passes, one at 0.38 gives 0.76 and fails.
                    const float depth =
                        glm::length((p - meta->arms->body_centre) / meta->arms->body_radii);
                    if (depth < deepest) {
                        deepest = depth;
                        when = t;
                        which = hand->name;
                    }
                }
            }
            EXPECT_GE(deepest, 0.8f)
                << clip.name << ": " << which << " inside the body at " << when << " s";
        }
    }
}

// Makes all files twice in one process and compares the two results, then compares the first with
// what the build wrote. The first comparison finds output that changes from run to run, the second
// a build tree that no longer fits the maker.
TEST(CreatureFiles, MakingAgainGivesTheSameBytesAsTheBuild) {
    const auto first = maker::all_folders();
    const auto second = maker::all_folders();
    // Folders and files are matched by position, so both results must have the same order, and the
    // counts must agree before anything is indexed.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t f = 0; f < first.size(); ++f) {
        SCOPED_TRACE(first[f].name);
        ASSERT_EQ(first[f].files.size(), second[f].files.size());
        for (std::size_t k = 0; k < first[f].files.size(); ++k) {
            const auto& file = first[f].files[k];
            SCOPED_TRACE(file.name);
            EXPECT_EQ(file.bytes, second[f].files[k].bytes);
            const std::string on_disk = text_of(share / first[f].name / file.name);
            // Given both ends of both ranges, `std::equal` also compares the lengths, so a
            // missing, short or longer file fails. The cast is needed where char is signed: the
            // byte 255 would be read as -1 and never match.
            EXPECT_TRUE(std::equal(file.bytes.begin(), file.bytes.end(), on_disk.begin(),
                                   on_disk.end(),
                                   [](std::uint8_t a, char b) { return a == std::uint8_t(b); }))
                << "the build's file differs from what the maker makes now";
        }
    }
}

}  // namespace
}  // namespace quenlo
