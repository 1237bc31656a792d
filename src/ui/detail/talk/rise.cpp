/*
 * Moves a widget by an offset that a spring animates on a private layer. rise gives the widget a
 * Riser as its child; the layer reports each change to it, and follow puts the widget at base_
 * plus the offset. rise_from_here takes a new base when a layout moves the widget meanwhile. A
 * Riser at rest stays with the widget and reads as offset 0.
 */
#include "ui/detail/talk/rise.hpp"

#include <QPointer>
#include <QWidget>
#include <cmath>
#include <memory>

#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/layer/layer.hpp"

namespace quenlo::ui::talk_page {

namespace {

constexpr const char* KEY = "transform.translation.y";

// Lives as the widget's child: gone with it.
class Riser final : public QObject, public layer::Host {
  public:
    // The current position becomes the resting place, so the widget must be placed before its rise
    // starts.
    explicit Riser(QWidget* widget) : QObject(widget), widget_(widget), base_(widget->pos()) {
        setObjectName(QStringLiteral("quenlo-rise"));
        layer_->set_host(this);
    }
    // The layer is shared and could outlive this host, so it must not keep a pointer to it.
    ~Riser() override { layer_->set_host(nullptr); }
    Riser(const Riser&) = delete;
    Riser& operator=(const Riser&) = delete;

    void start() {
        design::spring::set(*layer_, KEY, RISE_DEPTH);
        design::spring::animate(*layer_, KEY, 0, RISE_RESPONSE, RISE_DAMPING);
        // Moves the widget down at once; otherwise it could show at its resting place before the
        // first step.
        follow();
    }
    [[nodiscard]] double offset() const {
        return layer_->animating() ? design::spring::current(*layer_, KEY).value_or(0) : 0;
    }
    void layer_changed(layer::Layer& /*layer*/) override { follow(); }
    // The widget's place is where it stands now, less the rise shown.
    void rebase() {
        // Call this right after the widget is placed, before any other move: the position is taken
        // as free of the offset. Placed at 140 with 4 still to rise, it goes to 144 and ends at
        // 140.
        if (widget_) {
            base_ = widget_->pos();
            follow();
        }
    }

  private:
    void follow() {
        if (widget_) {
            widget_->move(base_ + QPoint(0, static_cast<int>(std::lround(offset()))));
        }
    }

    QPointer<QWidget> widget_;
    QPoint base_;
    std::shared_ptr<layer::Layer> layer_ = layer::Layer::make();
};

Riser* riser_of(const QWidget* widget) {
    // No meta-object of its own: found by name, then by type.
    return dynamic_cast<Riser*>(
        widget->findChild<QObject*>(QStringLiteral("quenlo-rise"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void rise(QWidget* widget) {
    if (widget == nullptr || design::motion::reduced()) {
        return;
    }
    // Two risers would pull the same widget towards two bases.
    delete riser_of(widget);
    (new Riser(widget))->start();
}

void rise_from_here(QWidget* widget) {
    if (Riser* riser = widget == nullptr ? nullptr : riser_of(widget)) {
        riser->rebase();
    }
}

double rise_offset(const QWidget* widget) {
    const Riser* riser = widget == nullptr ? nullptr : riser_of(widget);
    return riser == nullptr ? 0 : riser->offset();
}

}  // namespace quenlo::ui::talk_page
