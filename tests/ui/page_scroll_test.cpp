#include "ui/design/views/page_scroll.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "controls_fixture.hpp"

namespace quenlo::ui::design::views::page_scroll {
namespace {

class PageScrollTest : public test_support::ControlsTest {
  protected:
    PageScroll* page(double content) {
        auto* p = PageScroll::make(window(), {0, 0, 300, 200});
        // An owner rebuilds and finishes its page again.
        p->set_changed([this, p, content] {
            ++changed_;
            p->finish(content);
        });
        p->set_edge_fade(24);
        p->show();
        p->finish(content);
        QApplication::processEvents();
        changed_ = 0;
        return p;
    }
    int changed_ = 0;
};

TEST_F(PageScrollTest, ShortContentFillsTheViewWithoutFades) {
    PageScroll* p = page(120);
    EXPECT_EQ(p->document()->height(), p->scroller()->viewport()->height());
    EXPECT_FALSE(p->more_below());
    const auto fade = p->fade();
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->alphas, (std::array<double, 4>{1, 1, 1, 1}));
}

// A short page that shrinks, before its owner builds it again, shows no
// scroller for room that was only empty; a content taller than what is
// left still scrolls.
TEST_F(PageScrollTest, AShrinkingPageKeepsOnlyItsContentsHeight) {
    auto* p = PageScroll::make(window(), {0, 0, 300, 400});
    p->show();
    p->finish(120);
    QApplication::processEvents();
    p->setGeometry(0, 0, 300, 250);
    QApplication::processEvents();
    EXPECT_EQ(p->document()->height(), p->scroller()->viewport()->height());
    EXPECT_EQ(p->scroller()->verticalScrollBar()->maximum(), 0);
    p->setGeometry(0, 0, 300, 100);
    QApplication::processEvents();
    EXPECT_EQ(p->document()->height(), 120);
    EXPECT_GT(p->scroller()->verticalScrollBar()->maximum(), 0);
}

TEST_F(PageScrollTest, TheEdgesFadeWhereContentGoesOn) {
    int scrolls = 0;
    PageScroll* p = page(800);
    p->set_scrolled([&] { ++scrolls; });
    EXPECT_TRUE(p->more_below());
    EXPECT_EQ(p->fade()->alphas, (std::array<double, 4>{1, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(p->fade()->locations[1], 24.0 / 200);
    p->scroller()->verticalScrollBar()->setValue(300);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(p->fade()->alphas, (std::array<double, 4>{0, 1, 1, 0}));
    p->scroller()->verticalScrollBar()->setValue(p->scroller()->verticalScrollBar()->maximum());
    EXPECT_FALSE(p->more_below());
    EXPECT_EQ(p->fade()->alphas, (std::array<double, 4>{0, 1, 1, 1}));
    // A fade taller than 45 % of the view is held there; 0 removes it.
    p->set_edge_fade(150);
    EXPECT_DOUBLE_EQ(p->fade()->locations[1], 0.45);
    p->set_edge_fade(0);
    EXPECT_FALSE(p->fade());
    EXPECT_EQ(p->scroller()->viewport()->graphicsEffect(), nullptr);
}

TEST_F(PageScrollTest, ItAsksForARebuildOncePerCauseAndNeverWhileHidden) {
    PageScroll* p = page(300);
    // A size change of a point or more.
    p->resize(300, 200);
    EXPECT_EQ(changed_, 0);
    p->resize(301, 200);
    EXPECT_EQ(changed_, 1);
    // A palette change while hidden waits for the page to show again.
    p->hide();
    desktop_.set({.dark = true});
    EXPECT_EQ(changed_, 1);
    p->show();
    EXPECT_EQ(changed_, 2);
    // Shown again with nothing changed: nothing.
    p->hide();
    p->show();
    EXPECT_EQ(changed_, 2);
    // Hidden while the palette changes back: once more when shown.
    p->hide();
    desktop_.set({.dark = false});
    p->show();
    EXPECT_EQ(changed_, 3);
    // An owner may replace its callable from inside it.
    p->set_changed([this, p] {
        ++changed_;
        p->set_changed([this] { changed_ += 10; });
    });
    p->resize(320, 200);
    p->resize(340, 200);
    EXPECT_EQ(changed_, 14);
}

TEST_F(PageScrollTest, ClearEmptiesTheDocument) {
    PageScroll* p = page(300);
    auto* child = new QWidget(p->document());
    child->show();
    p->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p->document()->findChildren<QWidget*>().isEmpty());
}

}  // namespace
}  // namespace quenlo::ui::design::views::page_scroll
