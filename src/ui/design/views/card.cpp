/*
 * Places a card's content inside its pebble and keeps it there. The content widget watches its
 * pebble for resize events and recomputes its own geometry from the pebble's size, so owners
 * resize the pebble alone.
 */
#include "ui/design/views/card.hpp"

#include <QEvent>
#include <algorithm>

namespace quenlo::ui::design::views::card {

CardContent::CardContent(pebble_view::Pebble* pebble) : QWidget(pebble), pebble_(pebble) {
    pebble->installEventFilter(this);
    follow();
}

bool CardContent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pebble_ && event->type() == QEvent::Resize) {
        follow();
    }
    return false;
}

QPoint CardContent::origin() {
    return {static_cast<int>(RING), static_cast<int>(RING)};
}

// The widget less its RING margins; in a pebble 200 wide the widget is 180 wide and this rectangle
// 168.
QRect CardContent::place() const {
    return rect().adjusted(origin().x(), origin().y(), -origin().x(), -origin().y());
}

void CardContent::follow() {
    const QSizeF size = pebble_->size();
    const QPoint at =
        View::child_origin() + QPoint(static_cast<int>(INSET), static_cast<int>(INSET)) - origin();
    const auto reach = [](double side) {
        return static_cast<int>(std::max(side - 2 * INSET, 0.0) + 2 * RING);
    };
    setGeometry(at.x(), at.y(), reach(size.width()), reach(size.height()));
}

Card make(QWidget* parent, const QRectF& frame, int n) {
    // C++ keeps the sign of a remainder, so the second step brings n = -1 to shape 2 instead of
    // -1.
    const int shape = ((n % 3) + 3) % 3;
    auto* pebble = pebble_view::Pebble::make(parent, frame, 2, shape, palette::Token::Surface, 1);
    return {pebble, new CardContent(pebble)};
}

}  // namespace quenlo::ui::design::views::card
