/*
 * Measures the creature's side-on silhouette and answers how far it must be raised for its lowest
 * point to touch height zero when turned. Outline::measure samples the roll clip and the rest
 * pose, outline_points skins the mesh into mirrored 2D points, and convex_hull reduces them to a
 * polygon; a built-in profile replaces a result too small to enclose an area. The support methods
 * then scan the stored hulls for a given angle and pivot. The hull is enough for this, since a
 * turned shape's lowest point is always one of its corners.
 */
#include "motion/outline.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "base/clamp.hpp"
#include "motion/clip_ids.hpp"

namespace quenlo::motion::outline {

namespace {

// Only the half with x at or above zero; defaults mirrors it. The order of the points does not
// matter, as convex_hull sorts them.
constexpr glm::vec2 half_profile[] = {
    {0.0f, 0.803f},   {0.0f, 0.767f},  {0.075f, 0.763f}, {0.14f, 0.749f}, {0.192f, 0.725f},
    {0.232f, 0.69f},  {0.26f, 0.645f}, {0.28f, 0.585f},  {0.296f, 0.5f},  {0.308f, 0.39f},
    {0.316f, 0.28f},  {0.319f, 0.2f},  {0.385f, 0.27f},  {0.31f, 0.14f},  {0.285f, 0.102f},
    {0.235f, 0.086f}, {0.12f, 0.083f}, {0.0f, 0.083f},   {0.22f, 0.0f},   {0.11f, 0.0f},
};

constexpr meta::ClipId roll_clip = clips::roll_loop;
constexpr int roll_samples = 16;

// The key of a float's total order (-0 before +0).
std::int32_t order_key(float f) {
    // For negative floats the shift makes a mask of all bits but the sign, which reverses their
    // order so that larger magnitudes sort lower. -0 becomes -1 and +0 stays 0. This gives the
    // sort a strict order for any bit pattern.
    auto bits = std::bit_cast<std::int32_t>(f);
    return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

float cross(glm::vec2 u, glm::vec2 v) {
    return u.x * v.y - u.y * v.x;
}

// The lowest height of the points turned by `angle` about (0, pivot); +∞ for none.
float lowest(std::span<const glm::vec2> points, float angle, float pivot) {
    // This is the height part of the rotation. Around a pivot of 0.4, a quarter turn takes the
    // point (0.3, 0.5) to height 0.4 + 0.3 = 0.7.
    float s = std::sin(angle);
    float c = std::cos(angle);
    float low = std::numeric_limits<float>::infinity();
    for (glm::vec2 p : points)
        low = std::min(low, pivot + p.x * s + (p.y - pivot) * c);
    return low;
}

}  // namespace

Outline Outline::defaults() {
    std::vector<glm::vec2> points;
    for (glm::vec2 p : half_profile) {
        points.push_back(p);
        points.push_back({-p.x, p.y});
    }
    return {convex_hull(std::move(points)), {}, false};
}

std::vector<glm::vec2> outline_points(
    const creature::asset::CreatureAsset& asset, std::span<const std::uint8_t> simulated,
    std::span<const std::vector<creature::pose::Transform>> poses) {
    std::vector<glm::vec2> points;
    const auto& skeleton = asset.skeleton;
    for (const auto& pose : poses) {
        creature::pose::Pose posed{pose};
        auto world = posed.world(skeleton);
        auto skin = creature::pose::skin_matrices(skeleton.joints, world);
        // Joint indices past the skin joints then fail the range test below and leave their share
        // of the vertex unmoved.
        skin.resize(std::min<std::size_t>(skin.size(), skeleton.skin_joint_count));
        for (const creature::asset::Primitive& primitive : asset.primitives) {
            std::size_t count = primitive.positions.size();
            if (count == 0 || primitive.joints.size() != count ||
                primitive.weights.size() != count) {
                continue;
            }
            for (std::size_t v = 0; v < count; ++v) {
                const auto& joints = primitive.joints[v];
                const glm::vec4& weights = primitive.weights[v];
                float owned = 0;
                for (int k = 0; k < 4; ++k) {
                    std::size_t j = joints[k];
                    if (j < simulated.size() && simulated[j] == 1)
                        owned += weights[k];
                }
                // Vertices owned mostly by simulated joints are left out, so those parts do not
                // widen the outline. A share of exactly 0.5 still counts as body.
                if (owned > 0.5f)
                    continue;
                glm::vec4 position(primitive.positions[v], 1);
                glm::vec4 skinned(0);
                for (int k = 0; k < 4; ++k) {
                    std::size_t j = joints[k];
                    glm::vec4 moved = j < skin.size() ? skin[j] * position : position;
                    skinned += weights[k] * moved;
                }
                // One infinite or NaN coordinate would spoil the hull, so the vertex is dropped
                // for this pose only.
                if (!std::isfinite(skinned.x) || !std::isfinite(skinned.y) ||
                    !std::isfinite(skinned.z)) {
                    continue;
                }
                points.push_back({skinned.x, skinned.y});
                points.push_back({-skinned.x, skinned.y});
            }
        }
    }
    return points;
}

// Builds the hull as two chains over the sorted points, giving corners counter-clockwise from the
// leftmost. One or two points, or points all on a line, give at most two corners, which measure
// treats as no outline.
std::vector<glm::vec2> convex_hull(std::vector<glm::vec2> points) {
    if (points.size() <= 1)
        return points;
    std::ranges::stable_sort(points, [](glm::vec2 a, glm::vec2 b) {
        if (order_key(a.x) != order_key(b.x))
            return order_key(a.x) < order_key(b.x);
        return order_key(a.y) < order_key(b.y);
    });
    std::vector<glm::vec2> kept;
    kept.reserve(points.size());
    for (glm::vec2 p : points) {
        if (!kept.empty()) {
            glm::vec2 d = p - kept.back();
            // The limit is a squared distance, so points closer than 1e-6 to the last kept one are
            // merged.
            if (d.x * d.x + d.y * d.y < 1e-12f)
                continue;
        }
        kept.push_back(p);
    }
    if (kept.size() <= 2)
        return kept;
    std::vector<glm::vec2> hull;
    hull.reserve(kept.size() + 1);
    for (glm::vec2 p : kept) {
        // A cross product of zero or less means a right turn or a straight line, so the middle
        // point is no corner.
        while (hull.size() >= 2 &&
               cross(hull.back() - hull[hull.size() - 2], p - hull[hull.size() - 2]) <= 0) {
            hull.pop_back();
        }
        hull.push_back(p);
    }
    // Keeps the return pass from removing the end of the lower chain, which is also the start of
    // the upper one.
    std::size_t lower = hull.size() + 1;
    for (std::size_t i = kept.size() - 1; i-- > 0;) {
        glm::vec2 p = kept[i];
        while (hull.size() >= lower &&
               cross(hull.back() - hull[hull.size() - 2], p - hull[hull.size() - 2]) <= 0) {
            hull.pop_back();
        }
        hull.push_back(p);
    }
    // The return pass ends on the first point again, so the repeat is removed.
    hull.pop_back();
    return hull;
}

Outline Outline::measure(const creature::asset::CreatureAsset& asset, const mixer::Library& library,
                         std::span<const std::uint8_t> simulated,
                         std::span<const creature::pose::Transform> rest_pose, bool rigid) {
    std::vector<std::vector<creature::pose::Transform>> samples;
    if (library.has(roll_clip)) {
        float duration = std::max(library.duration(roll_clip), 0.001f);
        for (int i = 0; i < roll_samples; ++i) {
            // Sixteen even steps that stop short of the end: a loop of 1.6 seconds is sampled at
            // 0, 0.1 and so on to 1.5, since its end meets its start.
            library.sample(roll_clip, duration * static_cast<float>(i) / roll_samples, rest_pose,
                           samples.emplace_back());
        }
    }
    std::vector<creature::pose::Transform> rest(rest_pose.begin(), rest_pose.end());
    Outline outline;
    std::vector<glm::vec2> points;
    // A rigid creature with a roll clip gets two hulls, one for rolling and one for rest.
    // Otherwise the rest pose joins the samples and a single hull covers both.
    if (rigid && !samples.empty()) {
        points = outline_points(asset, simulated, samples);
        outline.rest = convex_hull(outline_points(asset, simulated, std::span(&rest, 1)));
        // A rest hull this small is emptied but has_rest stays set, so support_tucked falls back
        // to support, which may then return negative values.
        if (outline.rest.size() <= 2)
            outline.rest.clear();
        outline.has_rest = true;
    } else {
        samples.insert(samples.begin(), rest);
        points = outline_points(asset, simulated, samples);
    }
    // Must be read before the points are moved away in the next statement.
    bool enough = points.size() > 2;
    outline.hull = convex_hull(std::move(points));
    if (!enough || outline.hull.size() <= 2)
        return defaults();
    return outline;
}

float Outline::support_tucked(float angle, float pivot, float tuck) const {
    if (has_rest && !rest.empty()) {
        float g = lowest(rest, angle, pivot);
        float rest_support = std::isfinite(g) && g < 0 ? -g : 0.0f;
        tuck = base::clamp(tuck, 0.0f, 1.0f);
        float tucked = 0;
        if (tuck > 0) {
            float m = lowest(hull, angle, pivot);
            tucked = std::isfinite(m) ? -m : 0.0f;
        }
        // Blends from the rest hull at tuck 0 to the rolling hull at 1. With supports 0.1 and
        // 0.06, a tuck of 0.25 gives 0.075 + 0.015 = 0.09. Only the rest support is floored at
        // zero.
        return (1 - tuck) * rest_support + tuck * tucked;
    }
    return support(angle, pivot);
}

float Outline::support(float angle, float pivot) const {
    float g = lowest(hull, angle, pivot);
    if (!std::isfinite(g))
        return 0;
    // A lowest point at -0.05 gives 0.05. One at 0.02 gives -0.02, a lowering, when has_rest is
    // set, and 0 otherwise.
    return has_rest ? -g : std::max(-g, 0.0f);
}

}  // namespace quenlo::motion::outline
