// Zerov: a super chill melon about 0.82 m tall with its stem: a round rind
// (the shading lays ten ribs round it, centred 0.42 m up with a half height
// of 0.3 m), vine limbs, a stem with one leaf, two brows and mirrored
// sunglasses whose lenses reach 0.196 m to each side of their middle.

#include <cmath>
#include <glm/geometric.hpp>

#include "kinds/parts.hpp"
#include "kinds/zerov_clips.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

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

// The shoulders sit at the rind's widest, so an arm raised over the head
// swings clear of it instead of along it.
const LimbPoints limbs{.shoulder = {0.28f, 0.41f, 0.05f},
                       .elbow = {0.385f, 0.305f, 0.1f},
                       .wrist = {0.44f, 0.185f, 0.13f},
                       .hand_tip = {0.45f, 0.135f, 0.14f},
                       .hip = {0.12f, 0.16f, 0.02f},
                       .ankle = {0.14f, 0.05f, 0.05f}};
const vec3 hand_at{0.445f, 0.16f, 0.135f};  // the left hand's middle

// The juice box held in the right hand: its bone's head, where the box grows
// from when a clip shows it, and the box's middle, in front of the fingers.
const vec3 juice_grip = mirrored(hand_at + vec3(0.0f, 0.0f, 0.015f));
const vec3 juice_middle = juice_grip + vec3(0.0f, 0.035f, 0.012f);
constexpr vec3 juice_half{0.03f, 0.045f, 0.021f};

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

// A carton with a label band round its middle and a bent straw, bound to a
// bone under the right hand that rests shrunk to nothing: only the clips that
// drink scale it up (COLOR_0: r a shade, g the straw, b the label band).
void add_juice_box(Creature& c) {
    c.add_bone(juice_bone, "hand_R", juice_grip);
    c.bones.back().scale = juice_hidden;
    Mesh box =
        sample(superellipsoid(juice_middle, juice_half, 0.4f, 0.4f), Grid{.nu = 32, .nv = 20});
    for (auto& v : box.vertices) {
        const float band =
            std::abs(v.position.y - juice_middle.y) < 0.4f * juice_half.y ? 1.0f : 0.0f;
        const float shade =
            0.55f + 0.45f * std::clamp(0.5f + 0.5f * v.normal.y + 0.3f * v.normal.z, 0.0f, 1.0f);
        v.colour = {shade, 0.0f, band, 1.0f};
    }
    // A bendy straw leaning toward the front: with the box raised beside the
    // mouth its tip reaches across to the lips.
    const vec3 top = juice_middle + vec3(-0.3f * juice_half.x, juice_half.y - 0.004f, 0.0f);
    Mesh straw =
        sample(tube(through({top, top + vec3(0.0f, 0.025f, 0.0f), top + vec3(0.0f, 0.04f, 0.02f),
                             top + vec3(0.0f, 0.035f, 0.085f)}),
                    [](float) { return 0.0032f; }),
               Grid{.nu = 8, .nv = 12});
    for (auto& v : straw.vertices)
        v.colour = {0.8f + 0.2f * std::max(v.normal.y, 0.0f), 1.0f, 0.0f, 1.0f};
    box.append(straw);
    box.name = "juice_box";
    box.material = "M_juice_box";
    skin_rigid(box, c.joint(juice_bone));
    c.meshes.push_back(std::move(box));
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

    Mesh body = sample(rind, Grid{.nu = 50, .nv = 28});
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
        Mesh leaf = sample(leaf_surface, Grid{.nu = 16, .nv = 9});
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
                       Grid{.nu = 10, .nv = 30});
            frame.append(rim);
            Mesh temple =
                sample(tube(through({{s * (lens_x + lens_half_w + 0.004f), cy + 0.02f, glasses_z},
                                     {s * 0.225f, cy + 0.025f, glasses_z - 0.07f},
                                     {s * 0.235f, cy + 0.02f, glasses_z - 0.14f}}),
                            [](float) { return 0.007f; }),
                       Grid{.nu = 8, .nv = 8});
            for (auto& v : temple.vertices)
                v.colour = {1.0f, 0.5f, 0.92f, 1.0f};
            frame.append(temple);
            auto lens = [=](float u, float v) {
                const float a = 2 * pi * u;
                const float x = cx + v * lens_half_w * spow(std::cos(a), 0.6f);
                const float y = cy + v * lens_half_h * spow(std::sin(a), 0.6f);
                return vec3(x, y, glasses_z + 0.006f * (1.0f - v * v));
            };
            Mesh glass = sample(lens, Grid{.nu = 20, .nv = 6, .flip = true});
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
                   Grid{.nu = 8, .nv = 6});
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
            as_part(arm_tube(c, side, "M_limbs", {0.22f, 0.42f, 0.03f}, limbs, 0.028f, 0.023f),
                    part_arm, 0));
        c.meshes.push_back(as_part(
            knob(c, "hand_" + x, "M_limbs", on_side(side, hand_at), {0.042f, 0.046f, 0.038f}),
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

    add_juice_box(c);

    c.add_socket("socket_mouth", "crown", mouth_at + vec3(0, 0, 0.005f));
    c.add_socket("socket_glasses", "glasses", glasses_at + vec3(0, 0.02f, 0.01f));
    // What the hands hold sits on the palm, up where the juice box is: a
    // piece taken from the juice tray (posed a little below the socket) ends
    // inside the box the right hand shows.
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        c.add_socket("socket_hand_" + x, "hand_" + x,
                     on_side(side, hand_at + vec3(0.0f, 0.06f, 0.027f)));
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

}  // namespace

Kind make_zerov() {
    Kind k;
    k.key = "zerov";
    build(k.creature);
    static const Body body = zerov_body();
    carry_clips(k, 110, 138, body, zerov_recipes());
    // After the juice: a toast raised to the viewer, a nod, a glint off the shades.
    add_own_clip(k, body, {"juice_cheers", 60, false, "S B F", {{"ting", 24}}}, juice_cheers);
    k.colours = {
        {"M_body", rgb(0xb8e07a)},  {"M_limbs", rgb(0x5d8a3a)}, {"M_stem", rgb(0x6b4a2a)},
        {"M_leaf", rgb(0x6fbf4a)},  {"M_frame", rgb(0xe8425a)}, {"M_lens", rgb(0x221a3e, 0.9f)},
        {"M_eye_L", rgb(0xfff7ec)}, {"M_eye_R", rgb(0xfff7ec)}, {"M_juice_box", rgb(0xff8a3d)}};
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
            {"M_lens", "fixed.lens"},
            {"M_juice_box", "fixed.juice"}}},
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
