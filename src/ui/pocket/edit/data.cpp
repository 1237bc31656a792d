/*
 * Answers questions about an `EditData` snapshot without changing it. What concerns slots goes
 * through `profile_of`, where a preview wins over the pocket's list, while `current_of` looks at
 * the list alone. Names are found by falling back step by step, from fixed texts and the catalogue
 * to something made from the id.
 */
#include "ui/pocket/edit/data.hpp"

#include <QString>
#include <algorithm>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

namespace quenlo::ui::pocket::edit {

// With 3 profiles an active index of 7 gives 2. The empty list is handled apart because count - 1
// would wrap around; the 0 it gives is then no valid index.
std::size_t current_of(const EditData& data) {
    const std::size_t count = data.pocket.profiles.size();
    return count == 0 ? 0 : std::min(data.active, count - 1);
}

// The reference points into `data`, so it must not outlive the snapshot or be kept across a change
// to it.
const module::pocket::Profile& profile_of(const EditData& data) {
    if (data.preview) {
        return *data.preview;
    }
    // The model keeps at least one profile.
    return data.pocket.profiles.at(current_of(data));
}

std::string module_name(const EditData& data, std::string_view module) {
    for (const auto& a : data.catalogue.available) {
        if (a.module == module) {
            return a.module_name;
        }
    }
    return std::string(module);
}

std::string title_of(const EditData& data, std::string_view card, const EditTexts& texts) {
    // Cuts a copy's suffix: "pocket/chat#2" is compared as "pocket/chat". Without a '#', `find`
    // gives npos and the whole id is kept.
    const std::string_view base = card.substr(0, card.find('#'));
    if (base == "pocket/choice") {
        return texts.choice;
    }
    if (base == "pocket/chat") {
        return texts.chat;
    }
    // From here the full id is compared, suffix included. A card listed in both places takes its
    // title from `available`.
    for (const auto& a : data.catalogue.available) {
        if (a.id.text == card) {
            return a.title;
        }
    }
    for (const auto& o : data.catalogue.offers) {
        if (o.card.text == card) {
            return o.title;
        }
    }
    // The last resort is the module's part of the id; an id with no such part has an empty title.
    const std::size_t slash = card.find('/');
    if (slash == std::string_view::npos || slash == 0) {
        return {};
    }
    // Decoded before the first letter is taken, so that a letter of several UTF-8 bytes is not
    // cut. "garden/bed" ends as "Garden".
    const QString module = QString::fromUtf8(card.data(), static_cast<qsizetype>(slash));
    // Full upper-casing: one character may become several.
    const QString first = module.left(module.at(0).isHighSurrogate() ? 2 : 1);
    // The rest is counted from the original letter's length, not from the upper-cased one, which
    // may be longer: "ßa" becomes "SSa".
    return (first.toUpper() + module.mid(first.size())).toStdString();
}

std::string names_of(const EditData& data, std::span<const module::pocket::Slot> slots,
                     const EditTexts& texts) {
    std::string out;
    for (const auto& slot : slots) {
        if (!out.empty()) {
            out += ", ";
        }
        out += title_of(data, slot.card.text, texts);
    }
    return out;
}

// The results are indices into the slots of `profile_of(data)`, so they hold only for this same
// snapshot.
std::vector<std::size_t> off_screen(const EditData& data) {
    std::vector<std::size_t> out;
    const auto& slots = profile_of(data).slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].at) {
            out.push_back(i);
        }
    }
    return out;
}

std::vector<std::string> named(std::span<const module::pocket::Profile> now,
                               std::span<const module::pocket::Profile> before,
                               std::span<const std::string> before_names,
                               std::string_view new_name) {
    std::vector<std::string> out;
    out.reserve(now.size());
    for (const auto& p : now) {
        // Both id and name must agree: a renamed profile is not found here and so gets its new
        // name below.
        const auto old = std::ranges::find_if(
            before, [&p](const auto& b) { return b.id == p.id && b.name == p.name; });
        const auto at = static_cast<std::size_t>(old - before.begin());
        // When nothing is found, `at` equals the size of `before`. The second test covers a name
        // list shorter than the profile list.
        if (old != before.end() && at < before_names.size()) {
            out.push_back(before_names[at]);
        } else {
            out.emplace_back(p.name.empty() ? new_name : p.name);
        }
    }
    return out;
}

}  // namespace quenlo::ui::pocket::edit
