#pragma once
// The cards of a pane before their views exist: each pane section gives up
// to two cards (its head row alone, then its rows), and a card on screen is
// reused only while its shape (its rows' shapes, its section and its title)
// stays the same at its place.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/detail/settings/rows.hpp"

namespace quenlo::ui::settings_page {

struct CardPlan {
    std::optional<std::string> title;
    std::vector<Row> rows;
    std::size_t section = 0;  // the pane section it comes from
    friend bool operator==(const CardPlan&, const CardPlan&) = default;
};

struct CardPlans {
    std::vector<CardPlan> cards;
    // The card before which the pocket pane stands: the first card of the
    // last section that names a pocket part; none when no section does.
    std::optional<std::size_t> pocket_at;
};

[[nodiscard]] CardPlans plan_cards(const std::vector<PaneSection>& sections);

// The rows' shapes in order, then the section index and the title.
[[nodiscard]] std::vector<std::string> card_shape(const CardPlan& plan);

// What happens to the cards on screen for new plans: each plan either reuses
// the first old card left (when its shape is exactly the plan's) or is built
// anew, the first old card left then being retired; old cards left at the
// end are retired too.
struct CardMatch {
    std::vector<std::optional<std::size_t>> reused;  // per plan: the old card kept
    std::vector<std::size_t> retired;                // old cards, in order
    friend bool operator==(const CardMatch&, const CardMatch&) = default;
};
[[nodiscard]] CardMatch match_cards(const std::vector<std::vector<std::string>>& old_shapes,
                                    const std::vector<std::vector<std::string>>& new_shapes);

// Whether a card may hold a regular (36 pt) button: not when one of its
// rows is a note with more than one button, nor beside a text box.
[[nodiscard]] bool allows_prominent(const CardPlan& plan);
// Whether a row's one button is a regular button: a label-less note row
// with exactly one button, in a card that allows it.
[[nodiscard]] bool prominent_button(const Row& row, bool card_allows);

}  // namespace quenlo::ui::settings_page
