#pragma once
// The veil the key help stands on: a click catcher over the whole page that
// paints itself in one translucent colour (a bare click view paints
// nothing, and Qt's own background fill is off for it).

#include <QColor>

#include "ui/design/views/click.hpp"

namespace quenlo::ui::welcome {

class Backdrop final : public design::views::click::ClickView {
  public:
    static Backdrop* make(QWidget* parent);

    void set_colour(QColor colour);
    [[nodiscard]] QColor colour() const { return colour_; }

  protected:
    explicit Backdrop(QWidget* parent) : ClickView(parent) {}
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::transparent;
};

}  // namespace quenlo::ui::welcome
