/*
 * Works out, with no state kept between calls, what the detail window shows and where the keyboard
 * goes in its side navigation. `lines` turns the groups and the selected page into the visible
 * list; `step_line` walks that list, and `step_from` turns the line it reaches into a page. Which
 * group opens rests on `group_of` giving the same numbers as the groups passed in.
 */
#include "ui/detail/flow.hpp"

#include <algorithm>

namespace quenlo::ui::detail::flow {

namespace {

constexpr std::uint8_t NO_PAGE = 255;
static_assert(NO_PAGE >= module::ui::page_count);

// Points into the caller's groups, so it lasts no longer than they do; null when no group has the
// number, the first when several do.
const NavGroup* first_numbered(std::span<const NavGroup> groups, std::uint8_t number) {
    const auto found = std::ranges::find(groups, number, &NavGroup::number);
    return found == groups.end() ? nullptr : &*found;
}

}  // namespace

Resolved resolve(Place place) {
    // The settings pages have no names in `Place`, so they are told apart by number before the
    // switch: byte 5 selects page 5, while 24 matches no case and ends at the settings.
    const auto byte = static_cast<std::uint8_t>(place);
    if (byte == 0) {
        return {Place::Conversation, std::nullopt};
    }
    if (byte < module::ui::page_count) {
        return {Place::Settings, static_cast<Page>(byte)};
    }
    switch (place) {
        case Place::Conversation:
        case Place::Settings:
        case Place::Welcome:
            return {place, std::nullopt};
    }
    return {Place::Settings, std::nullopt};
}

Place kept_place(std::span<const Place> places, Place current) {
    if (std::ranges::find(places, current) != places.end()) {
        return current;
    }
    return places.empty() ? Place::Settings : places.front();
}

bool nav_shows(std::span<const Place> places, Place current) {
    return std::ranges::find(places, Place::Settings) != places.end() && current != Place::Welcome;
}

// The tests build on one another, so their order matters: page 8 fails `n <= 7` and gives 3, page
// 12 gives 4. The ranges mirror `group_table` in settings/arrange.cpp; a page moved there must
// move here too.
std::uint8_t group_of(Page page) {
    const auto n = static_cast<std::uint8_t>(page);
    if (n == 0) {
        return 0;
    }
    if (n <= 4) {
        return 1;
    }
    if (n <= 7) {
        return 2;
    }
    if (n == 8) {
        return 3;
    }
    if (n <= 12) {
        return 4;
    }
    if (n <= 15) {
        return 5;
    }
    return 6;
}

// `entries_of` keeps both pages out of the navigation, so a search for their own line would find
// nothing; the parent page stands in.
Page alias(Page page) {
    switch (page) {
        case Page::Memories:
            return Page::Memory;
        case Page::Licences:
            return Page::About;
        default:
            return page;
    }
}

design::icons::Icon icon(std::uint8_t group, std::string_view kind_key) {
    using design::icons::Icon;
    switch (group) {
        case 0:
            return Icon::Chat;
        case 1:
            if (kind_key == "verazuv") {
                return Icon::Verazuv;
            }
            if (kind_key == "vuvev") {
                return Icon::Vuvev;
            }
            if (kind_key == "zerov") {
                return Icon::Zerov;
            }
            if (kind_key == "zuvur") {
                return Icon::Zuvur;
            }
            return Icon::Quenlo;
        case 2:
            return Icon::Pocket;
        case 3:
            return Icon::Services;
        case 4:
            return Icon::Processor;
        case 5:
            return Icon::Privacy;
        default:
            return Icon::Settings;
    }
}

std::vector<Line> lines(std::span<const NavGroup> groups, std::optional<Page> selected) {
    std::vector<Line> out;
    for (const NavGroup& g : groups) {
        out.push_back(Line::group(g.number));
        // `selected` must apply the same two-page limit, or it would name a page line that is not
        // in this list.
        if (selected && group_of(*selected) == g.number && g.pages.size() >= 2) {
            for (const Page p : g.pages) {
                out.push_back(Line::page(p));
            }
        }
    }
    return out;
}

Line selected(std::span<const NavGroup> groups, Page page) {
    const std::uint8_t number = group_of(page);
    const NavGroup* g = first_numbered(groups, number);
    if (g != nullptr && g->pages.size() > 1) {
        return Line::page(alias(page));
    }
    return Line::group(number);
}

std::vector<Page> pages(std::span<const NavGroup> groups) {
    std::vector<Page> out;
    for (const NavGroup& g : groups) {
        out.insert(out.end(), g.pages.begin(), g.pages.end());
    }
    return out;
}

std::optional<Page> step(std::span<const NavGroup> groups, std::optional<Page> selected, int by) {
    if (!selected) {
        return std::nullopt;
    }
    const std::vector<Page> all = pages(groups);
    if (all.empty()) {
        return std::nullopt;
    }
    const Page from = alias(*selected);
    // A page missing from the navigation steps to the first page, whichever way `by` points.
    // Otherwise the index is clamped, not wrapped: with five pages, +1 from index 4 is held at 4,
    // and the unchanged page is answered with none.
    const auto found = std::ranges::find(all, from);
    Page to = all.front();
    if (found != all.end()) {
        const auto last = static_cast<std::ptrdiff_t>(all.size()) - 1;
        const std::ptrdiff_t i = std::clamp(found - all.begin() + by, std::ptrdiff_t{0}, last);
        to = all[static_cast<std::size_t>(i)];
    }
    if (to == from) {
        return std::nullopt;
    }
    return to;
}

std::optional<Line> step_line(std::span<const NavGroup> groups, std::optional<Page> selected,
                              Line from, int by) {
    const std::vector<Line> shown = lines(groups, selected);
    const auto at = std::ranges::find(shown, from);
    if (at == shown.end() || by == 0) {
        return std::nullopt;
    }
    const auto open = [&](std::size_t i) {
        return shown[i].kind == Line::Kind::Group && i + 1 < shown.size() &&
               shown[i + 1].kind == Line::Kind::Page;
    };
    auto i = static_cast<std::ptrdiff_t>(at - shown.begin());
    const auto count = static_cast<std::ptrdiff_t>(shown.size());
    // Moves one line whatever the size of `by`, and again past an open group. With lines G1, P1,
    // P2, G3, up from P1 meets the open G1, then -1, so none. The bounds come before `open`, which
    // would otherwise index outside the list.
    do {
        i += by < 0 ? -1 : 1;
    } while (i >= 0 && i < count && open(static_cast<std::size_t>(i)));
    if (i < 0 || i >= count) {
        return std::nullopt;
    }
    return shown[static_cast<std::size_t>(i)];
}

std::optional<Page> pick_line(std::span<const NavGroup> groups, Line line) {
    if (line.kind == Line::Kind::Page) {
        if (line.value >= module::ui::page_count) {  // NO_PAGE among them
            return std::nullopt;
        }
        return static_cast<Page>(line.value);
    }
    const NavGroup* g = first_numbered(groups, line.value);
    if (g == nullptr || g->pages.empty()) {
        return std::nullopt;
    }
    return g->pages.front();
}

std::optional<Page> step_from(std::span<const NavGroup> groups, std::optional<Page> selected,
                              Line from, int by) {
    const auto to = step_line(groups, selected, from, by);
    if (!to) {
        return std::nullopt;
    }
    // Going up enters a closed group at its last page: with pages 1 to 4 in group 1 and page 5
    // selected in group 2, up from page 5 passes group 2's own line, reaches group 1 and picks 4,
    // where `pick_line` would give 1.
    if (to->kind == Line::Kind::Group && by < 0) {
        const NavGroup* g = first_numbered(groups, to->value);
        if (g == nullptr || g->pages.empty()) {
            return std::nullopt;
        }
        return g->pages.back();
    }
    return pick_line(groups, *to);
}

}  // namespace quenlo::ui::detail::flow
