#pragma once
// Which entry of the settings page is chosen, and how the choice stays valid
// when the modules' settings change: the page keeps an `EntryId`, and every
// refresh resolves it against the new entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/ui/section.hpp"
#include "ui/detail/settings/arrange.hpp"

namespace quenlo::ui::settings_page {

// A page, or one service's pane of the Services page.
struct EntryId {
    static constexpr std::uint8_t NO_PAGE = 255;

    std::optional<std::string> module;
    std::uint8_t page = NO_PAGE;

    [[nodiscard]] static EntryId of(module::ui::Page page,
                                    std::optional<std::string> module = std::nullopt) {
        return EntryId{std::move(module), static_cast<std::uint8_t>(page)};
    }
    [[nodiscard]] bool has_page() const { return page != NO_PAGE; }
    friend bool operator==(const EntryId&, const EntryId&) = default;
};

[[nodiscard]] EntryId id_of(const Entry& entry);

// The first entry with that page and that module (or none when the id has
// none), walking the groups and their entries in order.
[[nodiscard]] const Entry* find_entry(const std::vector<EntryGroup>& groups, const EntryId& id);

// The first entry listed in the navigation; an id without a page when none is.
[[nodiscard]] EntryId default_id(const std::vector<EntryGroup>& groups);

// The selection after a render: kept when its entry is still there; a gone
// service pane falls back to its page, Memories to Memory, Licences to
// About; anything else (or nothing) to the default.
[[nodiscard]] EntryId resolve(const std::vector<EntryGroup>& groups, const EntryId& selected);

// The entry that shows a module: its service pane, else the first listed
// page holding one of its sections, else the first page reached from
// another (Memories, Licences) that holds one; none when no entry carries it.
[[nodiscard]] std::optional<EntryId> module_entry(const std::vector<EntryGroup>& groups,
                                                  std::string_view module);

// Where a link leads: the Services page with the module for a service, the
// page for a page; none when no entry is there.
[[nodiscard]] std::optional<EntryId> follow_target(const std::vector<EntryGroup>& groups,
                                                   const module::ui::Link& link);

// Where going back from the selection leads: its back link's page; none
// when nothing is selected or its entry has no back link.
[[nodiscard]] std::optional<EntryId> back_target(const std::vector<EntryGroup>& groups,
                                                 const EntryId& selected);

}  // namespace quenlo::ui::settings_page
