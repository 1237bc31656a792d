#pragma once
// A card: a pebble (size 2, the card surface, the first cast kind) with a
// content view inset 16 points on every side that follows the pebble's size.
// Successive cards cycle through the habitat's three card shapes.

#include <QWidget>

#include "ui/design/views/pebble_view.hpp"

namespace quenlo::ui::design::views::card {

// The card's inner view; top-down like every Qt widget.
class CardContent : public QWidget {
  public:
    explicit CardContent(pebble_view::Pebble* pebble);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();
    pebble_view::Pebble* pebble_;
};

// Points between the pebble's edge and its content.
inline constexpr double INSET = 16;

struct Card {
    pebble_view::Pebble* pebble = nullptr;
    CardContent* content = nullptr;
};

// The n-th card takes shape n mod 3.
[[nodiscard]] Card make(QWidget* parent, const QRectF& frame, int n);

}  // namespace quenlo::ui::design::views::card
