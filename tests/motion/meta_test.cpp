// The meta file reader: strict kinds with their error texts, positional
// records, and how a file changes the built-in clip metadata.

#include "motion/meta.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "motion/meta/file.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::motion::meta {
namespace {

// A failed read is recorded against the running test and the defaults are returned in its place,
// so the caller's own checks still run and may report further failures that only show default
// values.
Meta parsed(std::string_view text) {
    auto meta = Meta::parse(text);
    EXPECT_TRUE(meta.has_value()) << meta.error();
    return meta.value_or(Meta::defaults());
}

// Columns count from 1 and mark where reading stopped. For a value of the wrong type this is its
// last character: in the first text the closing quote of "30" is the twelfth. A refused object is
// reported at its opening brace, and a text that ends too soon at one column past its end, so the
// empty text gives column 1.
TEST(MetaFile, BrokenInputsFailWithTheReadersTextAndPosition) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The frame counts probe the range of an unsigned 32-bit integer: -1 and 4294967296, which is
    // 2^32, lie just outside it, and 12.5 is refused, not rounded. An array may not hold more
    // values than its record has fields, so two for the walk and nineteen for the whole file are
    // one too many.
    const Case cases[] = {
        {R"({"fps": "30"})",
         "bad meta JSON: invalid type: string \"30\", expected f32 at line 1 column 12"},
        {R"({"fps": 30, "fps": 24})", "bad meta JSON: duplicate field `fps` at line 1 column 17"},
        {"{}\nx", "bad meta JSON: trailing characters at line 2 column 1"},
        {R"({"squash": {"limits": [0.5]}})",
         "bad meta JSON: invalid length 1, expected an array of length 2 at line 1 column 27"},
        {R"({"clips": [{"name": "jog", "frames": 12.5}]})",
         "bad meta JSON: invalid type: floating point `12.5`, expected u32 at line 1 column 41"},
        {R"({"clips": [{"frames": -1}]})",
         "bad meta JSON: invalid value: integer `-1`, expected u32 at line 1 column 24"},
        {R"({"clips": [{"frames": 4294967296}]})",
         "bad meta JSON: invalid value: integer `4294967296`, expected u32 at line 1 column 32"},
        {R"({"walk": [0.3, 1]})",
         "bad meta JSON: invalid length 2, expected struct FileWalk with 1 elements at line 1 "
         "column 17"},
        {R"({"walk": true})",
         "bad meta JSON: invalid type: boolean `true`, expected struct FileWalk at line 1 column "
         "13"},
        {R"({"tail": {"secondary": "soft"}})",
         "bad meta JSON: invalid type: string \"soft\", expected struct FileTailSpring at line 1 "
         "column 29"},
        {"[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19]",
         "bad meta JSON: invalid length 19, expected struct File with 18 elements at line 1 column "
         "67"},
        {"\"fps\"",
         "bad meta JSON: invalid type: string \"fps\", expected struct File at line 1 column 5"},
        {R"({"clips": {"name": "jog"}})",
         "bad meta JSON: invalid type: map, expected a sequence at line 1 column 11"},
        {R"({"clips": [{"loop": 1}]})",
         "bad meta JSON: invalid type: integer `1`, expected a boolean at line 1 column 21"},
        {R"({"arms": {"chains": [["a", "b"]]}})",
         "bad meta JSON: invalid length 2, expected an array of length 3 at line 1 column 31"},
        {R"({"light_lean": {"across_deg": {"a": "x"}}})",
         "bad meta JSON: invalid type: string \"x\", expected f32 at line 1 column 39"},
        {R"({"bones": [{"name": 3}]})",
         "bad meta JSON: invalid type: integer `3`, expected a string at line 1 column 21"},
        {R"({"fps": 30,})", "bad meta JSON: trailing comma at line 1 column 12"},
        {R"({"fps" 30})", "bad meta JSON: expected `:` at line 1 column 8"},
        {"{\"fps\":", "bad meta JSON: EOF while parsing a value at line 1 column 8"},
        {"", "bad meta JSON: EOF while parsing a value at line 1 column 1"},
        {"{\n  \"walk\": {\"speed_m_s\": nul}\n}",
         "bad meta JSON: expected ident at line 2 column 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto meta = Meta::parse(c.text);
        ASSERT_FALSE(meta.has_value());
        EXPECT_EQ(meta.error(), c.error);
    }
}

// The outer object counts as one level, so 127 arrays inside it make exactly 128 and pass, while
// one more makes 129. The key rigid accepts a value of any kind, which leaves depth as the only
// thing that can fail.
TEST(MetaFile, NestingBeyondTheLimitFails) {
    std::string deep = "{\"rigid\": " + std::string(127, '[') + std::string(127, ']') + "}";
    EXPECT_TRUE(Meta::parse(deep).has_value());
    std::string deeper = "{\"rigid\": " + std::string(128, '[') + std::string(128, ']') + "}";
    auto meta = Meta::parse(deeper);
    ASSERT_FALSE(meta.has_value());
    // Ten characters stand before the first bracket, so column 138 is the 128th bracket, the one
    // that crosses the limit.
    EXPECT_EQ(meta.error(), "bad meta JSON: nested more than 128 levels deep at line 1 column 138");
}

// Unknown keys are skipped whatever they hold. Case matters, so FPS with a text is skipped, where
// fps with a text would be an error. A null for fps counts as if the key were absent.
TEST(MetaFile, FilesWithoutAnimatorKeysGiveTheDefaults) {
    const char* texts[] = {
        "{}",
        R"({"palette": {"fixed": {"dust": "#ffffff"}}, "material_slots": 3, "sockets": [1]})",
        R"({"FPS": "fast", "fps": null, "Clips": 1})",
        " \t\r\n{}\n\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parsed(text), Meta::defaults());
    }
}

// Array values go to fields by position: 24 lands in fps, the first field of the file, and a clip
// starts with name, frames and loop. An array may stop early, but one that is too long is an
// error. Reordering a record's fields would change what such files mean.
TEST(MetaFile, RecordsMayBeWrittenAsArraysOfTheirValues) {
    EXPECT_EQ(parsed(R"({"walk": [0.3]})").walk_speed, 0.3f);
    EXPECT_EQ(parsed(R"({"walk": {"speed_m_s": 0.3}})").walk_speed, 0.3f);
    EXPECT_EQ(parsed(R"([24])").fps, 24.0f);
    Meta clip = parsed(R"({"clips": [["walk_waddle", 48, false]]})");
    EXPECT_EQ(clip.clips[2].frames, 48u);
    EXPECT_FALSE(clip.clips[2].loops);
}

// An unusable number in a well-formed file is not an error. The rate, walk speed and roll radius
// keep their built-in value, so 1e999, too large for a float, leaves fps at 30. The hole counter
// fraction is clamped instead: 3 gives 1 and -1 gives 0.
TEST(MetaFile, ScalarRulesKeepTheDefaultForOutOfRangeValues) {
    struct Case {
        const char* text;
        float Meta::*field;
        float expected;
    };
    // The radius under footprint is used only when roll has none. An out-of-range 3 under roll
    // still hides the 0.5 under footprint, so the default 0.33 results, while an empty roll lets
    // the 0.5 through.
    const Case cases[] = {
        {R"({"fps": 0})", &Meta::fps, 30},
        {R"({"fps": -5})", &Meta::fps, 30},
        {R"({"fps": 1e999})", &Meta::fps, 30},
        {R"({"fps": 24})", &Meta::fps, 24},
        {R"({"walk": {"speed_m_s": 0}})", &Meta::walk_speed, 0.25f},
        {R"({"roll": {"radius_m": 0.05}})", &Meta::roll_radius, 0.33f},
        {R"({"roll": {"radius_m": 2}})", &Meta::roll_radius, 0.33f},
        {R"({"roll": {"radius_m": 0.06}})", &Meta::roll_radius, 0.06f},
        {R"({"roll": {"radius_m": 1.99}})", &Meta::roll_radius, 1.99f},
        {R"({"footprint": {"roll_radius": 0.5}})", &Meta::roll_radius, 0.5f},
        {R"({"roll": {"radius_m": 3}, "footprint": {"roll_radius": 0.5}})", &Meta::roll_radius,
         0.33f},
        {R"({"roll": {}, "footprint": {"roll_radius": 0.5}})", &Meta::roll_radius, 0.5f},
        {R"({"squash": {"hole_counter_fraction": 3}})", &Meta::hole_counter_fraction, 1},
        {R"({"squash": {"hole_counter_fraction": -1}})", &Meta::hole_counter_fraction, 0},
        {R"({"squash": {"eye_counter_fraction": 0.25}})", &Meta::eye_counter_fraction, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(parsed(c.text).*c.field, c.expected);
    }
}

// The low limit must lie between 0 and 1 and the high one above 1. One bad limit discards both:
// [0.8, 1.0] gives 0.72 and 1.35, not 0.8 and 1.35.
TEST(MetaFile, SquashLimitsAreTakenWholeOrNotAtAll) {
    struct Case {
        const char* limits;
        std::array<float, 2> expected;
    };
    const Case cases[] = {
        {"[1.0, 1.2]", {0.72f, 1.35f}},
        {"[0.8, 1.0]", {0.72f, 1.35f}},
        {"[0, 1.5]", {0.72f, 1.35f}},
        {"[0.5, 2]", {0.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits);
        std::string text = std::string(R"({"squash": {"limits": )") + c.limits + "}}";
        EXPECT_EQ(parsed(text).squash_limits, c.expected);
    }
}

// Presence decides, not truth: even false sets the flag, and so does an empty object.
TEST(MetaFile, RigidIsSetByAnyValueButNull) {
    EXPECT_TRUE(parsed(R"({"rigid": false})").rigid);
    EXPECT_TRUE(parsed(R"({"rigid": {}})").rigid);
    EXPECT_FALSE(parsed(R"({"rigid": null})").rigid);
}

// An entry for a built-in clip changes just the values it gives, and repeated entries add up: jog
// gets both its 48 frames and the held last frame. Another name takes the next own slot, from 167
// on, and there the first entry wins, so wiggle_a keeps 10 frames, not 99. An empty name takes no
// slot.
TEST(MetaFile, ClipEntriesOverrideBuiltInRowsAndDeclareOwnClips) {
    Meta meta = parsed(R"({"clips": [
        {"name": "walk_waddle", "loop": false},
        {"name": "jog", "frames": 48},
        {"name": "jog", "hold_last_frame": true},
        {"name": ""},
        {"name": "wiggle_a", "frames": 10},
        {"name": "wiggle_a", "frames": 99},
        {"name": "wiggle_b"}
    ]})");
    EXPECT_FALSE(meta.clips[2].loops);
    EXPECT_EQ(meta.clips[2].frames, 24u);
    EXPECT_EQ(meta.clips[2].layers, Layers::parse("L S Q F B"));
    EXPECT_EQ(meta.clips[111].frames, 48u);
    EXPECT_TRUE(meta.clips[111].hold_last_frame);
    ASSERT_EQ(meta.own_clips, (std::vector<std::string>{"wiggle_a", "wiggle_b"}));
    EXPECT_EQ(meta.clips[167].frames, 10u);
    EXPECT_EQ(meta.clips[168].frames, 30u);
    EXPECT_EQ(meta.clip_name(167), "wiggle_a");
    EXPECT_EQ(meta.clip_name(169), "");
    EXPECT_EQ(meta.clip_name(2), "walk_waddle");
}

// Own clips fill slots 167 to 182, so own15 lands in 167 + 15. The seventeenth, own16, is dropped
// without an error.
TEST(MetaFile, OnlySixteenOwnClipsAreKept) {
    std::string text = R"({"clips": [)";
    for (int i = 0; i < 17; ++i)
        text += (i ? "," : "") + ("{\"name\": \"own" + std::to_string(i) + "\", \"frames\": 5}");
    text += "]}";
    Meta meta = parsed(text);
    ASSERT_EQ(meta.own_clips.size(), 16u);
    EXPECT_EQ(meta.own_clips.back(), "own15");
    EXPECT_EQ(meta.clips[182].frames, 5u);
}

// Each letter is one bit: L 1, S 2, Q 4, F 8, B 16, so L and B give 0x11. A note in brackets and
// list items that are not text are ignored. An empty list clears the layers, whereas a number or
// null leaves the row's own, 1 + 2 + 8 + 16 = 0x1B.
TEST(MetaFile, LayersTakeTextsOrListsOfTexts) {
    struct Case {
        const char* layers;
        std::uint8_t bits;
    };
    const Case cases[] = {
        {R"("L(slow) B")", 0x11},
        {R"(["L", "S Q"])", 0x07},
        {R"(["L", 5, "B"])", 0x11},
        {R"([])", 0},
        {R"(5)", 0x1B},  // keeps the row's own layers (jog: L S F B)
        {R"(null)", 0x1B},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        std::string text =
            std::string(R"({"clips": [{"name": "jog", "layers": )") + c.layers + "}]}";
        EXPECT_EQ(parsed(text).clips[111].layers.bits, c.bits);
    }
}

// A number at the end of a key is dropped, which lets one clip have several events of a kind: tap
// and tap_2 both become tap. Unknown names and values that are not numbers are left out, and the
// rest is sorted by frame. A map with entries replaces the built-in events even if none survives;
// an empty map keeps them.
TEST(MetaFile, EventMapsReplaceTheRowsEventsByFrame) {
    using Events = std::vector<std::pair<Event, float>>;
    struct Case {
        const char* events;
        Events expected;
    };
    const Case cases[] = {
        {R"({"land": 12, "knock_3": 4.5, "wobble": 2, "jump": "3"})",
         {{Event::knock, 4.5f}, {Event::land, 12}}},
        {R"({"land": 12, "wobble": 3, "jump": "x"})", {{Event::land, 12}}},
        {R"({"wobble": 3})", {}},
        {R"({})", {{Event::push_off, 5}, {Event::land, 15}}},
        {R"({"tap_2": 1, "tap": 1, "beat": -0.0, "snap": 0})",
         {{Event::beat, -0.0f}, {Event::snap, 0}, {Event::tap, 1}, {Event::tap, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        std::string text =
            std::string(R"({"clips": [{"name": "wall_hop_down", "events": )") + c.events + "}]}";
        EXPECT_EQ(parsed(text).clips[14].events, c.expected);
    }
}

// The walk's row stays without a speed, since that is read from the walk key into walk_speed. The
// negative speed for jog is not taken, which leaves 1.0.
TEST(MetaFile, GaitsSetSpeedsOfBuiltInClipsButTheWalk) {
    // The js delimiter is needed because the key "(own 0)" contains a closing bracket followed by
    // a quote, which would end a plain raw literal there.
    Meta meta =
        parsed(R"js({"gaits": {"walk_waddle": {"speed_m_s": 2}, "gallop": {"speed_m_s": 1.2},
        "(own 0)": {"speed_m_s": 1}, "jog": {"speed_m_s": -1}, "strut": [0.5]}})js");
    EXPECT_FALSE(meta.clips[2].speed.has_value());
    EXPECT_EQ(meta.clips[82].speed, 1.2f);
    EXPECT_FALSE(meta.clips[167].speed.has_value());
    EXPECT_EQ(meta.clips[111].speed, 1.0f);
    EXPECT_EQ(meta.clips[80].speed, 0.5f);
}

// Tails change axes on reading: (x, y, z) becomes (x, z, -y), so [4, 5, 6] is stored as (4, 6,
// -5). For a repeated bone the last entry wins, the opposite of own clips, and a bone without a
// tail gets no entry.
TEST(MetaFile, BonesTailsAndSimulatedBones) {
    Meta meta = parsed(R"({"bones": [{"name": "x", "tail": [1, 2, 3]}, {"name": "y"},
        {"name": "x", "tail": [4, 5, 6]}], "simulation_owned": ["b"], "simulation_owned_bones": ["a"]})");
    ASSERT_EQ(meta.bone_tails.size(), 1u);
    EXPECT_EQ(meta.bone_tails.at("x"), glm::vec3(4, 6, -5));
    // The two lists are not merged: simulation_owned counts only when simulation_owned_bones is
    // absent.
    EXPECT_EQ(meta.simulation_owned, std::vector<std::string>{"a"});
    EXPECT_EQ(parsed(R"({"simulation_owned": ["b"]})").simulation_owned,
              std::vector<std::string>{"b"});
    EXPECT_EQ(parsed(R"({"bones": [{"name": "x", "tail": [1, 2, 3]}]})").bone_tails.at("x"),
              glm::vec3(1, 3, -2));
}

// The leaf becomes the last bone, but cannot make a chain alone: with an empty bones list there is
// no tail. Spring values out of range are replaced without an error: damping 4 becomes 1, damping
// 0 becomes 0.3 and a frequency of 0 gives 3.4. A negative phase step is kept.
TEST(MetaFile, TailAndStemChains) {
    Meta meta = parsed(R"({"tail": {"bones": ["a", "b"], "leaf": "c", "secondary": {"damping": 4}},
        "stem": {"bones": ["s"], "secondary": {"freq_hz": 0, "damping": 0, "phase_step_rad": -2}}})");
    ASSERT_TRUE(meta.tail);
    EXPECT_EQ(meta.tail->bones, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(meta.tail->frequency_hz, 2.6f);
    EXPECT_FLOAT_EQ(meta.tail->damping, 1.0f);
    EXPECT_FLOAT_EQ(meta.tail->phase_step, 0.9f);
    ASSERT_TRUE(meta.stem);
    EXPECT_FLOAT_EQ(meta.stem->frequency_hz, 3.4f);
    EXPECT_FLOAT_EQ(meta.stem->damping, 0.3f);
    EXPECT_FLOAT_EQ(meta.stem->phase_step, -2.0f);
    EXPECT_FALSE(parsed(R"({"tail": {"bones": [], "leaf": "c"}})").tail);
}

// A radius of 0.01 is too thin and drops the body, while the chains stay; 0.02 is enough. Code
// that uses the radii therefore has to ask has_body first. Without chains there are no arms.
TEST(MetaFile, ArmsAndTheirBodyVolume) {
    Meta meta = parsed(R"({"arms": {"chains": [["u", "f", "h"]],
        "body": {"centre_gltf": [0, 0.4, 0], "radii_gltf": [0.2, 0.01, 0.3]}}})");
    ASSERT_TRUE(meta.arms);
    EXPECT_EQ(meta.arms->chains.size(), 1u);
    EXPECT_FALSE(meta.arms->has_body);
    meta = parsed(R"({"arms": {"chains": [["u", "f", "h"]],
        "body": {"centre_gltf": [0, 0.4, 0], "radii_gltf": [0.2, 0.02, 0.3]}}})");
    EXPECT_TRUE(meta.arms->has_body);
    EXPECT_EQ(meta.arms->body_radii, glm::vec3(0.2f, 0.02f, 0.3f));
    EXPECT_FALSE(parsed(R"({"arms": {"chains": []}})").arms);
}

// The first three texts each lack one required part: the slide centre, the pivot, and a bone name
// that is not empty. Brows alone do not make the record either.
TEST(MetaFile, GlassesNeedBonePivotAndSlideCentre) {
    const char* without[] = {
        R"({"glasses": {"bone": "g", "pivot": [0, 0, 0], "lowered": {}}, "brows": {"bones": ["b"]}})",
        R"({"glasses": {"bone": "g", "lowered": {"slide_centre": [0, 0, 0]}}})",
        R"({"glasses": {"bone": "", "pivot": [0, 0, 0], "lowered": {"slide_centre": [0, 0, 0]}}})",
        R"({"brows": {"bones": ["b"], "raise_m": 0.01}})",
    };
    for (const char* text : without) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parsed(text).shades);
    }
    Meta meta = parsed(R"({"glasses": {"bone": "g", "pivot": [0, 0, 1],
        "lowered": {"rot_deg_world_x": 90, "slide_centre": [0, 0, 0], "forward_m": 0.02, "down_m": 0.01}},
        "brows": {"bones": ["b1", "b2"], "raise_m": 0.02}})");
    ASSERT_TRUE(meta.shades);
    EXPECT_EQ(meta.shades->glasses_bone, "g");
    EXPECT_EQ(meta.shades->brow_bones, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_NEAR(meta.shades->lowered_angle, 1.5707964f, 1e-6f);
    // The pivot one metre above the slide centre turns a quarter turn about x:
    // it moves by -1 in y and -1 in z (authoring axes).
    EXPECT_NEAR(meta.shades->lowered_offset.x, 0, 1e-6f);
    // The move (0, -1, -1) becomes (0, -1, 1) when (x, y, z) turns into (x, z, -y). Lowering then
    // takes 0.01 off y, and moving forward adds 0.02 to z.
    EXPECT_NEAR(meta.shades->lowered_offset.y, -1 - 0.01f, 1e-6f);
    EXPECT_NEAR(meta.shades->lowered_offset.z, 0.02f + 1, 1e-6f);
    EXPECT_FLOAT_EQ(meta.shades->brow_raise, 0.02f);
    EXPECT_FLOAT_EQ(meta.shades->brow_lowered, -0.017f);
}

// A leaf needs two bones and axes of usable length: short has one bone and tiny a lift axis of
// 0.4, so only left and mid remain. The axis [2, 0, 0] is scaled to length 1. Angles that are too
// large, 95 across and 120 up, drop their bone, while each petiole share is clamped to 0..1.
TEST(MetaFile, LightLeanWithLeaves) {
    Meta meta = parsed(R"({"light_lean": {"across_deg": {"b": 10, "a": 95, "c": -20},
            "up_deg": {"l1": 30, "m1": 120}},
        "leaves": {"share": {"petiole": [2, 0.25, -1]},
            "poses": {"droop": {"left": {"lift": 5, "roll": 6}}},
            "each": {"left": {"bones": ["l1", "l2"], "lift_axis_gltf": [2, 0, 0],
                              "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]},
                     "mid": {"bones": ["m1", "m2"], "lift_axis_gltf": [1, 0, 0],
                             "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]},
                     "short": {"bones": ["s1"], "lift_axis_gltf": [1, 0, 0],
                               "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]},
                     "tiny": {"bones": ["t1", "t2"], "lift_axis_gltf": [0.4, 0, 0],
                              "swing_axis_gltf": [0, 1, 0], "roll_axis_gltf": [0, 0, 1]}}}})");
    ASSERT_TRUE(meta.light_lean);
    const LightLean& lean = *meta.light_lean;
    EXPECT_EQ(lean.across, (std::vector<LeanBone>{{"b", 10}, {"c", -20}}));
    EXPECT_EQ(lean.petiole, glm::vec3(1, 0.25f, 0));
    ASSERT_EQ(lean.leaves.size(), 2u);
    EXPECT_EQ(lean.leaves[0].first, "l1");
    EXPECT_EQ(lean.leaves[0].lift_axis, glm::vec3(1, 0, 0));
    EXPECT_EQ(lean.leaves[0].droop_lift, 5);
    EXPECT_EQ(lean.leaves[0].droop_roll, 6);
    EXPECT_EQ(lean.leaves[1].droop_lift, 0);
    EXPECT_EQ(lean.up, (std::vector<UpBone>{{"l1", 30, {1, 0, 0}}}));
    EXPECT_FALSE(parsed(R"({"leaves": {"each": {}}})").light_lean);
}

TEST(MetaLoad, ReadFailuresNameThePath) {
    test_support::TempFolder folder;
    auto missing = Meta::load(folder.path() / "none.meta.json");
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(missing.error().starts_with((folder.path() / "none.meta.json").string() + ": "));

    auto write = [&](const char* name, std::string_view bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before load opens it.
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
        return folder.path() / name;
    };
    auto bad = Meta::load(write("bad.meta.json", R"({"fps": "30"})"));
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error(),
              (folder.path() / "bad.meta.json").string() +
                  ": bad meta JSON: invalid type: string \"30\", expected f32 at line 1 column 12");
    // The byte E9 opens a three-byte UTF-8 sequence, but a quote follows it. This error carries
    // the path but no position in the text.
    auto latin = Meta::load(write("latin.meta.json", "{\"clips\": [{\"name\": \"caf\xe9\"}]}"));
    ASSERT_FALSE(latin.has_value());
    EXPECT_EQ(latin.error(), (folder.path() / "latin.meta.json").string() + ": not valid UTF-8");
    auto good = Meta::load(write("good.meta.json", R"({"fps": 24})"));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->fps, 24.0f);
}

}  // namespace
}  // namespace quenlo::motion::meta
