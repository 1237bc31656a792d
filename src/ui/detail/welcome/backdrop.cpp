/*
 * Paints the veil by filling just the exposed rectangle with the stored colour, blended over what
 * lies beneath; setting a colour asks for a repaint only when it differs.
 */
#include "ui/detail/welcome/backdrop.hpp"

#include <QPaintEvent>
#include <QPainter>

namespace quenlo::ui::welcome {

Backdrop* Backdrop::make(QWidget* parent) {
    return new Backdrop(parent);
}

void Backdrop::set_colour(QColor colour) {
    if (colour != colour_) {
        colour_ = colour;
        update();
    }
}

void Backdrop::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(event->rect(), colour_);
}

}  // namespace quenlo::ui::welcome
