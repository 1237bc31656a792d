/*
 * Reads toy models from GLB files, uploads their meshes once, and turns each tick's toy poses into
 * a sorted draw list and ground shadows. Loading flattens a file into one Read per primitive, then
 * picks out Reads by node name, parent or material and hands them to the caller's upload function.
 * What must move on its own (pieces, bubbles, balls) is uploaded without its node's world matrix,
 * and its rest place is kept beside it for the drawing code to apply. Names and material strings
 * in the files are therefore part of the contract with this code.
 */
#include "render/toys.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "base/files.hpp"
#include "base/log.hpp"
#include "creature/glb.hpp"
#include "creature/gltf.hpp"
#include "render/color.hpp"
#include "render/order.hpp"

namespace quenlo::render::toys {

namespace {

// One accessor's elements as floats (normalised integers scaled to 0..1),
// `width` per element; an error when its bytes fall outside the buffer.
[[nodiscard]] std::expected<std::vector<float>, std::string> floats(const tinygltf::Model& m,
                                                                    int index, int width) {
    // Errors here are returned as text and passed up unchanged until read_glb puts the file's path
    // in front.
    if (index < 0 || std::size_t(index) >= m.accessors.size())
        return std::unexpected("an accessor that does not exist");
    const auto& a = m.accessors[std::size_t(index)];
    const int comps = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (comps <= 0 || size <= 0 || a.bufferView < 0 ||
        std::size_t(a.bufferView) >= m.bufferViews.size())
        return std::unexpected("an accessor of an unknown form");
    const auto& view = m.bufferViews[std::size_t(a.bufferView)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= m.buffers.size())
        return std::unexpected("a view of no buffer");
    const auto& data = m.buffers[std::size_t(view.buffer)].data;
    const std::size_t element = std::size_t(comps) * std::size_t(size);
    // A stride of zero means the elements are packed with no gap, so the element's own size is the
    // step.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The zero test comes first because count is unsigned and count - 1 would wrap. The last
    // element needs only its own bytes, not a whole stride: three float vec3s at stride 16 end at
    // 2 * 16 + 12 = 44, not 48.
    if (a.count > 0 &&
        (start + (a.count - 1) * stride + element > view.byteOffset + view.byteLength ||
         view.byteOffset + view.byteLength > data.size()))
        return std::unexpected("an accessor longer than its buffer view");
    // Components the file lacks keep this fill, so an RGB colour read at width 4 gets alpha 1,
    // while a short position or UV gets zeros. Components beyond the width are dropped by the loop
    // below.
    std::vector<float> out(a.count * std::size_t(width), width == 4 ? 1.0f : 0.0f);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + i * stride;
        for (int c = 0; c < std::min(comps, width); ++c) {
            const unsigned char* q = p + std::size_t(c * size);
            float v = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a cast pointer, since the bytes in the
                    // buffer need not be aligned for the type.
                    std::memcpy(&v, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = a.normalized ? float(*q) / 255.0f : float(*q);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s;
                    std::memcpy(&s, q, 2);
                    v = a.normalized ? float(s) / 65535.0f : float(s);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    std::uint32_t s;
                    std::memcpy(&s, q, 4);
                    v = float(s);
                    break;
                }
                default:
                    // Signed component types end up here as well, so an accessor that uses them
                    // fails the whole read.
                    return std::unexpected("an accessor of an unknown component type");
            }
            out[i * std::size_t(width) + std::size_t(c)] = v;
        }
    }
    return out;
}

// Reads an index accessor as exact integers. The call to floats serves as validation and gives the
// element count: once it succeeds, the view, the buffer and the byte range are known to hold,
// which is why the second pass looks them up without testing again.
[[nodiscard]] std::expected<std::vector<std::uint32_t>, std::string> indices_of(
    const tinygltf::Model& m, int index) {
    if (index < 0 || std::size_t(index) >= m.accessors.size())
        return std::unexpected("an accessor that does not exist");
    const auto& a = m.accessors[std::size_t(index)];
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
        return std::unexpected("float indices");
    auto values = floats(m, index, 1);
    if (!values)
        return std::unexpected(values.error());
    // 32-bit indices beyond 2^24 do not survive the float; read them again exactly.
    std::vector<std::uint32_t> out(values->size());
    const auto& view = m.bufferViews[std::size_t(a.bufferView)];
    const auto& data = m.buffers[std::size_t(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    const std::size_t stride = view.byteStride ? view.byteStride : std::size_t(size);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char* p = data.data() + view.byteOffset + a.byteOffset + i * stride;
        std::uint32_t v = 0;
        if (size == 1)
            v = *p;
        else if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            // Only widths of 1, 2 and 4 bytes reach this loop, because floats has already refused
            // the signed types and float indices were turned away above.
            v = s;
        } else
            std::memcpy(&v, p, 4);
        out[i] = v;
    }
    return out;
}

// A node's transform relative to its parent. A full matrix wins over separate translation,
// rotation and scale; parts that are absent keep their identity values.
glm::mat4 local_of(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the sixteen values copy across in
        // order without a transpose.
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = float(n.matrix[std::size_t(i)]);
        return m;
    }
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1, 0, 0, 0);
    if (n.translation.size() == 3)
        t = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
    if (n.scale.size() == 3)
        s = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
    // glTF stores a quaternion as x, y, z, w, while this glm constructor takes w first, hence
    // index 3 in front.
    if (n.rotation.size() == 4)
        r = glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]),
                      float(n.rotation[2]));
    // Read from the right: scale, then rotate, then translate. Another order would shear rotated
    // nodes or scale their offsets.
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1.0f), s);
}

glm::vec3 translation(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

// The determinant of the linear part; its sign is negative when the matrix mirrors, which the
// callers use to spot flipped geometry.
float det3(const glm::mat4& m) {
    return glm::determinant(glm::mat3(m));
}

// Joins a linear part and a translation into one affine matrix. The translation is taken as it is,
// not multiplied by the linear part, so callers pass a final position.
glm::mat4 with(const glm::mat3& linear, glm::vec3 t) {
    glm::mat4 m(linear);
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Flattens the node tree into Reads, with positions left in the node's own space and the node's
// full transform in world. A bad accessor or index in one primitive fails the whole file, so
// callers never get a partial list.
std::expected<std::vector<Read>, std::string> read_glb_bytes(std::span<const std::uint8_t> bytes) {
    auto read = creature::glb::read(bytes);
    if (!read)
        return std::unexpected(read.error());
    const tinygltf::Model& model = read->model;
    if (model.buffers.empty() || model.buffers[0].data.empty())
        return std::unexpected("no binary chunk");
    const std::size_t count = model.nodes.size();
    // glTF lists children only, so the links are turned round here to let a node climb to its
    // root. Child numbers outside the node list are ignored.
    std::vector<std::optional<std::size_t>> parent(count);
    for (std::size_t i = 0; i < count; ++i) {
        for (int child : model.nodes[i].children) {
            if (child >= 0 && std::size_t(child) < count)
                parent[std::size_t(child)] = i;
        }
    }
    std::vector<Read> out;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& node = model.nodes[i];
        // Nodes without a mesh yield no Read of their own, but they still count in the transforms
        // and parent names of the nodes below them.
        if (node.mesh < 0 || std::size_t(node.mesh) >= model.meshes.size())
            continue;
        glm::mat4 world = local_of(node);
        std::optional<std::size_t> up = parent[i];
        // Each ancestor multiplies on the left, so the nearest one applies first. The step count
        // ends the climb even if the file's nodes form a loop, as no real chain is longer than the
        // node count.
        for (std::size_t steps = 0; up && steps < count; ++steps) {
            world = local_of(model.nodes[*up]) * world;
            up = parent[*up];
        }
        for (const auto& prim : model.meshes[std::size_t(node.mesh)].primitives) {
            Read r;
            r.world = world;
            r.name = node.name;
            // An unnamed parent is left out, so such a node looks the same as a root to code that
            // tests for a missing parent, as the ball branch of the loader does.
            if (parent[i] && !model.nodes[*parent[i]].name.empty())
                r.parent = model.nodes[*parent[i]].name;
            if (prim.material >= 0 && std::size_t(prim.material) < model.materials.size())
                r.material = model.materials[std::size_t(prim.material)].name;
            const auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end())
                return std::unexpected("a primitive without positions");
            auto p = floats(model, pos->second, 3);
            if (!p)
                return std::unexpected(p.error());
            // floats returns exactly width values per element, so the groups of three come out
            // even and vertex order is kept.
            for (std::size_t k = 0; k + 2 < p->size(); k += 3)
                r.positions.emplace_back((*p)[k], (*p)[k + 1], (*p)[k + 2]);
            // Normals, UVs and colours are optional and may also be shorter than the positions;
            // vertices fills the gaps by index.
            if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
                auto nn = floats(model, it->second, 3);
                if (!nn)
                    return std::unexpected(nn.error());
                for (std::size_t k = 0; k + 2 < nn->size(); k += 3)
                    r.normals.emplace_back((*nn)[k], (*nn)[k + 1], (*nn)[k + 2]);
            }
            if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
                auto uv = floats(model, it->second, 2);
                if (!uv)
                    return std::unexpected(uv.error());
                for (std::size_t k = 0; k + 1 < uv->size(); k += 2)
                    r.uvs.emplace_back((*uv)[k], (*uv)[k + 1]);
            }
            if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
                auto c = floats(model, it->second, 4);
                if (!c)
                    return std::unexpected(c.error());
                for (std::size_t k = 0; k + 3 < c->size(); k += 4)
                    r.colors.emplace_back((*c)[k], (*c)[k + 1], (*c)[k + 2], (*c)[k + 3]);
            }
            if (prim.indices >= 0) {
                auto idx = indices_of(model, prim.indices);
                if (!idx)
                    return std::unexpected(idx.error());
                r.indices = std::move(*idx);
            } else {
                // Without an index list the vertices are used in file order, so the indices become
                // 0, 1, 2 and so on, and later code can always draw indexed.
                r.indices.resize(r.positions.size());
                for (std::size_t k = 0; k < r.indices.size(); ++k)
                    r.indices[k] = std::uint32_t(k);
            }
            // Checked once here for both kinds of list, so that no index in a returned Read points
            // beyond its positions.
            for (const auto index : r.indices) {
                if (index >= r.positions.size())
                    return std::unexpected("an index past the vertices");
            }
            out.push_back(std::move(r));
        }
    }
    return out;
}

std::expected<std::vector<Read>, std::string> read_glb(const std::filesystem::path& path) {
    auto bytes = base::read_file(path, 64u << 20);
    if (!bytes)
        return std::unexpected(fmt::format("{}: {}", path.string(), bytes.error().reason));
    // The span only borrows the file's bytes, which stay alive in this function until parsing has
    // returned.
    auto reads =
        read_glb_bytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    if (!reads)
        return std::unexpected(fmt::format("{}: {}", path.string(), reads.error()));
    return reads;
}

// Maps a material name to the number the shader receives and to whether it is drawn blended. The
// match is exact except for the berry prefix: "M_marble_swirl" fails the first test and finds 3 in
// the table, opaque. Unknown names give 0, opaque; the foam materials are among them, and parts
// sets their numbers itself.
material::Of material::of(std::string_view name) {
    static constexpr std::pair<std::string_view, float> table[] = {
        {"M_dish_rim", 1}, {"M_marble_swirl", 3}, {"M_slate", 7},      {"M_shard", 8},
        {"M_pebble", 9},   {"M_yarn", 10},        {"M_feather", 11},   {"M_quill", 12},
        {"M_tray", 13},    {"M_juice", 14},       {"M_beachball", 15}, {"M_saucer", 16},
        {"M_water", 17},   {"M_can", 18},         {"M_puff_seed", 19},
    };
    if (name == "M_marble")
        return {true, 4};
    if (name == "M_puff")
        return {true, 20};
    if (name.starts_with("M_berry_"))
        return {false, 2};
    for (const auto& [n, number] : table) {
        if (n == name)
            return {false, number};
    }
    return {false, 0};
}

// The tint of one of the three dish pieces, from the table that its material number selects: piece
// 1 with number 14 gets 0xFFC93D. Other materials and pieces past 2 get white. The numbers must
// agree with material::of.
glm::vec4 bite_color(std::size_t piece, float m) {
    static constexpr std::uint32_t can[] = {0x5FA8D8, 0xF2BE3A, 0x7FB086};
    static constexpr std::uint32_t juice[] = {0xFF8A3D, 0xFFC93D, 0xF25C8E};
    static constexpr std::uint32_t berry[] = {0xFF5C8A, 0xB8F04A, 0x6FC8FF};
    // Comparing floats for equality works here because these small whole numbers are represented
    // exactly.
    const std::uint32_t* table = m == 18 ? can : m == 14 ? juice : m == 2 ? berry : nullptr;
    if (!table || piece > 2)
        return glm::vec4(1.0f);
    // The table holds hex display colours; they are converted to linear before they go into the
    // draw data.
    return {color::linear(creature::palette::hex(table[piece])), 1.0f};
}

// Builds the vertex buffer with x baked into positions and normals. The output has one vertex per
// position, and missing attributes get defaults, so the buffer's layout is the same whatever the
// file provides.
std::vector<uniforms::GpuVertex> vertices(const Read& read, const glm::mat4& x) {
    // Normals need the inverse transpose: under an uneven scale the plain matrix would tilt them
    // away from the surface.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(x)));
    std::vector<uniforms::GpuVertex> out(read.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& v = out[i];
        const glm::vec3 p = glm::vec3(x * glm::vec4(read.positions[i], 1.0f));
        glm::vec3 n = nm * (i < read.normals.size() ? read.normals[i] : glm::vec3(0, 1, 0));
        const float len = glm::length(n);
        // A normal that is zero, not finite, or so short that 1 / len overflows becomes straight
        // up, so no NaN or infinity comes out of the division.
        n = std::isfinite(len) && len > 0.0f && std::isfinite(1.0f / len) ? n / len
                                                                          : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < read.uvs.size() ? read.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < read.colors.size() ? read.colors[i] : glm::vec4(1, 0.5f, 0, 1);
        std::memcpy(v.position, &p, 12);
        std::memcpy(v.normal, &n, 12);
        v.uv0[0] = uv.x, v.uv0[1] = uv.y;
        v.uv1[0] = v.uv1[1] = 5.0f;
        std::memcpy(v.color, &c, 16);
        // The reader takes no joints or weights from the file, so they are zeroed rather than left
        // uninitialised.
        std::fill(std::begin(v.joints), std::end(v.joints), 0.0f);
        std::fill(std::begin(v.weights), std::end(v.weights), 0.0f);
    }
    return out;
}

// Index in this list is the look number, so its order matters: looks 6 (feather) and 10
// (dandelion) are also tested by number in parts and shadows. A look past the end gives an empty
// name, which the loader skips.
std::string_view file_of(std::uint8_t look) {
    static constexpr std::string_view files[] = {
        "prop_dish.glb",      "prop_marble.glb",       "prop_foam.glb",     "prop_crystals.glb",
        "prop_pebble.glb",    "prop_yarn.glb",         "prop_feather.glb",  "prop_juice.glb",
        "prop_beachball.glb", "prop_watering_can.glb", "prop_dandelion.glb"};
    return look < std::size(files) ? files[look] : std::string_view{};
}

// Loads what each plaything needs, according to its way. A missing or unreadable file costs only
// that toy, while one failed upload gives up all of them and returns an empty set.
ToyMeshes ToyMeshes::load(const std::filesystem::path& folder,
                          std::span<const creature::kind::Plaything> playthings,
                          const Upload& upload) {
    ToyMeshes out;
    std::error_code ec;
    for (const auto& thing : playthings) {
        const auto name = file_of(thing.look);
        if (name.empty())
            continue;
        std::filesystem::path file = folder / name;
        // The error_code overload keeps a file system error from throwing; it simply counts as no
        // file.
        if (!std::filesystem::is_regular_file(file, ec)) {
            const auto parent = folder.parent_path();
            if (parent.empty() || parent == folder)
                continue;
            // A file missing from the creature's own folder is looked for in the sibling folder
            // "jelly", so toys can be shared. A folder without a distinct parent has no sibling to
            // try.
            file = parent / "jelly" / name;
            if (!std::filesystem::is_regular_file(file, ec))
                continue;
        }
        auto reads = read_glb(file);
        if (!reads) {
            log::warn("toys: {}", reads.error());
            continue;
        }
        std::optional<std::string> failed;
        // Wraps the upload so that the branches below can use its result directly. The first error
        // is kept and later calls return an empty mesh without uploading; the test at the end of
        // the loop then discards the result, so these empty meshes are never drawn.
        auto make = [&](const Read& r, const glm::mat4& x) -> GpuMesh {
            if (failed)
                return {};
            auto mesh = upload(r, x);
            if (!mesh) {
                failed = mesh.error();
                return {};
            }
            return *mesh;
        };
        const glm::mat4 identity(1.0f);
        if (thing.way == creature::kind::Way::Dish) {
            for (const auto& r : *reads) {
                // The saucer never moves within the dish, so its world matrix can be baked into
                // the vertices; one entry is added per primitive.
                if (r.name == "prop_dish_saucer")
                    out.dish.emplace_back(make(r, r.world), material::of(r.material).number);
            }
            static constexpr std::string_view berries[] = {"prop_berry_raspberry",
                                                           "prop_berry_lime", "prop_berry_sky"};
            // Slot order comes from the loop, not from the file. Each piece may go by its berry
            // name or by the general one, for instance "prop_berry_lime" or "prop_bite_1" for slot
            // 1.
            for (std::size_t i = 0; i < 3; ++i) {
                const auto bite = fmt::format("prop_bite_{}", i);
                const auto it = std::find_if(reads->begin(), reads->end(), [&](const Read& r) {
                    return r.name == berries[i] || r.name == bite;
                });
                if (it == reads->end()) {
                    // One missing piece drops them all, because parts draws a dish's pieces only
                    // when it has exactly three.
                    out.pieces.clear();
                    break;
                }
                out.pieces.push_back({make(*it, identity), translation(it->world),
                                      material::of(it->material).number});
            }
        } else if (thing.way == creature::kind::Way::Ball) {
            // The first Read without a parent name is taken as the ball's body, and only its
            // direct children join it.
            const auto root = std::find_if(reads->begin(), reads->end(),
                                           [](const Read& r) { return !r.parent.has_value(); });
            if (root == reads->end())
                continue;
            Ball ball;
            const glm::mat4 inverse_root = glm::inverse(root->world);
            for (const auto& r : *reads) {
                if (r.parent && *r.parent == root->name) {
                    const auto m = material::of(r.material);
                    // Inverse root times world leaves the child's transform relative to the root,
                    // so child and body share one space and a single matrix can move the whole
                    // ball.
                    ball.parts.push_back({make(r, inverse_root * r.world), m.number, m.blended});
                }
            }
            const auto m = material::of(root->material);
            ball.parts.push_back({make(*root, identity), m.number, m.blended});
            // The root's translation is removed from the meshes above and kept as the point the
            // ball turns about.
            ball.pivot = translation(root->world);
            out.balls.emplace_back(thing.look, std::move(ball));
        } else if (thing.way == creature::kind::Way::Suds) {
            const auto foam = std::find_if(reads->begin(), reads->end(),
                                           [](const Read& r) { return r.material == "M_foam"; });
            const auto film = std::find_if(reads->begin(), reads->end(), [](const Read& r) {
                return r.material == "M_foam_film";
            });
            if (foam == reads->end() || film == reads->end())
                continue;
            // One foam mesh and one film mesh serve all bubbles; the other foam nodes contribute
            // only their centre and radius.
            out.foam = make(*foam, identity);
            out.film = make(*film, identity);
            std::vector<std::tuple<std::string, glm::vec3, float>> bubbles;
            for (const auto& r : *reads) {
                if (r.material != "M_foam" || r.name.ends_with("_film"))
                    continue;
                // The length of the x axis stands for the whole scale, so a bubble's node is taken
                // as evenly scaled. A mirrored node is recorded as a negative radius, which flips
                // the mesh again when parts multiplies by it.
                float radius = glm::length(glm::vec3(r.world[0]));
                if (det3(r.world) < 0.0f)
                    radius = -radius;
                bubbles.emplace_back(r.name, translation(r.world), radius);
            }
            // Sorting by name makes the order independent of the file's node order, and it decides
            // ties in foam_left, whose sort is stable.
            std::stable_sort(bubbles.begin(), bubbles.end(), [](const auto& a, const auto& b) {
                return std::get<0>(a) < std::get<0>(b);
            });
            for (const auto& [name, centre, radius] : bubbles)
                out.bubbles.emplace_back(centre, radius);
        }
        if (failed) {
            log::warn("toys: {}", *failed);
            return ToyMeshes{};
        }
    }
    return out;
}

// The n bubbles with the lowest tops, measured as centre height plus signed radius: 0.02 with
// radius 0.01 counts as 0.03. Foam therefore vanishes from the top as n falls. An n above the
// number of bubbles returns them all.
std::vector<std::pair<glm::vec3, float>> ToyMeshes::foam_left(std::uint8_t n) const {
    auto left = bubbles;
    std::stable_sort(left.begin(), left.end(), [](const auto& a, const auto& b) {
        return total_less(a.first.y + a.second, b.first.y + b.second);
    });
    left.resize(std::min<std::size_t>(n, left.size()));
    return left;
}

// The bubbles lost when the count drops from p to n. Both counts cut the same sorted list, so
// removing the first n of the first p leaves the difference: p = 5 and n = 3 give the fourth and
// fifth. A count that stays or rises gives none.
std::vector<std::pair<glm::vec3, float>> ToyMeshes::foam_popped(std::uint8_t p,
                                                                std::uint8_t n) const {
    auto at_p = foam_left(p);
    if (n >= at_p.size())
        return {};
    at_p.erase(at_p.begin(), at_p.begin() + n);
    return at_p;
}

// Builds the draw list for one frame, with m taking creature space to the scene and v being the
// view. Earlier contents of out are discarded, and toys whose meshes were not loaded add nothing.
void ToyMeshes::parts(std::span<const creature::frame::ToyPose> poses, const glm::mat4& m,
                      const glm::mat4& v, std::vector<Part>& out) const {
    out.clear();
    const glm::mat3 m3(m);
    for (std::size_t k = 0; k < poses.size(); ++k) {
        const auto& pose = poses[k];
        if (!finite(pose.position) || !finite(pose.scale))
            continue;
        const glm::mat3 r = glm::mat3_cast(pose.rotation);
        // Enlargement by kind of toy, with foam staying at 1. The g values in shadows repeat these
        // factors, so a change here needs the same change there.
        float f = 1.0f;
        if (std::holds_alternative<creature::frame::DishToy>(pose.toy) ||
            std::holds_alternative<creature::frame::BiteToy>(pose.toy))
            f = 1.3f;
        else if (const auto* ball = std::get_if<creature::frame::BallToy>(&pose.toy))
            f = ball->look == 10 ? 3.08f : 1.4f;
        const glm::vec3 sv = pose.scale * f;
        // The linear part shared by everything in this toy: the pose's scale, then its rotation,
        // then m. Positions are handled apart, so that pieces can grow without moving.
        const glm::mat3 a = m3 * r * glm::mat3(glm::scale(glm::mat4(1.0f), sv));
        const glm::vec3 at = glm::vec3(m * glm::vec4(pose.position, 1.0f));
        auto add = [&](const GpuMesh& mesh, const glm::mat4& p, float material, bool blended,
                       glm::vec4 colour) {
            Part part;
            part.mesh = mesh;
            part.blended = blended;
            // A mirroring matrix reverses the triangles' winding, so this is recorded for each
            // part; a bubble with a negative radius is one case.
            part.winding = det3(p) < 0.0f;
            part.draw.model = p;
            const glm::mat3 vp(v * p);
            const float d = glm::determinant(vp);
            // A flattened or non-finite matrix has no usable inverse, so the normals fall back to
            // the identity instead of filling with infinities.
            part.draw.normal = std::fabs(d) > 1e-12f && std::isfinite(d)
                                   ? glm::mat4(glm::transpose(glm::inverse(vp)))
                                   : glm::mat4(1.0f);
            part.draw.color = colour;
            // The second value differs per toy by its index in poses: the third toy gets 0.74 even
            // when the second was skipped. The third value is the length of the matrix's x axis,
            // the part's scale.
            part.draw.kind = {material, 0.37f * float(k), glm::length(glm::vec3(p[0])), 0.0f};
            out.push_back(part);
        };
        if (const auto* dish = std::get_if<creature::frame::DishToy>(&pose.toy)) {
            for (const auto& [mesh, material] : this->dish)
                add(mesh, with(a, at), material, false, glm::vec4(1.0f));
            if (pieces.size() == 3) {
                for (std::size_t i = 0; i < 3; ++i) {
                    if (!dish->slots[i])
                        continue;
                    const auto& piece = pieces[i];
                    const float g = piece.material == 18 ? 1.25f : 1.0f;
                    // Only the linear part takes g; the offset uses plain a. A piece with material
                    // 18 thus grows by 1.25 about its own origin and stays at its place in the
                    // dish.
                    add(piece.mesh, with(a * g, at + a * piece.rest), piece.material, false,
                        bite_color(i, piece.material));
                }
            }
        } else if (const auto* bite = std::get_if<creature::frame::BiteToy>(&pose.toy)) {
            // Slots past 2 use the last piece, and the size test below covers a set that was
            // loaded without pieces.
            const std::size_t j = std::min<std::size_t>(bite->slot, 2);
            if (j < pieces.size()) {
                const auto& piece = pieces[j];
                const float g = piece.material == 18 ? 2.1f : 1.0f;
                // The lift is added before m and apart from the rotation, so it stays upright
                // however the bite turns. At scale.y = 1 it is 0.0225 * 1.3 = 0.02925. The piece's
                // rest offset is left out, since it has left the dish.
                const glm::vec3 lifted =
                    pose.position + glm::vec3(0.0f, 0.0225f * 1.3f * pose.scale.y, 0.0f);
                add(piece.mesh, with(a * g, glm::vec3(m * glm::vec4(lifted, 1.0f))), piece.material,
                    false, bite_color(j, piece.material));
            }
        } else if (const auto* ball = std::get_if<creature::frame::BallToy>(&pose.toy)) {
            const auto it = std::find_if(balls.begin(), balls.end(),
                                         [&](const auto& b) { return b.first == ball->look; });
            if (it != balls.end()) {
                const glm::vec3 c = it->second.pivot;
                // Subtracting a * c makes the pivot a fixed point: a * c + t is m applied to
                // pose.position + sv * c, whatever the rotation. Without it the ball would swing
                // around its mesh origin instead of spinning in place.
                const glm::vec3 t = glm::vec3(m * glm::vec4(pose.position + sv * c, 1.0f)) - a * c;
                for (const auto& part : it->second.parts)
                    add(part.mesh, with(a, t), part.material, part.blended, glm::vec4(1.0f));
            }
        } else if (const auto* suds = std::get_if<creature::frame::FoamToy>(&pose.toy)) {
            if (foam && film) {
                for (const auto& [b, radius] : foam_left(suds->bubbles)) {
                    const glm::vec3 t = at + a * b;
                    add(*foam, with(a * radius, t), 5, false, glm::vec4(1.0f));
                    // The film is a shell 6 percent wider than its bubble, for example 0.0212
                    // around 0.02, and blended, so the sort below puts it after the opaque foam.
                    add(*film, with(a * (radius * 1.06f), t), 6, true, glm::vec4(1.0f));
                }
            }
        }
    }
    // Indices are sorted instead of whole parts, and the comparison looks into out, so out must
    // stay untouched until the sorted copy is complete.
    std::vector<std::pair<float, std::size_t>> keys;
    keys.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        keys.emplace_back((v * out[i].draw.model[3]).z, i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& x, const auto& y) {
        // Opaque parts come first, so that blended ones are laid over them. Within each group
        // view-space z rises, which is back to front for a view looking down negative z. The
        // stable sort keeps equal depths in the order they were added, so they do not swap between
        // frames.
        if (out[x.second].blended != out[y.second].blended)
            return !out[x.second].blended;
        return total_less(x.first, y.first);
    });
    std::vector<Part> sorted;
    sorted.reserve(out.size());
    for (const auto& [key, i] : keys)
        sorted.push_back(out[i]);
    out.swap(sorted);
}

// Makes one flat ellipse per toy that casts a shadow, with its position and extents already in the
// space m leads to.
void ToyMeshes::shadows(std::span<const creature::frame::ToyPose> poses, const glm::mat4& m,
                        float ground, std::vector<ToyShadow>& out) const {
    out.clear();
    // The length of m's y axis gives its scale, 150 for a matrix that scales metres by 150.
    const float s = glm::length(glm::vec3(m[1]));
    for (const auto& pose : poses) {
        // Written as a negated comparison so that a NaN strength is skipped along with the faint
        // ones.
        if (!(pose.shadow > 0.001f) || !finite(pose.position))
            continue;
        // Base width and depth in the toy's own units, then the enlargement. These defaults suit a
        // ball; look 6 gets a longer shadow, and look 10 changes only the enlargement.
        float w = 0.05f, d = 0.016f, g = 1.4f;
        if (std::holds_alternative<creature::frame::DishToy>(pose.toy))
            w = 0.125f, d = 0.04f, g = 1.3f;
        else if (std::holds_alternative<creature::frame::BiteToy>(pose.toy))
            w = 0.026f, d = 0.012f, g = 1.3f;
        else if (std::holds_alternative<creature::frame::FoamToy>(pose.toy))
            w = 0.11f, d = 0.03f, g = 1.0f;
        else if (const auto* ball = std::get_if<creature::frame::BallToy>(&pose.toy)) {
            if (ball->look == 6)
                w = 0.075f, d = 0.02f;
            else if (ball->look == 10)
                g = 3.08f;
        }
        const float spread = std::max(pose.scale.x, pose.scale.z);
        // Height is set to zero so that lifting a toy does not move its shadow sideways; the
        // vertical position comes from ground alone.
        const float x = (m * glm::vec4(pose.position.x, 0.0f, pose.position.z, 1.0f)).x;
        ToyShadow shadow;
        // A dish at scale 1 with s = 150 gets 0.125 * 1.3 * 150 = 24.375 across and 0.04 * 1.3 *
        // 150 = 7.8 deep.
        shadow.ellipse = {x, ground, w * g * spread * s, d * g * spread * s};
        shadow.alpha = {std::min(pose.shadow, 1.0f), 0, 0, 0};
        out.push_back(shadow);
    }
}

}  // namespace quenlo::render::toys
