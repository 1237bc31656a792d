#pragma once
// The creature's silhouette seen from the front: a convex polygon in the
// model's x-y plane (metres), measured once from the skinned mesh in its rest
// pose and through its roll clip. The spin layer asks it how far a creature
// turned in the screen plane must be raised to rest on the floor.

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "creature/asset.hpp"
#include "creature/pose.hpp"
#include "motion/mixer.hpp"

namespace quenlo::motion::outline {

struct Outline {
    // Counter-clockwise, no repeated first point: a rigid model's tucked
    // shape, otherwise the envelope of every measured shape.
    std::vector<glm::vec2> hull;
    std::vector<glm::vec2> rest;  // a rigid model's rest shape (may be empty)
    bool has_rest = false;        // measured as rigid

    // The hull of a fixed half profile mirrored about x = 0.
    static Outline defaults();

    // `simulated` holds one byte per joint, 1 for the bones the animator simulates.
    static Outline measure(const creature::asset::CreatureAsset& asset,
                           const mixer::Library& library, std::span<const std::uint8_t> simulated,
                           std::span<const creature::pose::Transform> rest_pose, bool rigid);

    // The lift that puts the lowest point of the shape turned by `angle`
    // about (0, pivot) on the floor, blending rest and tucked shapes by `tuck`.
    float support_tucked(float angle, float pivot, float tuck) const;

    // The same on the hull alone.
    float support(float angle, float pivot) const;
};

// The mirrored, projected skinned vertices of every pose in turn; vertices
// mostly weighted to simulated bones are left out.
std::vector<glm::vec2> outline_points(
    const creature::asset::CreatureAsset& asset, std::span<const std::uint8_t> simulated,
    std::span<const std::vector<creature::pose::Transform>> poses);

// Andrew's monotone chain: counter-clockwise from the leftmost lowest point,
// near duplicates and collinear points removed.
std::vector<glm::vec2> convex_hull(std::vector<glm::vec2> points);

}  // namespace quenlo::motion::outline
