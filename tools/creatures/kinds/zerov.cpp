// Zerov: a super chill melon about 0.82 m tall with its stem: a round rind
// (the shading lays ten ribs round it, centred 0.42 m up with a half height
// of 0.3 m), vine limbs, a stem with one leaf, two brows and mirrored
// sunglasses whose lenses reach 0.196 m to each side of their middle.

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "kinds/parts.hpp"
#include "maker/core_clips.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr vec3 centre{0.0f, 0.42f, 0.0f};
constexpr vec3 radii{0.30f, 0.30f, 0.28f};
constexpr float eye_u = 0.058f, eye_v = 0.6f;
constexpr float part_brow = 0.875f;
constexpr float lens_x = 0.108f, lens_half_w = 0.082f, lens_half_h = 0.062f;

const SurfaceFn rind = shell(centre, radii, 1.0f, 1.0f);
const vec3 mouth_at = rind(0.5f, 0.44f);
const vec3 eye_mid = rind(0.5f, eye_v);
const float glasses_z = eye_mid.z + 0.035f;
const vec3 glasses_at{0.0f, eye_mid.y + 0.005f, glasses_z};

const LimbPoints limbs{.shoulder = {0.24f, 0.36f, 0.04f},
                       .elbow = {0.33f, 0.3f, 0.08f},
                       .wrist = {0.37f, 0.22f, 0.1f},
                       .hand_tip = {0.38f, 0.17f, 0.11f},
                       .hip = {0.12f, 0.16f, 0.02f},
                       .ankle = {0.14f, 0.05f, 0.05f}};

// Grooves round the melon's axis, as the rind's shading lays them.
float rib_along(vec3 p) {
    const float a = std::atan2(-p.z, p.x) - pi / 2.0f;
    const float t = a * 10.0f / (2 * pi) + 0.5f;
    return std::abs(t - std::round(t));
}

Body zerov_body() {
    Body b;
    b.brows = {"brow_L", "brow_R"};
    b.leaves = {"leaf", ""};
    b.glasses = "glasses";
    b.size = 0.82f;
    b.soft = 0.6f;  // a firm fruit
    return b;
}

// A rounded rectangle round a lens, as a closed path.
std::vector<vec3> rim_points(float cx, float cy, float z) {
    std::vector<vec3> points;
    for (int k = 0; k <= 40; ++k) {
        const float a = 2 * pi * float(k) / 40.0f;
        const float x = spow(std::cos(a), 0.6f) * (lens_half_w + 0.006f);
        const float y = spow(std::sin(a), 0.6f) * (lens_half_h + 0.006f);
        points.push_back({cx + x, cy + y, z});
    }
    return points;
}

void build(Creature& c) {
    add_trunk(c, 0.34f, {0, 0.2f, 0.08f}, 0.5f, 0.72f);
    c.add_bone("geode", "crown", {0, 0.72f, 0});
    c.add_bone("leaf", "crown", {0.01f, 0.74f, 0}, vec3(0.14f, 0.76f, 0.02f));
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        c.add_bone(side == 0 ? "eye_L" : "eye_R", "crown", rind(0.5f + s * eye_u, eye_v));
        c.add_bone(side == 0 ? "brow_L" : "brow_R", "crown",
                   {s * lens_x, glasses_at.y + 0.1f, glasses_z - 0.02f});
    }
    c.add_bone("glasses", "crown", glasses_at);
    add_limbs(c, "cog", limbs);
    add_controls(c, {"ctrl_glasses"});

    Mesh body = sample(rind, Grid{.nu = 100, .nv = 56});
    body.name = "rind";
    body.material = "M_body";
    body.attributes.uv1 = true;
    for (auto& vertex : body.vertices) {
        const vec3 p = vertex.position;
        const float ao = 1.0f - 0.35f * (1.0f - smoothstep(0.12f, 0.28f, p.y));
        const float crease = smoothstep(0.0f, 0.3f, rib_along(p));
        const float face =
            (1.0f - smoothstep(0.12f, 0.22f, glm::length(vec2(p.x, (p.y - 0.5f) * 1.2f)))) *
            smoothstep(0.05f, 0.15f, p.z);
        vertex.colour = {ao, crease, 0.0f, face};
        vertex.uv1 = {p.x - mouth_at.x, -(p.y - mouth_at.y)};
    }
    into_lower_half(body);
    bind_trunk(c, body, {0.42f, 0.62f}, {0.3f, 0.14f});
    c.meshes.push_back(std::move(body));

    add_eyes(c, rind, eye_u, eye_v, 0.03f, 0.068f, 0.002f, 0.01f);

    // The stem (tile 2) with its leaf (tile 3), and the brows (stem-coloured).
    {
        Mesh stem =
            limb("stem", "M_stem", {{0, 0.69f, -0.01f}, {0.005f, 0.76f, 0}, {0.02f, 0.81f, 0.005f}},
                 0.022f, 0.016f, {{c.joint("crown"), {0, 0.69f, 0}, {0.02f, 0.81f, 0}}}, 12, 14);
        colour_by(stem, [](const Vertex& v) { return vec4(1.0f, 0.5f, 0.0f, v.uv0.y); });
        into_tile(stem, 2);
        c.meshes.push_back(std::move(stem));
        auto leaf_surface = [](float u, float v) {
            const float a = 2 * pi * u;
            const float along = 0.5f + 0.5f * std::cos(pi * (1.0f - v));
            const float width = 0.055f * std::sin(pi * along) * (1.0f - 0.3f * along);
            const float x = 0.015f + 0.15f * along;
            const float across = width * std::cos(a), thick = 0.004f * std::sin(a);
            return vec3(x, 0.745f + 0.05f * along - 0.05f * along * along + 0.55f * across + thick,
                        0.02f + 0.8f * across - 0.5f * thick);
        };
        Mesh leaf = sample(leaf_surface, Grid{.nu = 16, .nv = 18});
        for (auto& vertex : leaf.vertices) {
            vertex.colour = {1.0f, vertex.normal.y > 0.0f ? 1.0f : 0.0f, 0.0f, vertex.uv0.y};
            vertex.uv0 = {vertex.uv0.y, 0.5f + 0.5f * std::cos(2 * pi * vertex.uv0.x)};
        }
        leaf.name = "leaf";
        leaf.material = "M_leaf";
        into_tile(leaf, 3);
        skin_rigid(leaf, c.joint("leaf"));
        c.meshes.push_back(std::move(leaf));
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            const vec3 at = c.head(side == 0 ? "brow_L" : "brow_R");
            Mesh brow =
                limb(side == 0 ? "brow_L" : "brow_R", "M_stem",
                     {at + vec3(-s * 0.045f, -0.008f, 0), at + vec3(0, 0.004f, 0.004f),
                      at + vec3(s * 0.045f, -0.004f, 0)},
                     0.011f, 0.009f, {{c.joint(side == 0 ? "brow_L" : "brow_R"), at, at}}, 10, 12);
            colour_by(brow, [](const Vertex& v) { return vec4(1.0f, 0.5f, part_brow, v.uv0.y); });
            into_tile(brow, 2);
            c.meshes.push_back(std::move(brow));
        }
    }

    // The sunglasses: a frame round two mirrored lenses, a bridge and temples.
    {
        Mesh frame;
        frame.name = "glasses_frame";
        frame.material = "M_frame";
        Mesh lenses;
        lenses.name = "lenses";
        lenses.material = "M_lens";
        lenses.attributes.uv0 = lenses.attributes.uv1 = true;
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            const float cx = s * lens_x, cy = glasses_at.y;
            Mesh rim =
                sample(tube(through(rim_points(cx, cy, glasses_z)), [](float) { return 0.009f; }),
                       Grid{.nu = 10, .nv = 60});
            frame.append(rim);
            Mesh temple =
                sample(tube(through({{s * (lens_x + lens_half_w + 0.004f), cy + 0.02f, glasses_z},
                                     {s * 0.225f, cy + 0.025f, glasses_z - 0.07f},
                                     {s * 0.235f, cy + 0.02f, glasses_z - 0.14f}}),
                            [](float) { return 0.007f; }),
                       Grid{.nu = 8, .nv = 16});
            for (auto& v : temple.vertices)
                v.colour = {1.0f, 0.5f, 0.92f, 1.0f};
            frame.append(temple);
            auto lens = [=](float u, float v) {
                const float a = 2 * pi * u;
                const float x = cx + v * lens_half_w * spow(std::cos(a), 0.6f);
                const float y = cy + v * lens_half_h * spow(std::sin(a), 0.6f);
                return vec3(x, y, glasses_z + 0.006f * (1.0f - v * v));
            };
            Mesh glass = sample(lens, Grid{.nu = 40, .nv = 8, .flip = true});
            for (auto& v : glass.vertices) {
                const vec3 p = v.position;
                v.uv0 = {0.5f + 0.5f * (p.x - cx) / lens_half_w,
                         0.5f - 0.5f * (p.y - cy) / lens_half_h};
                v.uv1 = {p.x, 1.0f - (p.y - cy)};
            }
            lenses.append(glass);
        }
        Mesh bridge =
            sample(tube(through({{lens_x - lens_half_w, glasses_at.y + 0.015f, glasses_z},
                                 {0, glasses_at.y + 0.025f, glasses_z + 0.006f},
                                 {-(lens_x - lens_half_w), glasses_at.y + 0.015f, glasses_z}}),
                        [](float) { return 0.008f; }),
                   Grid{.nu = 8, .nv = 12});
        frame.append(bridge);
        skin_rigid(frame, c.joint("glasses"));
        skin_rigid(lenses, c.joint("glasses"));
        c.meshes.push_back(std::move(frame));
        c.meshes.push_back(std::move(lenses));
    }

    // Vine limbs: arms (tile 0), hands (tile 1), legs (tile 4) and feet (tile 5).
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        c.meshes.push_back(
            as_part(arm_tube(c, side, "M_limbs", {0.2f, 0.38f, 0.02f}, limbs, 0.022f, 0.018f),
                    part_arm, 0));
        c.meshes.push_back(
            as_part(knob(c, "hand_" + x, "M_limbs", on_side(side, {0.378f, 0.2f, 0.105f}),
                         {0.036f, 0.04f, 0.032f}),
                    part_hand, 1));
        const vec3 hip_root = on_side(side, {0.11f, 0.2f, 0.0f}),
                   ankle = on_side(side, limbs.ankle);
        c.meshes.push_back(
            as_part(limb("leg_" + x, "M_limbs", {hip_root, on_side(side, limbs.hip), ankle}, 0.024f,
                         0.02f, {{c.joint("leg_" + x), hip_root, ankle}}),
                    part_leg, 4));
        c.meshes.push_back(
            as_part(knob(c, "foot_" + x, "M_limbs", on_side(side, {0.14f, 0.035f, 0.075f}),
                         {0.045f, 0.035f, 0.065f}, 0.85f),
                    part_leg, 5));
    }

    c.add_socket("socket_mouth", "crown", mouth_at + vec3(0, 0, 0.005f));
    c.add_socket("socket_glasses", "glasses", glasses_at + vec3(0, 0.02f, 0.01f));
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        c.add_socket("socket_hand_" + x, "hand_" + x,
                     side == 0 ? vec3(0.38f, 0.17f, 0.13f) : mirrored({0.38f, 0.17f, 0.13f}));
    }
    c.add_socket("socket_bubble", "cog", {0, 0.3f, 0.3f});
    c.add_socket("socket_chat", "crown", {0, 1.0f, 0});
    c.add_socket("socket_grab", "crown", {0, 0.72f, 0});
    c.add_socket("socket_cling_top", "crown", {0, 0.73f, 0.02f});
}

// The atlas: the rind in the lower half (r stripes, g blush, b net, a
// speckles); above, the limbs' soles and the leaf's veins.
Image zerov_mask() {
    return paint_mask(1024, [](float u, float v) {
        if (v >= 0.5f) {
            const vec3 p = rind(u, 2.0f * (1.0f - v));
            const float a = std::atan2(p.x, -p.z);
            const float wobble = 0.25f * noise(vec2(a * 3.0f, p.y * 12.0f), 5);
            const float stripe =
                smoothstep(0.35f, 0.6f, 0.5f + 0.5f * std::sin(a * 10.0f + wobble * 6.0f));
            vec2 cell = vec2(a * 7.0f, p.y * 24.0f);
            const float n1 = noise(cell, 9), n2 = noise(cell * 2.1f + vec2(3.0f), 10);
            const float net =
                1.0f - smoothstep(0.02f, 0.07f, std::abs(n1 - 0.5f)) *
                           (1.0f - 0.5f * smoothstep(0.02f, 0.06f, std::abs(n2 - 0.5f)));
            const vec2 dots{u * 110.0f, v * 60.0f};
            const int cx = int(std::floor(dots.x)), cy = int(std::floor(dots.y));
            const float speck =
                hash(cx, cy, 21) > 0.8f
                    ? 1.0f -
                          smoothstep(0.12f, 0.3f,
                                     glm::length(dots - vec2(float(cx) + 0.5f, float(cy) + 0.5f)))
                    : 0.0f;
            float blush = 0.0f;
            for (const float cx2 : {0.14f, -0.14f})
                blush = std::max(
                    blush,
                    (1.0f - smoothstep(0.0f, 0.055f, glm::length(vec2(p.x - cx2, p.y - 0.45f)))) *
                        smoothstep(0.1f, 0.2f, p.z));
            return vec4(stripe, blush, net, speck);
        }
        const auto [tile, local] = atlas_texel(u, v);
        const float lu = local.x, lv = local.y;
        if (tile == 3) {  // the leaf: a midrib and side veins
            const float mid = 1.0f - smoothstep(0.01f, 0.03f, std::abs(lv - 0.5f));
            const float side =
                1.0f - smoothstep(0.01f, 0.025f,
                                  std::abs(std::fmod(lu * 6.0f + std::abs(lv - 0.5f) * 3.0f, 1.0f) -
                                           0.5f));
            return vec4(std::max(mid, side * 0.7f), 0.0f, 0.0f, 0.0f);
        }
        if (tile == 5)  // the feet's soles
            return vec4(0.0f, 0.0f, 1.0f - smoothstep(0.16f, 0.22f, lv), 0.0f);
        return vec4(0.0f);
    });
}

Recipes zerov_recipes() {
    Recipes r;
    r["idle_breathe"] = [](Draft& d) {
        d.breathe(0.015f).sway("crown", Channel::TurnZ, 0, d.end(), 2.0f, d.end(), 0.0f, false);
        d.smile(0, d.end(), 0.4f);
    };
    r["hands_behind_head"] = [](Draft& d) {
        d.arm(0, 6, 84, 150.0f, -30.0f, 90.0f, 10.0f).arm(1, 6, 84, 150.0f, -30.0f, 90.0f, 10.0f);
        d.lean(10, 84, -6.0f).lids(10, 84, 0.4f).smile(0, d.end(), 0.8f);
    };
    r["shaka"] = [](Draft& d) {
        d.arm(1, 6, 54, 80.0f, 40.0f, 50.0f, 6.0f)
            .sway("hand_R", Channel::TurnZ, 12, 50, 20.0f, 8.0f);
        d.turn_head(6, 54, 0, 0, -8.0f).smile(0, d.end(), 1.0f).glasses(20, 30, 1.0f);
    };
    r["finger_guns"] = [](Draft& d) {
        // Both hands pointed forward, a "pew" from each, and a cool nod.
        d.arm(0, 4, 34, 40.0f, 80.0f, 0.0f, 5.0f).arm(1, 4, 34, 40.0f, 80.0f, 0.0f, 5.0f);
        d.flick(1, 14).flick(0, 22).nod(28, 8.0f).smile(0, d.end(), 1.0f).glasses(12, 18, 1.2f);
        d.lean(4, 34, -4.0f, 4.0f);
    };
    r["sip_juice"] = [](Draft& d) {
        // The juice box up to the mouth with the right hand, two sips.
        d.arm(1, 6, 80, 60.0f, 75.0f, 95.0f, 8.0f).turn_head(14, 64, 0, -8.0f, -4.0f);
        d.mouth(20, 34, 7, 0.2f).mouth(48, 62, 7, 0.2f).lids(20, 62, 0.5f).smile(66, 90, 0.9f);
        accent_events(d, motion::meta::BUILTIN_CLIPS[130]);
    };
    // Setting off: a shift of weight back, then leaning into the first steps.
    r["walk_start"] = [](Draft& d) {
        const Body& b = d.body();
        const float n = d.end();
        d.key(b.cog, Channel::TurnX, {{0, 0}, {8, -4}, {16, 6}, {24, 3}, {36, 3}});
        d.key(b.cog, Channel::Squash, {{0, 0}, {8, -0.06f}, {14, 0.04f}, {20, 0}});
        for (int side = 0; side < 2; ++side) {
            const float phase = side == 0 ? 0.0f : std::numbers::pi_v<float>;
            d.sway(b.legs[std::size_t(side)].upper, Channel::TurnX, 12, n, -24.0f, 24.0f, phase,
                   false);
            d.arm_sway(side, 12, n, 18.0f, 24.0f, phase + std::numbers::pi_v<float>);
        }
        d.glasses(8, 18, 0.8f);
    };
    // Coming to a stop: the last step lands, the body tips on and rocks back.
    // The stop with either foot last (0 the left).
    auto stop = [](int last) {
        return [last](Draft& d) {
            const Body& b = d.body();
            const float s = last == 0 ? 1.0f : -1.0f;
            d.key(b.cog, Channel::TurnX, {{0, 4}, {10, 8}, {18, -3}, {26, 1}, {36, 0}});
            d.key(b.legs[0].upper, Channel::TurnX, {{0, -22 * s}, {10, 6 * s}, {18, 0}});
            d.key(b.legs[1].upper, Channel::TurnX, {{0, 22 * s}, {12, -4 * s}, {20, 0}});
            d.key(b.arms[0].upper, Channel::TurnY, {{0, -15 * s}, {10, 6 * s}, {20, 0}});
            d.key(b.arms[1].upper, Channel::TurnY, {{0, 15 * s}, {10, -6 * s}, {20, 0}});
            d.squash(12, -0.08f, 3.0f, 10.0f).nod(14, 6.0f);
        };
    };
    r["walk_stop"] = stop(0);
    r["walk_stop_right"] = stop(1);
    // Turning round: the eyes and head lead, the body swings after them and
    // overshoots a touch, one foot lifting to step round.
    r["walk_turn"] = [](Draft& d) {
        const Body& b = d.body();
        d.gaze(0, 16, 0.9f, 0.0f, false).turn_head(2, 18, 24.0f, 0, 0, 4.0f);
        d.key(b.cog, Channel::TurnY, {{0, 0}, {5, -6}, {14, 38}, {20, 30}, {30, 0}});
        d.pulse(b.legs[1].upper, Channel::TurnX, 6, 11, 18, -30.0f);
        d.squash(5, -0.06f, 3.0f, 8.0f);
        d.arm(0, 4, 20, 35.0f).arm(1, 4, 20, 35.0f);
    };
    // Jogging (loops): quick strides, elbows bent, a bounce on each footfall.
    r["jog"] = [](Draft& d) {
        const float n = d.end();
        stepping(d, 32.0f, 0.03f, 34.0f, 2.0f, 0.06f);
        d.lean(0, n, 8.0f).arm(0, 0, n, 10.0f, 0.0f, 70.0f).arm(1, 0, n, 10.0f, 0.0f, 70.0f);
    };
    // A cool landing: arms out for balance, a recovery, then the glasses pushed up.
    r["land_cool"] = [](Draft& d) {
        landing(d, 0.2f);
        d.arm(0, 0, 16, 60.0f).arm(1, 0, 16, 60.0f);
        d.eyes(16, 48, 5).smile(16, 48, 0.5f);
        d.arm(1, 26, 42, 100.0f, 40.0f, 60.0f, 5.0f).glasses(33, 46, 1.0f);
        d.nod(34, 6.0f);
    };
    // Held and relaxed (loops): hands behind the head, legs crossed, swinging.
    r["grabbed_chill"] = [](Draft& d) {
        const float n = d.end();
        dangling(d, 6.0f);
        d.arm(0, 0, n, 80.0f, -30.0f, 110.0f).arm(1, 0, n, 80.0f, -30.0f, 110.0f);
        d.lids(0, n, 0.3f).smile(0, n, 0.6f);
    };
    // A cool yawn: a stretch with the arms up, then a shake back to cool.
    r["yawn_stretch_cool"] = [](Draft& d) {
        yawning(d, 0, 42);
        d.shake(40, 56, 5.0f, 5.0f).smile(48, d.end(), 0.6f).glasses(46, 60, 0.8f);
    };
    // Lounging asleep: hands behind the head, a snore.
    r["sleep_lounge"] = [](Draft& d) {
        const float n = d.end();
        asleep(d);
        d.arm(0, 0, n, 90.0f, -30.0f, 110.0f, 16.0f).arm(1, 0, n, 90.0f, -30.0f, 110.0f, 16.0f);
        d.lean(0, n, -8.0f, 0.0f, 20.0f).mouth(66, 82, 1, 0.3f, 0.0f, 4.0f);
    };
    return r;
}

}  // namespace

Kind make_zerov() {
    Kind k;
    k.key = "zerov";
    build(k.creature);
    static const Body body = zerov_body();
    carry_clips(k, 110, 138, body, zerov_recipes());
    // After the juice: a toast raised to the viewer, a nod, a glint off the shades.
    add_own_clip(k, body, {"juice_cheers", 60, false, "S B F", {{"ting", 24}}}, [](Draft& d) {
        d.arm(1, 6, 44, 85.0f, 80.0f, 45.0f, 7.0f).lean(6, 44, -4.0f, 0.0f, 8.0f);
        d.glasses(20, 34, 1.0f).nod(26, 8.0f).smile(4, 60, 0.7f).eyes(22, 50, 5);
    });
    k.colours = {{"M_body", rgb(0xb8e07a)},  {"M_limbs", rgb(0x5d8a3a)},
                 {"M_stem", rgb(0x6b4a2a)},  {"M_leaf", rgb(0x6fbf4a)},
                 {"M_frame", rgb(0xe8425a)}, {"M_lens", rgb(0x221a3e, 0.9f)},
                 {"M_eye_L", rgb(0xfff7ec)}, {"M_eye_R", rgb(0xfff7ec)}};
    k.masks = zerov_mask();
    // The glasses turn about their bridge and slide down the nose to peek
    // over them; the meta file writes these points with z up.
    const vec3 pivot = glasses_at + vec3(0, 0.02f, -0.01f);
    const vec3 slide = glasses_at + vec3(0, -0.02f, -0.06f);
    k.meta = {
        {"squash", {{"limits", {0.85, 1.18}}}},
        {"roll", {{"radius_m", 0.3}}},
        {"arms",
         {{"chains", {{"arm_L_01", "arm_L_02", "hand_L"}, {"arm_R_01", "arm_R_02", "hand_R"}}},
          {"body", {{"centre_gltf", {0.0, 0.42, 0.0}}, {"radii_gltf", {0.30, 0.30, 0.28}}}}}},
        {"glasses",
         {{"bone", "glasses"},
          {"pivot", {pivot.x, -pivot.z, pivot.y}},
          {"lowered",
           {{"rot_deg_world_x", 18.0},
            {"slide_centre", {slide.x, -slide.z, slide.y}},
            {"forward_m", 0.012},
            {"down_m", 0.045}}}}},
        {"brows", {{"bones", {"brow_L", "brow_R"}}, {"raise_m", 0.02}}},
        {"palette",
         {{"material_slots",
           {{"M_body", "rind"},
            {"M_limbs", "limb"},
            {"M_stem", "stem"},
            {"M_leaf", "leaf"},
            {"M_frame", "frame"},
            {"M_lens", "fixed.lens"}}},
          {"fixed",
           {{"dust", "#CFC4B8"},
            {"lens", "#221A3E"},
            {"lens_sky", "#FF8A4C"},
            {"speckle", "#FFFFFF"},
            {"juice", "#FF8A3D"},
            {"juice_label", "#FFF4E0"},
            {"straw", "#FF5A6A"}}},
          {"speckle_mix", 0.32}}},
    };
    k.play = {{"toys",
               {{"juice",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.38}}},
                  {"rounds", {1, 2}},
                  {"notice", {{"clip", "glasses_peek"}}},
                  {"acts",
                   {{{"name", "sip"},
                     {"clip", "sip_juice"},
                     {"cues",
                      {{{"frame", 12}, {"hold", "socket_hand_R"}},
                       {{"event", "sip"}, {"eat", true}},
                       {{"event", "sip_2"}, {"eat", true}}}}}}},
                  {"finish", {{"clip", "juice_cheers"}}},
                  {"give_up", {{"clip", "remark_cool"}}}}},
                {"beach_ball",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.45}}},
                  {"rounds", {2, 4}},
                  {"notice", {{"clip", "finger_guns"}}},
                  {"acts",
                   {{{"name", "five"},
                     {"clip", "lazy_high_five"},
                     {"needs", "free"},
                     {"cues",
                      {{{"event", "high_five"},
                        {"release_m_s", {1.2, 1.4}},
                        {"at_m", {-0.3, 0.3, 0.15}}}}}},
                    {{"name", "flip"},
                     {"clip", "air_coin_flip"},
                     {"weight", 0.6},
                     {"cues",
                      {{{"event", "tap"}, {"hold", "socket_hand_R"}},
                       {{"event", "tap_2"}, {"release_m_s", {0.6, 1.6}}}}}}}},
                  {"finish", {{"clip", "shaka"}}},
                  {"give_up", {{"clip", "hands_behind_head"}}}}}}}};
    return k;
}

}  // namespace quenlo::maker
