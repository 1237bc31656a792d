// The cat's own clips: stalking and pouncing, strutting and galloping, its
// grooming, stretching and dozing, and the small cat things it does when idle.

#include "kinds/vuvev_clips.hpp"

#include <array>

#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

const std::string cog = "cog";
const std::array<std::string, 2> ears = {"ear_L", "ear_R"};

// Ears laid back and out, from f0 to f1.
void ears_back(Draft& d, float f0, float f1, float deg) {
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        d.hold(ears[std::size_t(side)], Channel::TurnX, f0, f1, -deg, 3.0f);
        d.hold(ears[std::size_t(side)], Channel::TurnZ, f0, f1, -s * 0.6f * deg, 3.0f);
    }
}

// Ears pricked forward, from f0 to f1.
void ears_forward(Draft& d, float f0, float f1, float deg) {
    for (const auto& ear : ears)
        d.hold(ear, Channel::TurnX, f0, f1, deg, 4.0f);
}

// Walking from f0 to f1 only, easing in and out: `steps` steps in the span.
void steps_over(Draft& d, float f0, float f1, float stride_deg, float bob, float arm_deg,
                float steps) {
    const Body& b = d.body();
    const float stride = 2.0f * (f1 - f0) / steps;
    for (int side = 0; side < 2; ++side) {
        const float phase = side == 0 ? 0.0f : pi;
        d.sway(b.legs[std::size_t(side)].upper, Channel::TurnX, f0, f1, -stride_deg, stride, phase);
        d.sway(b.legs[std::size_t(side)].end, Channel::TurnX, f0, f1, stride_deg * 0.5f, stride,
               phase + 0.8f);
        d.sway(b.arms[std::size_t(side)].upper, Channel::TurnY, f0, f1,
               -(side == 0 ? 1.0f : -1.0f) * arm_deg, stride, phase + pi);
    }
    d.sway(cog, Channel::MoveY, f0, f1, bob, stride / 2.0f, pi / 2.0f);
    d.sway(cog, Channel::TurnZ, f0, f1, 4.0f, stride);
}

// The tail lashing from f0 to f1, each bone a little behind the one before.
void lash(Draft& d, float f0, float f1, float deg, float period) {
    const auto& tail = d.body().tail;
    for (std::size_t k = 0; k < tail.size(); ++k)
        d.sway(tail[k], Channel::TurnZ, f0, f1, deg * (0.6f + 0.15f * float(k)), period,
               -0.7f * float(k));
}

}  // namespace

Recipes vuvev_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.02f).tail_sway(0, d.end(), 12.0f, d.end());
        d.sway("ear_L", Channel::TurnZ, 0, d.end(), 3.0f, d.end(), 0.0f, false);
    };
    r["ear_twitch"] = [](Draft& d) { d.ear(0, 4, 22.0f).ear(1, 8, 14.0f); };
    r["butt_wiggle"] = [](Draft& d) {
        d.lean(0, d.end(), 14.0f, 0.0f, 0.1f);
        d.sway("cog", Channel::TurnY, 0, d.end(), 10.0f, d.end() / 2.0f, 0.0f, false);
        d.sway("tail_01", Channel::TurnZ, 0, d.end(), 20.0f, d.end() / 2.0f, 0.0f, false);
        d.eyes(0, d.end(), 4).gaze(0, d.end(), 0.0f, -0.2f, false);
    };
    r["pounce"] = [](Draft& d) {
        d.lean(0, 10, 18.0f)
            .hop(4, 16, 0.16f)
            .arm(0, 3, 18, 90.0f, 60.0f)
            .arm(1, 3, 18, 90.0f, 60.0f);
        d.eyes(0, 20, 4).mouth(38, 46, 7, 0.2f).nod(38, 12.0f);
    };
    r["groom_paw"] = [](Draft& d) {
        // The right paw up to the mouth, licked, then wiped over the ear.
        d.arm(1, 4, 70, 55.0f, 80.0f, 80.0f, 8.0f).turn_head(4, 70, -10.0f, 14.0f, 8.0f);
        d.lids(6, 70, 0.6f).mouth(10, 40, 7, 0.2f).nod(14, 10.0f).nod(26, 8.0f);
        d.key("arm_R_01", Channel::TurnZ, {{44, 0}, {54, -25.0f}, {64, 0}});
        d.ear(1, 56, 20.0f);
    };
    r["tail_chase"] = [](Draft& d) {
        // Twice round after its own tail, then a dizzy stop facing front again.
        d.key("cog", Channel::TurnY,
              {{0, 0}, {14, 120.0f}, {30, 360.0f}, {46, 600.0f}, {57, 720.0f}, {78, 720.0f}});
        d.lean(0, 57, 12.0f).gaze(0, 57, -0.8f, -0.3f, false).eyes(57, 78, 3);
        d.tail_sway(0, 57, 14.0f, 16.0f);
        accent_events(d, motion::meta::BUILTIN_CLIPS[90]);
    };
    r["tiny_roar"] = [](Draft& d) {
        d.lean(6, 50, -6.0f)
            .arm(0, 10, 50, 70.0f, 40.0f, 40.0f)
            .arm(1, 10, 50, 70.0f, 40.0f, 40.0f);
        d.mouth(12, 22, 4, 0.4f, 0.0f, 2.0f).mouth(30, 52, 8, 1.0f, 0.0f, 3.0f).eyes(28, 52, 4);
        d.squash(34, 0.1f, 5.0f, 12.0f).tail_sway(20, 60, 14.0f, 10.0f);
    };
    // A proud strut (loops): chest out, chin up, a bounce in each step, tail high.
    r["strut"] = [](Draft& d) {
        const float n = d.end();
        stepping(d, 22.0f, 0.016f, 14.0f, 2.0f, 0.03f);
        d.lean(0, n, -4.0f).turn_head(0, n, 0, -7.0f).eyes(0, n, 5).smile(0, n, 0.6f);
    };
    // Prowling (loops): low and slow, eyes narrowed on something ahead.
    r["prowl"] = [](Draft& d) {
        const float n = d.end();
        stepping(d, 16.0f, 0.006f, 10.0f, 2.0f, 0.0f);
        d.lean(0, n, 10.0f).hold(d.body().cog, Channel::MoveY, 0, n, -0.03f);
        d.turn_head(0, n, 0, -8.0f).lids(0, n, 0.35f, 0.2f);
    };
    // At a gallop (loops): long strides, a bound and a squash on each, leaning in.
    r["gallop"] = [](Draft& d) {
        const float n = d.end();
        stepping(d, 38.0f, 0.03f, 30.0f, 2.0f, 0.06f);
        d.lean(0, n, 12.0f).mouth(0, n, 1, 0.3f);
    };
    // Curling up to sleep: the body folds forward, paws in, eyes close, breathing slows.
    r["sleep_curl"] = [](Draft& d) {
        const float n = d.end();
        d.lean(0, n, 22.0f, 0.0f, 40.0f).turn_head(10, n, 0, 18.0f, 8.0f, 30.0f);
        d.key(d.body().cog, Channel::Squash, {{0, 0}, {20, 0.03f}, {50, -0.08f}, {90, -0.1f}});
        d.arm(0, 20, n, -10.0f, 40.0f, 50.0f, 20.0f).arm(1, 20, n, -10.0f, 40.0f, 50.0f, 20.0f);
        d.leg(0, 30, n, 30.0f, 20.0f).leg(1, 30, n, 30.0f, 20.0f);
        d.lids(0, n, 1.0f, 0.0f, 40.0f).eyes(45, n, 2, 6.0f).mouth(24, 40, 4, 0.5f, 0.0f, 4.0f);
    };
    // A cat's landing: soft on the paws, then a proud look round with a sparkle.
    r["land_cat"] = [](Draft& d) {
        landing(d, 0.16f);
        d.eyes(8, 36, 5).smile(8, 40, 0.8f).glow(7, 24, 1.0f);
        d.lean(8, 36, -5.0f).turn_head(10, 36, 12.0f, -6.0f);
    };
    // Held and not having it (loops): all four paws going, tail lashing.
    r["grabbed_flail"] = [](Draft& d) {
        flailing(d, 3.0f);
        d.tail_sway(0, d.end(), 14.0f, d.end() / 3.0f);
    };
    // Held and above it all (loops): paws folded, eyes half shut, tail idly swinging.
    r["grabbed_cool"] = [](Draft& d) {
        const float n = d.end();
        dangling(d, 8.0f);
        d.arm(0, 0, n, -20.0f, 60.0f, 80.0f).arm(1, 0, n, -20.0f, 60.0f, 80.0f);
        d.lids(0, n, 0.45f).eyes(0, n, 5).smile(0, n, 0.4f).turn_head(0, n, -10.0f, -6.0f);
    };
    // A big cat's yawn, the mouth as wide as it goes, a squeak at its end.
    r["yawn_big"] = [](Draft& d) {
        yawning(d, 0, 46);
        d.mouth(14, 40, 8, 0.4f, 0.0f, 6.0f);
        d.mouth(39, 46, 4, 0.5f, 0.0f, 2.0f).ear(0, 42).ear(1, 43);
    };
    // Waking: eyes shut, a big stretching yawn that squeaks, ears up.
    r["wake_up"] = [](Draft& d) {
        d.eyes(0, 24, 2).lids(0, 26, 1.0f, 0.0f, 8.0f);
        yawning(d, 20, 74);
        d.ear(0, 58).ear(1, 60).blink(76);
    };
    // Stalking (loops): crouched low and leaning in, creeping on slow paws,
    // head level and eyes wide on the prey, ears forward, the tail's tip twitching.
    r["stalk_crouch"] = [](Draft& d) {
        const float n = d.end();
        d.gait(12.0f, 0.004f, 6.0f, 2.0f);
        d.hold(cog, Channel::MoveY, 0, n, -0.05f).hold(cog, Channel::Squash, 0, n, -0.08f);
        d.lean(0, n, 16.0f).turn_head(0, n, 0.0f, -14.0f).both_arms(0, n, 30.0f, 70.0f, 20.0f);
        d.eyes(0, n, 4).lids(0, n, 0.15f, 0.25f).gaze(0, n, 0.0f, -0.1f, false);
        ears_forward(d, 0, n, 15.0f);
        d.sway("tail_05", Channel::TurnZ, 0, n, 15.0f, n / 4.0f, 0.0f, false);
        d.sway("tail_04", Channel::TurnZ, 0, n, 8.0f, n / 2.0f, 0.0f, false);
    };
    // Landing with far too much flourish: a hard squash, a bounce onto its
    // face (the second puff), up again, a pat on the chest and a proud look.
    r["land_overdo"] = [](Draft& d) {
        const float n = d.end();
        landing(d, 0.24f);
        d.key(cog, Channel::TurnX,
              {{0, 0}, {6, -8}, {12, 20}, {17, 38}, {20, 34}, {28, 30}, {36, 0}});
        d.key(cog, Channel::MoveY, {{6, 0}, {11, 0.05f}, {17, -0.03f}, {22, -0.02f}, {34, 0}});
        d.squash(17, -0.15f, 3.0f, 8.0f);
        d.both_arms(10, 30, 40.0f, 90.0f, 0.0f, 3.0f).leg(0, 12, 28, -30.0f).leg(1, 12, 28, -30.0f);
        d.eyes(14, 30, 3).mouth(14, 30, 2);
        d.pat(1, 41);
        d.eyes(38, n - 2, 5).smile(38, n, 0.8f).lean(38, n - 4, -5.0f);
        d.turn_head(38, n - 4, 10.0f, -8.0f).ear(0, 44).ear(1, 46);
        d.tail_sway(36, n, 10.0f, 18.0f);
    };
    // Knocking a thing off the table: a look at it, three taps of the right paw,
    // each with a look back at the viewer; over it goes; a smug look.
    r["knock_off"] = [](Draft& d) {
        const float n = d.end();
        d.arm(1, 14, 66, 30.0f, 50.0f, 20.0f, 6.0f);
        for (const float f : {24.0f, 41.0f, 59.0f}) {
            d.key("arm_R_02", Channel::TurnZ,
                  {{f - 4.0f, 0}, {f - 1.0f, -25}, {f, 15}, {f + 5.0f, 0}});
            d.key("arm_R_01", Channel::TurnY, {{f - 4.0f, 0}, {f, 20}, {f + 5.0f, 0}});
        }
        const std::vector<Key> look = {{0, 0},      {6, -0.6f},  {22, -0.6f}, {28, 0}, {37, 0},
                                       {39, -0.6f}, {43, -0.6f}, {47, 0},     {55, 0}, {57, -0.6f},
                                       {64, -0.7f}, {72, -0.7f}, {78, 0}};
        d.key("ctrl_gaze", Channel::MoveX, look);
        std::vector<Key> head = look;
        for (auto& k : head)
            k.value *= 14.0f;
        d.key("crown", Channel::TurnY, head);
        d.key("ctrl_gaze", Channel::MoveY,
              {{0, 0}, {6, -0.3f}, {62, -0.3f}, {66, -0.8f}, {72, -0.8f}, {78, 0}});
        d.turn_head(62, 76, 0.0f, 10.0f).ear(0, 64).ear(1, 65);
        d.eyes(28, n, 5).lids(76, n, 0.35f).smile(74, n, 0.7f);
        d.tail_sway(66, n, 12.0f, 20.0f);
    };
    // Flexing: both arms up and bent like a strongman, a turn to each side, a
    // squeeze with a sparkle, chest out and chin up.
    r["flex"] = [](Draft& d) {
        const float n = d.end();
        d.both_arms(6, 52, 90.0f, 0.0f, 100.0f, 6.0f);
        for (int side = 0; side < 2; ++side)
            d.pulse(d.body().arms[std::size_t(side)].fore, Channel::TurnZ, 36, 42, 48,
                    side == 0 ? 20.0f : -20.0f);
        d.key(cog, Channel::TurnY, {{8, 0}, {18, 18}, {30, 18}, {36, -12}, {50, -12}, {56, 0}});
        d.hold(cog, Channel::Squash, 6, 52, 0.06f)
            .lean(6, 54, -6.0f)
            .turn_head(6, 54, 0.0f, -10.0f);
        d.eyes(8, n - 4, 5).smile(6, n - 2, 0.9f).mouth(40, 50, 3, 0.5f);
        d.glow(40, 54, 1.0f).ear(0, 42).ear(1, 43).tail_sway(0, n, 10.0f, 30.0f);
    };
    // A cat's stretch: front paws reaching far forward, rear up, head up, a
    // squeak at its fullest; then one hind leg stretched out behind.
    r["stretch_cat"] = [](Draft& d) {
        const float n = d.end();
        d.lean(4, 40, 35.0f, 0.0f, 10.0f).hold(cog, Channel::MoveY, 4, 40, 0.02f, 10.0f);
        d.both_arms(4, 40, 80.0f, 90.0f, 0.0f, 10.0f).turn_head(4, 40, 0.0f, -20.0f, 0.0f, 10.0f);
        d.key(cog, Channel::Squash, {{4, 0}, {22, 0.14f}, {36, 0.06f}, {44, 0}});
        d.eyes(10, 34, 2).mouth(16, 28, 4, 0.8f, 0.0f, 2.0f);
        ears_back(d, 8, 36, 15.0f);
        d.lean(44, 68, -8.0f).leg(0, 44, 66, -35.0f, 6.0f).both_arms(44, 66, -15.0f);
        d.lids(44, 66, 0.5f).blink(70).tail_sway(40, n, 8.0f, 35.0f);
    };
    // A lap of honour: strutting once round in a circle, chin up, back to the
    // front for a sparkle and a wink.
    r["strut_lap"] = [](Draft& d) {
        const float n = d.end();
        steps_over(d, 0, 64, 22.0f, 0.016f, 14.0f, 6.0f);
        d.key(cog, Channel::TurnY, {{0, 0}, {64, 360}});
        d.lean(0, 64, -4.0f).turn_head(0, n - 4, 0.0f, -7.0f).eyes(0, n - 4, 5).smile(0, n, 0.6f);
        d.glow(68, 80, 1.0f);
        d.key("ctrl_lid_L", Channel::MoveX, {{67, 0}, {70, 1.0f}, {74, 1.0f}, {77, 0}});
        d.tail_sway(0, n, 10.0f, 21.0f);
    };
    // A quick swat: the right paw cocked high, then swiped down and out.
    r["swat"] = [](Draft& d) {
        d.key("arm_R_01", Channel::TurnZ, {{0, 0}, {5, -110}, {9, -30}, {14, -40}, {22, 0}});
        d.key("arm_R_01", Channel::TurnY, {{0, 0}, {5, 20}, {9, 70}, {14, 40}, {22, 0}});
        d.key("arm_R_02", Channel::TurnZ, {{0, 0}, {5, -50}, {9, 0}});
        d.key(cog, Channel::TurnY, {{0, 0}, {5, 10}, {9, -12}, {16, -4}, {22, 0}});
        d.key(cog, Channel::TurnX, {{0, 0}, {5, -3}, {9, 8}, {18, 0}});
        d.squash(9, 0.08f, 3.0f, 8.0f).eyes(1, 14, 4, 1.0f);
        ears_back(d, 1, 10, 20.0f);
    };
    // Pinned it: landed on the catch with both paws, a peek under them, then
    // scooped up to the chest, delighted.
    r["pounce_catch"] = [](Draft& d) {
        const float n = d.end();
        landing(d, 0.18f);
        d.both_arms(0, 44, 50.0f, 85.0f, 10.0f, 3.0f).lean(0, 40, 18.0f, 0.0f, 3.0f);
        d.turn_head(18, 42, 0.0f, 16.0f).gaze(18, 42, 0.0f, -0.8f, false);
        ears_forward(d, 16, 42, 12.0f);
        d.sway("tail_05", Channel::TurnZ, 10, 44, 14.0f, 8.0f);
        d.both_arms(41, n - 2, 45.0f, 70.0f, 90.0f, 4.0f).lean(42, n - 2, -4.0f);
        d.squash(45, 0.08f, 3.0f, 8.0f).eyes(44, n - 2, 1).smile(44, n, 1.0f);
        d.ear(0, 46).ear(1, 47);
    };
    // Dropping to a gallop: a crouch, then the spring forward into the
    // gallop's lean, bound and squash.
    r["gallop_drop"] = [](Draft& d) {
        d.key(cog, Channel::TurnX, {{0, 0}, {4, -4}, {14, 12}});
        d.key(cog, Channel::Squash, {{0, 0}, {4, -0.1f}, {9, 0.08f}, {14, 0.06f}});
        d.key(cog, Channel::MoveY, {{0, 0}, {4, -0.02f}, {10, 0.04f}, {14, 0.03f}});
        d.key("leg_L", Channel::TurnX, {{0, 0}, {4, 10}, {10, -20}, {14, 0}});
        d.key("leg_R", Channel::TurnX, {{0, 0}, {4, 10}, {10, 15}, {14, 0}});
        d.mouth(6, d.end(), 1, 0.3f).eyes(0, 6, 4, 2.0f);
    };
    // Rising out of the gallop: one last stride, the lean comes up, a settle.
    r["gallop_rise"] = [](Draft& d) {
        d.key(cog, Channel::TurnX, {{0, 12}, {8, 4}, {14, -3}, {20, 0}});
        d.key(cog, Channel::Squash, {{0, 0.06f}, {6, -0.08f}, {12, 0.04f}, {20, 0}});
        d.key(cog, Channel::MoveY, {{0, 0.03f}, {6, -0.015f}, {12, 0.005f}, {20, 0}});
        d.key("leg_L", Channel::TurnX, {{0, 0}, {6, -20}, {12, 0}});
        d.key("leg_R", Channel::TurnX, {{0, 0}, {8, 14}, {14, 0}});
        d.mouth(0, 12, 1, 0.3f);
    };
    // Skidding to a stop out of a gallop: leaning back, paws braced forward,
    // arms out, the dust at the start; a lurch forward and a settle.
    r["gallop_skid"] = [](Draft& d) {
        const float n = d.end();
        d.key(cog, Channel::TurnX,
              {{0, 12}, {4, -16}, {14, -18}, {20, -10}, {24, 6}, {30, -2}, {36, 0}});
        d.key(cog, Channel::Squash,
              {{0, 0.06f}, {2, -0.12f}, {10, -0.05f}, {22, -0.02f}, {26, 0.04f}, {34, 0}});
        d.key(cog, Channel::MoveY, {{0, 0.03f}, {3, -0.02f}, {22, -0.01f}, {30, 0}});
        d.leg(0, 0.5f, 24, 30.0f, 3.0f).leg(1, 0.5f, 24, 30.0f, 3.0f);
        d.both_arms(1, 26, 70.0f, 50.0f, 0.0f, 3.0f);
        d.arm_sway(0, 4, 24, 10.0f, 8.0f).arm_sway(1, 4, 24, 10.0f, 8.0f, pi);
        d.eyes(1, 22, 4, 1.0f).mouth(1, 22, 4, 0.6f, 0.0f, 1.0f);
        ears_back(d, 1, 22, 20.0f);
        lash(d, 2, 30, 12.0f, 10.0f);
        d.blink(30).smile(30, n, 0.5f);
    };
    // Snubbing: chin up, a turn of the back, a peek over the shoulder to check
    // it is noticed, a haughty flick away again, and round to the front at last.
    r["snub_turn"] = [](Draft& d) {
        const float n = d.end();
        d.turn_head(4, 100, 0.0f, -10.0f).eyes(6, 100, 5).lids(6, 100, 0.55f);
        d.key(
            cog, Channel::TurnY,
            {{8, 0}, {28, 160}, {60, 160}, {66, 150}, {86, 150}, {92, 160}, {100, 160}, {116, 0}});
        d.hold("crown", Channel::TurnY, 62, 86, -55.0f, 6.0f).gaze(62, 84, -0.6f, 0.0f, false);
        d.eyes(86, 96, 2, 1.0f).nod(90, -8.0f);
        lash(d, 10, 110, 14.0f, 30.0f);
        d.eyes(104, n, 5).smile(104, n, 0.3f);
    };
    // Sniffing something and regretting it: nose down and little sniffs, then
    // a recoil, eyes screwed shut, ears back, a paw fanning the air, a head shake.
    r["sniff_stink"] = [](Draft& d) {
        d.key(cog, Channel::TurnX,
              {{0, 0}, {8, 14}, {48, 14}, {52, -14}, {60, -10}, {86, -8}, {96, 0}});
        d.turn_head(4, 50, 0.0f, 12.0f).gaze(6, 50, 0.0f, -0.6f, false);
        for (const float f : {16.0f, 22.0f, 28.0f, 36.0f, 42.0f})
            d.nod(f, 4.0f);
        d.mouth(10, 50, 7);
        ears_forward(d, 4, 48, 12.0f);
        d.squash(52, -0.1f, 2.0f, 8.0f).eyes(52, 96, 2, 1.0f).mouth(52, 100, 2);
        ears_back(d, 52, 100, 25.0f);
        d.arm(1, 56, 98, 80.0f, 70.0f, 60.0f, 5.0f);
        d.sway("arm_R_02", Channel::TurnZ, 60, 96, 25.0f, 8.0f);
        d.shake(98, 114, 5.0f, 6.0f).blink(118);
    };
    // The frightened crab hop: arched tall and side on, ears back, tail
    // bristling, three stiff sideways hops, then a sheepish shuffle back.
    r["crab_hop"] = [](Draft& d) {
        const float n = d.end();
        d.eyes(2, 90, 4).hold(cog, Channel::Squash, 6, 86, 0.12f, 6.0f);
        d.hold(cog, Channel::TurnY, 4, 90, 70.0f, 6.0f).both_arms(4, 90, -15.0f);
        ears_back(d, 4, 90, 25.0f);
        lash(d, 10, 90, 10.0f, 8.0f);
        d.hop(20, 30, 0.06f).hop(38, 48, 0.06f).hop(58, 69, 0.08f);
        d.key(cog, Channel::MoveX,
              {{20, 0},
               {30, 0.06f},
               {38, 0.06f},
               {48, 0},
               {58, 0},
               {69, -0.06f},
               {88, -0.06f},
               {102, 0}});
        d.sway("leg_L", Channel::TurnX, 88, 102, 12.0f, 7.0f)
            .sway("leg_R", Channel::TurnX, 88, 102, 12.0f, 7.0f, pi);
        d.mouth(90, n, 2).blush(92, n, 0.5f).blink(96);
    };
    // Kneading: settled and leaning in, the front paws pressing in turn, a bob
    // with each press, eyes shut with pleasure, the tail slow.
    r["knead_biscuits"] = [](Draft& d) {
        const float n = d.end();
        d.lean(0, 128, 10.0f, 0.0f, 10.0f).hold(cog, Channel::MoveY, 0.5f, 128, -0.02f, 10.0f);
        d.both_arms(4, 128, 45.0f, 80.0f, 20.0f, 10.0f);
        d.sway("arm_L_01", Channel::TurnX, 14, 122, -20.0f, 24.0f, 0.0f, false);
        d.sway("arm_R_01", Channel::TurnX, 14, 122, -20.0f, 24.0f, pi, false);
        d.sway(cog, Channel::Squash, 14, 122, 0.03f, 12.0f, 0.0f, false);
        d.sway("crown", Channel::TurnX, 14, 122, 2.0f, 12.0f, 0.0f, false);
        d.eyes(10, 126, 1).smile(8, 130, 0.7f).tail_sway(0, n, 8.0f, n / 2.0f);
        d.ear(0, 80).ear(1, 84);
    };
    // Snapping at a fly: eyes and head follow it round, ears twitching, a crouch,
    // then a lunge that snaps it out of the air; it is held in the mouth a
    // while, then let go with a lick of the lips.
    r["fly_snap"] = [](Draft& d) {
        const float n = d.end();
        d.sway("ctrl_gaze", Channel::MoveX, 0, 62, 0.7f, 26.0f);
        d.sway("ctrl_gaze", Channel::MoveY, 0, 62, 0.4f, 17.0f, 1.0f);
        d.sway("crown", Channel::TurnY, 0, 62, 10.0f, 26.0f);
        d.sway("crown", Channel::TurnX, 0, 62, -6.0f, 17.0f, 1.0f);
        d.ear(0, 12).ear(1, 30).ear(0, 48);
        d.hold(cog, Channel::Squash, 40, 60, -0.08f, 6.0f);
        d.sway("tail_05", Channel::TurnZ, 40, 62, 16.0f, 6.0f);
        d.key(cog, Channel::TurnX, {{56, 0}, {60, -4}, {63, 14}, {66, 16}, {72, 6}, {80, 0}});
        d.key(cog, Channel::MoveY, {{58, 0}, {63, 0.05f}, {68, 0}});
        d.eyes(56, 66, 4, 1.0f)
            .mouth(58, 65, 4, 0.9f, 0.0f, 1.0f)
            .mouth(66, 112, 7, 0.0f, 0.0f, 1.0f);
        d.both_arms(56, 72, 70.0f, 80.0f, 30.0f, 3.0f);
        d.eyes(70, 112, 5).tail_sway(70, 112, 10.0f, 21.0f);
        d.nod(122, 8.0f).mouth(118, 128, 7, 0.3f, 0.0f, 2.0f).mouth(134, 140, 7, 0.2f, 0.0f, 2.0f);
        d.eyes(126, n - 2, 1).smile(126, n, 0.8f);
    };
    // Loafing: paws tucked away, sunk low, eyes closing slowly, dozing with
    // slow breaths and an ear twitch, then stirring awake.
    r["loaf_doze"] = [](Draft& d) {
        const float n = d.end();
        d.hold(cog, Channel::MoveY, 4, 150, -0.05f, 20.0f)
            .hold(cog, Channel::Squash, 4, 150, -0.1f, 20.0f);
        d.both_arms(4, 150, -15.0f, 40.0f, 70.0f, 16.0f)
            .leg(0, 6, 150, 20.0f, 16.0f)
            .leg(1, 6, 150, 20.0f, 16.0f);
        d.lids(10, 152, 1.0f, 0.0f, 40.0f).eyes(40, 150, 2, 8.0f);
        d.sway(cog, Channel::Squash, 40, 140, 0.03f, 50.0f);
        d.turn_head(10, 150, 0.0f, 12.0f, 4.0f, 20.0f).smile(20, 150, 0.4f);
        d.ear(0, 90).ear(0, 96).ear(1, 156).ear(0, 157).blink(158);
        d.tail_sway(0, n, 5.0f, n / 2.0f);
    };
    // Scolding its own tail: a look back over the shoulder, a wagging paw and
    // chattering mouth, the tail lashing back; a huff and round to the front.
    r["tail_scold"] = [](Draft& d) {
        d.hold(cog, Channel::TurnY, 10, 120, 25.0f, 10.0f);
        d.turn_head(12, 120, 45.0f, 0.0f, 0.0f, 10.0f).gaze(14, 120, 0.9f, -0.3f, false);
        d.arm(1, 30, 110, 100.0f, 50.0f, 40.0f, 6.0f);
        d.sway("arm_R_02", Channel::TurnZ, 36, 104, 20.0f, 8.0f);
        d.mouth(30, 108, 1, 0.2f).sway("ctrl_mouth", Channel::MoveY, 32, 106, 0.25f, 7.0f);
        d.lids(20, 110, 0.4f);
        ears_back(d, 20, 110, 20.0f);
        lash(d, 0, 112, 16.0f, 12.0f);
        d.squash(116, -0.08f, 3.0f, 8.0f).eyes(114, 122, 2, 2.0f).turn_head(114, 136, 0.0f, -8.0f);
    };
    return r;
}

}  // namespace quenlo::maker
