#pragma once
// The pebbles of the chat card's turns area: a turn's bubble (its text, the
// sources line of an answer, the trouble dot, or a shortened answer with its
// "Read it all" button) and a confirmation with its two buttons.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "module/input.hpp"
#include "module/talk.hpp"
#include "ui/pocket/chat/words.hpp"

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

namespace quenlo::ui::pocket::chat {

struct Bubble {
    design::views::pebble_view::Pebble* pebble = nullptr;
    Lines lines;
    // Its pieces (the sources line, the button and the dot only when shown).
    design::views::paragraph::Paragraph* text = nullptr;
    design::views::paragraph::Paragraph* sources = nullptr;
    design::views::button::PebbleButton* read_all = nullptr;
    design::views::pebble_view::Pebble* dot = nullptr;
};

// What a turn's bubble shows.
struct TurnShown {
    std::string speaker;
    std::string text;
    bool preview = false;      // a shortened answer with its "Read it all" button
    std::size_t position = 0;  // 0 for the newest turn
    friend bool operator==(const TurnShown&, const TurnShown&) = default;
};

// A turn's bubble at most `widest` wide, made hidden in the parent.
[[nodiscard]] Bubble turn_pebble(QWidget* parent, const TurnShown& shown,
                                 const module::talk::Turn& turn, const Words& words, double widest,
                                 bool compact, const std::function<void()>& open_talk_page);
// Whether a bubble made for `was` can show `now` by a new text alone: the
// same speaker, place, kind, sources and trouble.
[[nodiscard]] bool retextable(const TurnShown& was, const module::talk::Turn& was_turn,
                              const TurnShown& now, const module::talk::Turn& now_turn);
// Gives a bubble the new text of such a turn and lays it out again; the
// lines of its text that did not change are kept.
void retext(Bubble& bubble, const TurnShown& shown, const module::talk::Turn& turn, double widest,
            bool compact);

// A confirmation `widest` wide: the question over its two buttons, which
// press the confirmation's keys.
[[nodiscard]] design::views::pebble_view::Pebble* confirm_pebble(
    QWidget* parent, const module::talk::Confirm& confirm, double widest, bool compact,
    const std::function<void(module::ControlKey)>& talk_press);

}  // namespace quenlo::ui::pocket::chat
