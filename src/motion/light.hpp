#pragma once
// The lean of a plant's leaves and bones toward the light: the metadata's
// lean lists resolved to joints once, when the animator is built, with the
// springs the lean follows.

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "creature/asset.hpp"
#include "motion/meta.hpp"
#include "motion/spring.hpp"

namespace quenlo::motion::light {

using creature::asset::JointIndex;

struct AcrossBone {
    JointIndex joint;
    float degrees;
};

struct UpBone {
    JointIndex joint;
    float degrees;
    glm::vec3 lift_axis;
};

// A bone bent by the droop amount, and by how much.
struct DroopBone {
    JointIndex joint;
    float factor;
};

struct LeafBones {
    JointIndex petiole;
    JointIndex blade;
    glm::vec3 lift_axis, swing_axis, roll_axis;  // unit
    float lift = 0, roll = 0, swing = 0;         // the droop pose, radians
};

struct Light {
    std::vector<AcrossBone> across;
    std::vector<UpBone> up;
    std::vector<DroopBone> droop_bones;  // the built-in stem_02, stem_03 and bud
    std::vector<LeafBones> leaves;
    glm::vec3 petiole{0.5f};
    std::optional<JointIndex> control;  // "ctrl_light"
    spring::Spring<glm::vec3> lean;
    spring::Spring<float> droop;
    float facing = 1;  // the facing sign of the last apply

    // None without the metadata's light-lean record; names without a joint are dropped.
    static std::optional<Light> make(const creature::asset::Skeleton& skeleton,
                                     const meta::Meta& meta);
};

}  // namespace quenlo::motion::light
