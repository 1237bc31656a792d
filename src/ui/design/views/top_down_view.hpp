#pragma once
// The plain container of views laid out from the top down. Qt widgets
// already count y downward, so it is a bare widget; it exists so that the
// views placing children top-down name what they stand on.

#include <QRectF>
#include <QWidget>

namespace quenlo::ui::design::views::top_down {

class TopDownView : public QWidget {
  public:
    // A view of the frame (parent's coordinates, points).
    static TopDownView* make(QWidget* parent, const QRectF& frame);

  protected:
    explicit TopDownView(QWidget* parent) : QWidget(parent) {}
};

}  // namespace quenlo::ui::design::views::top_down
