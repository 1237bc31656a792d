#pragma once
// Builds small GLB models in memory for the loader's tests: a valid
// two-bone creature to start from, which each test bends into the fault it
// needs before writing it out.

#include <cstdint>
#include <string>
#include <vector>

#include "creature/gltf.hpp"

namespace quenlo::test {

struct GlbBuilder {
    tinygltf::Model model;

    // Appends raw bytes to buffer 0 (4-byte aligned) as a new buffer view.
    int view(const void* data, std::size_t size);
    // An accessor over new data: `type` TINYGLTF_TYPE_*, `component`
    // TINYGLTF_COMPONENT_TYPE_*, `count` elements.
    int accessor(const void* data, std::size_t size, int type, int component, std::size_t count,
                 bool normalized = false);
    int floats(const std::vector<float>& values, int type);
    int shorts(const std::vector<std::uint16_t>& values, int type);

    // The GLB bytes of the model as it stands.
    std::vector<std::uint8_t> bytes() const;

    // Nodes of the two-bone creature.
    static constexpr int armature = 0;
    static constexpr int root = 1;
    static constexpr int spine = 2;
    static constexpr int socket = 3;
    static constexpr int gaze = 4;
    static constexpr int body = 5;

    // armature > root > spine > socket_mouth; armature > ctrl_gaze;
    // armature > body (a skinned triangle); one clip "wave".
    static GlbBuilder two_bones();
};

}  // namespace quenlo::test
