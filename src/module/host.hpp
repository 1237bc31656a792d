#pragma once
// What a module may ask of the app. The app core implements it afresh for
// every call into a module; every request is only queued and takes effect
// after the call returns, in the same tick. Main thread only; a module keeps
// no reference to its host.

#include <optional>
#include <string_view>

#include "base/i18n.hpp"
#include "base/prefs.hpp"
#include "module/alert.hpp"
#include "module/carry.hpp"
#include "module/gesture.hpp"
#include "module/input.hpp"
#include "module/part.hpp"
#include "module/setup.hpp"
#include "module/stance.hpp"
#include "module/talk.hpp"
#include "module/ui.hpp"

namespace quenlo::module {

class Host {
  public:
    Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    virtual ~Host() = default;

    // The calling module's own section of the settings file.
    virtual prefs::ModulePrefs prefs() = 0;

    // The app's texts.
    virtual const i18n::Tr& tr() const = 0;

    // Queues a gesture of the creature.
    virtual void gesture(Gesture gesture) = 0;

    // Holds a stance for this module; none clears the module's stance.
    virtual void stance(std::optional<Stance> stance) = 0;

    // Marks one of this module's presentations as changed.
    virtual void changed(Part part) = 0;

    // Sets the problem text shown with this module's settings; none clears it.
    // A change marks the settings changed.
    virtual void problem(std::optional<std::string> text) = 0;

    // Replaces the pending global setup with a copy. Honoured only for the
    // module "creature".
    virtual void setup(const Setup& setup) = 0;

    // Queues a remark for the speech bubble. Its `own` flag survives only
    // for the module "creature".
    virtual void remark(ui::Remark remark) = 0;

    // Replaces this module's alert; none clears it. Once the user has seen
    // it, the module receives a `Press` on the alert's key.
    virtual void alert(std::optional<Alert> alert) = 0;

    // What the modules offered when the survey was last gathered; null when
    // none was asked for.
    virtual const talk::Survey* survey() const = 0;

    // Asks the app to gather the survey (served at the next tick).
    virtual void want_survey() = 0;

    // Queues an input for another module; an input to the caller is dropped.
    virtual void act(std::string_view target, Input input) = 0;

    // Queues an answer to show in the conversation.
    virtual void answer(std::string_view text) = 0;

    // Asks the app to open the conversation page.
    virtual void open_talk() = 0;

    // Asks the app to open a window; asking twice in one tick counts once.
    virtual void show(Sheet sheet) = 0;

    // Whether this module's panel is open in the pocket.
    virtual bool panel_open() const = 0;

    // The settings page the detail window shows, none when it shows none.
    virtual std::optional<ui::Page> page_shown() const = 0;

    // Asks the creature to carry a thing (none: to put it away). Dropped
    // unless the caller is the catching module.
    virtual void carry(std::optional<module::carry::Carry> carry) = 0;

    // Whether some module held a quiet, edge or hidden stance when the
    // stances were last settled.
    virtual bool in_call() const = 0;

    // Whether the desktop shows tray icons, so that the status item can be
    // seen at all.
    virtual bool tray_shown() const = 0;
};

}  // namespace quenlo::module
