#include "creature/glb.hpp"

#include <fmt/format.h>

#include <cstring>
#include <exception>
#include <limits>
#include <vector>

#include "base/json.hpp"
#include "base/text.hpp"

namespace quenlo::creature::glb {

namespace {

using Error = std::unexpected<std::string>;
template <class T>
using Result = std::expected<T, std::string>;

std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// The glTF reader copies extras and extensions by recursion, so a document
// nested deep enough to exhaust the stack is refused before it runs.
constexpr int max_nesting = 100;

// The container and its JSON document, read before the glTF reader sees
// them, so that buffers can be checked before anything tries to load them.
struct Container {
    nlohmann::json document;
    std::size_t chunk_length = 0;  // 0 without a binary chunk
};

[[nodiscard]] Result<Container> read_container(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t json_chunk = 0x4E4F534A;
    constexpr std::uint32_t bin_chunk = 0x004E4942;
    if (bytes.size() < 20)
        return Error("bad GLB: too short for a GLB header");
    const std::uint32_t length = read_u32(bytes, 8);
    if (length < 20)
        return Error("bad GLB: the header's length is too small");
    if (length > bytes.size()) {
        return Error(fmt::format("bad GLB: the header says {} bytes, the file has {}", length,
                                 bytes.size()));
    }
    const std::uint32_t json_length = read_u32(bytes, 12);
    if (read_u32(bytes, 16) != json_chunk)
        return Error("bad GLB: the first chunk is not JSON");
    if (std::size_t(json_length) > std::size_t(length) - 20) {
        return Error("bad GLB: the JSON chunk runs past the file");
    }
    Container container;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data() + 20), json_length);
    // A key given twice keeps its later value, as the glTF reader reads it.
    auto parsed =
        json::parse_with(text, {.max_depth = max_nesting, .duplicates = json::Duplicates::Note});
    if (!parsed)
        return Error(fmt::format("bad GLB: the JSON chunk: {}", parsed.error().text));
    if (!parsed->value.is_object())
        return Error("bad GLB: the JSON chunk is not a JSON object");
    container.document = std::move(parsed->value);
    const std::size_t bin_at = 20 + std::size_t(json_length);
    if (bin_at + 8 <= length && read_u32(bytes, bin_at + 4) == bin_chunk) {
        const std::uint32_t bin_length = read_u32(bytes, bin_at);
        if (std::size_t(bin_length) > std::size_t(length) - bin_at - 8) {
            return Error("bad GLB: the binary chunk runs past the file");
        }
        container.chunk_length = bin_length;
    }
    return container;
}

// Every buffer must be the binary chunk, and hold at least one byte.
[[nodiscard]] Result<void> check_buffers(const Container& container) {
    const auto buffers = container.document.find("buffers");
    if (buffers == container.document.end() || !buffers->is_array())
        return {};
    for (std::size_t i = 0; i < buffers->size(); ++i) {
        const auto& buffer = (*buffers)[i];
        if (!buffer.is_object())
            continue;
        if (buffer.contains("uri")) {
            return Error(fmt::format("buffer {} is not in the GLB's binary chunk", i));
        }
        const auto declared = buffer.find("byteLength");
        if (declared != buffer.end() && declared->is_number()) {
            const double value = declared->get<double>();
            // The glTF reader cannot copy an empty buffer: it would throw.
            if (!(value >= 1)) {
                return Error(fmt::format("buffer {} says it holds {} bytes", i, declared->dump()));
            }
            if (value > double(container.chunk_length)) {
                return Error(fmt::format("buffer {} says {} bytes, the binary chunk has {}", i,
                                         declared->dump(), container.chunk_length));
            }
        }
    }
    return {};
}

// a + b <= limit without overflow.
bool fits(std::size_t a, std::size_t b, std::size_t limit) {
    return a <= limit && b <= limit - a;
}

// Every view within its buffer, every accessor within its view.
[[nodiscard]] Result<void> check_ranges(const tinygltf::Model& model) {
    for (std::size_t i = 0; i < model.bufferViews.size(); ++i) {
        const auto& view = model.bufferViews[i];
        if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size() ||
            !fits(view.byteOffset, view.byteLength, model.buffers[view.buffer].data.size())) {
            return Error(fmt::format("buffer view {} runs past its buffer", i));
        }
    }
    for (std::size_t i = 0; i < model.accessors.size(); ++i) {
        const auto& accessor = model.accessors[i];
        if (accessor.sparse.isSparse) {
            return Error(fmt::format("accessor {}: sparse accessors are not supported", i));
        }
        if (accessor.bufferView < 0 ||
            std::size_t(accessor.bufferView) >= model.bufferViews.size()) {
            return Error(fmt::format("accessor {} has no buffer view", i));
        }
        if (accessor.count == 0)
            continue;
        const auto& view = model.bufferViews[accessor.bufferView];
        const std::size_t size = element_size(accessor);
        if (size == 0)
            return Error(fmt::format("accessor {} runs past its buffer view", i));
        const std::size_t stride = view.byteStride > 0 ? view.byteStride : size;
        const std::size_t n = accessor.count - 1;
        if (stride != 0 && n > (std::numeric_limits<std::size_t>::max() - size) / stride) {
            return Error(fmt::format("accessor {} runs past its buffer view", i));
        }
        if (!fits(accessor.byteOffset, stride * n + size, view.byteLength)) {
            return Error(fmt::format("accessor {} runs past its buffer view", i));
        }
    }
    return {};
}

// The glTF reader reaches no file: buffers were checked to be the binary
// chunk, external images are off, and image bytes are not decoded.
bool no_file_exists(const std::string&, void*) {
    return false;
}
std::string no_expansion(const std::string& path, void*) {
    return path;
}
bool no_file_read(std::vector<unsigned char>*, std::string* error, const std::string&, void*) {
    if (error)
        *error = "external files are not read";
    return false;
}
bool no_file_write(std::string* error, const std::string&, const std::vector<unsigned char>&,
                   void*) {
    if (error)
        *error = "files are not written";
    return false;
}
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                const unsigned char*, int, void*) {
    return true;
}

}  // namespace

std::size_t element_size(const tinygltf::Accessor& accessor) {
    const int component = tinygltf::GetComponentSizeInBytes(std::uint32_t(accessor.componentType));
    const int components = tinygltf::GetNumComponentsInType(std::uint32_t(accessor.type));
    if (component <= 0 || components <= 0)
        return 0;
    return std::size_t(component) * std::size_t(components);
}

Result<Read> read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
        return Error("not a GLB file");
    }
    auto container = read_container(bytes);
    if (!container)
        return Error(container.error());
    if (auto buffers = check_buffers(*container); !buffers)
        return Error(buffers.error());

    tinygltf::TinyGLTF reader;
    reader.SetFsCallbacks(
        tinygltf::FsCallbacks{no_file_exists, no_expansion, no_file_read, no_file_write, nullptr});
    reader.SetImageLoader(skip_image, nullptr);
    Read read;
    std::string error;
    std::string warning;
    bool loaded = false;
    // What the checks above did not foresee in the reader ends as an error
    // here, never as an exception through the caller.
    try {
        loaded = reader.LoadBinaryFromMemory(&read.model, &error, &warning, bytes.data(),
                                             static_cast<unsigned int>(bytes.size()));
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error.clear();
    }
    if (!loaded) {
        std::string_view reason = base::trim(error);
        return Error(fmt::format("bad GLB: {}", reason.empty() ? "unreadable" : reason));
    }
    if (auto ranges = check_ranges(read.model); !ranges)
        return Error(ranges.error());
    read.document = std::move(container->document);
    return read;
}

}  // namespace quenlo::creature::glb
