/*
 * Requests a module makes are appended to public vectors in the order they arrive, or only counted
 * in `other`; none is carried out. What a module may ask about gets a fixed answer, apart from two
 * flags the test can set between calls. Settings and texts come from the objects given to the
 * constructor, which are held by reference and so must outlive the host.
 */
#pragma once
// A `module::Host` that records what a module asks of it, over a settings
// file and texts the test chooses. For tests of modules and module helpers
// without the app core.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/host.hpp"

namespace quenlo::test_support {

class RecordingHost : public module::Host {
  public:
    // Only a view of `id` is kept, so the characters behind it must live as long as the host: a
    // literal does, a temporary string does not.
    RecordingHost(prefs::Prefs& prefs, const i18n::Tr& tr, std::string_view id)
        : prefs_(prefs), tr_(tr), id_(id) {}

    prefs::ModulePrefs prefs() override { return prefs::ModulePrefs(prefs_, id_); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(module::Gesture gesture) override { gestures.push_back(gesture); }
    // An empty optional is an entry of its own, so a test can tell a call with nothing from no
    // call.
    void stance(std::optional<module::Stance> stance) override { stances.push_back(stance); }
    void changed(module::Part part) override { marks.push_back(part); }
    void problem(std::optional<std::string> text) override { problems.push_back(std::move(text)); }
    void setup(const module::Setup& setup) override { setups.push_back(setup); }
    void remark(module::ui::Remark remark) override { remarks.push_back(std::move(remark)); }
    void alert(std::optional<module::Alert> alert) override { alerts.push_back(std::move(alert)); }
    const module::talk::Survey* survey() const override { return nullptr; }
    // The four requests without a list share this counter, which does not keep which of them came.
    void want_survey() override { ++other; }
    void act(std::string_view, module::Input) override { ++other; }
    void answer(std::string_view) override { ++other; }
    void open_talk() override { ++other; }
    void show(module::Sheet sheet) override { sheets.push_back(sheet); }
    bool panel_open() const override { return open_panel; }
    std::optional<module::ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry> carry) override {
        carries.push_back(std::move(carry));
    }
    bool in_call() const override { return false; }
    bool tray_shown() const override { return tray; }

    // Everything asked, by kind.
    std::size_t asked() const {
        // Questions such as `survey` or `panel_open` leave the sum alone. Two gestures, one
        // problem and one `act` give 4.
        return gestures.size() + stances.size() + marks.size() + problems.size() + setups.size() +
               remarks.size() + alerts.size() + sheets.size() + carries.size() +
               static_cast<std::size_t>(other);
    }

    std::vector<module::Gesture> gestures;
    std::vector<std::optional<module::Stance>> stances;
    std::vector<module::Part> marks;
    std::vector<std::optional<std::string>> problems;
    std::vector<module::Setup> setups;
    std::vector<module::ui::Remark> remarks;
    std::vector<std::optional<module::Alert>> alerts;
    std::vector<module::Sheet> sheets;
    std::vector<std::optional<module::carry::Carry>> carries;
    int other = 0;
    bool open_panel = false;  // what `panel_open` answers
    bool tray = true;         // what `tray_shown` answers

  private:
    prefs::Prefs& prefs_;
    const i18n::Tr& tr_;
    std::string_view id_;
};

}  // namespace quenlo::test_support
