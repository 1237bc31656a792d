// The jelly's hand-drafted clips: its own group of the clip table and the
// shared clips it plays its own way, by name; its idle scenes poke its film,
// catch a speck, melt it into a puddle and startle it into a jiggle.

#include "kinds/jelly_clips.hpp"

#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

// The right hand held in front of the porthole, a jab inward at each knock.
void knocks_on_film(Draft& d, float f0, float f1, std::initializer_list<float> knocks) {
    const Limb& a = d.body().arms[1];
    d.arm(1, f0, f1, 30.0f, 60.0f, 45.0f, 6.0f);
    for (const float k : knocks) {
        d.key(a.upper, Channel::TurnY, {{k - 4.0f, 0}, {k - 1.5f, -12}, {k, 14}, {k + 5.0f, 0}});
        d.film(k, k + 9.0f, 0.0f, -0.6f, 0, 2.0f);
        d.squash(k, -0.03f, 1.0f, 5.0f);
    }
}

}  // namespace

Recipes jelly_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.025f).film(0, d.end(), 1.0f);
        d.sway("crown", Channel::TurnZ, 0, d.end(), 1.5f, d.end(), 0.0f, false);
        d.arm_sway(0, 0, d.end(), 5.0f, d.end()).arm_sway(1, 0, d.end(), 5.0f, d.end(), pi);
    };
    r["walk_waddle"] = [](Draft& d) {
        d.gait(28.0f, 0.022f, 22.0f, 2.0f);
        d.sway("cog", Channel::Squash, 0, d.end(), 0.035f, d.end() / 2.0f, pi / 2.0f, false);
    };
    r["eat_berry"] = [](Draft& d) {
        d.film(0, d.end(), 1.0f);
        d.arm(1, 8, 30, 30.0f, 60.0f, 40.0f, 6.0f);               // reach for the berry, take it up
        d.arm(1, 18, 28, 50.0f, 0.0f, 40.0f, 3.0f);               // the toss
        d.gaze(16, 30, 0.0f, 0.8f).turn_head(20, 34, 0, -16.0f);  // watch it fly
        d.mouth(22, 30, 4, 0.9f, 0.0f, 2.0f);                     // open wide
        d.mouth(30, 54, 5, 0.5f, 0.0f, 2.0f);                     // chew
        d.squash(56, -0.1f, 4.0f, 8.0f);                          // swallow
        d.eyes(58, 78, 1).smile(58, 84, 1.0f).blush(60, 84, 0.6f);
        d.film(60, 66, 0.0f, 0.0f, 5, 1.0f);  // the flash
        d.film(68, 80, 0.0f, 0.8f);           // a burp bubble
    };
    r["play_marble"] = [](Draft& d) {
        d.film(0, d.end(), 1.0f);
        d.lean(4, 16, 12.0f).poke(1, 13);
        d.gaze(10, 30, -0.4f, -0.5f).gaze(30, 60, 0.6f, 0.2f).gaze(60, 90, 0.0f, 0.6f);
        d.eyes(48, 60, 4).mouth(48, 58, 1, 0.6f);
        d.squash(76, -0.08f).gaze(80, 118, 0.7f, -0.3f).lean(96, 118, 8.0f);
    };
    r["suds_hiccup"] = [](Draft& d) {
        d.hop(5, 11, 0.04f).hop(16, 22, 0.05f);
        d.eyes(6, 24, 4).mouth(6, 24, 1, 0.5f).squash(33, -0.08f);
        d.blush(20, 48, 0.5f);
    };
    r["chase_hoop_jump"] = [](Draft& d) {
        d.hop(7, 21, 0.18f).both_arms(6, 22, 90.0f, 25.0f);
        d.film(0, 12, 1.0f).film(24, d.end(), 1.0f, 0.4f);
        d.eyes(8, 20, 4).smile(20, 36, 1.0f);
    };
    r["sleep_loop"] = [](Draft& d) {
        d.eyes(0, d.end(), 2).lids(0, d.end(), 1.0f).film(0, d.end(), 1.0f, 0.0f, 3);
        d.sway("cog", Channel::Squash, 0, d.end(), 0.035f, d.end(), 0.0f, false);
        d.turn_head(0, d.end(), 0, 12.0f, 8.0f);
        d.mouth(0, d.end(), 1, 0.15f);
        d.sway("ctrl_film", Channel::MoveY, 0, d.end(), 0.5f, d.end(), 0.0f, false);
    };
    r["dance_loop"] = [](Draft& d) {
        const float beat = 15.0f;
        d.film(0, d.end(), 1.0f, 0.0f, 6);
        d.sway("cog", Channel::MoveY, 0, d.end(), 0.025f, beat, 0.0f, false);
        d.sway("cog", Channel::Squash, 0, d.end(), 0.05f, beat, pi / 2.0f, false);
        d.sway("cog", Channel::TurnZ, 0, d.end(), 9.0f, beat * 4.0f, 0.0f, false);
        d.sway("crown", Channel::TurnZ, 0, d.end(), -5.0f, beat * 2.0f, 0.0f, false);
        d.arm(0, 0, d.end(), 70.0f).arm(1, 0, d.end(), 70.0f);
        d.arm_sway(0, 0, d.end(), 35.0f, beat * 2.0f)
            .arm_sway(1, 0, d.end(), 35.0f, beat * 2.0f, pi);
        d.eyes(0, d.end(), 1).smile(0, d.end(), 1.0f);
        d.sway("leg_L", Channel::TurnX, 0, d.end(), 14.0f, beat * 2.0f, 0.0f, false);
        d.sway("leg_R", Channel::TurnX, 0, d.end(), 14.0f, beat * 2.0f, pi, false);
    };
    r["antenna_propeller"] = [](Draft& d) {
        d.film(0, d.end(), 1.0f).squash(50, -0.12f, 8.0f, 6.0f);
        d.hop(57, 94, 0.3f).both_arms(55, 96, 95.0f, 30.0f);
        d.sway("antenna_01", Channel::TurnY, 30, 100, 40.0f, 6.0f);
        d.eyes(60, 92, 1).smile(40, 120, 1.0f).gaze(60, 92, 0.0f, 0.8f, false);
    };
    r["freckle_piano"] = [](Draft& d) {
        d.film(0, d.end(), 1.0f).gaze(10, 120, 0.0f, -0.7f).turn_head(10, 120, 0, 16.0f);
        d.arm(1, 16, 118, 40.0f, 50.0f, 70.0f, 6.0f);
        d.glow(20, 120, 0.6f).eyes(112, 150, 1).smile(110, 168, 1.0f);
    };
    // Poking its own film: a curious look down at it, a poke at "knock_1" that
    // dents it, a giggle, two quick pokes, a good look, and the last poke pops
    // it at "film_pop": a start, then a laugh.
    r["film_poke"] = [](Draft& d) {
        const Body& b = d.body();
        d.film(0, 93, 1.0f, 0.0f, 0, 1.0f);
        d.gaze(8, 40, 0.0f, -0.75f).lean(10, 96, 6.0f, 0.0f, 10.0f).eyes(16, 36, 4, 3.0f);
        knocks_on_film(d, 28, 100, {38, 62, 66, 92});
        d.eyes(42, 58, 1).smile(40, 60, 0.8f).sway(b.cog, Channel::TurnZ, 42, 58, 4.0f, 8.0f);
        d.gaze(60, 92, 0.0f, -0.7f).mouth(70, 90, 1, 0.3f);
        d.squash(93, 0.1f, 2.0f, 10.0f).eyes(93, 110, 4, 1.0f).mouth(93, 108, 4, 0.7f, 0.0f, 1.0f);
        d.key(b.head, Channel::TurnX, {{90, 0}, {94, -10}, {102, -4}, {112, 0}});
        d.eyes(112, 140, 1).smile(110, d.end(), 1.0f).blush(112, 140, 0.6f);
        d.sway(b.cog, Channel::Squash, 112, 136, 0.04f, 8.0f);
    };
    // A speck drifting past: the eyes and head follow it about, a swipe at it at
    // "knock" that misses and hits the glass, more following, then the left hand
    // snatches it at "tap" and it sparkles; a proud look at the catch.
    r["speck_catch"] = [](Draft& d) {
        const Body& b = d.body();
        std::vector<Key> x{{0, 0},      {8, 0.6f},    {20, 0.5f},  {32, -0.3f}, {44, -0.4f},
                           {56, 0.3f},  {64, -0.45f}, {69, -0.5f}, {74, 0.1f},  {84, 0.5f},
                           {92, 0.45f}, {96, 0.6f},   {104, 0.5f}, {128, 0.4f}, {136, 0}};
        std::vector<Key> y{{0, 0},      {8, 0.5f},   {20, 0.7f},  {32, 0.8f},  {44, 0.6f},
                           {56, 0.4f},  {64, 0.35f}, {69, 0.3f},  {74, 0.1f},  {84, 0.35f},
                           {92, 0.45f}, {96, 0.4f},  {104, 0.1f}, {128, 0.0f}, {136, 0}};
        auto scaled = [](std::vector<Key> keys, float k) {
            for (auto& key : keys)
                key.value *= k;
            return keys;
        };
        d.key("ctrl_gaze", Channel::MoveX, x).key("ctrl_gaze", Channel::MoveY, y);
        d.key(b.head, Channel::TurnY, scaled(x, 14.0f))
            .key(b.head, Channel::TurnX, scaled(y, -9.0f));
        d.eyes(6, 60, 4, 4.0f).breathe();
        // The swipe to the right that misses.
        d.key(b.arms[1].upper, Channel::TurnZ, {{58, 0}, {65, 20}, {69, -110}, {76, -90}, {86, 0}});
        d.key(b.arms[1].upper, Channel::TurnY, {{58, 0}, {69, 40}, {86, 0}});
        d.key(b.cog, Channel::TurnZ, {{60, 0}, {69, 7}, {78, 0}});
        d.squash(69, -0.06f, 2.0f, 8.0f).eyes(70, 80, 4, 1.0f).mouth(70, 80, 4, 0.5f, 0.0f, 1.0f);
        // The snatch with the left hand, held up to look at.
        d.key(b.arms[0].upper, Channel::TurnZ,
              {{86, 0}, {93, -15}, {96, 105}, {104, 85}, {128, 80}, {142, 0}});
        d.key(b.arms[0].upper, Channel::TurnY, {{86, 0}, {96, -30}, {128, -30}, {142, 0}});
        d.squash(96, 0.08f, 3.0f, 8.0f).eyes(98, 146, 1).smile(97, d.end(), 1.0f);
        d.glow(97, 130, 0.8f).blush(104, 140, 0.5f);
    };
    // Melting into a puddle: a contented sigh, the body sinking and spreading
    // flatter and flatter, arms and feet splayed; at "snap" it springs back up,
    // surprised, and raps the glass twice at "knock_1" and "knock_2" as if to
    // check it is all still there; a satisfied nod.
    r["melt_puddle"] = [](Draft& d) {
        const Body& b = d.body();
        d.lids(4, 92, 0.6f, 0.0f, 10.0f).smile(4, 94, 0.7f);
        d.key(b.cog, Channel::Squash,
              {{0, 0},
               {16, 0.04f},
               {40, -0.12f},
               {62, -0.22f},
               {82, -0.26f},
               {92, -0.25f},
               {95, 0.2f},
               {99, -0.08f},
               {104, 0.05f},
               {110, 0}});
        d.key(b.cog, Channel::MoveY, {{16, 0}, {82, -0.03f}, {93, -0.03f}, {96, 0.03f}, {102, 0}});
        d.key(b.head, Channel::TurnX, {{16, 0}, {70, 10}, {93, 10}, {96, -8}, {104, 0}});
        d.both_arms(20, 94, -30.0f, 0.0f, 0.0f, 20.0f);
        d.hold(b.legs[0].upper, Channel::TurnZ, 24, 94, 18.0f, 20.0f);
        d.hold(b.legs[1].upper, Channel::TurnZ, 24, 94, -18.0f, 20.0f);
        d.eyes(95, 110, 4, 1.0f).mouth(95, 108, 4, 0.6f, 0.0f, 1.0f);
        d.lean(112, 134, 8.0f).poke(1, 120).poke(1, 127);
        d.gaze(112, 134, -0.3f, -0.2f).nod(144, 8.0f).smile(138, d.end(), 0.9f);
    };
    // A startle: a jolt at "shake" that sets the whole body jiggling, eyes wide,
    // arms flung; a look round for the cause; a hiccup at "hiccup" with a hand
    // to the mouth; a shiver at "shake_2"; then a giggle.
    r["jiggle_startle"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::Squash,
              {{0, 0},
               {2, -0.04f},
               {4, 0.14f},
               {7, -0.1f},
               {10, 0.07f},
               {13, -0.05f},
               {16, 0.03f},
               {20, 0}});
        d.key(b.cog, Channel::TurnZ, {{2, 0}, {5, 5}, {8, -4}, {11, 3}, {14, -2}, {18, 0}});
        arm_keys(d, {{0, 0}, {4, 110}, {12, 80}, {24, 0}});
        d.eyes(3, 30, 4, 1.0f).mouth(3, 26, 4, 0.6f, 0.0f, 1.0f);
        d.gaze(30, 44, 0.7f, 0.1f).gaze(44, 60, -0.7f, 0.0f);
        d.key(b.cog, Channel::MoveY, {{66, 0}, {69, 0.025f}, {73, 0}});
        d.squash(69, 0.08f, 2.0f, 6.0f).eyes(67, 71, 2, 1.0f).eyes(72, 90, 4, 1.0f);
        d.arm(1, 72, 94, 95.0f, 70.0f, 70.0f, 5.0f).blush(72, 120, 0.6f);
        d.sway(b.cog, Channel::TurnZ, 98, 118, 6.0f, 4.0f);
        d.sway(b.cog, Channel::Squash, 98, 118, 0.05f, 4.0f, 1.0f);
        d.eyes(99, 116, 2, 1.0f);
        d.eyes(120, 146, 1).smile(118, d.end(), 1.0f);
        d.sway(b.cog, Channel::Squash, 120, 142, 0.03f, 8.0f);
    };
    return r;
}

}  // namespace quenlo::maker
