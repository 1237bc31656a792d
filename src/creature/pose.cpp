/*
 * Samples keyframe channels into local joint transforms and composes those into model-space
 * matrices. A channel overwrites one part of a Transform, Pose::world multiplies the local
 * matrices down the joint tree, and skin_matrices and socket_position read the resulting list.
 * Interpolated rotations are brought back to unit length, because matrix() uses the quaternion as
 * it stands.
 */
#include "creature/pose.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "creature/asset.hpp"

namespace quenlo::creature::pose {

namespace {

// Single-precision epsilon below 1: above it two rotations count as equal.
constexpr float nearly_one = 1.0f - std::numeric_limits<float>::epsilon();

// The negated test also catches NaN, which fails every comparison; a zero, NaN or infinite length
// gives the identity.
glm::quat normalised(const glm::quat& q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (!(length > 0.0f) || !std::isfinite(length))
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / length;
}

}  // namespace

glm::quat slerp(const glm::quat& a, glm::quat b, float t) {
    float d = glm::dot(a, b);
    // q and -q are the same rotation, so a negative dot product means -b is nearer; without the
    // flip the blend would go the long way round.
    if (d < 0.0f) {
        b = -b;
        d = -d;
    }
    // Near d = 1 the division by sin_theta breaks down, and rounding can push d past 1, where acos
    // gives NaN; the linear mix covers both.
    if (d > nearly_one)
        return normalised(a * (1.0f - t) + b * t);
    const float theta = std::acos(d);
    const float sin_theta = std::sin(theta);
    const glm::quat mix = (a * std::sin((1.0f - t) * theta) + b * std::sin(t * theta)) / sin_theta;
    return normalised(mix);
}

glm::mat4 Transform::matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(translation, 1.0f);
    return m;
}

Transform Transform::blend(const Transform& a, const Transform& b, float t) {
    return Transform{
        .rotation = slerp(a.rotation, b.rotation, t),
        .translation = a.translation * (1.0f - t) + b.translation * t,
        .scale = a.scale * (1.0f - t) + b.scale * t,
    };
}

Transform Transform::from_matrix(const glm::mat4& m) {
    const glm::vec3 x(m[0]);
    const glm::vec3 y(m[1]);
    const glm::vec3 z(m[2]);
    const float determinant = glm::determinant(glm::mat3(m));
    glm::vec3 scale(glm::length(x), glm::length(y), glm::length(z));
    // A mirroring goes into x. For diag(1, -2, 1) the lengths are 1, 2, 1 and the determinant is
    // -2, so scale becomes (-1, 2, 1) and the divided columns form a half turn about z.
    if (determinant < 0.0f)
        scale.x = -scale.x;
    glm::mat3 rotation(1.0f);
    // A zero column has no direction, so its axis stays the identity's.
    if (scale.x != 0.0f)
        rotation[0] = x / scale.x;
    if (scale.y != 0.0f)
        rotation[1] = y / scale.y;
    if (scale.z != 0.0f)
        rotation[2] = z / scale.z;
    return Transform{
        .rotation = normalised(glm::quat_cast(rotation)),
        .translation = glm::vec3(m[3]),
        .scale = scale,
    };
}

Pose Pose::rest(const asset::Skeleton& skeleton) {
    Pose pose;
    pose.joints.reserve(skeleton.joints.size());
    for (const auto& joint : skeleton.joints)
        pose.joints.push_back(joint.rest);
    return pose;
}

std::vector<glm::mat4> Pose::world(const asset::Skeleton& skeleton) const {
    std::vector<glm::mat4> world(skeleton.joints.size(), glm::mat4(1.0f));
    // The order must put each parent before its children: until the parent's turn its entry is
    // still the identity, and a child would miss the chain above it.
    for (const asset::JointIndex j : skeleton.order) {
        const auto& joint = skeleton.joints[j];
        const Transform& local = j < joints.size() ? joints[j] : joint.rest;
        const glm::mat4& parent = joint.parent ? world[*joint.parent] : skeleton.root;
        world[j] = parent * local.matrix();
    }
    return world;
}

std::vector<glm::mat4> skin_matrices(const std::vector<asset::Joint>& joints,
                                     const std::vector<glm::mat4>& world) {
    const std::size_t count = std::min(joints.size(), world.size());
    std::vector<glm::mat4> skin;
    skin.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        skin.push_back(world[i] * joints[i].inverse_bind);
    return skin;
}

glm::vec3 socket_position(const std::vector<glm::mat4>& world, const asset::Socket& socket) {
    const glm::mat4 bone = socket.bone < world.size() ? world[socket.bone] : glm::mat4(1.0f);
    return glm::vec3(bone * glm::vec4(socket.offset.translation, 1.0f));
}

}  // namespace quenlo::creature::pose

namespace quenlo::creature::asset {

namespace {

// At s = 0 only h00 is nonzero, so the result is key g's value, which Channel::apply relies on at
// both ends. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, with the tangents also scaled
// by dt.
template <class T>
T hermite(const std::vector<T>& values, std::size_t g, std::size_t h, float s, float dt) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h11 = s3 - s2;
    // Triples per key: in-tangent, value, out-tangent.
    return values[3 * g + 1] * h00 + values[3 * g + 2] * (h10 * dt) + values[3 * h + 1] * h01 +
           values[3 * h] * (h11 * dt);
}

}  // namespace

void Channel::apply(pose::Transform& target, float time) const {
    const std::size_t n = times.size();
    if (n == 0)
        return;
    std::size_t g = 0;
    std::size_t h = 0;
    float s = 0.0f;
    float dt = 0.0f;
    // Times outside the keys hold the first or last value, since g equals h and s stays 0.
    if (time <= times.front()) {
        g = h = 0;
    } else if (time >= times.back()) {
        g = h = n - 1;
    } else {
        // Needs ascending times. With keys at 0, 0.5 and 1 and time 0.5, the first later key is h
        // = 2, so g = 1 and s = 0.
        h = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) -
                                     times.begin());
        g = h - 1;
        dt = times[h] - times[g];
        s = dt > 0.0f ? (time - times[g]) / dt : 0.0f;
    }
    const bool cubic = interpolation == cubic_spline;
    const std::size_t per_key = cubic ? 3 : 1;
    auto sample_vec = [&](const std::vector<glm::vec3>& values) -> glm::vec3 {
        if (interpolation == step)
            return values[g];
        if (cubic)
            return hermite(values, g, h, s, dt);
        return values[g] * (1.0f - s) + values[h] * s;
    };
    if (const auto* t = std::get_if<Translations>(&keys)) {
        // Too few values leave the target untouched; four cubic keys need twelve.
        if (t->values.size() < n * per_key)
            return;
        target.translation = sample_vec(t->values);
    } else if (const auto* sc = std::get_if<Scales>(&keys)) {
        if (sc->values.size() < n * per_key)
            return;
        target.scale = sample_vec(sc->values);
    } else if (const auto* r = std::get_if<Rotations>(&keys)) {
        if (r->values.size() < n * per_key)
            return;
        glm::quat q;
        if (interpolation == step) {
            q = r->values[g];
        } else if (cubic) {
            q = hermite(r->values, g, h, s, dt);
        } else {
            q = pose::slerp(r->values[g], r->values[h], s);
        }
        // A spline between unit quaternions drifts from unit length. An unusable result keeps the
        // target's present rotation, where normalised() would give the identity.
        const float length = std::sqrt(glm::dot(q, q));
        target.rotation = length > 0.0f && std::isfinite(length) ? q / length : target.rotation;
    }
}

}  // namespace quenlo::creature::asset
