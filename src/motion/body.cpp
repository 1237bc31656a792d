/*
 * Supplies the numbers behind layer shares and the dance spin, with no state kept between calls.
 * `accumulate` weighs tracks through `smoothstep` and adds into the caller's array, so shares from
 * several calls build up until the caller clears it. `dance_turns` is a curve in pieces that meet
 * at their joins, and `spin_land` samples that curve to find when a full turn is first reached.
 */
#include "motion/body.hpp"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "base/clamp.hpp"

namespace quenlo::motion::body {

float smoothstep(float w) {
    // The clamp matters because the cubic leaves 0..1 outside that range. 0.25 eases to 0.156.
    w = base::clamp(w, 0.0f, 1.0f);
    return w * w * (3 - 2 * w);
}

glm::quat rot_of(const glm::mat4& m) {
    glm::mat3 basis(m);
    // A mirrored basis is no rotation, and a quaternion cannot hold it; flipping the x column
    // makes it one. Normalising the columns removes scale.
    float sign = glm::determinant(basis) < 0 ? -1.0f : 1.0f;
    glm::mat3 unit(glm::normalize(basis[0]) * sign, glm::normalize(basis[1]),
                   glm::normalize(basis[2]));
    glm::quat q = glm::quat_cast(unit);
    float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A zero-length column normalises to NaN and ends here.
    if (!std::isfinite(squared) || squared <= 1e-8f)
        return {1, 0, 0, 0};
    return q / std::sqrt(squared);
}

bool accumulate(Coverage& coverage, std::span<const meta::ClipInfo> clips,
                std::span<const mixer::Track> tracks, float x) {
    float sum = 0;
    // Tracks whose clip is out of range still count in the sum, so their part is left out rather
    // than handed to the others.
    for (const mixer::Track& track : tracks)
        sum += smoothstep(track.weight);
    if (!(sum > 0))
        return false;
    for (const mixer::Track& track : tracks) {
        if (track.clip >= clips.size())
            continue;
        // With x = 0.6 and weights 1 and 0.5 the shares are 0.4 and 0.2; a layer driven by both
        // clips gains 0.6.
        float share = x * smoothstep(track.weight) / sum;
        meta::Layers layers = clips[track.clip].layers;
        for (std::size_t layer = 0; layer < coverage.size(); ++layer) {
            // Layer i is bit i of the mask, so the eight layers just fit the 8-bit type.
            if (layers.has(static_cast<std::uint8_t>(1u << layer)))
                coverage[layer] += share;
        }
    }
    return true;
}

float dance_turns(const DanceWindow& window, float x) {
    if (x < window.start)
        return 0;
    if (x < window.takeoff) {
        // Wind-up: eases back to -0.08 of a turn. No division by zero, as this branch needs start
        // <= x < takeoff.
        return -0.08f * smoothstep((x - window.start) / (window.takeoff - window.start));
    }
    if (window.has_end) {
        if (x <= window.end) {
            float span = window.end - window.takeoff;
            float u = span > 0 ? base::clamp((x - window.takeoff) / span, 0.0f, 1.0f) : 1.0f;
            float smoother = u * u * u * (u * (u * 6 - 15) + 10);
            // Runs from -0.08 at the takeoff to 1.03 at the end, an overshoot that the next piece
            // eases back to 1 by beat 16. An empty span counts as finished.
            return 1.11f * smoother - 0.08f;
        }
        float v = (x - window.end) / (16 - window.end);
        return 1 + 0.03f * (1 - smoothstep(v));
    }
    // Without an end the spin takes one beat: s runs from -1 to 0 and the turns from -0.08 to 1,
    // peaking near 1.05 about 0.65 beats in.
    float s = std::min(std::max(x - window.takeoff, 0.0f), 1.0f) - 1;
    return (1 + 1.1f * s * s + 2.1f * s * s * s) * 1.08f - 0.08f;
}

float spin_land(const DanceWindow& window) {
    for (int i = 1; i <= 240; ++i) {
        float beat =
            window.takeoff + (window.end - window.takeoff) * static_cast<float>(i) / 240.0f;
        // The curve overshoots, so the full turn comes before the end: takeoff 4 and end 8 give i
        // = 204, beat 7.4.
        if (dance_turns(window, beat) >= 1)
            return beat;
    }
    return window.end;
}

}  // namespace quenlo::motion::body
