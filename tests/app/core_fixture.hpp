#pragma once
// A core built from test modules and the stand-in windows, on a hand-stepped
// clock with one 1920 x 1080 screen.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core.hpp"
#include "app/standins/attach.hpp"
#include "module/module.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app::testing {

using standins::Journal;
using ui::creature_window::Role;

// A module that writes what it is asked into the journal ("a.poll",
// "a.input on"), with hooks for the requests a test makes through its host.
class Recording : public module::Module {
  public:
    Recording(std::string_view id, std::shared_ptr<Journal> journal)
        : id_(id), journal_(std::move(journal)) {}

    std::string_view id() const override { return id_; }
    i18n::Strings strings() const override { return {}; }
    std::string name(const i18n::Tr&) const override { return std::string(id_); }
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr&) const override;
    void quit(module::Host&) override;
    module::carry::Catching catcher() const override { return catches; }
    void caught(std::vector<module::carry::Thing> things, module::Host&) override;
    void carry_tapped(module::Host&) override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr&) const override { return items; }
    std::vector<module::ui::Card> cards(const i18n::Tr&) const override { return shown; }
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr&) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr&) const override {
        return offers;
    }
    std::optional<module::ui::Panel> panel(const i18n::Tr&) const override { return opens; }
    std::optional<module::ui::Glance> glance(const i18n::Tr&) const override { return glancing; }
    std::optional<module::talk::Conversation> conversation(const i18n::Tr&) const override {
        return talk;
    }

    std::function<void(module::Host&)> on_start;
    std::function<void(module::Host&)> on_poll;
    std::function<void(const module::Input&, module::Host&)> on_input;
    // With a switch, its settings hold one section whose anchor is the toggle "on".
    std::optional<bool> switched;
    // Which drops this module takes.
    module::carry::Catching catches = module::carry::Catching::Nothing;
    // What it shows: menu items, cards (and the blocks a big card adds), its
    // catalogue, its panel, its glance and its conversation.
    std::vector<module::ui::MenuItem> items;
    std::vector<module::ui::Card> shown;
    std::vector<module::ui::Block> more;
    std::vector<module::pocket::CardInfo> offers;
    std::optional<module::ui::Panel> opens;
    std::optional<module::ui::Glance> glancing;
    std::optional<module::talk::Conversation> talk;
    // Extra sections of its settings, after the switch's.
    std::vector<module::ui::Section> sections;
    // Whether the host offered a survey at each poll.
    std::vector<bool> saw_survey;

  private:
    std::string_view id_;
    std::shared_ptr<Journal> journal_;
};

// Real modules a fixture builds in place of recordings, by id.
using RealModules =
    std::map<std::string_view, std::function<std::unique_ptr<module::Module>()>, std::less<>>;

class CoreFixture {
  public:
    // Modules by id, in this order; "creature" among them gets the part of
    // the creature module: pocket edits go into its pocket and come back as
    // the setup. `settings` is the text of the settings file (none when empty).
    // An id of `real` is built by its function instead of as a recording.
    // A start begins or resumes the welcome only with `FirstRun::Welcome`
    // (the program's does once it has a welcome page).
    enum class FirstRun : bool { Quiet, Welcome };
    explicit CoreFixture(std::vector<std::string_view> ids = {"creature", "a", "b"},
                         std::map<std::string, std::string, std::less<>> environment = {},
                         std::string settings = {}, RealModules real = {},
                         FirstRun first = FirstRun::Quiet);
    ~CoreFixture();
    CoreFixture(const CoreFixture&) = delete;
    CoreFixture& operator=(const CoreFixture&) = delete;

    core::Core& core() { return *core_; }
    // The core's records, for what a test sets up and looks at.
    core::State& state() { return core::records(*core_); }
    // The module of the newest core made from these parts.
    Recording& module(std::string_view id);
    // The newest core's module of that id, recording or real.
    const module::Module& any_module(std::string_view id);
    void post(signals::Signal signal) { core_->sender().send(std::move(signal)); }
    // One tick on the timer, `step` after the last; "tick" goes into the journal first.
    void tick(std::chrono::milliseconds step = std::chrono::milliseconds(33));
    // Ticks until the creature's entrance is over and it stands on stage.
    void enter();
    // Ticks `count` times, `step` apart.
    void ticks(int count, std::chrono::milliseconds step = std::chrono::milliseconds(100));
    // Moves the pointer (the thread's stand-in), in screen points.
    void point_at(double x, double y);
    bool logged(std::string_view line) const { return journal->has(line); }
    std::size_t at(std::string_view line) const;

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<standins::Made> made = std::make_shared<standins::Made>();
    ticker::Instant now = ticker::Instant{} + std::chrono::hours(1);
    // The pointer stands in the middle of the screen while the fixture lives.
    std::vector<ui::displays::Display> screens;
    int screen_reads = 0;
    // The frame driver's firings asked for outside its timer.
    int fires = 0;
    module::Setup setup;  // the creature module's

  private:
    test_support::TempFolder folder_;
    std::vector<Recording*> modules_;
    std::unique_ptr<core::Core> core_;
};

}  // namespace quenlo::app::testing
