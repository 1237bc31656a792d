/*
 * Reads a creature's face out of its skeleton's control joints. A rig is made once per skeleton by
 * looking the joints up by name, and decoding then uses the stored indices on each pose. Each
 * control's numbers come from how far its joint has moved from rest, clamped to the range of its
 * field. A control that is absent leaves its fields at their defaults, so a pupil stays 1 and a
 * chase stays empty.
 */
#include "creature/face.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

#include "base/clamp.hpp"

namespace quenlo::creature::face {

namespace {

std::optional<asset::JointIndex> find(const asset::Skeleton& skeleton, std::string_view name) {
    for (std::size_t i = 0; i < skeleton.joints.size(); ++i) {
        if (skeleton.joints[i].name == name)
            return static_cast<asset::JointIndex>(i);
    }
    return std::nullopt;
}

// A NaN becomes the low end, which is -1 and not the middle for the signed ranges.
float clamped(float value, float low, float high) {
    if (std::isnan(value))
        return low;
    return base::clamp(value, low, high);
}

// Rounded half away from zero, then clamped; not finite gives 0.
std::uint8_t choice(float value, int high) {
    if (!std::isfinite(value))
        return 0;
    // Clamping must come before the cast, because converting an out-of-range float to an 8-bit
    // integer is undefined. With high 5, 4.6 gives 5 and -0.7 rounds to -1, then gives 0.
    const float rounded = std::round(value);
    return static_cast<std::uint8_t>(base::clamp(rounded, 0.0f, static_cast<float>(high)));
}

}  // namespace

FaceRig FaceRig::make(const asset::Skeleton& skeleton) {
    return FaceRig{
        .gaze = find(skeleton, "ctrl_gaze"),
        .lid_l = find(skeleton, "ctrl_lid_L"),
        .lid_r = find(skeleton, "ctrl_lid_R"),
        .mouth = find(skeleton, "ctrl_mouth"),
        .fx = find(skeleton, "ctrl_fx"),
        .film = find(skeleton, "ctrl_film"),
        .geode = find(skeleton, "ctrl_geode"),
        .tail = find(skeleton, "ctrl_tail"),
        .glasses = find(skeleton, "ctrl_glasses"),
        .bloom = find(skeleton, "ctrl_bloom"),
    };
}

Face FaceRig::decode(const std::vector<pose::Transform>& pose,
                     const asset::Skeleton& skeleton) const {
    Face face;
    // The control's joint when both the pose and the skeleton have it.
    auto usable = [&](const std::optional<asset::JointIndex>& joint) {
        return joint && *joint < pose.size() && *joint < skeleton.joints.size();
    };
    // Indexes without a check, so usable() must have passed for the joint first.
    auto offset = [&](asset::JointIndex joint) {
        return pose[joint].translation - skeleton.joints[joint].rest.translation;
    };
    auto lid = [&](const std::optional<asset::JointIndex>& joint, Lid& out) {
        if (!usable(joint))
            return;
        const glm::vec3 d = offset(*joint);
        out.upper = clamped(d.x, 0.0f, 1.0f);
        out.lower = clamped(d.y, 0.0f, 1.0f);
        out.shape = choice(d.z, 5);
        // The turn since rest: the conjugate undoes the rest rotation, which holds for unit
        // quaternions only.
        const glm::quat q =
            glm::conjugate(skeleton.joints[*joint].rest.rotation) * pose[*joint].rotation;
        // The angle about z. Doubling can leave -pi..pi, since q and -q are the same turn: a
        // quarter turn gives 1.571, its negated form -4.712, and the wrap below brings that back
        // to 1.571.
        float angle = 2.0f * std::atan2(q.z, q.w);
        constexpr float pi = std::numbers::pi_v<float>;
        if (angle > pi)
            angle -= 2.0f * pi;
        if (angle < -pi)
            angle += 2.0f * pi;
        out.tilt = std::isfinite(angle) ? angle : 0.0f;
    };
    lid(lid_l, face.lid_l);
    lid(lid_r, face.lid_r);
    if (usable(gaze)) {
        const glm::vec3 d = offset(*gaze);
        face.gaze = {clamped(d.x, -1.0f, 1.0f), clamped(d.y, -1.0f, 1.0f)};
        // Pupil is the scale itself, not relative to rest, with no upper limit. NaN is tested
        // first because std::max(NaN, 0) returns NaN.
        const float sx = pose[*gaze].scale.x;
        face.pupil = std::isnan(sx) ? 0.0f : std::max(sx, 0.0f);
    }
    if (usable(mouth)) {
        const glm::vec3 d = offset(*mouth);
        face.mouth = {clamped(d.y, 0.0f, 1.0f), clamped(d.z, -1.0f, 1.0f)};
        // Here the choice sits in x, while y and z carry the continuous values.
        face.mouth_shape = choice(d.x, 8);
    }
    if (usable(fx)) {
        const glm::vec3 d = offset(*fx);
        face.fx = {clamped(d.x, 0.0f, 1.0f), clamped(d.y, 0.0f, 1.0f)};
        face.inner = clamped(d.z, 0.0f, 1.0f);
        // One axis carries two values: y = 1.4 gives freckles 1 and chase 0.4.
        if (d.y > 1.0f)
            face.chase = std::min(d.y - 1.0f, 1.0f);
    }
    if (usable(film)) {
        const glm::vec3 d = offset(*film);
        face.film = {clamped(d.x, 0.0f, 1.0f), clamped(d.y, -1.0f, 1.0f)};
        face.film_mode = choice(d.z, 6);
    }
    if (usable(geode)) {
        const glm::vec3 d = offset(*geode);
        face.geode = {clamped(d.x, -1.0f, 1.0f), clamped(d.y, 0.0f, 1.0f)};
        face.geode_mode = choice(d.z, 5);
    }
    if (usable(tail)) {
        const glm::vec3 d = offset(*tail);
        face.tail = {clamped(d.x, 0.0f, 1.0f), clamped(d.y, 0.0f, 1.0f)};
        face.tail_mode = choice(d.z, 6);
    }
    if (usable(glasses)) {
        const glm::vec3 d = offset(*glasses);
        // The top of 1.999 keeps the whole part of x at 0 or 1.
        face.glasses = {clamped(d.x, 0.0f, 1.999f), clamped(d.y, 0.0f, 1.0f)};
    }
    if (usable(bloom)) {
        const glm::vec3 d = offset(*bloom);
        face.bloom = {clamped(d.x, 0.0f, 1.0f), clamped(d.y, 0.0f, 1.0f)};
    }
    return face;
}

}  // namespace quenlo::creature::face
