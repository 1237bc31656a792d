/*
 * Composes local joint transforms into world matrices and applies model-space turns, scalings and
 * moves to a pose's local transforms. The three edits convert through the rig's rest rotations,
 * not the current pose, so those must be filled for the same skeleton first. They change only the
 * local transforms, so world matrices have to be built after them to show their effect.
 */
#include "motion/rig.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "base/log.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion::rig {

std::optional<creature::asset::JointIndex> find_joint(const creature::asset::Skeleton& skeleton,
                                                      std::string_view name) {
    for (std::size_t i = 0; i < skeleton.joints.size(); ++i) {
        if (skeleton.joints[i].name == name)
            return static_cast<creature::asset::JointIndex>(i);
    }
    return std::nullopt;
}

void world_into(std::span<const creature::pose::Transform> local,
                const creature::asset::Skeleton& skeleton, std::vector<glm::mat4>& out) {
    const auto& joints = skeleton.joints;
    out.resize(joints.size(), glm::mat4(1.0f));
    // The order must list parents before children: resize keeps old elements, so a child visited
    // too early would build on its parent's matrix from an earlier call.
    for (creature::asset::JointIndex j : skeleton.order) {
        QUENLO_ASSERT(j < joints.size());
        const creature::pose::Transform& transform = j < local.size() ? local[j] : joints[j].rest;
        const auto& parent = joints[j].parent;
        glm::mat4 above = parent && *parent < out.size() ? out[*parent] : skeleton.root;
        out[j] = above * transform.matrix();
    }
}

glm::quat rest_rot_of(const glm::mat4& m) {
    // For columns (-2,0,0), (0,1,0), (0,0,1) the determinant is -2, so x becomes (1,0,0) and the
    // result is the identity.
    glm::mat3 basis(m);
    float sign = glm::determinant(basis) < 0 ? -1.0f : 1.0f;
    glm::vec3 x = glm::normalize(basis[0]) * sign;
    glm::vec3 y = glm::normalize(basis[1]);
    glm::vec3 z = glm::normalize(basis[2]);
    return normalised(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat Rig::parent_rest(const creature::asset::Skeleton& skeleton,
                           creature::asset::JointIndex joint) const {
    if (joint < skeleton.joints.size()) {
        if (auto above = skeleton.joints[joint].parent) {
            if (*above < rest_rotation.size())
                return rest_rotation[*above];
        }
    }
    return {1, 0, 0, 0};
}

void Rig::scale(std::span<creature::pose::Transform> local, bool enabled,
                creature::asset::JointIndex joint, glm::vec3 factors) const {
    if (!enabled || joint >= local.size() || joint >= rest_rotation.size())
        return;
    glm::mat3 r = glm::mat3_cast(rest_rotation[joint]);
    for (int i = 0; i < 3; ++i) {
        // Column i is the joint's rest axis i in model space. Its squared components sum to 1, so
        // equal factors scale equally at any orientation; an axis midway between x and y with
        // factors (2,1,1) gets 0.5·2 + 0.5·1 = 1.5.
        glm::vec3 c = r[i];
        local[joint].scale[i] *=
            factors.x * c.x * c.x + factors.y * c.y * c.y + factors.z * c.z * c.z;
    }
}

void Rig::shift(const creature::asset::Skeleton& skeleton,
                std::span<creature::pose::Transform> local, creature::asset::JointIndex joint,
                glm::vec3 by) const {
    if (joint >= local.size())
        return;
    glm::quat p = parent_rest(skeleton, joint);
    local[joint].translation += glm::conjugate(p) * by;
}

void Rig::rotate(const creature::asset::Skeleton& skeleton,
                 std::span<creature::pose::Transform> local, bool enabled,
                 creature::asset::JointIndex joint, glm::quat rotation) const {
    if (!enabled || joint >= local.size())
        return;
    glm::quat parent = parent_rest(skeleton, joint);
    // Read from the right: into model axes, turn, then back to the parent's frame. Of two calls on
    // one joint, the later turn acts outside the earlier.
    glm::quat turned = glm::conjugate(parent) * rotation * parent * local[joint].rotation;
    local[joint].rotation = glm::normalize(turned);
}

}  // namespace quenlo::motion::rig
