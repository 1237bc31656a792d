/*
 * Builds a filled-in welcome screen for any page and hosts a page widget whose acts are collected
 * for tests to read. screen_of() sets the parts common to all steps, then the content of the one
 * page asked for, and every_step() calls it once per page to make a whole welcome. PageFixture
 * takes such screens through render(), and what the page's controls send back lands in the shared
 * acts list. The page enum's numeric order ties these together: it selects the step name and gives
 * each page its position in the walk.
 */
#include "ui/detail/welcome/page_fixture.hpp"

#include "ui/layer/clock.hpp"

namespace quenlo::ui::welcome::testing {

namespace {

namespace page = screen::page;
using layout::Which;

// Shortens the option lists below: a choice without a note or badge carries nullopt there, which
// is distinct from an empty text.
screen::Choice choice(std::string label, std::optional<std::string> note = std::nullopt,
                      std::optional<std::string> badge = std::nullopt) {
    return {std::move(label), std::move(note), std::move(badge)};
}

// The enum's value is used as an index with no range check, so the names must stay in the order of
// Which and have one entry for each of its values. The Need page goes by "calendars" here.
const char* step_name(Which which) {
    static constexpr const char* NAMES[] = {"hello",  "kind",  "name",      "address", "colour",
                                            "pocket", "brain", "calendars", "login",   "tips"};
    return NAMES[static_cast<std::size_t>(which)];
}

}  // namespace

// Here at counts from 0 while the step label counts from 1: at 1 of 10 reads "Step 2 of 10" and
// the button says "Continue".
screen::Screen screen_of(Which which, std::size_t at, std::size_t of) {
    screen::Screen s;
    s.step = step_name(which);
    s.at = at;
    s.of = of;
    s.kind = "jelly";
    s.name = "Mochi";
    // The texts are matched to their fields by position alone. Two neighbouring strings swapped
    // would still compile and show up under the wrong control. The first step is tested before the
    // last, so a welcome of one step says "Let’s begin".
    s.words = {"Back",
               "Skip",
               at == 0        ? "Let’s begin"
               : at + 1 == of ? "Let’s go"
                              : "Continue",
               "Step " + std::to_string(at + 1) + " of " + std::to_string(of),
               "Keys",
               {{"Return", "Continue"},
                {"Tab", "Move between the choices"},
                {"Esc", "Close it: it comes back at the next launch"},
                {"?", "Show or hide these keys"}},
               "Keys (?)",
               "More below"};
    // There is no default case: a value of Which without a case here would return a screen whose
    // page was never set.
    switch (which) {
        case Which::Hello:
            s.page =
                page::Hello{"Oh, hello!", "Something just hatched on your desktop. It’s yours.",
                            "Skip the welcome"};
            break;
        case Which::Kind:
            s.page = page::Kind{
                "Which quenlo is yours?",
                "",
                {choice("Jelly", "Curious and playful"), choice("Caillou", "Calm and steady"),
                 choice("Melow", "Sleepy and sweet")},
                0};
            break;
        case Which::Name:
            s.page = page::Name{"What will you call it?",
                                "",
                                "",
                                "Quenlo",
                                {"Quenlo", "Mochi", "Plume", "Bloop", "Pip"},
                                "Name",
                                "Pasted text cut to fit: 24 characters at most.",
                                "Too long: 24 characters at most"};
            break;
        case Which::Address:
            s.page = page::Address{"Tu or vous?",
                                   "",
                                   {choice("Mochi tutoie", "Coucou ! Je te montre ma poche ?"),
                                    choice("Mochi vouvoie", "Bonjour ! Je vous montre ma poche ?")},
                                   0};
            break;
        case Which::Colour:
            s.page = page::Colour{
                "Pick Mochi’s colour", "", {"Periwinkle", "Matcha", "Apricot", "Midnight"}, 1};
            break;
        // The braces give p a scope of its own; without them the later case labels would jump over
        // its initialisation, which does not compile.
        case Which::Pocket: {
            page::Pocket p;
            p.chip = 1;
            p.title = "Mochi’s pocket";
            p.chips_label = "Start from";
            p.chips = {"Just Mochi", "Essentials", "Everything"};
            p.cards_label = "Cards in the pocket";
            p.rows = {{"Battery", std::nullopt, true, true, 17},
                      {"Timer", std::nullopt, true, true, 20},
                      {"This computer", std::nullopt, false, true, 19},
                      {"Calendar", "Will ask for your calendar", false, true, 2},
                      {"What matters now", "Changes with the moment", true, true, 7}};
            // The samples repeat the three rows whose first flag is true, Battery, Timer and What
            // matters now, in the same order and with the same last numbers 17, 20 and 7. Change
            // the two lists together, or the illustration's cards and the rows will tell different
            // stories.
            p.samples = {{"Battery", "82 %", false, 17},
                         {"Timer", "25:00", false, 20},
                         {"What matters now", "It changes", true, 7}};
            p.columns = 2;
            s.page = p;
            break;
        }
        case Which::Brain:
            s.page = page::Brain{
                "Give Mochi a brain?",
                "It answers you, acts after your yes and keeps watch for you. Optional.",
                {choice("Not now", "Later, in Settings › AI"),
                 choice("A local model", "Ollama, free, stays on this computer", "Ollama found"),
                 choice("An API key", "Anthropic, OpenAI or another"),
                 choice("Claude Code", "With your Claude plan", "Not found on this computer")},
                "If the model is missing, Settings › AI › Brain downloads it (about 2 GB).",
                1};
            break;
        case Which::Need:
            s.page =
                page::Need{"Your calendar",
                           "Mochi shows your next event. Your calendar stays on this computer.",
                           "Not allowed yet.",
                           "Allow access",
                           std::nullopt,
                           false,
                           0,
                           2};
            break;
        case Which::Login:
            s.page = page::Login{
                "Open Quenlo at login?",
                "",
                {choice("Open at login", "Mochi is there each time you log in"), choice("Not now")},
                "",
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

// Each index serves both as the page and as its place in the walk, so the first screen gets "Let’s
// begin" and the tenth "Let’s go". N must match the number of pages in Which: the cast accepts a
// larger index, which would then read past the step names.
std::vector<screen::Screen> every_step() {
    std::vector<screen::Screen> out;
    constexpr std::size_t N = 10;
    for (std::size_t i = 0; i < N; ++i) {
        out.push_back(screen_of(static_cast<Which>(i), i, N));
    }
    return out;
}

// The host is made first because the page is built inside it, at the same 860 x 566. It is not
// shown here; a test that needs real pixels shows it itself.
PageFixture::PageFixture() : host(std::make_unique<QWidget>()) {
    host->resize(860, 566);
    page = Inner::make(host.get(), {0, 0, 860, 566});
    page->on_act = std::make_shared<std::function<void(screen::Act)>>(
        [acts = acts](screen::Act act) { acts->push_back(std::move(act)); });
}

PageFixture::~PageFixture() {
    // Drops the fixture's hold on the page while the host widget it was built in still exists.
    page.reset();
}

void PageFixture::render(const screen::Screen& screen) {
    page->render(screen);
}

}  // namespace quenlo::ui::welcome::testing
