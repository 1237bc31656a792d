#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

// The jelly's film lies across its hole through the whole clip.
void film_on(Draft& d, int mode = 0) {
    d.film(0, d.end(), 1.0f, 0.0f, mode);
}

}  // namespace

void arm_keys(Draft& d, std::vector<Key> keys) {
    const Body& b = d.body();
    d.key(b.arms[0].upper, Channel::TurnZ, keys);
    for (auto& k : keys)
        k.value = -k.value;
    d.key(b.arms[1].upper, Channel::TurnZ, std::move(keys));
}

void circling(Draft& d, const std::string& bone, float f0, float f1, float deg, float period) {
    d.sway(bone, Channel::TurnZ, f0, f1, deg, period);
    d.sway(bone, Channel::TurnX, f0, f1, deg * 0.7f, period, pi / 2.0f);
}

void landing(Draft& d, float depth) {
    const Body& b = d.body();
    d.key(b.cog, Channel::Squash,
          {{0, -depth}, {5, 0.4f * depth}, {10, -0.22f * depth}, {15, 0.07f * depth}, {20, 0}});
    d.key(b.cog, Channel::MoveY, {{0, -0.14f * depth}, {5, 0.05f * depth}, {11, 0}});
    arm_keys(d, {{0, 70}, {4, -20}, {10, 15}, {16, -5}, {22, 0}});
    d.key(b.head, Channel::TurnX, {{0, 0}, {2, 12}, {8, -5}, {14, 2}, {20, 0}});
    d.eyes(0, 6, 2, 1.0f);
    for (int side = 0; side < 2; ++side)
        d.key(b.legs[std::size_t(side)].upper, Channel::TurnX, {{0, -18}, {6, 4}, {12, 0}});
}

void stepping(Draft& d, float stride_deg, float bob, float arm_deg, float steps, float squash) {
    const float n = d.end();
    d.gait(stride_deg, bob, arm_deg, steps);
    const float step = n / steps;
    d.sway(d.body().cog, Channel::Squash, 0, n, squash, step, pi / 2.0f, false);
    d.sway(d.body().cog, Channel::TurnY, 0, n, 3.0f, 2.0f * step, 0.0f, false);
    d.sway(d.body().head, Channel::TurnX, 0, n, 2.0f, step, 0.0f, false);
}

void dangling(Draft& d, float swing_deg) {
    const float n = d.end();
    d.both_arms(0, n, 60.0f);
    d.hold(d.body().cog, Channel::Squash, 0, n, 0.04f);
    for (int side = 0; side < 2; ++side)
        d.sway(d.body().legs[std::size_t(side)].upper, Channel::TurnX, 0, n, swing_deg, n / 2.0f,
               side == 0 ? 0.0f : 0.6f, false);
    d.sway(d.body().cog, Channel::TurnZ, 0, n, 4.0f, n, 0.0f, false);
    d.blink(n * 0.6f);
}

void flailing(Draft& d, float beats) {
    const float n = d.end();
    d.both_arms(0, n, 120.0f);
    d.arm_sway(0, 0, n, 25.0f, n / beats).arm_sway(1, 0, n, 25.0f, n / beats, pi);
    d.kick(0, n, n / beats);
    d.eyes(0, n, 4).mouth(0, n, 4, 0.7f);
    d.sway(d.body().cog, Channel::Squash, 0, n, 0.05f, n / beats, 0.0f, false);
}

void yawning(Draft& d, float f0, float f1) {
    const float k = (f1 - f0) / 60.0f;  // the moves are timed for a 60-frame yawn
    auto at = [&](float f) { return f0 + f * k; };
    const Body& b = d.body();
    d.key(b.cog, Channel::Squash,
          {{at(0), 0},
           {at(8), -0.04f},
           {at(24), 0.1f},
           {at(38), 0.08f},
           {at(46), -0.06f},
           {at(60), -0.03f}});
    d.key(b.head, Channel::TurnX,
          {{at(0), 0}, {at(8), 4}, {at(24), -14}, {at(38), -12}, {at(48), 8}, {at(60), 6}});
    d.mouth(at(12), at(44), 4, 1.0f, 0.0f, 7.0f * k).eyes(at(14), at(44), 2, 4.0f * k);
    d.both_arms(at(14), at(44), 120.0f, 10.0f, 20.0f, 9.0f * k);
    d.lids(at(44), d.end(), 0.35f, 0.0f, 6.0f);
}

void asleep(Draft& d) {
    const float n = d.end();
    d.eyes(0, n, 2).lids(0, n, 1.0f).turn_head(0, n, 0, 12.0f, 6.0f);
    d.sway(d.body().cog, Channel::Squash, 0, n, 0.035f, n, 0.0f, false);
    d.sway(d.body().cog, Channel::MoveY, 0, n, 0.004f, n, 0.0f, false);
    d.sway(d.body().head, Channel::TurnX, 0, n, -2.0f, n, 0.4f, false);
    d.mouth(0, n, 1, 0.12f);
    d.sway("ctrl_mouth", Channel::MoveY, 0, n, 0.1f, n, 0.0f, false);
    d.both_arms(0, n, -10.0f);
}

Recipes core_recipes() {
    Recipes r;
    // A look to one side led by the eyes, a blink on the way back, the other side.
    r["idle_lookaround"] = [](Draft& d) {
        const std::string& cog = d.body().cog;
        d.breathe();
        d.gaze(6, 32, 0.85f, 0.12f);
        d.hold(cog, Channel::TurnY, 9, 33, 7.0f, 9.0f);
        d.blink(34);
        d.gaze(37, 66, -0.8f, -0.05f);
        d.hold(cog, Channel::TurnY, 40, 67, -6.0f, 9.0f);
        d.turn_head(38, 66, 0, 0, 5.0f, 8.0f);
    };
    // A jolt: a tiny crouch, a pop up with wide eyes and arms flung, a settling bounce.
    r["surprised_pop"] = [](Draft& d) {
        film_on(d);
        d.film(1, d.end(), -1.0f, 0.0f, 0, 1.0f);
        d.hop(3, 12, 0.09f);
        d.eyes(0, 20, 4, 1.5f).mouth(1, 18, 4, 0.8f, 0.0f, 1.5f);
        arm_keys(d, {{0, 0}, {2, -10}, {5, 120}, {12, 90}, {17, -8}, {24, 0}});
        d.key(d.body().head, Channel::TurnX, {{0, 0}, {3, -12}, {12, 4}, {18, -2}, {24, 0}});
    };
    // Two knocks on the glass: lean in, draw the right hand back, rap, rap, a look.
    r["nudge_knock"] = [](Draft& d) {
        const Limb& a = d.body().arms[1];
        d.lean(2, 28, 7.0f, 0.0f, 5.0f).turn_head(2, 28, -6.0f, -6.0f, 4.0f, 5.0f);
        d.arm(1, 3, 27, 70.0f, 65.0f, 0.0f, 5.0f);
        d.key(a.fore, Channel::TurnZ,
              {{6, 0}, {12, -40}, {15, 12}, {17, -30}, {19, 12}, {23, -10}, {28, 0}});
        d.squash(15, -0.03f, 1.0f, 3.0f).squash(19, -0.03f, 1.0f, 4.0f);
        d.eyes(10, 26, 4, 2.0f).mouth(10, 26, 1, 0.25f);
    };
    // Pride: a breath in that swells the chest, head up, proud eyes, the bubble.
    r["proud_bubble"] = [](Draft& d) {
        film_on(d);
        d.film(14, 33, 0.0f, 0.9f);
        d.key(d.body().cog, Channel::Squash,
              {{0, 0}, {6, -0.06f}, {14, 0.1f}, {31, 0.12f}, {35, -0.05f}, {42, 0.02f}, {54, 0}});
        d.lean(8, 48, -6.0f, 0.0f, 8.0f).turn_head(10, 48, 0, -10.0f, 0, 8.0f);
        d.eyes(12, 50, 5).smile(8, 54, 1.0f).glow(28, 46, 0.7f);
        d.both_arms(10, 46, 25.0f, -20.0f, 60.0f, 8.0f);  // hands to the hips
    };
    // A steady thinking pose (loops): eyes up and aside, hand at the chin, a slow
    // tilt of the head and a blink halfway.
    r["think_loop"] = [](Draft& d) {
        const float n = d.end();
        film_on(d, 1);
        d.breathe().gaze(0, n, 0.35f, 0.7f).turn_head(0, n, 8.0f, -6.0f, 10.0f);
        d.sway(d.body().head, Channel::TurnZ, 0, n, -3.0f, n, 0.0f, false);
        d.arm(1, 0, n, 40.0f, 60.0f, 75.0f);
        d.sway(d.body().arms[1].fore, Channel::TurnZ, 0, n, -6.0f, n / 3.0f, 0.0f, false);
        d.blink(n / 2.0f);
        d.mouth(0, n, 0, 0.0f, -0.2f);
    };
    // A yawn: the breath in lifts the head and arms, the mouth opens wide with the
    // eyes shut, then everything sinks a little lower than it began.
    r["sleepy_yawn"] = [](Draft& d) {
        film_on(d, 3);
        yawning(d, 0, d.end());
    };
    // A waddle: a dip and squash on every step, the weight rolling from foot to foot.
    r["walk_waddle"] = [](Draft& d) { stepping(d, 26.0f, 0.02f, 20.0f, 2.0f, 0.03f); };
    // Dozing off: the lids fall, are fought open once, then close; the head nods
    // in two drops and comes to the sleeping pose.
    r["sleep_enter"] = [](Draft& d) {
        const Body& b = d.body();
        film_on(d, 3);
        for (const char* lid : {"ctrl_lid_L", "ctrl_lid_R"})
            d.key(lid, Channel::MoveX, {{0, 0}, {18, 0.55f}, {23, 0.15f}, {46, 1.0f}, {60, 1.0f}});
        d.eyes(46, d.end(), 2, 3.0f);
        d.key(b.head, Channel::TurnX, {{0, 0}, {16, 8}, {22, 1}, {40, 14}, {46, 11}, {60, 12}});
        d.turn_head(26, d.end(), 0, 0, 6.0f, 16.0f);
        d.key(b.cog, Channel::Squash, {{0, 0}, {30, -0.02f}, {48, -0.05f}, {60, -0.03f}});
        d.mouth(28, 40, 4, 0.5f, 0.0f, 4.0f);
        d.both_arms(24, d.end(), -10.0f, 0.0f, 0.0f, 20.0f);
    };
    // Asleep (loops): slow deep breaths, the mouth opening on each, head down.
    r["sleep_loop"] = [](Draft& d) {
        film_on(d, 3);
        asleep(d);
    };
    // Picked up: a start, a flurry of kicks that runs down into the dangle.
    r["grabbed_kick"] = [](Draft& d) {
        const float n = d.end();
        d.eyes(0, 16, 4, 1.0f).mouth(0, 22, 4, 0.7f, 0.0f, 1.0f);
        d.kick(0, n, 7.0f);
        arm_keys(d, {{0, 0}, {3, 90}, {8, 70}, {12, 95}, {18, 70}, {30, 60}});
        d.sway(d.body().cog, Channel::TurnZ, 0, n, 8.0f, 10.0f);
        d.key(d.body().cog, Channel::Squash, {{0, 0}, {2, 0.1f}, {8, 0.04f}, {30, 0.04f}});
    };
    // Held up (loops): hanging a little stretched, legs swinging like a pendulum,
    // a worried mouth and a look down.
    r["grabbed_dangle"] = [](Draft& d) {
        dangling(d, 14.0f);
        d.gaze(0, d.end(), 0.1f, -0.6f).mouth(0, d.end(), 1, 0.2f, -0.4f);
    };
    // Falling (loops): arms and legs flailing, eyes and mouth wide.
    r["fall_tumble"] = [](Draft& d) {
        flailing(d, 2.0f);
        d.sway(d.body().cog, Channel::TurnX, 0, d.end(), 10.0f, d.end(), 0.0f, false);
    };
    // Landing: the body squashes on the impact, rebounds and settles, the arms and
    // head follow through.
    r["land_bounce"] = [](Draft& d) { landing(d, 0.22f); };
    // Losing grip from the top: arms stay up as the body drops away, eyes pop.
    r["hang_snap_drop"] = [](Draft& d) {
        arm_keys(d, {{0, 135}, {2, 140}, {8, 120}, {18, 105}, {30, 95}});
        d.both_arms(0, d.end(), 0.0f, 20.0f);
        d.eyes(0, d.end(), 4, 1.0f).mouth(1, d.end(), 4, 0.8f, 0.0f, 2.0f);
        d.key(d.body().cog, Channel::Squash, {{0, 0}, {1, -0.06f}, {5, 0.08f}, {30, 0.05f}});
        d.kick(4, d.end(), 9.0f);
        d.key(d.body().head, Channel::TurnX, {{0, 0}, {2, -10}, {10, -4}, {30, -4}});
    };
    // Back on the desktop: a crouch, the pop at "tada" with arms thrown wide and a
    // sparkle, then settling.
    r["come_back_tada"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::Squash,
              {{0, 0}, {6, -0.14f}, {9, 0.14f}, {14, 0.05f}, {20, -0.04f}, {28, 0}});
        d.key(b.cog, Channel::MoveY, {{0, 0}, {6, -0.02f}, {11, 0.04f}, {18, 0}});
        arm_keys(d, {{0, 0}, {6, -15}, {10, 115}, {26, 100}, {36, 10}, {40, 0}});
        // Thrown out wide and a little forward, so the hands clear the body.
        for (int side = 0; side < 2; ++side)
            d.key(b.arms[std::size_t(side)].upper, Channel::TurnY,
                  {{6, 0},
                   {10, side == 0 ? -25.0f : 25.0f},
                   {26, side == 0 ? -20.0f : 20.0f},
                   {36, 0}});
        d.eyes(8, 36, 1).smile(6, 40, 1.0f).glow(7, 26, 1.0f);
        d.key(b.head, Channel::TurnX, {{0, 0}, {6, 6}, {10, -10}, {22, -6}, {34, 0}});
    };
    // Leaving by burrowing: a glance about, then squeezing down, arms over the head.
    r["hide_burrow"] = [](Draft& d) {
        const Body& b = d.body();
        d.gaze(0, 12, 0.6f, 0.0f, true);
        d.key(b.cog, Channel::Squash, {{0, 0}, {10, 0.05f}, {16, -0.18f}, {30, -0.22f}});
        d.key(b.cog, Channel::MoveY, {{0, 0}, {10, 0.01f}, {18, -0.04f}, {30, -0.07f}});
        d.both_arms(10, d.end(), 120.0f, 40.0f, 45.0f, 6.0f);
        d.eyes(14, d.end(), 2, 2.0f);
    };
    // Leaving by diving: rise on the toes, arms up, then tip forward head first.
    r["hide_dive"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::Squash, {{0, 0}, {5, -0.08f}, {10, 0.1f}, {24, 0.06f}});
        d.key(b.cog, Channel::MoveY, {{0, 0}, {5, -0.015f}, {11, 0.05f}, {24, -0.02f}});
        d.key(b.cog, Channel::TurnX, {{0, 0}, {6, -6}, {12, 20}, {24, 45}});
        arm_keys(d, {{0, 0}, {5, -20}, {10, 125}, {24, 130}});
        d.both_arms(6, d.end(), 0.0f, 25.0f, 0.0f, 4.0f);
        d.eyes(9, d.end(), 2, 2.0f).mouth(0, d.end(), 1, 0.3f);
    };
    // Rolling (loops): tucked into a ball, eyes screwed shut, a bump on every
    // half turn. The animator turns the body; the clip only tucks it.
    r["roll_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.both_arms(0, n, -25.0f, 45.0f, 60.0f);
        d.leg(0, 0, n, 40.0f).leg(1, 0, n, 40.0f);
        d.turn_head(0, n, 0, 12.0f).eyes(0, n, 2).mouth(0, n, 1, 0.2f);
        d.hold(b.cog, Channel::Squash, 0, n, -0.04f);
        d.sway(b.cog, Channel::Squash, 0, n, -0.04f, n / 2.0f, 0.0f, false);
    };
    // Dizzy after a roll or a hard landing: spiral eyes, the head and body going
    // round and round out of step, a stagger, then a shake of the head to clear it.
    r["dizzy"] = [](Draft& d) {
        const Body& b = d.body();
        d.eyes(0, 38, 3, 2.0f).mouth(0, 38, 2, 0.25f, 0.0f, 2.0f);
        circling(d, b.head, 0, 38, 12.0f, 14.0f);
        circling(d, b.cog, 0, 40, 6.0f, 19.0f);
        d.sway(b.cog, Channel::MoveX, 0, 40, 0.012f, 19.0f, 0.8f);
        d.sway(b.cog, Channel::Squash, 0, 40, 0.04f, 9.5f);
        d.sway("ctrl_gaze", Channel::MoveX, 0, 36, 0.6f, 10.0f);
        d.sway("ctrl_gaze", Channel::MoveY, 0, 36, 0.6f, 10.0f, pi / 2.0f);
        d.both_arms(2, 38, 40.0f, 0.0f, 25.0f, 6.0f);
        d.sway(b.arms[0].upper, Channel::TurnY, 2, 38, -15.0f, 19.0f);
        d.sway(b.arms[1].upper, Channel::TurnY, 2, 38, -15.0f, 19.0f, 1.5f);
        d.sway(b.head, Channel::TurnY, 36, 45, 11.0f, 4.5f);
        d.blink(41);
    };
    // Stuck to the side of the screen (loops): arms and legs splayed against the
    // wall, hanging a little stretched, a worried look down, one small slip and
    // a scramble to hold on.
    r["cling_wall_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.both_arms(0, n, 130.0f, 15.0f, -20.0f);
        d.hold(b.legs[0].upper, Channel::TurnZ, 0, n, 15.0f);
        d.hold(b.legs[1].upper, Channel::TurnZ, 0, n, -15.0f);
        d.hold(b.cog, Channel::Squash, 0, n, 0.04f);
        d.sway(b.cog, Channel::TurnZ, 0, n, 3.0f, n, 0.0f, false);
        d.gaze(0, n, 0.3f, -0.55f).mouth(0, n, 1, 0.15f, -0.4f);
        d.blink(18);
        // The slip: a drop, wide eyes, the legs scrabbling.
        d.pulse(b.cog, Channel::MoveY, 33, 37, 50, -0.018f);
        d.eyes(35, 48, 4, 1.5f);
        d.sway(b.legs[0].upper, Channel::TurnX, 34, 52, 22.0f, 6.0f);
        d.sway(b.legs[1].upper, Channel::TurnX, 34, 52, 22.0f, 6.0f, pi);
        d.sway(b.arms[0].fore, Channel::TurnZ, 35, 51, 15.0f, 8.0f);
        d.sway(b.arms[1].fore, Channel::TurnZ, 35, 51, 15.0f, 8.0f);
    };
    // Letting go of the wall: a crouch, the push off at "push_off" with the arms
    // thrown up, legs tucked in the air, the feet hit at "land" and it settles.
    r["wall_hop_down"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::Squash,
              {{0, 0},
               {4, -0.12f},
               {6, 0.14f},
               {10, 0.04f},
               {15, -0.16f},
               {18, 0.05f},
               {22, -0.02f},
               {24, 0}});
        d.key(b.cog, Channel::MoveY,
              {{0, 0}, {4, -0.02f}, {10, 0.05f}, {15, 0}, {17, -0.02f}, {22, 0}});
        d.key(b.cog, Channel::TurnX, {{0, 0}, {4, 8}, {7, -6}, {15, 7}, {22, 0}});
        arm_keys(d, {{0, 110}, {4, 40}, {7, 140}, {13, 100}, {15, 45}, {19, -10}, {24, 0}});
        for (const auto& leg : b.legs)
            d.key(leg.upper, Channel::TurnX,
                  {{0, 0}, {4, 10}, {6, -28}, {13, -22}, {15, 6}, {20, 0}});
        d.eyes(5, 14, 4, 1.0f).mouth(5, 14, 4, 0.6f, 0.0f, 1.5f);
        d.eyes(16, d.end(), 1, 2.0f).smile(15, d.end(), 0.7f);
    };
    // Hanging from the top of the screen (loops): hands straight up gripping the
    // edge, the body stretched below and swinging, legs kicking, a look down at
    // the drop and back up at the grip. The hands are up from the first frame:
    // a kind without a hanging point of its own hangs by them.
    r["hang_top_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.both_arms(0, n, 135.0f, 25.0f);
        d.hold(b.cog, Channel::Squash, 0, n, 0.06f);
        d.sway(b.cog, Channel::TurnZ, 0, n, 4.0f, n, 0.0f, false);
        d.sway(b.cog, Channel::TurnX, 0, n, 3.0f, n / 2.0f, 0.0f, false);
        for (int side = 0; side < 2; ++side) {
            const std::string& leg = b.legs[std::size_t(side)].upper;
            d.sway(leg, Channel::TurnX, 0, n, 14.0f, n / 2.0f, side == 0 ? 0.0f : 0.8f, false);
            d.sway(leg, Channel::TurnX, 0, n, 8.0f, n / 6.0f, side == 0 ? 0.0f : pi, false);
        }
        d.gaze(4, 28, 0.2f, -0.6f).gaze(34, 56, -0.3f, 0.5f);
        d.mouth(0, n, 1, 0.2f, -0.3f).blink(30);
    };
    // Hidden below (or above) the screen's edge, peeking (loops): fingers on the
    // edge, it rises to look one way, ducks, rises again and looks the other.
    r["peek_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.both_arms(0, n, 110.0f, 40.0f, 30.0f);
        d.key(b.cog, Channel::MoveY,
              {{0, 0},
               {12, 0.035f},
               {48, 0.035f},
               {55, -0.01f},
               {66, 0.035f},
               {104, 0.035f},
               {114, 0},
               {120, 0}});
        d.key(
            b.cog, Channel::Squash,
            {{0, 0}, {12, 0.04f}, {50, 0.03f}, {55, -0.04f}, {66, 0.04f}, {104, 0.03f}, {114, 0}});
        d.gaze(16, 46, 0.7f, 0.1f).gaze(68, 102, -0.7f, 0.1f);
        d.eyes(50, 62, 4, 1.5f).mouth(0, n, 1, 0.1f);
        d.blink(30).blink(88);
    };
    // Hidden beyond a side of the screen, peeking round it (loops): leaning out
    // with the head tipped, one hand on the edge, a look about, a quick duck
    // back and out again.
    r["peek_side_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.key(b.cog, Channel::TurnZ,
              {{0, -10}, {14, -18}, {50, -18}, {58, -4}, {70, -4}, {84, -10}, {90, -10}});
        d.key(b.head, Channel::TurnZ,
              {{0, -8}, {14, -14}, {50, -14}, {58, -2}, {70, -2}, {84, -8}, {90, -8}});
        d.arm(0, 0, n, 100.0f, 30.0f, 40.0f);
        d.gaze(14, 50, 0.5f, -0.1f, false).gaze(70, 86, 0.2f, 0.2f, false);
        d.eyes(54, 68, 4, 1.5f).blink(32);
    };
    add_antic_recipes(r);
    add_mood_recipes(r);
    return r;
}

}  // namespace quenlo::maker
