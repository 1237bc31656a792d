#include "app/setup.hpp"

#include <charconv>
#include <cmath>

#include "app/core.hpp"
#include "app/standing.hpp"
#include "app/ticker.hpp"
#include "base/dates.hpp"
#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "base/text.hpp"
#include "ui/design/palette.hpp"
#include "ui/window/floating.hpp"

namespace quenlo::app::setup {

double size_of(std::optional<std::string_view> forced, double scale) {
    double size = scale;
    if (forced) {
        const std::string_view text = base::trim(*forced);
        double read = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size() &&
            std::isfinite(read)) {
            size = read;
        }
    }
    return module::Setup::clamp_scale(size);
}

i18n::Lang lang_of(std::optional<std::string_view> forced, std::optional<i18n::Lang> chosen,
                   i18n::Lang system) {
    if (forced) {
        if (auto lang = i18n::from_code<i18n::Lang>(*forced)) {
            return *lang;
        }
    }
    return chosen.value_or(system);
}

bool same_pocket(const module::Setup& a, const module::Setup& b) {
    return a.pocket.follow_focus == b.pocket.follow_focus &&
           a.pocket.profiles == b.pocket.profiles && a.pocket.active == b.pocket.active &&
           a.pocket.shortcut == b.pocket.shortcut;
}

Identity identity_of(const i18n::Tr& tr) {
    return Identity{tr.lang(), tr.address, tr.name, tr.kind};
}

std::optional<std::string> unsaved_retold(const i18n::Tr& was, const i18n::Tr& now,
                                          std::string_view module,
                                          const std::optional<std::string>& problem,
                                          const std::optional<std::string>& failure) {
    if (!problem || !failure) {
        return std::nullopt;
    }
    const std::string key = std::string(module) + ".unsaved";
    if (*problem != was.with(key, {{"why", *failure}})) {
        return std::nullopt;
    }
    return now.with(key, {{"why", *failure}});
}

}  // namespace quenlo::app::setup

namespace quenlo::app::core {

void Core::apply_setup(module::Setup setup) {
    const env::Environment& environment = parts.environment;

    // Kind and colour: a new kind waits for the animation step to swap it.
    const creature::kind::Kind& kind = standing::kind_of(setup.kind);
    if (kind == *figure.kind) {
        const std::size_t theme = std::min(setup.theme, kind.variants.size() - 1);
        figure.stage->set_palette(kind.variants[theme].palette);
        ui::design::palette::set_theme(kind.variants[theme].key);
    } else if (standing::on_stage(*figure.creature) && motion.kind_swap == KindSwap::None) {
        motion.kind_swap = KindSwap::Asked;  // the animation step takes it off stage and swaps
    }

    // Size.
    const double size = setup::size_of(env::var("SIZE", environment), setup.scale);
    if (size != figure.creature->footprint.size) {
        refit(creature::footprint::Footprint::of(*figure.kind->shape, size));
    }

    // Render choices.
    figure.stage->quality = setup.quality;
    figure.stage->quality_chosen = setup.quality_chosen;
    figure.stage->battery_on_low_power = setup.battery_on_low_power;

    // Manners.
    figure.creature->set_pointer_play(behavior::pointer_play_of(setup.pointer_play));
    figure.creature->liveliness = behavior::liveliness_of(setup.lively);
    figure.creature->edge_hiding = setup.edge_hiding;

    // Privacy, where the windows read it; X11 offers no way to keep windows
    // out of captures, so they can only keep the choice.
    ui::privacy::HIDDEN = setup.shielded;

    // A changed pocket redraws its cards.
    const bool pocket_changed = !setup::same_pocket(setup, settings.setup);
    if (pocket_changed) {
        for (host::Slot& slot : modules.slots) {
            slot.mark(module::Part::Cards);
        }
    }

    // Texts in the chosen language, name and form of address.
    const auto forced = env::var("LANG", environment);
    const i18n::Lang system = i18n::system_lang_from(std::nullopt, i18n::preferred_languages());
    setup::Identity wanted{
        setup::lang_of(forced ? std::optional<std::string_view>(*forced) : std::nullopt, setup.lang,
                       system),
        setup.address, module::Setup::name_of(setup.name), std::string(kind.key)};
    if (wanted != setup::identity_of(*texts.tr)) {
        restring(wanted);
    }

    // The setup becomes the core's; the shortcuts follow it.
    settings.setup = std::move(setup);
    if (pocket_changed) {
        set_ask();
    }
    refresh_shortcut();
    refresh_talk_shortcut();
}

void Core::restring(const setup::Identity& identity) {
    auto tr = std::make_unique<i18n::Tr>(identity.lang, texts.tables);
    tr->name = identity.name;
    tr->kind = identity.kind;
    tr->address = identity.address;
    tr->locale = dates::locale_for(identity.lang, parts.environment);
    retell_unsaved(*texts.tr, *tr);
    texts.tr = std::move(tr);
    if (parts.design) {
        texts.qt.follow(identity.lang);
    }

    install_main_menu();
    panels.creature->set_label(texts.tr->with("core.creature.label"));
    windows.detail->restring(*texts.tr);
    windows.pocket->restring(*texts.tr);
    windows.pocket->layout();
    for (host::Slot& slot : modules.slots) {
        for (std::size_t part = 0; part < module::part_count; ++part) {
            slot.mark(static_cast<module::Part>(part));
        }
    }
}

// A module's word that its settings could not be saved was said in the
// texts of its time; the next outcome of a save, which would say it again,
// may be seconds away (a save that failed is tried again later): said again
// at once in the new texts.
void Core::retell_unsaved(const i18n::Tr& was, const i18n::Tr& now) {
    for (std::size_t i = 0; i < modules.slots.size(); ++i) {
        host::Slot& slot = modules.slots[i];
        if (auto retold = setup::unsaved_retold(was, now, modules.ids[i], slot.problem,
                                                settings.prefs.standing(modules.ids[i]).failure)) {
            slot.problem = std::move(retold);
        }
    }
}

void Core::notice_refused_shortcut() {
    if (!talking.pocket_hotkey || !talking.pocket_hotkey->refused())
        return;
    talking.refused_shortcut = talking.pocket_keys;
    talking.shortcut_denied = true;
    talking.pocket_keys.reset();
    talking.pocket_hotkey.reset();
    if (detail_shown() && windows.detail->pocket_pane_open() && !windows.detail->is_editing())
        render_pocket_editor(all_sections());
}

void Core::refresh_shortcut() {
    refresh_shortcut(settings.setup.pocket.shortcut);
}

void Core::refresh_shortcut(const module::pocket::Shortcut& shortcut) {
    if (!shortcut.on) {
        talking.pocket_hotkey.reset();
        talking.pocket_keys.reset();
        talking.refused_shortcut.reset();
        talking.shortcut_denied = false;
        return;
    }
    const module::pocket::keys::Keys& keys = shortcut.keys;
    if (talking.pocket_keys == keys || talking.refused_shortcut == keys) {
        return;  // registered already, or refused until the keys change
    }
    std::unique_ptr<ui::hotkey::Hotkey> made;
    if (parts.hotkeys) {
        const bool held =
            !safe_boot::enabled(parts.environment) && parts.hotkeys->system_holds(keys);
        if (!held) {
            const signals::Sender& s = channel.sender;
            // The press ticks at once: the next tick of a calm creature may
            // be a tenth of a second away, and the pocket shows in the tick.
            // A press while the creature still comes in is kept until it is in.
            const std::function<void(bool, double)> fire = parts.fire ? parts.fire : ticker::fire;
            made = parts.hotkeys->register_as(keys, 1, [s, fire] {
                s.send(signals::Signal(signals::signal::OpenPocket{true}));
                fire(false, 0.0);
            });
        }
    }
    talking.pocket_hotkey = std::move(made);
    if (talking.pocket_hotkey) {
        talking.pocket_keys = keys;
        talking.refused_shortcut.reset();
        talking.shortcut_denied = false;
    } else {
        talking.pocket_keys.reset();
        talking.refused_shortcut = keys;
        talking.shortcut_denied = false;
        log::warn("the keyboard shortcut could not be registered (another app may hold it)");
    }
}

}  // namespace quenlo::app::core
