#pragma once
// The lean of a plant's leaves and bones toward the light: the metadata's
// lean lists resolved to joints once, when the animator is built, and the two
// springs that give the lean and the droop their weight. Once per frame,
// after the clips, the chosen bones of the pose are turned.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <vector>

#include "creature/asset.hpp"
#include "motion/meta.hpp"
#include "motion/rig.hpp"
#include "motion/spring.hpp"

namespace quenlo::motion::light {

using creature::asset::JointIndex;

struct AcrossBone {
    JointIndex joint;
    float angle;  // radians
};

struct UpBone {
    JointIndex joint;
    float angle;  // radians
    glm::vec3 axis;
};

// A stem joint bent about x on droop, and by how much (radians).
struct StemBone {
    JointIndex joint;
    float angle;
};

struct LeafBones {
    JointIndex petiole;
    JointIndex blade;
    glm::vec3 lift_axis, swing_axis, roll_axis;  // unit
    float lift = 0, roll = 0, swing = 0;         // the droop pose, radians
};

struct Light {
    std::optional<JointIndex> control;  // "ctrl_light"
    std::vector<AcrossBone> across;
    std::vector<UpBone> up;
    std::vector<LeafBones> leaves;
    std::vector<StemBone> stems;  // the built-in stem_02, stem_03 and bud
    spring::Spring<glm::vec3> lean{{0, 0.45f, 0}, {0, 0, 0}, 1.6f, 0.95f};
    spring::Spring<float> droop{0, 0, 0.35f, 1.0f};
    glm::vec3 shares{0.5f};  // the petiole's shares of lift, swing and roll
    float side = 0;          // the side key of the previous frame
    bool seen_side = false;

    // None without the metadata's light-lean record; names without a joint are dropped.
    static std::optional<Light> make(const creature::asset::Skeleton& skeleton,
                                     const meta::Meta& meta);

    // Advances the springs toward the light direction (x across, y up) and
    // the droop amount, and turns the bones of `local` after the clips.
    void apply(const rig::Rig& rig, const creature::asset::Skeleton& skeleton,
               std::span<const creature::pose::Transform> rest,
               std::span<creature::pose::Transform> local, glm::vec2 light, float droop_amount,
               float strength, float side_key, float dt);
};

}  // namespace quenlo::motion::light
