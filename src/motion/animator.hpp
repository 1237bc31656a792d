#pragma once
// The procedural animator of one loaded creature model. Construction does
// everything that depends only on the model and its metadata: bone roles by
// name, the rest pose and its rotations, the reaction masks' joint weights,
// sockets, the clip library, arm chains, tail, ears, leaves and glasses, the
// hang point, the outline and the starting state of every spring and timer.
// Nothing in it can fail: what the model lacks is recorded as absent.

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "creature/asset.hpp"
#include "creature/face.hpp"
#include "creature/footprint.hpp"
#include "creature/frame.hpp"
#include "creature/pose.hpp"
#include "creature/scene.hpp"
#include "motion/body.hpp"
#include "motion/director.hpp"
#include "motion/feet.hpp"
#include "motion/film.hpp"
#include "motion/fx.hpp"
#include "motion/light.hpp"
#include "motion/look.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"
#include "motion/outline.hpp"
#include "motion/rig.hpp"
#include "motion/spring.hpp"
#include "motion/state.hpp"
#include "motion/talk.hpp"

namespace quenlo::motion {

using creature::asset::JointIndex;
using creature::pose::Transform;

// The lowered pose of the glasses bone, when the metadata's shades and the
// bone are both there.
struct GlassesPose {
    bool known = false;
    JointIndex joint = 0;
    Transform lowered;
};

// Joints that play known roles, by exact name (the first joint of a name).
struct Roles {
    std::optional<JointIndex> root, body, belly, head;
    std::array<std::optional<JointIndex>, 4> antenna;
    std::optional<JointIndex> antenna_loop, cheek_l, cheek_r, eye_l, eye_r, hole, film_centre;
    std::optional<JointIndex> leg_l, leg_r, foot_l, foot_r, arm_l, arm_r, hand_l, hand_r;
    std::optional<JointIndex> brow_1, brow_2, glasses, tail_control, ear_l, ear_r;
    // The galloper's spine (its clips' own yaw is taken out of the hip yaw
    // during a turn) and the two bones a hang stretches and counter-scales.
    std::optional<JointIndex> spine, stretch_upper, stretch_lower;
};

struct Ears {
    bool present = false;  // the model has the ear_twitch clip
    std::optional<JointIndex> left, right;
    glm::quat left_rotation{1, 0, 0, 0};  // in the clip's first frame
    glm::quat right_rotation{1, 0, 0, 0};
    std::vector<Transform> pose;  // the sampled first frame
    float twitch_wait = 5;        // seconds to the first twitch
};

struct Sockets {
    std::optional<creature::asset::Socket> mouth, hand_l, hand_r, bubble, chat, grab, cling_top,
        tail_tip, glasses;
};

struct Mixer {
    std::vector<mixer::Track> base;
    std::vector<mixer::Track> reactions;
    std::vector<Transform> rest_a;
    std::vector<Transform> rest_b;
};

// A chain of bones swung by a spring: the tail, else the stem.
struct Tail {
    bool exists = false;
    std::optional<JointIndex> control;  // "ctrl_tail"
    std::vector<JointIndex> joints;
    float frequency_hz = 0, damping = 0, phase_step = 0;
    std::array<float, 2> shape{0, 0};  // (1.9, 0.72) for a tail, (0.85, 0.8) for a stem
    bool from_stem = false;
};

// The springs of the frame update with their starting tunings.
struct Springs {
    spring::Spring<glm::vec3> head_tip{{}, {}, 3.2f, 0.35f};
    spring::Spring<glm::vec3> belly_tip{{}, {}, 4.0f, 0.5f};
    spring::Spring<glm::vec3> hand_tip_l{{}, {}, 5.0f, 0.4f};
    spring::Spring<glm::vec3> hand_tip_r{{}, {}, 5.0f, 0.4f};
    spring::Spring<glm::vec3> head_origin{{}, {}, 6.0f, 0.3f};
    spring::Spring<float> squash{0, 0, 3.0f, 0.32f};
    std::array<spring::Spring<glm::vec3>, 4> antenna{
        {{{}, {}, 4.0f, 0.4f}, {{}, {}, 3.0f, 0.4f}, {{}, {}, 2.25f, 0.4f}, {{}, {}, 1.5f, 0.4f}}};
    spring::Spring<float> pupil{1, 0, 5.0f, 1.0f};
    spring::Spring<float> spin_return{0, 0, 2.6f, 0.5f};
    // Owned by the later layers: a slow one and two livelier ones.
    spring::Spring<float> slow{0, 0, 0.7f, 0.12f};
    spring::Spring<float> lively_a{0, 0, 2.2f, 0.32f};
    spring::Spring<float> lively_b{0, 0, 2.2f, 0.25f};
};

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

    // Turns this update's clip events into effects, then runs the effects
    // no event starts. Called by the update after the pose check.
    void emit(const creature::scene::Scene& scene, const Situation& s);

    // Puts every joint whose transform is not finite, or whose rotation has
    // no length, back at rest.
    void check_pose();

    GlassesPose glasses;
    Roles roles;
    glm::vec3 antenna_tip{0, 0.104f, 0};  // in the antenna_loop bone's frame
    creature::face::FaceRig face_rig;
    rig::Rig rig;
    Ears ears;
    creature::asset::Skeleton skeleton;
    Sockets sockets;
    std::optional<glm::vec3> hang_point;  // model rest space
    Springs springs;
    Mixer mixer;
    Tail tail;
    std::optional<light::Light> light;
    std::vector<creature::asset::Socket> all_sockets;  // those with a valid bone
    std::vector<Transform> rest_local;
    meta::Meta meta;
    mixer::Library library;
    std::vector<Transform> local;           // this frame's local transforms
    std::vector<glm::mat4> world, world_b;  // this frame's world matrices
    outline::Outline outline;
    director::Director director;

    // The remaining per-frame state.
    float clock = 0;  // seconds of animation
    bool reduce_motion = false;
    bool recolour = false;  // a recolour has started; the next update reacts to it

    // State the frame update keeps between updates, by layer.
    Going going;
    Reaction reaction;
    Effects effects;
    Dance dance;
    Hips hips;
    BodyState body_state;
    TailState tail_state;
    std::array<body::FootHold, 2> feet;
    body::Lag lag;
    Spin spin_state;
    AntennaState antenna;
    FaceState face_state;
    talk::Talk talk_state;
    film::Film film;
    float last_coverage = 0;
    std::uint32_t bite_slot = 0;
    fx::Fx fx;
    EffectTimers timers;
    ToyState toys;
    look::Look look;
    look::Gaze gaze;
    std::vector<std::pair<meta::ClipId, meta::Event>> events;  // this update's, in order
    Scratch scratch;

  private:
    // The phases of one update, in their order.
    Situation set_up(const creature::scene::Scene& scene, float dt);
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
    void followers(const Situation& s, float dt);
    void tail_layer(const Situation& s, float dt);
    void poke_reach(const Situation& s);
    void feet_layer(const Situation& s, float dt);
    void spin_layer(const creature::scene::Scene& scene, const Situation& s, float dt);
    void antenna_layer(const Situation& s, float dt);
    void face_layer(const creature::scene::Scene& scene, const Situation& s, float dt);
    void film_layer(const creature::scene::Scene& scene, const Situation& s,
                    creature::frame::CreatureFrame& frame, float dt);
    void toy_paths(const creature::scene::Scene& scene, const Situation& s,
                   creature::frame::CreatureFrame& frame);
    void write_frame(const creature::scene::Scene& scene, const Situation& s,
                     creature::frame::CreatureFrame& frame, float dt);

    // Summed eased weight of the base tracks playing a clip.
    float eased(meta::ClipId clip) const;
    float eased_reactions(meta::ClipId clip) const;
    const mixer::Track* newest_playing(meta::ClipId clip) const;
    bool grounded_turn() const;
    float pivot() const;

    body::Coverage layers_{};
    creature::footprint::Footprint footprint_{};
    creature::face::Face face_now_;  // the first reading, before the film
};

// The highest of the two sockets' positions in a pose, each lowered by 3 cm,
// or `start` when it is higher; a later candidate wins a tie.
glm::vec3 hang_hook(const std::vector<glm::mat4>& world,
                    const std::optional<creature::asset::Socket>& first,
                    const std::optional<creature::asset::Socket>& second, glm::vec3 start);

// The clip a reaction plays, the first of its list the model has; none for
// the reactions that play no clip.
std::optional<meta::ClipId> reaction_clip(creature::reaction::Id id, const mixer::Library& library);

// An antenna control point p placed at base + rotate(q, (k p.x - c.x, p.y - c.y, p.z - c.z)).
glm::vec3 antenna_point(glm::vec3 p, float k, glm::vec3 pivot, glm::quat q, glm::vec3 base);

}  // namespace quenlo::motion
