/*
 * Turns a creature's model parts and its mask image into data ready for upload. prepare drops
 * unusable triangles, picks shading and material numbers from the part's role and the look's
 * surfaces, and fills one vertex per position. The uv1 field has several uses: mouth coordinates
 * on the body, an offset that hairline writes on whiskers, and an atlas corner on tiled surfaces.
 * split_at_mouth works on prepare's result and reads uv1 with the flag set for it. read_mask
 * stands apart: it decodes a PNG and has mask_rgba widen it to four channels.
 */
#include "render/mesh.hpp"

#include <fmt/format.h>
#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>
#include <memory>

#include "base/files.hpp"

namespace quenlo::render {

namespace {

using creature::asset::MaterialKind;
using look::Surface;

struct Choice {
    Shading shading;
    float kind;
};

// The shading and material number by surface; none for the body surface.
std::optional<Choice> by_surface(Surface surface, float base_kind, bool potted) {
    // The same number recurs under several shadings, 0 under Stone, Rind and Plant. Limb, stem and
    // leaf keep their number and change shading: a limb is Plant 1 in a look with a pot, else Rind
    // 1. Fur passes base_kind through, so furry feet stay 1.
    switch (surface) {
        case Surface::Stone:
            return Choice{Shading::Stone, 0};
        case Surface::Limbs:
            return Choice{Shading::Stone, 1};
        case Surface::Crystal:
            return Choice{Shading::Crystal, 4};
        case Surface::Fur:
            return Choice{Shading::Fur, base_kind};
        case Surface::Nose:
            return Choice{Shading::Fur, 5};
        case Surface::Whisker:
            return Choice{Shading::Whisker, 6};
        case Surface::Fixed:
            return Choice{Shading::Fur, 7};
        case Surface::Rind:
            return Choice{Shading::Rind, 0};
        case Surface::Limb:
            return Choice{potted ? Shading::Plant : Shading::Rind, 1};
        case Surface::Stem:
            return Choice{potted ? Shading::Plant : Shading::Rind, 2};
        case Surface::Leaf:
            return Choice{potted ? Shading::Plant : Shading::Rind, 8};
        case Surface::Frame:
            return Choice{Shading::Rind, 9};
        case Surface::Lens:
            return Choice{Shading::Lens, 10};
        case Surface::Juice:
            return Choice{Shading::Rind, 11};
        case Surface::Pot:
            return Choice{Shading::Plant, 0};
        case Surface::Soil:
            return Choice{Shading::Plant, 12};
        case Surface::Bud:
            return Choice{Shading::Plant, 13};
        case Surface::Petal:
            return Choice{Shading::Plant, 14};
        case Surface::Body:
            break;
    }
    return std::nullopt;
}

glm::vec3 normalised_or(glm::vec3 v, glm::vec3 fallback) {
    const float len = glm::length(v);
    // A zero length gives an infinite inverse, an infinite length gives 0, and NaN stays NaN; the
    // test below sends all three to the fallback.
    const float inv = 1.0f / len;
    if (!std::isfinite(inv) || !(inv > 0.0f))
        return fallback;
    return v * inv;
}

void put(float* out, glm::vec3 v) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

}  // namespace

// Has three outcomes: an error for a joint out of range, an empty optional when no triangle is
// left, else the mesh. Triangles are filtered first, so the later loops can index positions
// through them without a check.
std::expected<std::optional<MeshData>, std::string> prepare(const creature::asset::Primitive& prim,
                                                            const look::Look& look,
                                                            std::size_t joint_count) {
    const std::size_t n = prim.positions.size();
    MeshData mesh;
    // Testing t + 2 drops a leftover of one or two indices: 7 indices give triangles at 0 and 3.
    // One index at or past n drops its whole triangle.
    for (std::size_t t = 0; t + 2 < prim.indices.size(); t += 3) {
        const auto a = prim.indices[t], b = prim.indices[t + 1], c = prim.indices[t + 2];
        if (a < n && b < n && c < n)
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    if (mesh.indices.empty())
        return std::nullopt;

    // Both arrays must cover all positions; otherwise the part is treated as rigid and its joints
    // are ignored.
    const bool skinned =
        !prim.joints.empty() && prim.joints.size() >= n && prim.weights.size() >= n;
    if (skinned) {
        for (std::size_t i = 0; i < n; ++i) {
            for (const auto j : prim.joints[i]) {
                if (j >= joint_count)
                    return std::unexpected(fmt::format(
                        "a vertex names joint {} of a model with {} joints", j, joint_count));
            }
        }
    }

    // The base choice by material role, and the slot it looks up.
    const auto role = prim.material.role;
    Shading shading = Shading::Body;
    float kind = 0, side = 0;
    std::optional<std::string> slot;
    // Body, feet and other materials have a slot to look up. The remaining roles stay on the Body
    // surface, for which by_surface has no choice, so the values set here stand.
    switch (role) {
        case MaterialKind::Role::Body:
            slot = "M_body";
            break;
        case MaterialKind::Role::Feet:
            slot = "M_feet";
            kind = 1;
            break;
        case MaterialKind::Role::AntennaStem:
            kind = 2;
            break;
        case MaterialKind::Role::AntennaLoop:
            kind = 3;
            break;
        case MaterialKind::Role::Eye:
            side = prim.material.side == MaterialKind::Side::Right ? 1.0f : 0.0f;
            break;
        case MaterialKind::Role::Film:
            shading = Shading::Film;
            break;
        case MaterialKind::Role::Other:
            slot = prim.material.name;
            kind = 4;
            break;
    }
    const Surface surface = slot ? look.surface_of(*slot) : Surface::Body;
    const bool potted = look.has(Surface::Pot);
    if (auto choice = by_surface(surface, kind, potted)) {
        shading = choice->shading;
        kind = choice->kind;
    } else if (role == MaterialKind::Role::Eye) {
        // Eyes follow the whole creature and not their own material: the first of fur, rind and
        // pot found in any slot decides.
        shading = look.has(Surface::Fur)    ? Shading::FurEye
                  : look.has(Surface::Rind) ? Shading::RindEye
                  : potted                  ? Shading::PlantEye
                                            : Shading::Eye;
    }
    const bool body_surface = surface == Surface::Body;
    const bool is_body = role == MaterialKind::Role::Body;
    mesh.shading = shading;
    // In order: kind, side, has uv0, has uv1. The last two are set for the body alone, and
    // split_at_mouth reads the fourth.
    mesh.info.material = {kind, side, is_body && !prim.uv0.empty() ? 1.0f : 0.0f,
                          is_body && !prim.uv1.empty() ? 1.0f : 0.0f};
    // Ripples and thickness need the plain Body surface: a body whose slot names fur or stone gets
    // neither. Feet ripple but are not thick.
    const bool rippling = body_surface && (is_body || role == MaterialKind::Role::Feet ||
                                           role == MaterialKind::Role::AntennaStem);
    mesh.info.options = {rippling ? 1.0f : 0.0f, role == MaterialKind::Role::Film ? 1.0f : 0.0f,
                         role == MaterialKind::Role::Eye && look.has(Surface::Stone) ? 1.0f : 0.0f,
                         0.0f};
    mesh.thick = body_surface && (is_body || role == MaterialKind::Role::AntennaStem);

    // Normals: the model's when there is one per position, else made from
    // the kept triangles weighted by their area.
    std::vector<glm::vec3> normals;
    if (prim.normals.size() == n) {
        normals = prim.normals;
    } else {
        normals.assign(n, glm::vec3(0.0f));
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            // Left unnormalised, as its length is twice the triangle's area: legs of 2 and 1 at a
            // right angle give 2. Larger triangles so weigh more in the sum. A position that no
            // kept triangle uses ends as (0, 0, 1).
            const glm::vec3 cross = glm::cross(prim.positions[b] - prim.positions[a],
                                               prim.positions[c] - prim.positions[a]);
            normals[a] += cross, normals[b] += cross, normals[c] += cross;
        }
        for (auto& nn : normals)
            nn = normalised_or(nn, {0, 0, 1});
    }
    const glm::mat3 linear(prim.world);
    const float det = glm::determinant(linear);
    // The inverse transpose keeps normals at right angles to an unevenly scaled surface: a scale
    // of (2, 1, 1) becomes (0.5, 1, 1). A zero or non-finite determinant has no usable inverse, so
    // the plain matrix is taken.
    const glm::mat3 normal_matrix =
        std::fabs(det) > 0.0f && std::isfinite(det) ? glm::transpose(glm::inverse(linear)) : linear;

    mesh.vertices.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto& v = mesh.vertices[i];
        // Skinned vertices stay in the model's own space, without prim.world. Rigid ones get
        // prim.world applied here, with all joints and weights zero.
        if (skinned) {
            put(v.position, prim.positions[i]);
            put(v.normal, normals[i]);
            for (int k = 0; k < 4; ++k) {
                v.joints[k] = float(prim.joints[i][std::size_t(k)]);
                v.weights[k] = prim.weights[i][k];
            }
        } else {
            put(v.position, glm::vec3(prim.world * glm::vec4(prim.positions[i], 1.0f)));
            put(v.normal, normalised_or(normal_matrix * normals[i], {0, 0, 1}));
            for (int k = 0; k < 4; ++k)
                v.joints[k] = v.weights[k] = 0.0f;
        }
        const glm::vec2 uv0 = i < prim.uv0.size() ? prim.uv0[i] : glm::vec2(0.0f);
        const glm::vec2 uv1 = i < prim.uv1.size() ? prim.uv1[i] : glm::vec2(5.0f);
        const glm::vec4 col = i < prim.colours.size() ? prim.colours[i] : glm::vec4(1, 0.5f, 0, 1);
        v.uv0[0] = uv0.x, v.uv0[1] = uv0.y;
        v.uv1[0] = uv1.x, v.uv1[1] = uv1.y;
        for (int k = 0; k < 4; ++k)
            v.color[k] = col[k];
    }

    // These steps need the finished vertices and overwrite uv1, so what the model had there is
    // lost on these surfaces. Fur takes part for feet alone, whose kind is 1.
    if (surface == Surface::Whisker) {
        hairline(mesh.vertices);
    } else if (surface == Surface::Limb || surface == Surface::Stem || surface == Surface::Leaf ||
               surface == Surface::Soil || surface == Surface::Petal ||
               (surface == Surface::Fur && kind == 1.0f)) {
        // The corner of each vertex's quarter tile in the mask atlas.
        std::vector<bool> taken(n, false);
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            // The triangle's mean picks the tile because a vertex on an edge could floor into the
            // neighbour: u = 0.25 ends one tile and starts the next. A mean of (0.30, 0.80) times
            // 4 is (1.2, 3.2), floored (1, 3), so the corner is (0.25, 0.75).
            glm::vec2 mean(0.0f);
            for (int k = 0; k < 3; ++k) {
                const auto& v = mesh.vertices[mesh.indices[t + std::size_t(k)]];
                mean += glm::vec2(v.uv0[0], v.uv0[1]);
            }
            mean /= 3.0f;
            const glm::vec2 corner = glm::floor(mean * 4.0f) / 4.0f;
            for (int k = 0; k < 3; ++k) {
                const auto index = mesh.indices[t + std::size_t(k)];
                // A vertex shared by triangles of two tiles keeps the corner of the first one.
                if (taken[index])
                    continue;
                taken[index] = true;
                mesh.vertices[index].uv1[0] = corner.x;
                mesh.vertices[index].uv1[1] = corner.y;
            }
        }
    }
    return mesh;
}

// Each whole triangle goes to exactly one of the two lists, in its old order, so near and far
// together draw the same triangles as the mesh's indices.
MouthSplit split_at_mouth(const MeshData& mesh) {
    MouthSplit split;
    // The flag is 1 just for a body with uv1; without it there are no mouth coordinates to test.
    if (!(mesh.info.material[3] > 0.5f)) {
        split.far = mesh.indices;
        return split;
    }
    // A little past the bounds, for the rounding of interpolation.
    constexpr float slack = 1e-3f;
    const float x_reach = mouth_reach.half_width + slack;
    const float y_reach = mouth_reach.half_height + slack;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec2 low(std::numeric_limits<float>::infinity());
        glm::vec2 high(-std::numeric_limits<float>::infinity());
        bool facing = false;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& v = mesh.vertices[mesh.indices[t + k]];
            const glm::vec2 m(v.uv1[0], -v.uv1[1]);
            low = glm::min(low, m);
            high = glm::max(high, m);
            facing = facing || v.normal[2] > mouth_reach.facing - slack;
        }
        // Compares boxes and not vertices: with a reach of 0.2, a triangle from x = -1 to 1 passes
        // because -1 <= 0.2 and 1 >= -0.2, though no vertex lies inside.
        const bool near = facing && low.x <= x_reach && high.x >= -x_reach && low.y <= y_reach &&
                          high.y >= -y_reach;
        auto& into = near ? split.near : split.far;
        into.insert(into.end(), mesh.indices.begin() + std::ptrdiff_t(t),
                    mesh.indices.begin() + std::ptrdiff_t(t + 3));
    }
    return split;
}

// Stores in uv1 half the x and y offset from the nearest vertex at about the same z. Two vertices
// at x = 0.001 and 0.003 get -0.001 and 0.001, so position minus uv1 is the middle between them. A
// vertex without a partner gets zero. The cost grows with the square of the vertex count.
void hairline(std::vector<uniforms::GpuVertex>& vertices) {
    std::vector<glm::vec2> out(vertices.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto& v = vertices[i];
        float best = 0.0f;
        std::optional<std::size_t> nearest;
        for (std::size_t j = 0; j < vertices.size(); ++j) {
            if (j == i)
                continue;
            const auto& w = vertices[j];
            if (!(std::fabs(w.position[2] - v.position[2]) < 0.0002f))
                continue;
            const float dx = v.position[0] - w.position[0], dy = v.position[1] - w.position[1],
                        dz = v.position[2] - w.position[2];
            const float d = dx * dx + dy * dy + dz * dz;
            // Passes over duplicates at the same point, which would give a zero offset; 1e-12 is a
            // squared distance, so 1e-6 in length. Of equally near vertices the first wins.
            if (d > 1e-12f && (!nearest || d < best)) {
                best = d;
                nearest = j;
            }
        }
        if (nearest) {
            const auto& w = vertices[*nearest];
            out[i] = {(v.position[0] - w.position[0]) / 2, (v.position[1] - w.position[1]) / 2};
        }
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].uv1[0] = out[i].x;
        vertices[i].uv1[1] = out[i].y;
    }
}

// Grey is repeated in red, green and blue, and an absent alpha becomes 0, not 255: grey 200 gives
// (200, 200, 200, 0). Bytes short of a whole pixel are dropped.
std::vector<std::uint8_t> mask_rgba(const std::vector<std::uint8_t>& px, int channels) {
    const std::size_t count = channels > 0 ? px.size() / std::size_t(channels) : 0;
    std::vector<std::uint8_t> out(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = px.data() + i * std::size_t(channels);
        std::uint8_t* d = out.data() + i * 4;
        switch (channels) {
            case 1:
                d[0] = d[1] = d[2] = s[0], d[3] = 0;
                break;
            case 2:
                d[0] = d[1] = d[2] = s[0], d[3] = s[1];
                break;
            case 3:
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
                break;
            default:
                std::memcpy(d, s, 4);
        }
    }
    return out;
}

namespace {

std::string colour_type_name(int type) {
    switch (type) {
        case PNG_COLOR_TYPE_GRAY:
            return "Grayscale";
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return "GrayscaleAlpha";
        case PNG_COLOR_TYPE_RGB:
            return "Rgb";
        case PNG_COLOR_TYPE_RGBA:
            return "Rgba";
        case PNG_COLOR_TYPE_PALETTE:
            return "Indexed";
        default:
            return fmt::format("{}", type);
    }
}

struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Frees libpng's structs on each way out of read_mask. A null png, left by a failed creation,
    // makes libpng return at once.
    ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

std::expected<MaskImage, std::string> read_mask(const std::filesystem::path& path) {
    const auto fail = [&](std::string_view reason) {
        return std::unexpected(fmt::format("{}: {}", path.string(), reason));
    };
    // A masks image of a creature is small; 64 MiB bounds a hostile file.
    auto bytes = base::read_file(path, 64u << 20);
    if (!bytes)
        return fail(bytes.error().reason);
    if (bytes->size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes->data()), 0, 8))
        return fail("not a PNG file");

    PngRead reader;
    std::string message;
    reader.png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &message,
        [](png_structp p, png_const_charp text) {
            *static_cast<std::string*>(png_get_error_ptr(p)) = text;
            // An error handler of libpng must not return. The text is copied before the jump
            // because the setjmp branch reads it.
            png_longjmp(p, 1);
        },
        [](png_structp, png_const_charp) {});
    if (!reader.png)
        return fail("the decoder could not start");
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info)
        return fail("the decoder could not start");
    struct Cursor {
        const std::string* data;
        std::size_t at;
    } cursor{&*bytes, 0};
    png_set_read_fn(reader.png, &cursor, [](png_structp p, png_bytep out, png_size_t size) {
        auto* c = static_cast<Cursor*>(png_get_io_ptr(p));
        // libpng expects exactly size bytes. A truncated file ends in png_error, which does not
        // return, so the copy stays within the data.
        if (c->at + size > c->data->size())
            png_error(p, "unexpected end of file");
        std::memcpy(out, c->data->data() + c->at, size);
        c->at += size;
    });
    // libpng reports errors by jumping back here; nothing below owns memory
    // that the jump would leak besides the vectors, which outlive it.
    MaskImage image;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    // Returns a second time, with 1, when an error jumps here, so it has to stand before the first
    // call that reads the file.
    if (setjmp(png_jmpbuf(reader.png)))
        return fail(message.empty() ? "broken PNG" : message);
    png_read_info(reader.png, reader.info);
    png_set_interlace_handling(reader.png);
    const auto width = png_get_image_width(reader.png, reader.info);
    const auto height = png_get_image_height(reader.png, reader.info);
    const int type = png_get_color_type(reader.png, reader.info);
    const int depth = png_get_bit_depth(reader.png, reader.info);
    int channels = 0;
    switch (type) {
        case PNG_COLOR_TYPE_GRAY:
            channels = 1;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            channels = 2;
            break;
        case PNG_COLOR_TYPE_RGB:
            channels = 3;
            break;
        case PNG_COLOR_TYPE_RGBA:
            channels = 4;
            break;
        default:
            return fail(fmt::format("unexpected colour type {}", colour_type_name(type)));
    }
    // The stride below counts one byte per channel, which holds for a depth of 8 alone.
    if (depth != 8)
        return fail(fmt::format("unexpected format {}",
                                depth == 16 ? "Sixteen" : fmt::format("{} bits", depth)));
    // Tested before the allocation, which this bounds: 8192 x 8192 pixels of 4 channels take 256
    // MiB.
    if (width == 0 || height == 0 || width > 8192 || height > 8192)
        return fail(fmt::format("unexpected size {} x {}", width, height));
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    pixels.resize(stride * height);
    rows.resize(height);
    // The rows point into pixels, so pixels must not be resized from here on.
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + y * stride;
    png_read_image(reader.png, rows.data());
    image.width = width;
    image.height = height;
    image.rgba = mask_rgba(pixels, channels);
    return image;
}

}  // namespace quenlo::render
