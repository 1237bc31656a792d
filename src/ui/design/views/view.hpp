#pragma once
// The base of the design system's layer-drawn views. Qt clips a widget's
// painting to its rectangle, while these views draw beyond their frame: a
// cast shadow below the body, focus rings around it, the lift of a hovered
// body. So the widget reaches SPILL points beyond the view's frame on every
// side, and the view's own drawing goes into `content()`, a layer whose
// space is the view's bounds (y up, (0, 0) at the frame's bottom left).
// Owners place a view with `set_frame`; children placed by owners inside a
// view use `child_origin()` for where the frame's top left is.
//
// The pointer belongs to a view only over its frame: over the spill, presses,
// drags, releases and hover pass on to what lies beneath (a neighbour a few
// points away, or the parent), so views may stand closer than their spill.
// A plain widget clips the spill of the views it holds, so a container of
// views is best a view too: its own spill gives theirs room.

#include <QPointer>
#include <QRectF>

#include "ui/layer/layer_host.hpp"

class QMouseEvent;

namespace quenlo::ui::design::views {

class View : public layer::LayerHost {
  public:
    // Points the widget reaches beyond the frame: the deepest cast with its
    // rim, the outer focus line, the hover lift.
    static constexpr double SPILL = 8;

    explicit View(QWidget* parent = nullptr);

    // The frame in the parent's coordinates (top left origin, points).
    void set_frame(const QRectF& frame);
    // A new size for the frame, its top left kept.
    void set_size(QSizeF size);
    [[nodiscard]] QRectF frame() const;
    [[nodiscard]] QSizeF size() const;
    // (0, 0, width, height): the content layer's space.
    [[nodiscard]] QRectF bounds() const;
    [[nodiscard]] layer::Layer& content() { return *content_; }
    // Where the frame's top left corner sits in the widget, for child widgets.
    [[nodiscard]] static QPoint child_origin();
    // Whether a point of the widget lies on the frame, edges included.
    [[nodiscard]] bool on_frame(QPointF widget_point) const;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // After every change of the frame's size (the content is placed first).
    virtual void frame_changed() {}

  private:
    // What the pointer over the spill reaches instead, and where.
    [[nodiscard]] QWidget* beneath(QPointF widget_point, bool siblings_only, QPointF* local) const;
    void pass(QWidget* target, const QMouseEvent& event, QPointF local) const;
    void forget_pointer();
    void hover_beneath(const QMouseEvent& event);
    void leave_beneath();

    std::shared_ptr<layer::Layer> content_;
    // A press that began over the frame: the drag and release stay here.
    bool held_ = false;
    // A press that began over the spill, and where it went.
    bool passing_ = false;
    QPointer<QWidget> passed_to_;
    // The neighbour the pointer over the spill hovers.
    QPointer<QWidget> hovered_beneath_;
};

// A child's frame size: a view's frame, any other widget's own size.
[[nodiscard]] QSizeF frame_size(const QWidget* child);
// Puts a child of a view with its frame's top left at a point of the
// parent view's frame (top-left points): a view takes the size too, any
// other widget keeps its own.
void place(QWidget* child, QPointF top_left, QSizeF size);

}  // namespace quenlo::ui::design::views
