#include "model_fixture.hpp"

#include <stdexcept>

#include "creature/face.hpp"
#include "creature/pose.hpp"

namespace quenlo::motion::test {

creature::asset::Skeleton skeleton(std::initializer_list<JointDesc> joints) {
    std::vector<creature::asset::Joint> list;
    for (const JointDesc& desc : joints) {
        creature::asset::Joint joint;
        joint.name = desc.name;
        joint.parent = desc.parent;
        joint.rest.translation = desc.translation;
        joint.rest.rotation = desc.rotation;
        list.push_back(joint);
    }
    auto made = creature::asset::Skeleton::make(glm::mat4(1.0f),
                                                static_cast<std::uint32_t>(list.size()), list);
    if (!made)
        throw std::runtime_error(made.error());
    return *made;
}

creature::asset::Channel translation_channel(creature::asset::JointIndex joint,
                                             std::vector<float> times,
                                             std::vector<glm::vec3> values,
                                             std::uint8_t interpolation) {
    creature::asset::Channel channel;
    channel.keys = creature::asset::Translations{std::move(values)};
    channel.times = std::move(times);
    channel.joint = joint;
    channel.interpolation = interpolation;
    return channel;
}

creature::asset::Channel rotation_channel(creature::asset::JointIndex joint,
                                          std::vector<float> times, std::vector<glm::quat> values) {
    creature::asset::Channel channel;
    channel.keys = creature::asset::Rotations{std::move(values)};
    channel.times = std::move(times);
    channel.joint = joint;
    return channel;
}

creature::asset::Clip clip(std::string name, float duration,
                           std::vector<creature::asset::Channel> channels) {
    return {std::move(name), std::move(channels), duration};
}

creature::asset::CreatureAsset carrying(std::initializer_list<meta::ClipId> ids) {
    creature::asset::CreatureAsset asset;
    for (meta::ClipId id : ids) {
        asset.clips.push_back(clip(std::string(meta::BUILTIN_CLIPS[id].name), 1.0f));
    }
    return asset;
}

mixer::Library library_of(const creature::asset::CreatureAsset& asset, const meta::Meta& meta) {
    auto rest = creature::pose::Pose::rest(asset.skeleton).world(asset.skeleton);
    return mixer::Library::make(asset, meta, creature::face::FaceRig::make(asset.skeleton), rest);
}

}  // namespace quenlo::motion::test
