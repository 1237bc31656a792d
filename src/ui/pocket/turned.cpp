/*
 * Draws a widget, children included, as one picture rotated about its centre and faded. The free
 * set_degrees decides whether a widget carries a Turned effect: a nonzero angle installs one or
 * reuses it, and zero removes it. The opacity moves between the effect and fade at each of those
 * changes, so turning a half-faded view does not make it jump to full strength.
 */
#include "ui/pocket/turned.hpp"

#include <QPainter>
#include <QTransform>
#include <QWidget>

#include "ui/pocket/fade.hpp"

namespace quenlo::ui::pocket::turned {

namespace {

// QTransform applies the last call to a point first: centre to origin, turn, then back. With the
// centre at (50, 20) and 90 degrees, (60, 20) becomes (10, 0), then (0, 10), then (50, 30).
QTransform turn_about(const QRectF& rect, double degrees) {
    const QPointF centre = rect.center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t;
}

}  // namespace

Turned::Turned(QObject* parent) : QGraphicsEffect(parent) {}

void Turned::set_degrees(double degrees) {
    if (degrees != degrees_) {
        degrees_ = degrees;
        // The bounds depend on the angle; without this the turned corners could be clipped or
        // leave old pixels behind. Opacity leaves the bounds alone, so set_opacity only repaints.
        updateBoundingRect();
        update();
    }
}

void Turned::set_opacity(double opacity) {
    if (opacity != opacity_) {
        opacity_ = opacity;
        update();
    }
}

QRectF Turned::boundingRectFor(const QRectF& rect) const {
    // The turned corners, and a pixel for the smoothed edge.
    return turn_about(rect, degrees_).mapRect(rect).adjusted(-1, -1, 1, 1);
}

void Turned::draw(QPainter* painter) {
    if (opacity_ <= 0) {
        return;
    }
    QPoint offset;
    // The whole view as one picture, then turned.
    // A transparent border keeps the turned edges smooth.
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, PadToTransparentBorder);
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(turn_about(source, degrees_), true);
    painter->drawPixmap(offset, picture);
    painter->restore();
}

void set_degrees(QWidget* widget, double degrees) {
    auto* effect = dynamic_cast<Turned*>(widget->graphicsEffect());
    if (degrees == 0) {
        if (effect != nullptr) {
            // Read before the next line, because setGraphicsEffect deletes the effect it replaces.
            const double opacity = effect->opacity();
            widget->setGraphicsEffect(nullptr);
            fade::set_alpha(widget, opacity);
        }
        return;
    }
    if (effect == nullptr) {
        const double opacity = fade::alpha(widget);
        effect = new Turned(widget);
        effect->set_opacity(opacity);
        widget->setGraphicsEffect(effect);
    }
    effect->set_degrees(degrees);
}

double degrees_of(const QWidget* widget) {
    const auto* effect = dynamic_cast<const Turned*>(widget->graphicsEffect());
    return effect != nullptr ? effect->degrees() : 0.0;
}

}  // namespace quenlo::ui::pocket::turned
