/*
 * Samples parametric surfaces into triangle meshes and binds their vertices to joints by weights
 * that depend on position. The shape functions return closures holding copies of their parameters,
 * so these outlive the call that made them; sample() evaluates them for positions and normals, and
 * skin() then fills in joints and weights. Vertices carry their own weights, so append() can merge
 * pieces that were skinned separately.
 */
#include "maker/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace quenlo::maker {

// A negative base with a fractional exponent would give NaN, and sines and cosines go negative
// over half the circle. spow(-0.25, 0.5) is -0.5.
float spow(float x, float e) {
    return std::copysign(std::pow(std::abs(x), e), x);
}

float saturate(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

float smoothstep(float e0, float e1, float x) {
    // Equal edges would divide by zero; they make a hard step instead, which is 1 at the edge
    // itself.
    if (e0 == e1)
        return x < e0 ? 0.0f : 1.0f;
    const float t = saturate((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

float mixf(float a, float b, float t) {
    return a + (b - a) * t;
}

void Mesh::append(const Mesh& other) {
    // Taken before the vertices are added: appended to a mesh of 100 vertices, index 2 becomes
    // 102. Name, material and attributes stay those of this mesh.
    const auto base = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto index : other.indices)
        indices.push_back(base + index);
}

// Sums the signed tetrahedra between the origin and each triangle. On a closed surface the parts
// outside it cancel; on an open one the result depends on where the origin lies.
double Mesh::volume() const {
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::dvec3 a = vertices[indices[i]].position;
        const glm::dvec3 b = vertices[indices[i + 1]].position;
        const glm::dvec3 c = vertices[indices[i + 2]].position;
        sum += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return sum;
}

Mesh sample(const SurfaceFn& surface, const Grid& grid) {
    Mesh mesh;
    // At least one cell each way, since the counts are divisors below.
    const int nu = std::max(grid.nu, 1);
    const int nv = std::max(grid.nv, 1);
    constexpr float h = 1e-3f;
    mesh.vertices.reserve(std::size_t(nu + 1) * std::size_t(nv + 1));
    for (int j = 0; j <= nv; ++j) {
        const float v = mixf(grid.v_from, grid.v_to, float(j) / float(nv));
        for (int i = 0; i <= nu; ++i) {
            const float u = mixf(grid.u_from, grid.u_to, float(i) / float(nu));
            Vertex vertex;
            vertex.position = surface(u, v);
            // Derivatives a little inside the domain, so poles and seams get
            // the normal of their neighbourhood.
            const float vd = std::clamp(v, 2 * h, 1 - 2 * h);
            const float ud = std::clamp(u, 2 * h, 1 - 2 * h);
            // Central differences: at u = 0 the clamp gives ud = 0.002, so the samples fall at
            // 0.001 and 0.003, both inside the domain. At a pole itself du would vanish and leave
            // no normal.
            const vec3 du = surface(ud + h, vd) - surface(ud - h, vd);
            const vec3 dv = surface(ud, vd + h) - surface(ud, vd - h);
            vec3 n = glm::cross(du, dv);
            const float length = glm::length(n);
            n = length > 1e-12f ? n / length : vec3(0.0f, 0.0f, 1.0f);
            vertex.normal = grid.flip ? -n : n;
            vertex.uv0 = {u, v};
            mesh.vertices.push_back(vertex);
        }
    }
    // Vertices lie row by row along u, nu + 1 to a row: with nu = 4, column 2 of row 1 is vertex
    // 7. A closed surface has separate vertices at u = 0 and u = 1, so uv0 does not wrap within a
    // cell.
    auto at = [&](int i, int j) { return std::uint32_t(j * (nu + 1) + i); };
    auto keep = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const vec3 pa = mesh.vertices[a].position;
        const vec3 area =
            glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
        // The cross product is twice the area, so this drops triangles where that is below 1e-9,
        // such as the one in each cell that collapses at a pole. Their vertices stay, which keeps
        // the grid indexing intact.
        if (glm::dot(area, area) < 1e-18f)
            return;
        // Swapping two corners matches the negated normals above; the two must change together.
        if (grid.flip) {
            mesh.indices.insert(mesh.indices.end(), {a, c, b});
        } else {
            mesh.indices.insert(mesh.indices.end(), {a, b, c});
        }
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            keep(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            keep(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return mesh;
}

SurfaceFn superellipsoid(vec3 centre, vec3 radii, float e_round, float e_up) {
    return [=](float u, float v) {
        const float phi = 2 * pi * u;
        // Latitude from -pi/2 to pi/2: v = 0.5 is the equator, where the ring has its full radius.
        const float theta = pi * (v - 0.5f);
        const float ring = spow(std::cos(theta), e_up);
        return centre + vec3(radii.x * ring * spow(std::sin(phi), e_round),
                             radii.y * spow(std::sin(theta), e_up),
                             radii.z * ring * spow(std::cos(phi), e_round));
    };
}

std::function<vec3(float)> through(std::vector<vec3> points) {
    // The code below needs one segment: a single point is doubled, and an empty list becomes the
    // origin twice.
    if (points.size() < 2)
        points.push_back(points.empty() ? vec3(0.0f) : points.front());
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + glm::length(points[i] - points[i - 1]));
    const float total = std::max(along.back(), 1e-9f);
    return [points, along, total](float s) {
        const float d = std::clamp(s, 0.0f, 1.0f) * total;
        // Stops at the last segment at the latest, so k + 1 is a valid index. With points at
        // lengths 0, 1 and 3, s = 0.5 gives d = 1.5, k = 1 and t = 0.25.
        std::size_t k = 0;
        while (k + 2 < points.size() && along[k + 1] < d)
            ++k;
        const float span = std::max(along[k + 1] - along[k], 1e-9f);
        const float t = std::clamp((d - along[k]) / span, 0.0f, 1.0f);
        // At either end the missing neighbour is mirrored through the end point, so two points
        // alone give a straight line.
        const vec3 p0 = k > 0 ? points[k - 1] : 2.0f * points[k] - points[k + 1];
        const vec3 p1 = points[k];
        const vec3 p2 = points[k + 1];
        const vec3 p3 = k + 2 < points.size() ? points[k + 2] : 2.0f * points[k + 1] - points[k];
        const float t2 = t * t;
        const float t3 = t2 * t;
        return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
    };
}

SurfaceFn tube(std::function<vec3(float)> path, std::function<float(float)> radius,
               vec3 reference) {
    // A quarter of the v range at each end rounds the cap.
    constexpr float cap = 0.18f;
    // The middle of the v range follows the path, and 0.18 at each end forms a half sphere. Both
    // meet at the full end radius, so the surface has no gap there.
    return [=](float u, float v) {
        auto frame_at = [&](float s) {
            const float e = 1e-3f;
            vec3 t = path(std::min(s + e, 1.0f)) - path(std::max(s - e, 0.0f));
            t = glm::length(t) > 1e-9f ? glm::normalize(t) : vec3(0, 1, 0);
            // The reference less its part along the tangent gives the direction of u = 0. Where
            // the two are nearly parallel another axis stands in, chosen so that it is not
            // parallel too.
            vec3 n = reference - glm::dot(reference, t) * t;
            if (glm::length(n) < 1e-4f) {
                const vec3 other = std::abs(t.x) < 0.9f ? vec3(1, 0, 0) : vec3(0, 1, 0);
                n = other - glm::dot(other, t) * t;
            }
            n = glm::normalize(n);
            return std::array<vec3, 3>{t, n, glm::cross(t, n)};
        };
        vec3 centre;
        float r = 0.0f;
        std::array<vec3, 3> frame;
        if (v < cap) {
            // From 0 at the pole, where the centre is one radius beyond the path and r is 0, to
            // pi/2, where the centre is the path's end and r the full radius.
            const float a = v / cap * pi / 2;
            frame = frame_at(0.0f);
            const float r0 = radius(0.0f);
            centre = path(0.0f) - frame[0] * r0 * std::cos(a);
            r = r0 * std::sin(a);
        } else if (v > 1 - cap) {
            const float a = (1 - v) / cap * pi / 2;
            frame = frame_at(1.0f);
            const float r1 = radius(1.0f);
            centre = path(1.0f) + frame[0] * r1 * std::cos(a);
            r = r1 * std::sin(a);
        } else {
            const float s = (v - cap) / (1 - 2 * cap);
            frame = frame_at(s);
            centre = path(s);
            r = radius(s);
        }
        const float phi = 2 * pi * u;
        return centre + r * (frame[1] * std::cos(phi) + frame[2] * std::sin(phi));
    };
}

SurfaceFn torus(vec3 centre, vec3 axis, float major, float minor, vec3 reference) {
    const vec3 a = glm::normalize(axis);
    // The reference must not be parallel to the axis, or nothing is left to normalise.
    const vec3 x = glm::normalize(reference - glm::dot(reference, a) * a);
    const vec3 y = glm::cross(a, x);
    return [=](float u, float v) {
        const float theta = 2 * pi * u;
        const float phi = 2 * pi * v;
        const vec3 radial = x * std::cos(theta) + y * std::sin(theta);
        return centre + radial * (major + minor * std::cos(phi)) + a * (minor * std::sin(phi));
    };
}

void skin(Mesh& mesh, const std::vector<Bind>& binds) {
    for (auto& vertex : mesh.vertices) {
        std::vector<std::pair<float, std::uint16_t>> all;
        for (const auto& bind : binds) {
            const float w = std::max(bind.influence(vertex.position), 0.0f);
            if (w > 0.0f)
                all.emplace_back(w, bind.joint);
        }
        // Largest first; ties by joint, so the choice never depends on order.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        if (all.size() > 4)
            all.resize(4);
        // Summed after the cut to four, so the kept weights add up to 1: 4, 2, 1, 1 and 0.5 lose
        // the last and become 0.5, 0.25, 0.125 and 0.125.
        float sum = 0.0f;
        for (const auto& [w, joint] : all)
            sum += w;
        vertex.joints = {};
        vertex.weights = vec4(0.0f);
        // A vertex that no influence reaches follows the first bind wholly, so here the order of
        // the binds matters.
        if (sum <= 0.0f) {
            vertex.joints[0] = binds.empty() ? 0 : binds.front().joint;
            vertex.weights[0] = 1.0f;
            continue;
        }
        for (std::size_t k = 0; k < all.size(); ++k) {
            vertex.joints[k] = all[k].second;
            vertex.weights[int(k)] = all[k].first / sum;
        }
    }
}

void skin_rigid(Mesh& mesh, std::uint16_t joint) {
    skin(mesh, {{joint, everywhere()}});
}

Influence everywhere(float weight) {
    return [weight](vec3) { return weight; };
}

Influence near_segment(vec3 a, vec3 b, float inner, float outer) {
    return [=](vec3 p) {
        const vec3 ab = b - a;
        // The nearest point is held within the segment, so the falloff is rounded at the ends. The
        // floor on the divisor turns a segment of no length into a point at a.
        const float t =
            std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        const float d = glm::length(p - (a + t * ab));
        return 1.0f - smoothstep(inner, outer, d);
    };
}

Influence above(float low, float high) {
    return [=](vec3 p) { return smoothstep(low, high, p.y); };
}

Influence below(float high, float low) {
    // The complement of above() over the same band, so the two blend to a total of 1. Note the
    // order of arguments: below(2, 1) gives 0.5 at height 1.5.
    return [=](vec3 p) { return 1.0f - smoothstep(low, high, p.y); };
}

}  // namespace quenlo::maker
