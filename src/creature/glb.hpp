#pragma once
// A GLB file read into the glTF reader's model, safely: the container, its
// JSON document and every buffer are checked before the reader sees them,
// the reader opens no file and decodes no image, whatever it throws becomes
// the error, and every view and accessor is checked to lie inside its
// buffer before anything reads through it.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "creature/gltf.hpp"

namespace quenlo::creature::glb {

struct Read {
    tinygltf::Model model;
    nlohmann::json document;  // the JSON chunk as it stands in the file
};

[[nodiscard]] std::expected<Read, std::string> read(std::span<const std::uint8_t> bytes);

// Bytes of one element of an accessor, 0 for an unknown type.
std::size_t element_size(const tinygltf::Accessor& accessor);

}  // namespace quenlo::creature::glb
