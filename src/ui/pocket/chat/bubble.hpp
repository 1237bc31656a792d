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

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::chat {

struct Bubble {
    design::views::pebble_view::Pebble* pebble = nullptr;
    Lines lines;
};

// What a turn's bubble shows.
struct TurnShown {
    std::string speaker;
    std::string text;
    bool preview = false;      // a shortened answer with its "Read it all" button
    std::size_t position = 0;  // 0 for the newest turn
};

// A turn's bubble at most `widest` wide, made hidden in the parent.
[[nodiscard]] Bubble turn_pebble(QWidget* parent, const TurnShown& shown,
                                 const module::talk::Turn& turn, const Words& words, double widest,
                                 bool compact, const std::function<void()>& open_talk_page);

// A confirmation `widest` wide: the question over its two buttons, which
// press the confirmation's keys.
[[nodiscard]] design::views::pebble_view::Pebble* confirm_pebble(
    QWidget* parent, const module::talk::Confirm& confirm, double widest, bool compact,
    const std::function<void(module::ControlKey)>& talk_press);

}  // namespace quenlo::ui::pocket::chat
