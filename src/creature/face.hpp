#pragma once
// The face is painted by the renderer from a handful of numbers that the model
// carries as the offsets of up to ten control bones from their rest places:
// x and y continuous values, z a whole-number choice.

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "creature/asset.hpp"

namespace quenlo::creature::face {

struct Lid {
    float upper = 0.0f;      // 0..1
    float lower = 0.0f;      // 0..1
    float tilt = 0.0f;       // radians, -pi..pi
    std::uint8_t shape = 0;  // 0..5

    friend bool operator==(const Lid&, const Lid&) = default;
};

struct Mouth {
    float open = 0.0f;   // 0..1
    float curve = 0.0f;  // -1..1

    friend bool operator==(const Mouth&, const Mouth&) = default;
};

struct Fx {
    float blush = 0.0f;     // 0..1
    float freckles = 0.0f;  // 0..1

    friend bool operator==(const Fx&, const Fx&) = default;
};

struct Film {
    float coverage = 0.0f;  // 0..1
    float bulge = 0.0f;     // -1..1

    friend bool operator==(const Film&, const Film&) = default;
};

struct Face {
    std::optional<float> chase;  // 0..1, a bright head running round the freckles
    Lid lid_l;
    Lid lid_r;
    glm::vec2 gaze{0.0f};  // each -1..1
    float pupil = 1.0f;    // 0 and up
    Mouth mouth;
    Fx fx;
    float inner = 0.0f;  // 0..1
    Film film;
    glm::vec2 geode{0.0f};         // x -1..1, y 0..1
    glm::vec2 tail{0.0f};          // each 0..1
    glm::vec2 glasses{0.0f};       // x 0..1.999, y 0..1
    glm::vec2 bloom{0.0f};         // each 0..1
    std::uint8_t droop = 0;        // set by the frame output, not by decoding
    std::uint8_t geode_mode = 0;   // 0..5
    std::uint8_t film_mode = 0;    // 0..6
    std::uint8_t tail_mode = 0;    // 0..6
    std::uint8_t mouth_shape = 0;  // 0..8; 5 is chewing

    friend bool operator==(const Face&, const Face&) = default;
};

// The joint of each control, by exact name ("ctrl_gaze", ...), or none.
struct FaceRig {
    std::optional<asset::JointIndex> gaze;
    std::optional<asset::JointIndex> lid_l;
    std::optional<asset::JointIndex> lid_r;
    std::optional<asset::JointIndex> mouth;
    std::optional<asset::JointIndex> fx;
    std::optional<asset::JointIndex> film;
    std::optional<asset::JointIndex> geode;
    std::optional<asset::JointIndex> tail;
    std::optional<asset::JointIndex> glasses;
    std::optional<asset::JointIndex> bloom;

    // The first joint of each name, in joint order.
    static FaceRig make(const asset::Skeleton& skeleton);

    // The face of the current local transforms. A control whose joint is
    // past the pose or the skeleton counts as absent.
    Face decode(const std::vector<pose::Transform>& pose, const asset::Skeleton& skeleton) const;
};

}  // namespace quenlo::creature::face
