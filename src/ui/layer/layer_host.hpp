#pragma once
// A widget that shows a tree of layers, painted with QPainter, y-up unless
// made flipped, repainting only where layers changed: the region they cover
// now and covered when last drawn, not its bounding rectangle (the whole
// widget once many layers changed at once), each far-apart part of it drawn
// on its own (render's clusters). It also carries the plumbing views share:
// hover while the window is active, press tracking inside the bounds, an
// action fired on release (mouse, Space or Return, or the accessibility
// press), keyboard-only focus with a drawn focus ring, accessibility name,
// value and role, cursors, and deferred destruction.

#include <QAccessible>
#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer {

class LiveField;

class LayerHost : public QWidget, public Host {
  public:
    enum class Orientation { y_up, flipped };

    explicit LayerHost(QWidget* parent = nullptr, Orientation orientation = Orientation::y_up);
    ~LayerHost() override;

    // The root layer: its bounds follow the widget's size.
    [[nodiscard]] Layer& root() { return *root_; }
    [[nodiscard]] bool flipped() const override { return orientation_ == Orientation::flipped; }
    void layer_changed(Layer& layer) override;

    // Converts between the layers' space and the widget's top-left space.
    [[nodiscard]] QPointF to_widget(QPointF point) const;
    [[nodiscard]] QPointF from_widget(QPointF point) const;
    // Where a layer lands in the widget now.
    [[nodiscard]] QRectF rect_of(const Layer& layer) const;

    // The pointer's shape over the view while it is enabled (the arrow
    // otherwise).
    void set_hover_cursor(Qt::CursorShape shape);

    // Paint events so far (a still window must not add any).
    [[nodiscard]] int paint_count() const { return paints_; }
    // The region the last paint event covered.
    [[nodiscard]] const QRegion& last_painted() const { return last_painted_; }
    // The region changed layers asked to repaint since the last paint event
    // (whether or not the widget is shown to paint it).
    [[nodiscard]] const QRegion& dirty() const { return dirty_; }
    // Where opaque child widgets (or widgets stacked above it) hide the
    // layers for good (the widget's space): what changes there cannot be
    // seen, so it asks for no repaint, and a repaint of what lies above it
    // there draws nothing of its layers.
    void set_covered(QRegion covered);
    [[nodiscard]] const QRegion& covered() const { return covered_; }

    // Shared so that an action may replace itself or the view while it runs.
    using Action = std::shared_ptr<const std::function<void()>>;
    void set_action(std::function<void()> action);
    // Runs the action through a second reference; nothing when disabled.
    void fire();
    void set_enabled_view(bool enabled);

    [[nodiscard]] bool hovered() const { return hovered_; }
    [[nodiscard]] bool pressed() const { return pressed_; }
    [[nodiscard]] bool focus_ring_visible() const { return ring_; }
    // Told of each change of hover, press and keyboard focus. Each runs from
    // a copy, so it may replace or clear itself.
    std::function<void(bool)> on_hover;
    std::function<void(bool)> on_press;
    std::function<void(bool)> on_focus;
    // Pointer moves while hovered, in the layers' space.
    std::function<void(QPointF)> on_move;
    // Told when a change of its layers asks for a repaint, whether or not
    // the widget is shown to paint it (a picture kept of it is then out of
    // date).
    std::function<void()> on_change;

    // Takes keyboard focus from Tab only, never from a click.
    void set_focusable(bool focusable);
    // Whether the view takes the keyboard at all (Tab reaches it).
    [[nodiscard]] bool takes_keys() const;
    // The ring drawn around the view while it has keyboard focus, in the
    // layers' space; empty draws a rounded rectangle just inside the bounds.
    // Views that draw their own ring turn it off.
    void set_focus_ring(QPainterPath path, QColor colour, bool drawn = true);

    // What assistive technologies hear. Until a role is set, a view with an
    // action and a name is a button and any other a plain pane: a view that
    // only draws, or only catches clicks, is never a nameless button.
    void set_accessible(QAccessible::Role role, const QString& name, const QString& value = {});
    [[nodiscard]] QAccessible::Role accessible_role() const;
    [[nodiscard]] const QString& accessible_value() const { return value_; }
    // The interface assistive technologies reach the view through (made once,
    // when first asked); views with states or a press of their own make theirs.
    [[nodiscard]] virtual QAccessibleInterface* make_accessible();

    // Hides a widget now and destroys it once control returns to the event
    // loop, so a view may be rebuilt from inside its own handler.
    static void retire(QWidget* widget);

    // Text fields shown live when still and as a snapshot while animating.
    void attach(LiveField* field);
    void detach(LiveField* field);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void set_hovered(bool on);
    void set_pressed(bool on);
    void flush();
    // A repaint's region on the window's whole device pixels (whole_pixels.hpp).
    [[nodiscard]] QRegion whole_pixels(const QRegion& region) const;
    void tell_changed();

    std::shared_ptr<Layer> root_;
    Orientation orientation_;
    int paints_ = 0;
    QRegion last_painted_;
    QRegion dirty_;
    QRegion covered_;
    // The layers changed since the last flush, each once, by address. A
    // short list kept between flushes: ten times a second a few motes
    // change, and a map would take a node for each.
    struct Pending {
        const Layer* layer;
        std::weak_ptr<const Layer> alive;
    };
    std::vector<Pending> pending_;
    bool flush_queued_ = false;
    bool everything_ = false;
    Action action_;
    bool enabled_ = true;
    Qt::CursorShape cursor_ = Qt::ArrowCursor;
    bool hovered_ = false;
    bool pressed_ = false;
    bool key_pressed_ = false;
    bool ring_ = false;
    bool ring_drawn_ = true;
    QPainterPath ring_path_;
    QColor ring_colour_{0x2e, 0x33, 0xd1};
    std::optional<QAccessible::Role> role_;
    QString value_;
    std::vector<LiveField*> fields_;
};

}  // namespace quenlo::ui::layer
