// Rendering a screen: nothing for an equal one, in place for the same step,
// and for another step a new page that slides in from the side it comes
// from (a fade under reduced motion), the egg hatching on the greeting and
// kind steps.

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <cmath>

#include "ui/design/motion.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/detail/welcome/inner.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/layer.hpp"
#include "ui/window/announce.hpp"

namespace quenlo::ui::welcome {

namespace {

using layout::Which;

constexpr const char* SLIDE = "transform.translation.x";
constexpr double SLIDE_FROM = 18;
constexpr double FADE_SECONDS = 0.18;

// The column holds real text widgets, which a layer transform cannot move:
// the slide and the fade run on a layer of their own, and the widget follows
// it as the clock steps it. Lives as the widget's child: gone with it.
class Slider final : public QObject, public layer::Host {
  public:
    explicit Slider(QWidget* widget) : QObject(widget), widget_(widget) {
        setObjectName(QStringLiteral("quenlo-slide"));
        layer_->set_host(this);
    }
    ~Slider() override { layer_->set_host(nullptr); }
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    void start(double from, bool reduced) {
        base_ = widget_->pos();
        if (reduced) {
            layer_->add_animation(
                layer::BasicAnimation::make("opacity", 0.0, 1.0, design::spring::FADE_SECONDS),
                "fade");
        } else {
            design::spring::set(*layer_, SLIDE, from);
            design::spring::animate(*layer_, SLIDE, 0, 0.38, 0.6);
            layer_->add_animation(layer::BasicAnimation::make("opacity", 0.0, 1.0, FADE_SECONDS),
                                  "fade");
        }
        follow();
    }
    // The widget was placed anew at its rest: the slide goes on from there.
    void rebase() {
        if (widget_) {
            base_ = widget_->pos();
            follow();
        }
    }
    void layer_changed(layer::Layer& /*layer*/) override { follow(); }

  private:
    void follow() {
        if (!widget_) {
            return;
        }
        const bool moving = layer_->animating();
        const double dx = moving ? design::spring::current(*layer_, SLIDE).value_or(0) : 0;
        const double alpha = moving ? layer_->presentation().opacity : 1.0;
        widget_->move(base_ + QPoint(static_cast<int>(std::lround(dx)), 0));
        fade_for_slide(widget_, alpha);
    }

    QPointer<QWidget> widget_;
    QPoint base_;
    std::shared_ptr<layer::Layer> layer_ = layer::Layer::make();
};

Slider* slider_of(const QWidget* widget) {
    return dynamic_cast<Slider*>(
        widget->findChild<QObject*>(QStringLiteral("quenlo-slide"), Qt::FindDirectChildrenOnly));
}

const std::string& title_of(const screen::Page& page) {
    return std::visit([](const auto& p) -> const std::string& { return p.title; }, page);
}

}  // namespace

void Inner::render(const screen::Screen& screen) {
    if (shown && *shown == screen) {
        return;
    }
    const std::optional<screen::Screen> old = std::move(shown);
    shown = screen;
    const bool new_page = !old || old->step != screen.step;
    const bool forward = old && screen.at >= old->at;
    const bool kind_changed = old && old->kind != screen.kind;
    if (!old || kind_changed || old->theme != screen.theme) {
        art.paint(screen.theme);
    }
    fill(screen, new_page);
    layout();
    const Which page = layout::which(screen.page);
    if (new_page) {
        (void)hide_help();
        slide(forward);
        assistive::announce(root, title_of(screen.page) + ". " + screen.words.progress);
        if (page == Which::Hello || page == Which::Kind) {
            art.hatch();
        }
        focus();
    }
    if (kind_changed && page == Which::Kind) {
        art.replay();
    }
}

void Inner::slide(bool forward) {
    ++slides;
    Slider* slider = slider_of(scroll);
    if (slider == nullptr) {
        slider = new Slider(scroll);
    }
    slider->start(forward ? SLIDE_FROM : -SLIDE_FROM, design::motion::reduced());
}

// The column was placed anew while it may be sliding.
void rebase_slide(QWidget* column) {
    if (Slider* slider = slider_of(column)) {
        slider->rebase();
    }
}

}  // namespace quenlo::ui::welcome
