// Zuvur: a curious sprig in a clay pot about 0.86 m tall to its bud: the face
// on the pot, clay arms and stubby feet, dark soil, a stem of four bones with
// two leaves, and a bud whose five petals open as it blooms. The bud's
// pistil stands on the stem's axis above 0.786 m.

#include <cmath>
#include <glm/geometric.hpp>

#include "kinds/parts.hpp"
#include "kinds/zuvur_clips.hpp"
#include "maker/moves.hpp"

namespace quenlo::maker {

namespace {

// Builds the creature from the ground up: a skeleton, the meshes bound to it, sockets, a painted
// mask, clips and the data tables that drive its behaviour. make_zuvur runs build first, then adds
// clips, colours, mask and tables that refer to its bones, materials and sockets by name. One pot
// function feeds the mesh, the eyes, the mouth and the mask painter, so a change to the profile
// moves them together. Bones and meshes share rest positions in metres, some through constants and
// some typed twice, and the two copies have to stay equal.
constexpr float axis_z = 0.002f;
constexpr float soil_y = 0.47f;

// x is the radius and y the height. The points run from the centre of the underside, out over the
// foot, up the outer wall, across the rim's top at 0.505 and down inside to the soil line. That
// order sets the direction of v for the pot mesh, the height lookup and the mask.
const std::function<vec3(float)> pot_profile = through({{0.0f, 0.04f, 0},
                                                        {0.15f, 0.04f, 0},
                                                        {0.19f, 0.055f, 0},
                                                        {0.215f, 0.2f, 0},
                                                        {0.245f, 0.42f, 0},
                                                        {0.275f, 0.45f, 0},
                                                        {0.282f, 0.49f, 0},
                                                        {0.262f, 0.505f, 0},
                                                        {0.245f, 0.49f, 0},
                                                        {0.24f, soil_y, 0}});

const SurfaceFn pot = lathe([](float v) {
    const vec3 p = pot_profile(v);
    return vec2(p.x, p.y);
});

// The pot's profile parameter at a height on its outer wall.
float pot_v_at(float y) {
    // Bisection, so the height must rise with v all the way from 0.1 to 0.6, a stretch that has to
    // stay clear of the flat base and the descent inside the rim. A height outside that stretch
    // settles at one of its ends instead of failing. Forty halvings shrink the gap of 0.5 below
    // what a float can resolve.
    float lo = 0.1f, hi = 0.6f;
    for (int i = 0; i < 40; ++i) {
        const float mid = (lo + hi) / 2;
        (pot_profile(mid).y < y ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Computed at start-up by calling the two functions above. Constants at this level are initialised
// in the order they are written, so this line and the next must stay below pot_profile and pot.
const float eye_v = pot_v_at(0.33f);
// u = 0.5 is the middle of the face, and the eyes sit at 0.5 plus and minus eye_u. An eye_u of
// 0.07 of a full turn puts each eye about 25 degrees to its side.
const vec3 mouth_at = pot(0.5f, pot_v_at(0.245f));
constexpr float eye_u = 0.07f;

// The shoulders sit high and far enough out that a raised arm's elbow
// clears the rim's flare, and the arms are long enough to reach over it.
const LimbPoints limbs{.shoulder = {0.225f, 0.36f, 0.03f},
                       .elbow = {0.305f, 0.262f, 0.06f},
                       .wrist = {0.36f, 0.175f, 0.085f},
                       .hand_tip = {0.375f, 0.13f, 0.095f},
                       .hip = {0.11f, 0.06f, 0.03f},
                       .ankle = {0.12f, 0.025f, 0.05f}};
// Shared by the hand mesh and the hand and toy sockets; the right side gets it mirrored, so moving
// it keeps a held object in the palm on both sides.
const vec3 hand_at{0.365f, 0.155f, 0.09f};  // the left hand's middle

// Each pair of neighbours is one stem bone, so five points make four bones, and the stem mesh is
// skinned along the same pairs. The first point lies at 0.45, under the soil line at 0.47, which
// keeps the stem's root buried.
const std::vector<vec3> stem_points = {{0, 0.45f, axis_z},
                                       {0.01f, 0.55f, axis_z},
                                       {-0.012f, 0.64f, axis_z},
                                       {0.004f, 0.72f, axis_z},
                                       {0, 0.775f, axis_z}};

Body zuvur_body() {
    Body b;
    // The stem is entered as the tail, so clips that call tail_sway move the stem. The order of
    // leaves matters too: the clips take index 0 as the left blade and index 1 as the right.
    b.tail = {"stem_01", "stem_02", "stem_03", "stem_04"};
    b.leaves = {"leaf_L_02", "leaf_R_02"};
    b.bloom = true;
    b.size = 0.86f;
    b.soft = 0.5f;  // a glazed pot
    return b;
}

// A leaf blade from `base` out along x (mirrored for the right), its top face
// up; v runs from the base to the tip.
SurfaceFn blade(vec3 base, float side) {
    // u goes round the thin cross-section. At v = 1 the offset is 0.16 across and 0.05 - 0.04 =
    // 0.01 up, so from a base at (0.05, 0.59) the tip lands on (0.21, 0.6), the end point of the
    // blade's bone and the place of the leaf socket.
    return [=](float u, float v) {
        const float a = 2 * pi * u;
        const float along = v;
        // The inner max matters: sin(pi) in floats can come out slightly negative, and a negative
        // number raised to 0.8 is NaN. The outer one keeps a half-width of 4 mm at base and tip,
        // so the ends do not collapse to a point.
        const float width = std::max(
            0.06f * std::pow(std::max(std::sin(pi * along), 0.0f), 0.8f) * (1.0f - 0.25f * along),
            0.004f);
        const float x = 0.16f * along;
        const float across = width * std::cos(a),
                    thick = (0.0015f + 0.0035f * (1.0f - along)) * std::sin(a);
        return base + vec3(side * x, 0.05f * along - 0.04f * along * along + 0.25f * across + thick,
                           0.95f * across);
    };
}

// Bones come before meshes because skinning looks joints up by name. Colours that read a mesh's 0
// to 1 coordinates are set before those coordinates are moved into the atlas.
void build(Creature& c) {
    // Has to run first: the stem, eyes and sockets attach to "crown" and the limbs to "cog", and
    // neither bone is added by name below.
    add_trunk(c, 0.26f, {0, 0.14f, 0.1f}, 0.38f, 0.5f);
    std::string up = "crown";
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string name = "stem_0" + std::to_string(k + 1);
        c.add_bone(name, up, stem_points[k]);
        up = name;
    }
    c.add_bone("bud", "stem_04", stem_points[4], vec3(0, 0.85f, axis_z));
    c.add_bone("geode", "bud", {0, 0.85f, axis_z});
    // All five petals pivot at one point on the stem's axis, so turning a petal's bone tips it
    // outward from the heart.
    for (int k = 0; k < 5; ++k)
        c.add_bone("petal_0" + std::to_string(k + 1), "bud", {0, 0.79f, axis_z});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string x = side == 0 ? "L" : "R";
        // The first leaf bone carries the stalk and the second, its child, the blade. Turning the
        // first moves both, turning the second moves the blade alone.
        c.add_bone("leaf_" + x + "_01", "stem_02", {s * 0.01f, 0.57f, axis_z});
        c.add_bone("leaf_" + x + "_02", "leaf_" + x + "_01", {s * 0.05f, 0.59f, axis_z},
                   vec3(s * 0.21f, 0.6f, axis_z));
        c.add_bone(side == 0 ? "eye_L" : "eye_R", "crown", pot(0.5f + s * eye_u, eye_v));
    }
    add_limbs(c, "cog", limbs);
    add_controls(c, {"ctrl_bloom", "ctrl_light"});

    Mesh body = sample(pot, Grid{.nu = 48, .nv = 24});
    body.name = "pot";
    body.material = "M_body";
    body.attributes.uv1 = true;
    for (auto& vertex : body.vertices) {
        const vec3 p = vertex.position;
        // Darkens the pot toward the ground: red is 0.65 at a height of 0.04 and climbs to 1 at
        // 0.14.
        const float ao = 1.0f - 0.35f * (1.0f - smoothstep(0.04f, 0.14f, p.y));
        const float rim = smoothstep(0.43f, 0.45f, p.y);
        // A disc round (0, 0.3), full within 0.1 and gone by 0.18. The factor on z removes the
        // back wall, which has the same x and y as the front.
        const float face = (1.0f - smoothstep(0.1f, 0.18f, glm::length(vec2(p.x, p.y - 0.3f)))) *
                           smoothstep(0.05f, 0.15f, p.z);
        vertex.colour = {ao, 0.5f, rim, face};
        // Metres from the mouth's centre with y pointing down, so anything drawn through this
        // channel keeps its real size however the pot's own coordinates stretch.
        vertex.uv1 = {p.x - mouth_at.x, -(p.y - mouth_at.y)};
    }
    into_lower_half(body);
    bind_trunk(c, body, {0.3f, 0.45f}, {0.2f, 0.08f});
    c.meshes.push_back(std::move(body));

    add_eyes(c, pot, eye_u, eye_v, 0.034f, 0.064f, 0.002f, 0.012f);

    {
        // A low dome, 0.482 at the centre and 0.47 at the edge, with nine ripples of up to 4 mm.
        // The ripple is scaled by v so that it vanishes at the centre, where every u must meet in
        // one point. The radius of 0.242 slightly exceeds the pot's inner 0.24, tucking the edge
        // into the wall.
        auto disc = [](float u, float v) {
            const float a = 2 * pi * u;
            const float r = 0.242f * v;
            return vec3(r * std::cos(a),
                        soil_y + 0.012f * (1.0f - v * v) + 0.004f * std::sin(9 * a) * v,
                        r * std::sin(a));
        };
        Mesh soil =
            sample(disc, Grid{.nu = 24, .nv = 6});  // faces up, toward the viewer above the rim
        for (auto& vertex : soil.vertices) {
            // Reads v as the distance from the centre, so it must precede the overwrite of uv0
            // below; the angle is taken first for the same reason.
            vertex.colour = {1.0f - 0.4f * vertex.uv0.y, 0.5f, 0.0f, vertex.uv0.y};
            const float a = 2 * pi * vertex.uv0.x;
            // Polar coordinates become flat ones, which keeps the soil pattern from pinching at
            // the centre. For example, u = 0.25 and v = 0.5 give (0.5, 0.75).
            vertex.uv0 = {0.5f + 0.5f * vertex.uv0.y * std::cos(a),
                          0.5f + 0.5f * vertex.uv0.y * std::sin(a)};
        }
        soil.name = "soil";
        soil.material = "M_soil";
        into_tile(soil, 4);
        skin_rigid(soil, c.joint("crown"));
        c.meshes.push_back(std::move(soil));
    }

    {
        std::vector<ChainBone> chain;
        for (std::size_t k = 0; k < 4; ++k)
            chain.push_back(
                {c.joint("stem_0" + std::to_string(k + 1)), stem_points[k], stem_points[k + 1]});
        Mesh stem = limb("stem", "M_stem", stem_points, 0.018f, 0.013f, chain, 12, 15);
        // Alpha holds the position along the stem from 0 to 1, so this has to come before
        // into_tile remaps uv0.
        colour_by(stem, [](const Vertex& v) { return vec4(1.0f, 0.5f, 0.0f, v.uv0.y); });
        into_tile(stem, 2);
        c.meshes.push_back(std::move(stem));

        Mesh bud = sample(superellipsoid({0, 0.8f, axis_z}, {0.032f, 0.04f, 0.032f}),
                          Grid{.nu = 16, .nv = 7});
        bud.name = "bud";
        bud.material = "M_bud";
        // The bud spans heights 0.76 to 0.84, so alpha runs from 0 at its bottom to 1 at its top,
        // and blue marks the cap above 0.822.
        colour_by(bud, [](const Vertex& v) {
            return vec4(1.0f, 0.5f, v.position.y > 0.822f ? 1.0f : 0.0f,
                        (v.position.y - 0.76f) / 0.08f);
        });
        skin_rigid(bud, c.joint("bud"));
        c.meshes.push_back(std::move(bud));

        Mesh petals;
        petals.name = "petals";
        petals.material = "M_petal";
        for (int k = 0; k < 5; ++k) {
            // The clips' open_petals repeats this angle, including the 0.3 offset and the count of
            // five, to turn each petal about its own tangent. Changing it here alone would make
            // the petals open sideways.
            const float a = 2 * pi * float(k) / 5.0f + 0.3f;
            const vec3 out{std::cos(a), 0.0f, std::sin(a)};
            const vec3 across{-std::sin(a), 0.0f, std::cos(a)};
            auto petal = [=](float u, float v) {
                const float t = 2 * pi * u;
                const float w = 0.028f * std::sin(pi * std::clamp(v, 0.0f, 1.0f));
                // The bow peaks at v = 0.625 and is only partly undone at the tip. The petal's
                // middle line stands 0.020 from the axis at the base, 0.042 at the peak and about
                // 0.033 at the tip, which gives a cupped, closed flower at rest.
                const float bow = 0.022f * std::sin(pi * v * 0.8f);
                return vec3(0, 0.775f + 0.07f * v, axis_z) +
                       out * (0.02f + bow + 0.004f * std::sin(t)) + across * (w * std::cos(t));
            };
            Mesh one = sample(petal, Grid{.nu = 12, .nv = 6});
            for (auto& vertex : one.vertices) {
                const float outer = glm::dot(vertex.normal, out) > 0.0f ? 1.0f : 0.0f;
                vertex.colour = {1.0f, outer, 0.0f, vertex.uv0.y};
                // The cosine folds the loop flat: the inner and outer faces at one place across
                // the petal share a texel, and green in the vertex colour tells them apart.
                vertex.uv0 = {0.5f + 0.5f * std::cos(2 * pi * vertex.uv0.x), vertex.uv0.y};
            }
            into_tile(one, 6);
            // Each petal is bound to its own bone before being merged; once they are one mesh,
            // this call could no longer treat them separately.
            skin_rigid(one, c.joint("petal_0" + std::to_string(k + 1)));
            petals.append(one);
        }
        petals.attributes.uv0 = true;
        c.meshes.push_back(std::move(petals));
    }

    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? 1.0f : -1.0f;
        const std::string x = side == 0 ? "L" : "R";
        // The stalk starts inside the stem and ends at 0.052, 2 mm past the blade's base at 0.05,
        // so no gap opens between them.
        Mesh petiole =
            limb("petiole_" + x, "M_stem",
                 {{s * 0.005f, 0.565f, axis_z},
                  {s * 0.03f, 0.585f, axis_z},
                  {s * 0.052f, 0.592f, axis_z}},
                 0.007f, 0.006f,
                 {{c.joint("leaf_" + x + "_01"), {0, 0.565f, 0}, {s * 0.05f, 0.59f, 0}}}, 8, 10);
        colour_by(petiole,
                  [](const Vertex& v) { return vec4(1.0f, 0.5f, 0.0f, 0.3f + 0.2f * v.uv0.y); });
        into_tile(petiole, 2);
        c.meshes.push_back(std::move(petiole));
        // Mirroring the blade in x reverses the winding of its faces, so the right leaf is flipped
        // back to keep its normals outward. The green channel below depends on those normals to
        // mark the top face.
        Mesh leaf = sample(blade({s * 0.05f, 0.59f, axis_z}, s),
                           Grid{.nu = 16, .nv = 10, .flip = side == 1});
        for (auto& vertex : leaf.vertices) {
            // Takes alpha from the distance along the leaf, so it must come before the next line,
            // which swaps the axes: afterwards x runs from base to tip and y across, with the
            // midrib at 0.5, as the leaf tile of the mask expects.
            vertex.colour = {1.0f, vertex.normal.y > 0.0f ? 1.0f : 0.0f, 0.0f, vertex.uv0.y};
            vertex.uv0 = {vertex.uv0.y, 0.5f + 0.5f * std::cos(2 * pi * vertex.uv0.x)};
        }
        leaf.name = "leaf_" + x;
        leaf.material = "M_leaf";
        into_tile(leaf, 3);
        skin_rigid(leaf, c.joint("leaf_" + x + "_02"));
        c.meshes.push_back(std::move(leaf));
    }

    // Clay limbs: arms (tile 0), hands (tile 1) and feet (tile 5).
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        c.meshes.push_back(
            as_part(arm_tube(c, side, "M_limbs", {0.19f, 0.37f, 0.01f}, limbs, 0.031f, 0.026f),
                    part_arm, 0));
        c.meshes.push_back(as_part(
            knob(c, "hand_" + x, "M_limbs", on_side(side, hand_at), {0.043f, 0.045f, 0.039f}),
            part_hand, 1));
        c.meshes.push_back(
            as_part(knob(c, "foot_" + x, "M_limbs", on_side(side, {0.12f, 0.025f, 0.06f}),
                         {0.055f, 0.03f, 0.07f}, 0.85f),
                    part_leg, 5));
    }

    c.add_socket("socket_mouth", "crown", mouth_at + vec3(0, 0, 0.005f));
    for (int side = 0; side < 2; ++side) {
        const std::string x = side == 0 ? "L" : "R";
        // Positions are written for the left side and mirrored for the right.
        auto m = [side](vec3 p) { return side == 0 ? p : mirrored(p); };
        c.add_socket("socket_hand_" + x, "hand_" + x, m(hand_at + vec3(0.0f, -0.02f, 0.03f)));
        c.add_socket("socket_leaf_" + x, "leaf_" + x + "_02", m({0.21f, 0.6f, axis_z}));
    }
    c.add_socket("socket_toy", "hand_R", mirrored(hand_at + vec3(0.0f, 0.02f, 0.03f)));
    c.add_socket("socket_bud", "bud", {0, 0.85f, axis_z});
    // At z = 0.12, about halfway out, the dome is near 0.479, so this point rests on the soil's
    // surface.
    c.add_socket("socket_soil", "crown", {0, soil_y + 0.01f, 0.12f});
    c.add_socket("socket_bubble", "cog", {0, 0.2f, 0.24f});
    c.add_socket("socket_chat", "crown", {0, 1.02f, 0});
    c.add_socket("socket_grab", "crown", {0, 0.5f, 0});
    c.add_socket("socket_cling_top", "crown", {0, 0.51f, 0.02f});
}

// The atlas: the pot in the lower half (r the dipped glaze, g blush, b the
// painted band, a hairline cracks); above, the limbs, stem, leaves, soil and
// petals in their tiles.
Image zuvur_mask() {
    return paint_mask(1024, [](float u, float v) {
        if (v >= 0.5f) {
            // Undoes the packing into the lower half: v = 1 is the centre of the underside, 0.75
            // the middle of the profile and 0.5 the soil line. With the surface point in hand, the
            // patterns below are placed in metres and follow the pot's shape.
            const vec3 p = pot(u, 2.0f * (1.0f - v));
            // The glaze's lower edge wanders up to 0.035 either side of a height of 0.3. Both wave
            // counts are whole numbers, so the edge meets itself where u wraps.
            const float drip =
                0.3f + 0.02f * std::sin(u * 2 * pi * 7.0f) + 0.015f * std::sin(u * 2 * pi * 17.0f);
            const float glaze = smoothstep(drip - 0.01f, drip + 0.01f, p.y);
            const float band =
                smoothstep(0.395f, 0.4f, p.y) * (1.0f - smoothstep(0.415f, 0.42f, p.y));
            float blush = 0.0f;
            for (const float cx : {0.14f, -0.14f})
                blush = std::max(
                    blush,
                    (1.0f - smoothstep(0.0f, 0.04f, glm::length(vec2(p.x - cx, p.y - 0.27f)))) *
                        smoothstep(0.1f, 0.2f, p.z));
            const float n = noise(vec2(u * 40.0f, v * 30.0f), 31);
            // Cracks are the thin contour where the fine noise passes 0.5, within 0.012. The
            // second, coarser noise lets them through only in patches.
            const float crack = (1.0f - smoothstep(0.0f, 0.012f, std::abs(n - 0.5f))) *
                                smoothstep(0.55f, 0.75f, noise(vec2(u * 8.0f, v * 6.0f), 32));
            return vec4(glaze, blush, band, crack);
        }
        const auto [tile, local] = atlas_texel(u, v);
        const float lu = local.x, lv = local.y;
        switch (tile) {
            case 3: {  // leaves: veins and a pale margin
                const float mid = 1.0f - smoothstep(0.01f, 0.03f, std::abs(lv - 0.5f));
                // Five slanted side veins meet the midrib at x = 0.1, 0.3, 0.5, 0.7 and 0.9, and
                // each has shifted by 0.25 by the time it reaches the margin. The weight of 0.6
                // leaves the midrib the strongest line.
                const float side =
                    1.0f -
                    smoothstep(
                        0.01f, 0.025f,
                        std::abs(std::fmod(lu * 5.0f + std::abs(lv - 0.5f) * 2.5f, 1.0f) - 0.5f));
                return vec4(std::max(mid, 0.6f * side),
                            smoothstep(0.85f, 0.95f, std::abs(lv - 0.5f) * 2.0f), 0.0f, 0.0f);
            }
            case 4: {  // soil: clods, damp patches and grit
                const float clods = noise(vec2(lu, lv) * 18.0f, 41),
                            damp = noise(vec2(lu, lv) * 5.0f, 42);
                const float grit =
                    hash(int(lu * 160.0f), int(lv * 160.0f), 43) > 0.93f ? 1.0f : 0.0f;
                return vec4(clods, damp, grit, 0.0f);
            }
            case 5:  // the feet's soles
                return vec4(0.0f, 0.0f, 1.0f - smoothstep(0.16f, 0.22f, lv), 0.0f);
            case 6: {  // petals: fine streaks, the base toward the heart
                // Ten times as fine across as along, which stretches the noise into streaks
                // running up the petal.
                const float streak = smoothstep(0.6f, 0.9f, noise(vec2(lu * 30.0f, lv * 3.0f), 44));
                return vec4(streak, 1.0f - smoothstep(0.0f, 0.4f, lv), 0.0f, 0.0f);
            }
            // The arms, hands and stem have tiles but no pattern, so they stay zero.
            default:
                return vec4(0.0f);
        }
    });
}

}  // namespace

Kind make_zuvur() {
    Kind k;
    k.key = "zuvur";
    build(k.creature);
    // Static, so the body outlives this call for anything in the clips that still refers to it.
    static const Body body = zuvur_body();
    carry_clips(k, 139, 166, body, zuvur_recipes());
    // Not part of zuvur_recipes, so it is added separately. The toy table below names it as the
    // finish for the watering can, and its cue at 20 falls within the leaves' flapping from 16 to
    // 46.
    add_own_clip(k, body, {"watered_shiver", 66, false, "S Q B", {{"shake", 20}}}, watered_shiver);
    k.colours = {
        {"M_body", rgb(0xd9773f)},  {"M_limbs", rgb(0xc66a36)}, {"M_soil", rgb(0x5c3f2c)},
        {"M_stem", rgb(0x5da83a)},  {"M_leaf", rgb(0x6cc24a)},  {"M_bud", rgb(0x5da83a)},
        {"M_petal", rgb(0xffd23f)}, {"M_eye_L", rgb(0xfff7ec)}, {"M_eye_R", rgb(0xfff7ec)}};
    k.masks = zuvur_mask();
    // The lift and roll axes change sign with the side, so one positive lift raises both leaves,
    // and the droop pose can give both the same -35. The swing axis is shared: an equal swing
    // turns both the same way about y, one forward and the other back.
    auto leaf_axes = [](float s) {
        return nlohmann::json{{"lift_axis_gltf", {0.0, 0.0, s}},
                              {"swing_axis_gltf", {0.0, 1.0, 0.0}},
                              {"roll_axis_gltf", {s, 0.0, 0.0}}};
    };
    // Completed with the bone names before it is copied into the table below; later changes to it
    // would not reach the table.
    nlohmann::json each = {{"leaf_L", leaf_axes(1.0)}, {"leaf_R", leaf_axes(-1.0)}};
    each["leaf_L"]["bones"] = {"leaf_L_01", "leaf_L_02"};
    each["leaf_R"]["bones"] = {"leaf_R_01", "leaf_R_02"};
    // The JSON library turns a braced list into an object when every item is a pair starting with
    // a string, and into an array otherwise. The arm chains stay arrays because each names three
    // bones; two chains of two names would silently become an object.
    k.meta = {
        {"squash", {{"limits", {0.88, 1.14}}}},
        {"roll", {{"radius_m", 0.27}}},
        {"stem",
         {{"bones", {"stem_01", "stem_02", "stem_03", "stem_04"}},
          {"leaf", "bud"},
          {"secondary", {{"freq_hz", 3.4}, {"damping", 0.3}, {"phase_step_rad", 0.9}}}}},
        {"light_lean",
         {{"across_deg", {{"stem_02", 6.0}, {"stem_03", 8.0}, {"bud", 5.0}}},
          {"up_deg", {{"leaf_L_01", 12.0}, {"leaf_R_01", 12.0}}}}},
        {"leaves",
         {{"poses",
           {{"droop",
             {{"leaf_L", {{"lift", -35.0}, {"roll", 10.0}}},
              {"leaf_R", {{"lift", -35.0}, {"roll", 10.0}}}}}}},
          {"share", {{"petiole", {0.5, 0.5, 0.5}}}},
          {"each", each}}},
        {"arms",
         {{"chains", {{"arm_L_01", "arm_L_02", "hand_L"}, {"arm_R_01", "arm_R_02", "hand_R"}}},
          {"body", {{"centre_gltf", {0.0, 0.27, 0.0}}, {"radii_gltf", {0.27, 0.24, 0.27}}}}}},
        {"palette",
         {{"material_slots",
           {{"M_body", "pot"},
            {"M_limbs", "limb"},
            {"M_soil", "soil"},
            {"M_stem", "stem"},
            {"M_leaf", "leaf"},
            {"M_bud", "stem_heart"},
            {"M_petal", "petal"}}},
          {"fixed",
           {{"dust", "#CFC4B8"},
            {"pollen", "#FFE36A"},
            {"water", "#8FD3F4"},
            {"crumb", "#6B4A32"}}},
          {"variants",
           {{"terracotta", {{"pot", "#D9773F"}, {"heart", "#FFB02E"}, {"glaze", 0.2}}},
            {"glazed", {{"pot", "#3F7FCB"}, {"heart", "#FFD23F"}, {"glaze", 0.85}}},
            {"moss", {{"pot", "#8C9883"}, {"heart", "#FFE36A"}, {"glaze", 0.1}}},
            {"dusk", {{"pot", "#52525D"}, {"heart", "#FFC857"}, {"glaze", 0.5}}}}}}},
    };
    // Clip and socket names must match those made above, and cue frames follow the clips' own
    // timing. In sun_soak the can is taken at frame 8 as the right arm rises, and the drink lands
    // at 40, while the hand is tipped from 36 to 44. In leaf_fan the hold from 20 to 100 lies
    // inside the fanning, which lasts from 10 to 116.
    k.play = {{"toys",
               {{"watering_can",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.4}}},
                  {"rounds", {1, 2}},
                  {"notice", {{"clip", "perk_up"}}},
                  {"acts",
                   {{{"name", "sip"},
                     {"clip", "sun_soak"},
                     {"cues",
                      {{{"frame", 8}, {"hold", "socket_toy"}}, {{"frame", 40}, {"eat", true}}}}}}},
                  {"finish", {{"clip", "watered_shiver"}}},
                  {"give_up", {{"clip", "droop"}}}}},
                {"dandelion",
                 {{"approach", {{"face", "toward"}, {"stand_m", 0.45}}},
                  {"rounds", {2, 3}},
                  {"notice", {{"clip", "bud_sniff"}}},
                  {"acts",
                   {{{"name", "five"},
                     {"clip", "leaf_high_five"},
                     {"needs", "free"},
                     {"cues",
                      {{{"event", "high_five"},
                        {"release_m_s", {0.8, 1.2}},
                        {"at_m", {0.26, 0.6, 0.1}}}}}},
                    {{"name", "fan"},
                     {"clip", "leaf_fan"},
                     {"cues",
                      {{{"frame", 20}, {"hold", {"socket_leaf_L", "socket_leaf_R"}}},
                       {{"frame", 100}, {"release_m_s", {0.5, 0.9}}}}}}}},
                  {"finish", {{"clip", "pollen_sneeze"}}},
                  {"give_up", {{"clip", "leaf_flop"}}}}}}}};
    return k;
}

}  // namespace quenlo::maker
