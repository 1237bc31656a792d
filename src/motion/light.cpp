/*
 * Resolves the metadata's bone names to joints and then, on each apply call, turns those joints
 * toward the light and into a droop. The joint lists stay as make filled them, while the two
 * springs and the last side key carry over between calls, so one Light must serve one animated
 * skeleton. Control offsets and strength scale the sprung values into angles, which are written
 * into the local pose on top of what it already holds.
 */
#include "motion/light.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "base/clamp.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion::light {

namespace {}  // namespace

std::optional<Light> Light::make(const creature::asset::Skeleton& skeleton,
                                 const meta::Meta& meta) {
    if (!meta.light_lean)
        return std::nullopt;
    const meta::LightLean& lean = *meta.light_lean;
    Light light;
    light.control = rig::find_joint(skeleton, "ctrl_light");
    for (const meta::LeanBone& bone : lean.across) {
        if (auto joint = rig::find_joint(skeleton, bone.bone))
            light.across.push_back({*joint, bone.degrees * degree});
    }
    for (const meta::UpBone& bone : lean.up) {
        if (auto joint = rig::find_joint(skeleton, bone.bone)) {
            light.up.push_back({*joint, bone.degrees * degree, bone.lift_axis});
        }
    }
    for (const meta::Leaf& leaf : lean.leaves) {
        auto petiole = rig::find_joint(skeleton, leaf.first);
        auto blade = rig::find_joint(skeleton, leaf.second);
        // A leaf needs both joints, since the droop is split between them; with one missing the
        // whole leaf is dropped.
        if (!petiole || !blade)
            continue;
        light.leaves.push_back({*petiole, *blade, leaf.lift_axis, leaf.swing_axis, leaf.roll_axis,
                                leaf.droop_lift * degree, leaf.droop_roll * degree,
                                leaf.droop_swing * degree});
    }
    static constexpr std::pair<std::string_view, float> built_in[] = {
        {"stem_02", 0.07f}, {"stem_03", 0.12f}, {"bud", 0.3f}};
    for (auto [name, angle] : built_in) {
        if (auto joint = rig::find_joint(skeleton, name))
            light.stems.push_back({*joint, angle});
    }
    light.shares = lean.petiole;
    return light;
}

void Light::apply(const rig::Rig& rig, const creature::asset::Skeleton& skeleton,
                  std::span<const creature::pose::Transform> rest,
                  std::span<creature::pose::Transform> local, glm::vec2 light, float droop_amount,
                  float strength, float side_key, float dt) {
    // A changed side key mirrors the sprung x, so 0.3 carries on as -0.3 instead of swinging
    // through zero. The first call is exempt because side holds no earlier key yet.
    if (seen_side && side_key != side) {
        lean.value.x = -lean.value.x;
        lean.velocity.x = -lean.velocity.x;
    }
    side = side_key;
    seen_side = true;

    glm::vec3 offset(0);
    if (control && *control < local.size() && *control < rest.size()) {
        offset = local[*control].translation - rest[*control].translation;
        if (!finite(offset))
            offset = glm::vec3(0);
    }
    // Pushing the control along z fades the effect: strength 0.8 with offset.z 0.25 gives 0.6.
    // Negative z is clamped, so it cannot amplify.
    strength = base::clamp(strength * (1 - base::clamp(offset.z, 0.0f, 1.0f)), 0.0f, 1.0f);

    glm::vec3 target(light * (1 - 0.6f * droop_amount), 0);
    int count = spring::substeps(dt, spring::max_step);
    float each = dt > 0 ? dt / static_cast<float>(count) : dt;
    for (int i = 0; i < count; ++i)
        lean.step(target, glm::vec3(0), 1, each);
    droop.follow(droop_amount, droop_amount, 0, 1, std::max(dt, 0.0f), spring::max_step);
    // Each step builds on the last, so a NaN or infinity would persist; restart from the header's
    // initial state.
    if (!finite(lean.value) || !finite(lean.velocity)) {
        lean.value = {0, 0.45f, 0};
        lean.velocity = glm::vec3(0);
    }
    if (!std::isfinite(droop.value) || !std::isfinite(droop.velocity)) {
        droop.value = 0;
        droop.velocity = 0;
    }
    // Leave only after the springs have advanced, so they keep following their targets while the
    // effect is faded out.
    if (strength <= 1e-4f)
        return;

    float up_amount = lean.value.y - offset.y;
    // A raised control can cancel the upward lean but not reverse it: 0.45 - 0.6 becomes 0, not
    // -0.15.
    if (offset.y > 0)
        up_amount = std::max(up_amount, 0.0f);
    auto turn = [&](JointIndex joint, float angle, glm::vec3 axis) {
        rig.rotate(skeleton, local, true, joint, glm::angleAxis(angle, axis));
    };
    for (const AcrossBone& bone : across) {
        turn(bone.joint, -strength * (lean.value.x - offset.x) * bone.angle, {0, 0, 1});
    }
    float d = strength * base::clamp(droop.value, 0.0f, 1.0f);
    for (const UpBone& bone : up)
        turn(bone.joint, strength * up_amount * bone.angle, bone.axis);
    if (d <= 1e-4f)
        return;
    for (const LeafBones& leaf : leaves) {
        // Petiole and blade shares sum to one per axis: lift 0.4, d 0.5 and share 0.7 give 0.14
        // and 0.06 radians. The product applies roll first, then swing, then lift, so its order
        // matters.
        auto bend = [&](glm::vec3 share) {
            return glm::angleAxis(share.x * leaf.lift * d, leaf.lift_axis) *
                   glm::angleAxis(share.y * leaf.swing * d, leaf.swing_axis) *
                   glm::angleAxis(share.z * leaf.roll * d, leaf.roll_axis);
        };
        rig.rotate(skeleton, local, true, leaf.petiole, bend(shares));
        rig.rotate(skeleton, local, true, leaf.blade, bend(glm::vec3(1) - shares));
    }
    for (const StemBone& stem : stems)
        turn(stem.joint, d * stem.angle, {1, 0, 0});
}

}  // namespace quenlo::motion::light
