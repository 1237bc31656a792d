// Damaged metadata and model data: seeded mutations of a valid meta file
// built here are either refused or give metadata the animator then runs on
// without a single non-finite frame; likewise model data bent the ways a
// file the loader accepts can bend it: any key value, key times bunched or
// far out, flat or mirrored rest scales, sockets far off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "model_fixture.hpp"
#include "motion/animator.hpp"
#include "motion/meta.hpp"
#include "sane_fixture.hpp"
#include "test_support/json_values.hpp"

namespace quenlo::motion {
namespace {

using creature::scene::State;

using creature::frame::CreatureFrame;
using creature::scene::Scene;
using nlohmann::json;

// Uses every record of the file, on the bones of the test model.
constexpr const char* valid_meta = R"({
  "fps": 30,
  "clips": [
    {"name": "idle_breathe", "frames": 90, "loop": true, "layers": "L S B F M",
     "events": {"beat": 10}},
    {"name": "eat_berry", "frames": 75,
     "events": {"berry_grab": 16, "swallow": 50, "burp_bubble": 70}},
    {"name": "walk_waddle", "frames": 24, "loop": true},
    {"name": "own_wiggle", "frames": 40, "layers": ["L", "S"],
     "events": {"sparkle": 20, "tap_2": 30}}
  ],
  "simulation_owned_bones": ["antenna_02", "antenna_03", "antenna_04", "antenna_loop",
                             "cheek_L", "cheek_R"],
  "bones": [{"name": "antenna_loop", "tail": [0, 0.05, 0.6]}],
  "walk": {"speed_m_s": 0.25},
  "squash": {"limits": [0.7, 1.4], "hole_counter_fraction": 0.3, "eye_counter_fraction": 0.5},
  "roll": {"radius_m": 0.3},
  "gaits": {"jog": {"speed_m_s": 0.9}},
  "tail": {"bones": ["antenna_01", "antenna_02"], "leaf": "antenna_03",
           "secondary": {"freq_hz": 2.6, "damping": 0.3, "phase_step_rad": 0.9}},
  "light_lean": {"across_deg": {"crown": 10}, "up_deg": {"arm_L_01": 20}},
  "leaves": {"poses": {"droop": {"left": {"lift": 10, "swing": 5, "roll": 3}}},
             "share": {"petiole": [0.5, 0.5, 0.5]},
             "each": {"left": {"bones": ["arm_L_01", "arm_L_02"], "lift_axis_gltf": [1, 0, 0],
                               "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]}}},
  "arms": {"chains": [["arm_L_01", "arm_L_02", "hand_L"], ["arm_R_01", "arm_R_02", "hand_R"]],
           "body": {"centre_gltf": [0, 0.25, 0], "radii_gltf": [0.2, 0.2, 0.2]}},
  "glasses": {"bone": "crown", "pivot": [0, 0, 0.4],
              "lowered": {"rot_deg_world_x": 20, "slide_centre": [0, 0, 0.35],
                          "forward_m": 0.01, "down_m": 0.02}},
  "brows": {"bones": ["cheek_L"], "raise_m": 0.01}
})";

// Numbers at the edges of what the fields can mean, and past a float.
const json hostile[] = {0,           -1,    1e-30, 1e-45, 1e30, 3.4e38, 1e39, -1e39,
                        1e300,       -0.0,  0.5,   89.99, 90,   -90,    1000, 1e9,
                        4294967295u, 65535, 2e-8,  720,   -720, 1e-300};

// One seeded mutation of the valid file. About one text in five gets raw bit flips, which can
// break the JSON syntax itself; the rest are edited as a parsed document and dumped again, so they
// stay well-formed and get as far as the reading of the fields.
std::string damaged(std::mt19937_64& g) {
    std::string text = valid_meta;
    if (g() % 5 == 0) {
        // The bound is drawn again before each pass, so there are one to four flips with unequal
        // odds: 1/4 for one, 3/8 for two, 9/32 for three and 3/32 for four. Only bits 0 to 6 are
        // flipped, which keeps the ASCII text ASCII; a space with bit 5 flipped becomes a zero
        // byte.
        for (int e = 0; e < 1 + int(g() % 4); ++e)
            text[g() % text.size()] ^= char(1u << (g() % 7));
        return text;
    }
    json document = json::parse(text);
    for (int e = 0; e < 1 + int(g() % 4); ++e) {
        // Listed afresh for each edit, because an earlier one may have erased a member or put a
        // number where an object was, and an old entry would then lead to a value that is gone.
        const auto values = quenlo::test::all_values(document);
        json& value = document[values[g() % values.size()]];
        // A number is replaced whenever it is picked; a value of another kind becomes a number one
        // time in four. Otherwise a string or boolean stays as it is, so an edit can change
        // nothing.
        if (value.is_number() || g() % 4 == 0) {
            value = hostile[g() % std::size(hostile)];
        } else if (value.is_array() && !value.empty()) {
            // A copy of one of its own elements makes the array one too long while its element
            // types stay right: the limits [0.7, 1.4] may become [0.7, 1.4, 0.7].
            value.push_back(value[g() % value.size()]);
        } else if (value.is_object() && !value.empty()) {
            auto it = value.begin();
            std::advance(it, long(g() % value.size()));
            value.erase(it);
        }
    }
    // 1e39 and 1e300 are finite as doubles, so they are written as numbers and not as null; they
    // overflow only once a reader narrows them to float.
    return document.dump();
}

// A seeded sequence of scenes through every state, with walking, flight,
// pointer moves, reactions and toys.
Scene next_scene(std::mt19937_64& g, Scene s, int frame) {
    std::uniform_real_distribution<float> u(0, 1);
    s.tick += 1;
    if (frame % 8 == 0)
        s.state = State(g() % 14);
    // Speeds reach 60 either way sideways in Walk and Roll and 150 up or down in Air, and are
    // drawn anew each frame. Entries in braces are evaluated left to right, so the order of the
    // draws is fixed.
    s.velocity = {s.state == State::Walk || s.state == State::Roll ? 120 * (u(g) - 0.5f) : 0,
                  s.state == State::Air ? 300 * (u(g) - 0.5f) : 0};
    s.position.x += s.velocity.x / 30;
    s.position.y = s.state == State::Air ? 200 * u(g) : 0;
    s.lean = u(g) < 0.1f ? -s.lean : s.lean;
    s.pointer_known = u(g) < 0.8f;
    s.pointer = {300 * (u(g) - 0.5f), 200 * u(g)};
    s.hang_side = s.state == State::Hang ? creature::scene::HangSide(g() % 3)
                                         : creature::scene::HangSide::None;
    s.carry =
        s.state == State::Carried ? creature::scene::Carry(g() % 2) : creature::scene::Carry::None;
    s.carry_sway = {u(g) - 0.5f, 4 * (u(g) - 0.5f)};
    s.excitement = u(g);
    s.tempo_known = 1;
    s.tempo = 60 + 120 * u(g);
    if (u(g) < 0.1f) {
        s.reaction = creature::reaction::Id(g() % 22);
        s.reaction_time = 0;
    } else {
        s.reaction_time += 1.0f / 30;
    }
    // A toy, once given, stays in the scene through later frames until another replaces it;
    // nothing here takes it away or moves it by its velocity.
    if (u(g) < 0.1f) {
        creature::scene::SceneToy toy;
        toy.kind = creature::scene::ToyKind(g() % 3);
        toy.detail = std::uint8_t(g() % 4);
        toy.engaged = u(g) < 0.7f;
        toy.place = {80 * (u(g) - 0.5f), 20 * u(g)};
        toy.velocity = {100 * (u(g) - 0.5f), 0};
        s.toy = toy;
    }
    return s;
}

// Runs the animator on `frames` scenes; false at the first non-finite frame.
::testing::AssertionResult runs_finite(const creature::asset::CreatureAsset& asset, meta::Meta meta,
                                       std::uint64_t seed, int frames) {
    Animator a = Animator::with_meta(asset, std::move(meta));
    CreatureFrame frame;
    std::mt19937_64 g(seed);
    Scene s;
    s.tick = 1;
    for (int i = 0; i < frames; ++i) {
        s = next_scene(g, s, i);
        // Frames 0, 17 and 34 of a 40-frame run take half a second in one step, so the animator
        // also meets long gaps, the first of them on its very first update. The scene itself still
        // moves on by 1/30 s.
        const float dt = i % 17 == 0 ? 0.5f : 1.0f / 30;
        a.update_into(s, frame, dt);
        if (!test::finite_frame(frame)) {
            return ::testing::AssertionFailure()
                   << "frame " << i << " in state " << int(s.state) << " is not finite";
        }
    }
    return ::testing::AssertionSuccess();
}

// The control for the mutations: the file must be accepted with its optional parts present, or the
// damaged copies would exercise little beyond refusal. Of the four clips only own_wiggle counts as
// an own clip; the other three names are built in.
TEST(DamagedMeta, TheUndamagedFileReadsAndRuns) {
    auto meta = meta::Meta::parse(valid_meta);
    ASSERT_TRUE(meta) << meta.error();
    EXPECT_TRUE(meta->tail);
    EXPECT_TRUE(meta->arms);
    EXPECT_TRUE(meta->shades);
    EXPECT_TRUE(meta->light_lean);
    ASSERT_EQ(meta->own_clips.size(), 1u);
    EXPECT_TRUE(runs_finite(test::creature_model(), *meta, 1, 300));
}

TEST(DamagedMeta, MutatedFilesAreRefusedOrRunFinite) {
    const auto model = test::creature_model();
    // One generator runs through all the rounds, so text number i depends on the draws before it;
    // to get it again, run the loop from the start. The scenes are seeded with i alone.
    std::mt19937_64 g(0x3E7A);
    int ran = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const std::string text = damaged(g);
        auto meta = meta::Meta::parse(text);
        if (!meta) {
            ++refused;
            EXPECT_EQ(meta.error().rfind("bad meta JSON: ", 0), 0u) << meta.error();
            continue;
        }
        EXPECT_TRUE(std::isfinite(meta->fps) && meta->fps > 0);
        EXPECT_LE(meta->own_clips.size(), meta::own_clip_slots);
        // The animator runs on a share of the files that were read.
        if (i % 4 != 0)
            continue;
        ++ran;
        ASSERT_TRUE(runs_finite(model, std::move(*meta), std::uint64_t(i), 40)) << text;
    }
    // Without these two the test could pass with one of the outcomes never seen.
    EXPECT_GT(ran, 0);
    EXPECT_GT(refused, 0);
}

// Only key values receive NaN and infinity as they are; rest scales, key times and socket offsets
// are turned into finite numbers first. The modulos need the fixture model to have at least one
// clip, joint, socket and key per channel, as a zero size would divide by zero.
TEST(DamagedModel, OddKeyValuesAndRestsRunFinite) {
    const auto valid = test::creature_model();
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         3e38f,
                         1e20f,
                         0.0f,
                         -1.0f};
    std::mt19937_64 g(0xA55E7);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        // A fresh copy per round, so damage adds up within a round's one to four edits but not
        // from round to round.
        creature::asset::CreatureAsset a = valid;
        for (int e = 0; e < 1 + int(g() % 4); ++e) {
            const float v = odd[g() % std::size(odd)];
            switch (g() % 4) {
                case 0: {  // a key value of a clip
                    auto& clip = a.clips[g() % a.clips.size()];
                    if (clip.channels.empty())
                        break;
                    auto& channel = clip.channels[g() % clip.channels.size()];
                    std::visit(
                        [&](auto& keys) {
                            auto& key = keys.values[g() % keys.values.size()];
                            key[int(g() % std::size_t(key.length()))] = v;
                        },
                        channel.keys);
                    break;
                }
                case 1: {  // a rest scale flattened or turned inside out
                    auto& joint = a.skeleton.joints[g() % a.skeleton.joints.size()];
                    // Of the seven odd values only -1 mirrors the axis; 0 and the five that are
                    // huge or not finite all flatten it.
                    joint.rest.scale[int(g() % 3)] = std::isfinite(v) && std::fabs(v) < 2 ? v : 0;
                    break;
                }
                case 2: {  // a channel's keys all at one moment, maybe far out
                    auto& clip = a.clips[g() % a.clips.size()];
                    if (clip.channels.empty())
                        break;
                    auto& channel = clip.channels[g() % clip.channels.size()];
                    // -1 becomes time 1, NaN and the infinities become 0, and 3e38 stays. With all
                    // keys at one moment the span between neighbours is zero, which interpolation
                    // must not divide by.
                    const float at = std::isfinite(v) ? std::fabs(v) : 0.0f;
                    std::fill(channel.times.begin(), channel.times.end(), at);
                    clip.duration = std::max(clip.duration, at);
                    break;
                }
                default: {  // a socket pushed far off
                    auto& socket = a.sockets[g() % a.sockets.size()];
                    socket.offset.translation[int(g() % 3)] = std::isfinite(v) ? v : 1e6f;
                    break;
                }
            }
        }
        ASSERT_TRUE(runs_finite(a, meta::Meta::defaults(), std::uint64_t(i), 40));
    }
}

TEST(DamagedModel, ALoopFarShorterThanAFrameNeitherStallsNorFloods) {
    // A breathing loop whose keys span almost no time, with two events on it:
    // each update emits a few copies at most, and returns.
    const auto meta = meta::Meta::parse(
        R"({"clips": [{"name": "idle_breathe", "events": {"beat": 0, "tap": 0.5}}]})");
    ASSERT_TRUE(meta) << meta.error();
    // An update of 0.5 s is 5000 laps of the longest of these loops and 5e29 of the shortest; with
    // two events a lap, emitting each crossing would give 10000 events in the first case.
    for (const float length : {1e-4f, 1e-6f, 1e-9f, 1e-30f}) {
        SCOPED_TRACE(length);
        auto asset = test::creature_model();
        for (auto& clip : asset.clips) {
            if (clip.name != "idle_breathe")
                continue;
            clip.duration = length;
            for (auto& channel : clip.channels) {
                for (float& t : channel.times)
                    t = std::min(t, length);
            }
        }
        Animator a = Animator::with_meta(asset, *meta);
        CreatureFrame frame;
        Scene s;
        s.state = State::Stand;
        std::size_t most = 0;
        for (int i = 0; i < 60; ++i) {
            s.tick += 1;
            a.update_into(s, frame, 0.5f);
            // The peak over the 60 updates, so one flooded update is enough to fail, and one
            // update with an event is enough to show that the loop still fires.
            most = std::max(most, a.pose().events.size());
        }
        EXPECT_GT(most, 0u);
        EXPECT_LE(most, 16u);
        EXPECT_TRUE(test::finite_frame(frame));
    }
}

}  // namespace
}  // namespace quenlo::motion
