#pragma once
// The settings arrangement: every module's sections sorted into the seven
// groups of pages, then the selectable entries (a pane per page, a pane per
// service), the side navigation's items, the service tiles on their shelves
// and the shape texts that say when the tile grid must be rebuilt. All plain
// data, made afresh at every settings render.
//
// The groups borrow the givens' sections: keep the givens while the groups
// (and anything made from them) are in use.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/input.hpp"
#include "module/ui/section.hpp"
#include "ui/detail/settings/given.hpp"
#include "ui/detail/settings/rows.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::ui::settings_page {

struct TileWords;

// One section placed on a page; the module's problem rides on the first
// section placed for that module only.
struct Placed {
    std::string id;
    const module::ui::Section* section = nullptr;
    std::optional<std::string> problem;
    friend bool operator==(const Placed&, const Placed&) = default;
};

struct PlacedPage {
    std::string title;
    std::string about;  // empty for a page without an about line
    std::vector<Placed> placed;
    module::ui::Page page = module::ui::Page::Talk;
    friend bool operator==(const PlacedPage&, const PlacedPage&) = default;
};

struct SettingsGroup {
    std::string title;
    std::vector<PlacedPage> pages;
    std::uint8_t group = 0;
    friend bool operator==(const SettingsGroup&, const SettingsGroup&) = default;
};

// The seven groups and their pages, in the navigation's order.
struct GroupTable {
    std::string_view key;
    std::vector<module::ui::Page> pages;
};
[[nodiscard]] const std::array<GroupTable, 7>& group_table();
[[nodiscard]] std::string_view page_key(module::ui::Page page);
// The about line's key: only Talk, Pockets and Outgoing have one.
[[nodiscard]] std::optional<std::string_view> about_key(module::ui::Page page);

// The groups of the given modules' sections (in the givens' order); texts
// in the translator's language and form of address.
[[nodiscard]] std::vector<SettingsGroup> arrange(std::span<const Given> givens, const i18n::Tr& tr);

struct TileItem {
    std::string title;
    std::string note;  // the section's own note, or the shared one
    std::string status_text;
    module::ui::Status status = module::ui::Status::On;
    std::uint8_t icon = 0;
    std::string module;
    // The main switch, while it stands among the section's controls and is off.
    std::optional<module::ControlKey> turn_on;
    friend bool operator==(const TileItem&, const TileItem&) = default;
};

struct ShelfItems {
    std::string title;
    std::vector<TileItem> tiles;
    module::ui::Shelf shelf = module::ui::Shelf::Apps;
    friend bool operator==(const ShelfItems&, const ShelfItems&) = default;
};

// A service pane's state line, for a section with a tile.
struct PaneStatus {
    module::ui::Status status = module::ui::Status::On;
    std::uint8_t icon = 0;
    std::string text;
    friend bool operator==(const PaneStatus&, const PaneStatus&) = default;
};

struct Pane {
    std::string title;
    std::string about;
    std::vector<std::string> problems;
    std::vector<PaneSection> sections;
    std::optional<PaneStatus> status;
    friend bool operator==(const Pane&, const Pane&) = default;
};

struct Back {
    std::string title;
    module::ui::Page page = module::ui::Page::Talk;
    friend bool operator==(const Back&, const Back&) = default;
};

// One selectable place of the settings page: a page, or one service's pane.
struct Entry {
    std::string name;
    std::vector<ShelfItems> shelves;  // the Services page only
    Pane pane;
    std::optional<Back> back;
    std::optional<std::string> module;  // a service's pane
    module::ui::Page page = module::ui::Page::Talk;
    bool in_nav = false;
    friend bool operator==(const Entry&, const Entry&) = default;
};

struct EntryGroup {
    std::string title;
    std::vector<Entry> entries;
    std::uint8_t group = 0;
    friend bool operator==(const EntryGroup&, const EntryGroup&) = default;
};

struct NavItem {
    std::string title;
    std::vector<std::pair<module::ui::Page, std::string>> pages;
    std::uint8_t group = 0;
    friend bool operator==(const NavItem&, const NavItem&) = default;
};

[[nodiscard]] std::vector<EntryGroup> entries_of(const std::vector<SettingsGroup>& groups,
                                                 const TileWords& words);
[[nodiscard]] std::vector<NavItem> nav_of(const std::vector<EntryGroup>& groups);
[[nodiscard]] std::vector<ShelfItems> shelves_of(const std::vector<Placed>& services,
                                                 const TileWords& words);
// One text per shelf: the shelf, its title and its tiles' modules.
[[nodiscard]] std::vector<std::string> tiles_shape(const std::vector<ShelfItems>& shelves);

}  // namespace quenlo::ui::settings_page
