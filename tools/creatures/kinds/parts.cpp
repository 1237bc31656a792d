/*
 * Builds the pieces creatures are assembled from: surfaces as functions of (u, v), meshes sampled
 * from them, limb bones, skin weights, and the texture layout with the noise to paint it. Surfaces
 * come first, since eye_lens and add_eyes lay their meshes on the body's SurfaceFn. Bones must
 * exist before the meshes bound to them, because joints are looked up by name. Side 0 is L and
 * side 1 is R throughout, and the face looks along +z, at u = 0.5 on a lathe.
 */
#include "kinds/parts.hpp"

#include <cmath>
#include <glm/geometric.hpp>

namespace quenlo::maker {

// Angles are in radians: yaw 0 and pitch 0 give the front point (+z), yaw pi/2 the +x side, and a
// positive pitch goes up.
vec3 on_ellipsoid(vec3 centre, vec3 radii, float yaw, float pitch) {
    return centre + radii * vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                                 std::cos(pitch) * std::cos(yaw));
}

// Dividing by the squared radii gives the gradient direction, which leans towards the short axes:
// with radii (2, 1, 1) the offset (1.414, 0.707, 0) gives (0.447, 0.894, 0). The radii must not be
// zero, nor p the centre.
vec3 ellipsoid_normal(vec3 centre, vec3 radii, vec3 p) {
    return glm::normalize((p - centre) / (radii * radii));
}

// Crosses two central differences, so body is also asked for points 0.001 beyond (u, v). The
// normal points outward where u runs towards +x at the front and v runs up. It has no value where
// a difference vanishes, as at a pole.
vec3 normal_of(const SurfaceFn& body, float u, float v) {
    constexpr float h = 1e-3f;
    const vec3 du = body(u + h, v) - body(u - h, v);
    const vec3 dv = body(u, v + h) - body(u, v - h);
    return glm::normalize(glm::cross(du, dv));
}

Mesh eye_lens(const SurfaceFn& body, float u0, float v0, float half_u, float half_v, float lift,
              float dome, int side) {
    // A polar grid: u goes round the lens and v from its centre to the rim. The height over the
    // body falls from lift + dome at v = 0 to lift at v = 1.
    auto surface = [=](float u, float v) {
        const float a = 2 * pi * u;
        const float bu = u0 + v * half_u * std::cos(a), bv = v0 + v * half_v * std::sin(a);
        return body(bu, bv) + normal_of(body, bu, bv) * (lift + dome * (1.0f - v * v));
    };
    Mesh m = sample(surface, Grid{.nu = 18, .nv = 6, .flip = true});
    for (auto& vertex : m.vertices) {
        // uv0 still holds the grid's angle and radius here; it is overwritten below, so both must
        // be read first.
        const float a = 2 * pi * vertex.uv0.x, r = vertex.uv0.y;
        const vec3 n =
            normal_of(body, u0 + r * half_u * std::cos(a), v0 + r * half_v * std::sin(a));
        // Lays the lens out as a disc in the unit square, v down: the centre is at (0.5, 0.5) and
        // the top of the rim at (0.5, 0).
        vertex.uv0 = {0.5f + 0.5f * r * std::cos(a), 0.5f - 0.5f * r * std::sin(a)};
        // The shell's normal under the lens, for lids that lie flush with it.
        vertex.colour = {1.0f, 1.0f, 0.5f + 0.5f * n.x, 0.5f + 0.5f * n.y};
    }
    m.name = side == 0 ? "eye_L" : "eye_R";
    m.material = side == 0 ? "M_eye_L" : "M_eye_R";
    m.attributes.uv0 = true;
    return m;
}

Mesh limb(const std::string& name, const std::string& material, std::vector<vec3> points,
          float radius_from, float radius_to, const std::vector<ChainBone>& chain, int nu, int nv) {
    auto path = through(std::move(points));
    Mesh m = sample(tube(path, [=](float s) { return mixf(radius_from, radius_to, s); }),
                    Grid{.nu = nu, .nv = nv});
    m.name = name;
    m.material = material;
    std::vector<Bind> binds;
    // The tube's skin lies a full radius from its path, so the reach has to exceed the thicker
    // end: radii 0.05 and 0.03 give 0.08.
    const float reach = std::max(radius_from, radius_to) * 1.6f;
    for (const auto& bone : chain)
        binds.push_back({bone.joint, near_segment(bone.from, bone.to, 0.0f, reach)});
    skin(m, binds);
    return m;
}

Mesh prism(vec3 base, vec3 axis, float radius, float length, float tip, int sides, float twist) {
    Mesh m;
    const vec3 a = glm::normalize(axis);
    // The reference must not be parallel to the axis, or the subtraction below would leave nothing
    // to normalise.
    const vec3 ref = std::abs(a.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 0, 1);
    const vec3 x = glm::normalize(ref - glm::dot(ref, a) * a);
    const vec3 y = glm::cross(a, x);
    auto ring = [&](int k, float along, float r) {
        const float t = 2 * pi * float(k) / float(sides) + twist;
        return base + a * along + r * (x * std::cos(t) + y * std::sin(t));
    };
    // Each triangle gets three vertices of its own, so the normal stays flat across it and the
    // edges look sharp.
    auto face = [&](vec3 p0, vec3 p1, vec3 p2, float shade, float along0, float along2) {
        const vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        const auto start = std::uint32_t(m.vertices.size());
        for (const auto& [p, along] :
             {std::pair{p0, along0}, std::pair{p1, along0}, std::pair{p2, along2}}) {
            Vertex v;
            v.position = p;
            v.normal = n;
            v.colour = {shade, 0.0f, along, 1.0f};
            m.vertices.push_back(v);
        }
        m.indices.insert(m.indices.end(), {start, start + 1, start + 2});
    };
    // tip is a share of the length: length 2 and tip 0.25 give straight sides of 1.5 and a point
    // of 0.5. No face closes the base.
    const float body = length * (1.0f - tip);
    for (int k = 0; k < sides; ++k) {
        // Between 0.35 and 0.95, the same on every build; the tip's facet is 0.15 lighter, capped
        // at 1.
        const float shade = 0.35f + 0.6f * hash(k, sides, 7);
        const vec3 b0 = ring(k, 0, radius), b1 = ring(k + 1, 0, radius);
        const vec3 t0 = ring(k, body, radius), t1 = ring(k + 1, body, radius);
        const vec3 apex = base + a * length;
        const float top = 1.0f - tip;
        face(b0, b1, t1, shade, 0.0f, top);
        face(b0, t1, t0, shade, 0.0f, top);
        face(t0, t1, apex, std::min(shade + 0.15f, 1.0f), top, 1.0f);
    }
    m.attributes.uv0 = false;
    return m;
}

void into_tile(Mesh& mesh, int index) {
    // Eight tiles, four across and two down, fill the upper half of the image; index 5 starts at
    // (0.25, 0.25) and index 8 wraps to tile 0.
    const vec2 corner{0.25f * float(index % 4), 0.25f * float(index / 4 % 2)};
    for (auto& vertex : mesh.vertices) {
        const vec2 local = glm::clamp(vertex.uv0, 0.0f, 1.0f);
        // Leaves a margin of 4% on each side of the tile, so that texture filtering does not pick
        // up the neighbour. atlas_texel undoes this mapping.
        vertex.uv0 = corner + 0.25f * (0.04f + 0.92f * local);
        vertex.uv1 = corner;
    }
    mesh.attributes.uv0 = true;
}

// Flips v into the half below the tiles: 0 lands on the bottom edge at 1.0, and 1 on the middle at
// 0.5.
void into_lower_half(Mesh& mesh) {
    for (auto& vertex : mesh.vertices)
        vertex.uv0 = {std::clamp(vertex.uv0.x, 0.0f, 1.0f),
                      1.0f - 0.5f * std::clamp(vertex.uv0.y, 0.0f, 1.0f)};
    mesh.attributes.uv0 = true;
}

void colour_by(Mesh& mesh, const std::function<vec4(const Vertex&)>& colour) {
    for (auto& vertex : mesh.vertices)
        vertex.colour = colour(vertex);
}

// The profile returns (radius, height). The added pi puts the seam at the back (-z) and u = 0.5 at
// the front.
SurfaceFn lathe(std::function<vec2(float v)> profile) {
    return [profile](float u, float v) {
        const vec2 p = profile(v);
        const float phi = 2 * pi * u + pi;
        return vec3(p.x * std::sin(phi), p.y, p.x * std::cos(phi));
    };
}

SurfaceFn shell(vec3 centre, vec3 radii, float e_round, float e_up) {
    const SurfaceFn s = superellipsoid(centre, radii, e_round, e_up);
    // Shifts u by half a turn, so s is asked for values up to 1.5 and has to wrap round.
    return [s](float u, float v) { return s(u + 0.5f, v); };
}

// The points are those of side L in model space; side R gets them with x negated.
void add_limbs(Creature& c, const std::string& parent, const LimbPoints& l) {
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        c.add_bone("arm_" + x + "_01", parent, m(l.shoulder));
        c.add_bone("arm_" + x + "_02", "arm_" + x + "_01", m(l.elbow));
        c.add_bone("hand_" + x, "arm_" + x + "_02", m(l.wrist), m(l.hand_tip));
        c.add_bone("leg_" + x, parent, m(l.hip));
        c.add_bone("foot_" + x, "leg_" + x, m(l.ankle));
    }
}

vec4 part_colour(const Vertex& v, float part) {
    return {v.position.y < 0.02f ? 0.75f : 1.0f, 0.5f, part, v.uv0.y};
}

Mesh as_part(Mesh mesh, float part, int tile) {
    // Has to come before into_tile, because part_colour stores the mesh's own uv0.y and into_tile
    // rewrites it.
    colour_by(mesh, [part](const Vertex& v) { return part_colour(v, part); });
    into_tile(mesh, tile);
    return mesh;
}

Mesh knob(const Creature& c, const std::string& bone, const std::string& material, vec3 centre,
          vec3 radii, float e) {
    Mesh m = sample(superellipsoid(centre, radii, e, e), Grid{.nu = 16, .nv = 10});
    m.name = bone;
    m.material = material;
    skin_rigid(m, c.joint(bone));
    return m;
}

Mesh arm_tube(const Creature& c, int side, const std::string& material, vec3 root,
              const LimbPoints& l, float radius_from, float radius_to) {
    const std::string x = side == 0 ? "L" : "R";
    const vec3 r = on_side(side, root), elbow = on_side(side, l.elbow),
               wrist = on_side(side, l.wrist);
    // The first segment starts at the root rather than the shoulder, so the stretch between them
    // follows the upper arm too.
    return limb(
        "arm_" + x, material, {r, on_side(side, l.shoulder), elbow, wrist}, radius_from, radius_to,
        {{c.joint("arm_" + x + "_01"), r, elbow}, {c.joint("arm_" + x + "_02"), elbow, wrist}});
}

void bind_trunk(const Creature& c, Mesh& body, vec2 crown, vec2 belly) {
    // The cog's weight does not depend on height, so a vertex that neither crown nor belly_bar
    // reaches still has a bone.
    skin(body, {{c.joint("cog"), everywhere(0.6f)},
                {c.joint("crown"), above(crown.x, crown.y)},
                {c.joint("belly_bar"), below(belly.x, belly.y)}});
}

void add_eyes(Creature& c, const SurfaceFn& body, float u_off, float v0, float half_u, float half_v,
              float lift, float dome) {
    for (int side = 0; side < 2; ++side) {
        Mesh eye = eye_lens(body, 0.5f + (side == 0 ? u_off : -u_off), v0, half_u, half_v, lift,
                            dome, side);
        // The mesh name doubles as the bone name, so bones eye_L and eye_R must have been added
        // before.
        skin_rigid(eye, c.joint(eye.name));
        c.meshes.push_back(std::move(eye));
    }
}

TileTexel atlas_texel(float u, float v) {
    const float cu = u * 4.0f, cv = v * 4.0f;
    // Inverse of into_tile: (0.375, 0.375) gives tile 5 and local (0.5, 0.5). With v from 0.5 on,
    // the number is 8 or more, which is the lower half and no tile.
    const int tile = int(cu) + 4 * int(cv);
    auto inner = [](float c) {
        return std::clamp((c - std::floor(c) - 0.04f) / 0.92f, 0.0f, 1.0f);
    };
    return {tile, {inner(cu), inner(cv)}};
}

float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates work too.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                      std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result reaches 0 but never 1.
    return float(h & 0xffffffu) / float(0x1000000);
}

float noise(vec2 p, int seed) {
    // floor rather than a plain cast keeps the fraction in 0..1 below zero: -0.25 gives cell -1
    // and fraction 0.75.
    const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
    const float fx = p.x - float(x), fy = p.y - float(y);
    // Smoothstep has zero slope at both ends, so no crease shows where cells meet; a fraction of
    // 0.25 becomes 0.156.
    const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    const float a = hash(x, y, seed), b = hash(x + 1, y, seed);
    const float c = hash(x, y + 1, seed), d = hash(x + 1, y + 1, seed);
    return mixf(mixf(a, b, ux), mixf(c, d, ux), uy);
}

}  // namespace quenlo::maker
