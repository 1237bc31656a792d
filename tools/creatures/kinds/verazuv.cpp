// Verazuv: a shy river pebble about 0.65 m tall with clay mittens and feet,
// and a geode on top of its head where crystals stand in a bowl ringed by an
// agate band. A stone does not wobble: its body is rigid.

#include <cmath>
#include <glm/geometric.hpp>

#include "kinds/parts.hpp"
#include "kinds/verazuv_clips.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

// The body's ellipsoid spans heights 0.06 to 0.62. The dent, the crystals' direction and the blush
// use it as well as the shell, so they move along with a change here.
constexpr vec3 centre{0.0f, 0.34f, 0.0f};
constexpr vec3 radii{0.33f, 0.28f, 0.25f};
// The middle of the geode, just under the shell's top and set back. The dent, crystals, geode
// bone, vertex glow and painted band are all measured from it.
constexpr vec3 geode_at{0.0f, 0.58f, -0.06f};
// The eyes' places on the shell, in its parameters (u 0.5 is the front).
constexpr float eye_u = 0.045f, eye_v = 0.64f;

// Must stay above `mouth_at`, whose initialiser calls `stone_at` and through it this function;
// globals in one source file are initialised from top to bottom.
const SurfaceFn base_shell = shell(centre, radii, 0.92f, 0.78f);

// The shell, dented where the geode opens.
vec3 stone_at(float u, float v) {
    // Pushes the shell inward along the ellipsoid's normal, by 0.03 at `geode_at` and fading to
    // nothing 0.11 away; at 0.055 the push is 0.015. The mesh, eyes, mouth and mask all sample
    // this function, which keeps them on the same surface.
    const vec3 p = base_shell(u, v);
    const float d = glm::length(p - geode_at);
    const vec3 n = ellipsoid_normal(centre, radii, p);
    return p - n * (0.03f * (1.0f - smoothstep(0.0f, 0.11f, d)));
}

const vec3 mouth_at = stone_at(0.5f, 0.52f);

// 1 within 0.05 of the geode, 0 from 0.25 outward, one half at 0.15.
float near_geode(vec3 p) {
    return 1.0f - smoothstep(0.05f, 0.25f, glm::length(p - geode_at));
}

Body verazuv_body() {
    Body b;
    b.geode = true;
    b.size = 0.66f;
    b.soft = 0.3f;  // stone: a hint of give, no squash
    return b;
}

// The left side only, at positive x; the right is mirrored from it.
const LimbPoints limbs{.shoulder = {0.26f, 0.33f, 0.02f},
                       .elbow = {0.32f, 0.27f, 0.05f},
                       .wrist = {0.345f, 0.21f, 0.07f},
                       .hand_tip = {0.36f, 0.15f, 0.09f},
                       .hip = {0.14f, 0.12f, 0.0f},
                       .ankle = {0.15f, 0.045f, 0.02f}};

// Bones are made before the meshes, which are bound to joints found by name.
void build(Creature& c) {
    add_trunk(c, 0.30f, {0, 0.18f, 0.05f}, 0.45f, 0.62f);
    c.add_bone("geode", "crown", geode_at);
    // The left eye is at u = 0.545 and the right at 0.455. `add_eyes` is later given the same
    // eye_u and eye_v, so each lens sits over its bone.
    for (int side = 0; side < 2; ++side)
        c.add_bone(side == 0 ? "eye_L" : "eye_R", "crown",
                   stone_at(0.5f + (side == 0 ? eye_u : -eye_u), eye_v));
    add_limbs(c, "cog", limbs);
    add_controls(c, {"ctrl_geode"});

    Mesh stone = sample(stone_at, Grid{.nu = 48, .nv = 28});
    stone.name = "stone";
    stone.material = "M_body";
    stone.attributes.uv0 = stone.attributes.uv1 = true;
    for (auto& vertex : stone.vertices) {
        const vec3 p = vertex.position;
        // Darkens toward the ground: 0.6 at height 0.06 and below, 1 from 0.22 up.
        const float ao = 1.0f - 0.4f * (1.0f - smoothstep(0.06f, 0.22f, p.y));
        // Adding z to both noise coordinates makes the 2-D noise vary with depth; without it,
        // front and back would share one pattern.
        const float convex =
            0.5f + 0.35f * (noise(vec2(p.x, p.y) * 14.0f + vec2(p.z * 9.0f), 3) - 0.5f);
        vertex.colour = {ao, convex, 0.0f, near_geode(p)};
        // Turns v to run from the top down. `verazuv_mask` undoes this with its own 1 - v, so the
        // two must change together.
        vertex.uv0 = {vertex.uv0.x, 1.0f - vertex.uv0.y};
        // Metres from the mouth, with y downward: a point 0.02 above it gets (0, -0.02). Depth is
        // dropped, so the back of the stone gets such coordinates too.
        vertex.uv1 = {p.x - mouth_at.x, -(p.y - mouth_at.y)};
    }
    bind_trunk(c, stone, {0.36f, 0.56f}, {0.24f, 0.1f});
    c.meshes.push_back(std::move(stone));

    // The crystals, standing in the geode's bowl.
    Mesh crystals;
    crystals.name = "crystals";
    crystals.material = "M_crystal";
    // The geode is set back, so its normal leans backward; the added 0.6 brings the crystals
    // nearer to upright.
    const vec3 up = glm::normalize(ellipsoid_normal(centre, radii, geode_at) + vec3(0, 0.6f, 0));
    // Crystal 0 is the tall one in the middle. The other six take steps of a seventh of a turn
    // round it, leaving the first step empty.
    for (int k = 0; k < 7; ++k) {
        const float a = 2 * pi * float(k) / 7.0f + 0.4f;
        const float r = k == 0 ? 0.0f : 0.045f;
        // Sunk 0.02 below the geode's point, so that the flat base does not show.
        const vec3 foot = geode_at - up * 0.02f + vec3(r * std::cos(a), 0.0f, r * std::sin(a));
        // Ring crystals lean outward by about 19 degrees (tangent 0.35), more or less with the
        // tilt of `up`.
        const vec3 axis =
            glm::normalize(up + (k == 0 ? vec3(0) : 0.35f * vec3(std::cos(a), 0.0f, std::sin(a))));
        Mesh one = prism(foot, axis, k == 0 ? 0.026f : 0.017f + 0.005f * hash(k, 1),
                         k == 0 ? 0.13f : 0.07f + 0.04f * hash(k, 2), 0.3f, 6, 0.3f * float(k));
        // Numbers the crystals in green at mid-step: floor(g * 12) gives k back, with half a step
        // to spare against rounding. Twelve steps leave room for more than these seven.
        for (auto& vertex : one.vertices)
            vertex.colour.g = (float(k) + 0.5f) / 12.0f;
        crystals.append(one);
    }
    // Bound wholly to the geode bone, so the clips that key its growth scale all the crystals
    // together.
    skin_rigid(crystals, c.joint("geode"));
    c.meshes.push_back(std::move(crystals));

    add_eyes(c, stone_at, eye_u, eye_v, 0.026f, 0.074f, 0.003f, 0.01f);

    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        // The root lies inside the body, which hides the tube's open end. It is given for the left
        // side, since `arm_tube` takes the side itself; the knobs' centres are mirrored here
        // first.
        c.meshes.push_back(
            arm_tube(c, side, "M_limbs", {0.22f, 0.35f, 0.0f}, limbs, 0.04f, 0.036f));
        c.meshes.push_back(knob(c, "hand_" + x, "M_limbs", m({0.355f, 0.19f, 0.075f}),
                                {0.052f, 0.058f, 0.048f}, 0.9f));
        c.meshes.push_back(knob(c, "foot_" + x, "M_limbs", m({0.15f, 0.04f, 0.045f}),
                                {0.068f, 0.042f, 0.085f}, 0.82f));
        // The three meshes pushed in this round. Their addresses are taken only after the last
        // push_back, since a push can move the vector's contents. Another mesh added above would
        // shift these offsets.
        for (auto* mesh :
             {&c.meshes[c.meshes.size() - 3], &c.meshes[c.meshes.size() - 2], &c.meshes.back()})
            colour_by(*mesh, [](const Vertex& v) {
                // Of these meshes only the feet reach below 0.02, so only their soles are
                // darkened.
                return vec4(v.position.y < 0.02f ? 0.75f : 1.0f, 0.5f, 0.0f, 0.0f);
            });
    }

    // Just in front of the surface, so that what is attached there does not sink into the stone.
    c.add_socket("socket_mouth", "crown", mouth_at + vec3(0, 0, 0.005f));
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        c.add_socket("socket_hand_" + x, "hand_" + x, m({0.36f, 0.17f, 0.1f}));
        // The palm is 0.065 above the hand's socket. The play data holds toys here by this name.
        c.add_socket("socket_palm_" + x, "hand_" + x, m({0.35f, 0.235f, 0.1f}));
    }
    c.add_socket("socket_bubble", "crown", {0, 0.36f, 0.26f});
    c.add_socket("socket_chat", "crown", {0, 0.86f, 0});
    c.add_socket("socket_grab", "crown", {0, 0.62f, 0});
    c.add_socket("socket_cling_top", "crown", {0, 0.64f, 0.02f});
}

Image verazuv_mask() {
    return paint_mask(1024, [](float u, float v) {
        // Each texel is taken back to its point on the stone, so the marks below are sized in
        // metres and are not stretched by the uv layout.
        const vec3 p = stone_at(u, 1.0f - v);
        const float d = glm::length(p - geode_at);
        // An agate ring, full from 0.088 to 0.108 out from the geode, with soft edges 0.006 wide.
        const float band = smoothstep(0.082f, 0.088f, d) * (1.0f - smoothstep(0.108f, 0.114f, d));
        float blush = 0.0f;
        for (const float yaw : {0.42f, -0.42f}) {
            const float e = glm::length(p - on_ellipsoid(centre, radii, yaw, 0.12f));
            // The larger of the two cheeks is kept, so an overlap could not exceed 1.
            blush = std::max(blush, 1.0f - smoothstep(0.02f, 0.055f, e));
        }
        const vec2 cell{u * 90.0f, v * 50.0f};
        const int cx = int(std::floor(cell.x)), cy = int(std::floor(cell.y));
        // One possible speck per cell; the threshold of 0.82 keeps roughly 18 in 100. A second
        // seed sets the strength, independent of the choice.
        const float pick = hash(cx, cy, 11);
        const vec2 dot{float(cx) + 0.5f, float(cy) + 0.5f};
        // A speck fades out 0.35 of a cell from the cell's centre, short of the border at 0.5, so
        // neighbours never cut it off.
        const float speck = pick > 0.82f
                                ? (1.0f - smoothstep(0.15f, 0.35f, glm::length(cell - dot))) *
                                      (0.4f + 0.6f * hash(cx, cy, 12))
                                : 0.0f;
        const float bowl = 1.0f - smoothstep(0.078f, 0.086f, d);
        // Red is the band, green the blush, blue the specks, kept out of the bowl, and alpha the
        // bowl.
        return vec4(band, blush, speck * (1.0f - bowl), bowl);
    });
}

}  // namespace

Kind make_verazuv() {
    Kind k;
    k.key = "verazuv";
    build(k.creature);
    // Static, so it is built on the first call, shared by later ones and outlives the returned
    // kind.
    static const Body body = verazuv_body();
    carry_clips(k, 51, 76, body, verazuv_recipes());
    // After the crystals: a shy, pleased look at its own palms while the geode glows.
    add_own_clip(
        k, body, {"crystal_admire", 72, false, "S B F", {{"crystal_flash", 36}}}, [](Draft& d) {
            d.arm(0, 6, 60, 30.0f, 60.0f, 50.0f, 8.0f).arm(1, 6, 60, 30.0f, 60.0f, 50.0f, 8.0f);
            d.gaze(10, 62, 0.0f, -0.7f).turn_head(10, 62, 0, 12.0f, 6.0f, 10.0f);
            // The glow spans frames 30 to 56, round the crystal_flash event at 36; move them
            // together.
            d.glow(30, 56, 1.0f).eyes(34, 62, 1).blush(36, 70, 0.6f).nod(40, 6.0f);
        });
    // Keys must match the material names set in `build`.
    k.colours = {{"M_body", rgb(0xb9aea4)},
                 {"M_limbs", rgb(0x8f7e72)},
                 {"M_crystal", rgb(0xc9b6f0)},
                 {"M_eye_L", rgb(0xfff7ec)},
                 {"M_eye_R", rgb(0xfff7ec)}};
    k.masks = verazuv_mask();
    // The body's centre and radii under "arms" are written out by hand, so they do not follow the
    // constants above.
    k.meta = {
        {"rigid", true},
        {"squash", {{"limits", {0.92, 1.08}}, {"eye_counter_fraction", 0.8}}},
        {"roll", {{"radius_m", 0.3}}},
        {"walk", {{"speed_m_s", 0.2}}},
        {"arms",
         {{"chains", {{"arm_L_01", "arm_L_02", "hand_L"}, {"arm_R_01", "arm_R_02", "hand_R"}}},
          {"body", {{"centre_gltf", {0.0, 0.34, 0.0}}, {"radii_gltf", {0.31, 0.29, 0.25}}}}}},
        {"palette",
         {{"material_slots", {{"M_body", "stone"}, {"M_limbs", "limbs"}, {"M_crystal", "crystal"}}},
          {"fixed", {{"dust", "#B9AE9F"}}}}},
    };
    // Clips, sockets and events are named as plain text that the compiler cannot check: renaming a
    // recipe, a socket or an event means changing it here too.
    k.play = {{"toys",
               {{"crystals",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.36}}},
                  {"rounds", {2, 3}},
                  {"notice", {{"clip", "shy_peek"}}},
                  {"settle", {{"clip", "dare_touch"}}},
                  {"acts",
                   {{{"name", "count"},
                     {"clip", "idle_crystal_count"},
                     {"cues",
                      {{{"frame", 30}, {"hold", "socket_palm_R"}},
                       {{"event", "crystal_flash"}, {"eat", true}}}}},
                    {{"name", "touch"},
                     {"clip", "dare_touch"},
                     {"cues", {{{"event", "tap"}, {"eat", true}}}}}}},
                  {"finish", {{"clip", "crystal_admire"}}},
                  {"give_up", {{"clip", "shy_hide_loop"}, {"frames", 60}}}}},
                {"pebble",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.4}}},
                  {"rounds", {2, 4}},
                  {"notice", {{"clip", "watch_glance"}}},
                  {"acts",
                   {{{"name", "juggle"},
                     {"clip", "idle_juggle"},
                     {"cues",
                      {{{"event", "sparkle"}, {"hold", {"socket_palm_L", "socket_palm_R"}}},
                       {{"event", "clunk_2"}, {"release_m_s", {0.8, 1.0}}}}}},
                    {{"name", "roll"},
                     {"clip", "idle_roll_fun"},
                     {"needs", "free"},
                     {"cues",
                      {{{"event", "push_off"},
                        {"release_m_s", {1.3, 0.1}},
                        {"at_m", {-0.34, 0.05, 0.1}}}}}}}},
                  {"finish", {{"clip", "delighted_bristle"}}},
                  {"give_up", {{"clip", "shy_peek"}}}}}}}};
    return k;
}

}  // namespace quenlo::maker
