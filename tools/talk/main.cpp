// quenlo-talk: asks the brain a question with the settings, memory and
// conversations of the support folder (QUENLO_SUPPORT_DIR, else the usual
// one), as the running program would: every module is started and polled
// for a moment, their survey is gathered, the question goes to the brain's
// "ask" input, and the ticks run until the answer has come. Prints what the
// brain hands to the conversation views, then quits every module.
//
//   quenlo-talk [--wait SECONDS] QUESTION...
//
// The brain answers only when it is on and someone is chosen to answer
// (Settings › AI › Brain, or "on", "engine" and "engine_set" in the "brain"
// section of settings.json).

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "module/host.hpp"
#include "modules/all.hpp"

namespace {

using namespace quenlo;
using Clock = std::chrono::steady_clock;

// What every module asked of the app, shared by their hosts.
struct Requests {
    std::optional<module::talk::Survey> survey;
    bool want_survey = false;
    bool talk_changed = false;
    std::vector<std::pair<std::string, module::Input>> acts;
};

// A host that prints what the brain says and keeps what the app would act on.
class TalkHost final : public module::Host {
  public:
    TalkHost(prefs::Prefs& prefs, const i18n::Tr& tr, std::string_view id, Requests& requests)
        : prefs_(prefs), tr_(tr), id_(id), requests_(requests) {}

    prefs::ModulePrefs prefs() override { return prefs_.module(id_); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(module::Gesture) override {}
    void stance(std::optional<module::Stance>) override {}
    void changed(module::Part part) override {
        if (part == module::Part::Talk && id_ == "brain")
            requests_.talk_changed = true;
    }
    void problem(std::optional<std::string> text) override {
        if (text && id_ == "brain")
            fmt::print("[brain] problem: {}\n", *text);
    }
    void setup(const module::Setup&) override {}
    void remark(module::ui::Remark) override {}
    void alert(std::optional<module::Alert>) override {}
    const module::talk::Survey* survey() const override {
        return requests_.survey ? &*requests_.survey : nullptr;
    }
    void want_survey() override { requests_.want_survey = true; }
    void act(std::string_view target, module::Input input) override {
        if (target != id_)
            requests_.acts.emplace_back(std::string(target), std::move(input));
    }
    void answer(std::string_view text) override { fmt::print("[{}] answers: {}\n", id_, text); }
    void open_talk() override {}
    void show(module::Sheet) override {}
    bool panel_open() const override { return false; }
    std::optional<module::ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry>) override {}
    bool in_call() const override { return false; }
    bool tray_shown() const override { return true; }

  private:
    prefs::Prefs& prefs_;
    const i18n::Tr& tr_;
    std::string id_;
    Requests& requests_;
};

void print_conversation(const module::talk::Conversation& talk) {
    fmt::print("\n== conversation ({})\n", talk.title);
    for (const auto& turn : talk.turns) {
        fmt::print("{}{}: {}\n", turn.who == 1 ? "creature" : "you",
                   turn.trouble ? " (trouble)" : "", turn.text);
        for (const auto& source : turn.sources)
            fmt::print("    source: {} <{}>\n", source.title, source.url);
    }
    if (talk.status)
        fmt::print("status: {}\n", *talk.status);
    if (talk.confirm)
        fmt::print("waits for a yes: {} [{} / {}]\n", talk.confirm->question, talk.confirm->yes,
                   talk.confirm->no);
    if (talk.unsaved)
        fmt::print("not saved: {}\n", *talk.unsaved);
}

}  // namespace

int main(int argc, char** argv) {
    int wait = 120;
    int at = 1;
    if (at + 1 < argc && std::string_view(argv[at]) == "--wait") {
        wait = std::max(1, std::atoi(argv[at + 1]));
        at += 2;
    }
    std::string question;
    for (; at < argc; ++at)
        question += (question.empty() ? "" : " ") + std::string(argv[at]);
    if (question.empty()) {
        fmt::print(stderr, "usage: quenlo-talk [--wait SECONDS] QUESTION...\n");
        return 2;
    }

    auto modules = modules::all();
    prefs::Prefs prefs = prefs::Prefs::open();
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& m : modules)
        tables.push_back(m->strings());
    i18n::Tr tr(i18n::system_lang(), tables);
    Requests requests;
    std::vector<std::unique_ptr<TalkHost>> hosts;
    std::size_t brain_at = 0;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        hosts.push_back(std::make_unique<TalkHost>(prefs, tr, modules[i]->id(), requests));
        modules[i]->start(*hosts.back());
        if (modules[i]->id() == "brain")
            brain_at = i;
    }
    module::Module* brain = modules[brain_at].get();
    auto tick = [&] {
        if (std::exchange(requests.want_survey, false)) {
            module::talk::Survey gathered;
            for (const auto& m : modules)
                gathered.modules.push_back(module::talk::Surveyed{
                    m->name(tr), m->cards(tr), m->menu(tr), m->readings(), m->glance(tr), m->id()});
            requests.survey = std::move(gathered);
        }
        for (std::size_t i = 0; i < modules.size(); ++i)
            modules[i]->poll(*hosts[i], Clock::now());
        for (auto& [target, input] : std::exchange(requests.acts, {}))
            for (std::size_t i = 0; i < modules.size(); ++i)
                if (modules[i]->id() == target) {
                    modules[i]->input(std::move(input), *hosts[i]);
                    break;  // ids are unique
                }
    };
    // A moment for the samplers' first readings.
    for (const auto until = Clock::now() + std::chrono::seconds(2); Clock::now() < until;) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!brain->conversation(tr)) {
        fmt::print(stderr, "the brain is off: turn it on in Settings › AI › Brain\n");
        return 1;
    }
    fmt::print("[you] {}\n", question);
    brain->input(module::Input{{"ask", 0}, module::Text{question}}, *hosts[brain_at]);
    const auto until = Clock::now() + std::chrono::seconds(wait);
    bool answered = false;
    while (Clock::now() < until && !answered) {
        tick();
        if (std::exchange(requests.talk_changed, false)) {
            const auto talk = brain->conversation(tr);
            answered = talk && talk->waiting_a == 0 && talk->waiting_b == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (const auto talk = brain->conversation(tr))
        print_conversation(*talk);
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i]->quit(*hosts[i]);
    return answered ? 0 : 1;
}
