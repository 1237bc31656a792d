// The hover on a scrolling page on a real display: after the wheel moves the
// rows under a still pointer, the row now under it is the hovered one, and
// the row that moved away is hovered no more.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <vector>

#include "ui/design/views/page_scroll.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/x11_fixture.hpp"

namespace quenlo::ui::design::views::page_scroll {
namespace {

constexpr int ROW = 40;
constexpr int ROWS = 20;

class PageScrollHover : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other_.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(100, 100, 240, 200);
        scroller_ = new PageScroller(window_.get());
        scroller_->setGeometry(0, 0, 240, 200);
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* document = new QWidget;
        document->resize(240, ROW * ROWS);
        for (int i = 0; i < ROWS; ++i) {
            auto* row = new layer::LayerHost(document);
            row->setGeometry(0, i * ROW, 240, ROW);
            rows_.push_back(row);
        }
        scroller_->setWidget(document);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // The rows hovered now.
    [[nodiscard]] std::vector<int> hovered() const {
        std::vector<int> out;
        for (int i = 0; i < ROWS; ++i)
            if (rows_[i]->hovered())
                out.push_back(i);
        return out;
    }
    // The row under a point of the viewport, the page scrolled as it is.
    [[nodiscard]] int row_at(int y) const {
        return (scroller_->verticalScrollBar()->value() + y) / ROW;
    }

    test_support::OtherClient other_;
    std::unique_ptr<QWidget> window_;
    PageScroller* scroller_ = nullptr;
    std::vector<layer::LayerHost*> rows_;
};

TEST_F(PageScrollHover, TheRowUnderAStillPointerIsHoveredAfterAScroll) {
    const QPoint at = window_->mapToGlobal(QPoint(120, 2 * ROW + ROW / 2));
    // From outside the window first: a pointer an earlier test left on that
    // very spot would make no move, and so no hover.
    other_.move(window_->mapToGlobal(QPoint(-40, -40)));
    other_.move(at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hovered() == std::vector<int>{2}; }, 5000))
        << "the row under the pointer is hovered";
    // The wheel turns a notch down; the pointer stays where it was.
    other_.click(at, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroller_->verticalScrollBar()->value() > 0; }, 5000))
        << "the wheel should scroll the page";
    const int under = row_at(2 * ROW + ROW / 2);
    ASSERT_NE(under, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hovered() == std::vector<int>{under}; }, 5000))
        << "the row now under the pointer should be the one hovered";
}

}  // namespace
}  // namespace quenlo::ui::design::views::page_scroll
