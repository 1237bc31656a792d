// quenlo-sense [--seconds N] [--lang en|fr]: runs the battery, keep-awake,
// system, network, disk and presence modules on this computer, the way the
// app does (start, then a poll every tenth of a second), with network and
// disk switched on, and prints their cards, glances, panels, more views and
// readings, and every gesture, stance, remark and problem they asked for.
// Settings live in a temporary folder: the user's own are never touched.
#include <fmt/format.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "base/prefs.hpp"
#include "module/host.hpp"
#include "module/module.hpp"
#include "modules/battery/battery.hpp"
#include "modules/disk/disk.hpp"
#include "modules/keep_awake/keep_awake.hpp"
#include "modules/network/network.hpp"
#include "modules/presence/presence.hpp"
#include "modules/system/system.hpp"
#include "platform/volume.hpp"

namespace {

using namespace quenlo;
namespace ui = module::ui;

// Prints what a module asks, as it asks it.
class PrintingHost final : public module::Host {
  public:
    // The host keeps two references and a view, not copies, so the store, the translator and the
    // text behind the id must outlive it. It holds no state of its own, which lets main build a
    // new one for each call into a module.
    PrintingHost(prefs::Prefs& prefs, const i18n::Tr& tr, std::string_view id)
        : prefs_(prefs), tr_(tr), id_(id) {}
    // Made anew on each call from the shared store and this module's id, so what a module reads
    // here is the store as it stands at that moment.
    prefs::ModulePrefs prefs() override { return prefs::ModulePrefs(prefs_, id_); }
    const i18n::Tr& tr() const override { return tr_; }
    void gesture(module::Gesture g) override { say("gesture {}", static_cast<int>(g)); }
    // An empty stance is printed as "none", so a module letting go of its stance still shows in
    // the output.
    void stance(std::optional<module::Stance> s) override {
        say("stance {}", s ? std::to_string(s->tag) : "none");
    }
    // Dropped because nothing is redrawn during the run: show() reads the views once, after the
    // last poll.
    void changed(module::Part) override {}
    // An empty text means there is no problem to report and prints nothing, so the output doesn't
    // show when an earlier problem is withdrawn.
    void problem(std::optional<std::string> text) override {
        if (text)
            say("problem: {}", *text);
    }
    void setup(const module::Setup&) override {}
    void remark(ui::Remark remark) override { say("remark: {}", remark.text); }
    void alert(std::optional<module::Alert>) override {}
    // Stays null for the whole run, since want_survey() below does nothing: a module that asks for
    // a survey goes on without one.
    const module::talk::Survey* survey() const override { return nullptr; }
    void want_survey() override {}
    void act(std::string_view, module::Input) override {}
    void answer(std::string_view) override {}
    void open_talk() override {}
    void show(module::Sheet) override {}
    // The fixed answers here and below describe one situation to the modules: panel closed, no
    // page shown, no call going on, tray visible. Changing one may change what the modules print.
    bool panel_open() const override { return false; }
    std::optional<ui::Page> page_shown() const override { return std::nullopt; }
    void carry(std::optional<module::carry::Carry>) override {}
    bool in_call() const override { return false; }
    bool tray_shown() const override { return true; }

  private:
    // The message is formatted first and then passed to the outer print as an argument, so braces
    // inside a remark or problem text are printed as they are. With the id "disk", say("stance
    // {}", "none") prints "  [disk] stance none".
    template <class... A>
    void say(fmt::format_string<A...> format, A&&... args) {
        fmt::print("  [{}] {}\n", id_, fmt::format(format, std::forward<A>(args)...));
    }
    prefs::Prefs& prefs_;
    const i18n::Tr& tr_;
    std::string_view id_;
};

// Shortens a chart to its length and newest value: 0.5 then 0.25 gives "[2 values, last 0.25]".
// The empty case has to return early because back() on an empty vector is undefined.
std::string series(const std::vector<float>& values) {
    if (values.empty())
        return "[]";
    return fmt::format("[{} values, last {:.2f}]", values.size(), values.back());
}

std::string gauge_text(const ui::Gauge& gauge) {
    return std::visit(
        [](const auto& g) -> std::string {
            using G = std::decay_t<decltype(g)>;
            // The choice is made at compile time because the alternatives have different fields: a
            // branch that isn't taken is not compiled for that type, so g.samples may be missing
            // from a ring.
            if constexpr (std::is_same_v<G, ui::gauge::Ring>)
                return fmt::format("ring {:.2f}{}", g.fraction, g.active ? " charging" : "");
            else if constexpr (std::is_same_v<G, ui::gauge::Bar>)
                return fmt::format("bar {:.2f}", g.fraction);
            else if constexpr (std::is_same_v<G, ui::gauge::Line>)
                return "chart " + series(g.samples);
            else
                return "gauge";
        },
        gauge);
}

// Turns a block into one line for show(). List entries each end in "; ", the last one too, so two
// facts read "facts a: 1; b: 2; ".
std::string block_text(const ui::Block& block) {
    namespace bl = ui::block;
    return std::visit(
        [](const auto& b) -> std::string {
            using B = std::decay_t<decltype(b)>;
            std::string out;
            if constexpr (std::is_same_v<B, bl::Facts> || std::is_same_v<B, bl::Chips>) {
                for (const ui::Fact& f : b.facts)
                    out += fmt::format("{}: {}; ", f.label, f.value);
                return "facts " + out;
            } else if constexpr (std::is_same_v<B, bl::Meters>) {
                for (const ui::Meter& m : b.meters)
                    out += m.spoken() + "; ";
                return "meters " + out;
            } else if constexpr (std::is_same_v<B, bl::Bars>) {
                for (const ui::FlatBar& bar : b.bars)
                    out += fmt::format("{} {}; ", bar.label, bar.value);
                return "bars " + out;
            } else if constexpr (std::is_same_v<B, bl::Shares> || std::is_same_v<B, bl::Busiest>) {
                // A share without an app prints "-" in the brackets, which keeps it apart from one
                // whose app is named.
                for (const ui::Share& s : b.shares)
                    out += fmt::format("{} {} ({}); ", s.name, s.value, s.app.value_or("-"));
                return "apps " + out;
            } else if constexpr (std::is_same_v<B, bl::Graph>) {
                return fmt::format("graph {} ", b.graph.spoken) + series(b.graph.samples);
            } else if constexpr (std::is_same_v<B, bl::Pulse>) {
                return fmt::format("pulse {} ", b.spoken) + series(b.samples);
            } else if constexpr (std::is_same_v<B, bl::Charge> || std::is_same_v<B, bl::Cup> ||
                                 std::is_same_v<B, bl::Capacity> || std::is_same_v<B, bl::Flows>) {
                return "figure " + b.spoken;
            } else if constexpr (std::is_same_v<B, bl::Text> || std::is_same_v<B, bl::Hint> ||
                                 std::is_same_v<B, bl::Heading>) {
                return "text " + b.text;
            } else if constexpr (std::is_same_v<B, bl::Choice> || std::is_same_v<B, bl::Toggle>) {
                return "control " + b.label;
            } else {
                // A block type with no branch above still compiles and prints as "block", so a new
                // type needs its own branch before its content shows up here.
                return "block";
            }
        },
        block);
}

// Reads the module through a const reference and without a host. It must run after the polling, so
// there are readings to show, and before quit().
void show(const module::Module& m, const i18n::Tr& tr) {
    fmt::print("{} ({})\n", m.name(tr), m.id());
    for (const ui::Card& card : m.cards(tr)) {
        fmt::print("  card: {} | {} | {}{}\n", card.title, card.value, card.note.value_or(""),
                   card.gauge ? " | " + gauge_text(*card.gauge) : "");
        for (const ui::Block& block : m.card_more(card.key, tr))
            fmt::print("    more: {}\n", block_text(block));
    }
    if (const auto glance = m.glance(tr))
        fmt::print("  glance: {} | {} (priority {})\n", glance->figure, glance->sentence,
                   glance->priority);
    if (const auto panel = m.panel(tr)) {
        for (const ui::Block& block : panel->blocks)
            fmt::print("  panel: {}\n", block_text(block));
    }
    for (const ui::MenuItem& item : m.menu(tr))
        fmt::print("  menu: {}\n", item.label);
    // Gives the count alone, not the readings themselves.
    fmt::print("  readings: {}\n", m.readings().size());
    for (const ui::Section& section : m.settings(tr)) {
        for (const ui::Control& control : section.controls) {
            // get_if yields null for other kinds of control, so switches and the like are passed
            // over and just the spoken lines are printed.
            if (const auto* say = std::get_if<ui::control::Say>(&control))
                fmt::print("  settings say: {}\n", say->text);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // D-Bus replies need one
    int seconds = 12;
    i18n::Lang lang = i18n::Lang::En;
    // Takes the arguments in pairs. A flag left without a value ends the loop unread: "--seconds 5
    // --lang" sets 5 seconds and keeps English. An unknown flag is skipped together with its
    // value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        // atoi gives 0 for text that isn't a number, and max raises that to 1, so the run lasts at
        // least a second.
        if (flag == "--seconds")
            seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--lang" && std::string(argv[i + 1]) == "fr")
            lang = i18n::Lang::Fr;
    }

    // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
    // modifiable string and must end in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "quenlo-sense-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    // Both switches are written before any module starts, so network and disk find themselves on
    // at their first look.
    prefs::Prefs prefs = prefs::Prefs::open(folder);
    (void)prefs.write("network", json::Value{{"on", true}});
    (void)prefs.write("disk", json::Value{{"on", true}});

    // The order here is the order of starting, polling, printing and quitting.
    std::vector<std::unique_ptr<module::Module>> modules;
    modules.push_back(
        std::make_unique<modules::battery::Battery>(modules::battery::sampler_starter()));
    modules.push_back(std::make_unique<modules::keep_awake::KeepAwake>(
        std::make_unique<modules::keep_awake::power::Desktop>(), daytime::Moment::of));
    modules.push_back(
        std::make_unique<modules::network::Network>(modules::network::sampler_starter()));
    modules.push_back(std::make_unique<modules::disk::Disk>(
        modules::disk::sampler_starter(platform::volume::home())));
    modules.push_back(
        std::make_unique<modules::presence::Presence>(modules::presence::sampler_starter(), 300));
    modules.push_back(std::make_unique<modules::system::System>());

    // The translator needs the strings of each module, so it can be built only once the modules
    // exist, and before the first host, which refers to it.
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& m : modules)
        tables.push_back(m->strings());
    const i18n::Tr tr(lang, tables);

    fmt::print("starting for {} s\n", seconds);
    // The host lives for one pass of the loop, so a module may use it during the call but must not
    // keep it.
    for (const auto& m : modules) {
        PrintingHost host(prefs, tr, m->id());
        m->start(host);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The steady clock keeps the length right if the system time is changed meanwhile. The
    // deadline is checked between rounds, so 12 seconds means at most about 120 polls and the last
    // round may end slightly late.
    while (std::chrono::steady_clock::now() < end) {
        // The program never enters Qt's own event loop, so waiting events are delivered here,
        // ahead of the polls that may depend on them.
        QCoreApplication::processEvents();
        for (const auto& m : modules) {
            PrintingHost host(prefs, tr, m->id());
            m->poll(host, std::chrono::steady_clock::now());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    fmt::print("\n");
    for (const auto& m : modules)
        show(*m, tr);
    // Quitting comes after the views are printed, so they show the modules while still running. A
    // host is passed here too, so whatever a module asks while quitting is printed last.
    for (const auto& m : modules) {
        PrintingHost host(prefs, tr, m->id());
        m->quit(host);
    }
    // Destroys the modules before their settings folder is deleted, rather than at the end of
    // main.
    modules.clear();
    std::error_code ignored;
    // With an error code given, a failed removal doesn't throw: the folder may stay behind and the
    // exit code is still 0.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
