// The built-in tables: clip rows, layer letters, event names and the defaults.

#include <gtest/gtest.h>

#include "motion/meta.hpp"

namespace quenlo::motion::meta {
namespace {

TEST(ClipTable, SampleRowsMatchTheirValues) {
    struct Case {
        ClipId id;
        std::string_view name;
        std::uint8_t layers;
        std::uint32_t frames;
        bool loops;
        std::size_t events;
    };
    // The layers column is a bit set: 0x27 is L, S, Q and M, or 0x01 + 0x02 + 0x04 + 0x20. The
    // last two rows are own-clip slots, which share one set of values.
    const Case cases[] = {
        {0, "idle_breathe", 0x3B, 90, true, 0},
        {2, "walk_waddle", 0x1F, 24, true, 0},
        {17, "chase_hoop_jump", 0x27, 36, false, 5},
        {18, "eat_berry", 0x23, 84, false, 6},
        {26, "dance_loop", 0x2E, 240, true, 1},
        {27, "quiet_call_loop", 0x11, 120, true, 0},
        {28, "focus_loop", 0x10, 180, true, 0},
        {48, "freckle_piano", 0x1A, 168, false, 13},
        {54, "land_heavy", 0x8E, 40, false, 4},
        {73, "idle_rumble_blame", 0x12, 144, false, 7},
        {82, "gallop", 0x08, 14, true, 0},
        {116, "grabbed_spin_grab_glasses", 0x42, 36, true, 0},
        {129, "air_guitar", 0x1A, 78, false, 6},
        {150, "plop_land", 0x8E, 48, false, 4},
        {166, "leaf_polish", 0x1A, 120, false, 1},
        {167, "(own 0)", 0x1B, 30, false, 0},
        {182, "(own 15)", 0x1B, 30, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A clip's id is its index in the table, so inserting or moving a row changes the ids
        // after it.
        const ClipRow& row = BUILTIN_CLIPS[c.id];
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(Layers::parse(row.layers).bits, c.layers);
        EXPECT_EQ(row.frames, c.frames);
        EXPECT_EQ(row.loops, c.loops);
        EXPECT_EQ(row.events.size(), c.events);
    }
    const ClipRow& eat = BUILTIN_CLIPS[18];
    EXPECT_EQ(eat.events[3].name, "swallow");
    EXPECT_EQ(eat.events[3].frame, 56);
    const ClipRow& rumble = BUILTIN_CLIPS[73];
    // The table keeps the trailing number of an event name; it is dropped only when the name is
    // turned into an Event.
    EXPECT_EQ(rumble.events[5].name, "dust_puff_2");
    EXPECT_EQ(rumble.events[5].frame, 89);
}

TEST(ClipTable, SearchByNameCoversBuiltInRowsOnly) {
    EXPECT_EQ(builtin_id("walk_waddle"), ClipId{2});
    EXPECT_EQ(builtin_id("leaf_polish"), ClipId{166});
    // Row 167 does carry this name, but the search leaves the own-clip slots out.
    EXPECT_EQ(builtin_id("(own 0)"), std::nullopt);
    // The match is case-sensitive.
    EXPECT_EQ(builtin_id("Walk_waddle"), std::nullopt);
    EXPECT_EQ(builtin_id(""), std::nullopt);
}

// Goes through the whole table, so a misspelt event name in a row fails here, with the name in the
// trace.
TEST(ClipTable, EveryEventNameOfTheTableNamesAnEvent) {
    for (const ClipRow& row : BUILTIN_CLIPS) {
        for (const ClipEvent& event : row.events) {
            SCOPED_TRACE(event.name);
            EXPECT_TRUE(event_from_name(event.name).has_value());
        }
    }
}

TEST(Layers, ParseLettersOutsideParentheses) {
    struct Case {
        std::string_view text;
        std::uint8_t bits;
    };
    // Each letter sets one bit: L 0x01, S 0x02, Q 0x04, F 0x08, B 0x10, M 0x20, P 0x40, R 0x80.
    // Lower case and bytes outside ASCII set none, and a repeated letter changes nothing. Nested
    // parentheses hide their letters, but in "L) (S" the closing one comes first and both letters
    // count, giving 0x03.
    const Case cases[] = {
        {"", 0},           {"L S B F M", 0x3B}, {"P S", 0x42},
        {"S Q R F", 0x8E}, {"l s b", 0},        {"L L", 0x01},
        {"(S) L", 0x01},   {"L) (S", 0x03},     {"L(slow) B", 0x11},
        {"((S)) R", 0x80}, {"\xc3\xa9L", 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Layers::parse(c.text).bits, c.bits);
    }
}

TEST(Events, NamesDropTheirTrailingNumbers) {
    struct Case {
        std::string_view name;
        std::optional<Event> event;
    };
    // Digits and underscores are dropped from the end only, so finger_snap keeps its inner
    // underscore. "12" leaves nothing to match, and "knock/2" stops at the slash, which belongs to
    // no event name. "drop" and "drops" are separate events.
    const Case cases[] = {
        {"impact", Event::impact},   {"finger_snap_12", Event::finger_snap},
        {"knock_2", Event::knock},   {"knock__", Event::knock},
        {"drops", Event::drops},     {"drop", Event::drop},
        {"stretch", Event::stretch}, {"branch", Event::branch},
        {"12", std::nullopt},        {"", std::nullopt},
        {"Impact", std::nullopt},    {"knock/2", std::nullopt},
        {"wobble", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(event_from_name(c.name), c.event);
    }
    // Pins the numeric values, so an event inserted earlier in the enum shows up here.
    EXPECT_EQ(static_cast<int>(Event::drops), 56);
    EXPECT_EQ(static_cast<int>(Event::stretch), 59);
    EXPECT_EQ(event_name(Event::glasses_push), "glasses_push");
    EXPECT_EQ(event_name(static_cast<Event>(48)), "glasses_push");
}

TEST(MetaDefaults, BuiltFromTheTableAndFixedValues) {
    Meta meta = Meta::defaults();
    // An own-clip slot starts with a 30-frame placeholder: layers L, S, F and B (0x1B), no loop,
    // hold, speed or events.
    for (std::size_t id = first_own_clip; id < clip_count; ++id) {
        SCOPED_TRACE(id);
        const ClipInfo& own = meta.clips[id];
        EXPECT_EQ(own.layers.bits, 0x1B);
        EXPECT_EQ(own.frames, 30u);
        EXPECT_FALSE(own.loops || own.hold_last_frame || own.speed || !own.events.empty());
    }
    EXPECT_TRUE(meta.own_clips.empty());
    EXPECT_EQ(meta.clips[26].events, (std::vector<std::pair<Event, float>>{{Event::beat, 0}}));
    ASSERT_EQ(meta.clips[48].events.size(), 13u);
    EXPECT_EQ(meta.clips[48].events[11].first, Event::sparkle);
    // Event times stay in frames: clip 48 is 168 frames long, 5.6 s at 30 fps, so 115 could not be
    // seconds.
    EXPECT_EQ(meta.clips[48].events[12], (std::pair{Event::finger_snap, 115.0f}));

    struct Speed {
        ClipId id;
        float speed;
    };
    // A speed of 1.0, as for clip 111, is still a stored value and differs from having none.
    for (Speed s : {Speed{77, 0.075f},
                    {80, 0.1875f},
                    {81, 0.105f},
                    {82, 0.9f},
                    {100, 0.9f},
                    {101, 0.3f},
                    {111, 1.0f}}) {
        EXPECT_EQ(meta.clips[s.id].speed, s.speed);
    }
    // The totals close the check: with seven speeds and four holds matched by id, equal counts
    // over all clips prove that no other clip has one.
    int with_speed = 0;
    int holding = 0;
    for (const ClipInfo& clip : meta.clips) {
        with_speed += clip.speed.has_value();
        holding += clip.hold_last_frame;
    }
    EXPECT_EQ(with_speed, 7);
    EXPECT_EQ(holding, 4);
    EXPECT_TRUE(meta.clips[23].hold_last_frame && meta.clips[66].hold_last_frame &&
                meta.clips[140].hold_last_frame && meta.clips[142].hold_last_frame);
    // Vector equality compares the order of the names as well as the names.
    EXPECT_EQ(meta.simulation_owned,
              (std::vector<std::string>{"antenna_02", "antenna_03", "antenna_04", "antenna_loop",
                                        "cheek_L", "cheek_R", "film_center"}));
    EXPECT_EQ(meta.squash_limits, (std::array<float, 2>{0.72f, 1.35f}));
    EXPECT_EQ(meta.fps, 30);
    EXPECT_EQ(meta.walk_speed, 0.25f);
    EXPECT_EQ(meta.hole_counter_fraction, 0.35f);
    EXPECT_EQ(meta.eye_counter_fraction, 0.5f);
    EXPECT_EQ(meta.roll_radius, 0.33f);
    // These parts of the metadata are unset by default; light_lean, for one, can be set through
    // Meta::parse.
    EXPECT_FALSE(meta.rigid || meta.tail || meta.stem || meta.light_lean || meta.shades ||
                 meta.arms);
}

}  // namespace
}  // namespace quenlo::motion::meta
