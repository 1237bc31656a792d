#pragma once
// Meshes made from parametric surfaces: a surface is a function of (u, v) in
// [0, 1] x [0, 1] sampled on a grid, with normals from its partial
// derivatives, so that every part is smooth and its winding follows from the
// parametrisation (du x dv points outward).

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <numbers>
#include <string>
#include <vector>

namespace quenlo::maker {

inline constexpr float pi = std::numbers::pi_v<float>;

using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Vertex {
    vec3 position{0.0f};
    vec3 normal{0.0f, 0.0f, 1.0f};
    vec2 uv0{0.0f};
    vec2 uv1{0.0f};
    vec4 colour{1.0f};
    std::array<std::uint16_t, 4> joints{};
    vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// Which optional attributes a primitive writes.
struct Attributes {
    bool uv0 = false;
    bool uv1 = false;
    bool colour = true;
    bool skin = true;
};

struct Mesh {
    std::string name;      // the node's name
    std::string material;  // the material's exact name
    Attributes attributes;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Appends another mesh's triangles.
    void append(const Mesh& other);
    // Signed volume (positive when a closed surface winds outward).
    double volume() const;
};

// A surface position at (u, v).
using SurfaceFn = std::function<vec3(float u, float v)>;

struct Grid {
    int nu = 32;          // cells along u
    int nv = 16;          // cells along v
    bool flip = false;    // reverse the winding (and the normals)
    float v_from = 0.0f;  // the part of the surface to sample
    float v_to = 1.0f;
    float u_from = 0.0f;
    float u_to = 1.0f;
};

// Samples the surface on a (nu + 1) x (nv + 1) grid; each vertex gets its
// position, its normal and uv0 = (u, v). Degenerate triangles are left out.
Mesh sample(const SurfaceFn& surface, const Grid& grid);

// Sign-keeping power: sign(x) |x|^e.
float spow(float x, float e);
float smoothstep(float e0, float e1, float x);
float saturate(float x);
float mixf(float a, float b, float t);

// Superellipsoid about a centre: u runs round the y axis from the front (+z)
// toward +x, v from the bottom pole to the top. `e` flattens the
// profile (1 round, below 1 boxier) across (x) and along (y).
SurfaceFn superellipsoid(vec3 centre, vec3 radii, float e_round = 1.0f, float e_up = 1.0f);

// A tube along a path with a radius profile, closed by round caps. The path
// and the radius take s in [0, 1].
SurfaceFn tube(std::function<vec3(float)> path, std::function<float(float)> radius,
               vec3 reference = {0.0f, 0.0f, 1.0f});

// A polyline path through points, by arc length, smoothed as a Catmull-Rom curve.
std::function<vec3(float)> through(std::vector<vec3> points);

// A torus round `axis` through `centre`.
SurfaceFn torus(vec3 centre, vec3 axis, float major, float minor, vec3 reference);

// Sets every vertex's skin to the given joints and weights by a function of its
// position; the weights are normalised and the four largest kept.
using Influence = std::function<float(vec3 position)>;
struct Bind {
    std::uint16_t joint = 0;
    Influence influence;
};
void skin(Mesh& mesh, const std::vector<Bind>& binds);
void skin_rigid(Mesh& mesh, std::uint16_t joint);

// Influence helpers.
Influence everywhere(float weight = 1.0f);
// Falls off with the distance to a segment: weight 1 within `inner`, 0 past `outer`.
Influence near_segment(vec3 a, vec3 b, float inner, float outer);
// Rises with the height: 0 below `low`, 1 above `high`.
Influence above(float low, float high);
// Falls with the height: 0 above `high`, 1 below `low`.
Influence below(float high, float low);

}  // namespace quenlo::maker
