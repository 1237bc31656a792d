// quenlo-creature-preview MODEL.glb OUT.png [CLIP [SECONDS]]: a quick flat-lit
// picture of a creature model, front and three-quarter views side by side,
// at rest or posed by one of its clips. For checking shapes and clips while
// authoring; the application's renderer draws the real thing.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>

#include "creature/asset.hpp"
#include "creature/pose.hpp"
#include "maker/png.hpp"

namespace {

using namespace quenlo;
using glm::vec3;

// Known roles get a fixed colour. Other materials get one from their name, so parts with different
// names can be told apart while one name keeps its colour within a run.
vec3 colour_of(const creature::asset::MaterialKind& m) {
    using Role = creature::asset::MaterialKind::Role;
    switch (m.role) {
        case Role::Body:
            return {0.55f, 0.61f, 0.95f};
        case Role::Feet:
            return {0.24f, 0.23f, 0.55f};
        case Role::AntennaStem:
            return {0.55f, 0.61f, 0.95f};
        case Role::AntennaLoop:
            return {0.78f, 0.94f, 0.42f};
        case Role::Eye:
            return {1.0f, 0.97f, 0.92f};
        case Role::Film:
            return {0.8f, 0.9f, 1.0f};
        case Role::Other:
            break;
    }
    // 8633 is 97 * 89, so the three channels take successive mixed-radix digits of the hash: 8830
    // gives 3, 2 and 1. Each channel stays between 0.35 and 0.95, which keeps the shading visible.
    const std::size_t h = std::hash<std::string>{}(m.name);
    return {0.35f + 0.6f * float(h % 97) / 97.0f, 0.35f + 0.6f * float(h / 97 % 89) / 89.0f,
            0.35f + 0.6f * float(h / 8633 % 83) / 83.0f};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quenlo-creature-preview MODEL.glb OUT.png [CLIP [SECONDS]]\n");
        return 2;
    }
    auto asset = creature::asset::CreatureAsset::load(argv[1]);
    if (!asset) {
        std::fprintf(stderr, "%s\n", asset.error().c_str());
        return 1;
    }
    // The clip is laid over the rest pose, so a joint without a channel in it stays at rest.
    auto pose = creature::pose::Pose::rest(asset->skeleton);
    if (argc >= 4) {
        const float t = argc >= 5 ? std::stof(argv[4]) : 0.0f;
        bool found = false;
        for (const auto& clip : asset->clips) {
            if (clip.name != argv[3])
                continue;
            for (const auto& channel : clip.channels)
                channel.apply(pose.joints[channel.joint], t);
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "no clip %s\n", argv[3]);
            return 1;
        }
    }
    // World matrices are taken only after the clip is applied, since the skinning below reads
    // nothing else of the pose.
    const auto world = pose.world(asset->skeleton);
    const auto skins = creature::pose::skin_matrices(asset->skeleton.joints, world);

    constexpr int view_w = 420, height = 520;
    maker::Image image(2 * view_w, height);
    // One depth for each pixel of both views. The viewer looks from +z, so larger is nearer and
    // minus infinity lets the first triangle through.
    std::vector<float> depth(std::size_t(2 * view_w * height),
                             -std::numeric_limits<float>::infinity());
    // Alpha is set here for good: images start fully transparent, and the triangles write only
    // red, green and blue.
    for (int i = 0; i < 2 * view_w * height; ++i) {
        std::uint8_t* p = image.rgba.data() + std::size_t(i) * 4;
        p[0] = 236, p[1] = 232, p[2] = 226, p[3] = 255;
    }
    const vec3 light = glm::normalize(vec3(-0.5f, 0.7f, 0.6f));
    for (int view = 0; view < 2; ++view) {
        // The second view turns the model 0.75 radians, about 43 degrees, which swings its +z
        // front towards the right of the picture.
        const glm::mat4 turn =
            glm::rotate(glm::mat4(1.0f), view == 0 ? 0.0f : 0.75f, vec3(0, 1, 0));
        // A parallel projection at 480 pixels a unit with rows growing downwards: y = 0 falls on
        // row 500 and y = 1 on row 20.
        const float scale = 480.0f, ox = float(view * view_w) + view_w / 2.0f, oy = height - 20.0f;
        for (const auto& p : asset->primitives) {
            std::vector<vec3> at(p.positions.size()), n(p.positions.size());
            for (std::size_t v = 0; v < p.positions.size(); ++v) {
                glm::mat4 m(0.0f);
                // A primitive without joints is placed by its own world matrix; a skinned one
                // takes the weighted sum of four skin matrices instead.
                if (p.joints.empty()) {
                    m = p.world;
                } else {
                    for (int k = 0; k < 4; ++k)
                        m += p.weights[v][k] * skins[p.joints[v][k]];
                }
                at[v] = vec3(turn * m * glm::vec4(p.positions[v], 1.0f));
                // The zero fourth component keeps translation out of the normal. The turn is
                // included, so the light stays fixed to the viewer in both views.
                n[v] = glm::normalize(vec3(turn * m * glm::vec4(p.normals[v], 0.0f)));
            }
            const vec3 base = colour_of(p.material);
            for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
                const std::uint32_t ids[3] = {p.indices[i], p.indices[i + 1], p.indices[i + 2]};
                float sx[3], sy[3];
                for (int k = 0; k < 3; ++k) {
                    sx[k] = ox + at[ids[k]].x * scale;
                    sy[k] = oy - at[ids[k]].y * scale;
                }
                // Twice the signed area. Either winding is drawn, because the weights below are
                // divided by this same sign.
                const float area =
                    (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
                // A triangle seen edge-on covers no pixels, and dividing by its area would blow
                // up.
                if (std::abs(area) < 1e-6f)
                    continue;
                // The box is cut to this view's own columns, 0 to 419 or 420 to 839, so a wide
                // model cannot spill into its neighbour.
                const int x0 =
                    std::max(int(std::floor(std::min({sx[0], sx[1], sx[2]}))), view * view_w);
                const int x1 = std::min(int(std::ceil(std::max({sx[0], sx[1], sx[2]}))),
                                        (view + 1) * view_w - 1);
                const int y0 = std::max(int(std::floor(std::min({sy[0], sy[1], sy[2]}))), 0);
                const int y1 =
                    std::min(int(std::ceil(std::max({sy[0], sy[1], sy[2]}))), height - 1);
                for (int y = y0; y <= y1; ++y) {
                    for (int x = x0; x <= x1; ++x) {
                        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                        // Barycentric weights at the pixel's centre. For corners (0,0), (4,0),
                        // (0,4) the area is 16, and the centre (0.5, 0.5) gives 0.75, 0.125 and
                        // 0.125. A negative weight means the centre lies outside.
                        const float w0 =
                            ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
                        const float w1 =
                            ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
                        const float w2 = 1.0f - w0 - w1;
                        if (w0 < 0 || w1 < 0 || w2 < 0)
                            continue;
                        const float z = w0 * at[ids[0]].z + w1 * at[ids[1]].z + w2 * at[ids[2]].z;
                        float& d = depth[std::size_t(y) * 2 * std::size_t(view_w) + std::size_t(x)];
                        // On equal depth the triangle drawn first stays.
                        if (z <= d)
                            continue;
                        d = z;
                        vec3 normal =
                            glm::normalize(w0 * n[ids[0]] + w1 * n[ids[1]] + w2 * n[ids[2]]);
                        // Surfaces facing away are lit as if they faced the viewer, so open shells
                        // do not show dark insides.
                        if (normal.z < 0)
                            normal = -normal;
                        const float lit = 0.35f + 0.65f * std::max(glm::dot(normal, light), 0.0f);
                        // Brightens the silhouette: nothing is added where the normal faces the
                        // viewer, 0.03 at a z of 0.5, and 0.25 at the very edge.
                        const float rim = std::pow(1.0f - std::abs(normal.z), 3.0f) * 0.25f;
                        const vec3 c = glm::clamp(base * lit + rim, 0.0f, 1.0f);
                        std::uint8_t* out = image.at(x, y);
                        out[0] = maker::byte_of(c.r), out[1] = maker::byte_of(c.g),
                        out[2] = maker::byte_of(c.b);
                    }
                }
            }
        }
    }
    const auto bytes = maker::png(image);
    std::ofstream(argv[2], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return 0;
}
