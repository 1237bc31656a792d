// The pocket does not simply appear: its pieces grow out of the creature's
// point one after the other, nearest first, and shrink back into it farthest
// first, the window going when the last one is done. Under reduced motion the
// whole window fades instead. Every show and hide raises the generation, so
// that the end of an older closing never puts away a window shown again.

#include "ui/pocket/opening.hpp"

#include <QPropertyAnimation>
#include <QWindow>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/opening.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/emerging.hpp"
#include "ui/pocket/hosting.hpp"
#include "ui/pocket/panel/panel_view.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/first_frame.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::pocket {

std::vector<QWidget*> Shell::items() const {
    std::vector<QWidget*> out;
    const auto add = [&](QWidget* view) {
        if (view != nullptr && !view->isHidden()) {
            out.push_back(view);
        }
    };
    if (edit_) {
        // The editor's views beneath and over the cards grow with them: its
        // plate, bar and marks come out of the creature too.
        add(edit_->under());
        add(ask_bar_);
        if (chat_shows()) {
            add(chat_->card());
        }
        for (const auto& card : cards_) {
            add(card->pebble());
        }
        add(edit_->over());
        return out;
    }
    if (bar_shows()) {
        add(ask_bar_);
    }
    if (hosting_->opened) {
        add(hosting_->opened->panel->pebble());
    }
    const bool chat = chat_shows();
    if (chat) {
        add(chat_->card());
    }
    if (has_empty_ && !chat) {
        add(empty_);
        return out;
    }
    for (const auto& card : cards_) {
        add(card->pebble());
    }
    add(hide_button_);
    add(edit_button_);
    add(see_all_);
    return out;
}

std::vector<emerging::Piece> Shell::pieces(bool closing) const {
    const std::vector<QWidget*> views = items();
    std::vector<layout::Rect> frames;
    for (QWidget* view : views) {
        const QRect r(view->mapTo(panel_.get(), QPoint(0, 0)), view->size());
        frames.push_back({static_cast<double>(r.x()), static_cast<double>(r.y()),
                          static_cast<double>(r.width()), static_cast<double>(r.height())});
    }
    const QPointF from = QPointF(card_layer_->pos()) + origin_;
    const std::vector<double> delays = closing ? opening::closing_delays(frames, from.x(), from.y())
                                               : opening::delays(frames, from.x(), from.y());
    std::vector<emerging::Piece> out;
    for (std::size_t i = 0; i < views.size(); ++i) {
        out.push_back({views[i], delays[i]});
    }
    return out;
}

void Shell::show(double x, double y) {
    x_ = x;
    y_ = y;
    const bool opening = !visible() || closing_;
    closing_ = false;
    if (opening) {
        first_frame_->arm();
        heights_.clear();
        ++generation_;
        opened_at_ = layer::now();
        emerging_->stop();
        chat_->set_window_shown(true);
        layout();
    }
    place_over(x, y);
    const bool reduced = design::motion::reduced();
    if (opening) {
        panel_->setWindowOpacity(reduced ? 0.0 : 1.0);
        if (reduced) {
            fade(1.0, {});
        } else {
            if (fading_ != nullptr) {
                fading_->stop();
            }
            // Played before the window maps, so that its first frame already
            // shows the pieces at their start.
            const std::vector<emerging::Piece> all = pieces(false);
            emerging_->play(all, design::opening::opening(design::habitat::current().emergence),
                            QPointF(card_layer_->pos()) + origin_, {});
        }
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    if (QWindow* window = panel_->windowHandle()) {
        x11::raise(*window);
        input_ = input_boxes();
        x11::set_input_region(*window, input_);
    }
}

void Shell::settle_opening() {
    if (!closing_) {
        emerging_->stop();
    }
}

void Shell::hide() {
    end_edit();
    if (!visible() || closing_) {
        return;
    }
    release_panel_keyboard();
    const std::uint64_t generation = ++generation_;
    closing_ = true;
    apply_input();  // nothing takes the pointer while it goes
    auto done = [this, generation] {
        // A show since this hide keeps the window.
        if (generation != generation_) {
            return;
        }
        closing_ = false;
        close_now();
        panel_->hide();
        panel_->setWindowOpacity(1.0);
        chat_->set_window_shown(false);
        layout();
    };
    if (design::motion::reduced()) {
        emerging_->stop();
        fade(0.0, std::move(done));
        return;
    }
    const std::vector<emerging::Piece> all = pieces(true);
    emerging_->play(all, design::opening::closing(design::habitat::current().emergence),
                    QPointF(card_layer_->pos()) + origin_, std::move(done));
}

void Shell::fade(double to, std::function<void()> done) {
    if (fading_) {
        fading_->stop();
        delete fading_;
    }
    auto* animation = new QPropertyAnimation(panel_.get(), "windowOpacity", panel_.get());
    animation->setStartValue(panel_->windowOpacity());
    animation->setEndValue(to);
    animation->setDuration(static_cast<int>(opening::FADE * 1000));
    QObject::connect(animation, &QPropertyAnimation::finished, panel_.get(),
                     [done = std::move(done)] {
                         if (done) {
                             done();
                         }
                     });
    fading_ = animation;
    animation->start();
}

}  // namespace quenlo::ui::pocket
