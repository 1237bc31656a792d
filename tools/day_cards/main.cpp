// quenlo-day-cards [--lang en|fr] [--wait SECONDS]
//
// Builds the agenda and the reminders modules switched on, with their real
// bridges over this session's Evolution Data Server, polls them until both
// have heard from their store (or the wait runs out, 10 s by default) and
// prints their cards and panels as text. Nothing is saved: the modules'
// settings live in a temporary folder.

#include <fmt/format.h>
#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <variant>

#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "modules/agenda/agenda.hpp"
#include "modules/agenda/strings.hpp"
#include "modules/reminders/reminders.hpp"
#include "modules/reminders/strings.hpp"

namespace {

using namespace quenlo;
namespace ui = module::ui;

// A host that answers the modules' questions and keeps nothing they ask.
class QuietHost final : public module::Host {
  public:
    // The preferences and the translator are held by reference and must outlive the host; the id
    // is copied.
    QuietHost(prefs::Prefs& prefs, const i18n::Tr& tr, std::string_view id)
        : prefs_(prefs), tr_(tr), id_(id) {}
    // Both hosts share one store, and the id picks the module's own part of it.
    prefs::ModulePrefs prefs() override { return prefs::ModulePrefs(prefs_, id_); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(module::Gesture) override {}
    void stance(std::optional<module::Stance>) override {}
    // Change notices can be dropped because main asks for the cards again on every round of its
    // loop.
    void changed(module::Part) override {}
    // The one report that is kept: the latest text replaces the one before, and an empty optional
    // clears it. It is printed by show.
    void problem(std::optional<std::string> text) override { problem_ = std::move(text); }
    void setup(const module::Setup&) override {}
    void remark(ui::Remark) override {}
    void alert(std::optional<module::Alert>) override {}
    // From here on the questions get fixed answers: no survey, no open panel or page, no call, and
    // a tray that is shown.
    const module::talk::Survey* survey() const override { return nullptr; }
    void want_survey() override {}
    void act(std::string_view, module::Input) override {}
    void answer(std::string_view) override {}
    void open_talk() override {}
    void show(module::Sheet) override {}
    bool panel_open() const override { return false; }
    std::optional<ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry>) override {}
    bool in_call() const override { return false; }
    bool tray_shown() const override { return true; }

    const std::optional<std::string>& problem_text() const { return problem_; }

  private:
    prefs::Prefs& prefs_;
    const i18n::Tr& tr_;
    std::string id_;
    std::optional<std::string> problem_;
};

void print_card(const ui::Card& card) {
    fmt::print("  [{}] {}\n", card.title, card.value);
    if (card.note)
        fmt::print("        {}\n", *card.note);
    for (const auto& action : card.actions)
        fmt::print("        ({})\n", action.label);
}

void print_block(const ui::Block& block) {
    // Each kind of block has its own fields, so the branch is chosen at compile time and only the
    // matching one is compiled. A kind without a branch prints nothing.
    std::visit(
        [](const auto& shown) {
            using T = std::decay_t<decltype(shown)>;
            if constexpr (std::is_same_v<T, ui::block::Heading>) {
                fmt::print("    {}\n", shown.text);
            } else if constexpr (std::is_same_v<T, ui::block::Text> ||
                                 std::is_same_v<T, ui::block::Hint>) {
                fmt::print("      {}\n", shown.text);
            } else if constexpr (std::is_same_v<T, ui::block::Day>) {
                fmt::print("    {} · {}\n", shown.day.title, shown.day.caption);
                for (const auto& event : shown.day.events)
                    fmt::print("      {}\n", event.spoken);
            } else if constexpr (std::is_same_v<T, ui::block::Checks>) {
                for (const auto& check : shown.checks) {
                    // The separator comes with the optional part, so a check titled Milk with the
                    // detail 2 l prints as "[ ] Milk · 2 l", and one without either part ends at
                    // its title.
                    fmt::print("      [ ] {}{}{}\n", check.title,
                               check.detail ? " · " + *check.detail : "",
                               check.extra ? " · " + *check.extra : "");
                }
            } else if constexpr (std::is_same_v<T, ui::block::Rows>) {
                for (const auto& row : shown.rows)
                    fmt::print("      {} · {}\n", row.text, row.detail.value_or(""));
            }
        },
        block);
}

// Works for both modules, as it needs only cards and panel from them. A module may have no panel,
// in which case its cards stand alone.
template <class M>
void show(std::string_view heading, M& module, const QuietHost& host, const i18n::Tr& tr) {
    fmt::print("{}\n", heading);
    for (const auto& card : module.cards(tr))
        print_card(card);
    if (auto panel = module.panel(tr)) {
        for (const auto& block : panel->blocks)
            print_block(block);
    }
    if (host.problem_text())
        fmt::print("  problem: {}\n", *host.problem_text());
}

int usage() {
    fmt::print(stderr, "usage: quenlo-day-cards [--lang en|fr] [--wait SECONDS]\n");
    return 2;
}

}  // namespace

// A tool for developers: an exception ends it with the runtime's words.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    i18n::Lang lang = i18n::Lang::En;
    int wait_secs = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given as the last word has no value, so it fails this test and ends in the
        // usage text. The value is consumed by stepping i; a repeated option overrides the earlier
        // one.
        if (arg == "--lang" && i + 1 < argc) {
            const auto chosen = i18n::from_code<i18n::Lang>(argv[++i]);
            if (!chosen)
                return usage();
            lang = *chosen;
        } else if (arg == "--wait" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), wait_secs);
            // The whole word must be a number: "5s" stops at the s and is refused, as are an empty
            // word, a number too large for an int, and a negative one.
            if (error != std::errc() || end != text.data() + text.size() || wait_secs < 0)
                return usage();
        } else {
            return usage();
        }
    }

    // The X's are a template that mkdtemp overwrites in place with a unique ending, so this has to
    // be a writable string; afterwards it holds the real path.
    std::string folder = (std::filesystem::temp_directory_path() / "quenlo-day-cards-XXXXXX");
    if (!::mkdtemp(folder.data())) {
        fmt::print(stderr, "quenlo-day-cards: no temporary folder\n");
        return 1;
    }
    int status = 0;
    {
        // The inner scope ends before the folder is removed, so the settings, hosts and modules
        // are all destroyed while it still exists.
        prefs::Prefs settings = prefs::Prefs::open(std::filesystem::path(folder));
        // Written before the modules are built and started, so that both find themselves switched
        // on.
        for (const char* id : {"agenda", "reminders"})
            (void)settings.write(id, json::Value{{"on", true}});
        i18n::Tr tr(lang, {i18n::core::STRINGS, modules::agenda::strings::STRINGS,
                           modules::reminders::strings::STRINGS});
        // Declared before the modules, so the hosts are destroyed after them.
        QuietHost agenda_host(settings, tr, "agenda");
        QuietHost reminders_host(settings, tr, "reminders");
        modules::agenda::Agenda agenda(modules::agenda::open_calendar, daytime::now_secs);
        modules::reminders::Reminders reminders(modules::reminders::open_lists, daytime::now_secs);
        agenda.start(agenda_host);
        reminders.start(reminders_host);

        // Heard from its store: a list came, or the store said why not.
        const auto heard = [&](const auto& module) {
            // Both waiting texts are tested because one lambda serves both modules. The match is
            // on displayed text, so the cards and the comparison must use the same translator. No
            // cards at all counts as not heard yet.
            const auto cards = module.cards(tr);
            return !cards.empty() && cards.front().value != tr.with("agenda.looking") &&
                   cards.front().value != tr.with("reminders.looking");
        };
        // The steady clock keeps the wait the right length even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wait_secs);
        // Ends as soon as both have heard, or at the deadline. With a wait of 0 the loop is not
        // entered, and what start alone produced is printed.
        while (!(heard(agenda) && heard(reminders)) &&
               std::chrono::steady_clock::now() < deadline) {
            agenda.poll(agenda_host, std::chrono::steady_clock::now());
            reminders.poll(reminders_host, std::chrono::steady_clock::now());
            // Pausing 50 ms a round keeps the loop from spinning; the default 10 s allows about
            // 200 rounds at most.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        show("Agenda", agenda, agenda_host, tr);
        show("Reminders", reminders, reminders_host, tr);
        // Whatever arrived is printed either way, but the exit status is 1 if either module is
        // still looking, so a script can tell a timeout from a full answer.
        if (!(heard(agenda) && heard(reminders)))
            status = 1;
        // Each module is told to quit while its host and the settings are still alive.
        agenda.quit(agenda_host);
        reminders.quit(reminders_host);
    }
    std::error_code ignored;
    // The error code overload does not throw when something cannot be removed, so a failed
    // clean-up leaves the status as it was.
    std::filesystem::remove_all(folder, ignored);
    return status;
}
