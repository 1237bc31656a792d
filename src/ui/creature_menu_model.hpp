#pragma once
// The items of the creature's menu as the app core builds them: actions,
// switches, options, colour swatches, submenus, notes and separators, each
// with a glyph. Every item that acts holds a callback that only posts a
// signal; items cannot be compared, so the core hands a signature text with
// them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quenlo::ui::creature_menu::model {

// A glyph: a code and its value. The codes the core sets: `icon` (the value
// an icon number), `play`, `toy` + the toy number (2 to 12), `quit`,
// `hiding`, `option` (the value 1 when selected), `more`. A module's own
// glyph codes pass unchanged.
struct Glyph {
    static constexpr std::uint8_t icon = 0;
    static constexpr std::uint8_t play = 1;
    static constexpr std::uint8_t toy = 2;
    static constexpr std::uint8_t quit = 14;
    static constexpr std::uint8_t hiding = 15;
    static constexpr std::uint8_t option = 17;
    static constexpr std::uint8_t more = 18;
    // The menu's other drawings, which modules may name.
    static constexpr std::uint8_t moon = 13;
    static constexpr std::uint8_t eye = 16;
    static constexpr std::uint8_t dot = 19;   // a creature kind's colour dot
    static constexpr std::uint8_t ball = 20;  // drawn as play

    std::uint8_t code = icon;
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
    std::string kind;  // the creature kind's key, whose colours the dots show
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
    std::optional<Glyph> glyph;  // none: the item shows no glyph

    [[nodiscard]] bool is_separator() const {
        return std::holds_alternative<kind::Separator>(kind);
    }
    // A submenu over `items`, tidied (`tidy`).
    [[nodiscard]] static Item submenu(std::string title, std::vector<Item> items,
                                      std::optional<Glyph> glyph = std::nullopt);
    [[nodiscard]] static Item separator() { return Item{}; }
    // Actions, switches, options, swatches and submenus take the highlight,
    // typed letters and presses; notes and separators do not.
    [[nodiscard]] bool selectable() const { return kind.index() <= 4; }
};

// No leading, doubled or trailing separators, and no empty submenus.
[[nodiscard]] std::vector<Item> tidy(std::vector<Item> items);

// The first selectable item, or the last one.
[[nodiscard]] std::optional<std::size_t> end(const std::vector<Item>& items, bool last);
// The next (or previous) selectable item after (before) `current`, wrapping.
[[nodiscard]] std::optional<std::size_t> step(const std::vector<Item>& items,
                                              std::optional<std::size_t> current, bool forward);
// The item typed letters select: one letter (or the same letter again)
// cycles through the titles it begins, from the one after `current`; more
// letters find the first title from the top that begins with them. Titles
// and letters are compared in full Unicode lower case.
[[nodiscard]] std::optional<std::size_t> typed(const std::vector<Item>& items,
                                               std::string_view text,
                                               std::optional<std::size_t> current);

// What choosing an item means for the menu.
namespace chosen {
struct OpenSub {};
struct Close {
    std::function<void()> then;  // runs once the menu has closed
};
struct Flip {
    std::function<void()> then;  // the row's switch flips; the menu stays
};
struct Stay {
    std::function<void()> then;
};
struct Nothing {};
}  // namespace chosen
using Chosen =
    std::variant<chosen::OpenSub, chosen::Close, chosen::Flip, chosen::Stay, chosen::Nothing>;

// Choosing the item (none: an index past the end): an action closes the
// menu, a switch flips in place, an option or swatches of the looks submenu
// keep the menu open while the others close it, a submenu opens. `option`
// is the swatch under the pointer; without one the next swatch is taken.
[[nodiscard]] Chosen choosing(const Item* item, std::optional<std::size_t> option);

}  // namespace quenlo::ui::creature_menu::model
