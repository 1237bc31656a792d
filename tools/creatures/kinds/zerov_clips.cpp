// The melon's clips: laid back, every move a little slower than it needs to
// be, and the shades pushed up or glinting at the end of anything cool.

#include "kinds/zerov_clips.hpp"

#include <numbers>

#include "maker/core_clips.hpp"

namespace quenlo::maker {

namespace {

constexpr int left = 0, right = 1;

// The juice box in the right hand from f0 to f1 (to the end when f1 is past
// it), growing out of the hand and shrinking back over `ramp` frames.
void show_juice(Draft& d, float f0, float f1, float ramp = 3.0f) {
    const float hidden = juice_hidden - 1.0f;  // the Grow channel adds to a scale of 1
    std::vector<Key> keys;
    if (f0 <= 0.0f) {
        keys.push_back({0.0f, 0.0f});
    } else {
        keys.push_back({f0, hidden});
        keys.push_back({f0 + ramp, 0.0f});
    }
    if (f1 < d.end()) {
        keys.push_back({f1 - ramp, 0.0f});
        keys.push_back({f1, hidden});
    } else {
        keys.push_back({d.end(), 0.0f});
    }
    d.key(juice_bone, Channel::Grow, std::move(keys));
}

// A pose of the right arm: raised, turned forward and bent as `Draft::arm`
// takes them, the upper arm pitched forward, the hand turned.
struct ArmPose {
    float raise = 0, forward = 0, bend = 0, pitch = 0, wrist = 0;
};
// The box held upright in front of the chest, and raised beside the mouth
// with its straw across to the lips.
constexpr ArmPose box_in_front{20.0f, 80.0f, 10.0f, 0.0f, 30.0f};
constexpr ArmPose box_at_mouth{15.0f, 105.0f, 60.0f, 30.0f, 90.0f};

// The right arm through a sequence of poses, eased from one to the next.
void right_arm_through(Draft& d, const std::vector<std::pair<float, ArmPose>>& poses) {
    const Limb& a = d.body().arms[1];
    std::array<std::vector<Key>, 5> keys;
    for (const auto& [f, p] : poses) {
        keys[0].push_back({f, -p.raise});  // the right arm: turns mirrored
        keys[1].push_back({f, p.forward});
        keys[2].push_back({f, -p.bend});
        keys[3].push_back({f, p.pitch});
        keys[4].push_back({f, p.wrist});
    }
    d.key(a.upper, Channel::TurnZ, keys[0]).key(a.upper, Channel::TurnY, keys[1]);
    d.key(a.fore, Channel::TurnZ, keys[2]).key(a.upper, Channel::TurnX, keys[3]);
    d.key(a.end, Channel::TurnZ, keys[4]);
}

// One pull on the straw at `f`: cheeks in, a pout, the lids easing down.
void sip(Draft& d, float f) {
    d.mouth(f - 6.0f, f + 6.0f, 7, 0.0f, 0.0f, 2.0f);
    d.key(d.body().cog, Channel::Squash, {{f - 6, 0}, {f - 1, 0.05f}, {f + 3, -0.03f}, {f + 8, 0}});
    d.lids(f - 6.0f, f + 8.0f, 0.45f, 0.0f, 3.0f);
}

// The shades pushed up by the rim with one hand, landing on `f`.
void push_glasses(Draft& d, float f, int side = right) {
    d.arm(side, f - 10.0f, f + 7.0f, 60.0f, 50.0f, 120.0f, 6.0f);
    d.hold(d.body().arms[std::size_t(side)].upper, Channel::TurnX, f - 10.0f, f + 7.0f, 30.0f,
           6.0f);
    d.key(d.body().glasses, Channel::MoveY, {{f - 2, 0}, {f, 0.008f}, {f + 4, 0}});
    d.glasses(f - 1.0f, f + 8.0f, 1.0f);
    d.nod(f + 1.0f, 5.0f);
}

// A glint off the shades on `f`, with proud eyes after it.
void glint(Draft& d, float f, float hold = 14.0f) {
    d.glasses(f - 2.0f, f + 8.0f, 1.2f);
    d.eyes(f, f + hold, 5);
}

// A snap of the fingers of one hand on `f`.
void snap(Draft& d, int side, float f) {
    d.flick(side, f);
    d.key(d.body().arms[std::size_t(side)].end, Channel::TurnX, {{f - 2, 0}, {f, -25}, {f + 4, 0}});
}

// Both hands clasped behind the head, elbows out to the sides; `raise_deg`
// less what other moves already raise the arms by.
void hands_behind(Draft& d, float f0, float f1, float ramp = 5.0f, float raise_deg = 125.0f) {
    for (int side = 0; side < 2; ++side)
        d.arm(side, f0, f1, raise_deg, -50.0f, 125.0f, ramp);
}

// The right hand raised `raise_deg` for a last snap on `f`, the shades glinting;
// the snap's flick raises it 45 degrees more, so past 80 the hand ends in the head.
void snap_to_finish(Draft& d, float f, float raise_deg) {
    d.arm(right, f - 9.0f, f + 8.0f, raise_deg, 30.0f, 45.0f, 5.0f);
    snap(d, right, f);
    glint(d, f);
}

// The glasses lowered down the nose, to look over them.
void glasses_down(Draft& d, float f0, float f1, float ramp = 6.0f) {
    const std::string& g = d.body().glasses;
    d.hold(g, Channel::MoveY, f0, f1, -0.035f, ramp);
    d.hold(g, Channel::MoveZ, f0, f1, 0.012f, ramp);
    d.hold(g, Channel::TurnX, f0, f1, 14.0f, ramp);
}

// Both hands in front of the belly from f0 to f1.
void hands_on_belly(Draft& d, float f0, float f1) {
    for (int side = 0; side < 2; ++side) {
        d.arm(side, f0, f1, 10.0f, 110.0f, 65.0f, 6.0f);
        d.hold(d.body().arms[std::size_t(side)].upper, Channel::TurnX, f0, f1, 30.0f, 6.0f);
    }
}

// Hands drumming on the belly, `beat` frames a hit, alternating.
void bongos(Draft& d, float f0, float f1, float beat) {
    const Body& b = d.body();
    int k = 0;
    for (float f = f0; f <= f1; f += beat, ++k) {
        const int side = k % 2;
        const float s = side == left ? 1.0f : -1.0f;
        d.key(b.arms[std::size_t(side)].fore, Channel::TurnZ,
              {{f - beat * 0.6f, 0}, {f - 2, s * 25.0f}, {f, -s * 8.0f}, {f + 3, 0}});
        d.key(b.cog, Channel::Squash, {{f - 1, 0}, {f + 1, -0.03f}, {f + 4, 0}});
    }
}

}  // namespace

void juice_cheers(Draft& d) {
    // The box held up high toward the viewer, a clink on the ting, then a sip.
    show_juice(d, 0, 56, 4.0f);
    d.arm(right, 4, 40, 120.0f, 45.0f, 30.0f, 7.0f).lean(6, 40, -4.0f, 4.0f, 8.0f);
    d.key(d.body().arms[1].upper, Channel::TurnZ, {{18, 0}, {22, 8}, {24, -6}, {28, 0}});
    d.squash(24, 0.06f, 4.0f, 8.0f);
    glint(d, 24, 18.0f);
    d.nod(27, 8.0f).smile(2, 60, 0.8f);
    d.brows(20, 36, 0.015f);
    right_arm_through(d, {{36, {}}, {42, box_at_mouth}, {50, box_at_mouth}, {56, {}}});
    d.turn_head(38, 52, 0, 6.0f, -4.0f, 4.0f);
    sip(d, 44);
}

Recipes zerov_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.015f).sway("crown", Channel::TurnZ, 0, d.end(), 2.0f, d.end(), 0.0f, false);
        d.smile(0, d.end(), 0.4f);
    };
    r["hands_behind_head"] = [](Draft& d) {
        hands_behind(d, 6, 84, 10.0f);
        d.lean(10, 84, -6.0f).lids(10, 84, 0.4f).smile(0, d.end(), 0.8f);
    };
    r["shaka"] = [](Draft& d) {
        d.arm(1, 6, 54, 80.0f, 40.0f, 50.0f, 6.0f)
            .sway("hand_R", Channel::TurnZ, 12, 50, 20.0f, 8.0f);
        d.turn_head(6, 54, 0, 0, -8.0f).smile(0, d.end(), 1.0f).glasses(20, 30, 1.0f);
    };
    r["finger_guns"] = [](Draft& d) {
        // Both hands pointed forward, a "pew" from each, and a cool nod.
        d.arm(0, 4, 34, 40.0f, 80.0f, 0.0f, 5.0f).arm(1, 4, 34, 40.0f, 80.0f, 0.0f, 5.0f);
        d.flick(1, 14).flick(0, 22).nod(28, 8.0f).smile(0, d.end(), 1.0f).glasses(12, 18, 1.2f);
        d.lean(4, 34, -4.0f, 4.0f);
    };
    // Setting off: a shift of weight back, then leaning into the first steps.
    r["walk_start"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.key(b.cog, Channel::TurnX, {{0, 0}, {8, -4}, {16, 6}, {24, 3}, {36, 3}});
        d.key(b.cog, Channel::Squash, {{0, 0}, {8, -0.06f}, {14, 0.04f}, {20, 0}});
        for (int side = 0; side < 2; ++side) {
            const float phase = side == 0 ? 0.0f : std::numbers::pi_v<float>;
            d.sway(b.legs[std::size_t(side)].upper, Channel::TurnX, 12, n, -24.0f, 24.0f, phase,
                   false);
            d.arm_sway(side, 12, n, 18.0f, 24.0f, phase + std::numbers::pi_v<float>);
        }
        d.glasses(8, 18, 0.8f);
    };
    // Coming to a stop: the last step lands, the body tips on and rocks back.
    // The stop with either foot last (0 the left).
    auto stop = [](int last) {
        return [last](Draft& d) {
            const Body& b = d.body();
            const float s = last == 0 ? 1.0f : -1.0f;
            d.key(b.cog, Channel::TurnX, {{0, 4}, {10, 8}, {18, -3}, {26, 1}, {36, 0}});
            d.key(b.legs[0].upper, Channel::TurnX, {{0, -22 * s}, {10, 6 * s}, {18, 0}});
            d.key(b.legs[1].upper, Channel::TurnX, {{0, 22 * s}, {12, -4 * s}, {20, 0}});
            d.key(b.arms[0].upper, Channel::TurnY, {{0, -15 * s}, {10, 6 * s}, {20, 0}});
            d.key(b.arms[1].upper, Channel::TurnY, {{0, 15 * s}, {10, -6 * s}, {20, 0}});
            d.squash(12, -0.08f, 3.0f, 10.0f).nod(14, 6.0f);
        };
    };
    r["walk_stop"] = stop(0);
    r["walk_stop_right"] = stop(1);
    // Turning round: the eyes and head lead, the body swings after them and
    // overshoots a touch, one foot lifting to step round.
    r["walk_turn"] = [](Draft& d) {
        const Body& b = d.body();
        d.gaze(0, 16, 0.9f, 0.0f, false).turn_head(2, 18, 24.0f, 0, 0, 4.0f);
        d.key(b.cog, Channel::TurnY, {{0, 0}, {5, -6}, {14, 38}, {20, 30}, {30, 0}});
        d.pulse(b.legs[1].upper, Channel::TurnX, 6, 11, 18, -30.0f);
        d.squash(5, -0.06f, 3.0f, 8.0f);
        d.arm(0, 4, 20, 35.0f).arm(1, 4, 20, 35.0f);
    };
    // Jogging (loops): quick strides, elbows bent, a bounce on each footfall.
    r["jog"] = [](Draft& d) {
        const float n = d.end();
        stepping(d, 32.0f, 0.03f, 34.0f, 2.0f, 0.06f);
        d.lean(0, n, 8.0f).arm(0, 0, n, 10.0f, 0.0f, 70.0f).arm(1, 0, n, 10.0f, 0.0f, 70.0f);
    };
    // A cool landing: arms out for balance, a recovery, then the glasses pushed up.
    r["land_cool"] = [](Draft& d) {
        landing(d, 0.2f);
        d.arm(0, 0, 16, 60.0f).arm(1, 0, 16, 60.0f);
        d.eyes(16, 48, 5).smile(16, 48, 0.5f);
        push_glasses(d, 34);
        glint(d, 36);
    };
    // Held and relaxed (loops): hands behind the head, legs crossed, swinging.
    r["grabbed_chill"] = [](Draft& d) {
        const float n = d.end();
        dangling(d, 6.0f);
        hands_behind(d, 0, n, 5.0f, 65.0f);  // dangling raises them 60
        d.lids(0, n, 0.3f).smile(0, n, 0.6f);
    };
    // A cool yawn: a stretch with the arms up, then a shake back to cool.
    r["yawn_stretch_cool"] = [](Draft& d) {
        yawning(d, 0, 42);
        d.shake(40, 56, 5.0f, 5.0f).smile(48, d.end(), 0.6f).glasses(46, 60, 0.8f);
    };
    // Lounging asleep: hands behind the head, a snore.
    r["sleep_lounge"] = [](Draft& d) {
        const float n = d.end();
        asleep(d);
        hands_behind(d, 0, n, 16.0f);
        d.lean(0, n, -8.0f, 0.0f, 20.0f).mouth(66, 82, 1, 0.3f, 0.0f, 4.0f);
    };
    // The juice box up to the mouth with the right hand, two long pulls on
    // the straw, an "ahh" between them; the box put away and the shades
    // pushed up with the free hand.
    r["sip_juice"] = [](Draft& d) {
        show_juice(d, 10, 80, 4.0f);
        right_arm_through(d, {{2, {}},
                              {14, box_in_front},
                              {21, box_at_mouth},
                              {33, box_at_mouth},
                              {40, box_in_front},
                              {48, box_at_mouth},
                              {61, box_at_mouth},
                              {68, box_in_front},
                              {76, box_in_front},
                              {84, {}}});
        d.gaze(4, 18, -0.4f, -0.3f, false);
        for (const float f : {26.0f, 54.0f}) {
            sip(d, f);
            d.turn_head(f - 6.0f, f + 8.0f, 0, 6.0f, -4.0f, 4.0f);
        }
        d.lean(34, 46, -5.0f, 0.0f, 4.0f).eyes(34, 46, 1).smile(34, 46, 1.0f);
        d.smile(62, 90, 0.8f);
        push_glasses(d, 86, left);
    };
    // Held by the top and spinning round: one hand clutching the shades to
    // the face, the other flapping, legs kicking (loops).
    r["grabbed_spin_grab_glasses"] = [](Draft& d) {
        const float n = d.end();
        dangling(d, 14.0f);
        d.sway(d.body().cog, Channel::TurnY, 0, n, 40.0f, n / 2.0f, 0.0f, false);
        // The right hand on the shades' rim, as when it pushes them up, on top of
        // the dangling arms' raise.
        d.arm(right, 0, n, 0.0f, 50.0f, 120.0f).arm(left, 0, n, 70.0f);
        d.hold(d.body().arms[1].upper, Channel::TurnX, 0, n, 30.0f);
        d.sway(d.body().arms[0].upper, Channel::TurnZ, 0, n, 30.0f, n / 3.0f, 0.0f, false);
        d.kick(0, n, n / 3.0f);
        d.eyes(0, n, 4).mouth(0, n, 4, 0.6f);
        d.hold(d.body().glasses, Channel::MoveY, 0, n, 0.006f);
    };
    // A high five that barely bothers: the right hand drifts up, meets the
    // other hand on the beat, and drops; the eyes hardly open.
    r["lazy_high_five"] = [](Draft& d) {
        d.arm(right, 2, 30, 125.0f, 20.0f, 15.0f, 10.0f);
        d.key(d.body().arms[1].upper, Channel::TurnZ, {{17, 0}, {20, -12}, {24, 4}, {28, 0}});
        d.squash(20, -0.05f, 2.0f, 8.0f).nod(21, 6.0f);
        d.lean(2, 32, -3.0f, -4.0f, 8.0f).lids(0, d.end(), 0.45f).smile(0, d.end(), 0.8f);
        glint(d, 22);
    };
    // Snapping on the beat with the right hand, a nod on every snap.
    r["snap_nod"] = [](Draft& d) {
        d.arm(right, 0, 54, 15.0f, 40.0f, 70.0f, 6.0f).lids(0, 60, 0.4f).smile(0, 66, 0.8f);
        for (const float f : {8.0f, 20.0f, 32.0f, 44.0f}) {
            snap(d, right, f);
            d.nod(f + 1.0f, 9.0f);
            d.key(d.body().cog, Channel::MoveY, {{f - 3, 0}, {f + 1, -0.012f}, {f + 6, 0}});
        }
        d.arm_sway(left, 0, 56, 10.0f, 24.0f);
        d.sway(d.body().cog, Channel::TurnZ, 0, 56, 3.0f, 24.0f);
    };
    // Peeking over the shades: they slide down the nose, the brows go up, the
    // eyes look over the rims; then a push back up on the event.
    r["glasses_peek"] = [](Draft& d) {
        glasses_down(d, 4, 38);
        d.brows(8, 36, 0.02f);
        d.turn_head(4, 38, 0, 10.0f, 4.0f, 6.0f).gaze(6, 36, 0.0f, 0.55f, false);
        d.eyes(8, 36, 4).glasses(6, 36, 0.0f, 0.7f);
        push_glasses(d, 39);
        d.smile(40, 54, 0.8f);
    };
    // A hair flick, melon style: a toss of the head that swings its stem's
    // leaf over, the right hand sweeping up past the temple, a smug look.
    r["leaf_flick"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.head, Channel::TurnZ, {{4, 0}, {10, 6}, {15, -14}, {22, -10}, {32, 0}});
        d.key("leaf", Channel::TurnZ,
              {{8, 0}, {12, 20}, {16, -50}, {21, 25}, {25, -12}, {29, 5}, {34, 0}});
        d.arm(right, 6, 26, 120.0f, 20.0f, 60.0f, 5.0f);
        d.key(b.arms[1].upper, Channel::TurnZ, {{8, 0}, {13, -20}, {18, 0}});
        d.squash(15, -0.04f, 2.0f, 6.0f).smile(12, 36, 0.9f);
        glint(d, 18);
    };
    // Sunbathing: leaning back, hands behind the head, face up to the sun,
    // one knee up, the shades catching the light now and then.
    r["sunbathe"] = [](Draft& d) {
        d.lean(0, 120, -9.0f, 0.0f, 16.0f).turn_head(0, 120, 0, -12.0f, 0.0f, 18.0f);
        hands_behind(d, 4, 114, 16.0f);
        d.breathe(0.02f).lids(10, 110, 0.6f, 0.0f, 12.0f).smile(0, 120, 0.9f);
        d.glasses(30, 44, 0.9f).glasses(76, 90, 0.9f);
        d.leg(left, 10, 110, 12.0f, 14.0f);
    };
    // A slow dance: hips swaying, arms loose in front, head nodding on the
    // beat, and a snap to finish.
    r["slow_dance"] = [](Draft& d) {
        const Body& b = d.body();
        d.sway(b.cog, Channel::TurnZ, 0, 104, 7.0f, 40.0f);
        d.sway(b.cog, Channel::MoveX, 0, 104, 0.02f, 40.0f);
        d.sway(b.cog, Channel::MoveY, 0, 104, 0.01f, 20.0f, pi / 2.0f);
        d.sway(b.head, Channel::TurnZ, 0, 104, -4.0f, 40.0f, 0.6f);
        d.arm(left, 0, 104, 45.0f, 45.0f, 60.0f, 12.0f)
            .arm(right, 0, 104, 45.0f, 45.0f, 60.0f, 12.0f);
        d.arm_sway(left, 0, 104, 18.0f, 40.0f).arm_sway(right, 0, 104, 18.0f, 40.0f);
        d.kick(8, 100, 40.0f);
        d.eyes(6, 104, 2).smile(0, 120, 1.0f);
        snap_to_finish(d, 110, 80.0f);
    };
    // Air guitar: the left hand on the neck out to the side, the right
    // strumming at the belly on every strum, head banging; the right arm
    // thrown up for the last chord.
    r["air_guitar"] = [](Draft& d) {
        const Body& b = d.body();
        d.arm(left, 2, 58, 35.0f, 35.0f, 25.0f, 6.0f).arm(right, 2, 56, 10.0f, 70.0f, 75.0f, 6.0f);
        d.lean(4, 58, -5.0f, -6.0f, 8.0f);
        for (const float f : {12.0f, 20.0f, 28.0f, 36.0f, 44.0f, 52.0f}) {
            d.key(b.arms[1].fore, Channel::TurnZ,
                  {{f - 4, 0}, {f - 1, -30}, {f + 2, 12}, {f + 4, 0}});
            d.nod(f, 10.0f);
            d.key(b.cog, Channel::Squash, {{f - 1, 0}, {f + 1, -0.04f}, {f + 4, 0}});
        }
        d.sway(b.arms[0].fore, Channel::TurnZ, 10, 56, 8.0f, 8.0f);
        d.mouth(10, 56, 4, 0.6f).eyes(10, 56, 2);
        d.arm(right, 56, 76, 165.0f, 5.0f, 10.0f, 6.0f).arm(left, 58, 76, 40.0f);
        d.squash(60, 0.07f, 4.0f, 10.0f).eyes(58, 76, 5).smile(58, 78, 1.0f);
    };
    // Moonwalking: gliding back on sliding feet, turned three-quarter, then a
    // spin to face front and the shades pushed up and glinting.
    r["moonwalk_lap"] = [](Draft& d) {
        const Body& b = d.body();
        d.key(b.cog, Channel::TurnY, {{0, 0}, {8, -35}, {60, -35}, {70, 10}, {76, 0}});
        d.key(b.cog, Channel::MoveX, {{0, 0}, {60, -0.08f}, {72, -0.08f}, {84, 0}});
        for (int side = 0; side < 2; ++side) {
            const float phase = side == 0 ? 0.0f : pi;
            d.sway(b.legs[std::size_t(side)].upper, Channel::TurnX, 6, 62, -18.0f, 16.0f, phase);
            d.sway(b.legs[std::size_t(side)].end, Channel::TurnX, 6, 62, 25.0f, 16.0f,
                   phase + 1.2f);
            d.arm_sway(side, 6, 62, 14.0f, 16.0f, phase + pi);
        }
        d.lean(6, 62, -5.0f).sway(b.cog, Channel::MoveY, 6, 62, 0.01f, 8.0f);
        d.lids(6, 62, 0.35f).smile(0, 84, 0.8f);
        push_glasses(d, 76);
        glint(d, 77);
    };
    // Polishing the shades: taken off and held out, breathed on, rubbed in
    // circles, held up to the light (the ting) and put back on.
    r["shades_polish"] = [](Draft& d) {
        const Body& b = d.body();
        const std::string& g = b.glasses;
        d.hold(g, Channel::MoveY, 10, 130, -0.2f, 12.0f)
            .hold(g, Channel::MoveZ, 10, 130, 0.1f, 12.0f);
        d.hold(g, Channel::MoveY, 96, 118, 0.1f, 6.0f);
        // The right hand lets go of the lens before it pushes the shades up: the
        // two poses added up would bury it in the face.
        d.arm(left, 8, 132, 35.0f, 80.0f, 70.0f, 10.0f)
            .arm(right, 8, 122, 35.0f, 80.0f, 70.0f, 8.0f);
        d.mouth(22, 36, 4, 0.5f).turn_head(20, 36, 0, 10.0f);
        d.sway(b.arms[1].fore, Channel::TurnZ, 40, 92, 20.0f, 12.0f);
        d.sway(b.arms[1].upper, Channel::TurnY, 40, 92, 12.0f, 12.0f, pi / 2.0f);
        d.gaze(14, 118, 0.0f, -0.4f, false).gaze(96, 118, 0.0f, 0.6f, false);
        d.arm(left, 96, 118, 40.0f).arm(right, 96, 118, 40.0f);
        d.glasses(104, 116, 1.2f).eyes(106, 124, 5);
        push_glasses(d, 128);
        d.smile(120, 152, 0.8f);
    };
    // Belly bongos: both hands drumming on the belly, faster toward the end,
    // then a snap and a glint.
    r["belly_bongos"] = [](Draft& d) {
        hands_on_belly(d, 4, 94);
        bongos(d, 10, 50, 8.0f);
        bongos(d, 56, 88, 4.0f);
        d.nod(26, 6.0f).nod(42, 6.0f).nod(64, 6.0f).nod(80, 6.0f);
        d.eyes(8, 90, 1).smile(0, 120, 1.0f);
        snap_to_finish(d, 98, 80.0f);
    };
    // Dozing off standing: the lids sink, the head nods down, a snore; the
    // shades slip, and a jolt awake catches them with a push and a glint.
    r["doze_catch"] = [](Draft& d) {
        const Body& b = d.body();
        d.lids(4, 100, 1.0f, 0.0f, 30.0f).turn_head(30, 100, 0, 16.0f, 5.0f, 20.0f);
        d.lean(30, 100, 5.0f, 0.0f, 20.0f).arm(left, 20, 100, -8.0f).arm(right, 20, 100, -8.0f);
        d.key(b.cog, Channel::Squash, {{30, 0}, {60, 0.03f}, {75, -0.03f}, {95, 0}});
        d.mouth(64, 80, 1, 0.35f, 0.0f, 5.0f);
        glasses_down(d, 50, 112, 14.0f);
        d.key(b.cog, Channel::MoveY, {{100, 0}, {104, 0.03f}, {110, 0}});
        d.squash(104, 0.08f, 3.0f, 8.0f).eyes(102, 114, 4);
        d.brows(102, 114, 0.02f, 2.0f);
        push_glasses(d, 117);
        glint(d, 118, 20.0f);
        d.smile(118, 150, 0.7f);
    };
    // A coin flip with the ball: taken in the right hand (tap), flicked up
    // high (tap_2), watched going up and coming down.
    r["air_coin_flip"] = [](Draft& d) {
        d.arm(right, 30, 72, 25.0f, 60.0f, 50.0f, 8.0f).gaze(30, 70, -0.4f, -0.3f);
        d.key(d.body().arms[1].upper, Channel::TurnZ,
              {{70, 0}, {74, 10}, {77, -110}, {84, -95}, {100, 0}});
        d.key(d.body().arms[1].fore, Channel::TurnZ, {{70, 0}, {74, -25}, {78, 10}, {86, 0}});
        d.squash(46, -0.04f, 3.0f, 6.0f).squash(77, 0.06f, 4.0f, 8.0f);
        d.gaze(78, 112, -0.2f, 0.9f)
            .key(d.body().head, Channel::TurnX, {{76, 0}, {84, -14}, {100, -10}, {112, 0}});
        d.smile(0, 126, 0.8f).glasses(84, 96, 0.8f).eyes(100, 120, 5);
    };
    // Buffing the nails: fingertips rubbed on the chest, then held out to
    // admire, a blow on them (the tap), a smug glint.
    r["nail_buff"] = [](Draft& d) {
        const Body& b = d.body();
        d.arm(right, 6, 58, 30.0f, 75.0f, 110.0f, 8.0f);
        d.sway(b.arms[1].upper, Channel::TurnZ, 14, 54, 8.0f, 8.0f);
        d.arm(right, 58, 104, 55.0f, 70.0f, 60.0f, 8.0f).gaze(60, 100, -0.5f, 0.1f);
        d.mouth(74, 82, 7, 0.0f, 0.0f, 2.0f).nod(77, -5.0f);
        d.lids(8, 56, 0.4f).smile(0, 114, 0.8f);
        glint(d, 90, 20.0f);
    };
    // Watching the clouds: leaning back, the eyes drifting across the sky,
    // pointing one out with the left hand, then the shades pushed up.
    r["cloud_gaze"] = [](Draft& d) {
        d.lean(0, 150, -8.0f, 0.0f, 16.0f).breathe(0.02f);
        d.gaze(8, 60, 0.5f, 0.8f).gaze(56, 136, -0.5f, 0.8f);
        d.arm(left, 66, 104, 140.0f, 25.0f, 10.0f, 8.0f);
        d.sway(d.body().arms[0].fore, Channel::TurnZ, 76, 100, 10.0f, 12.0f);
        d.smile(0, 165, 0.9f).blink(40).blink(120);
        push_glasses(d, 144);
    };
    // A short cool remark: a brow up, a tilt, a little point with the right hand.
    r["remark_cool"] = [](Draft& d) {
        d.arm(right, 2, 30, 35.0f, 50.0f, 45.0f, 5.0f);
        d.key(d.body().arms[1].fore, Channel::TurnZ, {{10, 0}, {14, -15}, {18, 0}});
        d.brows(4, 28, 0.02f);
        d.turn_head(2, 32, 6.0f, 0.0f, 6.0f, 5.0f).smile(0, 36, 0.9f).nod(15, 5.0f);
        d.glasses(12, 22, 0.9f);
    };
    return r;
}

}  // namespace quenlo::maker
