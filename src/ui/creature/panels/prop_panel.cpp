/*
 * Draws a single prop through the live view and, in the touched role, turns presses on it into
 * rubs and pats. Each tick `show_prop` fills the reused `shown_`, presents it and refreshes the
 * input shape, and `paint` later draws the resulting picture. A press starts the shared tracker,
 * drags send what the tracker makes of them, and the release ends the press. Touches are sent only
 * after the borrow has ended, so handlers can operate the panel.
 */
#include "ui/creature/panels/prop_panel.hpp"

#include <QPainter>
#include <cmath>

#include "base/log.hpp"
#include "ui/creature/panels/prop_shown.hpp"
#include "ui/creature/stage/placeholder.hpp"

namespace quenlo::ui::creature_window {

using creature_view::Point;

PropPanel::PropPanel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers)
    : Panel(role, footprint, std::move(handlers)) {
    QUENLO_ASSERT(!shows_creature(role));
    // Done here and not in the base constructor because `resize` reaches `catch_rects`, which is
    // pure virtual until this class is being constructed.
    resize(footprint_);
}

void PropPanel::resize_prop(double size) {
    resize(prop_footprint(size));
}

PropGeometry PropPanel::prop_geometry() const {
    return prop_geometry_of(footprint_);
}

void PropPanel::show_prop(const behavior::toys::ToyView& pose, double size) {
    Borrow borrow(*this);
    if (!borrow) {
        return;
    }
    // The stage is asked while the panel is borrowed, so a `place` called from inside it would be
    // ignored.
    const StageView stage = stage_ ? stage_() : StageView{};
    if (!shown_) {
        shown_.emplace();
    }
    prop_shown(*shown_, pose, size, footprint_);
    shown_->palette = stage_ ? stage.palette : creature_view::placeholder_palette;
    shown_->recolour = stage.recolour;
    // Without a live view nothing is drawn: the flat figure has no props.
    (void)present(*shown_, stage);
    follow_pointer();
}

// The view is released even if the panel was already hidden, when the base call does nothing.
void PropPanel::order_out() {
    Panel::order_out();
    release_view();
}

void PropPanel::paint(QPainter& p) {
    if (const QImage* picture = live_picture()) {
        p.drawImage(QRectF(host().rect()), *picture);
        // Reported only after a picture was really drawn; a paint without one leaves the live view
        // untold.
        live_painted();
    }
}

bool PropPanel::on_target(Point screen) const {
    if (!touched()) {
        return false;
    }
    const Point q = local(screen);
    const Hit hit{&footprint_, nullptr, std::nullopt};
    return creature_window::on_target(hit, q.x, q.y);
}

std::vector<creature::footprint::Rect> PropPanel::catch_rects() const {
    return {footprint_.hits.begin(), footprint_.hits.end()};
}

void PropPanel::pointer_pressed(Point at, Qt::KeyboardModifiers keys) {
    if (keys.testFlag(Qt::ControlModifier)) {
        return;  // a Ctrl-click asks for a menu, which a prop has not
    }
    Borrow borrow(*this);
    if (!borrow || !touched() || !on_target(at)) {
        return;
    }
    tracker_.start(touch::Press::Creature, {at.x, at.y}, origin_on_screen(), false);
    // The press is recorded first, so this widens the input shape to the whole widget for the
    // drag.
    follow_pointer();
}

void PropPanel::pointer_dragged(Point at) {
    if (!touched()) {
        return;
    }
    send(drag_touches(touch::Window::Prop, at));
}

void PropPanel::pointer_released(Point at) {
    if (!touched()) {
        return;
    }
    std::vector<touch::Touch> touches;
    {
        // The inner scope ends the borrow before `send` below.
        Borrow borrow(*this);
        if (!borrow || tracker_.state == touch::Press::Idle) {
            return;
        }
        const bool away = tracker_.moved_away;
        tracker_.state = touch::Press::Idle;
        // A press that moved away gives no pat. The distance is checked too, for a release far off
        // that no drag reported: 3 across and 4 up count as 5 points, and exactly `DRAG_SLOP` is
        // still a pat.
        if (away) {
            host().setCursor(Qt::ArrowCursor);
        } else if (std::hypot(at.x - tracker_.press.x, at.y - tracker_.press.y) <=
                   touch::DRAG_SLOP) {
            touches.emplace_back(touch::Pat{});
        }
        // Runs after the state is idle, so the shape shrinks back to the footprint's rectangles.
        follow_pointer();
    }
    send(touches);
}

void PropPanel::pointer_moved(Point) {
    Borrow borrow(*this);
    if (borrow) {
        tracker_.hover.reset();  // a prop is never stroked
    }
}

void PropPanel::pointer_left() {
    Borrow borrow(*this);
    if (borrow) {
        tracker_.hover.reset();
    }
}

}  // namespace quenlo::ui::creature_window
