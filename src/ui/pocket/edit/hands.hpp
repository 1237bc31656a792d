#pragma once
// The editor's pointer gestures without their views: dragging a card to
// another cell and resizing it by its grip. A gesture never changes the
// pocket while it runs; it shows a preview arrangement, and only the release
// sends one edit, so that one gesture is one undo step. Every event gives
// back what the frame is to do with its views (`Outcome`); the frame runs it
// after the call, since a relayout reads the gesture again.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "module/pocket/edit.hpp"
#include "module/pocket/slot.hpp"
#include "ui/pocket/edit/cells.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket/layout.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::pocket::edit {

namespace mp = module::pocket;

// The phase of a pointer press on a mark.
enum class Press : std::uint8_t { Down, Moved, Up };

// An arrangement shown instead of the profile's own while a gesture runs.
struct Preview {
    std::vector<mp::Slot> slots;
    mp::Grid grid;
    friend bool operator==(const Preview&, const Preview&) = default;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Moving a card.
struct Drag {
    struct Dwell {
        std::size_t landing = 0;
        double since = 0;
    };
    std::optional<Dwell> dwell;  // a landing waiting for its tenth of a second
    mp::CardId card;
    std::vector<std::pair<mp::At, Point>> landings;  // with the centre of the span there
    std::size_t slot = 0;
    Point start;
    Point grab;  // the pointer from the card's origin
    Point origin;
    Point size;  // width, height
    Point last;
    double last_time = 0;
    double velocity = 0;  // smoothed, points per second across
    mp::Size span;
    mp::At target;
    bool lifted = false;
    bool outside = false;
};

// Resizing a card by its grip.
struct Grip {
    mp::CardId card;
    cells::Cells cells;
    std::size_t slot = 0;
    Point start;
    layout::Rect rect;  // the card's at the press
    mp::At at;
    mp::Size from_span;
    mp::Size span;
    bool started = false;
    bool blocked = false;  // the last wanted size found no room
};

using Gesture = std::variant<Drag, Grip>;

// What the gestures read of the frame at each event.
struct Scene {
    const EditData& data;
    const EditTexts& texts;
    bool holding = false;   // a card is held with the keyboard
    bool too_soon = false;  // the echo window of the last send is open
    std::span<const std::pair<std::size_t, layout::Rect>> card_frames;
    const cells::Cells& cells;
    double width = 0;  // the editor's bounds
    double height = 0;
};

// What the frame is to do after an event.
struct Outcome {
    bool taken = false;
    bool close_popover = false;
    bool raise_card = false;                        // the lifted card goes above the others
    std::optional<std::optional<Preview>> preview;  // set when the preview changes
    bool relayout = false;
    bool follow = false;  // the dragged card follows the pointer
    std::optional<std::string> say;
    std::optional<mp::edit::PocketEdit> send;  // sent as one recorded step
    bool shake = false;
    std::optional<mp::CardId> settling;
    bool wait_dwell = false;  // a dwell timer of 0.11 s is wanted
    bool stop_dwell = false;
};

// Pointer distance before a press becomes a drag; time a landing must be held.
inline constexpr double START_DISTANCE = 3;
inline constexpr double DWELL_SECONDS = 0.099999999;
inline constexpr double DWELL_TIMER = 0.11;
inline constexpr double OUTSIDE_MARGIN = 28;

class Hands {
  public:
    [[nodiscard]] const std::optional<Gesture>& gesture() const { return gesture_; }
    [[nodiscard]] const Drag* drag() const;
    [[nodiscard]] const Grip* grip() const;
    // A lifted drag or a started grip: the card travels without its marks.
    [[nodiscard]] bool under_way() const;
    [[nodiscard]] std::optional<std::size_t> moving_slot() const;

    Outcome drag_press(const Scene& scene, std::size_t slot, Press press, Point at, double time);
    Outcome grip_press(const Scene& scene, std::size_t slot, Press press, Point at);
    // Settles a landing whose dwell has passed (the dwell timer's call).
    Outcome dwell_due(const Scene& scene, double now);
    // Ends any gesture without sending.
    Outcome cancel();

  private:
    Outcome move_drag(const Scene& scene, Drag& d, Point at, double time);
    std::optional<Gesture> gesture_;
    // A press refused while the last change is on its way: once it moves
    // like a drag it stays one, so its release is no click on the mark.
    std::optional<Point> refused_;
    bool refused_moved_ = false;
};

// The card drag's landing centres in the cells laid; landings the cells do
// not hold are dropped.
[[nodiscard]] std::vector<std::pair<mp::At, Point>> centred(std::span<const mp::At> landings,
                                                            mp::Size span,
                                                            const cells::Cells& cells);

}  // namespace quenlo::ui::pocket::edit
