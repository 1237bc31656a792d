// The props, one small model each, in toy units (the renderer scales a dish
// by 1.3, a ball by 1.4 and the dandelion by 3.08). A dish is a saucer node
// "prop_dish_saucer" and three pieces, each in its own node space; a ball is
// one root node (its pivot) with its parts as children; the suds are bubble
// nodes sharing one unit sphere, and one film node.

#include <cmath>
#include <glm/geometric.hpp>

#include "kinds/parts.hpp"

namespace quenlo::maker {

namespace {

// Takes the mesh by value and clears its skin flag, since a prop is placed by nodes and has no
// bones. A mesh carries one name and one material, so whatever shares them is appended before this
// call.
Mesh rigid(Mesh m, std::string name, std::string material) {
    m.name = std::move(name);
    m.material = std::move(material);
    m.attributes.skin = false;
    return m;
}

// Centred on its own origin: the node that shows it gives it its place, and in the foam its size
// too.
Mesh sphere(float radius, int nu = 24, int nv = 14) {
    return sample(superellipsoid(vec3(0.0f), vec3(radius)), Grid{.nu = nu, .nv = nv});
}

// Gathers a prop's meshes and nodes. They refer to each other by index into the two vectors, so
// entries are only ever appended; removing or reordering one would leave later indices pointing at
// the wrong mesh or parent.
struct Builder {
    Prop prop;
    // The index returned may be given to several nodes, as the foam does with its bubble.
    int mesh(Mesh m) {
        prop.meshes.push_back(std::move(m));
        return int(prop.meshes.size()) - 1;
    }
    // A parent of -1 makes a root. A child needs the index its parent's call returned, so parents
    // are added first. The quaternion (1, 0, 0, 0) has w first and is no rotation.
    int node(std::string name, int mesh_index, vec3 at = vec3(0.0f), int parent = -1,
             vec3 scale = vec3(1.0f)) {
        prop.nodes.push_back(
            PropNode{std::move(name), parent, at, glm::quat(1, 0, 0, 0), scale, mesh_index});
        return int(prop.nodes.size()) - 1;
    }
};

// A shallow saucer with a rolled rim, radius about 0.1.
Mesh saucer(float radius, const std::string& material) {
    // Points are (radius, height, unused): from the axis outward along the underside, over the
    // rim, and back to the axis on top, which gives the saucer thickness. Only the radii scale
    // with `radius`; the heights stay fixed, so for 0.1 or any other size the rim peaks at 0.02
    // and the middle of the top is at 0.01.
    auto profile = through({{0.0f, 0.004f, 0},
                            {radius * 0.6f, 0.0f, 0},
                            {radius * 0.95f, 0.012f, 0},
                            {radius, 0.02f, 0},
                            {radius * 0.9f, 0.018f, 0},
                            {radius * 0.6f, 0.008f, 0},
                            {0.0f, 0.01f, 0}});
    return rigid(sample(lathe([profile](float v) {
                            const vec3 p = profile(v);
                            return vec2(p.x, p.y);
                        }),
                        Grid{.nu = 48, .nv = 20, .flip = true}),
                 "prop_dish_saucer", material);
}

// Three pieces on a dish, each a mesh round its own origin.
void pieces(Builder& b, const std::array<Mesh, 3>& meshes, const std::array<std::string, 3>& names,
            float lift) {
    // Two places toward the front and one behind. The closest pair is about 0.059 apart, so
    // berries of radius 0.022 (0.044 across) do not touch; a wider piece needs these spread.
    // `lift` is the height of a piece's origin, not of its underside.
    const std::array<vec3, 3> at = {vec3(-0.042f, lift, 0.012f), vec3(0.042f, lift, 0.006f),
                                    vec3(0.0f, lift, -0.035f)};
    // The pieces are roots beside the saucer, not its children, so their places are in the prop's
    // space and do not follow the saucer node.
    for (int i = 0; i < 3; ++i)
        b.node(names[std::size_t(i)], b.mesh(meshes[std::size_t(i)]), at[std::size_t(i)]);
}

Prop dish() {
    Builder b;
    b.node("prop_dish_saucer", b.mesh(saucer(0.1f, "M_dish")));
    // The rim has its own material and so its own mesh, under a second node of the same name: a
    // search by name must expect both. The ring covers radii 0.09 to 0.104 and heights 0.012 to
    // 0.026, enclosing the saucer's edge at (0.1, 0.02).
    b.node("prop_dish_saucer",
           b.mesh(rigid(sample(torus({0, 0.019f, 0}, {0, 1, 0}, 0.097f, 0.007f, {1, 0, 0}),
                               Grid{.nu = 48, .nv = 10}),
                        "prop_dish_saucer", "M_dish_rim")));
    // The lift of 0.032 less the berry's radius of 0.022 puts the undersides at 0.01, the height
    // of the saucer's middle. Change one with the other.
    pieces(b,
           {rigid(sphere(0.022f), "prop_berry_raspberry", "M_berry_raspberry"),
            rigid(sphere(0.022f), "prop_berry_lime", "M_berry_lime"),
            rigid(sphere(0.022f), "prop_berry_sky", "M_berry_sky")},
           {"prop_berry_raspberry", "prop_berry_lime", "prop_berry_sky"}, 0.032f);
    return b.prop;
}

Prop marble() {
    Builder b;
    // The pivot is the marble's centre, one radius above the ground, so turning this node rolls
    // the marble in place and carries the swirl.
    const int root =
        b.node("prop_marble", b.mesh(rigid(sphere(0.045f, 32, 18), "prop_marble", "M_marble")),
               {0, 0.045f, 0});
    // Ring, tube and wave together reach at most 0.018 + 0.007 + 0.008 = 0.033 from the centre,
    // inside the marble's 0.045; larger values could poke through the glass.
    Mesh swirl = sample(torus(vec3(0.0f), {0.3f, 1.0f, 0.2f}, 0.018f, 0.007f, {1, 0, 0}),
                        Grid{.nu = 32, .nv = 8});
    // Three whole waves round the ring. The count must be whole, or the two ends would not meet
    // where the angle jumps from pi to -pi.
    for (auto& v : swirl.vertices)
        v.position.y += 0.008f * std::sin(3.0f * std::atan2(v.position.z, v.position.x));
    b.node("prop_marble_swirl",
           b.mesh(rigid(std::move(swirl), "prop_marble_swirl", "M_marble_swirl")), {0, 0, 0}, root);
    return b.prop;
}

Prop foam() {
    Builder b;
    // A unit sphere, so a node's scale is the bubble's radius.
    const int bubble = b.mesh(rigid(sphere(1.0f, 20, 12), "prop_foam_bubble", "M_foam"));
    const int film = b.mesh(rigid(sphere(1.0f, 20, 12), "prop_foam_film", "M_foam_film"));
    // A pile: a ring of larger bubbles on the ground, smaller ones above.
    int n = 0;
    for (int layer = 0; layer < 3; ++layer) {
        // Layers of 7, 5 and 3 bubbles, numbered 00 to 14 without a break.
        const int count = 7 - 2 * layer;
        for (int k = 0; k < count; ++k) {
            // Each layer is turned by half of its own step per layer: the second by half a step,
            // the third by a whole one, which lands it on the same three angles as no turn.
            const float a = 2 * pi * (float(k) + 0.5f * float(layer)) / float(count);
            // Radii run 0.045, 0.037, 0.029 while the rings narrow 0.06, 0.04, 0.02, so the pile
            // tapers upward.
            const float r = 0.045f - 0.008f * float(layer);
            const float spread = 0.06f - 0.02f * float(layer);
            // The lowest bubbles' centres are one radius up, which rests them on the ground before
            // their sizes are varied. Squeezing z by 0.6 makes the pile shallower than it is wide.
            const vec3 at{spread * std::cos(a), r + 0.045f * float(layer),
                          spread * std::sin(a) * 0.6f};
            // The zero keeps the names in number order when sorted as text. The size varies by up
            // to a tenth either way, hashed from the bubble's number, so a bubble keeps its size
            // from one build to the next.
            b.node("prop_foam_" + std::string(n < 10 ? "0" : "") + std::to_string(n), bubble, at,
                   -1, vec3(r * (0.9f + 0.2f * hash(n, 3))));
            ++n;
        }
    }
    b.node("prop_foam_top", bubble, {0.0f, 0.14f, 0.0f}, -1, vec3(0.028f));
    // Unlike the bubbles, the film stays at scale 1: a sphere of radius 1 round the origin, about
    // nine times the pile's half width.
    b.node("prop_foam_film", film, {0.0f, 0.0f, 0.0f}, -1, vec3(1.0f));
    return b.prop;
}

Prop crystals() {
    Builder b;
    // Exponents well below 1 square the ellipsoid off into a slab. It spans heights 0 to 0.016 and
    // keeps the saucer's node name, as the other dishes do.
    Mesh slate = sample(superellipsoid({0, 0.008f, 0}, {0.1f, 0.008f, 0.075f}, 0.4f, 0.35f),
                        Grid{.nu = 40, .nv = 12});
    b.node("prop_dish_saucer", b.mesh(rigid(std::move(slate), "prop_dish_saucer", "M_slate")));
    std::array<Mesh, 3> shards;
    for (int i = 0; i < 3; ++i) {
        // The shard runs from 0.02 below its origin to about 0.02 above. The x lean is -0.15, 0
        // and 0.15, so the outer two tip away from each other.
        Mesh m = prism({0, -0.02f, 0}, {0.15f * float(i - 1), 1.0f, 0.1f}, 0.009f, 0.04f, 0.35f, 6,
                       0.5f * float(i));
        shards[std::size_t(i)] = rigid(std::move(m), "prop_bite_" + std::to_string(i), "M_shard");
    }
    // Lifted 0.036, a shard whose base is 0.02 below its origin starts at 0.016, exactly the
    // slate's top.
    pieces(b, shards, {"prop_bite_0", "prop_bite_1", "prop_bite_2"}, 0.036f);
    return b.prop;
}

// The root sits radii.y above the ground, so the ball rests on it and turns about its own centre.
// `e` rounds both ways alike: 1 is an ellipsoid, less is boxier.
Prop ball(const std::string& name, const std::string& material, vec3 radii, float e = 1.0f) {
    Builder b;
    b.node(name,
           b.mesh(rigid(sample(superellipsoid(vec3(0.0f), radii, e, e), Grid{.nu = 32, .nv = 18}),
                        name, material)),
           {0, radii.y, 0});
    return b.prop;
}

Prop feather() {
    Builder b;
    // The vane: u along the feather (0 at the quill, 1 at the tip), v across.
    auto vane = [](float u, float v) {
        const float along = u;
        // The width grows from nothing at the quill and closes again at along = 1 / 1.1, about
        // 0.91. The min holds the sine at pi; past it the sine would go negative and swap the two
        // edges. Halfway along, the half width is about 0.017.
        const float half =
            0.022f * std::sin(pi * std::min(along * 1.1f, 1.0f)) * (0.6f + 0.4f * along);
        const float across = (v - 0.5f) * 2.0f * half;
        // The sheet arches along its length, and the squared term lifts both edges alike.
        return vec3(-0.06f + 0.12f * along,
                    0.004f + 0.01f * std::sin(pi * along) + 0.15f * across * across, across);
    };
    Mesh m = sample(vane, Grid{.nu = 30, .nv = 8});
    // The vane is an open sheet without thickness, so a flipped copy gives the other side its own
    // faces.
    Mesh back = sample(vane, Grid{.nu = 30, .nv = 8, .flip = true});
    m.append(back);
    m.attributes.uv0 = true;
    const int root = b.node(
        "prop_feather", b.mesh(rigid(std::move(m), "prop_feather", "M_feather")), {0, 0.01f, 0});
    // Starts 0.015 before the vane, leaving a bare stem, and thins to 0.3 of its first radius at
    // the tip.
    Mesh quill =
        sample(tube(through({{-0.075f, 0.002f, 0}, {-0.02f, 0.008f, 0}, {0.06f, 0.012f, 0}}),
                    [](float s) { return 0.0022f * (1.0f - 0.7f * s); }),
               Grid{.nu = 8, .nv = 16});
    b.node("prop_feather_quill", b.mesh(rigid(std::move(quill), "prop_feather_quill", "M_quill")),
           {0, 0, 0}, root);
    return b.prop;
}

Prop juice() {
    Builder b;
    // The same out-and-back section as the saucer, with a floor rising from 0.006 at the middle.
    Mesh tray = sample(lathe([](float v) {
                           const vec3 p = through({{0.0f, 0.0f, 0},
                                                   {0.1f, 0.0f, 0},
                                                   {0.108f, 0.014f, 0},
                                                   {0.1f, 0.016f, 0},
                                                   {0.0f, 0.006f, 0}})(v);
                           return vec2(p.x, p.y);
                       }),
                       Grid{.nu = 48, .nv = 16, .flip = true});
    b.node("prop_dish_saucer", b.mesh(rigid(std::move(tray), "prop_dish_saucer", "M_tray")));
    std::array<Mesh, 3> boxes;
    for (int i = 0; i < 3; ++i) {
        Mesh box = sample(superellipsoid(vec3(0.0f), {0.011f, 0.0175f, 0.008f}, 0.2f, 0.2f),
                          Grid{.nu = 24, .nv = 14});
        // The straw starts at 0.016, just under the box's top at 0.0175, so its open end is
        // hidden, then bends toward +x.
        Mesh straw = sample(
            tube(through({{0.004f, 0.016f, 0.0f}, {0.004f, 0.026f, 0.0f}, {0.009f, 0.031f, 0.0f}}),
                 [](float) { return 0.0012f; }),
            Grid{.nu = 8, .nv = 10});
        box.append(straw);
        boxes[std::size_t(i)] = rigid(std::move(box), "prop_bite_" + std::to_string(i), "M_juice");
    }
    pieces(b, boxes, {"prop_bite_0", "prop_bite_1", "prop_bite_2"}, 0.034f);
    return b.prop;
}

Prop watering_can() {
    Builder b;
    b.node("prop_dish_saucer", b.mesh(saucer(0.1f, "M_saucer")));
    // A flat disc: u is the angle and v the distance from the middle. Its height of 0.0125 clears
    // the saucer's inside, which is at 0.01 in the middle; any lower and the two would meet.
    Mesh puddle = sample(
        [](float u, float v) {
            const float a = 2 * pi * u;
            return vec3(0.055f * v * std::cos(a), 0.0125f, 0.055f * v * std::sin(a));
        },
        Grid{.nu = 32, .nv = 6, .flip = true});
    b.node("prop_dish_saucer", b.mesh(rigid(std::move(puddle), "prop_dish_saucer", "M_water")));
    std::array<Mesh, 3> cans;
    for (int i = 0; i < 3; ++i) {
        // With the lift of 0.026 below, the can's underside is at 0.013, just above the puddle.
        Mesh can = sample(superellipsoid({0, 0.0f, 0}, {0.013f, 0.013f, 0.013f}, 0.45f, 0.5f),
                          Grid{.nu = 20, .nv = 12});
        for (auto& v : can.vertices)
            v.colour = {1.0f, 1.0f, 1.0f, 1.0f};
        // Begins inside the can's body, as the handle's ring also dips into it, so no gap shows at
        // the joins.
        Mesh spout =
            sample(tube(through({{0.01f, -0.004f, 0}, {0.02f, 0.004f, 0}, {0.026f, 0.013f, 0}}),
                        [](float) { return 0.0022f; }),
                   Grid{.nu = 8, .nv = 10});
        Mesh handle = sample(torus({-0.012f, 0.004f, 0}, {0, 0, 1}, 0.008f, 0.0018f, {1, 0, 0}),
                             Grid{.nu = 16, .nv = 6});
        // Red is 0.6 here against 1.0 on the body: the only mark that tells them apart, as all
        // share one mesh and material. It has to be set before the append, after which the
        // vertices are mixed.
        for (auto* part : {&spout, &handle}) {
            for (auto& v : part->vertices)
                v.colour = {0.6f, 1.0f, 1.0f, 1.0f};
            can.append(*part);
        }
        cans[std::size_t(i)] = rigid(std::move(can), "prop_bite_" + std::to_string(i), "M_can");
    }
    pieces(b, cans, {"prop_bite_0", "prop_bite_1", "prop_bite_2"}, 0.026f);
    return b.prop;
}

Prop dandelion() {
    Builder b;
    Mesh seeds = sphere(0.006f, 12, 8);
    // Seeds: thin stalks out from the head in every direction, evenly by a
    // golden-angle spiral.
    for (int k = 0; k < 70; ++k) {
        // Equal steps in height give equal areas on a sphere. The half step keeps the ends off the
        // poles: y runs from 0.986 down to -0.986, so r never reaches zero.
        const float y = 1.0f - 2.0f * (float(k) + 0.5f) / 70.0f;
        const float r = std::sqrt(1.0f - y * y);
        const float a = float(k) * 2.39996f;
        const vec3 d{r * std::cos(a), y, r * std::sin(a)};
        // Stalks start at 0.005, inside the head of radius 0.006, and stop at 0.021, short of the
        // puff at 0.025.
        seeds.append(sample(tube(through({d * 0.005f, d * 0.021f}), [](float) { return 0.0007f; }),
                            Grid{.nu = 4, .nv = 4}));
    }
    // The stem ends 0.05 below the head, the same distance the root node is raised, so its foot
    // stands on the ground.
    seeds.append(sample(tube(through({{0, -0.005f, 0}, {0.002f, -0.03f, 0}, {0.0f, -0.05f, 0}}),
                             [](float) { return 0.0012f; }),
                        Grid{.nu = 6, .nv = 10}));
    const int root =
        b.node("prop_dandelion", b.mesh(rigid(std::move(seeds), "prop_dandelion", "M_puff_seed")),
               {0, 0.05f, 0});
    Mesh shell = sphere(0.025f, 28, 16);
    // Patches where the noise falls below 0.35 get green 0.3, the rest 1. The test is made per
    // vertex, so the sphere's grid limits how fine a patch can be.
    for (auto& v : shell.vertices)
        v.colour = {1.0f, noise(vec2(v.uv0.x * 20.0f, v.uv0.y * 10.0f), 51) < 0.35f ? 0.3f : 1.0f,
                    1.0f, 1.0f};
    b.node("prop_dandelion_puff", b.mesh(rigid(std::move(shell), "prop_dandelion_puff", "M_puff")),
           {0, 0, 0}, root);
    return b.prop;
}

}  // namespace

// Pairs each file name with its freshly built prop. The key must match the kind's own key exactly;
// an unknown one gives an empty list rather than an error.
std::vector<std::pair<std::string, Prop>> props_of(std::string_view key) {
    if (key == "jelly")
        return {
            {"prop_dish.glb", dish()}, {"prop_marble.glb", marble()}, {"prop_foam.glb", foam()}};
    if (key == "verazuv")
        return {
            {"prop_crystals.glb", crystals()},
            {"prop_pebble.glb", ball("prop_pebble", "M_pebble", {0.05f, 0.034f, 0.044f}, 0.9f)}};
    if (key == "vuvev")
        return {{"prop_yarn.glb", ball("prop_yarn", "M_yarn", vec3(0.045f))},
                {"prop_feather.glb", feather()}};
    if (key == "zerov")
        return {{"prop_juice.glb", juice()},
                {"prop_beachball.glb", ball("prop_beachball", "M_beachball", vec3(0.05f))}};
    if (key == "zuvur")
        return {{"prop_watering_can.glb", watering_can()}, {"prop_dandelion.glb", dandelion()}};
    return {};
}

}  // namespace quenlo::maker
