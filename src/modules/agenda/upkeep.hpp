#pragma once
// What the agenda and the reminders share in keeping up to date: their
// bridge, what it last said of access, the list it brought, and the views
// last shown, so that only what changed is shown again; and the texts and
// settings both give while no list can be shown. The texts are each
// module's own, by its id: "<id>.asking", "<id>.no_app", ...

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.hpp"
#include "module/host.hpp"
#include "module/ui.hpp"
#include "modules/access/access.hpp"
#include "modules/agenda/kit.hpp"

namespace quenlo::modules::agenda {

template <class T>
struct Upkeep {
    using Opener = std::function<std::unique_ptr<kit::Feed<T>>()>;

    // Opens the bridge when none is open (none in safe boot: tried again at
    // the next call) and gives every news item waiting.
    std::vector<kit::News<T>> drain() {
        if (!feed && opener)
            feed = opener();
        return feed ? feed->drain() : std::vector<kit::News<T>>{};
    }

    // Drops the bridge (its thread ends) and opens a fresh one.
    void reopen() {
        feed.reset();
        feed = opener ? opener() : nullptr;
    }

    // Switched off: the bridge, its access state, the list and the word
    // on an opening go.
    void close() {
        feed.reset();
        access.reset();
        list.reset();
        unopened = false;
    }

    // Takes a new access state; false when it is the one already known.
    // Leaving full access drops the list.
    bool take_access(access::Access code) {
        if (access == code)
            return false;
        access = code;
        if (code != access::Access::Granted)
            list.reset();
        return true;
    }

    // Keeps the views built now and marks only what differs from those last
    // shown: the cards and the panel together, the glance on its own.
    void show(module::Host& host, std::vector<module::ui::Card> new_cards,
              std::optional<module::ui::Panel> new_panel,
              std::optional<module::ui::Glance> new_glance) {
        if (new_cards != cards || new_panel != panel) {
            cards = std::move(new_cards);
            panel = std::move(new_panel);
            host.changed(module::Part::Cards);
        }
        if (new_glance != glance) {
            glance = std::move(new_glance);
            host.changed(module::Part::Glance);
        }
    }

    Opener opener;
    std::unique_ptr<kit::Feed<T>> feed;
    std::optional<access::Access> access;  // none: no news from the bridge yet
    std::optional<T> list;  // none until a list came, after access is lost, while off
    bool on = false;
    std::uint64_t second = 0;  // the Unix second of the last poll that did work
    bool unopened = false;     // the last press of "open_privacy" opened nothing
    std::vector<module::ui::Card> cards;
    std::optional<module::ui::Panel> panel;
    std::optional<module::ui::Glance> glance;
};

// The module's problem line: while on, why the store cannot be seen
// ("<id>.no_app", "<id>.refused"); otherwise `otherwise`.
std::optional<std::string> problem_line(const i18n::Tr& tr, std::string_view id, bool on,
                                        std::optional<access::Access> access,
                                        const std::optional<std::string>& otherwise);

// Writes the module's settings record; gives the settings problem it leaves:
// none when saved, else "<id>.unsaved" (after the warning "the {id} settings
// were not saved: {}").
template <prefs::Stored R>
std::optional<std::string> save_record(module::Host& host, std::string_view id, const R& record) {
    auto section = host.prefs();
    const auto saved = section.write(record);
    if (saved)
        return std::nullopt;
    log::warn("the {} settings were not saved: {}", id, saved.error());
    return host.tr().with(std::string(id) + ".unsaved", {{"why", saved.error()}});
}

// The one card (named after the module) while no list can be shown: the
// question on screen, the store not seen, or still looking; none once a
// list is held.
std::optional<module::ui::Card> waiting_card(const i18n::Tr& tr, std::string_view id,
                                             std::optional<access::Access> access, bool listed);

// The panel's blocks likewise; refused access offers to open the settings.
std::optional<std::vector<module::ui::Block>> waiting_blocks(const i18n::Tr& tr,
                                                             std::string_view id,
                                                             std::optional<access::Access> access,
                                                             bool listed);

// The module's two settings sections: its own (the on switch, while on the
// permission's controls and then `extra`, and the card link) and its
// permission's on the Permissions page. `icon` is the own section's tile icon;
// `unopened`: the last "open_privacy" opened nothing (`Upkeep::unopened`).
std::vector<module::ui::Section> day_sections(const i18n::Tr& tr, std::string_view id,
                                              std::uint8_t icon, access::Permission permission,
                                              bool on, std::optional<access::Access> access,
                                              bool unopened,
                                              std::vector<module::ui::Control> extra);

}  // namespace quenlo::modules::agenda
