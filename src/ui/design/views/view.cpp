/*
 * Keeps a widget larger than the frame its owner sees, and sorts pointer events between the two
 * areas. `set_frame` adds the margin and `frame` takes it off again, so the widget's geometry is
 * the only record of the frame. `event` decides at the first press whether a gesture belongs to
 * this view or to what lies beneath, and holds to that until the last button is released. Hover
 * over the margin is tracked apart from presses, with enter and leave events made by hand for the
 * neighbour.
 */
#include "ui/design/views/view.hpp"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views {

namespace {
constexpr int MARGIN = static_cast<int>(View::SPILL);

// Separate windows and widgets that let the mouse through are passed over, as hidden ones are.
bool usable(const QWidget* w) {
    return w->isVisible() && !w->isWindow() && !w->testAttribute(Qt::WA_TransparentForMouseEvents);
}
}  // namespace

View::View(QWidget* parent) : LayerHost(parent), content_(layer::Layer::make()) {
    layer::quietly([&] {
        // With the anchor at its corner, the content's position is where its (0, 0) falls: 8
        // points in from the root's bottom left.
        content_->set_anchor({0, 0});
        content_->set_position({SPILL, SPILL});
        root().add(content_);
    });
}

void View::set_frame(const QRectF& frame) {
    // A frame of (0, 0, 38, 28) gives a widget of (-8, -8, 54, 44). Negative sizes count as 0, so
    // the widget is never smaller than 16 by 16.
    const QRect whole(static_cast<int>(std::lround(frame.x())) - MARGIN,
                      static_cast<int>(std::lround(frame.y())) - MARGIN,
                      static_cast<int>(std::lround(std::max(frame.width(), 0.0))) + 2 * MARGIN,
                      static_cast<int>(std::lround(std::max(frame.height(), 0.0))) + 2 * MARGIN);
    const QSize before = QWidget::size();
    setGeometry(whole);
    // A hidden widget hears of its new size only when shown; owners and
    // off-screen drawing read the layers before that.
    if (!isVisible() && before != whole.size()) {
        // Qt still sends its own resize event on showing, so `frame_changed` can run twice for one
        // size and must bear it.
        QResizeEvent event(whole.size(), before);
        QCoreApplication::sendEvent(this, &event);
    }
}

void View::set_size(QSizeF size) {
    set_frame({frame().topLeft(), size});
}

QRectF View::frame() const {
    // Taken from the whole-point geometry, so a frame set at x = 10.4 reads back as 10.
    return QRectF(geometry()).adjusted(SPILL, SPILL, -SPILL, -SPILL);
}

QSizeF View::size() const {
    return frame().size();
}

QRectF View::bounds() const {
    return {QPointF(0, 0), size()};
}

QPoint View::child_origin() {
    return {MARGIN, MARGIN};
}

bool View::on_frame(QPointF p) const {
    const QSizeF s = size();
    const double x = p.x() - SPILL;
    const double y = p.y() - SPILL;
    return x >= 0 && y >= 0 && x <= s.width() && y <= s.height();
}

QWidget* View::beneath(QPointF p, bool siblings_only, QPointF* local) const {
    QWidget* parent = parentWidget();
    if (parent == nullptr || isWindow()) {
        return nullptr;
    }
    const QPointF in_parent = p + QPointF(pos());
    // Siblings below this one, nearest first: the ones above would have had
    // the pointer before it.
    const QObjectList& kids = parent->children();
    // Qt keeps children in stacking order, the last on top, so counting down from this view's
    // index goes from nearest to farthest.
    for (auto i = kids.indexOf(const_cast<View*>(this)) - 1; i >= 0; --i) {
        auto* w = qobject_cast<QWidget*>(kids[i]);
        if (w == nullptr || !usable(w) || !w->geometry().contains(in_parent.toPoint())) {
            continue;
        }
        const QPoint inside = w->mapFromParent(in_parent.toPoint());
        QWidget* deepest = w->childAt(inside);
        // The target may be nested several levels down, so the point is mapped through global
        // coordinates. If it is a view touched on its own spill, its `event` passes the pointer on
        // in turn.
        QWidget* target = deepest != nullptr ? deepest : w;
        *local = target->mapFromGlobal(mapToGlobal(p));
        return target;
    }
    if (siblings_only) {
        return nullptr;
    }
    *local = in_parent;
    return parent;
}

void View::pass(QWidget* target, const QMouseEvent& event, QPointF local) const {
    // A disabled target hears nothing, yet `event` still consumes the press, so it reaches no one
    // else.
    if (target == nullptr || !target->isEnabled()) {
        return;
    }
    QMouseEvent copy(event.type(), local, event.scenePosition(), event.globalPosition(),
                     event.button(), event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(target, &copy);
}

void View::hover_beneath(const QMouseEvent& event) {
    QPointF local;
    QWidget* target = beneath(event.position(), true, &local);
    // The old neighbour hears its leave before the new one hears its enter; the move itself
    // follows in both cases.
    if (target != hovered_beneath_) {
        leave_beneath();
        hovered_beneath_ = target;
        if (target != nullptr) {
            QEnterEvent enter(local, event.scenePosition(), event.globalPosition());
            QCoreApplication::sendEvent(target, &enter);
        }
    }
    pass(target, event, local);
}

void View::leave_beneath() {
    if (QWidget* gone = hovered_beneath_) {
        // Cleared before sending, so a handler that leads back here cannot cause a second leave.
        hovered_beneath_ = nullptr;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(gone, &leave);
    }
}

bool View::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            // Once a press is held, a second button stays with this view even if pressed over the
            // spill.
            if (!passing_ && (held_ || on_frame(m->position()))) {
                held_ = true;
                break;
            }
            QPointF local;
            if (!passing_) {
                passing_ = true;
                // Chosen once per gesture: later buttons, drags and the release go to this widget
                // wherever the pointer is. If there is none, or it is deleted midway, the events
                // are swallowed.
                passed_to_ = beneath(m->position(), false, &local);
            } else if (passed_to_) {
                local = passed_to_->mapFromGlobal(mapToGlobal(m->position()));
            }
            pass(passed_to_, *m, local);
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (passing_) {
                if (passed_to_) {
                    pass(passed_to_, *m, passed_to_->mapFromGlobal(mapToGlobal(m->position())));
                }
                return true;
            }
            // Drags that began on the frame leave the neighbours' hover alone.
            if (m->buttons() == Qt::NoButton) {
                if (on_frame(m->position())) {
                    leave_beneath();
                } else {
                    hover_beneath(*m);
                }
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (passing_) {
                if (passed_to_) {
                    pass(passed_to_, *m, passed_to_->mapFromGlobal(mapToGlobal(m->position())));
                }
                // `buttons()` no longer counts the one just released, so this holds only for the
                // last button up.
                if (m->buttons() == Qt::NoButton) {
                    passing_ = false;
                    passed_to_ = nullptr;
                }
                return true;
            }
            if (m->buttons() == Qt::NoButton) {
                held_ = false;
            }
            break;
        }
        case QEvent::Leave:
            leave_beneath();
            break;
        case QEvent::Hide:
            // A press under way ends unseen: its release may never come.
            forget_pointer();
            break;
        default:
            break;
    }
    return LayerHost::event(event);
}

void View::forget_pointer() {
    held_ = false;
    passing_ = false;
    passed_to_ = nullptr;
    leave_beneath();
}

QSizeF frame_size(const QWidget* child) {
    // The plain widget size would count the spill: 54 by 44 for a frame of 38 by 28.
    if (const auto* view = dynamic_cast<const View*>(child)) {
        return view->size();
    }
    return child != nullptr ? QSizeF(child->size()) : QSizeF();
}

void place(QWidget* child, QPointF top_left, QSizeF size) {
    // For a view the margin cancels out: top left (10, 4) gives a frame at (18, 12) and a widget
    // at (10, 4). Other widgets land at (18, 12) themselves.
    const QPointF at = QPointF(View::child_origin()) + top_left;
    if (auto* view = dynamic_cast<View*>(child)) {
        view->set_frame({at, size});
    } else if (child != nullptr) {
        child->move(at.toPoint());
    }
}

void View::resizeEvent(QResizeEvent* event) {
    LayerHost::resizeEvent(event);
    layer::quietly([&] {
        // Done before `frame_changed`, so overrides find the content already at the new size.
        content_->set_bounds(bounds());
        content_->set_position({SPILL, SPILL});
    });
    frame_changed();
}

}  // namespace quenlo::ui::design::views
