// What the pocket's editors and the settings page are given, the hooks they
// post through, and opening the detail window.

#include "app/core.hpp"
#include "app/pocket.hpp"
#include "app/standing.hpp"
#include "module/pocket/solve.hpp"

namespace quenlo::app::core {

namespace {

namespace sig = signals::signal;
using module::pocket::edit::PocketEdit;
using Sections = std::vector<std::vector<module::ui::Section>>;

// Falls back to 0 when no profile carries the active id, which includes an empty pocket, so the
// result alone doesn't prove that a profile exists.
std::size_t active_index(const module::pocket::Pocket& pocket) {
    for (std::size_t i = 0; i < pocket.profiles.size(); ++i) {
        if (pocket.profiles[i].id == pocket.active) {
            return i;
        }
    }
    return 0;
}

// An index past the end gives the last profile: with three profiles, 7 becomes 2. The pocket must
// hold at least one, since size() - 1 wraps round on an empty list; callers test for that first.
const module::pocket::Profile& profile_at(const module::pocket::Pocket& pocket, std::size_t i) {
    return pocket.profiles[std::min(i, pocket.profiles.size() - 1)];
}

}  // namespace

// One entry per slot, in slot order and empty ones included, because callers pair sections[i] with
// modules.slots[i] and modules.ids[i].
Sections Core::all_sections() const {
    Sections all;
    for (const host::Slot& slot : modules.slots) {
        all.push_back(slot.module->settings(*texts.tr));
    }
    return all;
}

// Trades an id for the equal view held in modules.ids, so that a hook kept for later doesn't point
// into the caller's string. Empty when no module has the id; test for that before sending.
std::string_view Core::static_id(std::string_view id) const {
    for (const std::string_view known : modules.ids) {
        if (known == id) {
            return known;
        }
    }
    return {};
}

// `sections` must come from all_sections, as it is read by slot index. `index` picks the profile
// whose available cards are listed, and may lie past the end.
ui::pocket::edit::Catalogue Core::catalogue(const pocket::ModuleCards& cards,
                                            const Sections& sections, std::size_t index) const {
    const i18n::Tr& tr = *texts.tr;
    ui::pocket::edit::Catalogue out;
    struct Row {
        std::string_view id;
        std::string name;
        std::vector<module::pocket::CardInfo> cards;
        bool on = true;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        const module::Module& m = *modules.slots[i].module;
        auto offered = m.catalogue(tr);
        // A module that offers no cards gets no row, yet its icon and shelf are still gathered
        // below.
        if (!offered.empty()) {
            // The on state is read here, while i still names the slot; after the sort a row's
            // position no longer does.
            rows.push_back(
                Row{m.id(), m.name(tr), std::move(offered), pocket::state_of(sections[i]).on});
        }
    }
    // Stable, so modules of equal rank keep their registry order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return pocket::rank(a.id) < pocket::rank(b.id);
    });
    std::vector<module::pocket::ModuleCatalogue> listed;
    for (const Row& row : rows) {
        listed.push_back({row.id, row.name, row.cards, row.on});
    }
    const module::pocket::Pocket& held = settings.setup.pocket;
    if (!held.profiles.empty()) {
        out.available = module::pocket::available(listed, profile_at(held, index));
    }
    out.offers = pocket::offers(pocket::ordered(cards));
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        const std::string id(modules.ids[i]);
        out.icons.emplace_back(id, pocket::icon_of(id));
        for (const module::ui::Section& section : sections[i]) {
            // Only the first section with a note counts. Its shelf is listed even when the note
            // has no text; the service line needs one.
            if (section.note) {
                out.shelves.emplace_back(id, section.note->shelf);
                if (section.note->text) {
                    out.services.emplace_back(id, *section.note->text);
                }
                break;
            }
        }
    }
    return out;
}

ui::pocket::edit::EditData Core::edit_data(const pocket::ModuleCards& cards,
                                           const pocket::Picked* picked) const {
    const Sections sections = all_sections();
    ui::pocket::edit::EditData data;
    data.pocket = settings.setup.pocket;
    data.active = active_index(data.pocket);
    data.catalogue = catalogue(cards, sections, data.active);
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        // Modules without a switch are left out, so positions here don't match the slots and each
        // entry carries its module's id.
        if (const auto found = tick::switch_of(sections[i])) {
            data.switches.emplace_back(std::string(modules.ids[i]), found->key);
        }
    }
    for (const module::pocket::Profile& profile : data.pocket.profiles) {
        data.names.push_back(profile.display_name(*texts.tr));
    }
    if (picked != nullptr) {
        data.solved = picked->solved;
        data.room = {picked->room_columns, picked->room_rows};
    } else {
        // Sizes used when no pick is given: two columns and two rows solved, in a room of five
        // columns and four rows.
        data.solved.columns = 2;
        data.solved.rows = 2;
        data.room = {5, 4};
    }
    data.talk = talking.conversation.has_value();
    if (const host::Slot* keeper = slot_of("creature")) {
        data.problem = keeper->problem;
    }
    // Must follow the choice of room above, whose columns and rows the preview is fitted to. An
    // empty pocket gets no preview, as profile_at needs a profile.
    if (!data.pocket.profiles.empty()) {
        data.preview = module::pocket::solve::fit_to(profile_at(data.pocket, data.active),
                                                     data.room.columns, data.room.rows);
    }
    return data;
}

// The hook holds its own copy of the sender instead of the core, so the editor can keep it after
// this call returns.
std::function<void(PocketEdit)> Core::pocket_edit_sender() const {
    const signals::Sender s = channel.sender;
    return [s](PocketEdit edit) { s.send(signals::Signal(sig::Input{"creature", edit.input()})); };
}

ui::pocket::edit::EditHandlers Core::edit_handlers() const {
    const signals::Sender s = channel.sender;
    const std::vector<std::string_view> ids = modules.ids;
    // The ids the editor hands back are its own; the signals carry the modules'.
    const auto known = [ids](std::string_view id) {
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at != ids.end() ? *at : std::string_view();
    };
    ui::pocket::edit::EditHandlers hooks;
    hooks.edit = pocket_edit_sender();
    hooks.done = [s] {
        s.send(signals::Signal(
            sig::Input{"creature", module::Input{{"pocket_edit_mode", 0}, module::Toggle{false}}}));
    };
    hooks.open_module = [s, known](std::string_view id) {
        // An id that matches no module gives an empty view, and the hook then sends nothing.
        if (const std::string_view module = known(id); !module.empty()) {
            s.send(signals::Signal(sig::OpenModule{module}));
        }
    };
    hooks.input = [s, known](std::string_view id, module::Input input) {
        if (const std::string_view module = known(id); !module.empty()) {
            s.send(signals::Signal(sig::Input{std::string(module), std::move(input)}));
        }
    };
    return hooks;
}

void Core::render_pocket_editor(const Sections& sections) {
    ui::pocket::edit::EditorData data;
    data.pocket = settings.setup.pocket;
    data.catalogue = catalogue(module_cards(), sections, active_index(data.pocket));
    for (const module::pocket::Profile& profile : data.pocket.profiles) {
        data.names.push_back(profile.display_name(*texts.tr));
    }
    data.talk = talking.conversation.has_value();
    data.talk_shortcut = data.talk && talking.conversation->shortcut_on != 0;
    data.refused_shortcut = talking.refused_shortcut.has_value();
    data.denied_shortcut = data.refused_shortcut && talking.shortcut_denied;

    const signals::Sender s = channel.sender;
    ui::pocket::edit::EditorHooks hooks;
    hooks.edit = pocket_edit_sender();
    // Presses the same control that the in-place editor's done hook sets to off.
    hooks.edit_in_place = [s] {
        s.send(signals::Signal(
            sig::Input{"creature", module::Input{{"pocket_edit_mode", 0}, module::Press{}}}));
    };
    const std::string_view talker = static_id(talking.module);
    // Without a conversation or a known talking module this hook stays empty. Key and id are
    // captured by value, as the hooks are handed on to the window.
    if (talking.conversation && !talker.empty()) {
        const module::ControlKey key = talking.conversation->shortcut;
        hooks.talk_shortcut = [s, talker, key](bool on) {
            s.send(signals::Signal(
                sig::Input{std::string(talker), module::Input{key, module::Toggle{on}}}));
        };
    }
    windows.detail->render_pocket_editor(std::move(data), std::move(hooks));
}

void Core::render_settings() {
    // Read once for both the settings page and the pocket editor, so the two show the same state.
    const Sections sections = all_sections();
    std::vector<ui::detail::Given> givens;
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        givens.push_back(ui::detail::Given{std::string(modules.ids[i]), sections[i],
                                           modules.slots[i].problem,
                                           settings.prefs.standing(modules.ids[i])});
    }
    windows.detail->render_settings(std::move(givens), channel.input_poster);
    for (host::Slot& slot : modules.slots) {
        slot.clear(module::Part::Settings);
    }
    render_pocket_editor(sections);
}

void Core::open_detail(ui::detail::Place place) {
    using ui::detail::Place;
    call_out();
    if (place == Place::Conversation && !talking.conversation) {
        place = Place::Settings;
    }
    if (place != Place::Welcome) {
        pause_welcome();
        set_places();
    }
    windows.pocket->hide();
    expression.end();
    // Drawn before show, so the window opens on current contents.
    render_settings();
    const auto [x, y] = point_over_creature();
    windows.detail->show(place, x, y);
}

}  // namespace quenlo::app::core
