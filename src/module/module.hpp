#pragma once
// The interface every module implements. The app core owns the modules (the
// list `modules::all` builds) and is the only caller of these operations,
// always on the main thread. A module reaches the app only through the
// `Host` it is handed for the call, never keeps it, and hands back plain
// records the windows draw.
//
// Lifecycle: `start` once per module in registry order after the windows
// exist; `poll` once per tick; the presentation operations (`settings`,
// `menu`, `cards`, `card_more`, `catalogue`, `panel`, `glance`,
// `conversation`, `readings`, `catcher`) whenever the app redraws what they
// feed; they are const because they must not change the module; `input`,
// `caught`, `gave` and `carry_tapped` when the user acts; `quit` once when
// the app quits. No operation reports an error: a module tells its troubles
// through `Host::problem` and the log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/daytime.hpp"
#include "base/i18n.hpp"
#include "module/carry.hpp"
#include "module/host.hpp"
#include "module/input.hpp"
#include "module/pocket/card_info.hpp"
#include "module/talk.hpp"
#include "module/ui.hpp"
#include "module/watch.hpp"

namespace quenlo::module {

// The tick's time on the plain monotonic clock, handed to `poll`.
using Instant = daytime::Instant;

class Module {
  public:
    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    virtual ~Module() = default;

    // The module id ("battery", "keep_awake"): keys its settings section, its
    // texts and its controls. Asked by the core whenever it needs to tell
    // modules apart; always the same static text.
    virtual std::string_view id() const = 0;

    // The module's static text table, English and French. Gathered by the
    // core when it builds the translator.
    virtual i18n::Strings strings() const = 0;

    // The display name, for the settings, the pocket editor and the survey.
    virtual std::string name(const i18n::Tr& tr) const = 0;

    // Called once by the core at start, in registry order: read the settings
    // (`Host::prefs`) and start workers.
    virtual void start(Host& host) = 0;

    // Called by the tick once per tick: drain worker channels without
    // blocking and queue requests.
    virtual void poll(Host& host, Instant now) {
        (void)host;
        (void)now;
    }

    // Called by the core when a control of this module acted (a menu item, a
    // settings row, a card button, a shortcut, or another module's act).
    virtual void input(Input input, Host& host) = 0;

    // The settings page asks for the module's sections when it renders.
    virtual std::vector<ui::Section> settings(const i18n::Tr& tr) const = 0;

    // The creature menu and the survey ask for the module's items.
    virtual std::vector<ui::MenuItem> menu(const i18n::Tr& tr) const {
        (void)tr;
        return {};
    }

    // The pocket asks for the module's cards when it renders.
    virtual std::vector<ui::Card> cards(const i18n::Tr& tr) const {
        (void)tr;
        return {};
    }

    // What a large card shows below its face; the pocket asks per card.
    virtual std::vector<ui::Block> card_more(const ControlKey& card, const i18n::Tr& tr) const {
        (void)card;
        (void)tr;
        return {};
    }

    // The cards this module can put in a pocket, for the pocket editor.
    virtual std::vector<pocket::CardInfo> catalogue(const i18n::Tr& tr) const {
        (void)tr;
        return {};
    }

    // What the module's card opens into; the pocket asks when it renders.
    virtual std::optional<ui::Panel> panel(const i18n::Tr& tr) const {
        (void)tr;
        return std::nullopt;
    }

    // The glance teller asks after the module marked its glance changed.
    virtual std::optional<ui::Glance> glance(const i18n::Tr& tr) const {
        (void)tr;
        return std::nullopt;
    }

    // The tick asks after the module marked its conversation changed.
    virtual std::optional<talk::Conversation> conversation(const i18n::Tr& tr) const {
        (void)tr;
        return std::nullopt;
    }

    // What the watches test their rules against; gathered for the survey and
    // by the watches module's owner.
    virtual std::vector<watch::Reading> readings() const { return {}; }

    // Asked by the tick before the polls: which drops on the creature this
    // module takes; `Nothing` for a module that catches none.
    virtual carry::Catching catcher() const { return carry::Catching::Nothing; }

    // Called by the core with things dropped on the creature, only for the
    // catching module. The default drops them.
    virtual void caught(std::vector<carry::Thing> things, Host& host) {
        (void)things;
        (void)host;
    }

    // Called by the core when files the user dragged out of the creature were
    // dropped elsewhere. The default drops the news.
    virtual void gave(carry::Given given, Host& host) {
        (void)given;
        (void)host;
    }

    // Called by the core when the user tapped what the creature carries.
    virtual void carry_tapped(Host& host) { (void)host; }

    // Called once by the core when the app quits: stop workers, release what
    // is held.
    virtual void quit(Host& host) { (void)host; }

    // Called by the core when a save that carried this module's settings
    // section ended, where saves are written behind the main thread (until
    // then a write only queued it): `failure` says why it failed, none when
    // it held. By default the module's "<id>.unsaved" text with {why} is its
    // settings' problem while saves fail and goes when one holds.
    virtual void saved(const std::optional<std::string>& failure, Host& host) {
        if (failure) {
            host.problem(host.tr().with(std::string(id()) + ".unsaved", {{"why", *failure}}));
        } else {
            host.problem(std::nullopt);
        }
    }
};

}  // namespace quenlo::module
