// quenlo-cards: prints what the desk and agents modules show, as the pocket
// and the settings would get it: each module's cards with what a large card
// shows below them, its menu items and its settings sections. The modules
// are started over the support folder (QUENLO_SUPPORT_DIR, else the usual
// one) and this computer's agents, polled for a few seconds, then quit.
//
//   quenlo-cards [--drop PATH]... [seconds] [module id ...]
//
// Each --drop hands a file to the shelf as if it was dropped on the creature.

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <set>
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
namespace ui = module::ui;

// A host that says what a module asks and does nothing else.
class PrintingHost final : public module::Host {
  public:
    // The host keeps references to the preferences and the translator, so both must outlive it;
    // main declares them before the list that owns the hosts, which is therefore destroyed first.
    // The id is copied into a string of its own.
    PrintingHost(prefs::Prefs& prefs, const i18n::Tr& tr, std::string_view id)
        : prefs_(prefs), tr_(tr), id_(id) {}

    // Narrows the shared preferences to the section of this host's module, looked up by its id on
    // each call.
    prefs::ModulePrefs prefs() override { return prefs_.module(id_); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(module::Gesture g) override { say("gesture {}", static_cast<int>(g)); }
    void stance(std::optional<module::Stance>) override {}
    void changed(module::Part) override {}
    // An empty optional carries no text to print, so it passes silently; the same holds for alert
    // and carry below.
    void problem(std::optional<std::string> text) override {
        if (text)
            say("problem: {}", *text);
    }
    void setup(const module::Setup&) override {}
    void remark(ui::Remark remark) override { say("says: {}", remark.text); }
    void alert(std::optional<module::Alert> alert) override {
        if (alert)
            say("alert: {}", alert->text);
    }
    // There is no survey to offer here, and want_survey starts none, so a module gets a null
    // pointer however often it asks.
    const module::talk::Survey* survey() const override { return nullptr; }
    void want_survey() override {}
    void act(std::string_view, module::Input) override {}
    void answer(std::string_view) override {}
    void open_talk() override {}
    void show(module::Sheet) override { say("asks for a sheet"); }
    bool panel_open() const override { return false; }
    std::optional<ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry> carry) override {
        if (carry)
            say("the creature carries {} ({})", carry->label, carry->count);
    }
    bool in_call() const override { return false; }
    bool tray_shown() const override { return true; }

  private:
    template <class... Args>
    void say(fmt::format_string<Args...> format, Args&&... args) {
        // Formats in two steps: the module's message first, then the prefix round it. The finished
        // message goes in as an argument, so braces in a module's text are printed as they are and
        // not read as placeholders.
        fmt::print("  [{}] {}\n", id_, fmt::format(format, std::forward<Args>(args)...));
    }
    prefs::Prefs& prefs_;
    const i18n::Tr& tr_;
    std::string id_;
};

// Each action brings its own leading space, so callers put none before the result, and an empty
// list adds nothing to the line. An enabled "Open" and a disabled "Clear" give " [Open] [Clear,
// off]".
std::string actions_of(const std::vector<ui::CardAction>& actions) {
    std::string out;
    for (const auto& a : actions)
        out += fmt::format(" [{}{}]", a.label, a.enabled ? "" : ", off");
    return out;
}

void print_block(const ui::Block& block, const std::string& indent) {
    namespace b = ui::block;
    // The lambda is compiled once for each type the block can hold, and if constexpr drops the
    // branches that don't fit, so each branch may use fields that only its own type has.
    std::visit(
        [&](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, b::Facts>) {
                for (const auto& f : payload.facts)
                    fmt::print("{}{}: {}\n", indent, f.label, f.value);
            } else if constexpr (std::is_same_v<T, b::Pace>) {
                fmt::print("{}{}\n", indent, payload.title);
                for (const auto& w : payload.windows) {
                    fmt::print("{}  {} {} (used {:.2f}, pace {}, over {}) {}\n", indent, w.label,
                               w.value, w.used, w.pace ? fmt::format("{:.2f}", *w.pace) : "-",
                               w.over, w.note);
                }
                if (payload.note)
                    fmt::print("{}  {}\n", indent, *payload.note);
            } else if constexpr (std::is_same_v<T, b::Graph>) {
                std::string samples;
                // Samples are rounded to whole numbers, each with a space before it, which is why
                // the format below closes with " ]": 3.2 and 4.9 print as "[ 3 5 ]", and no
                // samples as "[ ]".
                for (float s : payload.graph.samples)
                    samples += fmt::format(" {:.0f}", s);
                fmt::print("{}{}: {} ({}) [{} ]\n", indent, payload.graph.title,
                           payload.graph.value, payload.graph.caption, samples);
            } else if constexpr (std::is_same_v<T, b::Note>) {
                fmt::print("{}{} — \"{}\" (hint \"{}\", {} / {}, link {})\n", indent, payload.title,
                           payload.text, payload.hint, payload.text.size(), payload.limit,
                           payload.footer);
            } else if constexpr (std::is_same_v<T, b::Stall>) {
                for (const auto& t : payload.tiles) {
                    fmt::print("{}#{} {} · {}{}{}{}\n", indent, t.number, t.title, t.subtitle,
                               t.badge ? " (new)" : "", t.dimmed ? " (dimmed)" : "",
                               actions_of(t.actions));
                }
                // Printed even when the stall has no actions of its own, so the line then ends
                // after the colon.
                fmt::print("{}buttons:{}\n", indent, actions_of(payload.actions));
            } else if constexpr (std::is_same_v<T, b::Hint> || std::is_same_v<T, b::Text> ||
                                 std::is_same_v<T, b::Heading>) {
                fmt::print("{}{}\n", indent, payload.text);
            } else {
                // A kind of block without a branch above still leaves a trace: its index in the
                // variant stands in for its content.
                fmt::print("{}(block {})\n", indent, block.index());
            }
        },
        block);
}

void print_control(const ui::Control& control) {
    namespace k = ui::control;
    // Unlike print_block, this has no final else: a control of a kind not named here prints
    // nothing. The cast at the end hands std::visit the variant itself rather than the control
    // type.
    std::visit(
        [](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, k::Toggle>) {
                fmt::print("    [{}] {}\n", c.on ? "x" : " ", c.label);
            } else if constexpr (std::is_same_v<T, k::Line> || std::is_same_v<T, k::Pair>) {
                fmt::print("    {}: {}\n", c.label, c.value);
            } else if constexpr (std::is_same_v<T, k::Say>) {
                fmt::print("    {}\n", c.text);
            } else if constexpr (std::is_same_v<T, k::Press>) {
                fmt::print("    {}: <{}>\n", c.label, c.text);
            } else if constexpr (std::is_same_v<T, k::Link>) {
                fmt::print("    → {}\n", c.label);
            }
        },
        static_cast<const ui::ControlVariant&>(control));
}

}  // namespace

// A tool for developers: an exception ends it with the runtime's words.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    int seconds = 3;
    std::set<std::string> wanted{"agents", "licences", "note", "report", "shelf", "updates"};
    std::vector<module::carry::Thing> dropped;
    int at = 1;
    // Options come first and take two arguments each; the bound keeps argv[at + 1] inside the
    // array. With "--drop a.txt 5 shelf", at moves from 1 to 3, then 5 becomes the seconds and
    // "shelf" the only wanted module.
    for (; at + 1 < argc && std::string_view(argv[at]) == "--drop"; at += 2)
        dropped.emplace_back(module::carry::File{argv[at + 1]});
    // The first argument after the drops is read as the seconds, so module ids can only follow a
    // number. A negative number becomes 0, and with 0 the polling loop below never runs: cards are
    // printed as they stand right after the start, and no drop is handed over.
    if (at < argc)
        seconds = std::max(0, std::atoi(argv[at++]));
    // Ids on the command line replace the default set instead of adding to it.
    if (at < argc) {
        wanted.clear();
        for (; at < argc; ++at)
            wanted.insert(argv[at]);
    }
    auto modules = modules::all();
    prefs::Prefs prefs = prefs::Prefs::open();
    // The translator gets the core strings and those of all modules, including the ones that won't
    // be started.
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& m : modules)
        tables.push_back(m->strings());
    i18n::Tr tr(i18n::system_lang(), tables);

    // The module pointers are borrowed from modules, which must stay alive as long as this list.
    // The hosts sit behind unique_ptr so that the reference given to start stays valid when the
    // vector grows and moves its elements.
    std::vector<std::pair<module::Module*, std::unique_ptr<PrintingHost>>> shown;
    for (const auto& m : modules) {
        if (!wanted.contains(std::string(m->id())))
            continue;
        auto host = std::make_unique<PrintingHost>(prefs, tr, m->id());
        m->start(*host);
        shown.emplace_back(m.get(), std::move(host));
    }
    // The steady clock keeps the polling time right even if the system's time is changed
    // meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        for (auto& [m, host] : shown) {
            m->poll(*host, std::chrono::steady_clock::now());
            // The catching module takes the drop once it is ready for it.
            if (!dropped.empty() && m->catcher() != module::carry::Catching::Nothing) {
                // Only the first module that is ready gets the files, all in one call. The clear
                // leaves the list surely empty after the move, so the condition can't hold again
                // on a later pass.
                m->caught(std::move(dropped), *host);
                dropped.clear();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Everything is printed after the polling has ended, one module at a time, and each module
    // quits once its own output is done, while its host still exists.
    for (auto& [m, host] : shown) {
        fmt::print("\n== {} ({})\n", m->name(tr), m->id());
        for (const auto& card : m->cards(tr)) {
            // The note is left out when absent, the urgency when it is zero.
            fmt::print("  card {}/{}#{}: {} | {}{}{}\n", m->id(), card.key.id, card.key.item,
                       card.title, card.value, card.note ? " | " + *card.note : "",
                       card.urgency ? fmt::format(" (urgency {})", card.urgency) : "");
            for (const auto& block : m->card_more(card.key, tr))
                print_block(block, "      ");
        }
        if (const auto panel = m->panel(tr)) {
            fmt::print("  panel: {}\n", panel->title);
            for (const auto& block : panel->blocks)
                print_block(block, "      ");
        }
        for (const auto& item : m->menu(tr))
            fmt::print("  menu (place {}): {}\n", item.place, item.label);
        if (const auto glance = m->glance(tr))
            fmt::print("  glance: {}\n", glance->sentence);
        for (const auto& section : m->settings(tr)) {
            fmt::print("  settings, {}:\n", section.title);
            for (const auto& control : section.controls)
                print_control(control);
        }
        m->quit(*host);
    }
    return 0;
}
