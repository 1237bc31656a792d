/*
 * Turns the sections the modules hand over into the settings' groups, pages, navigation and
 * service tiles. `arrange` sorts the sections into the fixed table of groups, `entries_of` makes
 * the entries and panes from that, and `nav_of` keeps those the navigation lists. The placed
 * sections are pointers into the givens, so the givens must stay alive and unmoved while the
 * groups are in use.
 */
#include "ui/detail/settings/arrange.hpp"

#include <algorithm>

#include "base/i18n.hpp"
#include "ui/detail/settings/shape_text.hpp"
#include "ui/detail/settings/words.hpp"

namespace quenlo::ui::settings_page {

namespace ui = module::ui;
namespace control = module::ui::control;
using ui::Page;

// A group's index here is its number, which the navigation's `group_of` and `icon` count on, so
// the order cannot change alone. The order of pages within a group is the order they are shown in.
const std::array<GroupTable, 7>& group_table() {
    static const std::array<GroupTable, 7> table{{
        {"core.group.talk", {Page::Talk}},
        {"core.group.quenlo", {Page::Looks, Page::Character, Page::Reactions, Page::Hiding}},
        {"core.group.pocket", {Page::Layout, Page::Pockets, Page::Shortcut}},
        {"core.group.services", {Page::Services}},
        {"core.group.brain", {Page::Mind, Page::Memory, Page::Memories, Page::Conversations}},
        {"core.group.privacy", {Page::Captures, Page::Outgoing, Page::Permissions}},
        {"core.group.general",
         {Page::Language, Page::Startup, Page::Energy, Page::Updates, Page::About, Page::Licences}},
    }};
    return table;
}

// Indexed by page number, so the keys must stand in the order of `Page`. A number past the end
// gives an empty key.
std::string_view page_key(Page page) {
    static constexpr std::array<std::string_view, ui::page_count> keys{
        "core.page.talk",          "core.page.looks",    "core.page.character",
        "core.page.reactions",     "core.page.hiding",   "core.page.layout",
        "core.page.pockets",       "core.page.shortcut", "core.page.services",
        "core.page.mind",          "core.page.memory",   "core.page.memories",
        "core.page.conversations", "core.page.captures", "core.page.outgoing",
        "core.page.permissions",   "core.page.language", "core.page.startup",
        "core.page.energy",        "core.page.updates",  "core.page.about",
        "core.page.licences",
    };
    const auto n = static_cast<std::size_t>(page);
    return n < keys.size() ? keys[n] : std::string_view();
}

std::optional<std::string_view> about_key(Page page) {
    switch (page) {
        case Page::Talk:
            return "core.page.talk_about";
        case Page::Pockets:
            return "core.page.pockets_about";
        case Page::Outgoing:
            return "core.page.outgoing_about";
        default:
            return std::nullopt;
    }
}

// Walks the table rather than the givens, so pages come in table order and, within a page,
// sections come in the order of the modules. A section whose page the table lacks is not placed.
std::vector<SettingsGroup> arrange(std::span<const Given> givens, const i18n::Tr& tr) {
    const auto text = [&tr](std::string_view key) { return tr.with_as(tr.address, key); };
    // One flag per module, so that its problem is attached to a single section: the first in table
    // order, not in the module's own order. A module listing Memory before Looks carries its
    // problem on Looks, as group 1 is walked before group 4.
    std::vector<bool> placed_once(givens.size(), false);
    std::vector<SettingsGroup> groups;
    const auto& table = group_table();
    for (std::size_t g = 0; g < table.size(); ++g) {
        SettingsGroup group;
        // The table index, not the position in the result: when no module has a section for Talk,
        // the first group returned can still be number 1.
        group.group = static_cast<std::uint8_t>(g);
        for (const Page page : table[g].pages) {
            PlacedPage placed_page;
            placed_page.page = page;
            for (std::size_t m = 0; m < givens.size(); ++m) {
                for (const ui::Section& section : givens[m].sections) {
                    if (section.page != page)
                        continue;
                    Placed placed{givens[m].id, &section, std::nullopt};
                    if (!placed_once[m]) {
                        placed.problem = givens[m].problem;
                        placed_once[m] = true;
                    }
                    placed_page.placed.push_back(std::move(placed));
                }
            }
            if (placed_page.placed.empty())
                continue;
            placed_page.title = text(page_key(page));
            if (const auto about = about_key(page))
                placed_page.about = text(*about);
            group.pages.push_back(std::move(placed_page));
        }
        if (group.pages.empty())
            continue;
        group.title = text(table[g].key);
        groups.push_back(std::move(group));
    }
    return groups;
}

namespace {

// The problem of a module: what its first placed section carries.
const std::optional<std::string>* problem_of(const std::vector<SettingsGroup>& groups,
                                             std::string_view id) {
    // Walks in the order `arrange` placed the sections, so the first match is the one that holds
    // the problem. Null means the module is not placed at all; an empty optional means it has no
    // problem.
    for (const auto& group : groups)
        for (const auto& page : group.pages)
            for (const auto& placed : page.placed)
                if (placed.id == id)
                    return &placed.problem;
    return nullptr;
}

// Looks each module up across all groups, since the section on this page may not be the one
// carrying the problem. Equal texts are listed once, so a module with two sections on a page does
// not repeat itself.
std::vector<std::string> problems_of(const std::vector<SettingsGroup>& groups,
                                     const std::vector<Placed>& placed) {
    std::vector<std::string> out;
    for (const auto& one : placed) {
        const auto* problem = problem_of(groups, one.id);
        if (problem && *problem && std::find(out.begin(), out.end(), **problem) == out.end())
            out.push_back(**problem);
    }
    return out;
}

const PlacedPage* find_page(const std::vector<SettingsGroup>& groups, Page page) {
    for (const auto& group : groups)
        for (const auto& one : group.pages)
            if (one.page == page)
                return &one;
    return nullptr;
}

// None when the parent page had no sections and was therefore dropped by `arrange`.
std::optional<Back> back_to(const std::vector<SettingsGroup>& groups, Page page) {
    if (const PlacedPage* parent = find_page(groups, page))
        return Back{parent->title, page};
    return std::nullopt;
}

std::string note_of(const ui::SectionNote& note, const TileWords& words) {
    return note.text ? *note.text : words.no_permission;
}

// The pane of a single service, reached from its tile and not from the navigation. The module's id
// is set here because the page is Services for all of these entries and cannot tell them apart.
Entry service_entry(const std::vector<SettingsGroup>& groups, const PlacedPage& services,
                    const Placed& placed, const TileWords& words) {
    const ui::Section& section = *placed.section;
    Entry entry;
    entry.name = section.title;
    entry.pane.title = section.title;
    if (section.note) {
        entry.pane.about = note_of(*section.note, words);
        entry.pane.status = PaneStatus{section.note->status, section.note->extra,
                                       status_text(words, section.note->status)};
    }
    entry.pane.problems = problems_of(groups, {placed});
    entry.pane.sections.push_back(section_of(placed, false));
    entry.back = Back{services.title, Page::Services};
    entry.module = placed.id;
    entry.page = Page::Services;
    entry.in_nav = false;
    return entry;
}

}  // namespace

std::vector<EntryGroup> entries_of(const std::vector<SettingsGroup>& groups,
                                   const TileWords& words) {
    std::vector<EntryGroup> out;
    out.reserve(groups.size());
    for (const SettingsGroup& group : groups) {
        EntryGroup entries{group.title, {}, group.group};
        for (const PlacedPage& page : group.pages) {
            Entry entry;
            entry.name = page.title;
            entry.page = page.page;
            entry.pane.title = page.title;
            entry.pane.about = page.about;
            entry.in_nav = true;
            // This page shows shelves of tiles in place of sections. Its own entry goes in first,
            // followed by one for each placed section, including those without a note, which get
            // no tile.
            if (page.page == Page::Services) {
                entry.shelves = shelves_of(page.placed, words);
                entries.entries.push_back(std::move(entry));
                for (const Placed& placed : page.placed)
                    entries.entries.push_back(service_entry(groups, page, placed, words));
                continue;
            }
            // Reached from their parent page only.
            if (page.page == Page::Memories || page.page == Page::Licences) {
                entry.back =
                    back_to(groups, page.page == Page::Memories ? Page::Memory : Page::About);
                entry.in_nav = false;
            }
            entry.pane.problems = problems_of(groups, page.placed);
            entry.pane.sections = page_sections(page.placed, page.title, words);
            entries.entries.push_back(std::move(entry));
        }
        out.push_back(std::move(entries));
    }
    return out;
}

// Drops the entries reached from a parent and then the groups left empty. With all four pages of
// the brain group present, three are listed, Memories being left out; a general group holding
// Licences alone disappears.
std::vector<NavItem> nav_of(const std::vector<EntryGroup>& groups) {
    std::vector<NavItem> out;
    for (const EntryGroup& group : groups) {
        NavItem item{group.title, {}, group.group};
        for (const Entry& entry : group.entries)
            if (entry.in_nav)
                item.pages.emplace_back(entry.page, entry.name);
        if (!item.pages.empty())
            out.push_back(std::move(item));
    }
    return out;
}

namespace {

// The key of the switch that would turn the service on: given when the section's anchor names a
// toggle that is off. A toggle already on, an anchor on another kind of control, or no anchor
// gives none.
std::optional<module::ControlKey> turn_on_of(const ui::Section& section) {
    if (!section.anchor)
        return std::nullopt;
    for (const auto& control : section.controls)
        if (const auto* toggle = std::get_if<control::Toggle>(&control))
            if (toggle->key == *section.anchor)
                return toggle->on ? std::nullopt : std::optional(toggle->key);
    return std::nullopt;
}

}  // namespace

std::vector<ShelfItems> shelves_of(const std::vector<Placed>& services, const TileWords& words) {
    std::vector<ShelfItems> out;
    // This list sets the order of the shelves and also which exist: a shelf missing from it would
    // lose its tiles without any error.
    for (const ui::Shelf shelf :
         {ui::Shelf::Apps, ui::Shelf::Computer, ui::Shelf::Tools, ui::Shelf::Advanced}) {
        ShelfItems items{shelf_name(words, shelf), {}, shelf};
        for (const Placed& placed : services) {
            const ui::Section& section = *placed.section;
            if (!section.note || section.note->shelf != shelf)
                continue;
            const ui::SectionNote& note = *section.note;
            items.tiles.push_back(TileItem{section.title, note_of(note, words),
                                           status_text(words, note.status), note.status, note.extra,
                                           placed.id, turn_on_of(section)});
        }
        if (!items.tiles.empty())
            out.push_back(std::move(items));
    }
    return out;
}

// One text per shelf, made of its number, title, tile count and the tiles' modules in order.
// Status, note and turn-on key stay out, so a service that merely changes state keeps the same
// shape, while one added or removed alters the count.
std::vector<std::string> tiles_shape(const std::vector<ShelfItems>& shelves) {
    std::vector<std::string> out;
    out.reserve(shelves.size());
    for (const ShelfItems& shelf : shelves) {
        ShapeText text;
        text.number(static_cast<std::uint64_t>(shelf.shelf));
        text.text(shelf.title);
        text.count(shelf.tiles.size());
        for (const TileItem& tile : shelf.tiles)
            text.text(tile.module);
        out.push_back(std::move(text).done());
    }
    return out;
}

}  // namespace quenlo::ui::settings_page
