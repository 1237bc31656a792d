/*
 * Holds the menu's logic apart from its drawing: it tidies item lists, finds the item that a key
 * press or typed letters lead to, and tells what choosing an item does. The searches work on
 * indices into the caller's list and pass over items that are not selectable, returning none when
 * nothing fits. choosing runs no callback itself; it returns one for the menu to run.
 */
#include "ui/creature_menu_model.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace quenlo::ui::creature_menu::model {

Item Item::submenu(std::string title, std::vector<Item> items, std::optional<Glyph> glyph) {
    return Item{std::move(title), kind::Submenu{tidy(std::move(items))}, glyph};
}

std::vector<Item> tidy(std::vector<Item> items) {
    std::vector<Item> kept;
    kept.reserve(items.size());
    for (Item& item : items) {
        // Empty submenus go first, so that what surrounded them is judged as neighbours: action,
        // separator, empty submenu, separator, action ends as action, separator, action.
        if (const auto* sub = std::get_if<kind::Submenu>(&item.kind); sub && sub->items.empty()) {
            continue;
        }
        if (item.is_separator() && (kept.empty() || kept.back().is_separator())) {
            continue;
        }
        kept.push_back(std::move(item));
    }
    while (!kept.empty() && kept.back().is_separator()) {
        kept.pop_back();
    }
    return kept;
}

namespace {

// Full Unicode lower-casing, in the root locale so that the result does not
// depend on the user's language.
std::string lowered(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    s.toLower(icu::Locale::getRoot());
    std::string out;
    s.toUTF8String(out);
    return out;
}

// The length in bytes of the UTF-8 character that starts at `text[i]`.
std::size_t char_length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xC3 starts a character of 2 bytes, 0xE2 one of 3. A
    // character cut off at the end of the text is clipped to the bytes that are there.
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - i);
}

// The prefix must already be lowered, as only the title is converted here.
bool begins(const Item& item, std::string_view prefix) {
    return item.selectable() && lowered(item.title).starts_with(prefix);
}

}  // namespace

std::optional<std::size_t> end(const std::vector<Item>& items, bool last) {
    const std::size_t n = items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = last ? n - 1 - k : k;
        if (items[i].selectable()) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> step(const std::vector<Item>& items, std::optional<std::size_t> current,
                                bool forward) {
    const std::size_t n = items.size();
    if (n == 0) {
        return std::nullopt;
    }
    // Counted modulo n; going back from the start wraps to the end.
    const std::size_t start =
        forward ? (current ? *current + 1 : 0) : (current ? *current + n - 1 : n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        // Adding n before taking k away keeps the unsigned sum from wrapping below zero. With 5
        // items, going back from 1 gives start 5 and visits 0, 4, 3, 2 and then 1, so a lone
        // selectable item leads back to itself.
        const std::size_t i = forward ? (start + k) % n : (start + n - k) % n;
        if (items[i].selectable()) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> typed(const std::vector<Item>& items, std::string_view text,
                                 std::optional<std::size_t> current) {
    const std::string low = lowered(text);
    // Taking the first character below needs at least one byte.
    if (low.empty()) {
        return std::nullopt;
    }
    const std::string_view first(low.data(), char_length(low, 0));
    bool one_letter = true;
    for (std::size_t i = 0; i < low.size(); i += first.size()) {
        // Compared in whole characters, so a repeated letter of several bytes also counts as one:
        // "aa" cycles, "ab" searches.
        one_letter = one_letter && std::string_view(low).substr(i, first.size()) == first;
    }
    const std::size_t n = items.size();
    if (one_letter) {
        // The current item comes last: with 4 items and current 2, the order is 3, 0, 1, 2. An
        // empty list never reaches the modulo.
        const std::size_t start = current ? *current + 1 : 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (begins(items[(start + k) % n], first)) {
                return (start + k) % n;
            }
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (begins(items[i], low)) {
            return i;
        }
    }
    return std::nullopt;
}

Chosen choosing(const Item* item, std::optional<std::size_t> option) {
    if (item == nullptr) {
        return chosen::Nothing{};
    }
    // The callbacks are copied into the answer, so it stays usable after the items are replaced.
    return std::visit(
        [&](const auto& k) -> Chosen {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, kind::Action>) {
                return chosen::Close{k.run};
            } else if constexpr (std::is_same_v<K, kind::Switch>) {
                return chosen::Flip{k.run};
            } else if constexpr (std::is_same_v<K, kind::Option>) {
                if (k.looks) {
                    return chosen::Stay{k.run};
                }
                return chosen::Close{k.run};
            } else if constexpr (std::is_same_v<K, kind::Swatches>) {
                // Without a swatch under the pointer the choice wraps: with 4 names and 3
                // selected, (3 + 1) % 4 gives 0. The lower limit of 1 avoids a modulo by zero when
                // there are no names.
                const std::size_t count = k.names.size();
                const std::size_t index =
                    option ? *option : (k.selected + 1) % std::max<std::size_t>(count, 1);
                std::function<void()> then = [pick = k.pick, index] {
                    // Calling an empty std::function throws, so a missing pick does nothing
                    // instead.
                    if (pick) {
                        pick(index);
                    }
                };
                if (k.looks) {
                    return chosen::Stay{std::move(then)};
                }
                return chosen::Close{std::move(then)};
            } else if constexpr (std::is_same_v<K, kind::Submenu>) {
                return chosen::OpenSub{};
            } else {
                return chosen::Nothing{};
            }
        },
        item->kind);
}

}  // namespace quenlo::ui::creature_menu::model
