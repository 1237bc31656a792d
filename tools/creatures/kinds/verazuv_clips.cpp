// The stone's own clips. A stone does not give: it moves by whole-body tilts,
// small hops that set it down with a clunk, its mittens and its face, and the
// light of its crystals.

#include "kinds/verazuv_clips.hpp"

#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

const std::string cog = "cog";
const std::string geode_control = "ctrl_geode";

// The geode's light from f0 to f1: 1 twinkle, 2 flicker, 3 slow breath, 4 flash, 5 dull.
// A short ramp: the mode is a choice, and a slow one would pass through the others.
void geode_mode(Draft& d, float f0, float f1, int mode) {
    d.hold(geode_control, Channel::MoveZ, f0, f1, float(mode), 1.0f);
}

// The crystals flare at `f` and fade.
void flash(Draft& d, float f) {
    geode_mode(d, f - 1.0f, f + 6.0f, 4);
    d.glow(f - 2.0f, f + 14.0f, 1.0f);
}

// A jolt off the ground that sets the stone down hard at `f`.
void clunk(Draft& d, float f, float height, float lead = 6.0f) {
    d.key(cog, Channel::MoveY,
          {{f - lead, 0.0f},
           {f - 0.45f * lead, height},
           {f, 0.0f},
           {f + 2.0f, -0.004f},
           {f + 5.0f, 0.0f}});
    d.squash(f, -0.25f, 2.0f, 6.0f);
}

// A quick side-to-side knock of the whole body round `f`, first toward `side`.
void knock(Draft& d, float f, float deg, int side) {
    const float s = side == 0 ? 1.0f : -1.0f;
    d.key(cog, Channel::TurnZ,
          {{f - 4.0f, 0.0f},
           {f - 1.5f, -s * deg},
           {f + 1.0f, s * deg * 0.7f},
           {f + 4.0f, -s * deg * 0.25f},
           {f + 7.0f, 0.0f}});
}

}  // namespace

Recipes verazuv_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.008f)
            .arm_sway(0, 0, d.end(), 3.0f, d.end())
            .arm_sway(1, 0, d.end(), 3.0f, d.end(), pi);
    };
    r["shy_hide_loop"] = [](Draft& d) {
        // Mittens up in front of the face.
        d.arm(0, 0, d.end(), 80.0f, 85.0f, 50.0f).arm(1, 0, d.end(), 80.0f, 85.0f, 50.0f);
        d.lids(0, d.end(), 0.5f).blush(0, d.end(), 0.8f).lean(0, d.end(), 10.0f);
        d.sway("crown", Channel::TurnY, 0, d.end(), 4.0f, d.end(), 0.0f, false);
    };
    r["idle_juggle"] = [](Draft& d) {
        d.arm(0, 10, 80, 40.0f, 60.0f, 40.0f).arm(1, 10, 80, 40.0f, 60.0f, 40.0f);
        d.sway("arm_L_01", Channel::TurnZ, 14, 76, 18.0f, 14.0f)
            .sway("arm_R_01", Channel::TurnZ, 14, 76, -18.0f, 14.0f, pi);
        d.gaze(14, 76, 0.0f, 0.7f);
        accent_events(d, motion::meta::BUILTIN_CLIPS[68]);
    };
    r["idle_rock_back"] = [](Draft& d) {
        // Rocks back on its round bottom and forward again, landing with a clunk.
        d.key("cog", Channel::TurnX,
              {{0, 0}, {16, -14.0f}, {22, 2.0f}, {30, 0}, {58, -10.0f}, {70, 3.0f}, {80, 0}});
        d.arm(0, 6, 70, 45.0f).arm(1, 6, 70, 45.0f).eyes(12, 24, 4).smile(24, 90, 0.6f);
        accent_events(d, motion::meta::BUILTIN_CLIPS[65]);
    };
    // A heavy landing: a dull thud, a nod at the clunk, a rock from side to side
    // that settles on the second clunk.
    r["land_heavy"] = [](Draft& d) {
        landing(d, 0.22f);
        d.nod(5, 10.0f).eyes(0, 10, 2, 1.0f);
        d.sway(d.body().cog, Channel::TurnZ, 14, 38, 4.0f, 10.0f);
        d.squash(36, -0.06f, 2.0f, 4.0f);
    };
    // Starting to roll: a crouch and a tuck, then the push off.
    r["roll_start"] = [](Draft& d) {
        d.key(d.body().cog, Channel::TurnX, {{0, 0}, {5, -6}, {7, 10}, {14, 30}});
        d.key(d.body().cog, Channel::Squash, {{0, 0}, {5, -0.1f}, {8, 0.06f}, {14, 0}});
        d.arm(0, 0, 14, -30.0f, 30.0f, 0.0f, 4.0f).arm(1, 0, 14, -30.0f, 30.0f, 0.0f, 4.0f);
        d.eyes(4, 14, 2, 2.0f);
    };
    // Picked up and panicking (loops): a stiff little thrash.
    r["grabbed_panic_loop"] = [](Draft& d) { flailing(d, 3.0f); };
    // Turning over in its sleep: a settle, a roll to one side, a settle again.
    r["sleep_turn"] = [](Draft& d) {
        asleep(d);
        d.key(d.body().cog, Channel::TurnZ,
              {{0, 0}, {30, 0}, {45, -10}, {55, 7}, {66, 5}, {90, 5}});
        d.squash(50, -0.05f, 4.0f, 10.0f);
    };
    // Rolling to a stop: tipped forward, the clunk, a rock back and a blink.
    r["roll_stop"] = [](Draft& d) {
        d.key(d.body().cog, Channel::TurnX, {{0, 30}, {5, -6}, {10, 3}, {16, 0}});
        d.squash(5, -0.1f, 2.0f, 8.0f).eyes(0, 6, 2, 1.0f).blink(14);
        d.sway(d.body().cog, Channel::TurnZ, 6, 22, 3.0f, 8.0f);
    };
    // Tripping over its own momentum: pitched forward, a foot shoots out and
    // catches it with a clunk, a rock back, a relieved blink.
    r["stumble_catch"] = [](Draft& d) {
        d.key(cog, Channel::TurnX,
              {{0, 0}, {6, 8}, {12, 24}, {14, 20}, {18, -6}, {24, 3}, {30, 0}});
        d.key(cog, Channel::MoveY, {{0, 0}, {8, 0.012f}, {14, 0}, {16, -0.004f}, {20, 0}});
        d.squash(14, -0.25f, 2.0f, 6.0f);
        d.leg(1, 6, 26, 35.0f, 5.0f);
        d.both_arms(2, 24, 110.0f, 25.0f, 0.0f, 4.0f);
        d.eyes(3, 22, 4, 1.5f).mouth(3, 18, 4, 0.6f, 0.0f, 2.0f);
        d.blink(30);
        d.smile(24, 40, 0.5f).blush(22, 40, 0.5f);
    };
    // Arriving shyly: both mittens over the face, then the left one opens to
    // peek round it (the pose a shy reaction holds), then a small shy smile.
    r["shy_peek"] = [](Draft& d) {
        const float n = d.end();
        d.arm(0, 0, 66, 80.0f, 85.0f, 50.0f, 8.0f).arm(1, 0, 66, 80.0f, 85.0f, 50.0f, 8.0f);
        d.hold("arm_L_01", Channel::TurnY, 16, 60, 45.0f, 8.0f);
        d.hold("arm_L_01", Channel::TurnZ, 16, 60, 20.0f, 8.0f);
        d.turn_head(14, 62, 6.0f, 4.0f, 10.0f, 8.0f).lean(0, 70, 6.0f, -4.0f, 10.0f);
        d.gaze(20, 60, -0.15f, 0.05f, false).blink(42);
        d.blush(2, n, 0.8f).lids(2, n, 0.3f).eyes(62, n, 1, 5.0f).smile(58, n, 0.5f);
    };
    // Daring to touch: a cautious lean back, a lean in as the left mitten
    // reaches, the tap sets the crystals flashing, a startled hop back.
    r["dare_touch"] = [](Draft& d) {
        const float n = d.end();
        d.key(cog, Channel::TurnX,
              {{0, 0},
               {10, -6},
               {24, -4},
               {38, 12},
               {40, 14},
               {43, -10},
               {47, -2},
               {50, 1},
               {56, 0}});
        d.key(cog, Channel::MoveZ, {{40, 0}, {44, -0.03f}, {48, -0.03f}, {66, 0}});
        d.gaze(4, 44, 0.0f, -0.25f, false);
        d.arm(0, 26, 46, 50.0f, 40.0f, 0.0f, 8.0f).poke(0, 40);
        d.arm(1, 6, 40, 60.0f, 80.0f, 60.0f, 8.0f);
        flash(d, 40);
        clunk(d, 47, 0.035f);
        d.eyes(40, 48, 4, 1.0f).mouth(41, 48, 4, 0.5f, 0.0f, 1.0f);
        d.eyes(50, n, 1, 4.0f).blush(46, n, 0.7f).smile(50, n, 0.7f);
    };
    // Still warm from petting: the crystals twinkle, a slow happy rock.
    r["happy_glow"] = [](Draft& d) {
        const float n = d.end();
        d.glow(2, n - 4, 1.0f);
        geode_mode(d, 4, n - 6, 1);
        d.eyes(4, n - 4, 1).smile(2, n, 0.9f).blush(6, n - 6, 0.4f);
        d.sway(cog, Channel::TurnZ, 0, n, 4.0f, n / 2.0f);
        d.both_arms(4, n - 6, 50.0f, 80.0f, 40.0f, 8.0f);
        d.turn_head(4, n - 6, 0.0f, 0.0f, 6.0f, 8.0f);
    };
    // Petted and flustered: mittens to the cheeks, eyes down and away, a squirm.
    r["blush_shy"] = [](Draft& d) {
        const float n = d.end();
        d.blush(2, n, 1.0f);
        d.both_arms(4, 46, 80.0f, 85.0f, 50.0f, 7.0f);
        d.gaze(6, 46, -0.5f, -0.5f).turn_head(6, 46, 0.0f, 6.0f, -8.0f);
        d.sway(cog, Channel::TurnY, 8, 46, 6.0f, 19.0f);
        d.lids(4, 48, 0.35f).mouth(4, 46, 2).smile(44, n, 0.5f);
    };
    // Delighted: the crystals bristle up with a flash, a little hop, arms up.
    r["delighted_bristle"] = [](Draft& d) {
        const float n = d.end();
        d.key("geode", Channel::Grow, {{3, 0}, {7, 0.22f}, {10, 0.14f}, {16, 0.18f}, {28, 0}});
        d.sway("geode", Channel::TurnZ, 6, 26, 6.0f, 4.0f);
        flash(d, 7);
        d.hop(4, 12, 0.05f);
        d.both_arms(4, 26, 70.0f, 10.0f, 0.0f, 4.0f);
        d.eyes(6, n - 4, 1).smile(4, n, 1.0f).blush(8, n, 0.5f);
    };
    // After a hard landing: three pats of the mittens on its front, a look down,
    // then chin up and a proud sparkle.
    r["dust_off"] = [](Draft& d) {
        const float n = d.end();
        d.pat(1, 8);
        d.pat(0, 16);
        d.pat(1, 24);
        d.key(cog, Channel::TurnY, {{2, 0}, {8, -6}, {16, 6}, {24, -5}, {30, 0}});
        d.gaze(2, 30, 0.0f, -0.6f).lids(2, 30, 0.3f);
        d.glow(42, 56, 1.0f);
        geode_mode(d, 42, 52, 1);
        d.eyes(40, n - 2, 5).lean(36, n - 2, -6.0f).smile(38, n, 0.8f);
        d.turn_head(38, n - 2, 0.0f, -8.0f);
    };
    // Polishing itself: the right mitten rubs little circles on its front, the
    // head bent to watch, then a lean back to admire the shine as it sparkles.
    r["idle_polish"] = [](Draft& d) {
        const float n = d.end();
        d.arm(1, 6, 64, 25.0f, 65.0f, 35.0f, 6.0f).arm(0, 8, 62, 15.0f, 20.0f, 20.0f, 8.0f);
        d.sway("arm_R_01", Channel::TurnY, 12, 62, 12.0f, 10.0f);
        d.sway("arm_R_01", Channel::TurnZ, 12, 62, 10.0f, 10.0f, pi / 2.0f);
        d.sway(cog, Channel::TurnZ, 12, 62, 1.5f, 10.0f);
        d.lean(8, 64, 4.0f).gaze(8, 62, -0.2f, -0.6f).lids(10, 62, 0.4f).smile(10, 62, 0.5f);
        d.glow(66, 86, 1.0f);
        geode_mode(d, 68, 80, 1);
        d.eyes(66, n - 4, 1).lean(64, n - 4, -5.0f).smile(64, n, 0.9f).nod(76, 6.0f);
    };
    // Bracing for the ground: tucked, arms out, leaning back, eyes shut (its
    // last frame is held until it lands).
    r["fall_brace"] = [](Draft& d) {
        const float n = d.end();
        d.both_arms(0.5f, n, 70.0f, 40.0f, 30.0f, 4.0f);
        d.eyes(0.5f, n, 2, 2.0f).mouth(0.5f, n, 2, 0.0f, 0.0f, 2.0f);
        d.lean(0.5f, n, -6.0f, 0.0f, 4.0f).leg(0, 0.5f, n, 15.0f).leg(1, 0.5f, n, 15.0f);
        d.hold(cog, Channel::Squash, 0.5f, n, -0.2f, 4.0f);
    };
    // Waking shyly: eyes open slowly, a little stretch, two blinks, then it
    // sees it is watched and hides behind its mittens.
    r["wake_shy"] = [](Draft& d) {
        const float n = d.end();
        d.eyes(0, 16, 2).lids(0, 22, 1.0f, 0.0f, 8.0f);
        d.key(cog, Channel::MoveY, {{6, 0}, {14, 0.012f}, {22, 0}});
        d.both_arms(6, 22, 40.0f);
        d.blink(26).blink(34).gaze(26, 40, 0.0f, 0.1f, false);
        d.gaze(40, 62, -0.5f, -0.4f).blush(36, n, 0.8f);
        d.both_arms(38, 60, 80.0f, 85.0f, 50.0f, 7.0f);
        d.lids(40, 62, 0.3f).lean(38, 62, 6.0f).smile(44, n, 0.4f);
    };
    // Rolling for fun: the right mitten pushes the pebble off, the stone tucks
    // and somersaults after it, lands with a clunk and a happy wobble.
    r["idle_roll_fun"] = [](Draft& d) {
        const float n = d.end();
        d.key("arm_R_01", Channel::TurnY, {{2, 0}, {7, -20}, {10, 70}, {18, 0}});
        d.key("arm_R_01", Channel::TurnZ, {{2, 0}, {7, -30}, {10, -50}, {18, 0}});
        d.key(cog, Channel::TurnX,
              {{0, 0},
               {7, -4},
               {10, 8},
               {14, 30},
               {28, 190},
               {40, 350},
               {44, 360},
               {48, 352},
               {53, 364},
               {58, 360}});
        d.key(cog, Channel::MoveY, {{12, 0}, {20, 0.12f}, {34, 0.12f}, {44, 0}});
        d.squash(44, -0.25f, 2.0f, 6.0f);
        d.both_arms(12, 42, -20.0f, 40.0f, 40.0f, 4.0f);
        d.eyes(14, 42, 2, 2.0f).eyes(46, n - 4, 1).smile(12, n, 1.0f);
        d.sway(cog, Channel::TurnZ, 48, 72, 4.0f, 12.0f);
    };
    // A glance at something off to its left, body half turned, and back.
    r["watch_glance"] = [](Draft& d) {
        d.gaze(4, 30, 0.85f, 0.1f).hold(cog, Channel::TurnY, 6, 32, 8.0f, 6.0f);
        d.lean(6, 32, 0.0f, 3.0f).lids(8, 28, 0.15f).blink(33);
    };
    // Counting: a crystal in the right palm, the left mitten touching off five
    // counts with a nod each, the sum comes out (sparkle), and the crystal is
    // taken into the geode in a flash.
    r["idle_crystal_count"] = [](Draft& d) {
        const float n = d.end();
        d.key("arm_R_01", Channel::TurnZ, {{16, 0}, {26, -30}, {128, -30}, {136, -90}, {150, 0}});
        d.key("arm_R_01", Channel::TurnY, {{16, 0}, {26, 70}, {128, 70}, {136, 30}, {150, 0}});
        d.hold("arm_R_02", Channel::TurnZ, 16, 150, -60.0f, 10.0f);
        d.gaze(20, 124, -0.3f, -0.6f);
        for (const float f : {46.0f, 62.0f, 78.0f, 94.0f, 110.0f}) {
            d.key("arm_L_01", Channel::TurnY, {{f - 5.0f, 0}, {f, -50}, {f + 6.0f, 0}});
            d.key("arm_L_01", Channel::TurnZ, {{f - 5.0f, 0}, {f, 25}, {f + 6.0f, 0}});
            d.nod(f, 5.0f);
        }
        d.mouth(40, 116, 1, 0.15f);
        d.sway("ctrl_mouth", Channel::MoveY, 44, 114, 0.15f, 16.0f);
        d.eyes(124, n - 6, 1).smile(124, n, 1.0f).turn_head(122, 150, 0.0f, -8.0f);
        d.gaze(128, 146, 0.0f, 0.7f, false);
        flash(d, 138);
        d.blush(140, n, 0.5f);
    };
    // Nodding off: lids sink, the head drops and is caught twice, then it tips
    // forward with a clunk, the crystals flash it awake, and it looks round
    // hoping nobody saw.
    r["idle_nod_off"] = [](Draft& d) {
        const float n = d.end();
        d.breathe(0.006f);
        for (const char* lid : {"ctrl_lid_L", "ctrl_lid_R"})
            d.key(lid, Channel::MoveX,
                  {{6, 0},
                   {40, 0.5f},
                   {52, 0.8f},
                   {56, 0.2f},
                   {80, 0.7f},
                   {92, 1.0f},
                   {99, 1.0f},
                   {100, 0}});
        d.key(
            "crown", Channel::TurnX,
            {{10, 0}, {46, 4}, {52, 7}, {56, 0}, {80, 5}, {90, 8}, {98, 10}, {100, -4}, {106, 0}});
        d.key(cog, Channel::TurnX,
              {{40, 0},
               {52, 5},
               {56, 0},
               {80, 4},
               {90, 10},
               {96, 18},
               {98, 20},
               {101, -5},
               {108, 0}});
        d.squash(98, -0.25f, 2.0f, 6.0f);
        d.both_arms(20, 98, -8.0f, 0.0f, 0.0f, 20.0f);
        flash(d, 99);
        d.both_arms(99, 112, 80.0f, 0.0f, 0.0f, 2.0f);
        d.eyes(100, 116, 4, 1.0f);
        d.gaze(108, 126, 0.7f, 0.0f).gaze(128, 146, -0.7f, 0.0f);
        d.blush(110, n, 0.8f).mouth(112, 150, 2);
    };
    // A rumble inside: five jolts, each with a clunk, the stone staring at its
    // middle, holding it, then pointing away to blame something else, caught
    // out by the last jolt, and looking up innocently.
    r["idle_rumble_blame"] = [](Draft& d) {
        const float n = d.end();
        clunk(d, 10, 0.015f, 5.0f);
        clunk(d, 40, 0.02f, 5.0f);
        clunk(d, 78, 0.04f, 7.0f);
        clunk(d, 89, 0.03f, 6.0f);
        clunk(d, 113, 0.02f, 5.0f);
        knock(d, 10, 3.0f, 0);
        knock(d, 40, 4.0f, 1);
        knock(d, 78, 6.0f, 0);
        knock(d, 89, 5.0f, 1);
        knock(d, 113, 4.0f, 0);
        d.eyes(11, 24, 4, 1.0f).gaze(12, 34, 0.0f, -0.7f);
        d.both_arms(44, 72, 20.0f, 60.0f, 60.0f, 6.0f);
        d.mouth(44, 72, 2).gaze(44, 72, 0.0f, -0.6f);
        d.eyes(78, 92, 4, 1.0f).mouth(78, 92, 4, 0.6f, 0.0f, 1.0f);
        d.arm(1, 96, 114, 90.0f, 40.0f, 0.0f, 5.0f).gaze(96, 112, -0.8f, 0.0f);
        d.hold(cog, Channel::TurnY, 96, 112, -10.0f, 6.0f).mouth(96, 112, 0, 0.0f, -0.4f);
        d.eyes(113, 122, 4, 1.0f).blush(114, n, 0.8f);
        d.gaze(118, n - 4, 0.5f, 0.6f).mouth(118, n - 4, 1, 0.2f);
    };
    // Waving back at someone who was not waving at it: a big happy wave, a look
    // over its shoulder, and the waving mitten turns into an embarrassed scratch.
    r["idle_wave_mistake"] = [](Draft& d) {
        const float n = d.end();
        d.key("arm_L_01", Channel::TurnZ,
              {{10, 0}, {18, 100}, {80, 100}, {90, 125}, {118, 125}, {128, 0}});
        d.key("arm_L_01", Channel::TurnY,
              {{10, 0}, {18, -35}, {80, -35}, {90, -10}, {118, -10}, {128, 0}});
        d.sway("arm_L_02", Channel::TurnZ, 20, 54, 28.0f, 12.0f);
        d.key("arm_L_02", Channel::TurnZ, {{84, 0}, {92, 30}, {118, 30}, {128, 0}});
        d.sway("arm_L_02", Channel::TurnZ, 92, 118, 12.0f, 6.0f);
        d.gaze(4, 58, 0.6f, 0.2f).eyes(14, 56, 1).smile(10, 56, 1.0f);
        d.hold(cog, Channel::TurnY, 60, 80, 25.0f, 6.0f).gaze(62, 78, -0.7f, 0.1f);
        d.eyes(66, 74, 4, 1.0f).blush(70, n, 1.0f);
        d.lids(80, 126, 0.4f).mouth(80, 124, 2).gaze(84, 124, -0.4f, -0.5f).lean(84, 124, 5.0f);
    };
    // A growth spurt: the stone strains, the crystals shoot up in a flash and
    // it jumps with them; it taps the new growth, proud; a second, bigger spurt
    // and jump, then the crystals settle back and it shrugs.
    r["idle_growth_spurt"] = [](Draft& d) {
        const float n = d.end();
        d.key("geode", Channel::Grow,
              {{0, 0},
               {19, 0},
               {21, 0.2f},
               {24, 0.15f},
               {84, 0.15f},
               {102, 0.17f},
               {104, 0.4f},
               {107, 0.32f},
               {120, 0.32f},
               {142, 0}});
        d.sway(cog, Channel::TurnZ, 6, 20, 2.0f, 3.0f).eyes(6, 20, 2, 2.0f);
        flash(d, 21);
        clunk(d, 27, 0.03f);
        d.eyes(22, 40, 4, 1.0f).gaze(28, 60, 0.0f, 0.9f);
        d.arm(0, 40, 60, 125.0f, 10.0f, 30.0f, 6.0f);
        d.key("arm_L_02", Channel::TurnZ, {{47, 0}, {51, 20}, {55, 0}});
        d.glow(50, 64, 0.8f);
        geode_mode(d, 52, 62, 1);
        d.eyes(56, 80, 1).smile(54, 90, 0.9f);
        d.sway(cog, Channel::TurnZ, 86, 103, 2.5f, 3.0f).eyes(86, 103, 2, 2.0f);
        flash(d, 104);
        clunk(d, 111, 0.05f, 7.0f);
        d.eyes(112, 128, 4, 1.0f).blush(122, n, 0.6f);
        d.both_arms(126, 144, 60.0f, 0.0f, 40.0f, 5.0f);
        d.mouth(126, 146, 2);
    };
    // Playing at being just a rock: a look round, limbs tucked away, a drop with
    // a clunk, eyes shut and crystals dull; one eye peeks; then up it pops with
    // a clunk and a grin.
    r["idle_just_a_rock"] = [](Draft& d) {
        const float n = d.end();
        d.gaze(2, 14, 0.6f, 0.0f).blink(15);
        d.key(cog, Channel::MoveY,
              {{14, 0},
               {17, 0.03f},
               {22, -0.04f},
               {24, -0.035f},
               {26, -0.04f},
               {108, -0.04f},
               {111, -0.05f},
               {114, 0.07f},
               {118, 0},
               {120, -0.006f},
               {124, 0}});
        d.squash(22, -0.25f, 2.0f, 6.0f).squash(118, -0.25f, 2.0f, 6.0f);
        d.both_arms(14, 114, -25.0f, -40.0f, 30.0f, 5.0f);
        d.eyes(24, 112, 2, 2.0f).mouth(24, 112, 6);
        geode_mode(d, 26, 108, 5);
        d.key("ctrl_lid_L", Channel::MoveZ, {{62, 0}, {64, -2}, {74, -2}, {76, 0}});
        d.gaze(63, 75, 0.5f, 0.1f, false);
        d.eyes(118, n - 6, 1).smile(118, n, 1.0f).glow(118, 136, 0.6f);
        d.both_arms(116, 152, 110.0f, 20.0f, 0.0f, 5.0f);
        d.sway(cog, Channel::TurnZ, 120, 140, 4.0f, 10.0f);
    };
    return r;
}

}  // namespace quenlo::maker
