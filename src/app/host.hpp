#pragma once
// The app's side of `module::Host`: a short-lived host built for every call
// into a module, the per-module slot that outlives the calls, and the queues
// the hosts fill and the tick drains after the polls.
//
// Nothing a module asks for takes effect during its call: every request
// becomes a queue entry or a flag. Requests that do not apply (an act on the
// caller itself, a setup from another module than "creature", a carry from a
// module that is not the catching one) are dropped without a word.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/stances.hpp"
#include "base/i18n.hpp"
#include "base/prefs.hpp"
#include "module/alert.hpp"
#include "module/carry.hpp"
#include "module/gesture.hpp"
#include "module/host.hpp"
#include "module/input.hpp"
#include "module/module.hpp"
#include "module/part.hpp"
#include "module/setup.hpp"
#include "module/talk.hpp"
#include "module/ui.hpp"
#include "ui/detail/place.hpp"

namespace quenlo::app::host {

// One module held by the core, in registry order; a slot is never removed.
struct Slot {
    explicit Slot(std::unique_ptr<module::Module> held) : module(std::move(held)) {}

    // The module's current problem sentence, shown with its settings.
    std::optional<std::string> problem;
    // What the creature says until the user has seen it.
    std::optional<module::Alert> alert;
    std::unique_ptr<module::Module> module;
    // Which presentations changed since the core last asked, by `module::Part`.
    std::array<bool, module::part_count> changed{};

    bool marked(module::Part part) const { return changed[index(part)]; }
    void mark(module::Part part) { changed[index(part)] = true; }
    void clear(module::Part part) { changed[index(part)] = false; }

    // A part number the core does not know counts as the conversation.
    static std::size_t index(module::Part part);
};

// The slots of a registry list, in its order.
std::vector<Slot> slots_of(std::vector<std::unique_ptr<module::Module>> modules);

// An input for another module.
struct Act {
    std::string target;
    module::Input input;
};

// A remark with the id of the module that made it.
struct Remarked {
    std::string module;
    module::ui::Remark remark;
};

// The queues the hosts fill. Owned by the core; empty between ticks once
// drained. The `take_` operations empty what they give, so entries queued
// while the tick applies them wait for the next tick.
struct Requests {
    std::vector<Act> acts;
    std::vector<std::string> answers;
    std::vector<module::Sheet> sheets;  // no duplicates
    // Outer: whether a carry was asked for; inner none: put the held thing away.
    std::optional<std::optional<module::carry::Carry>> carry;
    bool want_survey = false;
    bool open_talk = false;

    std::vector<Act> take_acts() { return std::exchange(acts, {}); }
    std::vector<std::string> take_answers() { return std::exchange(answers, {}); }
    std::vector<module::Sheet> take_sheets() { return std::exchange(sheets, {}); }
    std::optional<std::optional<module::carry::Carry>> take_carry() {
        return std::exchange(carry, std::nullopt);
    }
    bool take_want_survey() { return std::exchange(want_survey, false); }
    bool take_open_talk() { return std::exchange(open_talk, false); }
};

// What the core owns and a host writes into or reads, borrowed for one call.
struct Shared {
    prefs::Prefs& prefs;
    const i18n::Tr& tr;
    stances::Stances& stances;
    std::vector<module::Gesture>& gestures;
    std::optional<module::Setup>& setup;  // the pending setup change
    std::vector<Remarked>& remarks;
    Requests& requests;
    const std::optional<module::talk::Survey>& survey;
};

// Facts worked out once per tick, before the polls.
struct Facts {
    // The settings page the detail window shows, if any (`shown_page`).
    std::optional<module::ui::Page> page_shown;
    // The module whose panel the pocket shows open (`open_panel`).
    std::optional<std::string_view> open_panel;
    // The catching module (`catching`).
    std::optional<std::string_view> catcher;
    // Whether the desktop shows tray icons (learnt once at start).
    bool tray_shown = true;
};

// The settings page shown when the detail window is visible, not closing and
// on a settings page; `current` is the settings' own current page.
std::optional<module::ui::Page> shown_page(bool visible, bool closing, ui::detail::Place place,
                                           std::optional<module::ui::Page> current);

// The module whose card panel is open, when the pocket is visible and not closing.
std::optional<std::string_view> open_panel(bool visible, bool closing,
                                           std::optional<std::string_view> panel);

// The id of the first slot whose module's `catcher` gives a value.
std::optional<std::string_view> catching(std::span<const Slot> slots);

class ModuleHost final : public module::Host {
  public:
    // For a call into `slot`'s module. Borrows everything; lives for that call.
    ModuleHost(Slot& slot, const Shared& shared, const Facts& facts);

    prefs::ModulePrefs prefs() override;
    const i18n::Tr& tr() const override;
    void gesture(module::Gesture gesture) override;
    void stance(std::optional<module::Stance> stance) override;
    void changed(module::Part part) override;
    void problem(std::optional<std::string> text) override;
    void setup(const module::Setup& setup) override;
    void remark(module::ui::Remark remark) override;
    void alert(std::optional<module::Alert> alert) override;
    const module::talk::Survey* survey() const override;
    void want_survey() override;
    void act(std::string_view target, module::Input input) override;
    void answer(std::string_view text) override;
    void open_talk() override;
    void show(module::Sheet sheet) override;
    bool panel_open() const override;
    std::optional<module::ui::Page> page_shown() const override;
    void carry(std::optional<module::carry::Carry> carry) override;
    bool in_call() const override;
    bool tray_shown() const override;

  private:
    std::string_view id_;
    Slot& slot_;
    Shared shared_;  // references only, so a temporary `Shared` may be passed
    bool panel_open_ = false;
    bool may_carry_ = false;
    std::optional<module::ui::Page> page_shown_;
    bool tray_shown_ = true;
};

}  // namespace quenlo::app::host
