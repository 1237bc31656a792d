#pragma once
// The keys of the global shortcut that opens the pocket: one key and the
// modifiers held with it, stored as text such as "control+option+space".
// The stored words keep their first names: "option" is the Alt key and
// "command" the Super key.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::module::pocket::keys {

// The key pressed with the modifiers: Space, a letter a to z (always lower
// case) or a digit 0 to 9.
struct Key {
    enum class Kind : std::uint8_t { Space, Letter, Digit };

    Kind kind = Kind::Space;
    char ch = 0;  // the letter or digit; 0 for Space

    static Key space() { return {}; }
    // `c` must be 'a'..'z' (resp. '0'..'9'); other characters give none.
    static std::optional<Key> letter(char c);
    static std::optional<Key> digit(char c);

    // "space", else the key's character.
    std::string code() const;
    // Trimmed, ASCII lower-cased: "space", one letter or one digit; else none.
    static std::optional<Key> from_code(std::string_view text);

    friend bool operator==(const Key&, const Key&) = default;
};

// A key and the modifiers held with it; the defaults are Control + Option + Space.
struct Keys {
    Key key = Key::space();
    bool control = true;
    bool option = true;  // Alt
    bool super = false;  // stored as "command"
    bool shift = false;

    // The held modifiers in the order control, option, shift, super, then the
    // key, joined by "+": "control+shift+k", "option+command+5".
    std::string code() const;

    // As the Linux desktops write keys: the held modifiers' names (Ctrl, Alt,
    // Shift, Super) then the key, joined by "+"; a letter upper-cased, a
    // digit as it is, or `space_word` for Space. "Ctrl+Alt+Space".
    std::string label(std::string_view space_word) const;

    // Pieces split at "+" and "-": modifier names ("ctrl", "alt", "super",
    // "cmd", the symbols) and exactly one key; keys that break `valid` give none.
    static std::optional<Keys> from_code(std::string_view text);

    // At least two of control, option and super held (shift does not
    // count), and none of the combinations the desktop itself keeps:
    // control+super with Space, F or Q; option+super with Space, D, H, M or W.
    bool valid() const;

    friend bool operator==(const Keys&, const Keys&) = default;
};

// The stored form: the JSON string of `code`.
nlohmann::json to_json(const Keys& keys);
// A string that `from_code` reads; anything else gives the default keys.
Keys keys_from_json(const nlohmann::json& value);

}  // namespace quenlo::module::pocket::keys
