#pragma once
// The animator's records: the model as construction found it, the pose one
// update builds, and the state the frame update keeps between updates.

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
#include "motion/rest.hpp"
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

// What construction finds in the model and its metadata; fixed afterwards.
struct Model {
    creature::asset::Skeleton skeleton;
    std::vector<Transform> rest_local;
    rig::Rig rig;
    Roles roles;
    Sockets sockets;
    std::vector<creature::asset::Socket> all_sockets;  // those with a valid bone
    creature::face::FaceRig face_rig;
    GlassesPose glasses;
    glm::vec3 antenna_tip{0, 0.104f, 0};  // in the antenna_loop bone's frame
    std::optional<glm::vec3> hang_point;  // model rest space
    Ears ears;
    Tail tail;
    std::optional<light::Light> light;
    meta::Meta meta;
    mixer::Library library;
    outline::Outline outline;
};

// The pose one update builds, with what its phases hand on to the later
// ones; the lists keep their capacity from update to update.
struct Pose {
    std::vector<Transform> local;                              // this frame's local transforms
    std::vector<glm::mat4> world, world_b;                     // this frame's world matrices
    std::vector<std::pair<meta::ClipId, meta::Event>> events;  // this update's, in order
    body::Coverage layers{};                                   // what the clips drive
    creature::footprint::Footprint footprint{};                // of the scene's size
    creature::face::Face face_now;                             // the first reading, before the film
    Scratch scratch;
};

// What the frame update keeps from one update to the next, by layer.
struct Memory {
    float clock = 0;        // seconds of animation
    float cycle_clock = 0;  // seconds into the resting cycle, which the sway repeats
    rest::Steps rest;
    Springs springs;
    Mixer mixer;
    director::Director director;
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
};

}  // namespace quenlo::motion
