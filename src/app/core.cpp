#include "app/core.hpp"

#include <fmt/ranges.h>

#include <QCoreApplication>
#include <algorithm>

#include "app/portrait_bridge.hpp"
#include "app/setup.hpp"
#include "app/standing.hpp"
#include "app/welcome/strings.hpp"
#include "base/dates.hpp"
#include "base/i18n/core.hpp"
#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "module/pocket/edit.hpp"
#include "modules/all.hpp"
#include "ui/design/watch.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::app::core {

namespace {

using signals::Signal;
using ui::detail::Place;
namespace sig = signals::signal;

// With no screen the creature stands on a 1440-point-wide floor at (0, 0).
ui::displays::Rect first_visible(const std::vector<ui::displays::Display>& screens) {
    if (screens.empty()) {
        return ui::displays::Rect{0.0, 0.0, 1440.0, 0.0};
    }
    return screens.front().visible;
}

template <class S>
std::function<void()> post(const signals::Sender& sender, S signal) {
    return [sender, signal] { sender.send(Signal(signal)); };
}

// Settings older than the pocket: the pocket's shortcut goes off unless the
// brain's own shortcut was on.
bool older_shortcut_off(const json::Value& creature, const json::Value& brain) {
    const bool has_pocket =
        creature.is_object() && creature.contains("pocket") && !creature["pocket"].is_null();
    if (has_pocket) {
        return false;
    }
    const bool on = brain.is_object() && brain.contains("on") && brain["on"] == true;
    if (!on) {
        return true;
    }
    return brain.contains("shortcut") && brain["shortcut"] == false;
}

json::Value raw_section(const prefs::Prefs& prefs, std::string_view key) {
    auto read = prefs.read<json::Value>(key);
    return read ? *read : json::Value();
}

}  // namespace

// --- the slot ------------------------------------------------------------

Cell::~Cell() {
    if (last_call_) {
        last_call_();
    }
}

void Cell::fill(std::unique_ptr<Core> core) {
    core_ = std::move(core);
}

bool Cell::clear() {
    if (lent_) {
        return false;
    }
    core_.reset();
    return true;
}

Cell::Borrow Cell::borrow() {
    if (core_ == nullptr || lent_) {
        return Borrow(nullptr);
    }
    lent_ = true;
    return Borrow(this);
}

Cell& CORE() {
    thread_local Cell cell;
    return cell;
}

// --- posters -------------------------------------------------------------

std::function<void(ui::touch::Touch)> touch_poster(const signals::Sender& sender) {
    return [sender](ui::touch::Touch touch) { sender.send(Signal(sig::Touch{touch})); };
}

ui::creature_window::Handlers body_handlers(const signals::Sender& sender,
                                            std::shared_ptr<ui::creature_menu::CreatureMenu> menu) {
    ui::creature_window::Handlers handlers;
    handlers.touch = touch_poster(sender);
    std::weak_ptr<ui::creature_menu::CreatureMenu> weak = menu;
    // The one request that does not wait for a tick: the menu opens at once.
    handlers.menu = [weak](const ui::displays::Rect& body, double x, double y) {
        if (auto held = weak.lock()) {
            held->open(body, x, y);
        }
    };
    handlers.drag = [sender](ui::drag::DragEvent event) {
        sender.send(Signal(sig::Drag{std::move(event)}));
    };
    return handlers;
}

// --- the frame driver's firing -------------------------------------------

}  // namespace quenlo::app::core

namespace quenlo::app::ticker {

void fire(bool from_link, double link_time) {
    bool quit = false;
    {
        auto core = core::CORE().borrow();
        if (!core) {
            return;  // re-entered from inside a tick, or no core yet
        }
        quit = core->fired(from_link, link_time);
    }
    if (quit && QCoreApplication::instance() != nullptr) {
        QCoreApplication::quit();
    }
}

}  // namespace quenlo::app::ticker

namespace quenlo::app::core {

bool Core::fired(bool from_link, double link_time) {
    if (from_link) {
        ticker->confirm();
    } else if (!ticker->timer_ticks(frames.last_tick)) {
        return quitting;
    }
    tick(from_link, link_time);
    return quitting;
}

State& records(Core& core) {
    return core;
}

// --- start ---------------------------------------------------------------

std::unique_ptr<Core> Core::start() {
    return start(Parts::real());
}

std::unique_ptr<Core> Core::start(Parts given) {
    std::unique_ptr<Core> core(new Core());
    Core& c = *core;
    c.parts = std::move(given);
    Parts& parts = c.parts;

    // A first run's settings hold no entries and no error.
    c.settings.prefs = parts.prefs ? parts.prefs() : prefs::Prefs::open(std::nullopt);
    c.settings.first_run = !c.settings.prefs.error() && c.settings.prefs.map().is_object() &&
                           c.settings.prefs.map().empty();

    // The modules, and the texts of the core and of each module.
    c.modules.slots =
        host::slots_of(parts.modules ? parts.modules() : modules::all(parts.environment));
    c.texts.tables.push_back(i18n::core::STRINGS);
    c.texts.tables.push_back(welcome::STRINGS);
    for (const host::Slot& slot : c.modules.slots) {
        c.modules.ids.push_back(slot.module->id());
        c.texts.tables.push_back(slot.module->strings());
    }
    c.texts.tr = std::make_unique<i18n::Tr>(i18n::system_lang(), c.texts.tables);
    c.texts.tr->locale = dates::locale_for(c.texts.tr->lang(), parts.environment);

    if (parts.design) {
        c.texts.qt.follow(c.texts.tr->lang());
        ui::design::watch::start();
        if (auto failed = ui::typography::register_fonts()) {
            log::warn("design: {}", *failed);
        }
        bridge_portraits(c.figure.portraits);
    }

    auto [sender, receiver] = base::channel<Signal>();
    c.channel.sender = std::move(sender);
    c.channel.receiver = std::move(receiver);

    // The modules start before any window is made (they see none), and the
    // pocket's shortcut they keep is registered then: from the moment the
    // program has a window its shortcut is heard (a press before the
    // registration goes to no one and is lost). Asked once: the answer may
    // take a call on the session bus.
    c.windows.tray_shown = !parts.tray_shown || parts.tray_shown();
    c.start_modules();
    const bool older_off =
        !c.settings.first_run && older_shortcut_off(raw_section(c.settings.prefs, "creature"),
                                                    raw_section(c.settings.prefs, "brain"));
    if (!older_off) {
        c.refresh_shortcut(c.modules.pending_setup ? c.modules.pending_setup->pocket.shortcut
                                                   : c.settings.setup.pocket.shortcut);
    }
    c.make_windows();

    // The behaviour starts centred on the first screen.
    const ui::displays::Rect visible =
        first_visible(parts.displays ? parts.displays() : std::vector<ui::displays::Display>{});
    c.figure.creature = std::make_unique<behavior::Creature>(visible.x, visible.width);
    c.figure.ground = visible.y;
    c.panels.toy_floor = visible.y;

    ticker::Deps deps{parts.clock, parts.timers, parts.links,
                      parts.fire ? parts.fire : ticker::fire};
    c.ticker = std::make_unique<ticker::Ticker>(std::move(deps));
    c.figure.stage = parts.stage();
    if (auto q = env::var("QUALITY", parts.environment)) {
        c.figure.stage->forced = render::from_code(*q);
    }
    c.frames.last_tick = parts.clock();
    c.frames.born = c.frames.last_tick;
    c.frames.counts = counts::Counts::when_asked(parts.environment);
    c.hiding.since = c.frames.last_tick;

    c.recall_told();
    // Settings older than the pocket. A first run has no older settings: its
    // pocket keeps the shortcut the defaults give it.
    if (older_off) {
        c.input("creature",
                module::pocket::edit::PocketEdit(module::pocket::edit::PocketEdit::Shortcut{false})
                    .input());
    }
    c.take_first_setup();
    c.pin_older_cards();

    // A welcome keeps the creature backstage until it ends; without one
    // the creature makes its entrance under the pointer, played by the ticks.
    c.start_welcome();
    c.go_backstage(false);
    if (!c.welcome) {
        c.come_in(false);
    }
    return core;
}

void Core::make_windows() {
    const signals::Sender& s = channel.sender;
    const auto footprint = creature::footprint::Footprint::of(*creature::kind::jelly.shape, 1.0);
    windows.menu = parts.menu(post(s, sig::KeyChanged{}));
    using ui::creature_window::Role;
    panels.creature = parts.window(Role::Creature, footprint, body_handlers(s, windows.menu));
    panels.second = parts.window(Role::Second, footprint, {});
    panels.prop = parts.window(Role::Prop, footprint, {});
    ui::creature_window::Handlers touched;
    touched.touch = touch_poster(s);
    panels.touched_prop = parts.window(Role::TouchedProp, footprint, std::move(touched));
    panels.prop->resize_prop(1.0);
    panels.touched_prop->resize_prop(1.0);

    ui::detail::Handlers detail;
    detail.close = post(s, sig::CloseWindows{});
    detail.cancel = post(s, sig::Cancel{});
    detail.key_changed = post(s, sig::KeyChanged{});
    detail.ask = [s](std::string text) { s.send(Signal(sig::Ask{std::move(text)})); };
    detail.talk_press = [s](module::ControlKey key) { s.send(Signal(sig::TalkPress{key})); };
    windows.detail = parts.detail(*texts.tr, std::move(detail));

    ui::pocket::Handlers pocket;
    pocket.cancel = post(s, sig::Cancel{});
    pocket.key_changed = post(s, sig::KeyChanged{});
    pocket.settings = post(s, sig::OpenDetail{Place::Settings});
    pocket.open_module = [s](std::string_view id) { s.send(Signal(sig::OpenModule{id})); };
    pocket.ask = [s](std::string text) { s.send(Signal(sig::Ask{std::move(text)})); };
    pocket.talk_press = [s](module::ControlKey key) { s.send(Signal(sig::TalkPress{key})); };
    pocket.conversation = post(s, sig::OpenDetail{Place::Conversation});
    windows.pocket = parts.pocket(*texts.tr, std::move(pocket));
    windows.pocket->set_hide(post(s, sig::Hide{HideFor::Setting}));
    windows.pocket->set_edit([s] {
        s.send(Signal(sig::Input{"creature", {{"pocket_edit_mode", 0}, module::Press{}}}));
    });

    panels.creature->set_label(texts.tr->with("core.creature.label"));
    install_main_menu();
    channel.input_poster = [s](std::string_view id, module::Input input) {
        s.send(Signal(sig::Input{std::string(id), std::move(input)}));
    };
    expression = expression::Expression(parts.bubble(post(s, sig::Hush{})), post(s, sig::Hush{}),
                                        post(s, sig::OpenDetail{Place::Conversation}));
    expression.offered.assign(modules.slots.size(), std::nullopt);
}

void Core::start_modules() {
    // No window is up yet: no panel is open and no page shown.
    host::Facts facts;
    facts.catcher = host::catching(modules.slots);
    facts.tray_shown = windows.tray_shown;
    for (host::Slot& slot : modules.slots) {
        host::ModuleHost h(slot, shared(), facts);
        slot.module->start(h);
    }
}

void Core::take_first_setup() {
    module::Setup taken =
        modules.pending_setup ? std::move(*modules.pending_setup) : settings.setup;
    modules.pending_setup.reset();
    const creature::kind::Kind& found = standing::kind_of(taken.kind);
    if (found == *figure.kind) {
        const std::size_t theme = std::min(taken.theme, figure.kind->variants.size() - 1);
        if (auto path = figure.kind->asset_path()) {
            figure.stage->load_path(*path, figure.kind->variants[theme].palette);
        }
    } else {
        settings.setup.theme = taken.theme;
        load_kind(found);
    }
    apply_setup(std::move(taken));
    refresh_menu();
}

void Core::recall_told() {
    const json::Value section = raw_section(settings.prefs, "told");
    const auto records = glance::read_section(section);
    if (!records) {
        return;  // a section that does not read is ignored
    }
    for (std::size_t i = 0; i < modules.ids.size(); ++i) {
        for (const auto& [id, kept] : *records) {
            if (id == modules.ids[i]) {
                expression.teller.recall(modules.ids.size(), i, kept);
            }
        }
    }
}

void Core::write_told() {
    const json::Value section = glance::section_of(expression.teller.records(), modules.ids);
    if (auto written = settings.prefs.write("told", section); !written) {
        log::warn("what was told is not saved: {}", written.error().display());
    }
}

void Core::tell_saves() {
    for (prefs::Saved& saved : settings.prefs.poll()) {
        std::optional<std::string> failure;
        if (saved.failure) {
            failure = saved.failure->display();
            log::warn("the {} settings were not saved: {}", fmt::join(saved.sections, ", "),
                      *failure);
        }
        const host::Facts f = facts();
        for (host::Slot& slot : modules.slots) {
            const std::string_view id = slot.module->id();
            if (std::find(saved.sections.begin(), saved.sections.end(), id) !=
                saved.sections.end()) {
                host::ModuleHost h(slot, shared(), f);
                slot.module->saved(failure, h);
                // Its settings rows and panel say "Saved." only once the
                // save that carries a change came back.
                slot.mark(module::Part::Settings);
                slot.mark(module::Part::Cards);
            }
        }
    }
}

void Core::pin_older_cards() {
    // Pockets saved before cards were pinned get each switched-on module's first card.
    const auto& profiles = settings.setup.pocket.profiles;
    const bool older = std::any_of(profiles.begin(), profiles.end(),
                                   [](const module::pocket::Profile& p) { return p.v <= 2; });
    if (!older) {
        return;
    }
    module::pocket::edit::PocketEdit::Pin pin;
    for (const host::Slot& slot : modules.slots) {
        const auto catalogue = slot.module->catalogue(*texts.tr);
        if (catalogue.empty() || !module_on(slot.module->id())) {
            continue;
        }
        pin.cards.push_back(module::pocket::card_id_of(slot.module->id(), catalogue.front()));
    }
    input("creature", module::pocket::edit::PocketEdit(std::move(pin)).input());
}

Core::~Core() {
    clear_portrait_requests();
}

void Core::install_main_menu() {
    const signals::Sender& s = channel.sender;
    windows.main_menu = parts.main_menu(
        *texts.tr, ui::main_menu::Actions{post(s, sig::OpenDetail{Place::Settings}),
                                          post(s, sig::NewTalk{}), post(s, sig::Quit{}),
                                          post(s, sig::CloseWindows{}), post(s, sig::Cancel{})});
}

// --- quit ----------------------------------------------------------------

void Core::quit() {
    if (quitting) {
        return;
    }
    if (!ending) {
        stop_modules();
    }
    log::note("quit");
    // What the modules saved as they quit is on disk before the end.
    settings.prefs.settle();
    motion.pointer_hold.reset();
    ticker->stop();
    quitting = true;
}

void Core::save_at_loss() {
    if (quitting || ending) {
        return;
    }
    stop_modules();
    settings.prefs.settle();
    log::note("what was unsaved is saved before the end");
    // Not quitting: that would end the main loop while the exit that is
    // under way on another thread runs.
    ending = true;
}

void Core::stop_modules() {
    // What the user is typing reaches its module before the modules quit
    // (and save): a logout must not lose a note written a moment before.
    if (windows.pocket) {
        windows.pocket->commit_typing();
    }
    if (windows.detail) {
        windows.detail->commit_typing();
    }
    while (auto signal = channel.receiver.try_recv()) {
        if (auto* typed = std::get_if<sig::Input>(&*signal)) {
            input(typed->module, std::move(typed->input));
        }
    }
    const host::Facts f = facts();
    for (host::Slot& slot : modules.slots) {
        host::ModuleHost h(slot, shared(), f);
        slot.module->quit(h);
    }
}

// --- hosts ---------------------------------------------------------------

host::Facts Core::facts() const {
    host::Facts f;
    // Only a window on screen is asked for its page: a hidden one's settings
    // would work their navigation out to answer, at every tick.
    const bool shown = detail_shown();
    f.page_shown = host::shown_page(shown, false, windows.detail->place(),
                                    shown ? windows.detail->current_page() : std::nullopt);
    f.catcher = host::catching(modules.slots);
    f.tray_shown = windows.tray_shown;
    if (windows.pocket->visible() && !windows.pocket->closing()) {
        if (auto panel = windows.pocket->open_panel()) {
            for (const host::Slot& slot : modules.slots) {
                if (slot.module->id() == *panel) {
                    f.open_panel = slot.module->id();
                }
            }
        }
    }
    return f;
}

host::Shared Core::shared() {
    return host::Shared{settings.prefs,        *texts.tr,       modules.stances,  modules.gestures,
                        modules.pending_setup, modules.remarks, modules.requests, modules.survey};
}

void Core::input(std::string_view module, module::Input given) {
    const host::Facts f = facts();
    for (host::Slot& slot : modules.slots) {
        if (slot.module->id() == module) {
            host::ModuleHost h(slot, shared(), f);
            slot.module->input(std::move(given), h);
            return;
        }
    }
    // An input for a module nobody has is dropped.
}

bool Core::module_on(std::string_view id) const {
    for (const host::Slot& slot : modules.slots) {
        if (slot.module->id() == id) {
            const auto sections = slot.module->settings(*texts.tr);
            const auto found = tick::switch_of(sections);
            return found ? found->on : true;
        }
    }
    return true;
}

std::vector<welcome::plan::Need> Core::keep_needs() const {
    using welcome::plan::Need;
    // This desktop asks no permission for calendars, reminders or the
    // clipboard: access counts as given when the store answers. Only safe
    // boot, which starts no store, leaves them to ask for.
    std::vector<Need> needs;
    if (!safe_boot::enabled(parts.environment)) {
        return needs;
    }
    const std::pair<Need, std::string_view> owners[] = {{Need::Calendars, "agenda"},
                                                        {Need::Reminders, "reminders"},
                                                        {Need::Clipboard, "clipboard"}};
    for (const auto& [need, id] : owners) {
        if (module_on(id)) {
            needs.push_back(need);
        }
    }
    return needs;
}

void Core::set_module(std::string_view id, bool on) {
    for (const host::Slot& slot : modules.slots) {
        if (slot.module->id() == id) {
            const auto sections = slot.module->settings(*texts.tr);
            if (const auto found = tick::switch_of(sections)) {
                input(id, module::Input{found->key, module::Toggle{on}});
            }
            return;
        }
    }
}

}  // namespace quenlo::app::core
