// Hand drafts of the shared mood clips: being petted, a sad droop, dancing,
// keeping quiet while the user is in a call, staying calm through a Focus, and
// the shake at a new colour.

#include "maker/core_clips.hpp"

namespace quenlo::maker {

void add_mood_recipes(Recipes& r) {
    // Petted (loops): eyes shut happily, blushing, the head tipped up into the
    // hand and rubbing from side to side, a purring bounce, hands clasped.
    r["pet_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.eyes(0, n, 1).blush(0, n, 0.7f).smile(0, n, 1.0f);
        d.turn_head(0, n, 0, -8.0f, 10.0f);
        d.sway(b.head, Channel::TurnZ, 0, n, 6.0f, n, 0.0f, false);
        d.sway(b.head, Channel::TurnY, 0, n, 4.0f, n, pi / 2.0f, false);
        d.sway(b.cog, Channel::TurnZ, 0, n, 4.0f, n, 0.3f, false);
        d.sway(b.cog, Channel::Squash, 0, n, 0.035f, n / 4.0f, 0.0f, false);
        d.lean(0, n, -4.0f);
        d.both_arms(0, n, 10.0f, 75.0f, 25.0f);
        d.tail_sway(0, n, 10.0f, n).leaf(0, 0, n, 12.0f).leaf(1, 0, n, 12.0f);
    };
    // A sad droop that stays (its last frame holds): a sigh that lifts then
    // sinks, the body slumping forward, head down, lids heavy, the mouth turned
    // down, arms hanging; a sniff at "drip", when the drop falls.
    r["sad_droop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.film(0, n, 1.0f, 0.0f, 2);
        d.key(b.cog, Channel::Squash,
              {{0, 0}, {8, 0.05f}, {16, -0.06f}, {30, -0.09f}, {45, -0.09f}});
        d.key(b.cog, Channel::MoveY, {{0, 0}, {8, 0.005f}, {24, -0.01f}});
        d.key(b.cog, Channel::TurnX, {{0, 0}, {8, -3}, {26, 8}});
        d.key(b.head, Channel::TurnX, {{0, 0}, {8, -5}, {28, 18}, {36, 16}, {40, 11}, {44, 16}});
        d.turn_head(20, n, 0, 0, 6.0f, 10.0f);
        d.lids(6, n, 0.5f, 0.0f, 10.0f)
            .mouth(4, n, 0, 0.0f, -0.8f, 8.0f)
            .brows(6, n, -0.008f, 10.0f);
        d.gaze(10, n, -0.2f, -0.5f, false);
        d.both_arms(6, n, -18.0f, 0.0f, 12.0f, 12.0f);
        d.squash(40, -0.03f, 3.0f, 4.0f).blink(39);
        d.leaf(0, 6, n, -25.0f, 12.0f).leaf(1, 6, n, -25.0f, 12.0f);
    };
    // Dancing (loops) in beats of 15 frames, the first on frame 0: a bounce and
    // squash down on every beat, the hips swaying over four beats, step-touch
    // feet, the head nodding; arms pumping at hip height for eight beats, then
    // up over the head, hands waving, for eight.
    r["dance_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        const float beat = 15.0f;
        d.sway(b.cog, Channel::MoveY, 0, n, 0.018f, beat, -pi / 2.0f, false);
        d.sway(b.cog, Channel::Squash, 0, n, 0.04f, beat, -pi / 2.0f, false);
        d.sway(b.cog, Channel::TurnZ, 0, n, 7.0f, beat * 4.0f, 0.0f, false);
        d.sway(b.cog, Channel::TurnY, 0, n, 12.0f, beat * 8.0f, 0.0f, false);
        d.sway(b.head, Channel::TurnZ, 0, n, -5.0f, beat * 2.0f, 0.0f, false);
        d.sway(b.head, Channel::TurnX, 0, n, 5.0f, beat, -pi / 2.0f, false);
        for (int side = 0; side < 2; ++side) {
            const float phase = side == 0 ? 0.0f : pi;
            d.sway(b.legs[std::size_t(side)].upper, Channel::TurnX, 0, n, 14.0f, beat * 2.0f, phase,
                   false);
            d.arm_sway(side, 0, n, 30.0f, beat * 2.0f, phase);
            d.sway(b.arms[std::size_t(side)].fore, Channel::TurnZ, 120, 232,
                   side == 0 ? 30.0f : -30.0f, beat * 2.0f, phase);
        }
        arm_keys(d, {{0, 60}, {112, 60}, {124, 140}, {228, 140}, {240, 60}});
        d.eyes(0, n, 1).smile(0, n, 1.0f).mouth(120, 232, 3, 0.4f);
        d.tail_sway(0, n, 12.0f, beat * 2.0f);
    };
    // Keeping quiet while the user is in a call (loops): hands folded in front,
    // soft lids, slow breathing, a listening nod now and then and a slow blink.
    r["quiet_call_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.breathe(0.015f);
        d.both_arms(0, n, 8.0f, 70.0f, 30.0f);
        d.lids(0, n, 0.25f).mouth(0, n, 0, 0.0f, 0.25f);
        d.nod(40, 6.0f).nod(52, 4.0f);
        d.sway(b.head, Channel::TurnZ, 0, n, 3.0f, n, 0.0f, false);
        d.sway("ctrl_gaze", Channel::MoveX, 0, n, 0.15f, n, 0.0f, false);
        for (const char* lid : {"ctrl_lid_L", "ctrl_lid_R"})
            d.pulse(lid, Channel::MoveX, 76, 84, 94, 0.75f);
    };
    // Calm through the user's Focus (loops): still, lids low, hands resting
    // together, two slow deep breaths and the faintest sway.
    r["focus_loop"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.lids(0, n, 0.6f).smile(0, n, 0.3f);
        d.both_arms(0, n, 0.0f, 60.0f, 15.0f);
        d.turn_head(0, n, 0, 6.0f);
        d.sway(b.cog, Channel::Squash, 0, n, 0.025f, n / 2.0f, 0.0f, false);
        d.sway(b.head, Channel::TurnX, 0, n, -2.0f, n / 2.0f, 0.3f, false);
        d.sway(b.cog, Channel::TurnZ, 0, n, 1.5f, n, 0.0f, false);
        d.blink(60).blink(140);
    };
    // A new colour: a look up as it comes, the film pops at "film_pop", the
    // colour wipes down from "wipe_start", and at "shake" the body shakes it in
    // like a wet dog; then a pleased look down at itself.
    r["recolor_wash"] = [](Draft& d) {
        const Body& b = d.body();
        d.film(0, 14, 1.0f, 0.0f, 0, 1.0f);
        d.gaze(2, 16, 0.0f, 0.8f).eyes(4, 18, 4, 2.0f).brows(4, 18, 0.02f);
        d.key(b.cog, Channel::Squash, {{0, 0}, {10, 0.06f}, {14, -0.04f}, {18, 0.02f}, {22, 0}});
        d.sway(b.head, Channel::TurnZ, 15, 22, 4.0f, 3.5f);
        d.sway(b.cog, Channel::TurnY, 21, 37, 10.0f, 5.0f);
        d.sway(b.head, Channel::TurnZ, 21, 37, 8.0f, 5.0f, 1.2f);
        d.sway(b.cog, Channel::Squash, 21, 37, 0.04f, 5.0f);
        d.both_arms(20, 36, 50.0f, 0.0f, 0.0f, 3.0f);
        d.gaze(36, 47, 0.0f, -0.6f).eyes(36, 47, 1).smile(32, 48, 1.0f).glow(36, 46, 0.7f);
    };
}

}  // namespace quenlo::maker
