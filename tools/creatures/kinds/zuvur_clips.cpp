// The sprig's clips: a curious, cheerful plant; its leaves wave, count,
// fan and high-five, its stem leans and twirls, its bud opens to show off.

#include "kinds/zuvur_clips.hpp"

#include <array>
#include <cmath>
#include <string>

#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

constexpr int left = 0, right = 1;
const std::array<std::string, 4> stem = {"stem_01", "stem_02", "stem_03", "stem_04"};

// The five petals turned outward about the tangent of their place round the
// bud by `deg` (the bloom control opens the flower's shading with them).
void open_petals(Draft& d, float f0, float f1, float deg, float ramp) {
    for (int k = 0; k < 5; ++k) {
        const float a = 2 * pi * float(k) / 5.0f + 0.3f;
        const std::string petal = "petal_0" + std::to_string(k + 1);
        d.hold(petal, Channel::TurnZ, f0, f1, -deg * std::cos(a), ramp);
        d.hold(petal, Channel::TurnX, f0, f1, deg * std::sin(a), ramp);
    }
}

// The stem bent along its length, more toward the bud: forward (positive x
// turn) and to the creature's left (positive), degrees at the tip.
void bend_stem(Draft& d, float f0, float f1, float forward, float side, float ramp = 8.0f) {
    for (std::size_t k = 0; k < stem.size(); ++k) {
        const float share = 0.15f + 0.1f * float(k);
        if (forward != 0.0f)
            d.hold(stem[k], Channel::TurnX, f0, f1, forward * share, ramp);
        if (side != 0.0f)
            d.hold(stem[k], Channel::TurnZ, f0, f1, -side * share, ramp);
    }
}

// A leaf's blade flapped about its lift axis, `deg` up and down, once a `period`.
void flap(Draft& d, int side, float f0, float f1, float deg, float period) {
    const float s = side == left ? 1.0f : -1.0f;
    d.sway(d.body().leaves[std::size_t(side)], Channel::TurnZ, f0, f1, s * deg, period);
}

}  // namespace

void watered_shiver(Draft& d) {
    d.squash(12, 0.1f, 6.0f, 12.0f);
    d.sway("leaf_L_02", Channel::TurnZ, 16, 46, 18.0f, 6.0f);
    d.sway("leaf_R_02", Channel::TurnZ, 16, 46, -18.0f, 6.0f);
    d.tail_sway(14, 50, 8.0f, 8.0f);
    d.bloom(20, 60, 0.5f).eyes(18, 62, 1).smile(10, 66, 0.9f);
}

Recipes zuvur_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.01f).tail_sway(0, d.end(), 2.5f, d.end());
        d.sway("leaf_L_02", Channel::TurnZ, 0, d.end(), 4.0f, d.end(), 0.0f, false);
        d.sway("leaf_R_02", Channel::TurnZ, 0, d.end(), -4.0f, d.end(), 0.8f, false);
    };
    r["bloom"] = [](Draft& d) {
        open_petals(d, 20, 140, 55.0f, 15.0f);
        d.bloom(20, 140, 1.0f, 0.8f).squash(35, 0.08f).eyes(30, 120, 1).smile(20, 150, 1.0f);
        d.leaf(0, 10, 140, 25.0f).leaf(1, 10, 140, 25.0f);
    };
    // Waving with the left leaf and the left hand together, so the wave
    // shows in the outline even where the leaf is small.
    r["leaf_wave"] = [](Draft& d) {
        d.leaf(left, 6, 54, 35.0f)
            .sway("leaf_L_02", Channel::TurnY, 12, 50, 25.0f, 12.0f)
            .smile(0, d.end(), 0.8f);
        d.arm(left, 6, 54, 115.0f, 0.0f, 20.0f, 6.0f);
        d.sway(d.body().arms[0].fore, Channel::TurnZ, 12, 50, 25.0f, 12.0f, pi);
        d.turn_head(6, 54, 0, 0, 5.0f, 8.0f).eyes(10, 50, 1);
    };
    r["morning_stretch"] = [](Draft& d) {
        // Leaves and arms up, the stem drawn tall, then a shake.
        d.leaf(0, 4, 50, 45.0f).leaf(1, 4, 50, 45.0f).arm(0, 6, 50, 140.0f).arm(1, 6, 50, 140.0f);
        d.key("cog", Channel::Squash, {{4, 0}, {16, 0.1f}, {44, 0.08f}, {54, -0.04f}, {62, 0}});
        d.mouth(10, 40, 4, 0.7f).eyes(10, 40, 2).shake(52, 72, 5.0f, 6.0f);
    };
    r["leaf_fan"] = [](Draft& d) {
        d.sway("leaf_L_02", Channel::TurnY, 10, 116, 30.0f, 14.0f)
            .sway("leaf_R_02", Channel::TurnY, 10, 116, -30.0f, 14.0f, 1.0f);
        d.leaf(0, 8, 118, 20.0f).leaf(1, 8, 118, 20.0f).lids(20, 110, 0.5f).smile(0, d.end(), 0.8f);
    };
    // Drifting down under its leaves (loops): leaves held up, a gentle sway.
    r["parachute_fall"] = [](Draft& d) {
        const float n = d.end();
        d.leaf(0, 0, n, 40.0f).leaf(1, 0, n, 40.0f);
        d.sway(d.body().cog, Channel::TurnZ, 0, n, 6.0f, n, 0.0f, false);
        d.kick(0, n, n);
        d.eyes(0, n, 4).mouth(0, n, 1, 0.3f);
    };
    // Plopping down on its base: a thump, soil settling, a pat on the rim.
    r["plop_land"] = [](Draft& d) {
        landing(d, 0.2f);
        d.leaf(0, 0, 12, -20.0f, 2.0f).leaf(1, 0, 12, -20.0f, 2.0f);
        d.poke(1, 35);
        d.eyes(36, 48, 1).smile(30, 48, 0.8f);
    };
    // Folding up for the night: leaves and stem droop, a snore near the end.
    r["sleep_fold"] = [](Draft& d) {
        const float n = d.end();
        asleep(d);
        d.leaf(0, 0, n, -40.0f, 24.0f).leaf(1, 0, n, -40.0f, 24.0f);
        d.hold("stem_02", Channel::TurnX, 0, n, 14.0f, 30.0f);
        d.mouth(68, 84, 1, 0.3f, 0.0f, 4.0f);
    };
    // Wilting: the stem bends, the leaves hang, the face falls.
    r["droop"] = [](Draft& d) {
        const float n = d.end();
        d.hold("stem_01", Channel::TurnX, 0, n, 10.0f, 30.0f);
        d.hold("stem_02", Channel::TurnX, 0, n, 16.0f, 36.0f);
        d.leaf(0, 0, n, -35.0f, 30.0f).leaf(1, 0, n, -35.0f, 30.0f);
        d.lids(0, n, 0.45f, 0.0f, 20.0f).mouth(0, n, 0, 0.0f, -0.7f, 20.0f);
        d.key(d.body().cog, Channel::Squash, {{0, 0}, {30, -0.05f}, {60, -0.05f}});
    };
    // Perking up from a droop: a dip, then stem and leaves spring up and overshoot.
    r["perk_up"] = [](Draft& d) {
        for (const char* stem : {"stem_01", "stem_02"})
            d.key(stem, Channel::TurnX, {{0, 14}, {10, 18}, {18, -8}, {26, 3}, {34, 0}});
        for (int side = 0; side < 2; ++side)
            d.key(d.body().leaves[std::size_t(side)], Channel::TurnZ,
                  {{0, side == 0 ? -35.0f : 35.0f},
                   {18, side == 0 ? 25.0f : -25.0f},
                   {28, side == 0 ? -6.0f : 6.0f},
                   {36, 0}});
        d.key(d.body().cog, Channel::Squash,
              {{0, -0.05f}, {10, -0.08f}, {18, 0.1f}, {26, -0.03f}, {34, 0}});
        d.eyes(16, 40, 4).smile(14, 45, 0.9f);
    };
    // Basking (loops): leaves spread to the sun, face up with the eyes shut
    // happy, the sun's warmth on, the stem swaying once a loop.
    r["bask_loop"] = [](Draft& d) {
        const float n = d.end();
        d.leaf(left, 0, n, 30.0f).leaf(right, 0, n, 30.0f).glow(0, n, 0.8f);
        d.turn_head(0, n, 0, -8.0f).eyes(0, n, 1).smile(0, n, 0.9f).breathe(0.015f);
        d.tail_sway(0, n, 4.0f, n);
        d.sway(d.body().leaves[0], Channel::TurnY, 0, n, 8.0f, n / 2.0f, 0.0f, false);
        d.sway(d.body().leaves[1], Channel::TurnY, 0, n, -8.0f, n / 2.0f, 0.0f, false);
    };
    // Leaning toward the light on its left: the stem bends over, the leaves
    // reach, the face turns to it.
    r["lean_to_light"] = [](Draft& d) {
        bend_stem(d, 2, 44, 0.0f, 24.0f, 10.0f);
        d.lean(4, 44, 0.0f, 5.0f, 10.0f).gaze(2, 44, 0.7f, 0.3f);
        d.leaf(left, 6, 42, 35.0f, 8.0f).leaf(right, 6, 42, 10.0f, 8.0f);
        d.eyes(10, 40, 1).smile(6, 48, 0.9f).glow(12, 40, 0.6f);
    };
    // The pollen sneeze: a wind-up with the stem thrown back and the face
    // screwed up, the sneeze snapping everything forward, pollen off the bud.
    r["pollen_sneeze"] = [](Draft& d) {
        const Body& b = d.body();
        for (std::size_t k = 0; k < stem.size(); ++k) {
            const float share = 0.2f + 0.1f * float(k);
            d.key(stem[k], Channel::TurnX,
                  {{6, 0}, {24, -30 * share}, {27, 40 * share}, {34, -10 * share}, {44, 0}});
        }
        d.key(b.cog, Channel::TurnX, {{6, 0}, {24, -5}, {27, 7}, {36, 0}});
        d.key(b.cog, Channel::Squash, {{6, 0}, {22, 0.08f}, {27, -0.12f}, {34, 0.03f}, {42, 0}});
        d.eyes(14, 30, 2, 2.0f)
            .mouth(12, 25, 4, 0.5f, 0.0f, 4.0f)
            .mouth(25, 32, 1, 0.6f, 0.0f, 1.0f);
        d.leaf(left, 10, 25, 30.0f, 6.0f).leaf(right, 10, 25, 30.0f, 6.0f);
        flap(d, left, 27, 44, 25.0f, 6.0f);
        flap(d, right, 27, 44, 25.0f, 6.0f);
        d.bloom(24, 44, 0.4f, 1.0f);
        d.shake(38, 56, 4.0f, 6.0f).eyes(42, 60, 3).smile(50, 66, 0.6f);
    };
    // Shaking out its leaves: quick flaps of both, the stem shivering.
    r["leaf_shake"] = [](Draft& d) {
        flap(d, left, 4, 32, 30.0f, 6.0f);
        flap(d, right, 4, 32, 30.0f, 6.0f);
        d.tail_sway(4, 32, 6.0f, 6.0f).shake(6, 30, 3.0f, 6.0f);
        d.eyes(4, 32, 2).mouth(6, 30, 2, 0.0f, 0.5f);
    };
    // Held up (loops): arms wrapped round its own rim, feet dangling, leaves
    // clutched down, eyes wide.
    r["hug_rim"] = [](Draft& d) {
        const float n = d.end();
        dangling(d, 8.0f);
        d.arm(left, 0, n, 35.0f, 75.0f, 95.0f).arm(right, 0, n, 35.0f, 75.0f, 95.0f);
        d.leaf(left, 0, n, -25.0f).leaf(right, 0, n, -25.0f);
        d.eyes(0, n, 4).mouth(0, n, 2, 0.0f, 0.4f);
        d.sway(d.body().cog, Channel::TurnZ, 0, n, 3.0f, n / 2.0f, 0.0f, false);
    };
    // Counting on its leaves: the left leaf lifted to the left hand, which
    // taps it three times, a nod on each; then two taps on the right leaf
    // with the right hand, and a beam.
    r["leaf_count"] = [](Draft& d) {
        const Body& b = d.body();
        const std::array<std::vector<float>, 2> counts = {std::vector<float>{18, 28, 38},
                                                          std::vector<float>{58, 68}};
        const std::array<std::array<float, 2>, 2> spans = {{{4, 48}, {46, 78}}};
        for (int side = 0; side < 2; ++side) {
            const auto [f0, f1] = spans[std::size_t(side)];
            const float s = side == left ? 1.0f : -1.0f;
            d.leaf(side, f0, f1, 30.0f).arm(side, f0 + 2, f1, 120.0f, 20.0f, 40.0f);
            d.gaze(f0, f1, 0.6f * s, 0.4f);
            for (const float f : counts[std::size_t(side)]) {
                d.nod(f, 6.0f);
                d.key(b.leaves[std::size_t(side)], Channel::TurnZ,
                      {{f - 2, 0}, {f, -10 * s}, {f + 4, 0}});
                d.key(b.arms[std::size_t(side)].fore, Channel::TurnZ,
                      {{f - 4, 0}, {f - 1, 20 * s}, {f + 1, -8 * s}, {f + 4, 0}});
            }
        }
        d.mouth(16, 72, 1, 0.2f).eyes(76, 90, 1).smile(74, 90, 1.0f).squash(80, 0.06f);
    };
    // Swaying in a breeze: the stem bending with the gusts, the leaves
    // fluttering, the eyes half shut in the air.
    r["breeze_sway"] = [](Draft& d) {
        const Body& b = d.body();
        d.tail_sway(0, 120, 10.0f, 40.0f);
        d.sway(b.cog, Channel::TurnZ, 0, 120, 3.0f, 40.0f, -0.6f);
        flap(d, left, 0, 120, 10.0f, 8.0f);
        flap(d, right, 0, 120, 10.0f, 9.0f);
        d.leaf(left, 10, 110, 15.0f, 20.0f).leaf(right, 10, 110, 15.0f, 20.0f);
        d.lids(8, 112, 0.45f, 0.0f, 12.0f).smile(0, 120, 0.8f);
    };
    // A ladybug on its left leaf: the leaf raised to the face, a close look
    // with wide eyes, a delighted giggle, and the leaf let down again.
    r["ladybug_peek"] = [](Draft& d) {
        d.leaf(left, 6, 74, 40.0f, 10.0f)
            .gaze(8, 74, 0.7f, 0.5f)
            .turn_head(8, 74, 8.0f, -4.0f, 8.0f);
        d.hold(d.body().leaves[0], Channel::TurnY, 6, 74, -40.0f, 10.0f);
        bend_stem(d, 8, 74, 6.0f, 8.0f, 10.0f);
        d.eyes(14, 40, 4).eyes(42, 74, 1).blush(40, 76, 0.6f);
        d.squash(46, 0.05f, 3.0f, 6.0f).squash(54, 0.05f, 3.0f, 6.0f).mouth(42, 60, 3, 0.5f);
        d.smile(40, 84, 1.0f);
    };
    // Soaking up a drink (the watering can's act): the can lifted high over
    // the pot in the right hand and tipped, leaves up, eyes shut happy.
    r["sun_soak"] = [](Draft& d) {
        d.arm(right, 4, 48, 125.0f, 0.0f, 30.0f, 8.0f);
        d.key(d.body().arms[1].end, Channel::TurnZ, {{28, 0}, {36, -35}, {44, -35}, {50, 0}});
        d.leaf(left, 8, 48, 40.0f).leaf(right, 8, 48, 25.0f).gaze(6, 30, -0.3f, 0.8f);
        d.eyes(34, 52, 1).smile(0, 54, 1.0f).glow(34, 52, 0.7f);
        d.squash(40, 0.06f, 4.0f, 8.0f);
        flap(d, left, 38, 52, 10.0f, 6.0f);
    };
    // Showing off its flower (coming back): arms out for the ta-da, the bud
    // popping open with a puff of pollen, held, then closing.
    r["bloom_show"] = [](Draft& d) {
        open_petals(d, 18, 70, 60.0f, 8.0f);
        d.bloom(18, 72, 1.0f, 0.6f);
        d.arm(left, 14, 64, 120.0f, 10.0f, 0.0f, 7.0f)
            .arm(right, 14, 64, 120.0f, 10.0f, 0.0f, 7.0f);
        d.leaf(left, 14, 64, 35.0f).leaf(right, 14, 64, 35.0f);
        d.key(d.body().cog, Channel::Squash,
              {{14, 0}, {24, -0.06f}, {27, 0.12f}, {34, -0.03f}, {40, 0}});
        d.eyes(24, 66, 1).smile(10, 78, 1.0f).glow(26, 40, 0.8f);
    };
    // A short remark: the left leaf raised like a finger and wagged, a nod.
    r["remark_leaf"] = [](Draft& d) {
        d.leaf(left, 2, 30, 45.0f, 5.0f);
        d.sway(d.body().leaves[0], Channel::TurnY, 8, 28, 15.0f, 8.0f);
        d.nod(14, 6.0f).turn_head(2, 32, 0, 0, 6.0f, 5.0f).smile(0, 36, 0.8f).mouth(8, 22, 3, 0.3f);
    };
    // A high five with the left leaf and hand, slapped on the event, a squeak.
    r["leaf_high_five"] = [](Draft& d) {
        d.leaf(left, 2, 30, 60.0f, 8.0f).arm(left, 2, 30, 115.0f, 0.0f, 20.0f, 8.0f);
        d.key(d.body().leaves[0], Channel::TurnZ, {{16, 0}, {19, -15}, {23, 6}, {27, 0}});
        d.key(d.body().arms[0].upper, Channel::TurnZ, {{16, 0}, {19, 12}, {23, -4}, {27, 0}});
        d.lean(2, 30, 0.0f, 6.0f, 8.0f).squash(19, -0.05f, 2.0f, 7.0f);
        d.mouth(18, 28, 4, 0.5f, 0.0f, 1.5f).eyes(19, 38, 1).smile(0, 40, 1.0f);
    };
    // A happy hop toward the sun: leaves up in the air, arms up, a plop down.
    r["sun_hop"] = [](Draft& d) {
        d.hop(9, 20, 0.12f);
        d.leaf(left, 6, 24, 45.0f, 4.0f).leaf(right, 6, 24, 45.0f, 4.0f);
        d.arm(left, 6, 24, 100.0f, 0.0f, 0.0f, 4.0f).arm(right, 6, 24, 100.0f, 0.0f, 0.0f, 4.0f);
        d.eyes(8, 30, 1).smile(0, 36, 1.0f).glow(10, 26, 0.5f);
        d.key(stem[1], Channel::TurnX, {{18, 0}, {21, 12}, {25, -5}, {30, 0}});
    };
    // Twirling its stem: the stem and leaves swing round faster and faster,
    // a squeak at the top of it, then a dizzy wobble back to rest.
    r["stem_twirl"] = [](Draft& d) {
        d.key(stem[0], Channel::TurnY,
              {{6, 0}, {30, 40}, {50, -50}, {66, 60}, {78, -60}, {86, 45}, {100, -15}, {112, 0}});
        d.key(stem[2], Channel::TurnY,
              {{10, 0}, {34, 30}, {54, -40}, {70, 45}, {82, -45}, {90, 30}, {104, -10}, {116, 0}});
        flap(d, left, 20, 90, 20.0f, 12.0f);
        flap(d, right, 20, 90, 20.0f, 12.0f);
        d.arm(left, 10, 84, 60.0f).arm(right, 10, 84, 60.0f).eyes(12, 80, 1).smile(10, 84, 1.0f);
        d.mouth(82, 96, 4, 0.6f, 0.0f, 2.0f).squash(86, 0.06f, 3.0f, 8.0f);
        d.eyes(92, 124, 3).sway(d.body().cog, Channel::TurnZ, 90, 130, 5.0f, 14.0f);
    };
    // Flopping in a sulk: the leaves drop, the stem folds over with a big
    // sigh, a half-hearted lift that flops again, then a slow recovery.
    r["leaf_flop"] = [](Draft& d) {
        const Body& b = d.body();
        for (int side = 0; side < 2; ++side) {
            const float s = side == left ? 1.0f : -1.0f;
            d.key(b.leaves[std::size_t(side)], Channel::TurnZ,
                  {{8, 0},
                   {14, s * -50},
                   {18, s * -40},
                   {76, s * -45},
                   {86, s * 5},
                   {92, s * -55},
                   {98, s * -45},
                   {140, s * -40},
                   {158, 0}});
        }
        d.key(stem[1], Channel::TurnX,
              {{8, 0}, {18, 16}, {80, 18}, {88, 6}, {96, 20}, {140, 16}, {160, 0}});
        d.key(stem[2], Channel::TurnX,
              {{10, 0}, {20, 12}, {82, 12}, {98, 16}, {142, 12}, {160, 0}});
        d.key(b.cog, Channel::Squash,
              {{8, 0}, {18, -0.08f}, {30, -0.06f}, {140, -0.06f}, {158, 0}});
        d.lids(10, 150, 0.5f, 0.0f, 8.0f).mouth(10, 150, 2, 0.0f, -0.6f, 8.0f);
        d.arm(left, 10, 150, -15.0f, 0.0f, 0.0f, 8.0f)
            .arm(right, 10, 150, -15.0f, 0.0f, 0.0f, 8.0f);
        d.smile(150, 162, 0.4f);
    };
    // Checking its soil: leaning over the rim to look down into the pot,
    // two pats with the right hand, a thoughtful pause and a nod.
    r["soil_check"] = [](Draft& d) {
        d.lean(6, 110, 3.0f, 0.0f, 12.0f).gaze(6, 110, 0.0f, -0.8f).turn_head(6, 110, 0, 4.0f);
        bend_stem(d, 8, 110, 20.0f, 0.0f, 12.0f);
        d.arm(right, 20, 96, 95.0f, 35.0f, 80.0f, 8.0f);
        d.poke(1, 46).poke(1, 62);
        d.mouth(70, 96, 1, 0.2f).gaze(70, 96, 0.4f, -0.6f, false);
        d.nod(104, 10.0f).eyes(110, 136, 1).smile(104, 138, 0.9f);
    };
    // Smelling its own bud: the stem bowing the bud down to the face, a long
    // sniff, the pollen, and a blissful sway.
    r["bud_sniff"] = [](Draft& d) {
        bend_stem(d, 8, 96, 45.0f, 0.0f, 14.0f);
        d.gaze(8, 96, 0.0f, 0.8f, false).turn_head(8, 96, 0, -10.0f);
        d.key(d.body().cog, Channel::Squash, {{20, 0}, {42, 0.07f}, {46, -0.03f}, {54, 0}});
        d.mouth(20, 42, 1, 0.1f).eyes(40, 110, 1).bloom(30, 100, 0.5f, 0.8f);
        d.blush(44, 110, 0.6f).smile(44, 126, 1.0f);
        d.sway(d.body().cog, Channel::TurnZ, 50, 110, 4.0f, 30.0f);
    };
    // Wiggling its roots: the feet shuffling fast, the pot shimmying, then a
    // proud pose with a sparkle.
    r["root_wiggle"] = [](Draft& d) {
        const Body& b = d.body();
        d.kick(8, 70, 8.0f);
        d.sway(b.cog, Channel::TurnZ, 8, 70, 4.0f, 8.0f)
            .sway(b.cog, Channel::MoveX, 8, 70, 0.01f, 16.0f);
        d.sway(b.cog, Channel::MoveY, 8, 70, 0.008f, 4.0f);
        d.tail_sway(8, 74, 5.0f, 16.0f).eyes(8, 70, 2).mouth(10, 68, 3, 0.3f);
        d.arm(left, 70, 106, 120.0f, 10.0f, 0.0f, 6.0f)
            .arm(right, 70, 106, 120.0f, 10.0f, 0.0f, 6.0f);
        d.leaf(left, 70, 106, 35.0f).leaf(right, 70, 106, 35.0f);
        d.squash(77, 0.08f, 5.0f, 10.0f).eyes(76, 106, 5).smile(70, 114, 1.0f);
    };
    // Polishing a leaf: the right leaf lowered to the right hand, rubbed,
    // flicked clean on the tap, shining.
    r["leaf_polish"] = [](Draft& d) {
        const Body& b = d.body();
        d.leaf(right, 4, 104, -20.0f).gaze(6, 100, -0.6f, 0.3f);
        d.hold(b.leaves[1], Channel::TurnY, 4, 104, 25.0f, 8.0f);
        d.arm(right, 8, 58, 120.0f, 30.0f, 60.0f, 8.0f);
        d.sway(b.arms[1].fore, Channel::TurnZ, 14, 54, 18.0f, 10.0f);
        d.sway(b.arms[1].upper, Channel::TurnY, 14, 54, 10.0f, 10.0f, pi / 2.0f);
        d.key(b.leaves[1], Channel::TurnZ, {{58, 0}, {61, -25}, {64, 12}, {69, -4}, {74, 0}});
        d.glow(62, 90, 0.8f).eyes(64, 100, 5).smile(60, 120, 1.0f).mouth(20, 50, 7);
    };
    return r;
}

}  // namespace quenlo::maker
