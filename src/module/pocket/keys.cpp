/*
 * Turns the pocket shortcut into text, a display label and JSON, and decides which combinations
 * are accepted. Reading runs from keys_from_json through Keys::from_code, which hands the piece
 * that is not a modifier to Key::from_code and then applies valid, so text that parses can still
 * be refused. Writing uses the words that from_code reads back.
 */
#include "module/pocket/keys.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "base/text.hpp"

namespace quenlo::module::pocket::keys {

std::optional<Key> Key::letter(char c) {
    if (c < 'a' || c > 'z')
        return std::nullopt;
    return Key{Kind::Letter, c};
}

std::optional<Key> Key::digit(char c) {
    if (c < '0' || c > '9')
        return std::nullopt;
    return Key{Kind::Digit, c};
}

std::string Key::code() const {
    return kind == Kind::Space ? "space" : std::string(1, ch);
}

std::optional<Key> Key::from_code(std::string_view text) {
    const std::string t = base::ascii_lower(base::trim(text));
    if (t == "space")
        return Key::space();
    if (t.size() != 1)
        return std::nullopt;
    if (auto key = letter(t[0]))
        return key;
    return digit(t[0]);
}

std::string Keys::code() const {
    std::string out;
    const auto add = [&out](std::string_view part) {
        if (!out.empty())
            out += '+';
        out += part;
    };
    if (control)
        add("control");
    if (option)
        add("option");
    if (shift)
        add("shift");
    if (super)
        add("command");
    add(key.code());
    return out;
}

std::string Keys::label(std::string_view space_word) const {
    std::string out;
    for (const auto& [held, name] : {std::pair{control, "Ctrl+"}, std::pair{option, "Alt+"},
                                     std::pair{shift, "Shift+"}, std::pair{super, "Super+"}})
        if (held)
            out += name;
    switch (key.kind) {
        case Key::Kind::Space:
            out += space_word;
            break;
        case Key::Kind::Letter:
            // Relies on the lower-case range that Key::letter enforces: 'k' is 10 past 'a' and
            // becomes 'K', 10 past 'A'.
            out += static_cast<char>(key.ch - 'a' + 'A');
            break;
        case Key::Kind::Digit:
            out += key.ch;
            break;
    }
    return out;
}

std::optional<Keys> Keys::from_code(std::string_view text) {
    // Control and option are cleared because the struct's defaults hold them, and they would count
    // as held even if the text never named them.
    Keys keys{.key = Key::space(), .control = false, .option = false};
    bool have_key = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("+-", start);
        const std::string_view raw = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // After the last piece, start moves one past the size to end the loop; at exactly the
        // size, one empty piece is still read.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        const std::string part = base::ascii_lower(base::trim(raw));
        // Doubled or trailing separators are harmless: "ctrl++alt+k" reads as "ctrl+alt+k".
        if (part.empty())
            continue;
        if (part == "control" || part == "ctrl" || part == "\u2303") {
            keys.control = true;
        } else if (part == "option" || part == "opt" || part == "alt" || part == "\u2325") {
            keys.option = true;
        } else if (part == "command" || part == "cmd" || part == "super" || part == "\u2318") {
            keys.super = true;
        } else if (part == "shift" || part == "\u21E7") {
            keys.shift = true;
        } else {
            const auto key = Key::from_code(part);
            // A second key or an unknown word refuses the whole text, so "control+option+a+b"
            // gives none at "b". A repeated modifier just sets its flag again.
            if (have_key || !key)
                return std::nullopt;
            keys.key = *key;
            have_key = true;
        }
    }
    if (!have_key || !keys.valid())
        return std::nullopt;
    return keys;
}

bool Keys::valid() const {
    const int held = int{control} + int{option} + int{super};
    if (held < 2)
        return false;
    const bool space = key.kind == Key::Kind::Space;
    const char c = key.kind == Key::Kind::Letter ? key.ch : 0;
    // Exactly two held means option is up here, so control+super+q is refused while
    // control+option+super+q passes. Shift changes neither result.
    if (held == 2 && control && super)
        return !(space || c == 'f' || c == 'q');
    if (held == 2 && option && super) {
        return !(space || c == 'd' || c == 'h' || c == 'm' || c == 'w');
    }
    return true;
}

// Does not check valid: keys that break it are written as they are and come back as the default.
nlohmann::json to_json(const Keys& keys) {
    return keys.code();
}

Keys keys_from_json(const nlohmann::json& value) {
    if (!value.is_string())
        return Keys{};
    return Keys::from_code(value.get_ref<const std::string&>()).value_or(Keys{});
}

}  // namespace quenlo::module::pocket::keys
