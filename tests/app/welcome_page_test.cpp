// The screens the core builds, shown on the real welcome page: a welcome
// holding every step walked with the page's own Next, each page showing what
// its screen holds (the pocket's rows and chips, the engines, a permission's
// one button, the tips).

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <variant>

#include "app/welcome/screen.hpp"
#include "app/welcome/strings.hpp"
#include "base/i18n/core.hpp"
#include "creature/kind.hpp"
#include "modules/creature/strings.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/detail/welcome/inner.hpp"

namespace quenlo::app::welcome {
namespace {

namespace page = ui::welcome::screen::page;
using modules::access::Access;
using modules::access::Permission;
using ui::welcome::screen::Act;

// Calendars and reminders as without a calendar service; the clipboard granted.
class Desktop final : public modules::access::Gate {
  public:
    // Calendars and reminders answer Unavailable, so their pages have to explain a missing
    // service, while the clipboard page gets the other outcome. Asking and opening do nothing, so
    // the answers stay the same for the whole walk.
    Access access(Permission p) override {
        return p == Permission::Pasteboard ? Access::Granted : Access::Unavailable;
    }
    void ask(Permission) override {}
    void open(Permission) override {}
};

// Tests isHidden rather than isVisible: the host window is never shown, so isVisible would be
// false for its children even when the page wants them seen. A null widget counts as not shown.
bool shown(const QWidget* w) {
    return w != nullptr && !w->isHidden();
}

TEST(WelcomeOnItsPage, EveryStepTheCoreBuildsShowsAndItsNextWalksToTheEnd) {
    // The page's widgets need an application; this binary keeps none.
    static int argc = 1;
    // QApplication takes argc by reference and keeps using argc and argv, so both are static and
    // the name is a writable array.
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    // Built only when no application exists yet, since Qt allows one at a time. It is declared
    // before the host widget, so it is destroyed after it.
    std::optional<QApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        application.emplace(argc, argv);
    }
    i18n::Tr tr(i18n::Lang::En,
                {i18n::core::STRINGS, modules::creature::strings::STRINGS, welcome::STRINGS});
    tr.name = "Mochi";
    Facts facts;
    for (const creature::kind::Kind* kind : creature::kind::KINDS) {
        facts.kinds.push_back({kind->key, std::string(tr.get(kind->name)), {}});
    }
    facts.kind_key = "jelly";
    plan::Plan p = plan::Plan::make(false, {}, {}, plan::Offer{true, true, true, true, false});
    p.choose(plan::Pick::chip(plan::Chip::Everything, true));
    Welcome w(std::move(p), std::make_unique<Desktop>(), false, {}, 7);
    // The two missing services are entered as already answered, matching what the gate reports for
    // them; the clipboard gets no entry.
    for (const plan::Need need : {plan::Need::Calendars, plan::Need::Reminders}) {
        w.answered.emplace_back(need, Access::Unavailable);
    }
    // Nine ordinary steps plus calendars, reminders and clipboard make twelve. It is an assertion
    // because the walk below depends on the full plan.
    ASSERT_EQ(w.plan.steps.size(), 12u) << "every step, and the three permissions";

    QWidget host;
    host.resize(860, 566);
    const auto in = ui::welcome::Inner::make(&host, {0, 0, 860, 566});
    // The callback holds its own share of this list, so the list lives as long as the page can
    // still report an act.
    auto acts = std::make_shared<std::vector<Act>>();
    in->on_act = std::make_shared<std::function<void(Act)>>(
        [acts](Act act) { acts->push_back(std::move(act)); });

    std::vector<std::string> walked;
    for (std::size_t i = 0; i < w.plan.steps.size(); ++i) {
        // Built anew on each pass, because the screen depends on the plan position that the end of
        // the loop moves.
        const ui::welcome::screen::Screen s = screen(w, tr, facts);
        SCOPED_TRACE(s.step);
        walked.push_back(s.step);
        in->render(s);
        // Stops here if nothing was rendered, since the next line dereferences the optional.
        ASSERT_TRUE(in->shown_page());
        EXPECT_EQ(*in->shown_page(), ui::welcome::layout::which(s.page));
        EXPECT_EQ(in->title->text(), std::visit([](const auto& pg) { return pg.title; }, s.page));
        EXPECT_EQ(in->dot_layers.size(), w.plan.steps.size());
        if (const auto* pocket = std::get_if<page::Pocket>(&s.page)) {
            EXPECT_EQ(in->card_rows.size(), pocket->rows.size());
            EXPECT_EQ(in->chip_buttons.size(), pocket->chips.size());
        } else if (const auto* brain = std::get_if<page::Brain>(&s.page)) {
            EXPECT_EQ(in->options->rows().size(), brain->choices.size());
        } else if (const auto* need = std::get_if<page::Need>(&s.page)) {
            EXPECT_TRUE(shown(in->state_row));
            EXPECT_EQ(in->state_text->text(), need->status);
            // The button must be present exactly when the screen carries its act, so both a
            // missing and a surplus button fail.
            EXPECT_EQ(shown(in->allow_button), need->allow.has_value());
            EXPECT_EQ(shown(in->open_button), need->open.has_value())
                << "no button to a place this desktop lacks";
        } else if (const auto* tips = std::get_if<page::Tips>(&s.page)) {
            EXPECT_EQ(in->tip_rows.size(), tips->tips.size());
        }
        // Emptied for each step, so the counts below cover only what this step's Next sends.
        acts->clear();
        in->go_on();
        // A press that sends no act is followed by one more. If that is silent too, the assertion
        // below stops the test before back() reads an empty list.
        if (acts->empty()) {
            in->go_on();  // the first only ends the hatching
        }
        ASSERT_FALSE(acts->empty());
        EXPECT_EQ(acts->back().kind, Act::Kind::Next);
        // The name step sends two acts and Next must be the last of them, as the check on back()
        // requires.
        EXPECT_EQ(acts->size(), s.step == "name" ? 2u : 1u) << "the name goes before it";
        // The acts are only recorded, so the test moves the plan on itself. On the last step the
        // position stays put, keeping it inside the list of steps.
        if (w.plan.at + 1 < w.plan.steps.size()) {
            ++w.plan.at;
        }
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"hello", "kind", "name", "address", "colour",
                                                "pocket", "brain", "calendars", "reminders",
                                                "clipboard", "login", "tips"}));
}

}  // namespace
}  // namespace quenlo::app::welcome
