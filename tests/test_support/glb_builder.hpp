#pragma once
// Builds glTF models in memory and writes them out as GLB bytes, for tests
// that need a model file with exactly the faults or parts they check.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "creature/gltf.hpp"

namespace quenlo::test_support {

struct GlbBuilder {
    tinygltf::Model model;

    // Appends raw bytes to buffer 0 (4-byte aligned) as a new buffer view.
    int view(const void* data, std::size_t size) {
        if (model.buffers.empty())
            model.buffers.emplace_back();
        auto& bytes = model.buffers[0].data;
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = bytes.size();
        v.byteLength = size;
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
        model.bufferViews.push_back(v);
        return int(model.bufferViews.size() - 1);
    }

    // An accessor over new data: `type` TINYGLTF_TYPE_*, `component`
    // TINYGLTF_COMPONENT_TYPE_*, `count` elements.
    int accessor(const void* data, std::size_t size, int type, int component, std::size_t count,
                 bool normalized = false) {
        tinygltf::Accessor a;
        a.bufferView = view(data, size);
        a.type = type;
        a.componentType = component;
        a.count = count;
        a.normalized = normalized;
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    }

    int floats(const std::vector<float>& values, int type) {
        return accessor(values.data(), values.size() * 4, type, TINYGLTF_COMPONENT_TYPE_FLOAT,
                        values.size() / components(type));
    }

    int shorts(const std::vector<std::uint16_t>& values, int type) {
        return accessor(values.data(), values.size() * 2, type,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, values.size() / components(type));
    }

    int uints(const std::vector<std::uint32_t>& values, int type) {
        return accessor(values.data(), values.size() * 4, type,
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, values.size() / components(type));
    }

    // The GLB bytes of the model as it stands.
    std::vector<std::uint8_t> bytes() const {
        tinygltf::TinyGLTF writer;
        std::ostringstream out;
        writer.WriteGltfSceneToStream(&model, out, false, true);
        const std::string text = out.str();
        return {text.begin(), text.end()};
    }

  private:
    static std::size_t components(int type) {
        return std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(type)));
    }
};

}  // namespace quenlo::test_support
