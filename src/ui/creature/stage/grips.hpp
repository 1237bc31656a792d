#pragma once
// Where on screen the creature's hands (or mouth, film, leaves, palms) and
// its reaching parts are in a frame: anchors found on the model once when it
// loads, carried through the frame's skinning every frame. Window points are
// relative to the creature's drawing origin, y up.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

// clang-format off
// Qt's "slots" keyword macro would break the frame record's field of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "creature/asset.hpp"
#include "creature/frame.hpp"

namespace quenlo::ui::creature_view {

// A point on a joint, in model space in the bind pose (metres).
struct Anchor {
    std::uint32_t joint = 0;
    glm::vec3 position{0.0f};
    float radius = 0.0f;  // metres
};

// A socket of that name (its local position), else a joint of that name
// (its origin); none without either or with a joint out of range.
[[nodiscard]] std::optional<Anchor> find_anchor(const creature::asset::CreatureAsset& asset,
                                                std::string_view name, float radius = 0.0f);

using Spots = std::array<std::optional<Anchor>, 5>;
using Grips = std::array<std::optional<Anchor>, 8>;

// The reach spots: cling top, both hands, two antenna joints.
[[nodiscard]] Spots spots(const creature::asset::CreatureAsset& asset);
// The grip anchors: hands, film centre, mouth, leaves, palms.
[[nodiscard]] Grips grips(const creature::asset::CreatureAsset& asset);

enum class GripKind : std::uint8_t {
    None = 0,
    Film = 1,
    Mouth = 2,
    Hands = 3,
    Leaves = 4,
    Palms = 5
};

[[nodiscard]] GripKind grip_kind(const creature::asset::CreatureAsset& asset, const Grips& grips);

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the carried thing is held: one point (b), or two (a and b).
struct Grip {
    bool two = false;
    Point a;  // only with two points
    Point b;
    double angle = 0.0;  // radians; leaves only
    GripKind kind = GripKind::None;
    friend bool operator==(const Grip&, const Grip&) = default;
};

struct Spot {
    Point at;
    double radius = 0.0;  // points
    friend bool operator==(const Spot&, const Spot&) = default;
};
using Reach = std::array<std::optional<Spot>, 5>;

// The anchor's window point in the frame; none past the frame's joints.
[[nodiscard]] std::optional<Point> place(const creature::frame::CreatureFrame& frame,
                                         const Anchor& anchor);

[[nodiscard]] Reach reach(const creature::frame::CreatureFrame& frame, const Spots& spots);

// `facing` is true when the scene faces right (facing 0 or more): the near
// anchors are then the left-side ones.
[[nodiscard]] std::optional<Grip> grip(const creature::frame::CreatureFrame& frame,
                                       const Grips& grips, GripKind kind, bool facing);

// Whether the point lies within a spot's radius (edges in).
[[nodiscard]] bool reaches(const Reach& reach, double x, double y);

// Makes `to` equal to `from`, reusing its lists' storage.
void copy_frame(creature::frame::CreatureFrame& to, const creature::frame::CreatureFrame& from);

}  // namespace quenlo::ui::creature_view
