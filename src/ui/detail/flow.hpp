#pragma once
// The detail window's plain rules: which place a requested place makes
// current, which places stay offered, and the side navigation's lines,
// selection, arrow steps and picks. No views here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "module/ui/section.hpp"
#include "ui/design/icons.hpp"
#include "ui/detail/place.hpp"

namespace quenlo::ui::detail::flow {

using module::ui::Page;

// What a requested place shows: the current place (the conversation, the
// settings or the welcome) and the settings page to select first, if any.
struct Resolved {
    Place current = Place::Settings;
    std::optional<Page> select;
    friend bool operator==(const Resolved&, const Resolved&) = default;
};
// Page 0 is the conversation; pages 1 to 21 are selected in the settings;
// 22, 23 and 25 stand as they are. A byte no place has (24, above 25) shows
// the settings.
[[nodiscard]] Resolved resolve(Place place);

// The current place once the offered places change: kept when offered, else
// the first offered, else the settings.
[[nodiscard]] Place kept_place(std::span<const Place> places, Place current);

// Whether the navigation shows: the settings are offered and the welcome is
// not current.
[[nodiscard]] bool nav_shows(std::span<const Place> places, Place current);

// The navigation's group of each page: 0 the conversation, 1 the creature, 2
// the pocket, 3 the services, 4 the AI, 5 privacy, 6 general.
[[nodiscard]] std::uint8_t group_of(Page page);
// Memories count as Memory and Licences as About.
[[nodiscard]] Page alias(Page page);
// A group's icon; group 1 shows the creature of the habitat's kind.
[[nodiscard]] design::icons::Icon icon(std::uint8_t group, std::string_view kind_key);

struct NavGroup {
    std::vector<Page> pages;
    std::uint8_t number = 0;
    friend bool operator==(const NavGroup&, const NavGroup&) = default;
};

// One entry of the navigation: a group, or a page of the open group.
struct Line {
    enum class Kind : std::uint8_t { Group, Page };
    Kind kind = Kind::Group;
    std::uint8_t value = 0;  // the group number or the page
    [[nodiscard]] static Line group(std::uint8_t number) { return {Kind::Group, number}; }
    [[nodiscard]] static Line page(Page page) {
        return {Kind::Page, static_cast<std::uint8_t>(page)};
    }
    friend bool operator==(const Line&, const Line&) = default;
};

// A line per group; the selected page's group, when it has two pages or
// more, opens into a line per page after its own.
[[nodiscard]] std::vector<Line> lines(std::span<const NavGroup> groups,
                                      std::optional<Page> selected);
// The line marked selected: the page's own when its group is open, else
// its group's.
[[nodiscard]] Line selected(std::span<const NavGroup> groups, Page page);
// Every page of every group, in order.
[[nodiscard]] std::vector<Page> pages(std::span<const NavGroup> groups);
// The page an arrow step picks (-1 up, +1 down), none when it stays.
[[nodiscard]] std::optional<Page> step(std::span<const NavGroup> groups,
                                       std::optional<Page> selected, int by);
// The line an arrow step from the focused line `from` reaches among the
// lines shown for `selected` (-1 up, +1 down): the next line that way, the
// open group's own line passed over as the steps through pages do; none at
// the ends or for a line not shown.
[[nodiscard]] std::optional<Line> step_line(std::span<const NavGroup> groups,
                                            std::optional<Page> selected, Line from, int by);
// The page a click on a line picks: its page, or its group's first page.
[[nodiscard]] std::optional<Page> pick_line(std::span<const NavGroup> groups, Line line);
// The page an arrow step from the focused line `from` picks: the line
// `step_line` reaches, a closed group's first page going down and its last
// going up, so that Up visits every page as Down does.
[[nodiscard]] std::optional<Page> step_from(std::span<const NavGroup> groups,
                                            std::optional<Page> selected, Line from, int by);

}  // namespace quenlo::ui::detail::flow
