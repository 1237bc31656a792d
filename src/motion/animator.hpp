#pragma once
// The procedural animator of one loaded creature model. Construction does
// everything that depends only on the model and its metadata: bone roles by
// name, the rest pose and its rotations, the reaction masks' joint weights,
// sockets, the clip library, arm chains, tail, ears, leaves and glasses, the
// hang point, the outline and the starting state of every spring and timer.
// Nothing in it can fail: what the model lacks is recorded as absent.
//
// Bones and sockets are found by the names in animator.cpp's tables. Where
// the model data leaves a role open, the animator names it: `spine`, a
// galloper's spine, whose clip yaw leaves the hip yaw while it turns at a
// gallop; `stretch_upper` and `stretch_lower`, the bones a hang lengthens and
// shortens by one factor; and the hang point, `socket_cling_top` at rest or,
// on a model without an antenna, the highest of it and the hand sockets in
// the first frame of `hang_top_loop`. Without a hang point nothing drops.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/scene.hpp"
#include "motion/director.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"
#include "motion/records.hpp"
#include "motion/state.hpp"

namespace quenlo::motion {

namespace test {
struct Seam;
}

// Between the model's frame and the scene's (antenna.cpp).
struct SceneFrame;
// What the feet do this update, and where the holds put them (ground.cpp).
struct FeetPlan;
struct FootCorrections;
// The timed effects' pulses the face answers (face_layer.cpp).
struct FacePulses;
// Where the scene's toy rests, and where a Hold cue carries it (output.cpp).
struct ToyPlace;
struct ToyHold;

class Animator {
  public:
    // Builds the animator of a model with the metadata file beside it, or the
    // defaults (with the warning "motion: {}" when that file cannot be used).
    static Animator make(const creature::asset::CreatureAsset& asset);

    // The construction proper.
    static Animator with_meta(const creature::asset::CreatureAsset& asset, meta::Meta meta);

    // Turns one scene of the behaviour into the frame the renderer draws.
    // dt is the time since the previous call (negative or not finite counts
    // as 0, more than 0.5 s as 0.5 s). Steady-state calls allocate nothing.
    void update_into(const creature::scene::Scene& scene, creature::frame::CreatureFrame& frame,
                     float dt);

    // The lift that lets the creature turned by `angle` rest on the floor.
    float spin_support(float angle) const;

    // Reduced motion leaves out the liveliest idle scenes.
    void set_reduce_motion(bool on) { reduce_motion_ = on; }
    // Whole resting steps (a software renderer's): while the creature only
    // rests, updates advance on the resting cycle's slots, a step of
    // `rest::step` once one has passed, and leave the frame as it is between.
    void set_rest_steps(bool on) { rest_steps_ = on; }
    // A recolour has started; the next update reacts to it.
    void recolour() { recolour_ = true; }

    const Model& model() const { return model_; }
    const Pose& pose() const { return pose_; }
    const Memory& memory() const { return memory_; }

  private:
    friend struct test::Seam;  // tests set up a case through the records

    // The resting steps (rest.cpp): whether this update takes one (dt then
    // a step), and the looping clips put on the steps' grid.
    // What the creature rests in when it only rests (calm or asleep), else none.
    std::optional<rest::Kind> only_resting(const creature::scene::Scene& scene) const;
    bool rest_step(const creature::scene::Scene& scene, float& dt);
    void rest_tracks();

    // The phases of one update, in their order.
    Situation set_up(const creature::scene::Scene& scene, float dt);
    // The steps of the set-up.
    void seed_random(std::uint64_t tick);
    void place(const creature::scene::Scene& scene, Situation& s, bool first, float dt);
    void pointer_in(const creature::scene::Scene& scene, Situation& s, bool first, float dt);
    void turn_or_restart(const Situation& s, bool first, float dt);
    void director_inputs(const creature::scene::Scene& scene, Situation& s) const;
    void base_tracks(const creature::scene::Scene& scene, const Situation& s,
                     director::Base previous);
    void reaction_tracks(const creature::scene::Scene& scene, bool& fresh_reaction);
    void jump_clips(const Situation& s);
    void advance_tracks(float dt);
    void blend_pose();
    void ear_twitch(float dt);
    body::Coverage coverage_of() const;
    void kicks_and_effects(const creature::scene::Scene& scene, bool fresh_reaction,
                           director::Base previous, float dt);
    void gaze_of(const creature::scene::Scene& scene, const Situation& s, float dt);
    void hips_of(const creature::scene::Scene& scene, const Situation& s, director::Base previous,
                 float dt);
    void body_layers(const creature::scene::Scene& scene, const Situation& s, float dt);
    // The steps of the body layers.
    void breathe(const Situation& s, float dt);
    void idle_sway(float dt);
    void slump_and_lean(const creature::scene::Scene& scene, const Situation& s);
    void effect_gestures();
    void idle_flourishes();
    void squash_and_stretch(const creature::scene::Scene& scene, const Situation& s, float dt);
    void hole_kept_open();
    void gaze_in_body();
    void cheeks();
    void lean_to_light(const creature::scene::Scene& scene, const Situation& s, float dt);
    void followers(const Situation& s, float dt);
    void tail_layer(const Situation& s, float dt);
    void poke_reach(const Situation& s);
    void feet_layer(const Situation& s, float dt);
    // The steps of the feet layer.
    FeetPlan feet_plan(const Situation& s) const;
    void feet_lifted(const Situation& s, const FeetPlan& plan, float dt);
    float rest_height(JointIndex joint) const;
    void swap_feet_on_turn(const Situation& s);
    FootCorrections foot_corrections(const Situation& s, const FeetPlan& plan, float dt);
    void gallop_lag(const Situation& s, const FeetPlan& plan, FootCorrections& feet, float dt);
    void legs_carry(const FootCorrections& feet, float feet_weight);
    void spin_layer(const creature::scene::Scene& scene, const Situation& s, float dt);
    void antenna_layer(const Situation& s, float dt);
    // The steps of the antenna layer.
    glm::vec3 joint_origin(JointIndex joint) const;
    std::array<glm::vec3, 4> antenna_targets(const std::array<JointIndex, 5>& bones,
                                             const SceneFrame& frame) const;
    void antenna_springs(const Situation& s, glm::vec3 loop, glm::vec3 anchor,
                         const std::array<glm::vec3, 4>& targets, float dt);
    void aim_antenna(const std::array<JointIndex, 5>& bones, const std::array<glm::vec3, 5>& chain,
                     const SceneFrame& frame);
    void face_layer(const creature::scene::Scene& scene, const Situation& s, float dt);
    // The steps of the face layer.
    talk::Syllables talk_step(const creature::scene::Scene& scene, float dt);
    void pupil_step(const creature::scene::Scene& scene, float mouthy, float dt);
    FacePulses face_pulses(const creature::scene::Scene& scene, float mouthy);
    void gaze_control(const Situation& s);
    void lids(const FacePulses& pulses);
    void mouth(const talk::Syllables& said, const FacePulses& pulses);
    void cheeks_and_freckles(const creature::scene::Scene& scene, const Situation& s, float hop);
    void back_from_hiding(float dt);
    void film_layer(const creature::scene::Scene& scene, const Situation& s,
                    creature::frame::CreatureFrame& frame, float dt);
    void toy_paths(const creature::scene::Scene& scene, const Situation& s,
                   creature::frame::CreatureFrame& frame);
    // The steps of the toy paths.
    void forget_toys();
    ToyHold toy_hold(const creature::scene::SceneToy& toy) const;
    void held_toy_path(const ToyPlace& place, creature::frame::CreatureFrame& frame);
    void held_bite_path(const ToyPlace& place, const ToyHold& hold, float w,
                        creature::frame::CreatureFrame& frame);
    void held_ball_path(const ToyPlace& place, const ToyHold& hold, float w,
                        creature::frame::CreatureFrame& frame);
    void eaten_dish_path(const ToyPlace& place, creature::frame::CreatureFrame& frame);
    creature::frame::ToyPose flying_berry(const ToyPlace& place, std::uint32_t bite) const;
    void marble_path(const ToyPlace& place, creature::frame::CreatureFrame& frame);
    void resting_toy(const creature::scene::Scene& scene, const Situation& s,
                     const ToyPlace& place);
    void write_frame(const creature::scene::Scene& scene, const Situation& s,
                     creature::frame::CreatureFrame& frame, float dt);

    // Summed eased weight of the base tracks playing a clip.
    float eased(meta::ClipId clip) const;
    float eased_reactions(meta::ClipId clip) const;
    const mixer::Track* newest_playing(meta::ClipId clip) const;
    bool grounded_turn() const;
    float pivot() const;

    Model model_;
    Pose pose_;
    Memory memory_;
    bool reduce_motion_ = false;
    bool rest_steps_ = false;
    bool recolour_ = false;
};

// Puts every joint whose transform is not finite, or whose rotation has no
// length, back at rest.
void check_pose(const std::vector<Transform>& rest, std::vector<Transform>& local);

// The clip a reaction plays, the first of its list the model has; none for
// the reactions that play no clip.
std::optional<meta::ClipId> reaction_clip(creature::reaction::Id id, const mixer::Library& library);

}  // namespace quenlo::motion
