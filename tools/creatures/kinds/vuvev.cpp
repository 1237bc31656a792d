// Vuvev: a cocky round cat about 0.72 m tall to its ear tips: one soft mass
// of striped plush, pointed ears, a tail curling up behind, stubby paws, a
// glossy nose over a cat's mouth and whiskers.

#include <cmath>
#include <glm/geometric.hpp>

#include "kinds/parts.hpp"
#include "kinds/vuvev_clips.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

// The same centre and radii are typed out again as literals under "arms" in make_vuvev's meta, so
// a change here has to be made there too. The mass tops out at 0.34 + 0.30 = 0.64, the height the
// geode bone and socket_grab use.
constexpr vec3 centre{0.0f, 0.34f, 0.0f};
constexpr vec3 radii{0.27f, 0.30f, 0.24f};
// Shell coordinates, with u = 0.5 as the middle of the face: the eyes land at u = 0.552 and 0.448.
// Bones and eye meshes both read these two values, which keeps them together.
constexpr float eye_u = 0.052f, eye_v = 0.66f;

// These three must stay in this order. File-scope objects are initialised from top to bottom, and
// nose_at calls fur_shell while mouth_at reads nose_at. The mask painter samples the same shell,
// so markings and mesh follow one surface.
const SurfaceFn fur_shell = shell(centre, radii, 0.95f, 0.9f);
const vec3 nose_at = fur_shell(0.5f, 0.615f);
const vec3 mouth_at = nose_at - vec3(0, 0.031f, 0);

// The shoulders sit at the body's side, not in front of the belly, so a
// raised paw clears the outline instead of staying inside it.
const LimbPoints limbs{.shoulder = {0.22f, 0.33f, 0.07f},
                       .elbow = {0.30f, 0.26f, 0.125f},
                       .wrist = {0.34f, 0.175f, 0.16f},
                       .hand_tip = {0.35f, 0.13f, 0.18f},
                       .hip = {0.13f, 0.12f, 0.02f},
                       .ankle = {0.14f, 0.045f, 0.06f}};
// The arm's tube: from inside the body to the paw's round end.
constexpr vec3 arm_root{0.17f, 0.34f, 0.04f};
constexpr vec3 arm_end{0.35f, 0.14f, 0.18f};

// Six points bound five bones: bone k starts at point k, and the sixth point is the tip. The
// bones, the tail's tube, its skinning spans and the tip socket all read this list, so moving a
// point moves them together.
const std::vector<vec3> tail_points = {{0.0f, 0.16f, -0.19f},  {0.05f, 0.18f, -0.3f},
                                       {0.1f, 0.3f, -0.36f},   {0.13f, 0.44f, -0.34f},
                                       {0.12f, 0.56f, -0.29f}, {0.09f, 0.62f, -0.25f}};

// The ear and tail names here must match the bones that build() adds, since the clips are drafted
// against this description.
Body vuvev_body() {
    Body b;
    b.ears = {"ear_L", "ear_R"};
    b.tail = {"tail_01", "tail_02", "tail_03", "tail_04", "tail_05"};
    b.roar = true;
    b.size = 0.72f;
    b.soft = 0.85f;
    return b;
}

// Bones come first, because the skinning further down looks joints up by name. Side 0 is the left,
// at positive x, throughout.
void build(Creature& c) {
    add_trunk(c, 0.30f, {0, 0.18f, 0.06f}, 0.46f, 0.66f);
    c.add_bone("geode", "crown", {0, 0.64f, 0});
    for (int side = 0; side < 2; ++side)
        c.add_bone(side == 0 ? "eye_L" : "eye_R", "crown",
                   fur_shell(0.5f + (side == 0 ? eye_u : -eye_u), eye_v));
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        c.add_bone(side == 0 ? "ear_L" : "ear_R", "crown", {s * 0.13f, 0.58f, -0.02f},
                   vec3(s * 0.19f, 0.73f, -0.02f));
    }
    // Carries the parent from one turn to the next: tail_01 hangs from cog, tail_02 from tail_01,
    // and so on. The last bone has no follower to mark where it ends, so it is given the sixth
    // point.
    std::string up = "cog";
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string name = "tail_0" + std::to_string(k + 1);
        c.add_bone(name, up, tail_points[k],
                   k == 4 ? std::optional<vec3>(tail_points[5]) : std::nullopt);
        up = name;
    }
    add_limbs(c, "cog", limbs);
    add_controls(c, {"ctrl_tail"});

    Mesh body = sample(fur_shell, Grid{.nu = 48, .nv = 28});
    body.name = "body";
    body.material = "M_body";
    body.attributes.uv1 = true;
    for (auto& vertex : body.vertices) {
        const vec3 p = vertex.position;
        // Darkens the underside: 0.65 at a height of 0.06 and below, 1 from 0.2 up, and 0.825
        // halfway at 0.13.
        const float ao = 1.0f - 0.35f * (1.0f - smoothstep(0.06f, 0.2f, p.y));
        const float face =
            1.0f - smoothstep(0.08f, 0.2f, glm::length(vec2(p.x, p.y - 0.48f) * vec2(1.0f, 1.3f)));
        // The face weight is measured in x and y alone, so the back of the head would score as
        // high as the front. The factor in z removes it there, reaching zero at z = 0.
        vertex.colour = {ao, 0.5f, 0.0f, face * smoothstep(0.0f, 0.1f, p.z)};
        // Offset from the mouth with y turned downward: a vertex 0.01 above the mouth gets a
        // second coordinate of -0.01.
        vertex.uv1 = {p.x - mouth_at.x, -(p.y - mouth_at.y)};
    }
    // Moves the body's texture coordinates into the half of the atlas that vuvev_mask paints from
    // the shell. The two mappings have to agree or the markings slide over the fur.
    into_lower_half(body);
    bind_trunk(c, body, {0.38f, 0.56f}, {0.24f, 0.1f});
    c.meshes.push_back(std::move(body));

    add_eyes(c, fur_shell, eye_u, eye_v, 0.032f, 0.072f, 0.002f, 0.012f);

    // The centre lies 0.008 in front of the shell and the depth radius is 0.016, so the back of
    // the nose stays sunk in the fur and no gap shows.
    Mesh nose = sample(superellipsoid(nose_at + vec3(0, 0, 0.008f), {0.024f, 0.017f, 0.016f}),
                       Grid{.nu = 16, .nv = 6});
    nose.name = "nose";
    nose.material = "M_nose";
    skin_rigid(nose, c.joint("crown"));
    c.meshes.push_back(std::move(nose));

    // Whiskers: flat ribbons whose two edges share each depth, three a side.
    Mesh whiskers;
    whiskers.name = "whiskers";
    whiskers.material = "M_whisker";
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        for (int k = 0; k < 3; ++k) {
            // The offsets for row and side give the six ribbons six different depths: 0, 0.002 and
            // 0.004 on the left, 0.0007, 0.0027 and 0.0047 on the right.
            const float z = nose_at.z - 0.025f + 0.002f * float(k) + 0.0007f * float(side);
            const vec3 from{s * 0.055f, mouth_at.y + 0.012f - 0.012f * float(k), z};
            // The rows are 0.012 apart at the root and 0.035 apart at the tip, so the whiskers fan
            // out.
            const vec3 to{s * 0.2f, mouth_at.y + 0.03f - 0.035f * float(k), z};
            // The six ribbons share one mesh, so the indices of each must count from its own first
            // vertex.
            const auto start = std::uint32_t(whiskers.vertices.size());
            constexpr int segments = 8;
            for (int i = 0; i <= segments; ++i) {
                const float t = float(i) / float(segments);
                vec3 p = from + (to - from) * t;
                // The droop grows with the square of t: nothing at the root, 0.003 halfway, 0.012
                // at the tip.
                p.y -= 0.012f * t * t;
                const float half = 0.0022f * (1.0f - 0.6f * t);
                // Upper edge first, then lower, which makes even offsets the top and odd ones the
                // bottom. The index pattern below depends on that.
                for (const float e : {half, -half}) {
                    Vertex v;
                    v.position = p + vec3(0, e, 0);
                    v.normal = {0, 0, 1};
                    whiskers.vertices.push_back(v);
                }
            }
            for (int i = 0; i < segments; ++i) {
                const std::uint32_t a = start + std::uint32_t(2 * i);
                whiskers.indices.insert(whiskers.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
                // On the right side x runs the other way, which would reverse the winding and turn
                // the triangles away from their +z normals. Swapping the last two corners of both
                // triangles just added turns them back.
                if (s < 0) {
                    std::swap(whiskers.indices[whiskers.indices.size() - 5],
                              whiskers.indices[whiskers.indices.size() - 4]);
                    std::swap(whiskers.indices[whiskers.indices.size() - 2],
                              whiskers.indices[whiskers.indices.size() - 1]);
                }
            }
        }
    }
    whiskers.attributes.colour = false;
    skin_rigid(whiskers, c.joint("crown"));
    c.meshes.push_back(std::move(whiskers));

    // Limbs: arms (tile 0), legs (tile 1), the tail (tile 2), the ears (tile 3).
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        // The first span starts at arm_root, inside the body, rather than at the shoulder, so the
        // hidden start of the tube follows the upper arm. The spans meet end to end at elbow and
        // wrist.
        Mesh arm =
            limb("arm_" + x, "M_feet",
                 {m(arm_root), m(limbs.shoulder), m(limbs.elbow), m(limbs.wrist), m(arm_end)},
                 0.05f, 0.043f,
                 {{c.joint("arm_" + x + "_01"), m(arm_root), m(limbs.elbow)},
                  {c.joint("arm_" + x + "_02"), m(limbs.elbow), m(limbs.wrist)},
                  {c.joint("hand_" + x), m(limbs.wrist), m(arm_end)}});
        colour_by(arm, [](const Vertex& v) { return part_colour(v, part_arm); });
        into_tile(arm, 0);
        c.meshes.push_back(std::move(arm));
        Mesh leg =
            limb("leg_" + x, "M_feet",
                 {m({0.12f, 0.16f, 0.0f}), m(limbs.hip), m(limbs.ankle), m({0.14f, 0.035f, 0.11f})},
                 0.055f, 0.048f,
                 {{c.joint("leg_" + x), m({0.12f, 0.16f, 0}), m(limbs.ankle)},
                  {c.joint("foot_" + x), m(limbs.ankle), m({0.14f, 0.035f, 0.11f})}});
        colour_by(leg, [](const Vertex& v) { return part_colour(v, part_leg); });
        into_tile(leg, 1);
        c.meshes.push_back(std::move(leg));
        const float s = side == 0 ? 1.0f : -1.0f;
        // Built with s directly instead of m, so both ears share the plane z = -0.02 that the
        // flattening below works from.
        Mesh ear = limb(
            "ear_" + x, "M_feet",
            {{s * 0.12f, 0.56f, -0.02f}, {s * 0.155f, 0.65f, -0.02f}, {s * 0.19f, 0.735f, -0.02f}},
            0.06f, 0.006f,
            {{c.joint("ear_" + x), {s * 0.12f, 0.56f, -0.02f}, {s * 0.19f, 0.735f, -0.02f}}}, 16,
            16);
        for (auto& v : ear.vertices) {
            // Flattened front to back, like a real ear.
            const vec3 mid{s * 0.155f, v.position.y, -0.02f};
            // Scales the distance from the ear's mid-plane: a point 0.06 in front of it ends up
            // 0.027 in front.
            v.position.z = mid.z + (v.position.z - mid.z) * 0.45f;
        }
        colour_by(ear, [](const Vertex& v) { return part_colour(v, part_ear); });
        into_tile(ear, 3);
        c.meshes.push_back(std::move(ear));
    }
    {
        std::vector<ChainBone> chain;
        for (std::size_t k = 0; k < 5; ++k)
            chain.push_back(
                {c.joint("tail_0" + std::to_string(k + 1)), tail_points[k], tail_points[k + 1]});
        Mesh tail = limb("tail", "M_feet", tail_points, 0.038f, 0.03f, chain, 14, 18);
        colour_by(tail, [](const Vertex& v) { return part_colour(v, part_tail); });
        into_tile(tail, 2);
        c.meshes.push_back(std::move(tail));
    }

    c.add_socket("socket_mouth", "crown", mouth_at + vec3(0, 0, 0.005f));
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        // The offset is added before mirroring, so both hands get matching sockets. The left one
        // lands at (0.35, 0.125, 0.22). The toy cues refer to these sockets by name.
        c.add_socket("socket_hand_" + x, "hand_" + x, m(limbs.hand_tip + vec3(0, -0.005f, 0.04f)));
    }
    c.add_socket("socket_tail_tip", "tail_05", tail_points[5]);
    c.add_socket("socket_bubble", "cog", {0, 0.28f, 0.26f});
    c.add_socket("socket_chat", "crown", {0, 0.9f, 0});
    c.add_socket("socket_grab", "crown", {0, 0.64f, 0});
    c.add_socket("socket_cling_top", "crown", {0, 0.65f, 0.02f});
}

// The atlas: the body in the lower half (r stripes, g blush, b cream, a
// skin), the limbs' tiles above.
Image vuvev_mask() {
    // Runs per texel. Body texels are turned back into points on the shell, so the patterns are
    // laid out in the creature's own measurements and not in stretched texture space. An atlas v
    // of 0.75, for example, reads the shell at 0.5.
    return paint_mask(1024, [](float u, float v) {
        if (v >= 0.5f) {
            const vec3 p = fur_shell(u, 2.0f * (1.0f - v));
            // Tabby bands: round the body on the back and sides, running back
            // over the head, and two lines up the forehead.
            const float around = std::atan2(p.x, -p.z);
            const float back = smoothstep(0.08f, -0.1f, p.z);
            const float top = smoothstep(0.52f, 0.6f, p.y);
            // The angle is zero at the middle of the back and jumps between pi and -pi at the
            // front. Whole multiples of it, 3 here and 11 for the head, let the waves meet there
            // without a step. The bands repeat about every 0.105 in height.
            const float side_bands =
                0.5f + 0.5f * std::sin(p.y * 60.0f + 2.0f * std::sin(around * 3.0f));
            const float head_bands = 0.5f + 0.5f * std::sin(around * 11.0f);
            // The nested absolute values give two lines from one test, centred on x = 0.035 and x
            // = -0.035.
            const float forehead =
                (1.0f - smoothstep(0.008f, 0.016f, std::abs(std::abs(p.x) - 0.035f))) *
                smoothstep(0.56f, 0.6f, p.y) * smoothstep(0.12f, 0.18f, p.z);
            // The top weight fades the side bands out as the head bands come in, between heights
            // 0.52 and 0.6. Taking the maximum keeps overlapping marks from adding up past 1.
            const float stripe =
                std::max({smoothstep(0.5f, 0.65f, side_bands) * back * (1.0f - top),
                          smoothstep(0.55f, 0.7f, head_bands) * top, forehead});
            const float muzzle =
                1.0f - smoothstep(0.07f, 0.1f, glm::length(vec2(p.x * 0.9f, p.y - 0.41f)));
            const float belly =
                (1.0f - smoothstep(0.12f, 0.16f, glm::length(vec2(p.x, (p.y - 0.2f) * 0.8f)))) *
                smoothstep(0.05f, 0.15f, p.z);
            const float cream = std::max(muzzle * smoothstep(0.1f, 0.2f, p.z), belly);
            float blush = 0.0f;
            for (const float cx : {0.12f, -0.12f})
                blush = std::max(
                    blush,
                    (1.0f - smoothstep(0.02f, 0.045f, glm::length(vec2(p.x - cx, p.y - 0.45f)))) *
                        smoothstep(0.1f, 0.2f, p.z));
            // Cream wins over stripes: where it is full, the stripe channel drops to zero.
            return vec4(stripe * (1.0f - cream), blush, cream, 0.0f);
        }
        const auto [tile, local] = atlas_texel(u, v);
        const float lu = local.x, lv = local.y;
        // Distance to the nearer edge of the tile, so the strip runs unbroken across the tube's
        // seam: lu = 0.05 and lu = 0.95 both give 1, and lu = 0.3 gives 0.
        const float front = 1.0f - smoothstep(0.1f, 0.22f, std::min(lu, 1.0f - lu));
        // The case numbers must match the into_tile calls in build().
        switch (tile) {
            case 0:  // arms: cream paws with pink pads
            case 1:  // legs
                return vec4(0.0f, 0.0f, smoothstep(0.72f, 0.8f, lv),
                            smoothstep(0.88f, 0.92f, lv) * front);
            case 2:  // the tail: rings, a cream tip
                // The rings have faded out by 0.85 along the tail, just before the cream starts at
                // 0.86, so the two do not mix.
                return vec4(smoothstep(0.45f, 0.6f, 0.5f + 0.5f * std::sin(lv * 40.0f)) *
                                (1.0f - smoothstep(0.8f, 0.85f, lv)),
                            0.0f, smoothstep(0.86f, 0.9f, lv), 0.0f);
            case 3:  // ears: pink inside
                return vec4(
                    0.0f, 0.0f, 0.0f,
                    front * smoothstep(0.08f, 0.18f, lv) * (1.0f - smoothstep(0.8f, 0.9f, lv)));
            default:
                return vec4(0.0f);
        }
    });
}

}  // namespace

Kind make_vuvev() {
    Kind k;
    k.key = "vuvev";
    build(k.creature);
    // Static, so it is made once and outlives this call, along with any reference to it that is
    // kept.
    static const Body body = vuvev_body();
    carry_clips(k, 77, 109, body, vuvev_recipes());
    // After the yarn: sitting up tall, chest out, tail high, the winner.
    add_own_clip(k, body, {"yarn_proud", 60, false, "S Q B F", {}}, [](Draft& d) {
        d.squash(8, 0.1f, 6.0f, 12.0f).lean(4, 54, -6.0f, 0.0f, 8.0f);
        d.turn_head(6, 54, 10.0f, -10.0f, -6.0f, 8.0f).eyes(8, 54, 5).smile(6, 58, 0.8f);
        // Ends at d.end() instead of a written number, so the sway follows a change in clip
        // length. The ranges above would need editing by hand.
        d.tail_sway(0, d.end(), 10.0f, 30.0f);
        d.ear(0, 20).ear(1, 24);
    });
    // M_feet covers arms, legs, ears and tail, and has to keep the body's colour for them to read
    // as one coat.
    k.colours = {{"M_body", rgb(0xf0a860)},  {"M_feet", rgb(0xf0a860)},
                 {"M_nose", rgb(0xe07a8a)},  {"M_whisker", rgb(0xfff0e0)},
                 {"M_eye_L", rgb(0xfff7ec)}, {"M_eye_R", rgb(0xfff7ec)}};
    k.masks = vuvev_mask();
    // Bone names are repeated as plain text and must follow any renaming in build(). In these
    // nested braces the JSON library turns a list made up solely of string-led pairs into an
    // object; the arm chains have three names each, so they stay arrays.
    k.meta = {
        {"squash", {{"limits", {0.8, 1.25}}}},
        {"roll", {{"radius_m", 0.29}}},
        {"tail",
         {{"bones", {"tail_01", "tail_02", "tail_03", "tail_04"}},
          {"leaf", "tail_05"},
          {"secondary", {{"freq_hz", 2.6}, {"damping", 0.32}, {"phase_step_rad", 0.9}}}}},
        {"arms",
         {{"chains", {{"arm_L_01", "arm_L_02", "hand_L"}, {"arm_R_01", "arm_R_02", "hand_R"}}},
          {"body", {{"centre_gltf", {0.0, 0.34, 0.0}}, {"radii_gltf", {0.27, 0.30, 0.24}}}}}},
        {"palette",
         {{"material_slots",
           {{"M_body", "fur"}, {"M_feet", "fur"}, {"M_nose", "nose"}, {"M_whisker", "whisker"}}},
          {"fixed", {{"dust", "#CFC4B8"}}}}},
    };
    // Shared by yarn and feather, so an edit changes play with both toys.
    const nlohmann::json swat = {
        {"name", "swat"},
        {"clip", "swat"},
        {"weight", 2},
        {"needs", "free"},
        {"cues", {{{"event", "tap"}, {"release_m_s", {1.6, 0.4}}, {"at_m", {-0.3, 0.05, 0.18}}}}}};
    // The yarn's acts hinge on whether it is held: "catch" needs it free and takes hold, and "let
    // go" needs it held and releases it. The feather's "snap" holds on one cue and releases on the
    // next, so it needs no separate act for letting go.
    k.play = {{"toys",
               {{"yarn",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.38}}},
                  {"rounds", {2, 4}},
                  {"notice", {{"clip", "stalk_crouch"}, {"frames", 40}}},
                  {"settle", {{"clip", "butt_wiggle"}, {"frames", 24}}},
                  {"acts",
                   {swat,
                    {{"name", "catch"},
                     {"clip", "pounce_catch"},
                     {"needs", "free"},
                     {"cues", {{{"event", "tap"}, {"hold", {"socket_hand_L", "socket_hand_R"}}}}}},
                    {{"name", "let go"},
                     {"clip", "knead_biscuits"},
                     {"needs", "held"},
                     {"cues", {{{"event", "pat"}, {"release_m_s", {0.9, 0.3}}}}}}}},
                  {"finish", {{"clip", "yarn_proud"}}},
                  {"give_up", {{"clip", "snub_turn"}}}}},
                {"feather",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.42}}},
                  {"rounds", {2, 3}},
                  {"notice", {{"clip", "ear_twitch"}}},
                  {"acts",
                   {swat,
                    {{"name", "snap"},
                     {"clip", "fly_snap"},
                     {"cues",
                      {{{"event", "pat"}, {"hold", "socket_mouth"}},
                       {{"event", "lick"}, {"release_m_s", {0.3, 0.8}}}}}}}},
                  {"finish", {{"clip", "flex"}}},
                  {"give_up", {{"clip", "tail_scold"}}}}}}}};
    return k;
}

}  // namespace quenlo::maker
