#include "ui/design/views/page_scroll.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ui/controls_fixture.hpp"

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
    EXPECT_EQ(p->top_strip(), nullptr);
    EXPECT_EQ(p->scroller()->viewport()->graphicsEffect(), nullptr);
}

// Content that differs in every row and column, partly see-through.
class Stripes final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 3) {
            painter.fillRect(0, y, width(), 3,
                             QColor::fromHsv((y * 7) % 360, 200, 120 + (y % 100), 150 + y % 100));
        }
        painter.setPen(Qt::black);
        for (int x = 0; x < width(); x += 17) {
            painter.drawLine(x, 0, x + 40, height());
        }
    }
};

// Over the plain backdrop the page stands on, the fade shows what an
// opacity mask over the content shows (the content's opacity ramping to
// that of the edge), within two levels of rounding.
TEST_F(PageScrollTest, TheFadeShowsTheContentFadedOutTowardItsBackdrop) {
    QWidget backdrop(window());
    backdrop.setGeometry(0, 0, 300, 200);
    const QColor paper = palette::for_view(&backdrop).color(palette::Token::Paper);
    QPalette colours = backdrop.palette();
    colours.setColor(QPalette::Window, paper);
    backdrop.setPalette(colours);
    backdrop.setAutoFillBackground(true);
    auto* p = PageScroll::make(&backdrop, {0, 0, 300, 200});
    auto* stripes = new Stripes(p->document());
    stripes->setGeometry(0, 0, 300, 800);
    backdrop.show();
    p->finish(800);
    p->scroller()->verticalScrollBar()->setValue(300);
    QApplication::processEvents();
    QWidget* viewport = p->scroller()->viewport();
    const QSize size = viewport->size();
    ASSERT_GT(size.width(), 200);

    // The content alone, on nothing.
    QImage alone(size, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    viewport->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    p->set_edge_fade(24);
    QApplication::processEvents();
    const Fade fade = *p->fade();
    ASSERT_EQ(fade.alphas, (std::array<double, 4>{0, 1, 1, 0}));
    ASSERT_TRUE(p->top_strip()->isVisible());
    ASSERT_TRUE(p->bottom_strip()->isVisible());
    QImage shown(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
    backdrop.render(&shown);

    const double h = size.height();
    const double reach = fade.locations[1] * h;
    const auto mask = [&](double y) {
        if (y < reach)
            return fade.alphas[0] + (1 - fade.alphas[0]) * y / reach;
        if (y > h - reach)
            return fade.alphas[3] + (1 - fade.alphas[3]) * (h - y) / reach;
        return 1.0;
    };
    int worst = 0;
    int unfaded = 0;  // against the content shown whole: the fade shows
    for (int y = 0; y < size.height(); ++y) {
        const double m = mask(y + 0.5);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = alone.pixel(x, y);
            const double a = qAlpha(c) / 255.0;
            const auto over = [&](int content, int back) {
                return m * content + (1 - m * a) * back;
            };
            const QRgb got = shown.pixel(x, y);
            worst = std::max(
                {worst,
                 static_cast<int>(std::lround(std::abs(over(qRed(c), paper.red()) - qRed(got)))),
                 static_cast<int>(
                     std::lround(std::abs(over(qGreen(c), paper.green()) - qGreen(got)))),
                 static_cast<int>(
                     std::lround(std::abs(over(qBlue(c), paper.blue()) - qBlue(got))))});
            const double whole = qRed(c) + (1 - a) * paper.red();
            unfaded = std::max(unfaded, static_cast<int>(std::lround(std::abs(whole - qRed(got)))));
        }
    }
    EXPECT_LE(worst, 2);
    EXPECT_GT(unfaded, 60);

    // The strips follow the scroll: at the top only the bottom fades.
    p->scroller()->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(p->top_strip()->isVisible());
    EXPECT_TRUE(p->bottom_strip()->isVisible());
    EXPECT_TRUE(p->top_strip()->testAttribute(Qt::WA_TransparentForMouseEvents));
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
