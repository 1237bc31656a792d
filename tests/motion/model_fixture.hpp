#pragma once
// Small creature models built in code for the motion tests.

#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "creature/asset.hpp"
#include "motion/meta.hpp"
#include "motion/mixer.hpp"

namespace quenlo::motion::test {

struct JointDesc {
    std::string name;
    std::optional<creature::asset::JointIndex> parent;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
};

// A skeleton of the joints in the order given (parents may follow children).
creature::asset::Skeleton skeleton(std::initializer_list<JointDesc> joints);

// A translation channel with keys at the given times.
creature::asset::Channel translation_channel(creature::asset::JointIndex joint,
                                             std::vector<float> times,
                                             std::vector<glm::vec3> values,
                                             std::uint8_t interpolation = creature::asset::linear);
creature::asset::Channel rotation_channel(creature::asset::JointIndex joint,
                                          std::vector<float> times, std::vector<glm::quat> values);

creature::asset::Clip clip(std::string name, float duration,
                           std::vector<creature::asset::Channel> channels = {});

// A model with no joints that carries the built-in clips of these ids
// (one second each, no channels).
creature::asset::CreatureAsset carrying(std::initializer_list<meta::ClipId> ids);

// A small whole creature: root, body, head, face controls, eyes, hole,
// legs and feet, two arms, a five-bone antenna, sockets and a few clips
// (breathing, walking, jogging, eating, dancing, the ear-free idles) with
// keys that move the bones. `skin` joints are all the joints.
creature::asset::CreatureAsset creature_model();

// The clip library of a model with the default metadata.
mixer::Library library_of(const creature::asset::CreatureAsset& asset,
                          const meta::Meta& meta = meta::Meta::defaults());

}  // namespace quenlo::motion::test
