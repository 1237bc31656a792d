// The jelly: a gummy with a round porthole through its belly that a soap film
// fills, ten freckles round the porthole, two nubs for arms, two feet, and an
// antenna ending in a loop. About 0.95 m tall with the antenna; the porthole's
// centre is at (0, 0.31) with a radius of 0.125 m, the eyes at (+-0.098, 0.6).

#include <cmath>

#include "kinds/jelly_clips.hpp"
#include "kinds/kinds.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

// Also the origin of the polar coordinates the body is built in: body_at, front_z and section_at
// all measure angles and distances from here.
constexpr vec2 hole_centre{0.0f, 0.31f};
constexpr float hole_radius = 0.125f;
constexpr vec2 mouth_at{0.0f, 0.533f};

// The front outline, right half, from the top of the head round the side to
// the middle of the flat bottom.
const std::vector<vec2> outline_half = {
    {0.0f, 0.767f},  {0.044f, 0.764f}, {0.075f, 0.757f}, {0.117f, 0.74f}, {0.155f, 0.715f},
    {0.183f, 0.69f}, {0.209f, 0.66f},  {0.236f, 0.62f},  {0.266f, 0.56f}, {0.288f, 0.5f},
    {0.303f, 0.44f}, {0.313f, 0.38f},  {0.32f, 0.3f},    {0.322f, 0.23f}, {0.31f, 0.13f},
    {0.262f, 0.09f}, {0.12f, 0.083f},  {0.0f, 0.083f}};

// The closed outline as a smooth polygon (a Catmull-Rom curve through both halves).
std::vector<vec2> outline_polygon() {
    // The half has 18 points. Its first and last lie on the middle line, so the mirrored half
    // leaves them out, which would otherwise be doubled; walking it backwards keeps the ring in
    // order. That gives 18 + 16 = 34 points, and 272 after smoothing.
    std::vector<vec2> points = outline_half;
    for (int i = int(outline_half.size()) - 2; i >= 1; --i)
        points.push_back({-outline_half[std::size_t(i)].x, outline_half[std::size_t(i)].y});
    std::vector<vec2> out;
    const int n = int(points.size());
    for (int i = 0; i < n; ++i) {
        // The indices wrap round the closed ring; n is added first because i - 1 is -1 at the
        // start and % would keep the minus.
        const vec2 p0 = points[std::size_t((i - 1 + n) % n)];
        const vec2 p1 = points[std::size_t(i)];
        const vec2 p2 = points[std::size_t((i + 1) % n)];
        const vec2 p3 = points[std::size_t((i + 2) % n)];
        for (int k = 0; k < 8; ++k) {
            // At t = 0 the formula gives p1, so the curve passes through every listed point. t
            // stops at 7/8, since 1 would repeat the first point of the next stretch.
            const float t = float(k) / 8.0f;
            const float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t +
                                  (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}

// The distance from the porthole's centre to the outline along the angle theta.
float outline_reach_exact(const std::vector<vec2>& polygon, float theta) {
    const vec2 d{std::cos(theta), std::sin(theta)};
    // Returned as it is only if no edge is hit. As d has length 1, the t found below is a distance
    // in metres.
    float best = 0.3f;
    float nearest = 1e9f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const vec2 a = polygon[i] - hole_centre;
        const vec2 b = polygon[(i + 1) % polygon.size()] - hole_centre;
        // Solve t d = a + s (b - a).
        const vec2 e = b - a;
        // The determinant of the two equations, solved by Cramer's rule. It is near zero when the
        // ray runs parallel to the edge, and such an edge is skipped to avoid dividing by it.
        const float den = d.x * (-e.y) - d.y * (-e.x);
        if (std::abs(den) < 1e-9f)
            continue;
        const float t = (a.x * (-e.y) - a.y * (-e.x)) / den;
        const float s = (d.x * a.y - d.y * a.x) / den;
        // Takes crossings ahead of the centre (t > 0) that lie within the edge (s from 0 to 1),
        // and keeps the nearest one.
        if (t > 0.0f && s >= 0.0f && s <= 1.0f && t < nearest) {
            nearest = t;
            best = t;
        }
    }
    return best;
}

// The same from a table of 2048 angles, linearly between them.
float outline_reach(float theta) {
    constexpr int steps = 2048;
    // Built once, on the first call. It holds 2049 entries, the last for a full turn, so that the
    // entry after index 2047 exists for the interpolation.
    static const std::vector<float> table = [] {
        const std::vector<vec2> polygon = outline_polygon();
        std::vector<float> t;
        for (int i = 0; i <= steps; ++i)
            t.push_back(outline_reach_exact(polygon, 2 * pi * float(i) / float(steps)));
        return t;
    }();
    // Brings any angle into one turn, including the negative ones atan2 gives: -pi/2 is -0.25
    // turns, becomes 0.75 and lands on entry 1536.
    float turns = theta / (2 * pi);
    turns -= std::floor(turns);
    const float at = turns * float(steps);
    // A tiny negative angle can round up to exactly one full turn. The limit then picks entry 2047
    // with a fraction of 1, which reads the last entry instead of running past it.
    const int i = std::min(int(at), steps - 1);
    return mixf(table[std::size_t(i)], table[std::size_t(i) + 1], at - float(i));
}

// The body's tube round the porthole: across it runs from the tunnel's wall
// (the inner side, straight-walled) to the outline (the outer side, round).
struct Section {
    float centre, half, depth;
};

// Cuts the body at one angle round the porthole. Straight up, the outline is about 0.457 m away,
// so the tube is 0.166 m to each side of a centre line at 0.291 m, and about 0.214 m deep to the
// front and to the back.
Section section_at(float theta) {
    const float reach = outline_reach(theta);
    const float half = (reach - hole_radius) / 2.0f;
    const float centre = hole_radius + half;
    const vec2 c = hole_centre + centre * vec2(std::cos(theta), std::sin(theta));
    // Falls from 1 at (0, 0.42) to 0 on an ellipse with half-axes 0.36 and 0.5, and is negative
    // beyond it. The lower limit of 0.1 keeps the square root real, and the clamp then holds the
    // depth between 0.09 and 0.215.
    const float k =
        1.0f - (c.x / 0.36f) * (c.x / 0.36f) - ((c.y - 0.42f) / 0.5f) * ((c.y - 0.42f) / 0.5f);
    const float depth = std::clamp(0.23f * std::sqrt(std::max(k, 0.1f)), 0.09f, 0.215f);
    return {centre, half, depth};
}

// A negative cosine is the side towards the tunnel, where the smaller exponent gives a squarer
// profile and so a straighter wall. The jump between the two exponents leaves no step in the
// surface: at c = 0 the cosine term is 0 and the sine term 1 with either of them.
float exponent_of(float c) {
    return c < 0.0f ? 0.55f : 0.85f;
}

// u runs round the porthole and v round the tube: 0 is the outer edge, 0.25 the front, 0.5 the
// tunnel's wall and 0.75 the back. At v = 0 rho equals the outline's reach, at 0.5 it equals
// hole_radius, so the porthole stays round whatever the outline does.
vec3 body_at(float u, float v) {
    const float theta = 2 * pi * u;
    const float phi = 2 * pi * v;
    const Section s = section_at(theta);
    const float c = std::cos(phi);
    const float e = exponent_of(c);
    const float rho = s.centre + s.half * spow(c, e);
    const float z = s.depth * spow(std::sin(phi), e);
    return {hole_centre.x + rho * std::cos(theta), hole_centre.y + rho * std::sin(theta), z};
}

// The front surface's depth at a point of the face, or 0 outside the body.
float front_z(float x, float y) {
    // Runs body_at backwards: from the point to its angle and distance, then to the cosine by the
    // inverse exponent, then to the depth. This has to change together with body_at and
    // exponent_of, or the eyes, cheeks and mouth leave the surface.
    const vec2 d = vec2(x, y) - hole_centre;
    const float rho = std::sqrt(d.x * d.x + d.y * d.y);
    const Section s = section_at(std::atan2(d.y, d.x));
    // The clamp is what gives 0 off the body: beyond the outline t is 1, inside the porthole -1,
    // and both leave a sine of 0.
    const float t = std::clamp((rho - s.centre) / s.half, -1.0f, 1.0f);
    const float c = spow(t, 1.0f / exponent_of(t));
    const float sn = std::sqrt(std::max(0.0f, 1.0f - c * c));
    return s.depth * spow(sn, exponent_of(c));
}

// Distance from the porthole, 0 on the tunnel's wall, 1 on the outer edge.
float hole_distance_at(float v) {
    // The same cosine and exponent as in body_at, scaled from -1..1 to 0..1, so it depends on v
    // alone and not on the angle round the porthole.
    const float c = std::cos(2 * pi * v);
    return (1.0f + spow(c, exponent_of(c))) / 2.0f;
}

Body jelly_body() {
    Body b;
    b.film = true;
    b.size = 0.95f;
    return b;
}

void build_skeleton(Creature& c) {
    add_trunk(c, 0.30f, {0, 0.17f, 0.02f}, 0.50f, 0.75f);
    c.add_bone("hole", "cog", {0, 0.31f, 0});
    c.add_bone("film_center", "hole", {0, 0.31f, 0});
    // One depth serves both eyes, as the outline and the depth formula are the same on either side
    // of the middle. The lenses in build_meshes are centred on the same x and y.
    const float eye_z = front_z(0.098f, 0.6f);
    c.add_bone("eye_L", "crown", {0.098f, 0.6f, eye_z});
    c.add_bone("eye_R", "crown", {-0.098f, 0.6f, eye_z});
    // The cheek bones lie 0.02 m beneath the surface, inside the body.
    const float cheek_z = front_z(0.135f, 0.525f) - 0.02f;
    c.add_bone("cheek_L", "crown", {0.135f, 0.525f, cheek_z});
    c.add_bone("cheek_R", "crown", {-0.135f, 0.525f, cheek_z});
    c.add_bone("antenna_01", "crown", {0, 0.745f, 0});
    c.add_bone("antenna_02", "antenna_01", {0, 0.80f, 0});
    c.add_bone("antenna_03", "antenna_02", {-0.005f, 0.855f, 0});
    c.add_bone("antenna_04", "antenna_03", {0, 0.896f, 0});
    // Runs from the bottom to the top of the loop's ring: build_meshes centres it at 0.948 with a
    // radius of 0.04, hence 0.908 and 0.988.
    c.add_bone("antenna_loop", "antenna_04", {0, 0.908f, 0}, vec3(0, 0.988f, 0));
    for (int side = 0; side < 2; ++side) {
        // The left side is at positive x. The same sign and letter are used for the limbs in
        // build_meshes, so bones and meshes pair up by name.
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string x = side == 0 ? "L" : "R";
        c.add_bone("arm_" + x + "_01", "cog", {s * 0.285f, 0.35f, 0});
        c.add_bone("arm_" + x + "_02", "arm_" + x + "_01", {s * 0.315f, 0.315f, 0});
        c.add_bone("hand_" + x, "arm_" + x + "_02", {s * 0.345f, 0.28f, 0},
                   vec3(s * 0.385f, 0.245f, 0.01f));
        c.add_bone("leg_" + x, "cog", {s * 0.165f, 0.11f, 0});
        c.add_bone("foot_" + x, "leg_" + x, {s * 0.165f, 0.045f, 0.015f});
    }
    add_controls(c, {"ctrl_film"});
}

void build_meshes(Creature& c) {
    // The body, front and back as two primitives: only the front carries
    // the painted masks (uv0) and the mouth's decal plane (uv1).
    for (int half = 0; half < 2; ++half) {
        // The front takes v from 0 to 0.5, where the sine and so z is positive, the back takes the
        // rest. Both use the same steps in u, so their edges match along the outline and in the
        // tunnel.
        Mesh m = sample(body_at, Grid{.nu = 56,
                                      .nv = 15,
                                      .v_from = half == 0 ? 0.0f : 0.5f,
                                      .v_to = half == 0 ? 0.5f : 1.0f});
        m.name = half == 0 ? "body_front" : "body_back";
        m.material = "M_body";
        m.attributes.uv0 = half == 0;
        m.attributes.uv1 = half == 0;
        for (auto& vertex : m.vertices) {
            const vec3 p = vertex.position;
            // At this point uv0 still holds the grid's own u and v. It must be read before uv0 is
            // overwritten below.
            const float a = hole_distance_at(vertex.uv0.y);
            // Darkest on the tunnel's wall, at 0.55, and back to 1 at 0.45 of the way out. The
            // next line darkens the underside by up to 0.3 more; the two multiply, so 0.55 * 0.7 =
            // 0.385 is the lowest value.
            float ao = 1.0f - 0.45f * (1.0f - smoothstep(0.0f, 0.45f, a));
            ao *= 1.0f - 0.3f * (1.0f - smoothstep(0.08f, 0.2f, p.y));
            // The full depth, front to back, as a share of 0.4 m: z = 0.1 gives 0.5, and from z =
            // 0.2 on it stays 1.
            const float thickness = std::clamp(2.0f * std::abs(p.z) / 0.4f, 0.0f, 1.0f);
            const float sheen = smoothstep(0.56f, 0.74f, p.y) *
                                smoothstep(-0.2f, 0.6f, vertex.normal.y + vertex.normal.z);
            // The vertex colour carries four measures rather than a colour: occlusion, thickness,
            // sheen and the distance from the porthole. The other parts fill the same channels
            // with constants.
            vertex.colour = {ao, thickness, sheen, a};
            // A flat projection of the front: x from -0.4 to 0.4 and y from 0.8 down to 0 fill the
            // texture, so the porthole's centre lands on (0.5, 0.6125). jelly_mask undoes exactly
            // this, so the two must change together.
            vertex.uv0 = {(p.x + 0.4f) / 0.8f, (0.8f - p.y) / 0.8f};
            // Metres from the mouth, with y pointing down, so the decal plane has its origin at
            // mouth_at.
            vertex.uv1 = {p.x - mouth_at.x, -(p.y - mouth_at.y)};
        }
        const vec3 cheek_l = c.head("cheek_L"), cheek_r = c.head("cheek_R");
        skin(m, {
                    {c.joint("cog"), everywhere(0.6f)},
                    {c.joint("crown"), above(0.42f, 0.62f)},
                    {c.joint("belly_bar"), below(0.26f, 0.1f)},
                    {c.joint("hole"),
                     [](vec3 p) {
                         // The pull of the porthole's bone is 0.9 on the tunnel's wall and fades
                         // to 0 at 0.07 m outside it, so the wall follows the bone and the outer
                         // body doesn't.
                         const float d = std::hypot(p.x - hole_centre.x, p.y - hole_centre.y);
                         return 0.9f * (1.0f - smoothstep(hole_radius, hole_radius + 0.07f, d));
                     }},
                    {c.joint("cheek_L"), near_segment(cheek_l, cheek_l, 0.0f, 0.07f)},
                    {c.joint("cheek_R"), near_segment(cheek_r, cheek_r, 0.0f, 0.07f)},
                });
        c.meshes.push_back(std::move(m));
    }

    // The eyes: lenses 1.25 times taller than wide lying on the face.
    for (int side = 0; side < 2; ++side) {
        const float ex = side == 0 ? 0.098f : -0.098f;
        // Here u is the angle and v the distance from the middle of the eye. Each point takes the
        // face's depth at its own x and y, then stands 0.012 m off it in the middle and 0.003 m at
        // the rim, which keeps the lens clear of the body's surface.
        auto lens = [ex](float u, float v) {
            const float a = 2 * pi * u;
            const float px = v * std::cos(a), py = v * std::sin(a);
            const float x = ex + 0.056f * px, y = 0.6f + 0.07f * py;
            return vec3(x, y, front_z(x, y) + 0.003f + 0.009f * (1.0f - v * v));
        };
        Mesh m = sample(lens, Grid{.nu = 20, .nv = 6, .flip = true});
        for (auto& vertex : m.vertices) {
            // Reads angle and radius out of uv0 before replacing them with a round picture of the
            // lens that fills the unit square, its top at v = 0.
            const float a = 2 * pi * vertex.uv0.x, r = vertex.uv0.y;
            vertex.uv0 = {0.5f + 0.5f * r * std::cos(a), 0.5f - 0.5f * r * std::sin(a)};
        }
        m.name = side == 0 ? "eye_L" : "eye_R";
        m.material = side == 0 ? "M_eye_L" : "M_eye_R";
        m.attributes.uv0 = true;
        // The mesh has the name of its bone, so the name must be set before this lookup.
        skin_rigid(m, c.joint(m.name));
        c.meshes.push_back(std::move(m));
    }

    // The antenna: a stem up the chain and a loop at its end.
    {
        // Starts at 0.70, below the top of the head at 0.767, so the root is hidden in the body.
        // It ends at 0.912, inside the loop's tube, which spans 0.896 to 0.92 there, so stem and
        // loop join without a gap.
        auto path = through({{0, 0.70f, -0.01f},
                             {0, 0.745f, 0},
                             {0, 0.80f, 0},
                             {-0.005f, 0.855f, 0},
                             {0, 0.896f, 0},
                             {0, 0.912f, 0}});
        Mesh m = sample(tube(path, [](float s) { return mixf(0.016f, 0.011f, s); }),
                        Grid{.nu = 14, .nv = 14});
        m.name = "antenna_stem";
        m.material = "M_antenna_stem";
        skin(m,
             {{c.joint("antenna_01"), near_segment({0, 0.70f, 0}, {0, 0.78f, 0}, 0.0f, 0.05f)},
              {c.joint("antenna_02"), near_segment({0, 0.80f, 0}, {0, 0.845f, 0}, 0.0f, 0.04f)},
              {c.joint("antenna_03"), near_segment({0, 0.855f, 0}, {0, 0.89f, 0}, 0.0f, 0.035f)},
              {c.joint("antenna_04"), near_segment({0, 0.896f, 0}, {0, 0.912f, 0}, 0.0f, 0.03f)}});
        for (auto& vertex : m.vertices)
            vertex.colour = {1.0f, 0.1f, 0.0f, 1.0f};
        c.meshes.push_back(std::move(m));
        Mesh loop = sample(torus({0, 0.948f, 0}, {0, 0, 1}, 0.04f, 0.012f, {1, 0, 0}),
                           Grid{.nu = 20, .nv = 6});
        loop.name = "antenna_loop";
        loop.material = "M_antenna_loop";
        for (auto& vertex : loop.vertices)
            vertex.colour = {1.0f, 0.08f, 0.0f, 1.0f};
        skin_rigid(loop, c.joint("antenna_loop"));
        c.meshes.push_back(std::move(loop));
    }

    // Arms (body-coloured nubs) with hands in the feet's colour, and the feet.
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string x = side == 0 ? "L" : "R";
        // The first point lies well inside the body, whose outline is over 0.3 m wide to each side
        // at this height, so the arm's open end doesn't show.
        auto path = through({{s * 0.24f, 0.37f, 0},
                             {s * 0.28f, 0.345f, 0},
                             {s * 0.315f, 0.31f, 0},
                             {s * 0.35f, 0.275f, 0.004f}});
        Mesh arm = sample(tube(path, [](float t) { return mixf(0.034f, 0.029f, t); }),
                          Grid{.nu = 16, .nv = 10});
        arm.name = "arm_" + x;
        arm.material = "M_body";
        // The body's channels for a part away from the porthole: no occlusion, thin, no sheen and
        // the full distance of 1.
        for (auto& vertex : arm.vertices)
            vertex.colour = {1.0f, 0.18f, 0.0f, 1.0f};
        skin(arm, {{c.joint("arm_" + x + "_01"),
                    near_segment({s * 0.24f, 0.37f, 0}, {s * 0.28f, 0.345f, 0}, 0.0f, 0.05f)},
                   {c.joint("arm_" + x + "_02"),
                    near_segment({s * 0.30f, 0.32f, 0}, {s * 0.30f, 0.32f, 0}, 0.0f, 0.045f)},
                   {c.joint("hand_" + x),
                    near_segment({s * 0.35f, 0.275f, 0}, {s * 0.35f, 0.275f, 0}, 0.0f, 0.04f)}});
        c.meshes.push_back(std::move(arm));
        // Reaches inwards to 0.33, past the arm's end at 0.35, so the hand covers the end of the
        // tube.
        Mesh hand = sample(superellipsoid({s * 0.366f, 0.26f, 0.008f}, {0.036f, 0.034f, 0.034f}),
                           Grid{.nu = 16, .nv = 10});
        hand.name = "hand_" + x;
        hand.material = "M_feet";
        for (auto& vertex : hand.vertices)
            vertex.colour = {1.0f, 0.2f, 0.0f, 1.0f};
        skin_rigid(hand, c.joint("hand_" + x));
        c.meshes.push_back(std::move(hand));
        // The centre is as high as the vertical radius, 0.046, so the sole just touches the ground
        // at y = 0. Vertices under 0.02 are darkened to 0.7 below.
        Mesh foot = sample(
            superellipsoid({s * 0.165f, 0.046f, 0.022f}, {0.06f, 0.046f, 0.075f}, 0.9f, 0.8f),
            Grid{.nu = 16, .nv = 10});
        foot.name = "foot_" + x;
        foot.material = "M_feet";
        for (auto& vertex : foot.vertices)
            vertex.colour = {vertex.position.y < 0.02f ? 0.7f : 1.0f, 0.3f, 0.0f, 1.0f};
        skin_rigid(foot, c.joint("foot_" + x));
        c.meshes.push_back(std::move(foot));
    }

    // The soap film across the porthole, a little wider than its waist so
    // that its rim hides in the wall.
    {
        const float r = hole_radius + 0.004f;
        auto disc = [r](float u, float v) {
            const float a = 2 * pi * u;
            return vec3(hole_centre.x + r * v * std::cos(a), hole_centre.y + r * v * std::sin(a),
                        0.0f);
        };
        Mesh film = sample(disc, Grid{.nu = 24, .nv = 6, .flip = true});
        for (auto& vertex : film.vertices) {
            const vec3 p = vertex.position;
            // Maps the disc to the unit square by position, so the rim touches the square's edges
            // and the top of the film is at v = 0.
            vertex.uv0 = {0.5f + 0.5f * (p.x - hole_centre.x) / r,
                          0.5f - 0.5f * (p.y - hole_centre.y) / r};
        }
        film.name = "film";
        film.material = "M_film";
        film.attributes.uv0 = true;
        skin_rigid(film, c.joint("film_center"));
        c.meshes.push_back(std::move(film));
    }
}

// The mask, painted over the front's planar uv: r the lining ring round the
// porthole, g the blush, b the freckles and a their numbers.
Image jelly_mask() {
    return paint_mask(1024, [](float u, float v) {
        // Turns the texture coordinates back into metres on the face, the inverse of the body's
        // uv0, so the shapes below use the same measures as the meshes.
        const float x = u * 0.8f - 0.4f;
        const float y = 0.8f - v * 0.8f;
        // The size of one texel on the face, about 0.0008 m. Edges are blended from one texel
        // inside to one outside, which smooths them.
        const float texel = 0.8f / 1024.0f;
        const float d = std::hypot(x - hole_centre.x, y - hole_centre.y);
        const float ring = smoothstep(0.125f - texel, 0.125f + texel, d) *
                           (1.0f - smoothstep(0.153f - texel, 0.153f + texel, d));
        float blush = 0.0f;
        for (const float cx : {0.135f, -0.135f}) {
            // A cheap way out for points far from the cheek. The box of 0.06 by 0.04 is larger
            // than the ellipse of 0.05 by 0.032, so it cuts off no blush.
            if (std::abs(x - cx) > 0.06f || std::abs(y - 0.525f) > 0.04f)
                continue;
            const float e = std::hypot((x - cx) / 0.05f, (y - 0.525f) / 0.032f);
            blush = std::max(blush, 1.0f - smoothstep(0.4f, 1.0f, e));
        }
        float freckle = 0.0f, number = 0.0f;
        // The test on d doesn't change in the loop, so it runs for all ten freckles or for none.
        // The band of 0.02 round their circle is wider than a freckle with its soft edge, about
        // 0.0136.
        for (int n = 0; n < 10 && std::abs(d - 0.184f) < 0.02f; ++n) {
            // Starts at 57 degrees and goes clockwise in steps of 32.67, under the porthole, to
            // -237, which is 123 degrees. The row is thus even on both sides, with a gap of 66
            // degrees at the top.
            const float a = (57.0f - float(n) * 98.0f / 3.0f) * pi / 180.0f;
            const vec2 c = hole_centre + 0.184f * vec2(std::cos(a), std::sin(a));
            const float fd = std::hypot(x - c.x, y - c.y);
            const float f = 1.0f - smoothstep(0.012f - texel, 0.012f + texel, fd);
            if (f > freckle)
                freckle = f;
            // The number reaches one texel further than the freckle's soft edge, so it is constant
            // wherever the freckle shows at all. Counting from 1 leaves 0 for bare skin: the first
            // freckle has 1/13, the last 10/13.
            if (fd < 0.012f + 2.0f * texel)
                number = float(n + 1) / 13.0f;
        }
        return vec4(ring, blush, freckle, number);
    });
}

}  // namespace

Kind make_jelly() {
    Kind k;
    k.key = "jelly";
    Creature& c = k.creature;
    // The bones must come first: build_meshes looks up joints by name and reads the heads of the
    // cheek bones.
    build_skeleton(c);
    build_meshes(c);
    c.simulated = {"antenna_02", "antenna_03", "antenna_04", "antenna_loop",
                   "cheek_L",    "cheek_R",    "film_center"};
    // The mouth's socket stands 0.005 m in front of the surface at mouth_at, the point the decal
    // plane is centred on.
    const float mouth_z = front_z(mouth_at.x, mouth_at.y);
    c.add_socket("socket_mouth", "crown", {0, mouth_at.y, mouth_z + 0.005f});
    c.add_socket("socket_hand_L", "hand_L", {0.372f, 0.255f, 0.01f});
    c.add_socket("socket_hand_R", "hand_R", {-0.372f, 0.255f, 0.01f});
    c.add_socket("socket_bubble", "hole", {0, 0.31f, 0});
    c.add_socket("socket_chat", "crown", {0, 1.02f, 0});
    c.add_socket("socket_grab", "crown", {0, 0.74f, 0});
    c.add_socket("socket_cling_top", "antenna_loop", {0, 0.988f, 0});

    static const Body body = jelly_body();
    carry_clips(k, 45, 50, body, jelly_recipes(), {17, 18, 19, 20});
    // After the berries: a full, happy wobble with a pat on the belly.
    add_own_clip(k, body, {"berry_yum", 72, false, "S Q B M", {{"pat", 30}}}, [](Draft& d) {
        // The film lasts the whole clip. The arm's move spans 20 to 44, so that its poke at 30
        // falls together with the clip's "pat" event.
        d.film(0, d.end(), 1.0f, 0.0f, 0);
        d.squash(10, 0.08f, 6.0f, 10.0f).squash(22, -0.06f, 4.0f, 8.0f);
        d.sway("cog", Channel::TurnZ, 6, 60, 6.0f, 24.0f);
        d.arm(1, 20, 44, -10.0f, 50.0f, 40.0f, 6.0f).poke(1, 30);
        d.eyes(8, 66, 1).smile(4, 72, 1.0f).blush(12, 64, 0.7f);
    });

    // The keys are the material names set in build_meshes, so renaming one means changing it in
    // both places.
    k.colours = {{"M_body", rgb(0x8c9bf2, 0.9f)},   {"M_feet", rgb(0x3d3a8c)},
                 {"M_antenna_stem", rgb(0x8c9bf2)}, {"M_antenna_loop", rgb(0xc8f06b)},
                 {"M_eye_L", rgb(0xfff7ec)},        {"M_eye_R", rgb(0xfff7ec)},
                 {"M_film", rgb(0xe8f4ff, 0.2f)}};
    k.masks = jelly_mask();
    // The arm chains list bones from shoulder to hand by the names given in build_skeleton.
    k.meta = {
        {"walk", {{"speed_m_s", 0.25}}},
        {"squash",
         {{"limits", {0.72, 1.35}},
          {"hole_counter_fraction", 0.35},
          {"eye_counter_fraction", 0.5}}},
        {"roll", {{"radius_m", 0.33}}},
        {"arms",
         {{"chains", {{"arm_L_01", "arm_L_02", "hand_L"}, {"arm_R_01", "arm_R_02", "hand_R"}}},
          {"body", {{"centre_gltf", {0.0, 0.40, -0.03}}, {"radii_gltf", {0.30, 0.40, 0.26}}}}}},
        {"palette", {{"fixed", {{"dust", "#CFC4B8"}}}}},
    };
    // Clips, events and sockets are tied together by name here: "berry_yum" is the clip added
    // above, and the berry is held first at socket_hand_R, then at socket_mouth.
    k.play = {
        {"toys",
         {{"bubbleberries",
           {{"approach", {{"face", "toward"}, {"stand_m", 0.34}}},
            {"rounds", {2, 3}},
            {"notice", {{"clip", "idle_hop"}}},
            {"acts",
             {{{"name", "eat"},
               {"clip", "eat_berry"},
               {"cues",
                {{{"event", "berry_grab"}, {"hold", "socket_hand_R"}},
                 {{"event", "berry_toss"}, {"release_m_s", {0.0, 1.1}}},
                 {{"event", "berry_in_mouth"}, {"hold", "socket_mouth"}},
                 {{"event", "swallow"}, {"eat", true}}}}}}},
            {"finish", {{"clip", "berry_yum"}}},
            {"give_up", {{"clip", "sad_droop"}}}}},
          {"marble",
           {{"approach", {{"face", "toward"}, {"stand_m", 0.4}}},
            {"rounds", {2, 4}},
            {"notice", {{"clip", "surprised_pop"}}},
            {"acts",
             {{{"name", "bat"},
               {"clip", "play_marble"},
               {"weight", 2},
               {"needs", "free"},
               {"cues",
                {{{"event", "bat"}, {"release_m_s", {1.4, 0.5}}, {"at_m", {-0.3, 0.05, 0.12}}}}}},
              {{"name", "knock"},
               {"clip", "nudge_knock"},
               {"needs", "free"},
               {"cues",
                {{{"event", "knock_1"},
                  {"release_m_s", {1.0, 0.2}},
                  {"at_m", {-0.32, 0.05, 0.1}}}}}},
              {{"name", "hoop"}, {"clip", "chase_hoop_jump"}, {"weight", 0.5}}}},
            {"finish", {{"clip", "come_back_tada"}}},
            {"give_up", {{"clip", "sad_droop"}}}}},
          {"suds",
           {{"approach", {{"face", "toward"}, {"stand_m", 0.3}}},
            {"rounds", {1, 1}},
            {"acts", {{{"name", "hiccup"}, {"clip", "suds_hiccup"}}}},
            {"finish", {{"clip", "jiggle_startle"}}}}}}}};
    return k;
}

}  // namespace quenlo::maker
