/*
 * Holds the table of ready grids and lays a profile's cards into one of them. A template is found
 * by its code, and `plan` then seats the chat card first, if the template has a place for it, and
 * fits the other cards around it in reading order. The profile itself is not changed; `plan` works
 * on copies of its slots.
 */
#include "module/pocket/template.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "base/i18n.hpp"
#include "module/pocket/place.hpp"
#include "module/pocket/words.hpp"

namespace quenlo::module::pocket::templates {

// Codes are matched exactly by Template::of, and a chat template's code is also part of its text
// key in `name`.
const std::array<Template, 11> ALL{{
    {"2x1", 2, 1, std::nullopt},
    {"2x2", 2, 2, std::nullopt},
    {"2x3", 2, 3, std::nullopt},
    {"3x2", 3, 2, std::nullopt},
    {"3x3", 3, 3, std::nullopt},
    {"4x2", 4, 2, std::nullopt},
    {"4x3", 4, 3, std::nullopt},
    {"chat_right", 4, 2, Chat{{2, 0}, {2, 2}}},
    {"chat_top", 3, 3, Chat{{0, 0}, {3, 2}}},
    {"chat_middle", 4, 2, Chat{{1, 0}, {2, 2}}},
    {"chat_alone", 2, 2, Chat{{0, 0}, {2, 2}}},
}};

std::optional<Template> Template::of(std::string_view text) {
    const std::string_view t = words::trim(text);
    const auto it = std::ranges::find(ALL, t, &Template::code);
    if (it == ALL.end())
        return std::nullopt;
    return *it;
}

std::string Template::name(const i18n::Tr& tr) const {
    if (chat)
        return tr.with(fmt::format("core.pocket.template.{}", code));
    return fmt::format("{} \u00D7 {}", columns, rows);
}

std::pair<std::vector<Slot>, std::vector<Slot>> plan(const Profile& profile, const Template& tmpl) {
    std::vector<Slot> others;
    for (const Slot& s : profile.slots) {
        if (s.tile() != Tile::Chat)
            others.push_back(s);
    }
    // Orders by row, then column, with unplaced cards last; the stable sort keeps those in profile
    // order.
    std::ranges::stable_sort(others, [](const Slot& a, const Slot& b) {
        if (!a.at || !b.at)
            return a.at.has_value() && !b.at.has_value();
        return std::pair{a.at->row, a.at->column} < std::pair{b.at->row, b.at->column};
    });
    const auto chat = profile.chat();

    std::vector<Slot> placed;
    std::vector<Slot> left;
    if (tmpl.chat) {
        Slot slot = chat ? profile.slots[*chat] : Slot::of(CardId::chat());
        slot.at = tmpl.chat->at;
        slot.size = tmpl.chat->size;
        placed.push_back(std::move(slot));
    } else if (chat) {
        // A plain grid reserves nothing for the chat card, so it joins the end and takes what room
        // remains.
        others.push_back(profile.slots[*chat]);
    }

    const Grid grid{tmpl.columns, tmpl.rows};
    for (Slot& slot : others) {
        // Each card tries its own size, then its minimum. One that fits neither way moves to
        // `left` with its old place and size.
        if (const auto at = place::first_free(placed, slot.size, grid)) {
            slot.at = at;
            placed.push_back(std::move(slot));
        } else if (const auto small = place::first_free(placed, slot.minimum(), grid)) {
            slot.at = small;
            slot.size = slot.minimum();
            placed.push_back(std::move(slot));
        } else {
            left.push_back(std::move(slot));
        }
    }
    return {std::move(placed), std::move(left)};
}

}  // namespace quenlo::module::pocket::templates
