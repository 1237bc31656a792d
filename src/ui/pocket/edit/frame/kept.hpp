#pragma once
// Views kept with what they stand for across layouts: the entries of a
// layout may come in another order (the core's echo sorts the cards anew),
// and the view that holds the keyboard focus must go on standing for its own
// card or place, or the next key acts on another one.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace quenlo::ui::pocket::edit::kept {

// Which old view stands for each wanted entry: the one with the same key,
// else one whose key has gone and that does not hold the keyboard focus;
// none where a new view is needed.
template <class Key, class Same>
std::vector<std::optional<std::size_t>> reuse(const std::vector<Key>& had,
                                              const std::vector<bool>& focused,
                                              const std::vector<Key>& wanted, Same same) {
    std::vector<std::optional<std::size_t>> from(wanted.size());
    std::vector<bool> used(had.size(), false);
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        for (std::size_t h = 0; h < had.size(); ++h) {
            if (!used[h] && same(had[h], wanted[w])) {
                from[w] = h;
                used[h] = true;
                break;
            }
        }
    }
    const auto still_wanted = [&](std::size_t h) {
        return std::ranges::any_of(wanted, [&](const Key& k) { return same(had[h], k); });
    };
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        for (std::size_t h = 0; !from[w] && h < had.size(); ++h) {
            if (!used[h] && !focused[h] && !still_wanted(h)) {
                from[w] = h;
                used[h] = true;
            }
        }
    }
    return from;
}

// The views in the order `reuse` gave: kept ones moved, new ones made with
// `make`, the rest given to `drop`.
template <class View, class Make, class Drop>
std::vector<View> rearranged(const std::vector<View>& old,
                             const std::vector<std::optional<std::size_t>>& from, Make make,
                             Drop drop) {
    std::vector<View> next;
    std::vector<bool> used(old.size(), false);
    for (const std::optional<std::size_t>& f : from) {
        if (f) {
            next.push_back(old[*f]);
            used[*f] = true;
        } else {
            next.push_back(make());
        }
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!used[i]) {
            drop(old[i]);
        }
    }
    return next;
}

}  // namespace quenlo::ui::pocket::edit::kept
