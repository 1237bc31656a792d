#pragma once
// Where the creature waits off stage and comes in: the room a rectangle of
// the screen gives its footprint, the backstage area of a screen, the kinds'
// peek depths and entrance styles, and what the core follows after the
// creature comes in.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "app/ticker.hpp"
#include "behavior/entrance.hpp"
#include "creature/footprint.hpp"
#include "ui/displays.hpp"

namespace quenlo::app::backstage {

// The x range and the height a footprint may use standing on the bottom of
// `place` (a visible frame, a stage or a case).
struct Span {
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
};
// A place narrower than the footprint's margins gives the one x that puts
// the body under its middle, so the range is never reversed.
Span span_of(const ui::displays::Rect& place, const creature::footprint::Footprint& footprint);

struct Area {
    double left = 0.0;  // the creature's x range on the screen
    double right = 0.0;
    double top = 0.0;  // the height above the ground it may use
    // Only where another screen adjoins and the visible frame reaches the edge.
    ui::displays::Openings openings;
    double x = 0.0;              // where the creature comes in or goes off
    ui::displays::Rect visible;  // the screen's visible frame

    double ground() const { return visible.y; }
};

// The area on the screen under (px, py), or the nearest screen; its x is
// under `centre_x` when given, else under the visible frame's middle. None
// without screens.
std::optional<Area> area_of(std::span<const ui::displays::Display> screens, double px, double py,
                            std::optional<double> centre_x,
                            const creature::footprint::Footprint& footprint);

// How much of the kind shows when it peeks from backstage, 0..1.
double peek_depth(std::string_view kind);
// The kind's way of making its entrance (`behavior::entrance::Mode`).
behavior::entrance::Mode entrance_style(std::string_view kind);

// Where the creature stands when a welcome ends: out in front (backstage or
// on stage), in the welcome's case, already leaving the case, or nowhere the
// core must wait for.
enum class PeekPlace : std::uint8_t { Front, InCase, LeavingCase, Elsewhere };
struct PeekState {
    PeekPlace place = PeekPlace::Front;
    ui::displays::Rect case_rect;
};

// What follows the creature's arrival: coming in (from the case, which is
// its ground meanwhile), or stepping off the case to the floor under it, then
// arrived; with a deadline while the pocket shows.
struct ComingIn {
    ui::displays::Rect case_rect;
};
// Off the welcome's case to the screen's floor. The tick the welcome ends in
// took its room on the case; the next tick's room stands on the screen's
// floor, and the step down starts there. Then the core waits for the
// creature to land, or to be let go and land.
struct SteppingOff {
    enum class Phase : std::uint8_t { EndingTick, Starting, Falling };
    Phase phase = Phase::EndingTick;
};
// How the creature comes in: by its kind's entrance from backstage, or
// appearing on the floor under the place it left (a welcome's case it stood
// in: it arrives from there, not from the screen's edge).
enum class ComeIn : std::uint8_t { FromBackstage, WhereItLeft };
struct Arrived {
    std::optional<ticker::Instant> deadline;
};
struct Arrival {
    std::variant<ComingIn, SteppingOff, Arrived> stage = Arrived{};
    bool show_pocket = false;
};

}  // namespace quenlo::app::backstage
