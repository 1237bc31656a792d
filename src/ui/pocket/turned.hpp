#pragma once
// A view drawn turned a little about its centre, its children and all, as
// one picture: a graphics effect, which also carries the view's opacity (a
// view has one effect; `fade` sets the opacity through it while it is on).
// A view that stands straight and whole has no effect at all.

#include <QGraphicsEffect>

class QWidget;

namespace quenlo::ui::pocket::turned {

class Turned final : public QGraphicsEffect {
  public:
    explicit Turned(QObject* parent = nullptr);

    // Clockwise on screen.
    void set_degrees(double degrees);
    void set_opacity(double opacity);
    [[nodiscard]] double degrees() const { return degrees_; }
    [[nodiscard]] double opacity() const { return opacity_; }

  protected:
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

  private:
    double degrees_ = 0;
    double opacity_ = 1;
};

// Turns the widget by so many degrees (0: straight), keeping its opacity.
void set_degrees(QWidget* widget, double degrees);
// How far the widget is turned; 0 when it is not.
[[nodiscard]] double degrees_of(const QWidget* widget);

}  // namespace quenlo::ui::pocket::turned
