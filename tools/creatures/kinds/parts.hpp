#pragma once
// Parts several kinds share: eye lenses laid on an ellipsoid, limbs as tubes
// bound along their bones, faceted prisms, flat ribbons, surfaces of
// revolution, the mask atlas's tiles, and the usual arm and leg bones.

#include <string>
#include <vector>

#include "kinds/kinds.hpp"

namespace quenlo::maker {

// A point of the ellipsoid (centre, radii) at a yaw (round y, 0 at the front,
// toward +x) and a pitch (up from the middle), both radians.
vec3 on_ellipsoid(vec3 centre, vec3 radii, float yaw, float pitch);
vec3 ellipsoid_normal(vec3 centre, vec3 radii, vec3 p);

// An eye lens laid on a body surface round its point (u0, v0): half extents
// in the surface's parameters (the renderer's lens is 1.25 times taller than
// wide), raised off the surface by `lift` and domed by `dome` metres. uv0
// spans the lens; COLOR_0.b and .a carry the body's normal under it.
Mesh eye_lens(const SurfaceFn& body, float u0, float v0, float half_u, float half_v, float lift,
              float dome, int side);
// The outward normal of a surface at (u, v).
vec3 normal_of(const SurfaceFn& body, float u, float v);

// A limb: a tube through the points, bound to the chain's bones, each bone
// taking the stretch from its head to the next bone's head.
struct ChainBone {
    std::uint16_t joint;
    vec3 from, to;
};
Mesh limb(const std::string& name, const std::string& material, std::vector<vec3> points,
          float radius_from, float radius_to, const std::vector<ChainBone>& chain, int nu = 14,
          int nv = 12);

// A prism with `sides` flat faces from `base` along `axis`, `length` long,
// with a pointed tip over its last `tip` fraction; flat normals.
Mesh prism(vec3 base, vec3 axis, float radius, float length, float tip, int sides, float twist);

// Puts every vertex's uv0 into one 0.25 tile of the atlas's upper half (tile
// `index` 0..7, row by row), keeping the mesh's own (u, v) inside it, and the
// tile's corner into uv1.
void into_tile(Mesh& mesh, int index);

// Puts uv0 into the atlas's lower half: u across, v from the top (0.5) down (1).
void into_lower_half(Mesh& mesh);

// Sets every vertex colour by a function of the vertex.
void colour_by(Mesh& mesh, const std::function<vec4(const Vertex&)>& colour);

// A surface of revolution round the y axis: `profile(v)` gives (radius, y),
// v from the bottom's middle to the top; u from the back round to the back.
SurfaceFn lathe(std::function<vec2(float v)> profile);

// A superellipsoid whose u seam is at the back (u = 0.5 faces front).
SurfaceFn shell(vec3 centre, vec3 radii, float e_round = 1.0f, float e_up = 1.0f);

// Arms (upper, fore, hand) and legs (leg, foot) on both sides, mirrored from
// the left side's points; bones named arm_L_01, arm_L_02, hand_L, leg_L, foot_L.
struct LimbPoints {
    vec3 shoulder, elbow, wrist, hand_tip, hip, ankle;
};
void add_limbs(Creature& creature, const std::string& parent, const LimbPoints& left);

// Which part a limb's vertex is, in COLOR_0.b, as the shading of the cat, the
// melon and the sprig tells them apart; COLOR_0.a runs along the part.
inline constexpr float part_arm = 0.125f, part_hand = 0.25f, part_leg = 0.375f, part_tail = 0.625f,
                       part_ear = 0.875f;
vec4 part_colour(const Vertex& v, float part);
// Colours a limb's mesh as `part` and puts it into its atlas tile.
Mesh as_part(Mesh mesh, float part, int tile);

// A rounded part (a hand, a foot) bound to one bone.
Mesh knob(const Creature& creature, const std::string& bone, const std::string& material,
          vec3 centre, vec3 radii, float e = 1.0f);
// One side's arm: a tube from `root` (inside the body) through the shoulder,
// elbow and wrist, bound to the upper arm and the forearm.
Mesh arm_tube(const Creature& creature, int side, const std::string& material, vec3 root,
              const LimbPoints& left, float radius_from, float radius_to);
// Binds a body shell to the trunk: the cog everywhere, the crown rising
// between two heights, the belly below two others.
void bind_trunk(const Creature& creature, Mesh& body, vec2 crown_from_to, vec2 belly_to_from);

// Both eyes on a body surface, mirrored about its front (u = 0.5), each
// bound to its eye bone.
void add_eyes(Creature& creature, const SurfaceFn& body, float u_off, float v0, float half_u,
              float half_v, float lift, float dome);

// A point of the left side moved to `side` (0 left, 1 right).
inline vec3 on_side(int side, vec3 p) {
    return side == 0 ? p : mirrored(p);
}

// A texel of the atlas's upper half: its tile (0..7) and its place in the
// tile's inner part (0..1 both ways), as `into_tile` lays meshes out.
struct TileTexel {
    int tile;
    vec2 local;
};
TileTexel atlas_texel(float u, float v);

// A value hashed from integer coordinates, in [0, 1).
float hash(int x, int y, int seed = 0);
// Smooth value noise of a 2-D point.
float noise(vec2 p, int seed = 0);

}  // namespace quenlo::maker
