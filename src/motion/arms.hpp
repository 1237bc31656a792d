#pragma once
// Two-joint arm chains (upper arm, forearm, hand) handled as a whole: a pose
// is read as a reach, a bend pole and two twists, reaches are blended in
// length and direction, kept out of the body's volume, and solved back with
// the rest bone lengths. All chain vectors are in the parent space of the
// upper-arm joint (the space of its local translation).

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "creature/asset.hpp"
#include "creature/pose.hpp"

namespace quenlo::motion::arms {

struct ArmPose {
    bool valid = false;
    glm::quat hand{1, 0, 0, 0};  // the hand joint's local rotation as read
    float upper_twist = 0;       // radians
    float fore_twist = 0;
    glm::vec3 shoulder{0};  // the upper joint's translation
    glm::vec3 reach{0};     // wrist minus shoulder
    glm::vec3 pole{0};      // unit, perpendicular to the reach
};

// Three local transforms: upper, fore, hand.
using ChainPose = std::array<creature::pose::Transform, 3>;

struct ArmMix {
    ChainPose joints;
};

// The body ellipsoid in the upper joint's parent space: M maps an offset from
// the centre to ellipsoid units (distance 1 on the surface).
struct Body {
    glm::vec3 centre{0};
    glm::mat3 to_units{1};
};

struct ArmChain {
    creature::asset::JointIndex upper = 0, fore = 0, hand = 0;
    glm::vec3 fore_rest{0};  // upper-arm segment (the fore joint's rest translation)
    glm::vec3 hand_rest{0};  // forearm segment (the hand joint's rest translation)
    float upper_length = 0, fore_length = 0;
    glm::vec3 upper_dir{0}, upper_pole{0};  // unit, perpendicular to each other
    glm::vec3 fore_dir{0}, fore_pole{0};
    // The upper joint's parent at rest (model space), and two unit axes fixed
    // in the parent space: `front` toward the viewer, `side` toward the arm's
    // own side. Kept only when the upper joint has a parent.
    std::optional<glm::quat> parent_rest;
    glm::vec3 front{0, 0, 1};
    glm::vec3 side{1, 0, 0};
    std::optional<Body> body;

    // The chain of three joint names when they link up (fore under upper,
    // hand under fore, both segments at least 0.0001 long); `rest_world` is
    // one rest world matrix per joint.
    static std::optional<ArmChain> make(const creature::asset::Skeleton& skeleton,
                                        std::span<const glm::mat4> rest_world,
                                        const std::array<std::string, 3>& names,
                                        const std::optional<std::pair<glm::vec3, glm::vec3>>& body);

    // The chain's three joints of a whole pose (they must lie inside it).
    ChainPose of(std::span<const creature::pose::Transform> pose) const {
        return {pose[upper], pose[fore], pose[hand]};
    }

    // The elbow's offset from the shoulder-wrist line.
    glm::vec3 bend(const ChainPose& pose) const;

    // The reach, pole and twists; not valid when the reach is shorter than
    // 0.0001 or the hint is parallel to it.
    ArmPose read(const ChainPose& pose, glm::vec3 hint) const;

    // Between two valid poses; bone lengths are the rest ones, scales 1.
    ArmMix mix(const ArmPose& a, const ArmPose& b, float w) const;

    // Whether the three joints lie inside a pose of this many joints.
    bool inside(std::size_t joints) const {
        return upper < joints && fore < joints && hand < joints;
    }
};

// v / |v|, or zero when 1 / |v| is not a positive finite number.
glm::vec3 normalise(glm::vec3 v);

// The rotation carrying unit u to unit v by the shortest arc (identity for a zero input).
glm::quat shortest_arc(glm::vec3 u, glm::vec3 v);

// The direction t of the way from a to b on the sphere.
glm::vec3 slerp_dir(glm::vec3 a, glm::vec3 b, float t);

// The shorter-arc interpolation of two rotations (a normalised linear mix
// when they nearly agree).
glm::quat slerp_shorter(glm::quat a, glm::quat b, float t);

// An angle w of the way from a to b the shorter way round.
float twist_mix(float a, float b, float w);

// The rotation carrying d0 to d and s0 to s, s being n ⊥ d turned about d by τ.
glm::quat write(glm::vec3 d0, glm::vec3 s0, glm::vec3 d, glm::vec3 n, float twist);

struct PoleAngle {
    glm::vec3 pole{0};
    float angle = 0;
};

// A's and B's poles carried onto d; A's pole and the signed angle about d to B's.
PoleAngle pole_and_angle(const ArmPose& a, const ArmPose& b, glm::vec3 d);

// The elbow's pole for a reach along d, w of the way from A's to B's.
glm::vec3 pole_at(const ArmPose& a, const ArmPose& b, glm::vec3 d, float w);

}  // namespace quenlo::motion::arms
