#include "ui/design/views/card.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "ui/controls_fixture.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"

namespace quenlo::ui::design::views::card {
namespace {

using palette::Token;

class CardTest : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        window()->resize(320, 200);
    }

    [[nodiscard]] QImage shot() const {
        QImage image(window()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        window()->render(&painter);
        return image;
    }

    static int distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    }
};

// A focused control standing in a corner of the card's content shows its
// whole ring: the content reaches past its place instead of clipping the
// ring at the card's inner edge.
TEST_F(CardTest, AFocusedControlAlongTheInnerEdgeShowsItsWholeRing) {
    struct Case {
        const char* corner;
        bool far;  // the bottom right corner, else the top left one
    };
    const Case cases[] = {{"top left", false}, {"bottom right", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        const Card made = make(window(), {20, 20, 240, 120}, 0);
        made.pebble->show();
        auto* b = button::PebbleButton::make(made.content, button::ButtonKind::Secondary, {"Keep"});
        const QSizeF size(80, 28);
        const QRect place = made.content->place();
        const QPointF at =
            c.far ? QPointF(place.right() + 1 - size.width(), place.bottom() + 1 - size.height())
                  : QPointF(place.topLeft());
        b->set_frame({at, size});
        b->show();
        settle();
        tab();
        ASSERT_TRUE(b->hasFocus());
        settle();
        const QImage image = shot();
        // The control's frame in the window; the ring covers the pixels 2 to
        // 4 points past it, the outer line those from 4 to 5.
        const QPoint top_left = b->parentWidget()->mapTo(window(), at.toPoint());
        const int left = top_left.x();
        const int top = top_left.y();
        const int right = left + static_cast<int>(size.width());
        const int bottom = top + static_cast<int>(size.height());
        const int middle_x = (left + right) / 2;
        const int middle_y = (top + bottom) / 2;
        const palette::Palette colours = palette::current();
        const QColor ring = colours.color(Token::Highlight);
        const QColor line = colours.color(Token::OnHighlight);
        const QColor surface = colours.color(Token::Surface);
        const QPoint on_ring[] = {{left - 3, middle_y},
                                  {right + 2, middle_y},
                                  {middle_x, top - 3},
                                  {middle_x, bottom + 2}};
        for (const QPoint p : on_ring)
            EXPECT_LT(distance(image.pixelColor(p), ring), 30) << p.x() << ", " << p.y();
        const QPoint on_line[] = {{left - 5, middle_y},
                                  {right + 4, middle_y},
                                  {middle_x, top - 5},
                                  {middle_x, bottom + 4}};
        // The line's outer edge may be softened, yet it is no card surface.
        for (const QPoint p : on_line)
            EXPECT_LT(distance(image.pixelColor(p), line), distance(image.pixelColor(p), surface))
                << p.x() << ", " << p.y();
        delete made.pebble;
    }
}

}  // namespace
}  // namespace quenlo::ui::design::views::card
