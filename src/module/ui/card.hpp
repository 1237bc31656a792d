#pragma once
// Pocket cards: the face a module shows in the pocket and its buttons.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "module/input.hpp"
#include "module/ui/menu.hpp"

namespace quenlo::module::ui {

// A button on a card, in a block or in a sentence. With an icon the button
// shows the icon alone and `label` becomes its tooltip and spoken label.
struct CardAction {
    std::string label;
    MenuKind kind = menu::Press{};
    ControlKey key;
    bool enabled = true;
    std::optional<std::uint8_t> icon;  // icon code of the design kit

    friend bool operator==(const CardAction&, const CardAction&) = default;
};

namespace gauge {
// A short text with a fraction (0 to 1).
struct Labelled {
    std::string text;
    float fraction = 0;
    friend bool operator==(const Labelled&, const Labelled&) = default;
};
// A ring filled to a fraction; the flag marks a live state (charging).
struct Ring {
    float fraction = 0;
    bool active = false;
    friend bool operator==(const Ring&, const Ring&) = default;
};
struct Bar {
    float fraction = 0;
    friend bool operator==(const Bar&, const Bar&) = default;
};
// A series of samples.
struct Line {
    std::vector<float> samples;
    friend bool operator==(const Line&, const Line&) = default;
};
// A span between two fractions (0 to 1) over a track, such as an event
// from its start to its end on a four-hour scale.
struct Range {
    float from = 0;
    float to = 0;
    friend bool operator==(const Range&, const Range&) = default;
};
}  // namespace gauge

// The small gauge drawn on a card face.
using Gauge = std::variant<gauge::Labelled, gauge::Ring, gauge::Bar, gauge::Line, gauge::Range>;

// One pocket card (`Module::cards`).
struct Card {
    std::string title;  // the card's name line
    std::string value;  // the main reading, shown large
    std::vector<CardAction> actions;
    std::optional<std::string> note;  // a detail line
    std::optional<Gauge> gauge;
    std::optional<std::uint8_t> icon;
    ControlKey key;  // the card's name inside its module and its number
    // The card's mark, a byte so that it can tell two accents apart: 0
    // plain, 1 urgent (a low battery, a nearly full disk, no network), 2 a
    // state that is on (keeping awake). Setting it from a bool gives 0 or 1.
    std::uint8_t urgent = 0;
    // 0 nothing pressing, 1 worth a look soon, 2 needs the user now.
    std::uint8_t urgency = 0;

    friend bool operator==(const Card&, const Card&) = default;
};

}  // namespace quenlo::module::ui
