/*
 * Carries Qt's paint, pointer and drag events from the widget to the panel's virtual hooks, and
 * the panel's placement, opacity, stacking and input shape back to the widget's window. Pointer
 * positions are first turned into screen points with y up. Presses are recorded in `tracker_`, and
 * `follow_pointer` reads that record to choose the input shape, so code that changes the press
 * state, the footprint or `catching_on_` has to call it afterwards. Operations that take a
 * `Borrow` do nothing when another one is already running.
 */
#include "ui/creature/panels/panel.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <chrono>
#include <cmath>

#include "ui/creature/panels/accessible.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::creature_window {

namespace {

// Without a primary screen the empty rectangle turns the y flip in `screen_of` into a plain change
// of sign.
QRect primary_geometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0);
}

// Falls back to 1 for a scale that is not finite or is below 1, so `origin_in` gets a scale it can
// snap with.
double backing_scale(const QWidget& widget) {
    const double s = widget.devicePixelRatioF();
    return std::isfinite(s) && s > 1.0 ? s : 1.0;
}

// The casts cut toward zero, so -10.5 would become -10, not -11. `place` and `resize` therefore
// pass frames already rounded to whole points.
void set_geometry(QWidget& widget, const displays::Rect& frame) {
    const auto qt = displays::to_qt(frame, primary_geometry());
    widget.setGeometry(static_cast<int>(qt[0]), static_cast<int>(qt[1]), static_cast<int>(qt[2]),
                       static_cast<int>(qt[3]));
}

}  // namespace

// --- the widget ------------------------------------------------------------

PanelHost::PanelHost(Panel& panel) : panel_(panel) {
    // Before any widget is asked for its accessible form.
    offer_creature_button();
}

void PanelHost::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Source mode overwrites pixels, so the transparent fill erases the last picture; blended with
    // SourceOver it would leave that picture standing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    panel_.paint(p);
}

void PanelHost::mousePressEvent(QMouseEvent* event) {
    // The global position is used because the panel may move under the pointer during a drag,
    // which would shift widget coordinates.
    const creature_view::Point at = panel_.screen_of(event->globalPosition());
    if (event->button() == Qt::RightButton) {
        panel_.menu_asked(at);
    } else if (event->button() == Qt::LeftButton) {
        panel_.pointer_pressed(at, event->modifiers());
    }
    event->accept();
}

void PanelHost::mouseMoveEvent(QMouseEvent* event) {
    const creature_view::Point at = panel_.screen_of(event->globalPosition());
    // A move event reports no button of its own, so the held ones are asked for in `buttons()`.
    if (event->buttons().testFlag(Qt::LeftButton)) {
        panel_.pointer_dragged(at);
    } else {
        panel_.pointer_moved(at);
    }
}

void PanelHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        panel_.pointer_released(panel_.screen_of(event->globalPosition()));
    }
}

void PanelHost::leaveEvent(QEvent*) {
    panel_.pointer_left();
}

void PanelHost::dragEnterEvent(QDragEnterEvent* event) {
    panel_.drag_moved(*event);
}

void PanelHost::dragMoveEvent(QDragMoveEvent* event) {
    panel_.drag_moved(*event);
}

void PanelHost::dragLeaveEvent(QDragLeaveEvent*) {
    panel_.drag_left();
}

void PanelHost::dropEvent(QDropEvent* event) {
    panel_.dropped(*event);
}

// --- the panel ---------------------------------------------------------------

Panel::Panel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers)
    : footprint_(footprint),
      role_(role),
      handlers_(std::move(handlers)),
      host_(std::make_unique<PanelHost>(*this)) {
    // The start time is captured by value, and the steady clock does not jump when the system time
    // is changed.
    const auto born = std::chrono::steady_clock::now();
    clock = [born] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - born).count();
    };
    floating::dress(*host_, floating::Kind::Creature);
    if (!takes_pointer(role_)) {
        host_->setWindowFlag(Qt::WindowTransparentForInput);
    }
    host_->setAcceptDrops(false);
    // Asking for the id creates the native window now, so `windowHandle()` is there for
    // `follow_pointer` and `x11::dress`. The window flags are set before this.
    host_->winId();
}

Panel::~Panel() = default;

bool Panel::visible() const {
    return host_->isVisible();
}

// Flips y about the primary screen: at (0, 0) and 1080 high, a global y of 100 becomes 980.
creature_view::Point Panel::screen_of(const QPointF& global) const {
    const QRect primary = primary_geometry();
    return {global.x() - primary.x(), primary.y() + primary.height() - global.y()};
}

// With the frame at (100, 200) and a shift of (0, 12), the screen point (150, 230) becomes (50,
// 18).
creature_view::Point Panel::local(creature_view::Point screen) const {
    return {screen.x - (frame_.x + shift_.x), screen.y - (frame_.y + shift_.y)};
}

void Panel::place(const displays::Rect& frame, bool snap, double x, double y) {
    Borrow borrow(*this);
    if (!borrow) {
        return;
    }
    const auto args = std::make_tuple(frame, x, y);
    bool changed = false;
    if (!last_place_ || *last_place_ != args) {
        last_place_ = args;
        const Origin next = origin_in(frame, x, y, snap && !whole_points(), backing_scale(*host_));
        changed = next != shift_;
        shift_ = next;
    }
    // The rounded frames are compared, so a move from x 10.2 to 10.7 at the same size leaves the
    // window alone and at most repaints it with a new shift.
    const displays::Rect whole = whole_frame(frame);
    if (whole != frame_) {
        frame_ = whole;
        set_geometry(*host_, whole);
        changed = true;
    }
    if (changed) {
        host_->update();
    }
}

void Panel::resize(const creature::footprint::Footprint& footprint) {
    footprint_ = footprint;
    // A provisional origin until the next `place`; clearing `last_place_` makes that call work out
    // the origin even for the arguments it had before.
    shift_ = {0.0, footprint_.margin};
    last_place_.reset();
    live_.forget();  // the next tick presents at the new size
    // The bottom left corner stays where it is.
    frame_.width = std::ceil(footprint_.panel.width);
    // The margin is added before rounding: 100.5 and 12.25 give 113, where rounding each alone
    // would give 114.
    frame_.height = std::ceil(footprint_.panel.height + footprint_.margin);
    set_geometry(*host_, frame_);
    host_->update();
    follow_pointer();
}

void Panel::release_live(std::uint64_t generation) {
    live_.release(generation, *host_);
}

bool Panel::present(const creature_view::Shown& shown, const StageView& stage) {
    return live_.present(shown, stage, *host_, shift_, alpha_);
}

void Panel::set_label(const std::string& label) {
    host_->setWindowTitle(QString::fromStdString(label));
}

// Shows the window once the step's alpha is above 0 but does not hide it at 0; hiding is left to
// `order_out`.
void Panel::set_opacity(double alpha) {
    const bool showing = host_->isVisible() && alpha_ > alpha_step;
    const auto step = opacity_wait_.step(alpha, showing, live_.counters());
    if (step.force_present) {
        live_.force();
    }
    if (step.alpha > 0.0 && !host_->isVisible()) {
        host_->show();
        x11::dress(*host_->windowHandle());
        follow_pointer();
    }
    // Compared with the alpha last applied, so a slow fade is not lost: in steps of 0.0004 the
    // third one, 0.0012 away, is applied.
    if (std::abs(step.alpha - alpha_) > alpha_step) {
        alpha_ = step.alpha;
        host_->setWindowOpacity(alpha_);
    }
}

void Panel::set_raised(bool raised) {
    if (raised == raised_) {
        return;
    }
    // Lowering only clears the record, which lets the next `set_raised(true)` raise the window
    // again.
    raised_ = raised;
    if (raised && host_->windowHandle() != nullptr) {
        x11::raise(*host_->windowHandle());
    }
}

std::optional<Drag> Panel::drag() const {
    if (tracker_.state != touch::Press::Creature || !tracker_.moved_away) {
        return std::nullopt;
    }
    return Drag{tracker_.origin.x, tracker_.origin.y, tracker_.press.x, tracker_.press.y};
}

// Unlike `set_raised`, this raises on each call, and it shows the window whatever its alpha.
void Panel::order_front() {
    if (!host_->isVisible()) {
        host_->show();
        x11::dress(*host_->windowHandle());
        follow_pointer();
    }
    host_->raise();
    if (host_->windowHandle() != nullptr) {
        x11::raise(*host_->windowHandle());
    }
}

void Panel::order_out() {
    if (host_->isVisible()) {
        host_->hide();
    }
}

void Panel::set_catching_on(bool on) {
    if (on != catching_on_) {
        catching_on_ = on;
        follow_pointer();
    }
}

void Panel::follow_pointer() {
    QWindow* window = host_->windowHandle();
    if (window == nullptr || !takes_pointer(role_)) {
        return;
    }
    std::vector<x11::Box> boxes;
    std::vector<x11::Box> spots;
    // With catching off both lists stay empty, which asks for a shape that takes no clicks. A
    // press widens the shape to the whole widget until the state is idle again and this runs once
    // more.
    if (catching_on_) {
        if (tracker_.state != touch::Press::Idle || catches_all()) {
            boxes.push_back({0, 0, host_->width(), host_->height()});
        } else {
            boxes = input_boxes(catch_rects(), shift_, host_->height());
            spots = input_boxes(reach_rects(), shift_, host_->height());
        }
    }
    if (auto shape = next_input_shape(input_, boxes, spots)) {
        // `input_` must match what the window was last given, because the next call decides from
        // it whether the shape can stay.
        input_ = std::move(*shape);
        x11::set_input_region(*window, input_);
    }
}

// Returns the touches instead of sending them, so the borrow has ended before `send` runs a
// handler that may call back into the panel.
std::vector<touch::Touch> Panel::drag_touches(touch::Window window, creature_view::Point at) {
    Borrow borrow(*this);
    if (!borrow) {
        return {};
    }
    return tracker_.drag(window, {at.x, at.y});
}

void Panel::send(const std::vector<touch::Touch>& touches) {
    if (!handlers_.touch) {
        return;
    }
    const auto touch = handlers_.touch;  // a handler may replace the panel's handlers
    for (const auto& t : touches) {
        touch(t);
    }
}

// The handler is copied for the same reason as in `send`; with none set the event is dropped.
void Panel::tell(drag::DragEvent event) {
    if (handlers_.drag) {
        const auto drag = handlers_.drag;
        drag(std::move(event));
    }
}

}  // namespace quenlo::ui::creature_window
