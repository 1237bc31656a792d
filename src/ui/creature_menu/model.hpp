#pragma once
// The items of the creature's menu as the app core builds them: actions,
// switches, options, colour swatches, submenus, notes and separators, each
// with a glyph. Every item that acts holds a callback that only posts a
// signal; items cannot be compared, so the core hands a signature text with
// them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace quenlo::ui::creature_menu::model {

// A glyph: a code and its value. The codes the core sets: `icon` (the value
// an icon number), `play`, `toy` + the toy number (2 to 12), `quit`,
// `hiding`, `option` (the value 1 when selected), `more`; `none`. A module's
// own glyph codes pass unchanged.
struct Glyph {
    static constexpr std::uint8_t icon = 0;
    static constexpr std::uint8_t play = 1;
    static constexpr std::uint8_t toy = 2;
    static constexpr std::uint8_t quit = 14;
    static constexpr std::uint8_t hiding = 15;
    static constexpr std::uint8_t option = 17;
    static constexpr std::uint8_t more = 18;
    static constexpr std::uint8_t none = 255;

    std::uint8_t code = none;
    std::uint8_t value = 0;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct Item;

namespace kind {
struct Action {
    std::function<void()> run;
};
struct Switch {
    bool on = false;
    std::function<void()> run;
};
struct Option {
    bool selected = false;
    bool looks = false;  // one of the looks submenu's options
    std::function<void()> run;
};
struct Swatches {
    std::vector<std::string> names;  // the colour themes, translated
    std::size_t selected = 0;
    bool looks = false;
    std::function<void(std::size_t)> pick;
};
struct Submenu {
    std::vector<Item> items;
};
struct Note {};
struct Separator {};
}  // namespace kind

using Kind = std::variant<kind::Action, kind::Switch, kind::Option, kind::Swatches, kind::Submenu,
                          kind::Note, kind::Separator>;

struct Item {
    std::string title;
    Kind kind = kind::Separator{};
    Glyph glyph;

    [[nodiscard]] bool is_separator() const {
        return std::holds_alternative<kind::Separator>(kind);
    }
    // A submenu over `items`, tidied (`tidy`).
    [[nodiscard]] static Item submenu(std::string title, std::vector<Item> items, Glyph glyph = {});
    [[nodiscard]] static Item separator() { return Item{}; }
};

// No leading, doubled or trailing separators, and no empty submenus.
[[nodiscard]] std::vector<Item> tidy(std::vector<Item> items);

}  // namespace quenlo::ui::creature_menu::model
