// Samples of every transcribed table, written out again from the published
// figures, so that a slip in one of the tables shows here.
#include <gtest/gtest.h>

#include <cmath>

#include "creature/footprint.hpp"
#include "creature/kind.hpp"
#include "creature/reaction.hpp"
#include "creature/temperament.hpp"

namespace quenlo::creature {
namespace {

using palette::hex;

// Doubles are compared with plain EXPECT_EQ, so a table has to hold the very number that the
// literal here gives; a figure that is computed instead of written down could miss by its last
// bit.
TEST(Tables, SampleOfEveryTable) {
    // Kinds: files and text keys.
    EXPECT_EQ(kind::verazuv.key, "verazuv");
    EXPECT_EQ(kind::vuvev.folder, "vuvev");
    EXPECT_EQ(kind::zerov.model, "zerov.glb");
    EXPECT_EQ(kind::zuvur.meta, "zuvur.meta.json");
    EXPECT_EQ(kind::jelly.masks, "jelly_masks.png");
    EXPECT_EQ(kind::zuvur.character, "creature.kind.zuvur_character");

    // Colour themes: one full row per kind, and spot colours.
    const auto& periwinkle = kind::jelly.variants[0];
    // Themes are picked by their place in variants, so the key is checked along with the colours:
    // if the rows are reordered, the failing key shows that the row moved and not the colour.
    EXPECT_EQ(periwinkle.key, "periwinkle");
    EXPECT_EQ(periwinkle.label, "creature.theme.periwinkle");
    // The eight colours stand in the order of Palette's fields and are compared as one value, so
    // two swapped columns fail here although both colours are in the table.
    EXPECT_EQ(periwinkle.palette,
              (palette::Palette{hex(0x8c9bf2), hex(0x5560d0), hex(0xffc9a8), hex(0xff8fa3),
                                hex(0x3d3a8c), hex(0xc8f06b), hex(0xf5b83d), hex(0xf5b83d)}));
    EXPECT_EQ(periwinkle.extra[1], hex(0x000000));
    const auto& rose = kind::verazuv.variants[3];
    EXPECT_EQ(rose.key, "rose_quartz");
    EXPECT_EQ(rose.palette.lining, hex(0xf1a2be));
    EXPECT_EQ(rose.extra[0], hex(0xfff0f4));
    EXPECT_EQ(rose.extra[1], hex(0x7b3d53));
    EXPECT_EQ(kind::vuvev.variants[1].palette.freckle, hex(0x5d6e84));
    EXPECT_EQ(kind::vuvev.variants[3].key, "midnight");
    EXPECT_EQ(kind::vuvev.variants[3].palette.iris_l, hex(0xb8d84a));
    EXPECT_EQ(kind::zerov.variants[1].palette.cheek, hex(0xff6f7d));
    EXPECT_EQ(kind::zerov.variants[3].extra[1], hex(0x5b3fa8));
    EXPECT_EQ(kind::zuvur.variants[2].palette.loop_c, hex(0x7db43b));
    EXPECT_EQ(kind::zuvur.variants[3].palette.feet, hex(0x62626f));
    EXPECT_EQ(kind::zuvur.variants[1].extra[0], hex(0x2f7a3c));
    // A rule for all themes of all kinds: both irises have the same colour. A theme with two
    // different eyes would need this loop changed.
    for (const kind::Kind* k : kind::KINDS) {
        SCOPED_TRACE(k->key);
        for (const auto& v : k->variants)
            EXPECT_EQ(v.palette.iris_l, v.palette.iris_r);
    }

    // Playthings.
    ASSERT_EQ(kind::jelly.playthings.size(), 3u);
    EXPECT_EQ(kind::jelly.playthings[2],
              (kind::Plaything{"creature.toy.suds", 2, kind::Way::Suds}));
    EXPECT_EQ(kind::vuvev.playthings[1],
              (kind::Plaything{"creature.toy.feather", 6, kind::Way::Ball}));
    EXPECT_EQ(kind::zuvur.playthings[0],
              (kind::Plaything{"creature.toy.watering_can", 9, kind::Way::Dish}));

    // Temperaments.
    using namespace temperament;
    // After the using directive a bare kind name means that kind's temperament. The kind and
    // footprint tables have members of the same names and keep their prefix.
    EXPECT_EQ(jelly.walk_speed, 0.21);
    EXPECT_EQ(verazuv.walk_ease, 0.6);
    EXPECT_EQ(verazuv.throw_speed_max, 12);
    EXPECT_EQ(vuvev.carry_smoothing, 0.04);
    EXPECT_EQ(zerov.sway_frequency, 0.95);
    EXPECT_EQ(zuvur.sway_gain, 0.1);
    EXPECT_EQ(verazuv.sway_target_max, 0.45);
    EXPECT_EQ(zerov.grab_time, 0.4);
    EXPECT_EQ(jelly.bounce, 0.33);
    EXPECT_EQ(vuvev.cling_speed, 1.6);
    EXPECT_EQ(vuvev.turn_time, 0.16);
    EXPECT_EQ(zerov.notice_time, 0.7);
    EXPECT_EQ(vuvev.pounce_reach, 0.62);
    EXPECT_EQ(vuvev.pounce_top, 1.35);
    EXPECT_EQ(vuvev.catch_radius, 0.18);
    EXPECT_EQ(zuvur.hunt_patience, 7);
    EXPECT_EQ(zerov.catch_cooldown, 22);
    EXPECT_EQ(zuvur.reach_release, 1.1);
    EXPECT_EQ(vuvev.stroll_distance, (Range{0.6, 3}));
    EXPECT_EQ(zerov.idle_time, (Range{4, 11}));
    EXPECT_EQ(zuvur.nap_time, (Range{26, 80}));
    EXPECT_EQ(zerov.hang_time, (Range{1.4, 3}));
    EXPECT_EQ(vuvev.hang_hop_chance, 0.55);
    EXPECT_EQ(verazuv.slide_gravity, 1.5);
    EXPECT_EQ(zerov.slide_speed_max, 1.8);
    EXPECT_EQ(vuvev.hop_speed, (HopSpeed{1.4, 2.1}));
    EXPECT_EQ(zuvur.landing_rest, (Range{0.6, 1.1}));
    EXPECT_EQ(zerov.heavy_landing_rest, (Range{1.7, 2.3}));
    EXPECT_EQ(zuvur.hunt_height, 1.4);
    EXPECT_EQ(jelly.think_rate, 2.5);
    // The six shares add up to 1: 0.64 + 0.1 + 0.09 + 0.05 + 0.09 + 0.03. Raising one alone breaks
    // that sum.
    EXPECT_EQ(vuvev.picks, (Picks{0.64, 0.1, 0.09, 0.05, 0.09, 0.03}));
    EXPECT_EQ(zuvur.picks.suds, 0);
    EXPECT_EQ(verazuv.picks.rest, 0.23);
    // The optional must hold a value before the next line dereferences it, so the test stops here
    // if it is empty.
    ASSERT_TRUE(vuvev.stalk);
    EXPECT_EQ(*vuvev.stalk, (Stalk{0.85, 0.15, {0.4, 1.2}}));
    // Of the five kinds vuvev alone stalks; the others leave the field unset instead of holding
    // zeros.
    EXPECT_FALSE(jelly.stalk || verazuv.stalk || zerov.stalk || zuvur.stalk);

    // Footprint shapes.
    EXPECT_EQ(footprint::jelly.body, (footprint::Rect{-0.32, 0, 0.64, 0.77}));
    EXPECT_EQ(footprint::vuvev.crest, (footprint::Rect{-0.24, 0.76, 0.48, 0.08}));
    EXPECT_EQ(footprint::verazuv.band, (footprint::Rect{-0.45, 0.14, 0.9, 0.24}));
    EXPECT_EQ(footprint::zerov.side, (footprint::Side{0.3269, 0.42}));
    EXPECT_EQ(footprint::zuvur.nose, (footprint::Point{0.3203, 0.1765}));
    EXPECT_EQ(footprint::vuvev.top_height, 0.779);
    EXPECT_EQ(footprint::verazuv.tall_height, 0.9);
    EXPECT_EQ(footprint::zerov.extra, 0.31);
    EXPECT_EQ(footprint::zuvur.crown_height, 0.948);

    // Reaction timings.
    const auto sad = *reaction::timing(reaction::Id::Sad);
    EXPECT_FALSE(sad.duration);
    EXPECT_EQ(sad.refusal, 1.5);
    EXPECT_EQ(sad.priority, 8);
    EXPECT_FALSE(sad.muted);
    const auto yawn = *reaction::timing(reaction::Id::Yawn);
    EXPECT_EQ(yawn.duration, 2.0);
    EXPECT_EQ(yawn.cooldown, 60);
    EXPECT_EQ(yawn.priority, 1);
    const auto curious = *reaction::timing(reaction::Id::Curious);
    EXPECT_FALSE(curious.refusal);
    EXPECT_EQ(curious.cooldown, 0.3);
    EXPECT_EQ(reaction::timing(reaction::Id::LookAround)->cooldown, 10);
    EXPECT_EQ(reaction::timing(reaction::Id::Groom)->priority, 4);
    EXPECT_FALSE(reaction::timing(reaction::Id::SetTempo));
    // The gestures' reactions by the numbers the module table hands over.
    std::array<std::uint16_t, 8> gesture_numbers{};
    // The ids are turned into plain numbers first, so that one comparison covers the whole table
    // and its order, and a failure prints both lists as numbers.
    for (std::size_t i = 0; i < gesture_numbers.size(); ++i)
        gesture_numbers[i] = reaction::number(reaction::gesture_reactions[i]);
    EXPECT_EQ(gesture_numbers, (std::array<std::uint16_t, 8>{15, 4, 14, 5, 6, 3, 1, 0}));
    // A gesture by its number: the modules' codes, the eighth, and past the table.
    struct Case {
        std::uint8_t gesture;
        reaction::Id reaction;
    };
    // Gestures 0 to 7 have their own reactions. A number from 8 up to 255, the largest the type
    // can hold, falls back to Surprise and must not index past the table.
    const Case cases[] = {
        {0, reaction::Id::LookAround},  // took
        {5, reaction::Id::Nudge},       // drained
        {6, reaction::Id::Proud},       // finished
        {7, reaction::Id::Think},      {8, reaction::Id::Surprise}, {255, reaction::Id::Surprise},
    };
    for (const Case& c : cases) {
        // Without the cast the uint8_t would be printed as a character, and gesture 0 as an
        // unreadable one.
        SCOPED_TRACE(int(c.gesture));
        EXPECT_EQ(reaction::of_gesture(c.gesture), c.reaction);
    }
    // An Id can be made from a number that has no timing row. The lookup has to answer with
    // nothing for it.
    EXPECT_FALSE(reaction::timing(reaction::Id{22}));
}

TEST(Kinds, LookupByKey) {
    struct Case {
        const char* text;
        const kind::Kind* kind;
    };
    // Space around the text and its case are ignored, but the rest must match in full: a longer
    // word that starts with a key finds nothing, and an accented letter isn't taken for the plain
    // one.
    const std::vector<Case> cases = {
        {" Jelly\n", &kind::jelly},
        {"VERAZUV", &kind::verazuv},
        {"zuvur", &kind::zuvur},
        {"jellyfish", nullptr},
        {"", nullptr},
        {"zérov", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Pointers are compared, so the lookup has to return the shared table object itself and
        // not an equal copy.
        EXPECT_EQ(kind::of(c.text), c.kind);
    }
    EXPECT_EQ(kind::KINDS,
              (std::array<const kind::Kind*, 5>{&kind::jelly, &kind::verazuv, &kind::zerov,
                                                &kind::zuvur, &kind::vuvev}));
    // All 25 pairs are tried: a kind equals itself and no other, so == gives the same answer as
    // comparing addresses.
    for (const kind::Kind* a : kind::KINDS) {
        for (const kind::Kind* b : kind::KINDS)
            EXPECT_EQ(*a == *b, a == b);
    }
    EXPECT_EQ(kind::jelly.bundle_path(), "creatures/jelly/jelly.glb");
    EXPECT_EQ(kind::zuvur.dev_path(), "assets/creatures/zuvur/zuvur.glb");
}

TEST(Footprint, FallbackRoundingAndScaling) {
    // A size that can't be used counts as 1.0. NaN needs care because every ordered comparison
    // with it is false, so a test such as size <= 0 alone would let it through.
    for (const double size : {0.0, -1.0, double(INFINITY), double(NAN)}) {
        SCOPED_TRACE(size);
        const auto f = footprint::Footprint::of(footprint::jelly, size);
        EXPECT_EQ(f.size, 1.0);
        EXPECT_EQ(f.unit, 150.0);
        EXPECT_EQ(f.panel, (footprint::Size2{180.0, 225.0}));
    }
    const auto one = footprint::Footprint::of(footprint::jelly, 1.0);
    const auto half = footprint::Footprint::of(footprint::jelly, 0.5);
    // The margin is a whole number, so doubling the half-size one gives 28 and not 27. That is why
    // it stays out of the scaling checks below.
    EXPECT_EQ(one.margin, 27.0);
    EXPECT_EQ(half.margin, 14.0);  // 13.5 away from zero
    // A unit is 150 and the middle of the 180 wide panel is 90, so the body starts at -48 + 90 =
    // 42 and, being 96 wide, ends at 138.
    EXPECT_DOUBLE_EQ(one.body.x, -0.32 * 150 + 90);
    EXPECT_DOUBLE_EQ(one.body.h, 0.77 * 150);
    EXPECT_EQ(one.hits[0], one.body);
    EXPECT_DOUBLE_EQ(one.hits[1].x, -0.05 * 150 + 90);
    // Both are measured from the panel's left edge: 90 - 47.4 = 42.6 and 90 + 47.4 = 137.4.
    EXPECT_DOUBLE_EQ(one.left_inset, 90 - 0.316 * 150);
    EXPECT_DOUBLE_EQ(one.right_extent, 90 + 0.316 * 150);
    EXPECT_DOUBLE_EQ(one.nose.x, 0.372 * 150 + 90);
    EXPECT_EQ(one.nose, one.nose_again);
    EXPECT_DOUBLE_EQ(one.settle_tolerance, 3.0);
    // The body is just 115.5 high, so body_top has to count the crest as well.
    EXPECT_DOUBLE_EQ(one.body_top(), 150.0);  // the crest's top
    // Everything but size and margin scales with the factor.
    EXPECT_DOUBLE_EQ(half.body.w * 2, one.body.w);
    EXPECT_DOUBLE_EQ(half.crown * 2, one.crown);
    EXPECT_DOUBLE_EQ(half.top.y * 2, one.top.y);
    EXPECT_DOUBLE_EQ(half.extra * 2, one.extra);
    // A point inside the body is over the creature.
    EXPECT_TRUE(one.hit(90, 10));
    // x = 2 lies far left of the body, which starts at 42.
    EXPECT_FALSE(one.hit(2, 140));
}

}  // namespace
}  // namespace quenlo::creature
