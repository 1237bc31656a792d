#pragma once
// Clip drafting: keyed offsets from the rest pose, written through a small set
// of moves (a pulse, a hold, a sway) and the gestures built from them (a hop,
// a blink, a wave). Every move keys offsets that add up, so gestures can be
// laid over each other. Directions follow the model's axes: the creature
// faces +z, its left is +x, y is up.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "maker/creature.hpp"
#include "motion/meta/clips.hpp"

namespace quenlo::maker {

// The bones a kind's gestures move, by role; an empty name is a role the kind
// does not have, and moves on it are left out.
struct Limb {
    std::string upper, fore, end;  // arm: upper arm, forearm, hand; leg: leg, -, foot
};

struct Body {
    std::string cog = "cog";
    std::string head = "crown";
    std::string belly = "belly_bar";
    std::array<Limb, 2> arms = {Limb{"arm_L_01", "arm_L_02", "hand_L"},
                                Limb{"arm_R_01", "arm_R_02", "hand_R"}};  // left (+x), right
    std::array<Limb, 2> legs = {Limb{"leg_L", "", "foot_L"}, Limb{"leg_R", "", "foot_R"}};
    std::array<std::string, 2> ears;
    std::vector<std::string> tail;  // tail or stem chain, root first
    std::array<std::string, 2> brows;
    std::array<std::string, 2> leaves;  // the blade bones a leaf gesture turns
    std::string glasses;
    bool film = false;   // the soap film's control
    bool geode = false;  // the geode's control
    bool bloom = false;
    bool roar = false;  // mouth shape 8
    float size = 0.8f;  // height, metres
    float soft = 1.0f;  // how far squash keys squash: 1 soft, near 0 rigid
};

class Draft {
  public:
    Draft(const Body& body, std::string name, std::uint32_t frames, bool loops);

    // Keys as given (absolute offsets).
    Draft& key(const std::string& bone, Channel channel, std::vector<Key> keys);
    // 0 at f0, `value` at `peak`, back to 0 at f1.
    Draft& pulse(const std::string& bone, Channel channel, float f0, float peak, float f1,
                 float value);
    // 0 at f0, `value` from f0 + ramp to f1 - ramp, 0 at f1 (held to the end when f1 is past it).
    Draft& hold(const std::string& bone, Channel channel, float f0, float f1, float value,
                float ramp = 4.0f);
    // A sway of `amplitude` with `period` frames from f0 to f1, easing in and out.
    Draft& sway(const std::string& bone, Channel channel, float f0, float f1, float amplitude,
                float period, float phase = 0.0f, bool fade = true);

    // Gestures.
    Draft& breathe(float depth = 0.02f);
    Draft& blink(float frame);
    Draft& blinks();  // natural blinks over a long clip
    Draft& eyes(float f0, float f1, int shape, float ramp = 3.0f);
    Draft& lids(float f0, float f1, float upper, float lower = 0.0f, float ramp = 6.0f);
    Draft& mouth(float f0, float f1, int shape, float open = 0.0f, float curve = 0.0f,
                 float ramp = 3.0f);
    Draft& smile(float f0, float f1, float curve = 0.8f);
    Draft& gaze(float f0, float f1, float x, float y, bool with_head = true);
    Draft& look_around();
    Draft& blush(float f0, float f1, float amount = 0.8f);
    Draft& glow(float f0, float f1, float amount = 0.8f);  // freckles, glint, crystals
    Draft& squash(float frame, float amount, float before = 3.0f, float after = 7.0f);
    Draft& hop(float jump, float land, float height);
    Draft& lean(float f0, float f1, float forward_deg, float side_deg = 0.0f, float ramp = 6.0f);
    Draft& turn_head(float f0, float f1, float yaw_deg, float pitch_deg = 0.0f,
                     float roll_deg = 0.0f, float ramp = 6.0f);
    Draft& nod(float frame, float deg = 10.0f);
    Draft& shake(float f0, float f1, float deg = 6.0f, float period = 6.0f);
    Draft& arm(int side, float f0, float f1, float raise_deg, float forward_deg = 0.0f,
               float bend_deg = 0.0f, float ramp = 5.0f);
    Draft& arm_sway(int side, float f0, float f1, float amplitude_deg, float period,
                    float phase = 0.0f);
    // Both arms at once, mirrored.
    Draft& both_arms(float f0, float f1, float raise_deg, float forward_deg = 0.0f,
                     float bend_deg = 0.0f, float ramp = 5.0f);
    Draft& wave(int side, float f0, float f1);
    Draft& poke(int side, float frame);
    Draft& flick(int side, float frame);
    // A hand patted on the body's own front, landing at `frame`.
    Draft& pat(int side, float frame);
    Draft& leg(int side, float f0, float f1, float forward_deg, float ramp = 4.0f);
    Draft& kick(float f0, float f1, float period = 10.0f);
    Draft& gait(float stride_deg, float bob, float arm_deg, float steps);
    Draft& ear(int side, float frame, float deg = 18.0f);
    Draft& tail_sway(float f0, float f1, float deg, float period);
    Draft& leaf(int side, float f0, float f1, float deg, float ramp = 6.0f);
    // Both brows raised (lowered when negative) by `metres` from f0 to f1.
    Draft& brows(float f0, float f1, float metres, float ramp = 4.0f);
    Draft& film(float f0, float f1, float coverage, float bulge = 0.0f, int mode = 0,
                float ramp = 4.0f);
    Draft& bloom(float f0, float f1, float open, float pollen = 0.0f);
    Draft& glasses(float f0, float f1, float shine, float clear = 0.0f);

    const Body& body() const { return body_; }
    float frames() const { return float(clip_.frames); }
    float end() const { return float(clip_.frames); }
    ClipDraft done() &&;

  private:
    const Body& body_;
    ClipDraft clip_;
};

// A clip drafted from its name and the events of its row alone: a base
// movement chosen by the kind of clip the name says, and an accent on every
// event at the event's frame.
ClipDraft generic_clip(const Body& body, const motion::meta::ClipRow& row);

// Accents on every event of the row.
void accent_events(Draft& draft, const motion::meta::ClipRow& row);

// A kind's own drafts, by clip name; a name without a draft is drafted by
// `generic_clip`.
using Recipe = std::function<void(Draft&)>;
using Recipes = std::map<std::string, Recipe>;

// Every clip of the given table rows: the recipe's draft when there is one,
// else the generic draft; frames and loops always those of the row.
std::vector<ClipDraft> draft_clips(const Body& body, const std::vector<std::size_t>& rows,
                                   const Recipes& recipes);

// The rows every kind carries (the shared core) and each kind's own group.
std::vector<std::size_t> core_rows();
std::vector<std::size_t> group_rows(std::size_t first, std::size_t last);

}  // namespace quenlo::maker
