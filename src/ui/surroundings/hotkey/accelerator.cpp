/*
 * Parses accelerator texts into Keys and compares them with a shortcut. The parser takes modifiers
 * in angle brackets from the front, in whatever order they come, then reads all that remains as
 * the key. A text it cannot read gives none, which held_by treats as no match.
 */
#include "ui/surroundings/hotkey/accelerator.hpp"

#include <algorithm>
#include <cctype>

namespace quenlo::ui::hotkey {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<module::pocket::keys::Keys> accelerator(std::string_view text) {
    module::pocket::keys::Keys keys;
    // Cleared so that only modifiers named in the text count in the exact comparison.
    keys.control = keys.option = keys.super = keys.shift = false;
    while (!text.empty() && text.front() == '<') {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // For "<Control><Alt>space", close is 8 and the name is "control"; nine characters are
        // then dropped, leaving "<Alt>space" for the next round.
        const std::string name = lower(text.substr(1, close - 1));
        if (name == "control" || name == "ctrl" || name == "primary" || name == "ctl") {
            keys.control = true;
        } else if (name == "alt" || name == "mod1") {
            keys.option = true;
        } else if (name == "shift" || name == "shft") {
            keys.shift = true;
        } else if (name == "super" || name == "mod4") {
            keys.super = true;
        } else {
            return std::nullopt;
        }
        text.remove_prefix(close + 1);
    }
    const std::string key = lower(text);
    if (key == "space") {
        keys.key = module::pocket::keys::Key::space();
        return keys;
    }
    // Turns away names such as "f1" and also an empty rest, as in "<Super>" alone, so key[0] below
    // exists.
    if (key.size() != 1) {
        return std::nullopt;
    }
    auto found = module::pocket::keys::Key::letter(key[0]);
    if (!found) {
        found = module::pocket::keys::Key::digit(key[0]);
    }
    if (!found) {
        return std::nullopt;
    }
    keys.key = *found;
    return keys;
}

bool held_by(std::span<const std::string> bindings, const module::pocket::keys::Keys& keys) {
    return std::any_of(bindings.begin(), bindings.end(), [&](const std::string& binding) {
        const auto bound = accelerator(binding);
        return bound && *bound == keys;
    });
}

}  // namespace quenlo::ui::hotkey
