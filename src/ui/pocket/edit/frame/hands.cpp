// The pointer gestures' glue: each event goes to `Hands`, and what it hands
// back is done to the views here (the preview, the card in hand above the
// others, the dwell timer, the shake, the one edit a release sends).

#include <QTimer>
#include <QWidget>
#include <cmath>

#include "ui/design/motion.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

// Gathered anew for each gesture call, so a gesture judges by the data as it stands, by the frames
// and cells of the last layout, and by whether another change would come too soon at this moment.
Scene EditFrame::scene() const {
    return {model_.data(),
            words_->texts,
            model_.held().has_value(),
            model_.too_soon(now()),
            card_frames_,
            cells_,
            width_,
            height_};
}

// Carries out what a gesture call handed back. The order matters: the settling card and the
// preview are stored before anything is sent or laid out again, so that the new layout can already
// draw them.
void EditFrame::run(const Outcome& o) {
    if (o.stop_dwell && dwell_timer_) {
        dwell_timer_->stop();
    }
    if (o.settling) {
        settling_ = o.settling;
    }
    if (o.close_popover) {
        set_pop(std::nullopt);
    }
    // The card is found by its id among the views of the last layout, since its slot may change
    // while it is in hand.
    if (o.raise_card) {
        if (const Drag* d = hands_.drag()) {
            for (const auto& [id, view] : card_views_) {
                if (id == d->card && view != nullptr && over_ != nullptr) {
                    // Above the other cards, under the marks.
                    view->stackUnder(over_);
                }
            }
        }
    }
    if (o.preview) {
        preview_ = *o.preview;
    }
    if (o.shake && !design::motion::reduced()) {
        look::play_shake(lift_->root());
    }
    // A send goes before a relayout: an outcome asking for both gets only the send here, recorded
    // for undo.
    if (o.send) {
        send_held(*o.send, true);
    } else if (o.relayout) {
        relayout();
    }
    if (o.follow) {
        follow_soon();
    }
    if (o.say) {
        say(*o.say);
    }
    if (o.wait_dwell) {
        wait_dwell();
    }
    keep_pictures();
}

// The outcome is run even when the press is not taken, so a refused press can still shake or
// speak.
bool EditFrame::drag_press(std::size_t slot, Press press, Point at, double time) {
    const Outcome o = hands_.drag_press(scene(), slot, press, at, time);
    run(o);
    return o.taken;
}

bool EditFrame::grip_press(std::size_t slot, Press press, Point at) {
    const Outcome o = hands_.grip_press(scene(), slot, press, at);
    run(o);
    return o.taken;
}

void EditFrame::dwell_due(double at) {
    run(hands_.dwell_due(scene(), at));
}

void EditFrame::cancel_gesture() {
    run(hands_.cancel());
}

// Starts the wait over: an earlier timer is stopped first, so at most one dwell is pending. The
// timer is a child of the overlay mark and goes with it, which clears the guarded pointer.
void EditFrame::wait_dwell() {
    if (dwell_timer_) {
        dwell_timer_->stop();
        dwell_timer_->deleteLater();
    }
    auto* timer = new QTimer(over_);
    timer->setSingleShot(true);
    dwell_timer_ = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [weak = me(), timer] {
        timer->deleteLater();
        if (const auto self = weak.lock()) {
            self->dwell_due(layer::now());
        }
    });
    timer->start(static_cast<int>(DWELL_TIMER * 1000));
}

}  // namespace quenlo::ui::pocket::edit
