/*
 * Bounds what a frame draws in window points, then converts that to pixels. Mesh vertices are
 * sorted once into rest-pose boxes per joint, and each frame moves only the box corners, which
 * costs far less than moving the vertices. The shadow and sprite bounds repeat in plain arithmetic
 * how those are placed, and pixels_of rounds outward, so the estimates err on the large side.
 */
#include "render/bounds.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace quenlo::render {

void Area::add(glm::vec2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
}

void Area::add(const Area& other) {
    // An empty area holds inverted infinities; adding its corners as points would stretch this one
    // to infinity.
    if (other.empty())
        return;
    add(other.low);
    add(other.high);
}

void ModelBounds::add_to(Box& box, glm::vec3 p) {
    box.low = glm::min(box.low, p);
    box.high = glm::max(box.high, p);
}

void ModelBounds::add(std::span<const uniforms::GpuVertex> vertices) {
    for (const auto& v : vertices) {
        const glm::vec3 p(v.position[0], v.position[1], v.position[2]);
        // The vertex stage's own test: weights summing to almost nothing follow no joint.
        const float sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
        // Written as a negation so that a NaN sum also lands in the unskinned box.
        if (!(sum > 1e-4f)) {
            add_to(unskinned_, p);
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            // Any weight other than zero counts, however small. The negated test also skips a NaN
            // joint, which must not reach the integer conversion below.
            if (v.weights[k] == 0.0f || !(v.joints[k] >= 0.0f))
                continue;
            const auto joint = std::size_t(v.joints[k]);
            // Joints skipped by the growth get empty boxes, which cover_box passes over.
            if (joint >= joints_.size())
                joints_.resize(joint + 1);
            add_to(joints_[joint], p);
        }
    }
}

bool ModelBounds::empty() const {
    return unskinned_.empty() &&
           std::all_of(joints_.begin(), joints_.end(), [](const Box& b) { return b.empty(); });
}

void ModelBounds::cover_box(const Box& box, const glm::mat4& m, float displacement, Area& area) {
    if (box.empty())
        return;
    // Widened before the matrix is applied, because the displacement happens in the rest pose and
    // is then carried along by the joint.
    const glm::vec3 low = box.low - glm::vec3(displacement);
    const glm::vec3 high = box.high + glm::vec3(displacement);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks one axis: 5 is high x, low y, high z.
        const glm::vec4 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                          (corner & 4) ? high.z : low.z, 1.0f);
        const glm::vec4 placed = m * p;
        area.add(glm::vec2(placed));
    }
}

Area ModelBounds::cover(std::span<const glm::mat4> skin, const glm::mat4& placed,
                        float displacement) const {
    Area area;
    cover_box(unskinned_, placed, displacement, area);
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        // A joint past the frame's skin is drawn at rest.
        const glm::mat4 joint = j < skin.size() ? skin[j] : glm::mat4(1.0f);
        // The joint moves the rest box first and `placed` then takes it to window points; the
        // product's order matters.
        cover_box(joints_[j], placed * joint, displacement, area);
    }
    return area;
}

float displacement(const uniforms::Globals& g) {
    // Up to four ripples of at most 0.006 m each; the film's bulge of 0.035 m
    // at its full; the fur's tufts of 0.022 m at 1.25 of their length.
    const float ripples = 0.006f * std::clamp(g.flags.y, 0.0f, 4.0f);
    const float film = 0.035f * std::fabs(g.film.y);
    const float fur = 0.022f * 1.25f * std::fabs(g.fur.z);
    return ripples + film + fur;
}

Area shadow_area(const uniforms::Globals& g) {
    const float scale = g.shadow.z;
    const glm::vec2 half = glm::abs(glm::vec2(1.1f * g.shadow2.y, 1.6f * g.shadow2.z) * scale);
    // The centre is raised by shadow2.z * scale, while the half height is 1.6 times that. For
    // positive values the area runs from 0.6 of it below shadow.y to 2.6 above.
    const glm::vec2 centre(g.shadow.x, g.shadow.y + g.shadow2.z * scale);
    Area area;
    area.add(centre - half);
    area.add(centre + half);
    return area;
}

Area sprite_area(std::span<const uniforms::GpuParticle> sprites, const uniforms::Globals& g) {
    // The largest swelling of any kind (2.6) and the widest look's (1.5), and
    // the quad's corners at 1.25 of the radius.
    constexpr float widest = 2.6f * 1.5f * 1.25f;
    Area area;
    for (const auto& s : sprites) {
        const glm::vec4 centre =
            g.view *
            glm::vec4(glm::vec3(s.position_size) + glm::vec3(g.flags.z, g.flags.w, 0.0f), 1.0f);
        // The product of the factors is 4.875, so a sprite of size 2 with extra.y at 1 reaches
        // 4.875 points from its centre.
        const float radius = std::fabs(0.5f * s.position_size.w * s.extra.y) * widest;
        area.add(glm::vec2(centre) - glm::vec2(radius));
        area.add(glm::vec2(centre) + glm::vec2(radius));
    }
    return area;
}

PixelRect pixels_of(const Area& area, glm::vec2 points, int width, int height, int margin) {
    if (area.empty() || !(points.x > 0.0f) || !(points.y > 0.0f))
        return {};
    const glm::vec2 per_point(float(width) / points.x, float(height) / points.y);
    const glm::vec2 low = area.low * per_point - float(margin);
    const glm::vec2 high = area.high * per_point + float(margin);
    // Without finite bounds the whole target is taken: drawing too much is harmless, and a NaN
    // cannot be converted to int.
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) ||
        !std::isfinite(high.y))
        return {0, 0, width, height};
    // Clamped while still float, as converting an out-of-range float to int is undefined. At 2
    // pixels per point with margin 1, 10.2 to 20.4 points becomes 19.4 to 41.8, so pixels 19 to
    // 42, a width of 23.
    const int x0 = int(std::clamp(std::floor(low.x), 0.0f, float(width)));
    const int y0 = int(std::clamp(std::floor(low.y), 0.0f, float(height)));
    const int x1 = int(std::clamp(std::ceil(high.x), 0.0f, float(width)));
    const int y1 = int(std::clamp(std::ceil(high.y), 0.0f, float(height)));
    // An area wholly off the target has both edges clamped to the same side.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace quenlo::render
