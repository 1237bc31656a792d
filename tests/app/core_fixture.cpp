#include "core_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "app/standing.hpp"
#include "module/pocket/edit.hpp"
#include "ui/design/habitat.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::testing {

void Recording::start(module::Host& host) {
    journal_->add(std::string(id_) + ".start");
    if (on_start) {
        on_start(host);
    }
}

void Recording::poll(module::Host& host, module::Instant) {
    journal_->add(std::string(id_) + ".poll");
    // One entry per poll, written before the hook runs, so a survey the hook asks for cannot show
    // up in its own entry.
    saw_survey.push_back(host.survey() != nullptr);
    if (on_poll) {
        on_poll(host);
    }
}

void Recording::input(module::Input input, module::Host& host) {
    std::string line = std::string(id_) + ".input " + std::string(input.key.id);
    // A press of "go" is logged as "a.input go"; the toggle "on" set to true is logged as "a.input
    // on on".
    if (const auto* toggle = std::get_if<module::Toggle>(&input.value)) {
        line += toggle->on ? " on" : " off";
        // Only a module that was given a switch follows the toggle; otherwise `switched` stays
        // empty and settings() goes on showing no switch row.
        if (switched && input.key.id == "on") {
            switched = toggle->on;
        }
    }
    journal_->add(line);
    if (on_input) {
        on_input(input, host);
    }
}

std::vector<module::ui::Section> Recording::settings(const i18n::Tr&) const {
    std::vector<module::ui::Section> all;
    // Asks whether there is a switch, not whether it is on: `switched = false` still gives the
    // row, with its toggle off.
    if (switched) {
        module::ui::Section section;
        section.title = std::string(id_);
        section.anchor = module::ControlKey{"on", 0};
        section.controls.push_back(module::ui::Control(
            module::ui::control::Toggle{"On", std::nullopt, {"on", 0}, *switched}));
        all.push_back(std::move(section));
    }
    all.insert(all.end(), sections.begin(), sections.end());
    return all;
}

std::vector<module::ui::Block> Recording::card_more(const module::ControlKey& card,
                                                    const i18n::Tr&) const {
    journal_->add(std::string(id_) + ".card_more " + std::string(card.id));
    return more;
}

void Recording::caught(std::vector<module::carry::Thing> things, module::Host&) {
    journal_->add(std::string(id_) + ".caught " + std::to_string(things.size()));
}

void Recording::carry_tapped(module::Host&) {
    journal_->add(std::string(id_) + ".carry_tapped");
}

void Recording::quit(module::Host&) {
    journal_->add(std::string(id_) + ".quit");
}

CoreFixture::CoreFixture(std::vector<std::string_view> ids,
                         std::map<std::string, std::string, std::less<>> environment,
                         std::string settings, RealModules real, FirstRun first) {
    ui::displays::Display screen;
    screen.frame = {0, 0, 1920, 1080};
    screen.visible = {0, 0, 1920, 1040};
    screen.fps = 60;
    screens.push_back(screen);
    // Set before the core starts, because the entrance made at start heads for the pointer.
    ui::cursor::STAND_IN = ui::cursor::Point{960, 540};

    core::Parts parts;
    // Can run again for a second core, long after the constructor's arguments are gone, so `ids`
    // and `real` are captured by value. The recordings keep views of the ids, whose text must
    // therefore outlive them.
    parts.modules = [this, ids, real = std::move(real)] {
        std::vector<std::unique_ptr<module::Module>> list;
        for (std::string_view id : ids) {
            // A real module is not entered in `modules_`, so module() cannot find it; any_module()
            // can.
            if (const auto made_here = real.find(id); made_here != real.end()) {
                list.push_back(made_here->second());
                continue;
            }
            auto m = std::make_unique<Recording>(id, journal);
            if (id == "creature") {
                m->on_start = [this](module::Host& host) { host.setup(setup); };
                m->on_input = [this](const module::Input& input, module::Host& host) {
                    if (auto edit = module::pocket::edit::PocketEdit::from_input(input)) {
                        edit->apply(setup.pocket);
                        host.setup(setup);
                    }
                };
            }
            // Ownership leaves with the list; this bare pointer is good only while the core
            // holding the module lives.
            modules_.push_back(m.get());
            list.push_back(std::move(m));
        }
        return list;
    };
    // The file has to be in the folder before the start, where the preferences are opened from it.
    if (!settings.empty()) {
        std::FILE* file = std::fopen((folder_.path() / "settings.json").c_str(), "w");
        std::fputs(settings.c_str(), file);
        std::fclose(file);
    }
    parts.prefs = [this] { return prefs::Prefs::open(folder_.path()); };
    parts.environment = env::fixed(std::move(environment));
    parts.displays = [this] {
        ++screen_reads;
        return screens;
    };
    parts.clock = [this] { return now; };
    // The callback is dropped, so no timer fires by itself and time passes only in steps a test
    // chooses.
    parts.timers = [](double, std::function<void()>) { return std::make_unique<ticker::Timer>(); };
    parts.links = [](const ui::displays::Display&, double, ui::frame_link::Callback) {
        return std::unique_ptr<ui::frame_link::FrameLink>();
    };
    parts.fire = [this](bool, double) { ++fires; };
    parts.design = false;
    parts.welcome_at_start = first == FirstRun::Welcome;
    standins::attach(parts, journal, made);
    // The current habitat is the thread's: start each core from jelly's, as a process does.
    ui::design::habitat::set_current(ui::design::habitat::of("jelly"));
    // `core_` is the last member declared and so the first destroyed, while the folder, journal
    // and lists its closures use still stand.
    core_ = core::Core::start(std::move(parts));
}

CoreFixture::~CoreFixture() {
    ui::cursor::STAND_IN.reset();
}

void CoreFixture::enter() {
    // An entrance lasts a few seconds; a minute of ticks means it never ends.
    for (int i = 0; i < 1800 && !standing::on_stage(*state().figure.creature); ++i) {
        // At the default step of 33 ms, 1800 ticks make 59.4 seconds on the fixture's clock.
        tick();
    }
    // A fatal assertion returns from enter() alone; the calling test carries on, already marked as
    // failed.
    ASSERT_TRUE(standing::on_stage(*state().figure.creature)) << "the entrance did not end";
}

void CoreFixture::point_at(double x, double y) {
    ui::cursor::STAND_IN = ui::cursor::Point{x, y};
}

void CoreFixture::ticks(int count, std::chrono::milliseconds step) {
    for (int i = 0; i < count; ++i) {
        tick(step);
    }
}

Recording& CoreFixture::module(std::string_view id) {
    // The newest core's module: a test may start another core from the same parts.
    for (auto at = modules_.rbegin(); at != modules_.rend(); ++at) {
        if ((*at)->id() == id) {
            return **at;
        }
    }
    ADD_FAILURE() << "no module " << id;
    // The reference has to name something, so after the recorded failure the first recording takes
    // the missing one's place.
    return *modules_.front();
}

const module::Module& CoreFixture::any_module(std::string_view id) {
    for (const host::Slot& slot : state().modules.slots) {
        if (slot.module->id() == id) {
            return *slot.module;
        }
    }
    ADD_FAILURE() << "no module " << id;
    return *state().modules.slots.front().module;
}

void CoreFixture::tick(std::chrono::milliseconds step) {
    // The clock moves first, then "tick" is logged, so whatever this tick causes stands after that
    // line and sees the new time.
    now += step;
    journal->add("tick");
    core_->tick(false, 0.0);
}

std::size_t CoreFixture::at(std::string_view line) const {
    const auto found = journal->find(line);
    EXPECT_TRUE(found.has_value()) << "not in the journal: " << line;
    // A missing line fails the test but yields index 0, so the comparison around the call can
    // still be evaluated.
    return found.value_or(0);
}

}  // namespace quenlo::app::testing
