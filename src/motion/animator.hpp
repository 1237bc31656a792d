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
#include "creature/pose.hpp"
#include "motion/director.hpp"
#include "motion/light.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"
#include "motion/outline.hpp"
#include "motion/rig.hpp"
#include "motion/spring.hpp"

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
    bool started = false;  // the first update primes springs and the director
    float clock = 0;       // seconds of animation
    float facing = 1;
    float spin = 0;  // radians
    float lag = 0;
    std::array<float, 2> foot_holds{0, 0};
    bool reduce_motion = false;
    bool recolour = false;  // a recolour has started; the next update reacts to it
};

// The highest of the two sockets' positions in a pose, each lowered by 3 cm,
// or `start` when it is higher; a later candidate wins a tie.
glm::vec3 hang_hook(const std::vector<glm::mat4>& world,
                    const std::optional<creature::asset::Socket>& first,
                    const std::optional<creature::asset::Socket>& second, glm::vec3 start);

// An antenna control point p placed at base + rotate(q, (k p.x - c.x, p.y - c.y, p.z - c.z)).
glm::vec3 antenna_point(glm::vec3 p, float k, glm::vec3 pivot, glm::quat q, glm::vec3 base);

}  // namespace quenlo::motion
