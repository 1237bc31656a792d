#pragma once
// The brain module on a test bench: a settings file and support folder of
// its own, a host that records every request, engines that answer what the
// test scripts, an in-memory keyring, and clocks the test moves by hand.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "modules/brain/brain.hpp"
#include "modules/watches/strings.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::test {

// What a scripted engine does for one question: stream the pieces, then
// answer (or fail with) the end text.
struct Script {
    // Each is only the new part of the text; the engine joins them as it goes.
    std::vector<std::string> pieces;
    // Not built from the pieces: a script may stream one text and end with another. With `fails`
    // set, this is the error.
    std::string end;
    bool fails = false;
};

// The engines' side of the bench, shared with their threads.
struct Engines {
    // Guards the three lists below, which the engines change while they run.
    std::mutex lock;
    // First in, first out, across all engines of the rig, so answers are matched to questions by
    // order alone.
    std::deque<Script> scripts;
    // One entry for each engine built, while `requests` gets one for each run.
    std::vector<Spec> specs;
    std::vector<engine::Request> requests;

    void push(Script script) {
        std::lock_guard guard(lock);
        scripts.push_back(std::move(script));
    }
    std::vector<engine::Request> asked() {
        // A copy is returned, so the test can read it after the lock is released while an engine
        // adds more.
        std::lock_guard guard(lock);
        return requests;
    }
};

// Holds no script of its own: a new engine may be built for each question and still carry on with
// the same queue.
class ScriptedEngine final : public engine::Engine {
  public:
    explicit ScriptedEngine(std::shared_ptr<Engines> engines) : engines_(std::move(engines)) {}

    engine::Answer run(const engine::Request& request, const engine::OnText& on_text,
                       const process::Stop& stop) override {
        (void)stop;
        Script script;
        {
            // The lock covers the lists and ends before on_text is called, so the callback is free
            // to take its time or use Engines itself.
            std::lock_guard guard(engines_->lock);
            // Recorded before a script is looked for, so a question without one is counted too.
            engines_->requests.push_back(request);
            if (!engines_->scripts.empty()) {
                script = std::move(engines_->scripts.front());
                engines_->scripts.pop_front();
            } else {
                // A missing script gives an ordinary answer, not a failure or a wait, and its text
                // shows in the test's output.
                script.end = "(no script)";
            }
        }
        std::string whole;
        for (const auto& piece : script.pieces) {
            whole += piece;
            // Passes all the text so far, not the new piece: "He" and "llo" arrive as "He" and
            // then "Hello".
            on_text(whole);
        }
        if (script.fails)
            return std::unexpected(script.end);
        return script.end;
    }

  private:
    std::shared_ptr<Engines> engines_;
};

// The interface's changing methods are const, so the keys and the lock are mutable here.
class MemorySecrets final : public secrets::Secrets {
  public:
    std::expected<std::optional<std::string>, std::string> get(
        std::string_view account) const override {
        std::lock_guard guard(lock_);
        const auto found = keys_.find(std::string(account));
        if (found == keys_.end())
            return std::nullopt;
        return found->second;
    }
    std::expected<void, std::string> set(std::string_view account,
                                         std::string_view value) const override {
        std::lock_guard guard(lock_);
        // Tested before the keys are touched, so a failed change leaves the old key in place.
        if (fail)
            return std::unexpected(*fail);
        keys_[std::string(account)] = std::string(value);
        return {};
    }
    std::expected<void, std::string> remove(std::string_view account) const override {
        std::lock_guard guard(lock_);
        if (fail)
            return std::unexpected(*fail);
        keys_.erase(std::string(account));
        return {};
    }
    std::optional<std::string> fail;  // what every change fails with

  private:
    mutable std::mutex lock_;
    mutable std::map<std::string, std::string> keys_;
};

// Most requests are added to a list and none is carried out. Nothing empties the lists, so a test
// that starts a second brain finds the records of the first still there.
class BrainHost final : public module::Host {
  public:
    BrainHost(prefs::Prefs& prefs, const i18n::Tr& tr) : prefs_(prefs), tr_(&tr) {}

    // The same section that Rig::settings writes and Rig::stored reads.
    prefs::ModulePrefs prefs() override { return prefs::ModulePrefs(prefs_, "brain"); }
    const i18n::Tr& tr() const override { return *tr_; }
    // The texts after a change of language: a new translator, as the program
    // builds one.
    void retr(const i18n::Tr& tr) { tr_ = &tr; }
    void gesture(module::Gesture gesture) override { gestures.push_back(gesture); }
    void stance(std::optional<module::Stance>) override {}
    void changed(module::Part part) override { marks.push_back(part); }
    void problem(std::optional<std::string> text) override { problems.push_back(std::move(text)); }
    void setup(const module::Setup&) override {}
    void remark(module::ui::Remark remark) override { remarks.push_back(std::move(remark.text)); }
    void alert(std::optional<module::Alert>) override {}
    // Null until a test sets `gathered`. The pointer leads into that member, so a later assignment
    // changes what it shows.
    const module::talk::Survey* survey() const override { return gathered ? &*gathered : nullptr; }
    // Counted and nothing more: no survey arrives until the test assigns one.
    void want_survey() override { ++surveys_wanted; }
    void act(std::string_view target, module::Input input) override {
        // The target is copied into a string, since a view may not outlive the call.
        acts.emplace_back(std::string(target), std::move(input));
    }
    void answer(std::string_view text) override { answers.emplace_back(text); }
    void open_talk() override { ++talks_opened; }
    void show(module::Sheet) override {}
    bool panel_open() const override { return false; }
    std::optional<module::ui::Page> page_shown() const override { return page; }
    void carry(std::optional<module::carry::Carry>) override {}
    bool in_call() const override { return false; }
    bool tray_shown() const override { return true; }

    // Says whether the part was marked at any time so far, not whether it was marked last.
    bool marked(module::Part part) const {
        return std::find(marks.begin(), marks.end(), part) != marks.end();
    }
    // Empty in two cases: no problem was ever reported, or the latest report cleared it.
    std::optional<std::string> problem() const {
        return problems.empty() ? std::nullopt : problems.back();
    }

    std::vector<module::Gesture> gestures;
    std::vector<module::Part> marks;
    std::vector<std::optional<std::string>> problems;
    std::vector<std::string> remarks;
    std::vector<std::pair<std::string, module::Input>> acts;
    std::vector<std::string> answers;
    std::optional<module::talk::Survey> gathered;
    std::optional<module::ui::Page> page;
    int surveys_wanted = 0;
    int talks_opened = 0;

  private:
    prefs::Prefs& prefs_;
    const i18n::Tr* tr_;
};

// The outside world the brain's threads look at: held apart from the rig,
// since a thread left running may outlive the test that started it.
struct World {
    std::optional<cli::Found> found;
    std::optional<model::Plan> plan;
    Findings findings;
    bool installed = false;
    std::vector<ollama::Progress> pull_steps;
    std::expected<void, std::string> pull_end;
    std::vector<Open> opened;
    std::expected<void, std::string> open_end;  // what every opening gives

    // Runs `change` under the world's lock.
    template <class F>
    auto with(F&& change) {
        std::lock_guard guard(lock);
        return change(*this);
    }

    std::mutex lock;
};

inline i18n::Strings brain_strings() {
    // Built once with empty Parts and never started; it serves only for its texts.
    static const Brain table{Parts{}};
    return table.strings();
}

// Members are built in the order they are declared and destroyed in reverse, and the rig relies on
// it: the folder exists before the prefs open it, and the brain goes before the host it was
// started with.
class Rig {
  public:
    explicit Rig(i18n::Lang lang = i18n::Lang::En)
        : prefs_(prefs::Prefs::open(folder.path())),
          tr(lang, {brain_strings(), i18n::core::STRINGS, watches::strings::STRINGS}),
          host(prefs_, tr) {
        // The host keeps the translator's address, so it sees this name although it was built
        // first.
        tr.name = "Pip";
        std::filesystem::create_directories(home());
    }
    // The closures of parts() hold `this` and the host points at `tr`, so a copy would refer to
    // the first rig. Declaring these also leaves the rig without a move.
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    std::filesystem::path support() const { return folder.path(); }
    std::filesystem::path home() const { return folder.path() / "home"; }

    // The brain's section of settings.json as the test wants it before the start.
    void settings(std::string_view json_text) {
        auto value = json::parse(json_text);
        ASSERT_TRUE(value) << json_text;
        ASSERT_TRUE(prefs_.write("brain", *value));
    }
    json::Value stored() const {
        // Opens the folder anew, so it shows what reached the file. The section must exist, as the
        // result is read without a check.
        return *prefs::Prefs::open(folder.path()).read<json::Value>("brain");
    }

    Parts parts() {
        Parts parts;
        parts.support = support();
        parts.folder = support() / "brain";
        parts.home = home().string();
        parts.secrets = secrets;
        // Captures a copy of the shared pointer and not the rig, so the queue stays alive for an
        // engine thread that outlasts the test.
        parts.engine = [engines = engines](const Spec& spec) {
            {
                std::lock_guard guard(engines->lock);
                engines->specs.push_back(spec);
            }
            return std::make_unique<ScriptedEngine>(engines);
        };
        parts.find = [world = world](cli::Tool, bool) {
            return world->with([](World& w) { return w.found; });
        };
        parts.plan = [world = world](const std::filesystem::path&,
                                     const std::optional<std::filesystem::path>&,
                                     const std::filesystem::path&) {
            return world->with([](World& w) { return w.plan; });
        };
        parts.status = [](const std::filesystem::path&, const std::optional<std::filesystem::path>&,
                          const std::filesystem::path&,
                          const process::Stop&) -> std::optional<model::Status> {
            return std::nullopt;
        };
        parts.scout.look = [world = world](const std::string&) {
            return world->with([](World& w) { return w.findings; });
        };
        parts.scout.installed = [world = world] {
            return world->with([](World& w) { return w.installed; });
        };
        parts.scout.pull = [world = world](
                               const std::string&,
                               const std::function<void(const ollama::Progress&)>& report,
                               const process::Stop&) -> std::expected<void, std::string> {
            // Steps and end are copied out together under the lock, and reported after it is
            // released, so `report` may itself use the world.
            const auto [steps, end] = world->with([](World& w) {
                return std::pair{w.pull_steps, w.pull_end};
            });
            for (const auto& step : steps)
                report(step);
            return end;
        };
        parts.scout.open = [world = world](Open what) {
            return world->with([&](World& w) {
                // Recorded even when open_end is an error, so a test can see what was tried.
                w.opened.push_back(what);
                return w.open_end;
            });
        };
        // Both clocks are read through the rig at each call, so moving `clock` or `now` counts for
        // a brain that is already running.
        parts.clock = [this] { return clock; };
        parts.instant = [this] { return now; };
        // Runs the work at once on the calling thread: it is finished when the call returns, and
        // tests need not wait for it.
        parts.worker = [](std::function<void()> work) {
            work();
            return true;
        };
        // Read here, so it has no effect unless it is set before start().
        if (threaded_saver)
            parts.saver = std::make_shared<saver::Saver>(saver::Saver::Mode::Worker);
        return parts;
    }

    Brain& start() {
        // On a second start the new brain is built before the assignment destroys the old one; a
        // test that needs the old one gone first calls brain.reset().
        brain = std::make_unique<Brain>(parts());
        brain->start(host);
        return *brain;
    }

    // Does not move the time: a hundred ticks in a row all pass the same `now`.
    void tick() { brain->poll(host, now); }

    // Ticks until `done` holds, waiting for the engines' threads (5 s at most).
    template <class F>
    bool tick_until(F&& done) {
        // Real time, not the rig's `now`, which stands still while this loop waits.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            // Ticks before it looks, so a question just asked has had one poll before `done` is
            // tried.
            tick();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Whether the question's answer has begun: still under way, or already
    // given (a quick engine may end within the tick that started it).
    bool started() const { return brain->answering() || !host.answers.empty(); }

    // Ticks until the answer under way ended.
    bool answered() {
        // True also when the answer ended in an error; what came of it has to be read from the
        // host or the brain.
        return tick_until([this] { return !brain->answering(); });
    }

    void in(std::string_view id, module::Value value, std::uint32_t item = 0) {
        brain->input(module::Input{{id, item}, std::move(value)}, host);
    }
    void ask(std::string text) { in("ask", module::Text{std::move(text)}); }

    std::string said(std::string_view key, std::initializer_list<i18n::Place> places = {}) const {
        // Uses the rig's own translator, so after BrainHost::retr it still speaks the first
        // language.
        return tr.with(key, places);
    }

    test_support::TempFolder folder;

  private:
    prefs::Prefs prefs_;

  public:
    i18n::Tr tr;
    BrainHost host;
    std::shared_ptr<Engines> engines = std::make_shared<Engines>();
    std::shared_ptr<MemorySecrets> secrets = std::make_shared<MemorySecrets>();
    // Seconds of wall time, 2027-01-15 08:00 UTC. It moves apart from `now`, so a test can let one
    // pass without the other.
    std::uint64_t clock = 1'800'000'000;
    // Writes on a thread of their own, as the program does.
    bool threaded_saver = false;
    daytime::Instant now = daytime::Instant{} + std::chrono::hours(1000);
    std::shared_ptr<World> world = std::make_shared<World>();
    std::unique_ptr<Brain> brain;
};

}  // namespace quenlo::modules::brain::test
