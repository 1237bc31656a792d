/*
 * Decides which settings entry is selected, given the groups that exist at the moment. A stored
 * selection goes through resolve, which falls back step by step when its entry is gone; the other
 * functions turn a module, a link or a back step into an id. Nothing is kept between calls.
 */
#include "ui/detail/settings/selection.hpp"

namespace quenlo::ui::settings_page {

namespace ui = module::ui;

EntryId id_of(const Entry& entry) {
    return EntryId::of(entry.page, entry.module);
}

// Page and module must both match, so an id without a module finds only the page's own entry, not
// one of its modules. The pointer refers into groups and lasts only as long as that entry does.
const Entry* find_entry(const std::vector<EntryGroup>& groups, const EntryId& id) {
    if (!id.has_page())
        return nullptr;
    for (const EntryGroup& group : groups)
        for (const Entry& entry : group.entries)
            if (static_cast<std::uint8_t>(entry.page) == id.page && entry.module == id.module)
                return &entry;
    return nullptr;
}

EntryId default_id(const std::vector<EntryGroup>& groups) {
    for (const EntryGroup& group : groups)
        for (const Entry& entry : group.entries)
            if (entry.in_nav)
                return id_of(entry);
    // Reached when no entry is in the navigation, including when there are no groups.
    return {};
}

// Tries the exact entry, then the same page without the module, then the parent of a sub-page,
// then the default. A vanished module on Services thus lands on Services itself if that page has
// an entry.
EntryId resolve(const std::vector<EntryGroup>& groups, const EntryId& selected) {
    if (!selected.has_page())
        return default_id(groups);
    if (find_entry(groups, selected))
        return selected;
    if (selected.module) {
        const EntryId page{std::nullopt, selected.page};
        if (find_entry(groups, page))
            return page;
    }
    // Yields the parent only if the selected page is that child and the parent has an entry;
    // otherwise the next case is tried.
    const auto parent = [&](ui::Page child, ui::Page up) -> std::optional<EntryId> {
        if (selected.page != static_cast<std::uint8_t>(child))
            return std::nullopt;
        const EntryId id = EntryId::of(up);
        return find_entry(groups, id) ? std::optional(id) : std::nullopt;
    };
    if (const auto up = parent(ui::Page::Memories, ui::Page::Memory))
        return *up;
    if (const auto up = parent(ui::Page::Licences, ui::Page::About))
        return *up;
    return default_id(groups);
}

namespace {
// A merged band section holds the rows of several modules.
bool holds(const PaneSection& section, std::string_view module) {
    if (section.module == module)
        return true;
    for (const Row& row : section.rows)
        if (row.module == module)
            return true;
    return false;
}
}  // namespace

std::optional<EntryId> module_entry(const std::vector<EntryGroup>& groups,
                                    std::string_view module) {
    for (const EntryGroup& group : groups)
        for (const Entry& entry : group.entries)
            if (entry.module == module)
                return id_of(entry);
    // A listed page first; then a page reached from another only (the
    // licences stand on Licences alone), so that every module can be shown.
    for (const bool listed : {true, false})
        for (const EntryGroup& group : groups)
            for (const Entry& entry : group.entries) {
                // Entries with a module can be skipped, because the first search has already
                // returned any that match.
                if (entry.in_nav != listed || entry.module)
                    continue;
                for (const PaneSection& section : entry.pane.sections)
                    if (holds(section, module))
                        return id_of(entry);
            }
    return std::nullopt;
}

std::optional<EntryId> follow_target(const std::vector<EntryGroup>& groups, const ui::Link& link) {
    EntryId id;
    if (const auto* service = std::get_if<ui::link::Service>(&link))
        id = EntryId::of(ui::Page::Services, std::string(service->name));
    else
        id = EntryId::of(std::get<ui::link::Page>(link).page);
    return find_entry(groups, id) ? std::optional(id) : std::nullopt;
}

std::optional<EntryId> back_target(const std::vector<EntryGroup>& groups, const EntryId& selected) {
    const Entry* entry = find_entry(groups, selected);
    if (!entry || !entry->back)
        return std::nullopt;
    // Unlike follow_target, this does not look the page up in the groups; resolve settles an id
    // that has no entry.
    return EntryId::of(entry->back->page);
}

}  // namespace quenlo::ui::settings_page
