/*
 * Asks the host for a calm stance while the user wants it by hand or while the desktop's Do Not
 * Disturb is on and followed. poll drains the sampler's readings into last_on_ and last_source_,
 * input changes the two preferences, and both lead to calm, the one place that sets or clears the
 * stance. The menu switch shows the manual wish, the settings show what the sampler can see, and
 * the watches get the combined result. start loads the preferences before it calls calm, which
 * decides from them.
 */
#include "modules/focus/focus.hpp"

#include "module/saved.hpp"
#include "modules/access/access.hpp"

namespace quenlo::modules::focus {

namespace {

namespace ui = module::ui;

// The menu's glyph in place of an icon, and its group.
constexpr std::uint8_t MENU_GLYPH = 13;
constexpr std::uint8_t MENU_GROUP = 2;

// The 10 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"focus.title", "Focus"},
    {"focus.follow", "Quiet during Do Not Disturb"},
    {"focus.follow_about",
     "While the desktop keeps notifications quiet (Do Not Disturb), {name} keeps calm."},
    {"focus.seen_signal", "Quenlo follows the Focus through your own automations."},
    {"focus.seen_database", "Quenlo reads the desktop’s Do Not Disturb."},
    {"focus.seen_both",
     "Quenlo reads the desktop’s Do Not Disturb and follows your own automations."},
    {"focus.seen_nothing",
     "Quenlo can’t see a Focus: this desktop does not tell its Do Not Disturb, and no automation "
     "writes the “focus” file in Quenlo’s folder."},
    {"focus.menu", "Stay calm"},
    {"focus.unreadable", "The Focus settings could not be read, so the defaults apply ({why})."},
    {"focus.unsaved", "A change could not be saved ({why})."},
};
constexpr i18n::Pair fr[] = {
    {"focus.title", "Concentration"},
    {"focus.follow", "Calme pendant Ne pas déranger"},
    {"focus.follow_about",
     "Tant que le bureau fait taire les notifications (Ne pas déranger), {name} reste calme."},
    {"focus.seen_signal", "Quenlo suit la Concentration grâce à vos propres automatisations."},
    {"focus.seen_database", "Quenlo lit le mode Ne pas déranger du bureau."},
    {"focus.seen_both",
     "Quenlo lit le mode Ne pas déranger du bureau et suit vos propres automatisations."},
    {"focus.seen_nothing",
     "Quenlo ne voit pas la Concentration\u00a0: ce bureau ne dit pas son mode Ne pas déranger, "
     "et aucune automatisation n’écrit le fichier «\u00a0focus\u00a0» du dossier de Quenlo."},
    {"focus.menu", "Rester calme"},
    {"focus.unreadable",
     "Les réglages de Concentration n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent "
     "({why})."},
    {"focus.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
};

}  // namespace

json::Value FocusPrefs::serialize() const {
    return json::Value{{"follow_system", follow_system}, {"manual", manual}};
}

std::expected<FocusPrefs, std::string> FocusPrefs::deserialize(const json::Value& value) {
    FocusPrefs prefs;
    json::Record record(value, "FocusPrefs");
    record.field("follow_system", prefs.follow_system).field("manual", prefs.manual);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Focus::Focus(state::Starter start_sampler) : sampler_(std::move(start_sampler)) {}

i18n::Strings Focus::strings() const {
    return i18n::Strings{en, fr};
}

std::string Focus::name(const i18n::Tr& tr) const {
    return std::string(tr.get("focus.title"));
}

void Focus::start(module::Host& host) {
    prefs_ = module::read_settings<FocusPrefs>(host);
    // A manual wish kept from the last run takes effect at once, without waiting for the first
    // reading.
    calm(host);
}

void Focus::poll(module::Host& host, module::Instant) {
    sampler_.drain_while(prefs_.follow_system, [&](const sensing::Stamped<state::Reading>& r) {
        // The settings sentence is chosen by the source, so the host is told when it differs from
        // the last one and not on every reading.
        if (last_source_ != r.value.source) {
            last_source_ = r.value.source;
            host.changed(module::Part::Settings);
        }
        // CANNOT_TELL leaves the last known state in place, so such a reading neither starts nor
        // ends the calm.
        if (r.value.on != state::CANNOT_TELL && r.value.on != last_on_) {
            last_on_ = r.value.on;
            if (!prefs_.manual)
                host.changed(module::Part::Settings);
        }
    });
    // Runs once after the whole batch, so only the newest state counts: if calm is not held, an on
    // followed by an off within one poll causes no stance.
    calm(host);
}

// The manual switch wins over the desktop: with manual on, the desktop's state is not asked, and
// with both preferences off the calm ends.
void Focus::calm(module::Host& host) {
    bool want = calm_held_;
    if (prefs_.manual)
        want = true;
    else if (prefs_.follow_system)
        want = last_on_ == state::ON;
    else
        want = false;
    // calm_held_ is what the host was last told, so calling this on each poll sends nothing unless
    // the wish has changed.
    if (want == calm_held_)
        return;
    calm_held_ = want;
    host.stance(want ? std::optional(module::Stance{module::Stance::Timing, 0}) : std::nullopt);
}

void Focus::input(module::Input input, module::Host& host) {
    if (input.key.item != 0)
        return;
    if (const auto* toggle = std::get_if<module::Toggle>(&input.value); toggle != nullptr) {
        if (input.key.id == "focus_now") {
            prefs_.manual = toggle->on;
            host.changed(module::Part::Menu);
        } else if (input.key.id == "follow_system") {
            prefs_.follow_system = toggle->on;
            if (!prefs_.follow_system) {
                // Without this, switching back on would act on an old state until a new reading
                // arrives, and the settings would name an old source.
                last_on_ = state::OFF;
                last_source_.reset();
            }
        } else {
            return;
        }
        calm(host);
        save(host);
    } else if (std::holds_alternative<module::Press>(input.value) &&
               input.key.id == "open_privacy") {
        // Remembers a failed attempt, so the redrawn button can say so; a later success clears it.
        unopened_ = !access::open(access::Permission::FullDisk);
        host.changed(module::Part::Settings);
    }
}

void Focus::save(module::Host& host) {
    module::save_settings(host, "focus", prefs_);
}

std::vector<ui::MenuItem> Focus::menu(const i18n::Tr& tr) const {
    // Shows manual, not calm_held_, so the switch stays off while only the desktop causes the
    // calm.
    return {ui::MenuItem{tr.with("focus.menu"), ui::menu::Switch{prefs_.manual},
                         ui::Glyph{MENU_GLYPH, 0}, module::ControlKey{"focus_now", 0}, MENU_GROUP}};
}

std::vector<ui::Section> Focus::settings(const i18n::Tr& tr) const {
    const module::ControlKey follow_key{"follow_system", 0};
    ui::Section own;
    own.title = std::string(tr.get("focus.title"));
    own.controls.emplace_back(ui::control::Toggle{
        tr.with("focus.follow"), tr.with("focus.follow_about"), follow_key, prefs_.follow_system});
    // last_source_ is empty before the first reading and after following is switched off; with
    // nothing seen yet, the section shows just the toggle.
    if (prefs_.follow_system && last_source_) {
        constexpr std::string_view seen[] = {"focus.seen_signal", "focus.seen_database",
                                             "focus.seen_both", "focus.seen_nothing"};
        // The source's number is the index into seen, so the order there has to match the state
        // codes. A number above NEITHER shows the text for NEITHER.
        own.controls.emplace_back(
            ui::control::Say{tr.with(seen[std::min<std::uint8_t>(*last_source_, state::NEITHER)])});
        if (*last_source_ == state::NEITHER) {
            const std::string open = tr.with("core.access.open");
            own.controls.emplace_back(ui::control::Button{
                tr.with("core.access.full_disk.name"), open,
                unopened_ ? tr.with("core.access.unopened")
                          : access::state_about(tr, access::Permission::FullDisk,
                                                access::Access::Unavailable),
                module::ControlKey{"open_privacy", 0}});
        }
    }
    own.bubbles = {{follow_key, ui::Bubble::Hush}};
    own.anchor = follow_key;
    own.page = ui::Page::Reactions;
    own.band = ui::Band::Quiet;

    // Stays empty while the module is not following or has no reading. That differs from
    // Unavailable, which means a reading came in without the desktop as a source.
    std::optional<access::Access> state;
    if (prefs_.follow_system && last_source_) {
        state = *last_source_ == state::DESKTOP || *last_source_ == state::BOTH
                    ? access::Access::Granted
                    : access::Access::Unavailable;
    }
    return {std::move(own),
            access::section(tr, access::Permission::FullDisk, state, tr.get("focus.title"),
                            ui::link::Page{ui::Page::Reactions})};
}

std::vector<module::watch::Reading> Focus::readings() const {
    // The same rule as in calm(), worked out anew from the preferences. A change to one has to be
    // made in the other, or the watches and the stance would differ.
    const bool on = prefs_.manual || (prefs_.follow_system && last_on_ == state::ON);
    return {module::watch::reading::Focus{on}};
}

}  // namespace quenlo::modules::focus
