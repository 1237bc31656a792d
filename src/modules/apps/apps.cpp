/*
 * Makes the creature look up when the user changes to another app. `poll` asks the source for the
 * front app at a fixed pace and passes the id to `watch_`, which holds the memory of past apps and
 * decides; a yes becomes a gesture on the host. The one setting, `on`, is read in `start`, changed
 * and saved in `input`, and shown by `settings`.
 */
#include "modules/apps/apps.hpp"

#include "base/safe_boot.hpp"
#include "module/saved.hpp"
#include "modules/games/front.hpp"

namespace quenlo::modules::apps {

namespace {

using namespace std::chrono_literals;

// The 5 keys, in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"apps.title", "Apps"},
    {"apps.on", "Look up when I switch apps"},
    {"apps.on_about", "Never for calls, slides or videos."},
    {"apps.unreadable", "The apps settings could not be read, so the defaults apply ({why})."},
    {"apps.unsaved", "A change could not be saved ({why})."},
};
constexpr i18n::Pair fr[] = {
    {"apps.title", "Apps"},
    {"apps.on", "Lever les yeux quand je change d’app"},
    {"apps.on_about", "Jamais pour les appels, les présentations ou les vidéos."},
    {"apps.unreadable",
     "Les réglages des apps n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent ({why})."},
    {"apps.unsaved", "Un changement n’a pas pu être enregistré ({why})."},
};

}  // namespace

json::Value AppsPrefs::serialize() const {
    return json::Value{{"on", on}};
}

std::expected<AppsPrefs, std::string> AppsPrefs::deserialize(const json::Value& value) {
    AppsPrefs prefs;
    json::Record record(value, "AppsPrefs");
    record.field("on", prefs.on);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

// Safe boot is looked at once, when the source is made, not at each call. Both sources return a
// reference, so the empty value is kept inside the closure: a local one would be gone by the time
// the caller reads it.
Source front_source(std::shared_ptr<games::screen::Desktop> desktop) {
    if (safe_boot::enabled())
        return [none = std::optional<std::string>()]() -> const std::optional<std::string>& {
            return none;
        };
    return [desktop = std::move(desktop)]() -> const std::optional<std::string>& {
        return desktop->ask(false).app;
    };
}

Apps::Apps(Source source, UnixClock now_secs)
    : source_(std::move(source)), now_secs_(std::move(now_secs)) {}

i18n::Strings Apps::strings() const {
    return i18n::Strings{en, fr};
}

std::string Apps::name(const i18n::Tr& tr) const {
    return std::string(tr.get("apps.title"));
}

void Apps::start(module::Host& host) {
    prefs_ = module::read_settings<AppsPrefs>(host);
}

void Apps::poll(module::Host& host, module::Instant now) {
    if (!prefs_.on)
        return;
    if (!look_.due(now))
        return;
    if (!source_)
        return;
    // No id means nothing is known about the front app, so the memory is left as it was and the
    // app seen before still counts as the last one.
    const std::optional<std::string>& id = source_();
    if (!id)
        return;
    // Without a clock the time stays 0, and the spacing rule then lets through one look at most
    // until the memory is cleared.
    if (watch_.read(*id, now_secs_ ? now_secs_() : 0))
        host.gesture(module::Gesture::Took);
}

void Apps::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr || input.key != module::ControlKey{"on", 0})
        return;
    prefs_.on = toggle->on;
    // Starting from an empty memory, the first app read after the toggle has nothing before it and
    // is no switch, so turning the setting on does not itself cause a look.
    watch_ = {};
    look_.reset();
    module::save_settings(host, "apps", prefs_);
}

std::vector<module::ui::Section> Apps::settings(const i18n::Tr& tr) const {
    namespace ui = module::ui;
    const module::ControlKey on_key{"on", 0};
    ui::Section section;
    section.title = std::string(tr.get("apps.title"));
    section.controls.emplace_back(
        ui::control::Toggle{tr.with("apps.on"), tr.with("apps.on_about"), on_key, prefs_.on});
    section.bubbles = {{on_key, ui::Bubble::Look}};
    section.anchor = on_key;
    section.page = ui::Page::Reactions;
    section.band = ui::Band::Reacts;
    return {std::move(section)};
}

}  // namespace quenlo::modules::apps
