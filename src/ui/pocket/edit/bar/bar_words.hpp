#pragma once
// The bar's texts, looked up once in the current language and form of
// address. `room` keeps its "{grid}" place, filled when the bar's state is made.

#include <string>

#include "base/i18n.hpp"

namespace quenlo::ui::pocket::edit::bar {

struct BarWords {
    std::string pockets;     // "Pockets": the bar's spoken label
    std::string new_pocket;  // "+ New"
    std::string done;
    std::string grid;
    std::string tidy;
    std::string tidy_about;  // "Close the holes": Tidy's tooltip
    std::string undo;
    std::string reset;  // "Put it all back"
    std::string keys;   // "The keys": the "?" tool's spoken label
    std::string room;   // "This screen holds {grid}"
    std::string still;  // "Still editing: Done to finish"
    std::string cut;    // a pasted name was cut to a pocket name's room
    std::string full;   // typing stopped at a pocket name's room
    friend bool operator==(const BarWords&, const BarWords&) = default;
};

[[nodiscard]] BarWords bar_words_of(const i18n::Tr& tr);

}  // namespace quenlo::ui::pocket::edit::bar
