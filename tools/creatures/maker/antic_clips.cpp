// Hand drafts of the shared idle antics: the little scenes a calm creature
// plays now and then on its own (a stretch, a wave, a sneeze, a peek, a hop,
// a hum, a trip, a balance, a slow blink, a look at the time).

#include "maker/core_clips.hpp"

namespace quenlo::maker {

void add_antic_recipes(Recipes& r) {
    // A big stretch: a dip, arms up over the head on tiptoe with a yawn, a lean
    // to each side, then the arms drop and the body shakes itself out at "shake".
    r["idle_stretch"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::Squash,
              {{0, 0}, {8, -0.06f}, {24, 0.12f}, {40, 0.14f}, {46, -0.04f}, {50, 0}});
        d.key(b.cog, Channel::MoveY, {{0, 0}, {8, -0.01f}, {24, 0.015f}, {40, 0.015f}, {48, 0}});
        arm_keys(d, {{0, 0}, {8, -10}, {22, 125}, {40, 132}, {46, 120}, {52, 20}, {60, 0}});
        d.both_arms(10, 50, 0.0f, 20.0f, 0.0f, 8.0f);
        d.key(b.cog, Channel::TurnX, {{8, 0}, {24, -8}, {38, -10}, {46, 0}});
        d.key(b.cog, Channel::TurnZ, {{24, 0}, {30, 8}, {36, -8}, {42, 0}});
        d.mouth(14, 40, 4, 0.9f, 0.0f, 5.0f).eyes(14, 42, 2, 4.0f);
        d.leaf(0, 14, 48, 30.0f, 8.0f).leaf(1, 14, 48, 30.0f, 8.0f);
        d.sway(b.cog, Channel::TurnY, 50, 64, 12.0f, 5.0f);
        d.sway(b.head, Channel::TurnZ, 50, 64, 8.0f, 5.0f, 1.2f);
        d.squash(52, -0.05f, 2.0f, 8.0f);
        d.eyes(60, d.end(), 1).smile(54, d.end(), 0.8f);
    };
    // Hello: the left hand up and waving, the body bouncing along, head tipped,
    // an open smile; a nod to finish.
    r["idle_wave"] = [](Draft& d) {
        const Body& b = d.body();
        d.wave(0, 6, 52);
        d.lean(4, 54, -3.0f, 4.0f).turn_head(4, 54, 6.0f, -4.0f, 8.0f);
        d.sway(b.cog, Channel::Squash, 8, 48, 0.03f, 12.0f);
        d.eyes(8, 50, 1).smile(2, 58, 1.0f).mouth(10, 46, 3, 0.4f);
        d.nod(52, 6.0f);
    };
    // A sneeze: the head tips back in jerks as the breath builds (ah... ah...),
    // eyes narrowing, mouth opening; at "sneeze" it snaps forward, squashing and
    // jolting; then a rub of the nose and a sheepish smile.
    r["idle_sneeze"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.head, Channel::TurnX,
              {{0, 0},
               {6, -4},
               {10, -2},
               {16, -8},
               {19, -6},
               {24, -13},
               {26, 14},
               {30, 10},
               {38, 2},
               {46, 0}});
        d.key(b.cog, Channel::TurnX, {{0, 0}, {24, -6}, {26, 12}, {32, 4}, {40, 0}});
        d.key(b.cog, Channel::Squash,
              {{0, 0},
               {10, 0.04f},
               {18, 0.06f},
               {24, 0.1f},
               {26, -0.14f},
               {30, 0.04f},
               {36, -0.03f},
               {44, 0}});
        for (const char* lid : {"ctrl_lid_L", "ctrl_lid_R"})
            d.key(lid, Channel::MoveX,
                  {{0, 0}, {8, 0.3f}, {16, 0.5f}, {23, 0.7f}, {25, 1}, {31, 1}, {34, 0}});
        d.eyes(25, 31, 2, 1.0f);
        d.mouth(4, 27, 4, 0.0f, 0.0f, 1.0f);
        d.key("ctrl_mouth", Channel::MoveY,
              {{4, 0},
               {10, 0.3f},
               {14, 0.15f},
               {18, 0.45f},
               {22, 0.3f},
               {25, 0.8f},
               {27, 0.1f},
               {32, 0}});
        arm_keys(d, {{20, 0}, {24, 15}, {26, -25}, {32, -5}, {38, 0}});
        d.arm(1, 36, 56, 95.0f, 70.0f, 80.0f, 5.0f);  // a rub of the nose
        d.sway(b.head, Channel::TurnY, 38, 50, 6.0f, 6.0f);
        d.blink(44).blush(40, 64, 0.6f).smile(46, 64, 0.5f).eyes(50, 62, 1);
        d.ear(0, 26).ear(1, 27);
    };
    // Peering round something: a lean far to one side, the other arm out to
    // keep the balance, a squint into the distance; then the other side; then a
    // quick wide-eyed look back and a little bounce.
    r["idle_peek"] = [](Draft& d) {
        d.lean(4, 36, 6.0f, 10.0f).gaze(6, 36, 0.9f, 0.1f);
        d.arm(1, 4, 38, 75.0f, 20.0f, 30.0f, 6.0f).lids(8, 34, 0.4f);
        d.lean(42, 70, 6.0f, -10.0f).gaze(44, 70, -0.9f, 0.1f);
        d.arm(0, 42, 72, 75.0f, 20.0f, 30.0f, 6.0f).lids(46, 68, 0.4f);
        d.eyes(72, 82, 4, 1.5f).squash(76, 0.06f, 3.0f, 7.0f).smile(74, d.end(), 0.6f);
    };
    // A happy hop: a crouch, off at "jump" with the arms up and legs tucked, the
    // feet hit at "land", a settling bounce.
    r["idle_hop"] = [](Draft& d) {
        const Body& b = d.body();
        d.hop(8, 19, 0.12f);
        arm_keys(d, {{3, 0}, {7, -15}, {11, 90}, {17, 60}, {21, -10}, {27, 0}});
        d.key(b.head, Channel::TurnX, {{4, 0}, {7, 6}, {13, -8}, {19, 6}, {25, 0}});
        d.eyes(6, 30, 1).smile(4, 34, 1.0f);
        d.leaf(0, 6, 26, 25.0f, 4.0f).leaf(1, 6, 26, 25.0f, 4.0f);
    };
    // Humming a tune: eyes shut happily, the mouth rounding on each note, the
    // head and body swaying to it, the feet keeping time.
    r["idle_hum"] = [](Draft& d) {
        const Body& b = d.body();
        d.eyes(6, 110, 1, 4.0f).mouth(6, 110, 1, 0.0f, 0.3f, 4.0f);
        std::vector<Key> notes{{0, 0}};
        for (int k = 0; k < 9; ++k) {
            const int phrase = k / 3;  // three notes a phrase, a rest between
            const float f = 10.0f + 10.0f * float(k) + 5.0f * float(phrase);
            notes.push_back({f - 3.0f, 0.05f});
            notes.push_back({f, k % 2 == 0 ? 0.25f : 0.4f});
        }
        notes.push_back({112, 0});
        d.key("ctrl_mouth", Channel::MoveY, std::move(notes));
        d.sway(b.head, Channel::TurnZ, 0, 120, 6.0f, 40.0f);
        d.sway(b.cog, Channel::TurnZ, 0, 120, 3.0f, 40.0f, pi);
        d.sway(b.cog, Channel::Squash, 0, 120, 0.02f, 20.0f);
        d.sway(b.legs[0].upper, Channel::TurnX, 0, 120, -8.0f, 40.0f);
        d.sway(b.legs[1].upper, Channel::TurnX, 0, 120, -8.0f, 40.0f, pi);
        d.sway(b.arms[0].upper, Channel::TurnZ, 0, 120, 6.0f, 40.0f);
        d.sway(b.arms[1].upper, Channel::TurnZ, 0, 120, 6.0f, 40.0f);
        d.tail_sway(0, 120, 8.0f, 40.0f);
    };
    // A trip over nothing: a step, the foot catches, a lurch forward with the
    // arms windmilling and eyes wide, caught just in time; then a sheepish
    // look round to see whether anyone saw.
    r["idle_trip"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.legs[1].upper, Channel::TurnX, {{0, 0}, {10, -20}, {16, 10}, {22, -15}, {30, 0}});
        d.key(b.legs[0].upper, Channel::TurnX, {{14, 0}, {20, 18}, {28, 0}});
        d.key(b.cog, Channel::TurnX,
              {{0, 0}, {12, 2}, {17, 22}, {22, 14}, {28, 20}, {34, 6}, {44, -3}, {52, 0}});
        d.key(b.cog, Channel::MoveY, {{14, 0}, {18, -0.02f}, {30, -0.01f}, {44, 0}});
        d.squash(18, -0.08f, 3.0f, 8.0f);
        d.both_arms(16, 38, 110.0f, 0.0f, 0.0f, 3.0f);
        for (int side = 0; side < 2; ++side)
            d.sway(b.arms[std::size_t(side)].upper, Channel::TurnY, 16, 38, 40.0f, 8.0f,
                   side == 0 ? 0.0f : pi);
        d.eyes(16, 34, 4, 1.0f).mouth(16, 30, 4, 0.7f, 0.0f, 1.5f).ear(0, 17).ear(1, 18);
        d.brows(16, 36, 0.02f, 2.0f);
        d.squash(40, -0.04f, 4.0f, 8.0f);
        d.gaze(44, 58, 0.7f, 0.1f).gaze(60, 72, -0.6f, 0.0f);
        d.blush(46, d.end(), 0.7f).smile(50, d.end(), 0.5f).eyes(62, 76, 1);
    };
    // Balancing on one foot: the weight over the left leg, the right leg up and
    // out, arms spread, wobbling; a big wobble with the arms see-sawing, caught,
    // then the foot down and a proud look.
    r["idle_balance"] = [](Draft& d) {
        const Body& b = d.body();
        d.hold(b.cog, Channel::MoveX, 4, 82, 0.02f, 8.0f);
        d.hold(b.legs[1].upper, Channel::TurnX, 8, 80, -35.0f, 8.0f);
        d.hold(b.legs[1].upper, Channel::TurnZ, 8, 80, -25.0f, 8.0f);
        d.both_arms(6, 82, 85.0f, 0.0f, 0.0f, 8.0f);
        d.sway(b.cog, Channel::TurnZ, 14, 58, 4.0f, 22.0f);
        d.key(b.cog, Channel::TurnZ, {{58, 0}, {63, 9}, {67, -7}, {71, 4}, {76, 0}});
        d.sway(b.arms[0].upper, Channel::TurnZ, 58, 74, 25.0f, 8.0f);
        d.sway(b.arms[1].upper, Channel::TurnZ, 58, 74, 25.0f, 8.0f);
        d.mouth(10, 56, 7, 0.0f, 0.0f, 4.0f).gaze(12, 56, 0.0f, -0.35f, false);
        d.eyes(60, 72, 4, 1.5f).mouth(60, 72, 4, 0.5f, 0.0f, 1.5f);
        d.squash(82, -0.05f, 3.0f, 7.0f);
        d.eyes(78, d.end(), 5).smile(76, d.end(), 1.0f);
    };
    // A slow, fond blink at whoever is watching: the lids close slowly with a dip
    // of the head, stay shut a moment, open slowly, a soft smile and a blush.
    r["idle_slow_blink"] = [](Draft& d) {
        const Body& b = d.body();
        for (const char* lid : {"ctrl_lid_L", "ctrl_lid_R"})
            d.key(lid, Channel::MoveX, {{0, 0}, {6, 0}, {20, 1}, {32, 1}, {46, 0}, {54, 0}});
        d.key(b.head, Channel::TurnX, {{0, 0}, {8, 0}, {22, 7}, {34, 7}, {48, 0}});
        d.turn_head(4, 50, 0, 0, 5.0f, 10.0f);
        d.key(b.cog, Channel::Squash, {{0, 0}, {20, -0.03f}, {34, -0.03f}, {50, 0}});
        d.smile(10, 50, 0.6f).blush(14, 46, 0.4f);
    };
    // A look at the time: the left forearm comes up in front, the head bends to
    // the wrist, a tap on it with the other hand, then a look up at the viewer
    // with wide eyes and a nod, and the arm goes down.
    r["idle_check_time"] = [](Draft& d) {
        d.arm(0, 6, 62, 40.0f, 70.0f, 80.0f, 7.0f);
        d.gaze(12, 42, 0.45f, -0.6f).lids(14, 40, 0.2f);
        d.poke(1, 26);
        d.eyes(44, 60, 4, 2.0f).mouth(44, 60, 1, 0.3f).brows(44, 60, 0.015f);
        d.nod(54, 8.0f);
        d.blink(64);
    };
}

}  // namespace quenlo::maker
