// The creature's menu kept current, the status item's rows, the
// conversation's shortcut and the pocket's ask field.

#include "app/core.hpp"
#include "app/menu.hpp"
#include "app/menu_bar.hpp"
#include "app/pocket.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

void Core::refresh_menu() {
    const i18n::Tr& tr = *texts.tr;
    std::vector<menu::Entry> entries;
    entries.reserve(modules.slots.size());
    for (const host::Slot& slot : modules.slots) {
        const module::Module& m = *slot.module;
        entries.push_back(menu::Entry{m.id(), m.name(tr), m.menu(tr)});
    }
    menu::Built built =
        menu::creature_items(tr, figure.kind->playthings, entries, channel.sender,
                             standing::hidden_staying(*figure.creature), settings.setup.hide_whole);
    // An open menu judges for itself: a switch flipped in it shows a state
    // that an unchanged signature may not hold any more.
    if (built.signature != windows.menu_signature || windows.menu->is_open()) {
        windows.menu->set_items(std::move(built.items), built.signature);
        windows.menu_signature = std::move(built.signature);
    }
    windows.status_shown.refresh = true;
    for (host::Slot& slot : modules.slots) {
        slot.clear(module::Part::Menu);
    }
}

std::optional<menu_bar::Action> Core::updates_action() const {
    for (const host::Slot& slot : modules.slots) {
        if (slot.module->id() != "updates") {
            continue;
        }
        // The first press: the one kind of item a row can stand for.
        for (const module::ui::MenuItem& item : slot.module->menu(*texts.tr)) {
            if (std::holds_alternative<module::ui::menu::Press>(item.kind)) {
                return menu_bar::Action{item.key, item.label};
            }
        }
    }
    return std::nullopt;
}

void Core::refresh_talk_shortcut() {
    std::optional<module::pocket::keys::Keys> wanted;
    if (talking.pocket_hotkey && talking.pocket_keys && !talking.pocket_keys->shift &&
        talking.conversation && talking.conversation->shortcut_on != 0) {
        wanted = talking.pocket_keys;
        wanted->shift = true;
    }
    if (!wanted) {
        talking.talk_hotkey.reset();
        talking.talk_keys.reset();
        return;
    }
    if (talking.talk_keys == wanted) {
        return;
    }
    std::unique_ptr<ui::hotkey::Hotkey> made;
    if (parts.hotkeys) {
        const signals::Sender& s = channel.sender;
        made = parts.hotkeys->register_as(
            *wanted, 2, [s] { s.send(signals::Signal(signals::signal::OpenTalk{})); });
    }
    talking.talk_hotkey = std::move(made);
    talking.talk_keys = wanted;
}

void Core::set_ask() {
    const module::pocket::Profile* profile = settings.setup.pocket.active_profile();
    if (profile != nullptr) {
        windows.pocket->set_look(pocket::look_of(*profile, talking.conversation.has_value()));
    }
    windows.pocket->set_conversation(talking.conversation);
}

}  // namespace quenlo::app::core
