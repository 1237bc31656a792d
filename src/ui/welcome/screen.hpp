#pragma once
// What the welcome page shows for one step, and the acts its controls post.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/ui/section.hpp"

namespace quenlo::ui::welcome::screen {

// One act of the page: moving between steps, the name typed, a choice
// (with its index), a permission allowed or its settings opened.
struct Act {
    enum class Kind : std::uint8_t {
        Next,
        Back,
        Skip,
        Finish,
        Name,  // with its text
        Typing,
        Kind,  // the index of each choice below
        Colour,
        Chip,
        Card,
        Address,
        Login,
        Brain,
        Allow,
        Open,
    };
    Kind kind = Kind::Next;
    std::size_t index = 0;
    std::string text;
    friend bool operator==(const Act&, const Act&) = default;
};

// The card rows of the pocket step.
struct Card {
    std::string tile;  // the card id
    bool picked = false;
    friend bool operator==(const Card&, const Card&) = default;
};

// A step's screen: which step of how many, and what its controls show.
struct Screen {
    std::uint8_t step = 3;  // the step's code, as the plan keeps it
    std::string name;       // the step's stored name
    std::size_t at = 0;
    std::size_t count = 0;
    bool again = false;                                        // over an existing pocket
    std::optional<std::string> shortcut;                       // the pocket's keys, when on
    std::vector<std::pair<std::string, std::string>> modules;  // (id, name) in registry order
    std::vector<module::ui::KindOption> kinds;
    std::size_t kind_chosen = 0;
    std::string kind;  // the current kind's key
    std::size_t theme = 0;
    std::vector<Card> cards;          // the offered cards, with the urgent tile last
    std::optional<std::string> chip;  // the chip the pick equals
    // On a permission step: the last answer seen (0 not asked, 1 granted,
    // 2 denied, 3 unavailable) and whether its module is on.
    std::optional<std::uint8_t> access;
    bool module_on = true;
    std::size_t brain_choice = 0;
    bool has_ollama = false;
    bool has_claude = false;
    std::optional<bool> login_wanted;
    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace quenlo::ui::welcome::screen
