/*
 * Animates still pictures of views out of one point while the live views beneath are kept from
 * painting. play takes the pictures, puts an Undrawn effect on the live views and moves the
 * pictures as layers on a host over the window; stop undoes all of it. stop runs before each new
 * play, on completion and on destruction. Both raise plays_, which is how a completion knows
 * whether its own play is still the current one.
 */
#include "ui/pocket/emerging.hpp"

#include <QGraphicsEffect>
#include <QImage>
#include <QWidget>

#include "ui/design/habitat.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::pocket::emerging {

namespace {

// Draws nothing: the live views under the pictures.
class Undrawn final : public QGraphicsEffect {
  public:
    using QGraphicsEffect::QGraphicsEffect;

  protected:
    // The source is never drawn, so the widget and its children vanish from the screen but, unlike
    // after hide(), keep their layout and focus.
    void draw(QPainter* /*painter*/) override {}
};

}  // namespace

// The image is sized in device pixels: a view of 100 by 50 at a ratio of 2 gives 200 by 100, and
// setting the ratio lets render work in the view's own units. Without the fill the pixels would
// start undefined; leaving out DrawWindowBackground keeps unpainted parts transparent.
QImage picture_of(QWidget& view) {
    const double dpr = view.devicePixelRatioF();
    QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The host lies over the live views, so it lets the mouse through and takes no focus. It has the
// window as its parent, which is why playing and stop check window_ before they touch it.
Emerging::Emerging(QWidget& window, QWidget& live) : window_(&window), live_(&live) {
    host_ = new layer::LayerHost(&window);
    host_->setAttribute(Qt::WA_TransparentForMouseEvents);
    host_->setFocusPolicy(Qt::NoFocus);
    host_->hide();
}

Emerging::~Emerging() {
    stop();
}

bool Emerging::playing() const {
    return host_ != nullptr && window_ && !host_->isHidden();
}

void Emerging::play(std::span<const Piece> pieces, const design::opening::Frames& frames,
                    QPointF origin, std::function<void()> done) {
    stop();
    if (!window_ || !live_) {
        return;
    }
    const std::uint64_t play = ++plays_;
    const double h = window_->height();
    host_->setGeometry(0, 0, window_->width(), h);
    // The pictures first, while the live views still draw.
    struct Taken {
        QRect rect;  // in the window, y down
        QImage image;
        double delay;
    };
    std::vector<Taken> taken;
    for (const Piece& piece : pieces) {
        if (piece.view != nullptr) {
            taken.push_back(
                {QRect(piece.view->mapTo(window_.data(), QPoint(0, 0)), piece.view->size()),
                 picture_of(*piece.view), piece.delay});
        }
    }
    host_->show();
    host_->raise();
    live_->setGraphicsEffect(new Undrawn(live_));
    // A piece standing outside the live views (an open panel) is left undrawn
    // on its own, unless it already draws through an effect.
    for (const Piece& piece : pieces) {
        // Views inside live_ are already covered by its effect. A view listed twice gets one
        // effect, since the second pass finds the first. Only views given an effect here are
        // remembered for stop.
        if (piece.view != nullptr && !live_->isAncestorOf(piece.view) &&
            piece.view->graphicsEffect() == nullptr) {
            piece.view->setGraphicsEffect(new Undrawn(piece.view));
            undrawn_.emplace_back(piece.view);
        }
    }

    const auto& e = design::habitat::current().emergence;
    // Read once, so that all delays count from the same instant however long the pictures take to
    // set up.
    const double now = layer::now();
    // n frames span n - 1 steps: 31 frames at a rate of 60 would last 0.5 seconds. The empty case
    // is split off because size() - 1 would wrap around.
    const double duration =
        frames.empty() ? 0.0 : static_cast<double>(frames.size() - 1) / design::opening::RATE;
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    // Runs after the last piece's last frame (at once without any); a later
    // play or stop makes it stale.
    layer::Transaction::set_completion(
        [this, alive = QPointer<QWidget>(window_), play, done = std::move(done)] {
            if (!alive || play != plays_) {
                return;
            }
            // Cleans up before `done`, so the callback finds the live views drawing again and may
            // start another play.
            stop();
            if (done) {
                done();
            }
        });
    for (const Taken& t : taken) {
        const QRect& r = t.rect;
        // The layers count y up from the window's bottom.
        const QPointF position(r.x() + r.width() / 2.0, h - (r.y() + r.height() / 2.0));
        // The way from the picture's centre to the origin, with y up. In a window 800 high, a
        // piece at (100, 200) of 300 by 100 has its centre at (250, 550); an origin of (200, 780)
        // gives (-50, 20 - 550) = (-50, -530).
        const design::opening::Point d{origin.x() - position.x(), (h - origin.y()) - position.y()};
        auto picture = layer::ImageLayer::make();
        picture->set_bounds(
            {0, 0, static_cast<double>(r.width()), static_cast<double>(r.height())});
        picture->set_position(position);
        picture->set_contents(t.image);
        std::vector<layer::Value> values;
        values.reserve(frames.size());
        for (const auto& pair : frames) {
            values.emplace_back(
                design::opening::transform_of(pair, design::opening::angle_of(e, pair), d));
        }
        if (!values.empty()) {
            auto animation = layer::KeyframeAnimation::make("transform", values, duration);
            // Filling backwards holds the first frame during the delay; otherwise the picture
            // would already stand in its final transform, set just below.
            if (t.delay > 0) {
                animation->begin_time = now + t.delay;
                animation->fill_mode = layer::FillMode::backwards;
            }
            // The layer itself takes the last frame's transform, so the picture does not jump when
            // the animation ends.
            picture->set_transform(std::get<layer::Transform3D>(values.back()));
            picture->add_animation(animation, "emerge");
        }
        host_->root().add(picture);
        pictures_.push_back(std::move(picture));
    }
}

// Can be called at any time, also with nothing playing. Raising plays_ first makes a pending
// completion stale, so its `done` is not called.
void Emerging::stop() {
    ++plays_;
    for (const auto& picture : pictures_) {
        picture->remove_all_animations();
        picture->remove_from_parent();
    }
    pictures_.clear();
    if (host_ != nullptr && window_) {
        host_->hide();
    }
    // live_ joins the list so that one loop restores everything. The cast leaves alone an effect
    // that is not an Undrawn.
    undrawn_.emplace_back(live_);
    for (const QPointer<QWidget>& view : undrawn_) {
        if (view && dynamic_cast<Undrawn*>(view->graphicsEffect()) != nullptr) {
            view->setGraphicsEffect(nullptr);
        }
    }
    undrawn_.clear();
}

// The index counts only pieces that had a view: with {A, null, B}, B is 1. After stop the list is
// empty and the result is an empty rectangle.
QRectF Emerging::shown_at(std::size_t piece) const {
    if (piece >= pictures_.size()) {
        return {};
    }
    return host_->rect_of(*pictures_[piece]);
}

}  // namespace quenlo::ui::pocket::emerging
