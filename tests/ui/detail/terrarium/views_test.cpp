// The detail window's small views: the band's ink over the sky and its cut
// name, the header's cut title and note, the navigation's builds and marks,
// the click view and the window watch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "ui/design/color.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/terrarium/band.hpp"
#include "ui/detail/terrarium/header.hpp"
#include "ui/detail/terrarium/nav.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/window/window_watch.hpp"

namespace quenlo::ui::terrarium {
namespace {

using design::Rgb;
using design::palette::Token;
using module::ui::Page;

// Takes the palette in force instead of fixed colours, so the expected token is worked out from
// the same contrasts that ink_over has to weigh.
TEST(BandInk, TheSoftInkWhenItReadsElseTheBetterOfInkAndPaper) {
    const design::palette::Palette p = design::palette::current();
    const Rgb soft = p.rgb(Token::InkSoft);
    // The paper reads on the soft ink's own colour no better than the ink.
    EXPECT_EQ(band::ink_over(p, p.rgb(Token::Paper)),
              Rgb::contrast(soft, p.rgb(Token::Paper)) >= 4.5 ? Token::InkSoft : Token::Ink);
    // Over the soft ink itself nothing reads as well as ink or paper.
    const Token over_soft = band::ink_over(p, soft);
    // A colour against itself has the lowest contrast there is, a ratio of 1, far under the 4.5
    // the soft ink needs.
    EXPECT_NE(over_soft, Token::InkSoft);
    const double ink = Rgb::contrast(p.rgb(Token::Ink), soft);
    const double paper = Rgb::contrast(p.rgb(Token::Paper), soft);
    // The comparison is strict, so equal contrasts fall to ink; paper has to be better to win.
    EXPECT_EQ(over_soft, paper > ink ? Token::Paper : Token::Ink);
}

// Guards the limit itself: a contrast of 4.5 counts as readable, so a comparison that left out the
// limit could fail here when a grey lands right on it.
TEST(BandInk, ExactlyFourAndAHalfStillTakesTheSoftInk) {
    design::palette::Palette p = design::palette::current();
    const Rgb soft = p.rgb(Token::InkSoft);
    // A grey against which the soft ink reaches 4.5 or a hair above.
    Rgb found{0, 0, 0};
    // A start value out of reach: contrast ratios end at 21, so a real excess over 4.5 is at most
    // 16.5. Finding it still at 100 after the loop means no grey qualified, and the assertion
    // stops the test before black is used by mistake.
    double best = 100;
    for (int v = 0; v < 256; ++v) {
        const Rgb grey{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                       static_cast<std::uint8_t>(v)};
        const double c = Rgb::contrast(soft, grey);
        // Keeps the grey with the smallest excess. A contrast of 4.52 replaces one of 4.6, while
        // 4.49 is passed over because it lies under the limit.
        if (c >= 4.5 && c - 4.5 < best) {
            best = c - 4.5;
            found = grey;
        }
    }
    ASSERT_LT(best, 100);
    EXPECT_EQ(band::ink_over(p, found), Token::InkSoft);
}

// Two hundred wide letters cannot fit in 300 points, so the name has to give way while the button
// keeps its least width, its right edge at 300 and the full height of 28.
TEST(BandLayout, ALongNameLeavesTheButtonItsRoomAndATenPointGap) {
    QWidget parent;
    band::Band b(&parent, {18, 14, 300, 28}, [] {});
    b.set_name(std::string(200, 'W'));
    b.paint(design::palette::current(), design::sky::SkyPhase::Day);
    // The button's frame in the band's own points (children stand past the spill).
    const QRectF button =
        b.button().frame().translated(-design::views::View::SPILL, -design::views::View::SPILL);
    EXPECT_GE(button.width(), band::LEAST_BUTTON);
    EXPECT_EQ(button.right(), 300);
    EXPECT_EQ(button.height(), 28);
    // The half point allows for rounding in the label's frame; the gap of 10 is otherwise kept
    // whole.
    EXPECT_LE(b.label().layer()->frame().right(), button.left() - 10 + 0.5);
    EXPECT_TRUE(b.label().shown().endsWith(QStringLiteral("…")));
}

// Both texts are too long for their share of 400 points. The title may take up to 200 and loses
// its end, while the note fills what is left up to the right edge and loses its beginning, so that
// its last words stay readable.
TEST(HeaderLayout, TheTitleTakesHalfAndTheNoteIsCutAtItsHead) {
    QWidget parent;
    header::Header h(&parent, {0, 0, 400, 28});
    h.show(std::string(80, 'T'), "the note that goes on and on and on and on and on and on and on",
           design::palette::current());
    const QRectF title = h.title().layer()->frame();
    EXPECT_LE(title.width(), 200 + 0.5);
    EXPECT_TRUE(h.title().shown().endsWith(QStringLiteral("…")));
    const QRectF note = h.note().layer()->frame();
    EXPECT_TRUE(h.note().shown().startsWith(QStringLiteral("…")));
    EXPECT_GE(note.left(), title.right() + header::GAP - 1);
    EXPECT_NEAR(note.right(), 400, 1);
    EXPECT_TRUE(h.note().shown().endsWith(QStringLiteral("and on")));

    // The same header is shown again with other content, which checks that the earlier title and
    // note do not linger.
    h.show("Talk", std::nullopt, design::palette::current());
    EXPECT_EQ(layer::number(h.note().layer()->value("hidden")), 1.0) << "no note, no note label";
    EXPECT_EQ(h.title().shown(), QStringLiteral("Talk"));
}

// The band's name takes each habitat's sixth role weight and the header's
// note its fifth, the note weight.
TEST(TerrariumWeights, EachHabitatsRoleWeights) {
    struct Case {
        const char* kind;
        double band;
        double note;
    };
    const Case cases[] = {
        {"jelly", 500, 400}, {"verazuv", 500, 400}, {"vuvev", 520, 480},
        {"zerov", 560, 380}, {"zuvur", 520, 330},
    };
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        design::habitat::set_current(design::habitat::of(c.kind));
        band::Band b(&parent, {0, 0, 300, 28}, [] {});
        b.set_name("Settings");
        b.paint(design::palette::current(), design::sky::SkyPhase::Day);
        EXPECT_EQ(b.label().style().weight, c.band);
        header::Header h(&parent, {0, 0, 400, 28});
        h.show("Talk", "a note", design::palette::current());
        EXPECT_EQ(h.note().style().weight, c.note);
    }
    // The current habitat is shared by the whole process and this test has no fixture to restore
    // it, so it is put back by hand for the tests that follow.
    design::habitat::set_current(design::habitat::of("jelly"));
}

// The accented letters take two bytes each in UTF-8, so a cut made at any byte could split one. A
// width with room to spare returns the text untouched, and a width of 0 returns nothing, not even
// the ellipsis.
TEST(HeaderLayout, TailFittingKeepsWholeCharacters) {
    typography::TextStyle style;
    const std::string text = "Présentation éèà";
    EXPECT_EQ(header::tail_fitting(style, text, 1000), text);
    const std::string cut = header::tail_fitting(style, text, 40);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.rfind("…", 0), 0u);
    EXPECT_TRUE(QString::fromStdString(cut).isValidUtf16());
    // Sizes here are bytes, and the ellipsis takes three of them. What follows it in the cut must
    // equal the same number of bytes from the end of the text, so a cut of 11 bytes has to match
    // the last 8.
    EXPECT_EQ(text.substr(text.size() - (cut.size() - std::string("…").size())),
              cut.substr(std::string("…").size()));
    EXPECT_TRUE(header::tail_fitting(style, text, 0).empty());
}

// Holds a navigation of three groups, of which the second has four pages, and records the picks
// without acting on them. A test therefore changes the selection itself and calls show to make it
// take effect.
class NavTest : public ::testing::Test {
  protected:
    // Declared before the navigation that is made with it, so it is built first and destroyed
    // last.
    QWidget parent;
    std::shared_ptr<nav::Nav> n = nav::Nav::make(&parent, {0, 0, 216, 500});
    std::vector<Page> picked;
    // The number after the pages is what Line::group takes, not the position in this list:
    // Services is third here but is looked up as group 3.
    std::vector<nav::Titled> groups{
        {{Page::Talk}, 0, "Talk", {"Talk"}},
        {{Page::Looks, Page::Character, Page::Reactions, Page::Hiding},
         1,
         "Olive",
         {"Looks", "Character", "Reactions", "Hiding"}},
        {{Page::Services}, 3, "Services", {"Services"}},
    };
    void SetUp() override {
        n->set_pick([this](Page p) { picked.push_back(p); });
        n->set_waiting_words("new answer");
    }
    // Finds the row built for a line, or null when that line has no row, as with a page of a
    // closed group. A rebuild makes new rows, so look the row up again after a show that may have
    // rebuilt.
    design::views::side_entry::SideEntry* entry(const nav::Line& line) {
        for (const auto& [l, e] : n->entries()) {
            if (l == line) {
                return e;
            }
        }
        return nullptr;
    }
};

// Counts builds to show that rows are remade when the set of lines changes and not at every show.
// Setting the selection alone does nothing until show is called.
TEST_F(NavTest, BuildsOnlyWhenItsLinesChange) {
    n->set_groups(groups);
    EXPECT_TRUE(n->entries().empty()) << "nothing selected, nothing built";
    n->selected = Page::Character;
    n->show();
    // Three groups and the four pages of the open one make seven rows.
    EXPECT_EQ(n->entries().size(), 7u);
    EXPECT_EQ(n->builds(), 1u);
    n->selected = Page::Hiding;
    n->show();
    EXPECT_EQ(n->builds(), 1u) << "another page of the open group keeps the entries";
    n->set_groups(groups);
    EXPECT_EQ(n->builds(), 1u) << "an equal list does not rebuild";
    n->selected = Page::Services;
    n->show();
    EXPECT_EQ(n->builds(), 2u);
    // Services has a single page, which gets no row of its own, so the three group rows are all
    // that remain.
    EXPECT_EQ(n->entries().size(), 3u);
    // The lines are the same as before, so without forgetting them the next show would keep the
    // rows and the count would stay at 2.
    n->forget_built();
    n->show();
    EXPECT_EQ(n->builds(), 3u);
}

// The lines stay equal throughout, so the kind of the current habitat has to be part of what a
// show compares.
TEST_F(NavTest, AnotherCreatureKindRebuildsForItsIcon) {
    n->set_groups(groups);
    n->selected = Page::Looks;
    n->show();
    const std::size_t before = n->builds();
    design::habitat::set_current(design::habitat::of("zerov"));
    n->show();
    // Going back to jelly does not rebuild by itself; the count is still one up until the next
    // show notices the change, which makes it two.
    design::habitat::set_current(design::habitat::of("jelly"));
    EXPECT_EQ(n->builds(), before + 1) << "group 1 shows the new kind's creature";
    n->show();
    EXPECT_EQ(n->builds(), before + 2);
    n->show();
    EXPECT_EQ(n->builds(), before + 2);
}

// With a page row carrying the selection, its group is marked but not selected, so the two states
// never stand on the same row here.
TEST_F(NavTest, MarksTheSelectedLineItsGroupAndTheWaitingPages) {
    n->set_groups(groups);
    n->selected = Page::Character;
    n->waiting = {Page::Talk};
    n->show();
    EXPECT_FALSE(entry(nav::Line::group(0))->selected);
    EXPECT_TRUE(entry(nav::Line::page(Page::Character))->selected);
    EXPECT_FALSE(entry(nav::Line::group(1))->selected);
    EXPECT_TRUE(entry(nav::Line::group(1))->marked);
    EXPECT_FALSE(entry(nav::Line::page(Page::Character))->marked);
    EXPECT_TRUE(entry(nav::Line::page(Page::Looks))->compact);
    EXPECT_EQ(entry(nav::Line::page(Page::Looks))->lead, 28);
    EXPECT_FALSE(entry(nav::Line::group(1))->compact);
    // Entries stand 2 apart from y 12, 8 more after the open group's pages.
    const QRectF first = entry(nav::Line::group(0))->frame();
    EXPECT_EQ(first.top(), 12);
    EXPECT_EQ(first.left(), 8);
    const QRectF hiding = entry(nav::Line::page(Page::Hiding))->frame();
    const QRectF services = entry(nav::Line::group(3))->frame();
    // The gap is 10 in all: the usual 2 between rows and the 8 that closes an open group.
    EXPECT_EQ(services.top(), hiding.bottom() + 2 + 8);
}

// Nothing but the test moves the selection, because the pick callback only records. Firing the
// group leaves Services selected until the lines below change it.
TEST_F(NavTest, ClicksAndArrowsPickPages) {
    n->set_groups(groups);
    n->selected = Page::Services;
    n->show();
    entry(nav::Line::group(1))->fire();
    EXPECT_EQ(picked, (std::vector<Page>{Page::Looks})) << "a group picks its first page";
    n->selected = Page::Looks;
    n->show();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(entry(nav::Line::page(Page::Looks)), &down);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // Both keys go to the Looks row, so they step from the same place: down gives Character and up
    // gives Talk. The row of group 1 between Looks and Talk is stepped over, as it stands for
    // Looks itself.
    QApplication::sendEvent(entry(nav::Line::page(Page::Looks)), &up);
    EXPECT_EQ(picked, (std::vector<Page>{Page::Looks, Page::Character, Page::Talk}));
}

// Tab took the keyboard away from the selected row: the arrows go on from
// the row it is on.
TEST_F(NavTest, ArrowsStepFromTheFocusedRowNotTheSelectedOne) {
    n->set_groups(groups);
    n->selected = Page::Looks;
    n->show();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(entry(nav::Line::page(Page::Hiding)), &down);
    EXPECT_EQ(picked, (std::vector<Page>{Page::Services}));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(entry(nav::Line::page(Page::Character)), &up);
    EXPECT_EQ(picked, (std::vector<Page>{Page::Services})) << "up to the selected page: no pick";
}

// Opening a group remakes the rows and moves those below it: each row hovers
// as the still pointer stands, the one now under it and no other.
TEST_F(NavTest, RowsMovedByALayoutHoverAsThePointerStands) {
    parent.setGeometry(100, 100, 216, 500);
    parent.show();
    parent.activateWindow();
    QApplication::setActiveWindow(&parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    n->set_groups(groups);
    n->selected = Page::Services;
    n->show();
    auto* services = entry(nav::Line::group(3));
    const QPoint middle = services->mapToGlobal(services->rect().center());
    QCursor::setPos(middle);
    const QPointF local(services->rect().center());
    QEnterEvent enter(local, services->window()->mapFromGlobal(QPointF(middle)), QPointF(middle));
    // Sent straight to the row, so the hover is set before the next line without waiting for the
    // event loop.
    QApplication::sendEvent(services, &enter);
    ASSERT_EQ(services->flags().hovered, 1);
    n->selected = Page::Looks;
    n->show();
    // Opening the group rebuilt the rows, so the earlier pointer must not be used again. The new
    // Services row stands below four more pages and is no longer under the pointer.
    services = entry(nav::Line::group(3));
    EXPECT_EQ(services->flags().hovered, 0);
    std::size_t hovering = 0;
    for (const auto& [line, e] : n->entries()) {
        // Worked out from the geometry after the layout, so the test does not depend on which row
        // the pointer ends up over.
        const bool under = e->rect().contains(e->mapFromGlobal(middle));
        EXPECT_EQ(e->flags().hovered, under ? 1 : 0);
        hovering += e->flags().hovered;
    }
    EXPECT_EQ(hovering, 1u);
}

// A click on a group rebuilds the rows under the pointer: the new row under
// it hovers, and stops the moment the pointer is elsewhere, even when it
// jumps there at once (Qt, which never entered the new row, sends it no
// leave).
TEST_F(NavTest, ARowRebuiltUnderThePointerStopsHoveringWhenThePointerGoes) {
    parent.setGeometry(100, 100, 216, 500);
    // Parks the pointer at 200, 490 inside the window, below the rows, before it is shown, so that
    // no row begins under it.
    QCursor::setPos(100 + 200, 100 + 490);
    parent.show();
    parent.activateWindow();
    QApplication::setActiveWindow(&parent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    // Replaces the recording callback with one that selects and shows at once. The rows are then
    // rebuilt while the clicked row is still handling its own click.
    n->set_pick([this](Page p) {
        n->selected = p;
        n->show();
    });
    n->set_groups(groups);
    n->selected = Page::Services;
    n->show();
    // Gives the places of the hovering rows, not the rows themselves, so results from before and
    // after a rebuild can be compared.
    const auto hovering = [&] {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < n->entries().size(); ++i)
            if (n->entries()[i].second->flags().hovered != 0)
                out.push_back(i);
        return out;
    };
    auto* olive = entry(nav::Line::group(1));
    const QPoint at = olive->mapTo(&parent, olive->rect().center());
    QTest::mouseMove(&parent, at);
    // Olive has place 1, after Talk. It keeps that place and its position when its group opens,
    // because the new page rows come below it, so the same list is expected after the click.
    ASSERT_EQ(hovering(), std::vector<std::size_t>{1});
    const std::size_t builds = n->builds();
    QWidget* under = QApplication::widgetAt(parent.mapToGlobal(at));
    // The click is sent to whatever really lies at that point, so this makes sure it is the
    // group's row and not something covering it.
    ASSERT_EQ(under, olive);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&parent, at));
    ASSERT_EQ(n->builds(), builds + 1) << "the group opened";
    EXPECT_EQ(hovering(), std::vector<std::size_t>{1}) << "the new row under the pointer";
    QTest::mouseMove(&parent, {200, 490});
    EXPECT_EQ(hovering(), std::vector<std::size_t>{}) << "the pointer jumped below the rows";
}

// A press counts once it is released within the view's 100 by 40 points; letting go at x 150
// cancels it.
TEST(ClickViewTest, FiresOnAReleaseInsideOnlyAndMayReplaceItself) {
    QWidget parent;
    auto* view = design::views::click::ClickView::make(&parent, {0, 0, 100, 40});
    int first = 0;
    int second = 0;
    view->set_action(
        [&] {
            ++first;
            // Replaces the action from inside itself, which works only if the view keeps the
            // running one alive until it returns. The new action must not run in the same click,
            // so the second count stays at 0 until the next fire.
            view->set_action([&] { ++second; }, std::nullopt);
        },
        std::string("Open"));
    EXPECT_TRUE(view->armed());
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Open"));
    QTest::mousePress(view, Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {150, 10});
    EXPECT_EQ(first, 0) << "released outside";
    QTest::mouseClick(view, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(view->armed()) << "an unlabelled action drops the pointing hand";
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Open")) << "and keeps its name";
    view->fire();
    EXPECT_EQ(second, 1);
    auto* bare = design::views::click::ClickView::make(&parent, {});
    bare->fire();  // no action: nothing
    EXPECT_FALSE(bare->has_action());
}

// The events are sent straight to the window, so the callback has run by the time the count is
// read. Two deactivations with no activation between them count twice: the watch reports the event
// and does not track a state.
TEST(WindowWatchTest, EachDeactivationTellsOnceAndActivationNothing) {
    QWidget window;
    int lost = 0;
    window_watch::WindowWatch::watch(window, [&] { ++lost; });
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(lost, 0);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_EQ(lost, 2);
}

}  // namespace
}  // namespace quenlo::ui::terrarium
