#pragma once
// The thing the creature carries, drawn as small paper sheets in its hands:
// where the stack rests each frame, how newly caught things fly in, keeping
// it inside the window, and the drawing of sheets, stack and count badge.
// Coordinates are the window's drawing coordinates: points, y up.

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "creature/footprint.hpp"

class QPainter;

namespace quenlo::ui::held {

// What the sheets show: shared by the window and its drawing.
struct Look {
    std::uint64_t count = 0;
    std::optional<QImage> thumbnail;  // the picture of the first carried file
    std::uint8_t kind = 0;            // 0 file, 1 folder, 2 image, 3 link, 4 text

    // The picture file's image; none when it cannot be read or decoded.
    [[nodiscard]] static std::optional<QImage> thumb_at(const std::string& path);
};

struct Vec {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Vec&, const Vec&) = default;
};

// Where the front sheet rests.
struct Rest {
    bool two_hands = false;
    Vec catch_point;
    Vec position;
    double scale = 1.0;
    double angle = 0.0;  // radians
    Vec badge;           // the count badge's centre relative to the position
    Vec arrival;
    double arrival_angle = 0.0;
    std::uint8_t style = 0;  // 0 to 5
};

// The creature's side of the hold.
struct Body {
    double unit = creature::footprint::unit_points;  // the footprint unit, points
    Vec carry;                                       // used without a hand hold
    double width = 0.0;                              // the view's width, for mirroring
    double second_hand_x = 0.0;
};
enum class HoldKind : std::uint8_t { Hold = 0, ThroughArrival = 1, None = 2 };
struct Hold {
    HoldKind kind = HoldKind::None;
    Vec point;
    Vec arrival;
    double angle = 0.0;
    std::uint8_t style = 0;
};

struct Sheet {
    double width = 0.0;
    double height = 0.0;
};

[[nodiscard]] Rest rest(const Body& body, const Hold& hold, const Sheet& sheet, bool still,
                        double facing, double time);

// Things flying into the hands.
struct Fly {
    enum class State : std::uint8_t { Flying = 0, FadingIn = 1, None = 2 };
    State state = State::None;
    double start = 0.0;           // seconds, the window's clock
    std::uint64_t held = 0;       // held before this catch
    std::uint64_t in_flight = 0;  // caught now
    Vec source;                   // where they were dropped
};

struct Slot {
    bool present = false;
    Vec at;
    double scale = 1.0;
    double angle = 0.0;
    friend bool operator==(const Slot&, const Slot&) = default;
};

struct Placement {
    std::array<Slot, 8> flying{};
    bool ring = false;
    double ring_progress = 0.0;
    Vec position;
    double scale = 1.0;
    double angle = 0.0;
    double alpha = 1.0;
    std::uint64_t count = 0;
    Vec badge;
    std::uint8_t sheets = 0;
    bool settled = true;
    friend bool operator==(const Placement&, const Placement&) = default;
};

[[nodiscard]] Placement pose(const Fly& fly, const Rest& rest, std::uint64_t held, bool still,
                             double now);

struct Area {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
[[nodiscard]] Placement kept_in(const Placement& placement, const Area& area, const Sheet& sheet,
                                double floor);

// Draws the placement in a y-up painter (the caller shifts it to the drawing
// origin), in the current habitat's light colours.
void draw(QPainter& painter, const Look& look, const Placement& placement, const Sheet& sheet);
// One sheet centred on the origin.
void sheet(QPainter& painter, std::uint8_t kind, const std::optional<QImage>& thumbnail,
           const Sheet& size);

// The badge text: the count, "99+" from 100.
[[nodiscard]] std::string count_text(std::uint64_t count);

}  // namespace quenlo::ui::held
