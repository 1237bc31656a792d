/*
 * Finds named places on a creature's skeleton and projects them into the drawn view. spots(),
 * grips() and grip_kind() need only the asset and resolve names to joint anchors; reach() and
 * grip() then pose those anchors with a given frame through place(), and reaches() tests a point
 * against the result. The position of a name in the tables below is its index in the resolved
 * arrays, so both stages must agree on the order.
 */
#include "ui/creature/stage/grips.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace quenlo::ui::creature_view {
namespace {

// Each radius is in model metres; reach() scales it to points with the frame.
constexpr std::array<std::pair<std::string_view, float>, 5> SPOTS{{
    {"socket_cling_top", 0.075f},
    {"socket_hand_L", 0.06f},
    {"socket_hand_R", 0.06f},
    {"antenna_04", 0.04f},
    {"antenna_02", 0.04f},
}};

// grip_kind() and grip() address these by number: 0 and 1 the hands, 2 the film, 3 the mouth, 4
// and 5 the leaves, 6 and 7 the palms. Reordering the table means changing both.
constexpr std::array<std::string_view, 8> GRIPS{
    "socket_hand_L", "socket_hand_R", "film_center",   "socket_mouth",
    "socket_leaf_L", "socket_leaf_R", "socket_palm_L", "socket_palm_R",
};

bool has_socket(const creature::asset::CreatureAsset& asset, std::string_view name) {
    return std::any_of(asset.sockets.begin(), asset.sockets.end(),
                       [&](const auto& s) { return s.name == name; });
}

// The frame's pitch of 6 degrees about the pivot (0, 0, k), before the
// window offset, as the frame uniforms tilt the model.
glm::dmat4 view_of(double s) {
    // The pivot height follows the model's scale; a tiny, NaN or infinite scale takes a small
    // fixed height, which keeps the matrix finite.
    const double k = (s > 0.001 && std::isfinite(s)) ? 0.09 * s : 9.000001e-5;
    const double a = 6.0 * M_PI / 180.0;
    glm::dmat4 v(1.0);
    v[1] = glm::dvec4(0, std::cos(a), std::sin(a), 0);
    v[2] = glm::dvec4(0, -std::sin(a), std::cos(a), 0);
    // Translation left over from moving the pivot to the origin, rotating and moving it back, so
    // (0, 0, k) maps to itself.
    v[3] = glm::dvec4(0, k * std::sin(a), k * (1 - std::cos(a)), 1);
    return v;
}

// Length of the model matrix's first column, which is its scale along x: a model scaled by 200
// gives 200, and a 0.06 radius becomes 12 points.
double points_per_metre(const creature::frame::CreatureFrame& frame) {
    return glm::length(glm::dvec3(frame.model[0]));
}

}  // namespace

std::optional<Anchor> find_anchor(const creature::asset::CreatureAsset& asset,
                                  std::string_view name, float radius) {
    std::optional<std::uint32_t> joint;
    glm::vec3 local(0.0f);
    for (const auto& socket : asset.sockets) {
        if (socket.name == name) {
            joint = socket.bone;
            local = socket.offset.translation;
            break;
        }
    }
    // A socket wins over a joint of the same name; a joint found this way has no local offset, so
    // the anchor is the joint's own origin.
    if (!joint) {
        const auto& joints = asset.skeleton.joints;
        for (std::size_t i = 0; i < joints.size(); ++i) {
            if (joints[i].name == name) {
                joint = static_cast<std::uint32_t>(i);
                break;
            }
        }
    }
    if (!joint || *joint >= asset.skeleton.joints.size()) {
        return std::nullopt;
    }
    // The anchor is stored in bind-pose model space, because the skin matrix that place() applies
    // expects positions there.
    const glm::mat4 bind = glm::inverse(asset.skeleton.joints[*joint].inverse_bind);
    const glm::vec4 p = bind * glm::vec4(local, 1.0f);
    return Anchor{*joint, glm::vec3(p), radius};
}

Spots spots(const creature::asset::CreatureAsset& asset) {
    Spots out;
    for (std::size_t i = 0; i < SPOTS.size(); ++i) {
        out[i] = find_anchor(asset, SPOTS[i].first, SPOTS[i].second);
    }
    return out;
}

Grips grips(const creature::asset::CreatureAsset& asset) {
    Grips out;
    for (std::size_t i = 0; i < GRIPS.size(); ++i) {
        out[i] = find_anchor(asset, GRIPS[i]);
    }
    return out;
}

// The first match wins, so the order of the tests matters: an asset with a film centre is Film
// even if it also has leaves or palms. Mouth and Hands each require a further socket besides the
// grip's own.
GripKind grip_kind(const creature::asset::CreatureAsset& asset, const Grips& g) {
    if (g[2]) {
        return GripKind::Film;
    }
    if (g[3] && has_socket(asset, "socket_tail_tip")) {
        return GripKind::Mouth;
    }
    if (g[0] && has_socket(asset, "socket_glasses")) {
        return GripKind::Hands;
    }
    if (g[4] && g[5]) {
        return GripKind::Leaves;
    }
    if (g[6] && g[7]) {
        return GripKind::Palms;
    }
    return GripKind::None;
}

std::optional<Point> place(const creature::frame::CreatureFrame& frame, const Anchor& anchor) {
    // A frame with fewer skin matrices than the anchor's joint needs gives no point.
    if (anchor.joint >= frame.skin.size()) {
        return std::nullopt;
    }
    const glm::dmat4 m = view_of(points_per_metre(frame)) * glm::dmat4(frame.model) *
                         glm::dmat4(frame.skin[anchor.joint]);
    const glm::dvec4 p = m * glm::dvec4(glm::dvec3(anchor.position), 1.0);
    return Point{p.x, p.y};
}

Reach reach(const creature::frame::CreatureFrame& frame, const Spots& spots) {
    Reach out;
    const double s = points_per_metre(frame);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (!spots[i]) {
            // A missing spot leaves its slot empty, which keeps the later indices in line with
            // SPOTS.
            continue;
        }
        if (const auto p = place(frame, *spots[i])) {
            out[i] = Spot{*p, spots[i]->radius * s};
        }
    }
    return out;
}

std::optional<Grip> grip(const creature::frame::CreatureFrame& frame, const Grips& g, GripKind kind,
                         bool facing) {
    const auto at = [&](std::size_t i) -> std::optional<Point> {
        return g[i] ? place(frame, *g[i]) : std::nullopt;
    };
    const std::size_t near_hand = facing ? 0 : 1;
    const std::size_t far_hand = facing ? 1 : 0;
    const auto one = [&](std::optional<Point> p) -> std::optional<Grip> {
        if (!p) {
            return std::nullopt;
        }
        return Grip{false, {}, *p, 0.0, kind};
    };
    switch (kind) {
        case GripKind::None:
            return one(at(near_hand));
        case GripKind::Film:
            return one(at(2));
        case GripKind::Mouth:
        case GripKind::Hands: {
            const auto near = at(near_hand);
            const auto other = kind == GripKind::Mouth ? at(3) : at(far_hand);
            // Without the near hand the other point serves as a single grip; without the other
            // point there is no grip at all.
            if (!near) {
                return one(other);
            }
            if (!other) {
                return std::nullopt;
            }
            return Grip{true, *near, *other, 0.0, kind};
        }
        case GripKind::Leaves: {
            const auto l = at(4);
            const auto r = at(5);
            if (!l || !r) {
                return std::nullopt;
            }
            // Ordering the ends by x keeps the angle between -90 and 90 degrees: leaves at (10, 4)
            // and (2, 4) give 0, not a half turn.
            const Point lo = l->x <= r->x ? *l : *r;
            const Point hi = l->x <= r->x ? *r : *l;
            return Grip{false,
                        {},
                        {(l->x + r->x) / 2, (l->y + r->y) / 2},
                        std::atan2(hi.y - lo.y, hi.x - lo.x),
                        kind};
        }
        default:
            return one(at(facing ? 6 : 7));
    }
}

bool reaches(const Reach& reach, double x, double y) {
    for (const auto& spot : reach) {
        // The rim counts as a hit: a spot at (10, 10) with radius 5 reaches (13, 14).
        if (spot && std::hypot(x - spot->at.x, y - spot->at.y) <= spot->radius) {
            return true;
        }
    }
    return false;
}

void copy_frame(creature::frame::CreatureFrame& to, const creature::frame::CreatureFrame& from) {
    // A vector's copy assignment keeps its storage when it is large enough.
    to = from;
}

}  // namespace quenlo::ui::creature_view
