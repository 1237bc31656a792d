// The welcome page: every step in the jelly and the tiggy habitats (the
// light or dark set as the gallery runs), the greeting's hatching at a few
// instants, a narrow page, the key help, and texts in other scripts.

#include <QWidget>

#include "gallery.hpp"
#include "ui/design/habitat.hpp"
#include "ui/welcome/art/pose.hpp"
#include "ui/welcome/inner.hpp"

namespace quenlo::gallery {
namespace {

namespace habitat = ui::design::habitat;
namespace welcome = ui::welcome;
namespace screen = welcome::screen;
namespace page = screen::page;
using welcome::layout::Which;

constexpr QSize WIDE{860, 566};
constexpr QSize NARROW{520, 566};

screen::Choice choice(std::string label, std::optional<std::string> note = std::nullopt,
                      std::optional<std::string> badge = std::nullopt) {
    return {std::move(label), std::move(note), std::move(badge)};
}

screen::Screen screen_of(Which which, std::size_t at, bool other_scripts) {
    constexpr std::size_t OF = 10;
    const std::string name = other_scripts ? "もち 🐣" : "Mochi";
    screen::Screen s;
    static constexpr const char* STEPS[] = {"hello",  "kind",  "name",      "address", "colour",
                                            "pocket", "brain", "calendars", "login",   "tips"};
    s.step = STEPS[static_cast<std::size_t>(which)];
    s.at = at;
    s.of = OF;
    s.kind = "jelly";
    s.name = name;
    s.words = {"Back",
               "Skip",
               at == 0        ? "Let’s begin"
               : at + 1 == OF ? "Let’s go"
                              : "Continue",
               "Step " + std::to_string(at + 1) + " of " + std::to_string(OF),
               "Keys",
               {{"Return", "Continue"},
                {"Tab", "Move between the choices"},
                {"Esc", "Close it: it comes back at the next launch"},
                {"?", "Show or hide these keys"}},
               "Keys (?)",
               "More below"};
    switch (which) {
        case Which::Hello:
            s.page = other_scripts
                         ? page::Hello{"やあ、こんにちは！ 👋",
                                       "مرحبا! Something just hatched on your desktop. "
                                       "Ελληνικά, 中文, עברית 🥚✨",
                                       "Skip the welcome"}
                         : page::Hello{"Oh, hello!",
                                       "Something just hatched on your desktop. It’s yours. "
                                       "Let’s get to know each other.",
                                       "Skip the welcome"};
            break;
        case Which::Kind:
            s.page = page::Kind{
                "Which quenlo is yours?",
                "",
                {choice("Jelly", "Curious and playful"), choice("Caillou", "Calm and steady"),
                 choice("Tiggy", "Bold and bouncy"), choice("Melow", "Sleepy and sweet"),
                 choice("Sprig", "Quiet and green")},
                0};
            break;
        case Which::Name:
            s.page = page::Name{"What will you call it?",
                                "",
                                other_scripts ? name : "",
                                "Quenlo",
                                {"Quenlo", "Mochi", "Plume", "Bloop", "Pip"},
                                "Name"};
            break;
        case Which::Address:
            s.page =
                page::Address{"Tu or vous?",
                              "",
                              {choice(name + " says tu", "Coucou ! Je te montre ma poche ?"),
                               choice(name + " says vous", "Bonjour ! Je vous montre ma poche ?")},
                              1};
            break;
        case Which::Colour:
            s.page = page::Colour{"Pick " + name + "’s colour",
                                  "",
                                  {"Periwinkle", "Matcha", "Apricot", "Midnight"},
                                  1};
            break;
        case Which::Pocket: {
            page::Pocket p;
            p.chip = 1;
            p.title = name + "’s pocket";
            p.chips_label = "Start from";
            p.chips = {"Just " + name, "Essentials", "Everything"};
            p.cards_label = "Cards in the pocket";
            p.rows = {{"Battery", std::nullopt, true, true, 17},
                      {"Focus timer", std::nullopt, true, true, 20},
                      {"Note", std::nullopt, false, true, 26},
                      {"This computer", std::nullopt, true, true, 19},
                      {"Calendar", "Will ask for your calendar", false, true, 2},
                      {"Clipboard", "Reads what you copy, never passwords", false, true, 27},
                      {"What matters now", "Changes with the moment", true, true, 7}};
            p.samples = {{"Battery", "82 %", false, 17},
                         {"Focus timer", "25:00", false, 20},
                         {"This computer", "Calm", false, 19},
                         {"What matters now", "It changes", true, 7}};
            p.columns = 2;
            s.page = p;
            break;
        }
        case Which::Brain:
            s.page = page::Brain{
                "Give " + name + " a brain?",
                "It answers you, acts after your yes and keeps watch for you. Optional.",
                {choice("Not now", "Later, in Settings › AI"),
                 choice("A local model", "Ollama, free, stays on this computer", "Ollama found"),
                 choice("An API key", "Anthropic, OpenAI or another"),
                 choice("Claude Code", "With your Claude plan", "Not found on this computer")},
                "If the model is missing, Settings › AI › Brain downloads it (about 2 GB).",
                1};
            break;
        case Which::Need:
            s.page = page::Need{"Your calendar",
                                name +
                                    " shows your next event. Your calendar stays on this "
                                    "computer.",
                                "No calendar service answers on this computer.",
                                "Allow access",
                                std::nullopt,
                                false,
                                0,
                                2};
            break;
        case Which::Login:
            s.page = page::Login{"Open Quenlo at login?",
                                 "",
                                 {choice("Open at login", name + " is there each time you log in"),
                                  choice("Not now")},
                                 "Quenlo already opens at login.",
                                 0};
            break;
        case Which::Tips:
            s.page =
                page::Tips{"Here is how I work",
                           "Your turn!",
                           {{"Click me", "My pocket opens.", 7},
                            {"Right click", "My menu: toys, Stay calm, Settings.", 6},
                            {"Drag me", "Put me wherever you like.", 14},
                            {"Ctrl+Alt+Q", "My pocket, from any app.", 18},
                            {"Edit my pocket", "Right click › Edit the pocket, or the pencil.", 36},
                            {"Talk with me", "Give me a brain in Settings › AI.", 8}}};
            break;
    }
    return s;
}

// The page in a habitat, kept until the stage goes; `then` runs on the
// page once it shows the screen.
void page_in(QWidget* stage, std::string_view key, const screen::Screen& s,
             const std::function<void(welcome::Inner&)>& then = {}) {
    const habitat::Habitat* before = &habitat::current();
    habitat::set_current(habitat::of(key));
    QObject::connect(stage, &QObject::destroyed, [before] { habitat::set_current(*before); });
    auto page = welcome::Inner::make(stage, QRectF(QPointF(), QSizeF(stage->size())));
    // Kept while the stage lives.
    QObject::connect(stage, &QObject::destroyed, [page]() mutable { page.reset(); });
    page->root->show();
    page->render(s);
    if (then) {
        then(*page);
    }
}

std::vector<State> states() {
    static constexpr const char* NAMES[] = {"hello",  "kind",  "name", "address", "colour",
                                            "pocket", "brain", "need", "login",   "tips"};
    std::vector<State> out;
    for (const char* key : {"jelly", "vuvev"}) {
        for (int i = 0; i < 10; ++i) {
            const auto which = static_cast<Which>(i);
            out.push_back({std::string(key) + "-" + NAMES[i], WIDE, [=](QWidget* stage) {
                               page_in(stage, key,
                                       screen_of(which, static_cast<std::size_t>(i), false));
                           }});
        }
    }
    for (const double t : {0.6, 1.4, 1.85, 2.1}) {
        out.push_back(
            {"hatching-" + std::to_string(static_cast<int>(t * 100)), WIDE, [t](QWidget* stage) {
                 page_in(stage, "jelly", screen_of(Which::Hello, 0, false),
                         [t](welcome::Inner& in) {
                             in.art.finish_hatch();
                             in.art.place(in.art.scene, false);
                             in.art.apply(welcome::hatch::pose(t));
                         });
             }});
    }
    out.push_back({"narrow-pocket", NARROW, [](QWidget* stage) {
                       page_in(stage, "jelly", screen_of(Which::Pocket, 5, false));
                   }});
    out.push_back({"narrow-kind", NARROW, [](QWidget* stage) {
                       page_in(stage, "verazuv", screen_of(Which::Kind, 1, false));
                   }});
    out.push_back({"key-help", WIDE, [](QWidget* stage) {
                       page_in(stage, "jelly", screen_of(Which::Address, 3, false),
                               [](welcome::Inner& in) { in.toggle_help(); });
                   }});
    out.push_back({"scripts-hello", WIDE, [](QWidget* stage) {
                       page_in(stage, "zuvur", screen_of(Which::Hello, 0, true));
                   }});
    out.push_back({"scripts-name", WIDE, [](QWidget* stage) {
                       page_in(stage, "zerov", screen_of(Which::Name, 2, true));
                   }});
    return out;
}

const Registration registration{"welcome-page", states()};

}  // namespace
}  // namespace quenlo::gallery
