#pragma once
// Joint transforms and the pose of a skeleton. Matrices are column-major 4x4
// floats applied to column vectors, in the model's glTF axes (y up).

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace quenlo::creature::asset {
struct Skeleton;
struct Joint;
struct Socket;
}  // namespace quenlo::creature::asset

namespace quenlo::creature::pose {

// A joint's transform relative to its parent. Its matrix scales, then
// rotates, then moves a point.
struct Transform {
    glm::quat rotation{1.0f, 0.0f, 0.0f,
                       0.0f};  // unit quaternion (glm's constructor is w, x, y, z)
    glm::vec3 translation{0.0f};
    glm::vec3 scale{1.0f};

    // translation x rotation x scale
    glm::mat4 matrix() const;

    // Between a (t = 0) and b (t = 1): rotations on the shorter arc.
    static Transform blend(const Transform& a, const Transform& b, float t);

    // The scale-rotation-translation decomposition; a negative determinant
    // gives a negative x scale and a proper rotation.
    static Transform from_matrix(const glm::mat4& m);

    friend bool operator==(const Transform&, const Transform&) = default;
};

// The shorter-arc interpolation of two unit quaternions, normalised; a
// normalised linear mix when they are nearly equal.
glm::quat slerp(const glm::quat& a, glm::quat b, float t);

// One local transform per joint, by joint index. A pose shorter than the
// skeleton leaves its missing joints at rest; extra entries are ignored.
struct Pose {
    std::vector<Transform> joints;

    static Pose rest(const asset::Skeleton& skeleton);

    // One model-space matrix per joint of the skeleton.
    std::vector<glm::mat4> world(const asset::Skeleton& skeleton) const;
};

// World x inverse bind for each joint paired with the world matrix of the
// same index; as many as the shorter list.
std::vector<glm::mat4> skin_matrices(const std::vector<asset::Joint>& joints,
                                     const std::vector<glm::mat4>& world);

// The socket's point in model space: its bone's world matrix (identity when
// the bone is past the list) applied to the offset's translation.
glm::vec3 socket_position(const std::vector<glm::mat4>& world, const asset::Socket& socket);

}  // namespace quenlo::creature::pose
