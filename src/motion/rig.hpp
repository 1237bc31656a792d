#pragma once
// Forward kinematics and the rest data of a skeleton that the frame update
// leans on: world matrices of a pose, rotation extraction, and turns of a
// joint expressed in model space.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "creature/asset.hpp"
#include "creature/pose.hpp"

namespace quenlo::motion::rig {

// The first joint with exactly this name.
std::optional<creature::asset::JointIndex> find_joint(const creature::asset::Skeleton& skeleton,
                                                      std::string_view name);

// Writes one world matrix per joint of the skeleton into `out` (resized to
// the joint count), parents first; a joint past the end of `local` takes its
// rest transform, a top joint hangs from the skeleton's root matrix.
void world_into(std::span<const creature::pose::Transform> local,
                const creature::asset::Skeleton& skeleton, std::vector<glm::mat4>& out);

// The rotation of a matrix's upper 3×3 part: columns normalised (the first
// with the determinant's sign, so a mirrored basis still gives a rotation),
// normalised; the identity when that is not finite.
glm::quat rest_rot_of(const glm::mat4& m);

struct Rig {
    std::vector<glm::mat4> rest_world;     // one per joint, model space
    std::vector<glm::quat> rest_rotation;  // rest_rot_of of each
    std::vector<float> mask_1;             // joint weights of reaction mask 1 (head, controls, ...)
    std::vector<float> mask_2;             // joint weights of reaction mask 2 (controls only)
    std::vector<bool> simulated;           // bones the animator simulates instead of clips

    // Turns `joint` by `rotation` given in model space: its local rotation
    // becomes normalise(P⁻¹ · rotation · P · local), P its parent's rest
    // world rotation (identity for a top joint). Nothing when not enabled or
    // the joint is not in the pose.
    void rotate(const creature::asset::Skeleton& skeleton,
                std::span<creature::pose::Transform> local, bool enabled,
                creature::asset::JointIndex joint, glm::quat rotation) const;

    // Scales `joint` by factors along the model axes: each local scale
    // component i is multiplied by the factors weighted by how much the
    // joint's rest axis i points along each model axis.
    void scale(std::span<creature::pose::Transform> local, bool enabled,
               creature::asset::JointIndex joint, glm::vec3 factors) const;

    // Moves `joint` by a model-space vector, turned into its parent's rest frame.
    void shift(const creature::asset::Skeleton& skeleton,
               std::span<creature::pose::Transform> local, creature::asset::JointIndex joint,
               glm::vec3 by) const;

    // The parent's rest world rotation of a joint (identity for a top joint).
    glm::quat parent_rest(const creature::asset::Skeleton& skeleton,
                          creature::asset::JointIndex joint) const;
};

}  // namespace quenlo::motion::rig
