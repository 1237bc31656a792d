// What a drag costs to show. The card in hand follows the pointer at most
// once a display frame, at the pointer's newest place: a burst of moves is
// one placing and one repaint. And while the drag lasts every other view of
// the editor (the cards, their marks, the backdrop) shows from a picture of
// itself: the card in hand uncovers them on every frame, and drawing their
// shapes and texts again each time cost most of a move. Once the still
// scenery under the cards (the window's panel, the backdrop and the places
// of the lower container) has kept still for a frame, one opaque picture of
// it stands in front of it (frame/still_pane.hpp): those full-size views then
// take no paint event at all, and any change of theirs puts them back in
// sight until they are still again.

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/design/views/view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/layer.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/still_pane.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

namespace {
// Seconds of a display frame.
constexpr double FRAME = 1.0 / 60;
}  // namespace

void EditFrame::follow_soon() {
    if (follow_timer_ && follow_timer_->isActive()) {
        return;  // the coming frame takes the newest place
    }
    if (!follow_timer_) {
        auto* timer = new QTimer(over_);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [weak = me()] {
            if (const auto self = weak.lock()) {
                self->follow_now();
            }
        });
        follow_timer_ = timer;
    }
    // After the events already waiting, and no sooner than a frame after the
    // last placing.
    const double wait = followed_at_ < 0 ? 0 : followed_at_ + FRAME - now();
    follow_timer_->start(static_cast<int>(std::clamp(std::ceil(wait * 1000), 0.0, 1000 * FRAME)));
}

void EditFrame::follow_now() {
    const Drag* d = hands_.drag();
    if (d == nullptr || !d->lifted || ended_) {
        return;
    }
    followed_at_ = now();
    for (const auto& [id, view] : card_views_) {
        if (id == d->card && view != nullptr) {
            const layout::Rect r{std::round(d->last.x - d->grab.x),
                                 std::round(d->last.y - d->grab.y), d->size.x, d->size.y};
            design::views::place(view, down(r).topLeft(), down(r).size());
        }
    }
    after_layout();
    // The scenery was still for a frame: show it from one picture.
    if (still_ && !still_->showing() && !std::exchange(under_moved_, false)) {
        still_->take(under_);
    }
}

void EditFrame::keep_pictures() {
    const Drag* d = hands_.drag();
    if (d == nullptr || !d->lifted || ended_ || card_layer_ == nullptr) {
        let_pictures_go();
        return;
    }
    // The card in hand tilts as it goes: its picture is kept through the
    // turns (drawn again only when it comes level or its look changes).
    const QWidget* moving = nullptr;
    for (const auto& [id, view] : card_views_) {
        if (id == d->card) {
            moving = view;
        }
    }
    for (QWidget* child : card_layer_->findChildren<QWidget*>()) {
        auto* host = dynamic_cast<layer::LayerHost*>(child);
        if (host == nullptr || host->root().cached()) {
            continue;
        }
        if (child == moving) {
            host->root().set_cached_through_turns(true);
        } else {
            host->root().set_cached(true);
        }
        pictured_.emplace_back(child);
    }
    if (moving == nullptr) {
        return;
    }
    if (!still_) {
        still_ = new StillPane(card_layer_, [weak = me()] {
            if (const auto self = weak.lock()) {
                self->under_changed();
            }
        });
        still_->stackUnder(over_);
        // Taken once the scenery has kept still for a frame.
        under_moved_ = true;
    }
}

void EditFrame::under_changed() {
    under_moved_ = true;
    if (still_ && still_->showing()) {
        still_->let_go();
    }
}

void EditFrame::let_pictures_go() {
    for (const QPointer<QWidget>& view : pictured_) {
        if (auto* host = dynamic_cast<layer::LayerHost*>(view.data())) {
            host->root().set_cached(false);
        }
    }
    pictured_.clear();
    if (still_) {
        still_->let_go();
        layer::LayerHost::retire(still_);
        still_ = nullptr;
    }
}

}  // namespace quenlo::ui::pocket::edit
