// The welcome page drawn from screens: what each step shows, what an equal
// or a same-step screen changes, and the keys walking the steps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/detail/welcome/page_fixture.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/typography/bidi_runs.hpp"

namespace quenlo::ui::welcome {
namespace {

using layout::Which;
using screen::Act;
using testing::PageFixture;
using testing::screen_of;

// Reads the widget's own hidden flag, not isVisible(): most tests here never show the host window,
// and isVisible() stays false until the ancestors are shown. Null counts as not shown, so a
// control that was not made can be passed straight in.
bool shown(const QWidget* w) {
    return w != nullptr && !w->isHidden();
}

// Builds the event for a direct call to Inner::key(), so these tests need neither keyboard focus
// nor a shown window. The arrows carry no text; Return, Tab and the question mark pass the text a
// real press would bring.
QKeyEvent press(int key, const QString& text = {}) {
    return {QEvent::KeyPress, key, Qt::NoModifier, text};
}

// Runs one table row per step, with a new fixture for each, so nothing a former step left behind
// can satisfy or spoil a check and the slide count starts from zero.
TEST(WelcomePage, EachStepShowsItsOwnControls) {
    struct Case {
        Which page;
        std::size_t options;  // rows of the choice list, 0 when hidden
        bool name_box;
        bool state_row;
        bool skip_all;
        bool chips;
        std::size_t tips;
        art::Scene::Kind scene;
    };
    // The values are positional, in the order of Case's fields: a field added there needs a value
    // at the same place in each row. The Kind row, for example, reads as three choices, no other
    // control of its own, no tips and the egg.
    const Case cases[] = {
        {Which::Hello, 0, false, false, true, false, 0, art::Scene::Kind::Egg},
        {Which::Kind, 3, false, false, false, false, 0, art::Scene::Kind::Egg},
        {Which::Name, 0, true, false, false, false, 0, art::Scene::Kind::Figure},
        {Which::Address, 2, false, false, false, false, 0, art::Scene::Kind::Figure},
        {Which::Colour, 4, false, false, false, false, 0, art::Scene::Kind::Figure},
        {Which::Pocket, 0, false, false, false, true, 0, art::Scene::Kind::Pocket},
        {Which::Brain, 4, false, false, false, false, 0, art::Scene::Kind::Badge},
        {Which::Need, 0, false, true, false, false, 0, art::Scene::Kind::Badge},
        {Which::Login, 2, false, false, false, false, 0, art::Scene::Kind::Figure},
        {Which::Tips, 0, false, false, false, false, 6, art::Scene::Kind::Tips},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        PageFixture f;
        // A middle place, 2 of 10, keeps the position from hiding Back or Skip, so what differs
        // between the rows comes from the page itself. Hello gets a Back button here, which it
        // lacks at place 0.
        const screen::Screen s = screen_of(c.page, 2, 10);
        f.render(s);
        Inner& in = f.inner();
        // The generic lambda is compiled for each alternative of the page variant, so a page type
        // without a title breaks the build here.
        const std::string title = std::visit([](const auto& p) { return p.title; }, s.page);
        EXPECT_EQ(in.title->text(), title);
        EXPECT_EQ(shown(in.options->view()), c.options > 0);
        // The row count is compared just for a list that shows; a hidden list may hold anything.
        if (c.options > 0) {
            EXPECT_EQ(in.options->rows().size(), c.options);
        }
        EXPECT_EQ(shown(in.name_box), c.name_box);
        EXPECT_EQ(shown(in.state_row), c.state_row);
        EXPECT_EQ(shown(in.skip_all_button), c.skip_all);
        EXPECT_EQ(shown(in.chips_label), c.chips);
        EXPECT_EQ(in.tip_rows.size(), c.tips);
        EXPECT_EQ(in.art.scene.kind, c.scene);
        EXPECT_EQ(in.dot_layers.size(), 10U);
        EXPECT_TRUE(shown(in.back_button));
        // Hello offers the button that skips everything in place of the plain Skip, so the two
        // checks are opposites on that page.
        EXPECT_EQ(shown(in.skip_button), c.page != Which::Hello);
        // The picture takes clicks on the two pages whose scene is the egg.
        EXPECT_EQ(shown(in.art_click), c.page == Which::Hello || c.page == Which::Kind);
        EXPECT_EQ(in.slides, 1);
    }
}

TEST(WelcomePage, TheFirstAndLastStepsHideBackAndSkip) {
    PageFixture f;
    // Place 0 of 1 is first and last at once, so both buttons go. The single dot is the current
    // one and is drawn about 20 wide; the half pixel of tolerance is for the bounds of its path.
    f.render(screen_of(Which::Hello, 0, 1));
    EXPECT_FALSE(shown(f.inner().back_button));
    EXPECT_FALSE(shown(f.inner().skip_button));
    ASSERT_EQ(f.inner().dot_layers.size(), 1U);
    EXPECT_NEAR(f.inner().dot_layers[0]->model().path.boundingRect().width(), 20, 0.5);
    f.render(screen_of(Which::Tips, 4, 5));
    EXPECT_TRUE(shown(f.inner().back_button));
    EXPECT_FALSE(shown(f.inner().skip_button));
    // Five dots: the current one takes 20 and the other four add 12 each, 4 * 12 + 20 = 68.
    EXPECT_NEAR(f.inner().dots->frame().width(), 4 * 12 + 20, 1e-9);
}

TEST(WelcomePage, AnEqualScreenDrawsNothingAndTheSameStepUpdatesInPlace) {
    PageFixture f;
    screen::Screen s = screen_of(Which::Pocket);
    f.render(s);
    // The fill counter rises when a render really draws. It is remembered here because the first
    // render has already counted.
    const int fills = f.inner().fills;
    f.render(s);
    EXPECT_EQ(f.inner().fills, fills);
    // A copy, not a reference: it keeps the old toggle pointers so that the later renders can be
    // checked for keeping or replacing the same widgets.
    const auto rows = f.inner().card_rows;
    ASSERT_EQ(rows.size(), 5U);
    // One row's pick flips: the same rows, only that switch moves.
    std::get<screen::page::Pocket>(s.page).rows[2].picked = true;
    f.render(s);
    // One more fill but still one slide: the content was drawn again without the page coming in
    // anew.
    EXPECT_EQ(f.inner().fills, fills + 1);
    EXPECT_EQ(f.inner().slides, 1);
    ASSERT_EQ(f.inner().card_rows.size(), 5U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(f.inner().card_rows[i].toggle, rows[i].toggle);
    }
    EXPECT_TRUE(f.inner().card_rows[2].toggle->on());
    // A row more makes every row again.
    std::get<screen::page::Pocket>(s.page).rows.push_back({"Note", std::nullopt, false, true, 26});
    f.render(s);
    ASSERT_EQ(f.inner().card_rows.size(), 6U);
    // The saved pointer is compared and never followed, as the widget behind it has been replaced
    // by now.
    EXPECT_NE(f.inner().card_rows[0].toggle, rows[0].toggle);
    // A disabled row's click area does not flip its switch.
    std::get<screen::page::Pocket>(s.page).rows[5].enabled = false;
    f.render(s);
    // Emptied so that what follows counts the two clicks alone. The row added above has index 5
    // and is disabled, so of the clicks on 5 and 1 the second alone may send an act.
    f.acts->clear();
    f.inner().card_rows[5].click->fire();
    f.inner().card_rows[1].click->fire();
    ASSERT_EQ(f.acts->size(), 1U);
    EXPECT_EQ(f.acts->front(), (Act{Act::Kind::Card, 1}));
}

TEST(WelcomePage, EmptyNotesHideAndTheNeedButtonsFollowTheScreen) {
    PageFixture f;
    screen::Screen brain = screen_of(Which::Brain);
    f.render(brain);
    EXPECT_TRUE(shown(f.inner().note));
    std::get<screen::page::Brain>(brain.page).detail.clear();
    f.render(brain);
    EXPECT_FALSE(shown(f.inner().note));

    screen::Screen need = screen_of(Which::Need);
    // A reference into the screen's variant: the edits below change `need` itself. It holds as
    // long as `need` keeps its Need page, so nothing here may assign another page to it.
    auto& n = std::get<screen::page::Need>(need.page);
    n.asking = true;
    f.render(need);
    EXPECT_TRUE(shown(f.inner().allow_button));
    // While the system is asking, the allow button stays in view but cannot be pressed a second
    // time, and the next button steps back to the secondary look.
    EXPECT_FALSE(f.inner().allow_button->isEnabled());
    EXPECT_FALSE(shown(f.inner().open_button));
    EXPECT_EQ(f.inner().next_button->kind(), views::button::ButtonKind::Secondary);
    n.asking = false;
    // An empty optional is what hides the allow button, and the text given to `open` is what shows
    // the other one. With nothing left to allow, going on becomes the primary action.
    n.allow.reset();
    n.open = "Open the settings";
    n.tone = 2;
    f.render(need);
    EXPECT_FALSE(shown(f.inner().allow_button));
    EXPECT_TRUE(shown(f.inner().open_button));
    EXPECT_EQ(f.inner().next_button->kind(), views::button::ButtonKind::Primary);
    EXPECT_EQ(f.inner().art.scene, art::Scene::badge(2, 2));
}

TEST(WelcomePage, PickingAChoiceMarksItAndSendsThePagesAct) {
    struct Case {
        Which page;
        Act::Kind act;
    };
    const Case cases[] = {{Which::Kind, Act::Kind::Kind},
                          {Which::Address, Act::Kind::Address},
                          {Which::Colour, Act::Kind::Colour},
                          {Which::Brain, Act::Kind::Brain},
                          {Which::Login, Act::Kind::Login}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        PageFixture f;
        f.render(screen_of(c.page));
        // No render follows the pick, so the mark checked next is set by the page itself at once,
        // without waiting for a new screen. The act carries the same index, 1.
        f.inner().pick_option(1);
        EXPECT_TRUE(f.inner().options->rows()[1]->chosen());
        ASSERT_EQ(f.acts->size(), 1U);
        EXPECT_EQ(f.acts->front(), (Act{c.act, 1}));
    }
    // Elsewhere a pick sends nothing.
    PageFixture f;
    f.render(screen_of(Which::Tips));
    f.inner().pick_option(0);
    EXPECT_TRUE(f.acts->empty());
}

TEST(WelcomePage, TheNameTagShowsTheTidiedNameOrTheFallback) {
    PageFixture f;
    f.render(screen_of(Which::Name));
    Inner& in = f.inner();
    EXPECT_EQ(in.tag_text->text(), "Quenlo");
    // Tidying trims both ends and folds each inner run of spaces to one, giving "Pip the Great".
    // Three spaces tidy to nothing, which is the case that brings the fallback back.
    in.name_box->set_text("  Pip   the   Great ");
    in.name_typed();
    EXPECT_EQ(in.tag_text->text(), "Pip the Great");
    in.name_box->set_text("   ");
    in.name_typed();
    EXPECT_EQ(in.tag_text->text(), "Quenlo");
    ASSERT_FALSE(f.acts->empty());
    EXPECT_EQ(f.acts->back().kind, Act::Kind::Typing);
    // An idea fills the box.
    ASSERT_EQ(in.idea_buttons.size(), 5U);
    // Unlike the edits above, no name_typed() call follows: pressing an idea has to update both
    // the box and the tag.
    in.idea_buttons[3]->fire();
    EXPECT_EQ(in.name_box->text(), "Bloop");
    EXPECT_EQ(in.tag_text->text(), "Bloop");
}

// A name that begins right-to-left reads on its tag as in its box (and in
// the program's sentences, where it stands isolated): its own direction,
// not the left-to-right of the program's words, so "مرحبا Mochi" shows
// "Mochi" at its left on both.
TEST(WelcomePage, ANameThatBeginsRightToLeftReadsOnItsTagAsInItsBox) {
    PageFixture f;
    f.render(screen_of(Which::Name));
    Inner& in = f.inner();
    in.name_box->set_text("مرحبا Mochi");
    in.name_typed();
    const QString tag = QString::fromStdString(in.tag_text->text());
    // The order on screen is compared rather than the string, since the text keeps its logical
    // order, Arabic first, however it is drawn. The search below takes the first run holding a
    // letter as the leftmost, passing over runs of spaces or marks.
    const auto runs = quenlo::ui::typography::bidi::visual_runs(tag);
    const auto leftmost = std::find_if(runs.begin(), runs.end(), [&](const auto& run) {
        // The Unicode option matters: without it \w matches ASCII letters alone, the Arabic run
        // would be passed over and "Mochi" would be found even if it stood at the right.
        static const QRegularExpression letter(QStringLiteral("\\w"),
                                               QRegularExpression::UseUnicodePropertiesOption);
        return tag.mid(run.start, run.length).contains(letter);
    });
    // Has to stop the test here, as the next line follows the iterator.
    ASSERT_NE(leftmost, runs.end());
    EXPECT_EQ(tag.mid(leftmost->start, leftmost->length).trimmed(), QStringLiteral("Mochi"));
    // A name without a right-to-left letter stands as it is.
    in.name_box->set_text("Pip");
    in.name_typed();
    EXPECT_EQ(in.tag_text->text(), "Pip");
}

// A paste cut to the name's room is said under the box, above the ideas,
// until the next edit; a paste that fits says nothing.
TEST(WelcomePage, APasteCutToTheNamesRoomIsSaidUnderTheBox) {
    PageFixture f;
    f.render(screen_of(Which::Name));
    Inner& in = f.inner();
    // Selects everything first so that a paste replaces the text. Otherwise the second paste would
    // be added to a box that is already full, and its cut would not depend on its own length.
    const auto paste = [&](const QString& text) {
        in.name_box->text_view()->selectAll();
        QApplication::clipboard()->setText(text);
        in.name_box->text_view()->paste();
    };
    const double ideas_at = in.idea_buttons.front()->frame().top();
    // Exactly the limit: 24 characters still fit, so this is the longest paste that must stay
    // silent.
    paste(QString(24, QChar(u'x')));
    EXPECT_TRUE(in.note->isHidden()) << "a paste that fits is not said";
    paste(QString(300, QChar(u'x')));
    EXPECT_EQ(in.name_box->text(), std::string(24, 'x'));
    ASSERT_FALSE(in.note->isHidden());
    EXPECT_EQ(in.note->text(), "Pasted text cut to fit: 24 characters at most.");
    EXPECT_GE(in.note->frame().top(), in.name_box->frame().bottom());
    EXPECT_GT(in.idea_buttons.front()->frame().top(), ideas_at) << "the ideas make room";
    QTest::keyClick(in.name_box->text_view(), Qt::Key_Backspace);
    EXPECT_TRUE(in.note->isHidden()) << "the next edit takes it back";
    EXPECT_EQ(in.idea_buttons.front()->frame().top(), ideas_at);
}

// Typing past the name's room is said there too, and the next edit takes
// it back.
TEST(WelcomePage, TypingPastTheNamesRoomIsSaidUnderTheBox) {
    PageFixture f;
    f.render(screen_of(Which::Name));
    Inner& in = f.inner();
    in.name_box->focus();
    // Whatever the box holds is replaced by the first key, so the 24 typed characters fill it
    // exactly.
    in.name_box->text_view()->selectAll();
    QTest::keyClicks(in.name_box->text_view(), QString(24, QChar(u'x')));
    EXPECT_EQ(in.name_box->text(), std::string(24, 'x'));
    EXPECT_TRUE(in.note->isHidden()) << "typing that fits is not said";
    // The 25th character is refused instead of pushing another out: the text stays 24 times x,
    // with no y in it.
    QTest::keyClick(in.name_box->text_view(), Qt::Key_Y);
    EXPECT_EQ(in.name_box->text(), std::string(24, 'x'));
    ASSERT_FALSE(in.note->isHidden());
    EXPECT_EQ(in.note->text(), "Too long: 24 characters at most");
    QTest::keyClick(in.name_box->text_view(), Qt::Key_Backspace);
    EXPECT_TRUE(in.note->isHidden()) << "the next edit takes it back";
}

TEST(WelcomePage, TheKeysWalkEveryStep) {
    // One fixture serves all the steps, so the acts are emptied after each render to keep a former
    // step's keys out of the counts.
    PageFixture f;
    const auto steps = testing::every_step();
    for (const screen::Screen& s : steps) {
        SCOPED_TRACE(s.step);
        f.render(s);
        f.acts->clear();
        const Which which = layout::which(s.page);
        if (which == Which::Name) {
            f.inner().name_box->set_text("Pip");
        }
        const std::size_t choices = which == Which::Kind                               ? 3
                                    : which == Which::Colour                           ? 4
                                    : which == Which::Brain                            ? 4
                                    : which == Which::Address || which == Which::Login ? 2
                                                                                       : 0;
        if (choices > 0) {
            QKeyEvent down = press(Qt::Key_Down);
            EXPECT_TRUE(f.inner().key(down));
            ASSERT_FALSE(f.acts->empty());
            // Finds where the walk begins: the page's chosen index, or 0 for a page type without
            // such a field. The `requires` test is made at compile time, so the lambda compiles
            // for all the page types.
            const std::size_t from = std::visit(
                [](const auto& p) -> std::size_t {
                    if constexpr (requires { p.chosen; }) {
                        return p.chosen;
                    } else {
                        return 0;
                    }
                },
                s.page);
            // The walk stops at the last choice and does not wrap: of three choices, 0 goes to 1
            // and 2 stays at 2.
            EXPECT_EQ(f.acts->back().index, std::min(from + 1, choices - 1));
            // Up undoes the step Down made, with no render in between, so Right can be expected to
            // land on the same index again.
            QKeyEvent up = press(Qt::Key_Up);
            EXPECT_TRUE(f.inner().key(up));
            // Right and left walk the same way.
            QKeyEvent right = press(Qt::Key_Right);
            EXPECT_TRUE(f.inner().key(right));
            EXPECT_EQ(f.acts->back().index, std::min(from + 1, choices - 1));
            QKeyEvent left = press(Qt::Key_Left);
            EXPECT_TRUE(f.inner().key(left));
            f.acts->clear();
        }
        QKeyEvent ret = press(Qt::Key_Return, "\r");
        EXPECT_TRUE(f.inner().key(ret));
        // On the name step Return sends two acts, the name first and then Next, so the name is
        // known before the page is left. The other steps send Next alone.
        if (which == Which::Name) {
            ASSERT_EQ(f.acts->size(), 2U);
            EXPECT_EQ(f.acts->front(), (Act{Act::Kind::Name, 0, "Pip"}));
        } else {
            ASSERT_EQ(f.acts->size(), 1U);
        }
        EXPECT_EQ(f.acts->back().kind, Act::Kind::Next);
    }
    // Other keys are the window's.
    QKeyEvent tab = press(Qt::Key_Tab, "\t");
    // False means the key was not taken, which leaves Tab free to move the focus.
    EXPECT_FALSE(f.inner().key(tab));
}

TEST(WelcomePage, QuestionMarkTogglesTheKeyHelp) {
    PageFixture f;
    f.render(screen_of(Which::Kind));
    QKeyEvent help = press(Qt::Key_Question, "?");
    EXPECT_TRUE(f.inner().key(help));
    ASSERT_NE(f.inner().help, nullptr);
    EXPECT_EQ(f.inner().help->rows().size(), 4U);
    // The arrows leave the choices alone while the help shows.
    QKeyEvent down = press(Qt::Key_Down);
    // False, so the arrow is not taken at all while the help is open; the empty act list checked
    // below confirms that no choice moved either.
    EXPECT_FALSE(f.inner().key(down));
    EXPECT_TRUE(f.inner().key(help));
    EXPECT_EQ(f.inner().help, nullptr);
    EXPECT_TRUE(f.acts->empty());
    // A new page closes it.
    EXPECT_TRUE(f.inner().key(help));
    f.render(screen_of(Which::Name));
    EXPECT_EQ(f.inner().help, nullptr);
}

TEST(WelcomePage, ReturnOnTheGreetingEndsAHatchingNotStartedYet) {
    PageFixture f;
    f.render(screen_of(Which::Hello, 0, 5));
    // The render started the hatching: Return goes on.
    QKeyEvent ret = press(Qt::Key_Return, "\r");
    EXPECT_TRUE(f.inner().key(ret));
    ASSERT_EQ(f.acts->size(), 1U);
    EXPECT_EQ(f.acts->back().kind, Act::Kind::Next);
    // After a rewind and before the next render nothing is shown: nothing goes.
    f.page->rewind();
    f.acts->clear();
    // The key is still reported as taken, though it neither sends an act nor hatches the egg.
    EXPECT_TRUE(f.inner().key(ret));
    EXPECT_TRUE(f.acts->empty());
    EXPECT_FALSE(f.inner().art.hatched());
}

TEST(WelcomePage, TheStageIsOnlyOnTheTipsStep) {
    PageFixture f;
    f.host->show();
    f.render(screen_of(Which::Kind));
    EXPECT_FALSE(f.page->stage_on_screen());
    f.render(screen_of(Which::Tips));
    const auto stage = f.page->stage_on_screen();
    ASSERT_TRUE(stage);
    EXPECT_GT(stage->width, 0);
    EXPECT_GE(stage->centre_x, stage->x);
    EXPECT_LE(stage->centre_x, stage->x + stage->width);
}

TEST(WelcomePage, ActsGoToTheNewestHandlerAndNoneIsDropped) {
    PageFixture f;
    f.render(screen_of(Which::Kind));
    auto later = std::make_shared<std::vector<screen::Act>>();
    // Replaced after the render on purpose: the buttons already exist, so they must look the
    // handler up when pressed. Had they kept the one from the render, the acts would land in
    // f.acts.
    f.page->on_act = std::make_shared<std::function<void(screen::Act)>>(
        [later](screen::Act act) { later->push_back(std::move(act)); });
    f.inner().back_button->fire();
    f.inner().skip_button->fire();
    EXPECT_TRUE(f.acts->empty());
    ASSERT_EQ(later->size(), 2U);
    EXPECT_EQ((*later)[0].kind, Act::Kind::Back);
    EXPECT_EQ((*later)[1].kind, Act::Kind::Skip);
}

}  // namespace
}  // namespace quenlo::ui::welcome

namespace quenlo::ui::welcome {
namespace {

TEST(WelcomePage, LeavingTheEggWhileItHatchesEndsTheHatching) {
    // The forced motion setting is shared by the whole process, so it is saved here and put back
    // at the end for the tests that follow.
    const std::optional<bool> kept = design::motion::forced();
    design::motion::forced() = false;
    {
        PageFixture f;
        f.render(screen_of(Which::Hello, 0, 5));
        EXPECT_TRUE(f.inner().art.hatching().playing());
        f.render(screen_of(Which::Name, 1, 5));
        EXPECT_FALSE(f.inner().art.hatching().playing()) << "no shell over the next scene";
        // The hatching is carried to its end, not dropped halfway: it no longer plays and the egg
        // counts as hatched.
        EXPECT_TRUE(f.inner().art.hatched());
    }
    design::motion::forced() = kept;
}

}  // namespace
}  // namespace quenlo::ui::welcome

namespace quenlo::ui::welcome {
namespace {

// A new page slides in from the side it comes from, or only fades in under
// reduced motion; the same step updates in place and does not move.
TEST(WelcomePage, ANewPageSlidesInFromItsSide) {
    const std::optional<bool> kept = design::motion::forced();
    auto clock = std::make_shared<layer::ManualClock>();
    // From here time moves only through advance(), and a frame is drawn only by tick(), which
    // makes the offsets below exact.
    layer::set_clock(clock);
    struct Case {
        bool reduced;
        std::size_t from, to;
        int dx;  // the column's offset as the slide begins
    };
    // Going forward the column starts 18 to the right of its place, going back 18 to the left;
    // reduced motion leaves it at 0 and just fades.
    const Case cases[] = {{false, 1, 2, 18}, {false, 2, 1, -18}, {true, 1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        design::motion::forced() = c.reduced;
        PageFixture f;
        f.host->show();
        const auto steps = testing::every_step();
        f.render(steps[c.from]);
        // Lets the first page's own slide end, so that the x read next is the resting place the
        // offsets are measured from.
        clock->advance(5);
        layer::ticker::tick();
        const int rest = f.inner().scroll->x();
        f.render(steps[c.to]);
        // A tick with no time passed shows the slide at its very start, where the offset is still
        // whole.
        layer::ticker::tick();
        EXPECT_EQ(f.inner().scroll->x() - rest, c.dx);
        EXPECT_NE(f.inner().scroll->graphicsEffect(), nullptr) << "it fades in";
        clock->advance(5);
        layer::ticker::tick();
        EXPECT_EQ(f.inner().scroll->x(), rest);
        EXPECT_EQ(f.inner().scroll->graphicsEffect(), nullptr);
        // A change on the same step: no slide.
        screen::Screen same = steps[c.to];
        // The added space makes the screens unequal; an equal one would not be drawn at all and
        // would prove nothing about sliding.
        same.words.progress += " ";
        const int slides = f.inner().slides;
        f.render(same);
        EXPECT_EQ(f.inner().slides, slides);
    }
    design::motion::forced() = kept;
    layer::set_clock(nullptr);
}

}  // namespace
}  // namespace quenlo::ui::welcome

namespace quenlo::ui::welcome {
namespace {

// Once its slide, hatching and pop-ins end, a page waiting for the user
// runs no animation, but for the tips' ripples while the live creature is
// not on stage, and the pulse while the system asks for a permission.
TEST(WelcomePage, APageWaitingForTheUserAnimatesNothing) {
    const std::optional<bool> kept = design::motion::forced();
    design::motion::forced() = false;
    auto clock = std::make_shared<layer::ManualClock>();
    layer::set_clock(clock);
    // Several rounds, since an animation started by the end of another needs a further advance to
    // finish itself. What still runs afterwards is repeating, not just slow.
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            clock->advance(10);
            layer::ticker::tick();
        }
    };
    {
        PageFixture f;
        f.host->show();
        for (const screen::Screen& s : testing::every_step()) {
            SCOPED_TRACE(s.step);
            f.render(s);
            settle();
            EXPECT_EQ(layer::ticker::running(), s.step == "tips");
        }
        f.page->set_live(true);
        settle();
        EXPECT_FALSE(layer::ticker::running()) << "the live creature stands in: no ripples";
        screen::Screen asking = testing::screen_of(Which::Need);
        std::get<screen::page::Need>(asking.page).asking = true;
        f.render(asking);
        settle();
        EXPECT_TRUE(layer::ticker::running());
        std::get<screen::page::Need>(asking.page).asking = false;
        // The same step drawn in place: the pulse has to stop when the asking ends, without a new
        // page coming in.
        f.render(asking);
        settle();
        EXPECT_FALSE(layer::ticker::running());
    }
    design::motion::forced() = kept;
    layer::set_clock(nullptr);
}

}  // namespace
}  // namespace quenlo::ui::welcome
