#pragma once
// A card: a pebble (size 2, the card surface, the first cast kind) with a
// content view inset 16 points on every side that follows the pebble's size.
// Successive cards cycle through the habitat's three card shapes.
//
// Qt clips a widget's children to its rectangle, while a focused control's
// ring reaches a few points past the control's frame. So the content widget
// reaches RING points past its place on every side, and its users put what
// they hold at `origin()` onward: a ring along the card's inner edge is
// whole, and nothing moves.

#include <QWidget>

#include "ui/design/views/pebble_view.hpp"

namespace quenlo::ui::design::views::card {

// Points between the pebble's edge and its content.
inline constexpr double INSET = 16;
// Points the content widget reaches past its place: the outer focus line
// (4 to 5 points past a control's body) with its softened edge.
inline constexpr double RING = 6;

// The card's inner view; top-down like every Qt widget.
class CardContent : public QWidget {
  public:
    explicit CardContent(pebble_view::Pebble* pebble);

    // Where the content's top left corner sits in the widget, for child
    // widgets.
    [[nodiscard]] static QPoint origin();
    // The content's place in the widget: origin() onward, as large as the
    // pebble less its insets.
    [[nodiscard]] QRect place() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();
    pebble_view::Pebble* pebble_;
};

struct Card {
    pebble_view::Pebble* pebble = nullptr;
    CardContent* content = nullptr;
};

// The n-th card takes shape n mod 3.
[[nodiscard]] Card make(QWidget* parent, const QRectF& frame, int n);

}  // namespace quenlo::ui::design::views::card
