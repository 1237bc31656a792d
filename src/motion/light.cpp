#include "motion/light.hpp"

#include <numbers>

namespace quenlo::motion::light {

namespace {

std::optional<JointIndex> find(const creature::asset::Skeleton& skeleton, std::string_view name) {
    for (std::size_t i = 0; i < skeleton.joints.size(); ++i) {
        if (skeleton.joints[i].name == name)
            return static_cast<JointIndex>(i);
    }
    return std::nullopt;
}

constexpr float radians = std::numbers::pi_v<float> / 180.0f;

}  // namespace

std::optional<Light> Light::make(const creature::asset::Skeleton& skeleton,
                                 const meta::Meta& meta) {
    if (!meta.light_lean)
        return std::nullopt;
    const meta::LightLean& lean = *meta.light_lean;
    Light light;
    for (const meta::LeanBone& bone : lean.across) {
        if (auto joint = find(skeleton, bone.bone))
            light.across.push_back({*joint, bone.degrees});
    }
    for (const meta::UpBone& bone : lean.up) {
        if (auto joint = find(skeleton, bone.bone)) {
            light.up.push_back({*joint, bone.degrees, bone.lift_axis});
        }
    }
    static constexpr std::pair<std::string_view, float> built_in[] = {
        {"stem_02", 0.07f}, {"stem_03", 0.12f}, {"bud", 0.3f}};
    for (auto [name, factor] : built_in) {
        if (auto joint = find(skeleton, name))
            light.droop_bones.push_back({*joint, factor});
    }
    for (const meta::Leaf& leaf : lean.leaves) {
        auto petiole = find(skeleton, leaf.first);
        auto blade = find(skeleton, leaf.second);
        if (!petiole || !blade)
            continue;
        light.leaves.push_back({*petiole, *blade, leaf.lift_axis, leaf.swing_axis, leaf.roll_axis,
                                leaf.droop_lift * radians, leaf.droop_roll * radians,
                                leaf.droop_swing * radians});
    }
    light.petiole = lean.petiole;
    light.control = find(skeleton, "ctrl_light");
    return light;
}

}  // namespace quenlo::motion::light
