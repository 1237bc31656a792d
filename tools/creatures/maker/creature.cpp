/*
 * Builds up a creature's skeleton and sockets by name, and sums the keyed tracks that drive its
 * bones. Names resolve through one linear search, so a parent must be added before its children
 * and a bone before its sockets; an unknown name throws. Bones are only appended here, so indices
 * already handed out keep their meaning.
 */
#include "maker/creature.hpp"

#include <stdexcept>

namespace quenlo::maker {

int Creature::add_bone(std::string name, std::string_view parent, vec3 head,
                       std::optional<vec3> tail) {
    const int up = parent.empty() ? -1 : bone(parent);
    if (!parent.empty() && up < 0)
        throw std::logic_error("no parent bone " + std::string(parent));
    bones.push_back(Bone{std::move(name), up, head, tail});
    return int(bones.size()) - 1;
}

void Creature::add_socket(std::string name, std::string_view on, vec3 position) {
    const int b = bone(on);
    if (b < 0)
        throw std::logic_error("no bone " + std::string(on) + " for " + name);
    sockets.push_back(Socket{std::move(name), b, position});
}

int Creature::bone(std::string_view name) const {
    // The first match wins, so a repeated name would hide the later bone.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name)
            return int(i);
    }
    return -1;
}

std::uint16_t Creature::joint(std::string_view name) const {
    const int b = bone(name);
    if (b < 0)
        throw std::logic_error("no bone " + std::string(name));
    return std::uint16_t(b);
}

vec3 Creature::head(std::string_view name) const {
    return bones.at(std::size_t(joint(name))).head;
}

float evaluate(const std::vector<const Track*>& tracks, float frame) {
    float sum = 0.0f;
    for (const Track* track : tracks) {
        const auto& keys = track->keys;
        if (keys.empty())
            continue;
        if (frame <= keys.front().frame) {
            sum += keys.front().value;
            continue;
        }
        if (frame >= keys.back().frame) {
            sum += keys.back().value;
            continue;
        }
        // Of several inner keys on one frame the last counts, which makes a step. With value 0 at
        // frame 0 and 4 at frame 10, frame 2.5 gives t = 0.25, eased to 0.15625, so it adds 0.625.
        std::size_t k = 0;
        while (k + 1 < keys.size() && keys[k + 1].frame <= frame)
            ++k;
        const Key& a = keys[k];
        const Key& b = keys[k + 1];
        const float span = b.frame - a.frame;
        const float t = span > 0.0f ? (frame - a.frame) / span : 1.0f;
        sum += a.value + (b.value - a.value) * smoothstep(0.0f, 1.0f, t);
    }
    return sum;
}

}  // namespace quenlo::maker
