/*
 * Converts an arm between joint rotations and a compact pose, blends two such poses and solves the
 * result back to rotations. `make` comes first: it fixes the segment lengths and the rest
 * direction and pole of each segment, which the other chain methods rely on. `read` measures each
 * segment's twist against the normal pole × reach, and `mix` rebuilds the rotations through
 * `write` against a normal formed the same way, so the two must keep one convention. The free
 * functions hold the vector, angle and quaternion steps they share.
 */
#include "motion/arms.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/maths.hpp"
#include "motion/rig.hpp"

namespace quenlo::motion::arms {

namespace {

// Removes the part of v along d, which holds only for a unit d. The result is not unit length, and
// is zero when v is parallel to d.
glm::vec3 perp(glm::vec3 v, glm::vec3 d) {
    return v - d * glm::dot(v, d);
}

// A unit pole perpendicular to unit d: x made perpendicular, else z.
glm::vec3 pole_of(glm::vec3 d) {
    // The length of p is sqrt(1 - d.x²), so the 0.3 test fails only when |d.x| is above about
    // 0.954. For d = (0, 1, 0) the pole is (1, 0, 0).
    glm::vec3 p = glm::vec3(1, 0, 0) - d * d.x;
    if (glm::length(p) > 0.3f)
        return p / glm::length(p);
    // Here d lies close to the x axis, so its z part is small and this projection stays well away
    // from zero: d = (1, 0, 0) gives (0, 0, 1).
    return normalise(glm::vec3(0, 0, 1) - d * d.z);
}

struct Segments {
    glm::vec3 along, whole;  // shoulder to elbow, shoulder to wrist
};

}  // namespace

glm::quat slerp_shorter(glm::quat a, glm::quat b, float t) {
    float d = glm::dot(a, b);
    // q and -q are the same rotation; flipping b picks the copy nearer to a, and so the shorter
    // way round.
    if (d < 0) {
        b = -b;
        d = -d;
    }
    // sin(theta) approaches zero here, so the divisions below would lose all precision.
    if (d > 0.9999999f)
        return normalised(a * (1 - t) + b * t);
    // theta is half the angle between the rotations. From the identity to 90° about z, theta is
    // 45°, and t = 0.5 weighs both by 0.541, giving 45° about z.
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    return normalised(a * (std::sin((1 - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

namespace {

// The twist about posed direction a from the bend normal to the posed pole s.
float twist_of(glm::quat rotation, glm::vec3 dir, glm::vec3 pole, glm::vec3 normal) {
    // The inverse of `write`: with s = k cos(twist) + (a × k) sin(twist), the two atan2 arguments
    // are the sine and cosine of that twist, so it comes back within -π..π.
    glm::vec3 a = rotation * dir;
    glm::vec3 s = rotation * pole;
    glm::vec3 k = normalise(perp(normal, a));
    return std::atan2(glm::dot(glm::cross(k, s), a), glm::dot(k, s));
}

}  // namespace

float twist_mix(float a, float b, float w) {
    // Wraps b - a into -π..π. From 3 to -3 the raw step is -6, which becomes about 0.283, so w =
    // 0.5 gives about 3.14. The result itself is not wrapped: w = 1 gives 3.283, the same angle as
    // -3.
    float difference = std::fmod(b - a + pi, 2 * pi);
    if (difference < 0)
        difference += 2 * pi;
    return a + w * (difference - pi);
}

glm::vec3 normalise(glm::vec3 v) {
    float inverse = 1.0f / std::sqrt(glm::dot(v, v));
    // Catches a zero vector (infinite inverse), a squared length that overflows (inverse 0) and
    // NaN, for which the negated comparison is true.
    if (!(inverse > 0) || !std::isfinite(inverse))
        return glm::vec3(0);
    return v * inverse;
}

glm::quat shortest_arc(glm::vec3 u, glm::vec3 v) {
    u = normalise(u);
    v = normalise(v);
    if (glm::dot(u, u) == 0 || glm::dot(v, v) == 0)
        return {1, 0, 0, 0};
    float d = glm::dot(u, v);
    // For opposite vectors both 1 + d and the cross product vanish, so the arc has no axis of its
    // own. Any axis perpendicular to u gives a half turn, written with w = 0; y replaces x when u
    // lies along x.
    if (d < -0.999999f) {
        glm::vec3 axis = glm::cross(u, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 0.001f)
            axis = glm::cross(u, glm::vec3(0, 1, 0));
        axis = normalise(axis);
        return {0, axis.x, axis.y, axis.z};
    }
    // With θ the angle between u and v, (1 + cos θ, sin θ) is proportional to (cos θ/2, sin θ/2),
    // so normalising yields the half-angle quaternion without trigonometry. x to y gives (1, 0, 0,
    // 1) before normalising: 90° about z.
    glm::vec3 c = glm::cross(u, v);
    return normalised(glm::quat(1 + d, c.x, c.y, c.z));
}

// Both inputs need a direction: a zero one makes d 0 and the result is then not unit length. `mix`
// passes reaches of valid poses, which `read` keeps at 0.0001 or longer.
glm::vec3 slerp_dir(glm::vec3 a, glm::vec3 b, float t) {
    a = normalise(a);
    b = normalise(b);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    float d = base::clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (d > 0.9995f)
        return normalise(a * (1 - t) + b * t);
    // Nearly opposite directions define no plane to turn in, so a is swung by t half turns about
    // an axis perpendicular to it; b only decides that this case applies.
    if (d < -0.9995f) {
        glm::vec3 axis = glm::cross(a, glm::vec3(0, 1, 0));
        if (glm::length(axis) < 0.001f)
            axis = glm::cross(a, glm::vec3(1, 0, 0));
        axis = normalise(axis);
        return glm::angleAxis(t * pi, axis) * a;
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    return (a * std::sin((1 - t) * theta) + b * std::sin(t * theta)) / s;
}

glm::quat write(glm::vec3 d0, glm::vec3 s0, glm::vec3 d, glm::vec3 n, float twist) {
    // n need not be exactly perpendicular to d, only not parallel to it: its part along d is
    // dropped here. d itself must be unit.
    glm::vec3 k = normalise(perp(n, d));
    glm::vec3 s = k * std::cos(twist) + glm::cross(d, k) * std::sin(twist);
    // Both matrices have orthonormal columns if d0 and s0 are unit and perpendicular, so the
    // transpose of `from` is its inverse. The product first undoes the rest frame, then applies
    // the posed one.
    glm::mat3 to(d, s, glm::cross(d, s));
    glm::mat3 from(d0, s0, glm::cross(d0, s0));
    return normalised(glm::quat_cast(to * glm::transpose(from)));
}

PoleAngle pole_and_angle(const ArmPose& a, const ArmPose& b, glm::vec3 d) {
    // The two poles belong to different reaches, so each is turned by the arc that takes its own
    // reach to d. Only then do they share a plane in which an angle between them has meaning;
    // `perp` removes what rounding leaves along d.
    auto carried = [&](const ArmPose& pose) {
        glm::quat q = shortest_arc(normalise(pose.reach), d);
        return normalise(perp(q * pose.pole, d));
    };
    glm::vec3 pa = carried(a);
    glm::vec3 pb = carried(b);
    // Positive is counter-clockwise about d: for d = x, poles y and z give +90°.
    return {pa, std::atan2(glm::dot(d, glm::cross(pa, pb)), glm::dot(pa, pb))};
}

glm::vec3 pole_at(const ArmPose& a, const ArmPose& b, glm::vec3 d, float w) {
    float own = pole_and_angle(a, b, normalise(a.reach)).angle;
    PoleAngle there = pole_and_angle(a, b, d);
    // atan2 jumps between π and -π, and a jump as d moves would swing the elbow to the other side.
    // Whole turns are added to bring the angle nearest to the one at a's own reach: with 3.0 there
    // and -3.1 here, it becomes about 3.18.
    float angle = there.angle + std::round((own - there.angle) / (2 * pi)) * 2 * pi;
    glm::vec3 turned = glm::angleAxis(w * angle, normalise(d)) * there.pole;
    if (glm::length(turned) > 0.0001f)
        return normalise(turned);
    glm::vec3 fallback = shortest_arc(normalise(a.reach), d) * a.pole;
    return normalise(perp(fallback, d));
}

std::optional<ArmChain> ArmChain::make(const creature::asset::Skeleton& skeleton,
                                       std::span<const glm::mat4> rest_world,
                                       const std::array<std::string, 3>& names,
                                       const std::optional<std::pair<glm::vec3, glm::vec3>>& body) {
    auto upper = rig::find_joint(skeleton, names[0]);
    auto fore = rig::find_joint(skeleton, names[1]);
    auto hand = rig::find_joint(skeleton, names[2]);
    if (!upper || !fore || !hand)
        return std::nullopt;
    const auto& joints = skeleton.joints;
    // The parent must be the joint itself; a chain with a further joint in between is refused.
    if (joints[*fore].parent != upper || joints[*hand].parent != fore)
        return std::nullopt;
    ArmChain chain;
    chain.upper = *upper;
    chain.fore = *fore;
    chain.hand = *hand;
    chain.fore_rest = joints[*fore].rest.translation;
    chain.hand_rest = joints[*hand].rest.translation;
    chain.upper_length = glm::length(chain.fore_rest);
    chain.fore_length = glm::length(chain.hand_rest);
    // Written as negated comparisons so that a NaN length is refused too. The divisions below
    // depend on this.
    if (!(chain.upper_length >= 0.0001f) || !(chain.fore_length >= 0.0001f))
        return std::nullopt;
    chain.upper_dir = chain.fore_rest / chain.upper_length;
    chain.fore_dir = chain.hand_rest / chain.fore_length;
    // Each direction and its pole form the rest frame that twists are measured from in `read` and
    // rebuilt from in `mix`.
    chain.upper_pole = pole_of(chain.upper_dir);
    chain.fore_pole = pole_of(chain.fore_dir);

    // The chain works in the upper joint's parent space.
    glm::mat4 parent_world = skeleton.root;
    if (auto parent = joints[*upper].parent) {
        // A parent index beyond `rest_world` leaves the skeleton's root matrix in use.
        if (*parent < rest_world.size())
            parent_world = rest_world[*parent];
        glm::quat rotation = normalised(glm::quat_cast(glm::mat3(parent_world)));
        chain.parent_rest = rotation;
        glm::quat inverse = glm::conjugate(rotation);
        // The sign of the upper joint's x at rest tells the arm's side; at 0 or without a matrix
        // it counts as positive.
        float side = *upper < rest_world.size() && rest_world[*upper][3].x < 0 ? -1.0f : 1.0f;
        chain.front = normalise(inverse * glm::vec3(0, 0, 1));
        chain.side = normalise(inverse * glm::vec3(side, 0, 0));
    }
    if (body) {
        auto [centre, radii] = *body;
        // The centre is a point, so it takes the full inverse with translation. `to_units` acts on
        // offsets and needs only the 3×3 part: parent space to model space, then division by each
        // radius. With radii (2, 1, 1), a model offset of (2, 0, 0) has length 1. No radius may be
        // 0.
        glm::vec4 local = glm::inverse(parent_world) * glm::vec4(centre, 1);
        glm::mat3 scale(1.0f / radii.x, 0, 0, 0, 1.0f / radii.y, 0, 0, 0, 1.0f / radii.z);
        chain.body = Body{glm::vec3(local), scale * glm::mat3(parent_world)};
    }
    return chain;
}

// Uses the rest segments and the first two rotations only; the pose's translations and hand
// rotation play no part. A straight arm gives zero.
glm::vec3 ArmChain::bend(const ChainPose& pose) const {
    glm::quat ru = pose[0].rotation;
    glm::vec3 e = ru * fore_rest;
    glm::vec3 w = e + (ru * pose[1].rotation) * hand_rest;
    return perp(e, normalise(w));
}

ArmPose ArmChain::read(const ChainPose& pose, glm::vec3 hint) const {
    glm::quat ru = pose[0].rotation;
    glm::quat rf = ru * pose[1].rotation;
    glm::vec3 e = ru * fore_rest;
    glm::vec3 w = e + rf * hand_rest;
    ArmPose out;
    if (glm::length(w) < 0.0001f)
        return out;
    glm::vec3 d = w / glm::length(w);
    // The pole comes from the hint, not from the elbow, so it stays defined for a straight arm.
    // Both early returns leave `valid` false and the other fields at their defaults.
    glm::vec3 p = perp(hint, d);
    if (glm::length(p) < 0.0001f)
        return out;
    p /= glm::length(p);
    glm::vec3 n = normalise(glm::cross(p, d));
    out.valid = true;
    out.hand = pose[2].rotation;
    out.upper_twist = twist_of(ru, upper_dir, upper_pole, n);
    out.fore_twist = twist_of(rf, fore_dir, fore_pole, n);
    out.shoulder = pose[0].translation;
    out.reach = w;
    out.pole = p;
    return out;
}

ArmMix ArmChain::mix(const ArmPose& a, const ArmPose& b, float w) const {
    // Length and direction are blended apart, so the hand swings on an arc. Two reaches of length
    // 1 at 90° keep length 1 halfway, where a straight average would shrink to 0.707.
    float length = glm::length(a.reach) + w * (glm::length(b.reach) - glm::length(a.reach));
    glm::vec3 shoulder = a.shoulder * (1 - w) + b.shoulder * w;
    glm::vec3 t = slerp_dir(a.reach, b.reach, w) * length;

    if (body) {
        auto distance = [&](glm::vec3 x) {
            return glm::length(body->to_units * (x - body->centre));
        };
        float h = distance(shoulder + t);
        // The blend is pushed out no further than the nearer of the two end poses, so at w = 0 or
        // 1 nothing moves. With end distances 1.3 and 0.9 the limit is 0.9, and a blend at 0.6 has
        // its offset from the centre scaled by 1.5.
        float limit =
            std::min({distance(a.shoulder + a.reach), distance(b.shoulder + b.reach), 1.06f});
        if (h > 0.0001f && h < limit) {
            glm::vec3 units = body->to_units * (shoulder + t - body->centre) * (limit / h);
            t = glm::inverse(body->to_units) * units + body->centre - shoulder;
        }
    }

    // Direction and length are taken after the push, which may have changed both.
    glm::vec3 d = normalise(t);
    float r = glm::length(t);
    glm::vec3 pole = pole_at(a, b, d, w);
    glm::quat hand_rotation = slerp_shorter(a.hand, b.hand, w);

    // Keeps r where the two segments can form a triangle, and above 0 for the division below.
    // Lengths 0.5 and 0.4 allow 0.1001 to 0.8999.
    float lo = std::fabs(upper_length - fore_length) + 0.0001f;
    float hi = upper_length + fore_length - 0.0001f;
    r = base::clamp(r, lo, hi);
    // Law of cosines for the angle at the shoulder. With lengths 0.3 and 0.4 and r = 0.5, cos_a is
    // 0.6 and sin_a 0.8, so the elbow lies 0.18 along d and 0.24 towards the pole.
    float cos_a = base::clamp(
        (upper_length * upper_length + r * r - fore_length * fore_length) / (2 * upper_length * r),
        -1.0f, 1.0f);
    float sin_a = std::sqrt(std::max(1 - cos_a * cos_a, 0.0f));
    glm::vec3 elbow = shoulder + upper_length * (d * cos_a + pole * sin_a);
    glm::vec3 wrist = shoulder + d * r;
    glm::vec3 n = normalise(glm::cross(pole, d));

    float upper_twist = twist_mix(a.upper_twist, b.upper_twist, w);
    float fore_twist = twist_mix(a.fore_twist, b.fore_twist, w);
    glm::quat u = write(upper_dir, upper_pole, normalise(elbow - shoulder), n, upper_twist);
    glm::quat f = write(fore_dir, fore_pole, normalise(wrist - elbow), n, fore_twist);

    ArmMix out;
    out.joints[0] = {u, shoulder, glm::vec3(1)};
    // u and f are both in the upper joint's parent space, while a joint stores its rotation
    // relative to its parent. Undoing u first matches `read`, which multiplies the two to get the
    // forearm.
    out.joints[1] = {normalised(glm::conjugate(u) * f), fore_rest, glm::vec3(1)};
    out.joints[2] = {hand_rotation, hand_rest, glm::vec3(1)};
    return out;
}

}  // namespace quenlo::motion::arms
