// Tooltips drawn as the program's surfaces are: a widget's tooltip shows in
// the tip's paper and ink, not in Qt's stock box, and goes when the pointer
// leaves the widget or presses; an empty tooltip shows nothing.
#include "ui/design/views/tip.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

#include "ui/controls_fixture.hpp"
#include "ui/design/palette.hpp"

namespace quenlo::ui::design::views::tip {
namespace {

// Fixture that keeps the tooltip drawing switched on through a handle and gives it one widget to
// work on. The tests send events straight to that widget and then read shown() and shown_text(),
// which report the tip now up, or null when there is none.
class Tips : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // A child of the window, so its parent deletes it and the fixture never does.
        owner = new QWidget(window());
        owner->setGeometry(20, 20, 120, 60);
        owner->show();
    }
    void TearDown() override {
        // Dropped before the base fixture takes its own things down. A test may have reset it
        // already, and a second reset does nothing.
        tips.reset();
        ControlsTest::TearDown();
    }

    // What Qt sends the widget once the pointer has rested on it.
    void rest_on(QWidget* widget) {
        // Inside both the 120 by 60 owner and the 60 by 60 second widget, so one point serves
        // either. sendEvent delivers at once, so the result can be checked on the next line.
        const QPoint at(30, 20);
        QHelpEvent asked(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &asked);
    }

    // How many pixels of the tip's picture are near a colour.
    static int near(const QImage& image, QColor colour) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are summed and must stay under 24: 5 + 5 + 10 = 20
                // counts as near, while 8 off in each channel makes 24 and does not.
                count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                     std::abs(c.blue() - colour.blue()) <
                                 24
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    // Made with the fixture, before SetUp creates the owner, so the drawing is already on when the
    // first widget appears.
    std::unique_ptr<QObject> tips = draw_tooltips();
    QWidget* owner = nullptr;
};

TEST_F(Tips, AWidgetsTooltipIsDrawnInThePalettesPaperAndGoesWithThePointer) {
    owner->setToolTip(
        QStringLiteral("Press to have Olive hold it, then drag it out of its hands."));
    rest_on(owner);
    QWidget* tip = shown();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(shown_text(), owner->toolTip());
    EXPECT_FALSE(QToolTip::isVisible()) << "Qt's own box stays away";
    EXPECT_LE(tip->width(), MOST_WIDTH + 2 * 10 + 1) << "long words wrap";
    const QPoint below = owner->mapToGlobal(QPoint(30, 20));
    EXPECT_GT(tip->y(), below.y()) << "under the pointer";

    const QImage picture = tip->grab().toImage();
    const palette::Palette p = palette::current();
    // Both sides count the picture's own pixels, so the pixel ratio cancels out. A third leaves
    // room for the words and the edge.
    EXPECT_GT(near(picture, p.color(palette::Token::Paper)), picture.width() * picture.height() / 3)
        << "the palette's paper";
    EXPECT_EQ(near(picture, QColor(0xff, 0xff, 0xdc)), 0) << "never Qt's stock yellow";

    QEvent left(QEvent::Leave);
    QApplication::sendEvent(owner, &left);
    EXPECT_EQ(shown(), nullptr) << "gone as the pointer leaves";

    rest_on(owner);
    ASSERT_NE(shown(), nullptr);
    QMouseEvent pressed(QEvent::MouseButtonPress, QPointF(5, 5), owner->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(owner, &pressed);
    EXPECT_EQ(shown(), nullptr) << "gone at a press";
}

TEST_F(Tips, NoWordsNoTipAndAnotherWidgetTakesItOver) {
    rest_on(owner);
    EXPECT_EQ(shown(), nullptr);
    owner->setToolTip(QStringLiteral("Copy"));
    rest_on(owner);
    ASSERT_NE(shown(), nullptr);
    auto* other = new QWidget(window());
    other->setGeometry(160, 20, 60, 60);
    other->setToolTip(QStringLiteral("写真を表示 📷"));  // other scripts draw too
    other->show();
    // The owner is sent no Leave first, so the second tip has to replace one that is still up.
    rest_on(other);
    EXPECT_EQ(shown_text(), other->toolTip());
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(owner, &left);
    EXPECT_NE(shown(), nullptr) << "leaving the first widget leaves the second's tip";
    // Reset while a tip is showing: the handle's end must take down the open tip, not just prevent
    // later ones.
    tips.reset();
    EXPECT_EQ(shown(), nullptr) << "nothing once the handle is gone";
}

}  // namespace
}  // namespace quenlo::ui::design::views::tip
