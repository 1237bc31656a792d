/*
 * Plans a pane's cards as plain data and decides which cards on screen can stay. plan_cards splits
 * the sections into cards, card_shape turns each plan into a list of texts, and match_cards
 * compares old and new lists place by place. The last two functions decide which button is drawn
 * as a regular one.
 */
#include "ui/detail/settings/cards.hpp"

#include "ui/detail/settings/shape_text.hpp"

namespace quenlo::ui::settings_page {

CardPlans plan_cards(const std::vector<PaneSection>& sections) {
    CardPlans out;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const PaneSection& section = sections[s];
        // Taken before the section's cards are added, so it is the index of its first. A section
        // without head or rows adds none, and the index may then equal cards.size().
        if (section.pocket_part)
            out.pocket_at = out.cards.size();
        // The title goes on the section's first card only.
        if (section.head)
            out.cards.push_back(CardPlan{section.title, {*section.head}, s});
        if (!section.rows.empty()) {
            out.cards.push_back(
                CardPlan{section.head ? std::nullopt : section.title, section.rows, s});
        }
    }
    return out;
}

std::vector<std::string> card_shape(const CardPlan& plan) {
    std::vector<std::string> out;
    out.reserve(plan.rows.size() + 1);
    for (const Row& row : plan.rows)
        out.push_back(row.shape());
    ShapeText tail;
    // The index is part of the shape, so a section put in earlier changes the shapes of the cards
    // after it.
    tail.number(plan.section);
    if (plan.title)
        tail.text(*plan.title);
    else
        tail.none();
    out.push_back(std::move(tail).done());
    return out;
}

CardMatch match_cards(const std::vector<std::vector<std::string>>& old_shapes,
                      const std::vector<std::vector<std::string>>& new_shapes) {
    CardMatch out;
    std::size_t next = 0;  // the first old card left
    for (const auto& shape : new_shapes) {
        if (next < old_shapes.size() && old_shapes[next] == shape) {
            out.reused.push_back(next);
            ++next;
            continue;
        }
        // No search ahead: for old A, B and new A, X, B, X retires the old B, and the new B is
        // built anew.
        out.reused.push_back(std::nullopt);
        if (next < old_shapes.size())
            out.retired.push_back(next++);
    }
    for (; next < old_shapes.size(); ++next)
        out.retired.push_back(next);
    return out;
}

bool allows_prominent(const CardPlan& plan) {
    for (const Row& row : plan.rows) {
        if (std::holds_alternative<body::Note>(row.body) && row.buttons.size() > 1)
            return false;
        // Return in a text box commits the box: no button of its card is
        // drawn as the one Return would press.
        if (std::holds_alternative<body::Write>(row.body))
            return false;
    }
    return true;
}

bool prominent_button(const Row& row, bool card_allows) {
    return card_allows && std::holds_alternative<body::Note>(row.body) && row.label.empty() &&
           row.buttons.size() == 1;
}

}  // namespace quenlo::ui::settings_page
