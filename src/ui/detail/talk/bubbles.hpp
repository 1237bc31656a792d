#pragma once
// The transcript's pebbles: a turn's bubble (its text, the sources line with
// its links, the trouble dot) and the card of a question to confirm with its
// two buttons. Each is made in the document at its own size; the page
// places it.

#include <QPointer>
#include <functional>
#include <string>

#include "module/input.hpp"
#include "module/talk.hpp"
#include "ui/detail/talk/words.hpp"

class QKeyEvent;
class QWidget;

namespace quenlo::ui::design::views {
namespace pebble_view {
class Pebble;
}
namespace paragraph {
class Paragraph;
}
namespace button {
class PebbleButton;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::talk_page {

// Points: a trouble turn's indent, and a bubble's padding on each side.
inline constexpr double TROUBLE_INDENT = 16;
inline constexpr double BUBBLE_SIDE = 14;
inline constexpr double BUBBLE_TOP = 10;

struct TurnBubble {
    design::views::pebble_view::Pebble* bubble = nullptr;
    design::views::paragraph::Paragraph* text = nullptr;
    design::views::paragraph::Paragraph* sources = nullptr;
    design::views::pebble_view::Pebble* dot = nullptr;
};

// A turn's bubble at most `limit` wide. `creature_turns_before` picks its
// pebble's shape; keys typed into its texts go to `typed`.
[[nodiscard]] TurnBubble turn_bubble(QWidget* document, const module::talk::Turn& turn,
                                     const Words& words, double limit,
                                     std::size_t creature_turns_before,
                                     const std::function<void(QKeyEvent&)>& typed);

// Whether a bubble made for `was` shows `now` by a new text alone: the
// same speaker, trouble and sources.
[[nodiscard]] bool retextable(const module::talk::Turn& was, const module::talk::Turn& now);
// Gives such a bubble the turn's new text and sizes it again; the text's
// view keeps what did not change (a growing answer lays out only its end).
void retext(TurnBubble& made, const module::talk::Turn& turn, const Words& words, double limit);

struct ConfirmCard {
    design::views::pebble_view::Pebble* card = nullptr;
    design::views::button::PebbleButton* yes = nullptr;
    design::views::button::PebbleButton* no = nullptr;
    design::views::paragraph::Paragraph* question = nullptr;
};

// The question `width` wide over its two buttons, which press their keys.
[[nodiscard]] ConfirmCard confirm_card(QWidget* document, const module::talk::Confirm& confirm,
                                       double width,
                                       const std::function<void(module::ControlKey)>& press);

// While the pointer rests on one of the paragraph's links its tooltip shows
// the link's whole address, so the user sees where a host leads first.
void show_addresses(design::views::paragraph::Paragraph& paragraph);

}  // namespace quenlo::ui::talk_page
