#pragma once
// What a card view shares with the callbacks of its switch and buttons: the
// card as last shown, its rows and face, the switch's state, the last turn
// and the last press. It paints the card, shows hover, press and focus,
// turns a switch card on or off with a circular flood of colour from where
// it was pressed, and plays a changed reading's roll after a button press
// or its ink frames after a turn. Callbacks hold it weakly and do nothing
// once it is gone. Main thread only.

#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "module/ui/card.hpp"
#include "ui/design/flip.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/pocket/card/face.hpp"
#include "ui/pocket/card/roll.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket/window.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::pocket::card {

// Opens a card's panel: the module, the card's key, and whether the press
// came without a pointer (the keyboard or an assistive technology).
using Opener = std::function<void(std::string_view, const module::ControlKey&, bool)>;

// A switch card's flood: its face in the on-colours over a fill in the
// card's shape, inside a circle that grows from where the card was pressed.
struct Flood {
    std::unique_ptr<Face> face;
    std::shared_ptr<layer::Layer> clip;
    std::shared_ptr<layer::ShapeLayer> fill;
};

// The last turn: where its circle grows from, how many turns so far, when
// it started (the layer clock) and the circle's radius when full.
struct TurnRecord {
    QPointF centre;
    std::uint64_t count = 0;
    double started = 0;
    double radius = 0;
};

// The last press of one of the card's buttons.
struct PressRecord {
    double at = 0;
    Roll roll = Roll::none;
};

// One still moment of a turn: the flood's circle (a square around its
// centre), its corner radius and opacity, the card's two scales and the
// scale of the flood's mark.
struct TurnPose {
    QRectF bounds;
    double corner = 0;
    double opacity = 1;
    double scale_x = 1;
    double scale_y = 1;
    double mark = 1;
};
[[nodiscard]] TurnPose pose_of(const design::flip::Frame& frame, QPointF centre, double radius);

// How long a full turn on lasts: the frames of a turn from rest at scale
// 0.97, and 0.1 s more. Computed once.
[[nodiscard]] double flip_length();
// The cast token of a card: a switch card's by its state, an "on" state
// mark's, or the plain cast.
[[nodiscard]] design::palette::Token cast_token(const module::ui::Card& card, bool on);

struct Inner : std::enable_shared_from_this<Inner> {
    std::optional<Flood> flood;
    std::string module;
    design::views::pebble_view::Pebble* pebble = nullptr;
    module::ui::Card card;
    Rows rows;
    std::unique_ptr<Face> face;
    design::views::card_switch::CardSwitch* press_surface = nullptr;
    Opener open;
    TurnRecord last_turn;
    bool on = false;
    bool target = false;
    bool pending = false;
    InputPoster act;
    PressRecord last_press;
    std::shared_ptr<layer::ShapeLayer> dashed;
    design::views::skin::Flags flags;
    CardLook look;
    bool compact = false;
    // Set by the shell while an editor is open: the buttons send nothing.
    bool edit_mark = false;

    // Paints the face, the flood and the pebble from the state above.
    void restyle();
    // Paints a face as the card's own is painted (the card's copy for the
    // opening into its panel).
    void paint(Face& copy, const design::palette::Palette& p) const;
    void show_flags(bool animate);
    // Installs the switch's state and press callbacks.
    void wire();
    // The user turns a switch card, from a pointer press at `at` or from
    // the keyboard.
    void flip(std::optional<QPointF> at);
    // Turns the flood on or off; `pending` waits for the module to confirm.
    void turn(bool on, std::optional<QPointF> at, bool pending);
    // The flood at rest for the current state.
    void rest();
    // Stops the turn where the pose shows it (pictures of a turn).
    void hold(const TurnPose& pose);
    // Whether a turn started less than the flip length ago.
    [[nodiscard]] bool turning() const;
    // Plays a changed reading: the ink frames within 1 s after a turn, else
    // the roll a recent press asked for (clearing it). `leaving` holds what
    // the reading showed when the old copy was kept, if it was.
    void roll_changed(std::optional<std::pair<double, double>> leaving);
    // Whether a changed reading now would roll (a press recorded within the
    // window and motion not reduced).
    [[nodiscard]] bool rolls_now() const;

  private:
    [[nodiscard]] Inks inks(const design::palette::Palette& p) const;
    [[nodiscard]] layer::Layer& body() const;
    [[nodiscard]] layer::Layer& skin_layer() const;
};

}  // namespace quenlo::ui::pocket::card
