#include "ui/layer/layer_host.hpp"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "ui/layer/clock.hpp"
#include "ui/layer/live_field.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/whole_pixels.hpp"

namespace quenlo::ui::layer {

namespace {

// Past this many changed layers one repaint of everything is cheaper than
// working out their rectangles.
constexpr std::size_t MANY = 64;

class HostAccessible final : public QAccessibleWidget {
  public:
    explicit HostAccessible(LayerHost* host) : QAccessibleWidget(host, host->accessible_role()) {}

    QString text(QAccessible::Text t) const override {
        auto* host = static_cast<LayerHost*>(widget());
        if (t == QAccessible::Value) {
            return host->accessible_value();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override {
        return static_cast<LayerHost*>(widget())->accessible_role();
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Client) {
            names.removeAll(pressAction());
        } else if (!names.contains(pressAction())) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && role() != QAccessible::Client) {
            static_cast<LayerHost*>(widget())->fire();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* accessible_for(const QString&, QObject* object) {
    if (auto* host = dynamic_cast<LayerHost*>(object)) {
        return host->make_accessible();
    }
    return nullptr;
}

// Handlers run from a copy: one may replace or clear itself while it runs.
template <typename T>
void tell(const std::function<void(T)>& handler, T value) {
    if (handler) {
        const auto copy = handler;
        copy(value);
    }
}

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessible_for);
        return true;
    }();
    (void)installed;
}

// Where a changed layer repaints: where it was last drawn and where it is,
// each with a margin for antialiasing. A layer moved a little overlaps its
// old place: their bounding rectangle repaints hardly more, is one union
// into the region instead of two (the unions were the largest part of a
// flush, ten times a second for the motes) and one rectangle less for Qt
// to clear, clip to and send; places far apart stay two.
void add_repaint(QRegion& dirty, const QRectF& was, const QRectF& is) {
    const auto grown = [](const QRectF& r) {
        return r.isEmpty() ? QRect() : r.toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    const QRect a = grown(was);
    const QRect b = grown(is);
    const QRect both = a.united(b);
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    if (a.intersects(b) && area(both) <= area(a) + area(b)) {
        dirty += both;
        return;
    }
    for (const QRect& r : {a, b}) {
        if (!r.isEmpty()) {
            dirty += r;
        }
    }
}

}  // namespace

LayerHost::LayerHost(QWidget* parent, Orientation orientation)
    : QWidget(parent), root_(Layer::make()), orientation_(orientation) {
    install_accessibility();
    root_->set_host(this);
    root_->set_anchor({0, 0});
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

LayerHost::~LayerHost() {
    root_->set_host(nullptr);
    for (LiveField* field : fields_) {
        field->host_gone();
    }
}

QAccessibleInterface* LayerHost::make_accessible() {
    return new HostAccessible(this);
}

void LayerHost::layer_changed(Layer& layer) {
    if (pending_.size() >= MANY) {
        everything_ = true;
    } else {
        // Kept weakly: a layer may be dropped before the flush, and a new
        // one made at its address.
        const auto at = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return p.layer == &layer; });
        if (at == pending_.end()) {
            pending_.push_back({&layer, layer.weak_from_this()});
        } else if (at->alive.expired()) {
            at->alive = layer.weak_from_this();
        }
    }
    if (!flush_queued_) {
        flush_queued_ = true;
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void LayerHost::flush() {
    flush_queued_ = false;
    if (everything_) {
        everything_ = false;
        pending_.clear();
        dirty_ = whole_pixels(QRegion(rect()) - covered_);
        update(dirty_);
        tell_changed();
        return;
    }
    // Only layers still in this tree are worked out (found by their
    // parents, not by a walk of the whole tree each time); a removed layer's
    // parent was told too and covers the old place.
    const double time = now();
    // A region, not one bounding rectangle: small movers far apart (motes
    // on the left, a tuft on the right) repaint only where they are.
    QRegion dirty;
    for (const Pending& p : pending_) {
        const std::shared_ptr<const Layer> alive = p.alive.lock();
        if (alive && &alive->root() == root_.get()) {
            add_repaint(dirty, alive->painted_rect, host_rect(*alive, time, flipped(), height()));
        }
    }
    pending_.clear();
    dirty = whole_pixels(dirty - covered_);
    dirty_ += dirty;
    if (!dirty.isEmpty()) {
        update(dirty);
        tell_changed();
    }
}

QRegion LayerHost::whole_pixels(const QRegion& region) const {
    const double ratio = devicePixelRatioF();
    if (pixel_grid(ratio) <= 1) {
        return region;
    }
    return on_whole_pixels(region, mapTo(window(), QPoint()), ratio);
}

void LayerHost::tell_changed() {
    if (on_change) {
        const auto copy = on_change;
        copy();
    }
}

void LayerHost::set_covered(QRegion covered) {
    covered_ = std::move(covered);
}

QPointF LayerHost::to_widget(QPointF p) const {
    return flipped() ? p : QPointF(p.x(), height() - p.y());
}
QPointF LayerHost::from_widget(QPointF p) const {
    return to_widget(p);
}

QRectF LayerHost::rect_of(const Layer& layer) const {
    return host_rect(layer, now(), flipped(), height());
}

void LayerHost::set_hover_cursor(Qt::CursorShape shape) {
    cursor_ = shape;
    setCursor(enabled_ ? cursor_ : Qt::ArrowCursor);
}

void LayerHost::paintEvent(QPaintEvent* event) {
    ++paints_;
    // Under opaque children the layers never show: a child's repaint (a
    // breathing portrait on the plate, a row's hover) draws nothing here.
    // A part's clip ends on whole device pixels as Qt's clear of the
    // window does, or a pixel it cuts is left cleared (whole_pixels.hpp).
    const QRegion region =
        whole_pixels(covered_.isEmpty() ? event->region() : event->region() - covered_);
    last_painted_ = region;
    dirty_ = {};
    for (LiveField* field : fields_) {
        field->sync();
    }
    if (region.isEmpty()) {
        return;
    }
    QPainter painter(this);
    RenderOptions options;
    options.flipped = flipped();
    options.height = height();
    options.time = now();
    options.record = true;
    // Each cluster of what changed is drawn on its own, skipping the layers
    // outside it: far-apart small movers do not redraw what lies between.
    const std::vector<QRect> parts = clusters(region);
    for (const QRect& part : parts) {
        painter.save();
        if (parts.size() > 1) {
            painter.setClipRect(part);
        }
        options.clip = part;
        layer::render(painter, *root_, options);
        painter.restore();
    }
    if (ring_ && ring_drawn_) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path = ring_path_;
        if (path.isEmpty()) {
            path.addRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
        } else if (!flipped()) {
            path = QTransform(1, 0, 0, -1, 0, height()).map(path);
        }
        painter.strokePath(path, QPen(ring_colour_, 2));
    }
}

void LayerHost::resizeEvent(QResizeEvent*) {
    root_->set_bounds(QRectF(0, 0, width(), height()));
    root_->set_position({0, 0});
    update();
}

void LayerHost::set_action(std::function<void()> action) {
    action_ = action ? std::make_shared<const std::function<void()>>(std::move(action)) : nullptr;
}

void LayerHost::fire() {
    if (!enabled_) {
        return;
    }
    // A second reference keeps the action alive even if it replaces itself.
    const Action keep = action_;
    if (keep && *keep) {
        (*keep)();
    }
}

void LayerHost::set_enabled_view(bool enabled) {
    enabled_ = enabled;
    setCursor(enabled_ ? cursor_ : Qt::ArrowCursor);
    if (!enabled) {
        set_pressed(false);
    }
}

void LayerHost::set_hovered(bool on) {
    if (hovered_ != on) {
        hovered_ = on;
        tell(on_hover, on);
    }
}

void LayerHost::set_pressed(bool on) {
    if (pressed_ != on) {
        pressed_ = on;
        tell(on_press, on);
    }
}

void LayerHost::set_focusable(bool focusable) {
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
}

void LayerHost::set_focus_ring(QPainterPath path, QColor colour, bool drawn) {
    ring_path_ = std::move(path);
    ring_colour_ = colour;
    ring_drawn_ = drawn;
    update();
}

QAccessible::Role LayerHost::accessible_role() const {
    if (role_) {
        return *role_;
    }
    return action_ && !accessibleName().isEmpty() ? QAccessible::Button : QAccessible::Client;
}

void LayerHost::set_accessible(QAccessible::Role role, const QString& name, const QString& value) {
    role_ = role;
    setAccessibleName(name);
    if (value_ != value) {
        value_ = value;
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

void LayerHost::retire(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    widget->deleteLater();
}

void LayerHost::attach(LiveField* field) {
    if (std::find(fields_.begin(), fields_.end(), field) == fields_.end()) {
        fields_.push_back(field);
    }
}

void LayerHost::detach(LiveField* field) {
    std::erase(fields_, field);
}

void LayerHost::enterEvent(QEnterEvent*) {
    if (window()->isActiveWindow()) {
        set_hovered(true);
    }
}

void LayerHost::leaveEvent(QEvent*) {
    set_hovered(false);
}

void LayerHost::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        set_hovered(window()->isActiveWindow() && underMouse());
    } else if (event->type() == QEvent::EnabledChange) {
        set_enabled_view(isEnabled());
    }
    QWidget::changeEvent(event);
}

void LayerHost::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && enabled_) {
        set_pressed(true);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void LayerHost::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0 && enabled_) {
        set_pressed(rect().contains(event->position().toPoint()));
    }
    if (hovered_) {
        tell(on_move, from_widget(event->position()));
    }
    QWidget::mouseMoveEvent(event);
}

void LayerHost::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const bool inside = pressed_ && rect().contains(event->position().toPoint());
        set_pressed(false);
        if (inside) {
            fire();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Only a view that takes the keyboard presses on Space and Return: a key a
// focused child left goes on up to the window, never swallowed by the plate
// or the row that holds that child.
bool LayerHost::takes_keys() const {
    return (focusPolicy() & Qt::TabFocus) != 0;
}

void LayerHost::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && enabled_ &&
        takes_keys()) {
        if (!event->isAutoRepeat()) {
            key_pressed_ = true;
            set_pressed(true);
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LayerHost::keyReleaseEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (key_pressed_ || takes_keys())) {
        if (!event->isAutoRepeat() && key_pressed_) {
            key_pressed_ = false;
            set_pressed(false);
            fire();
        }
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void LayerHost::focusInEvent(QFocusEvent* event) {
    const auto reason = event->reason();
    // Only the keyboard shows the ring; focus that arrives otherwise stays
    // quiet.
    ring_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason;
    tell(on_focus, ring_);
    update();
    QWidget::focusInEvent(event);
}

void LayerHost::focusOutEvent(QFocusEvent* event) {
    const bool had = ring_;
    ring_ = false;
    key_pressed_ = false;
    set_pressed(false);
    if (had) {
        tell(on_focus, false);
    }
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace quenlo::ui::layer
