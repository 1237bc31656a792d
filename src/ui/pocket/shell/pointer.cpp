// The pocket takes the pointer only where it shows something: the window's
// input shape is the union of the visible pieces' frames, set again whenever
// they move, so that the display server itself sends every click elsewhere
// to the desktop beneath, at once and without watching the pointer. While
// the pocket closes it takes the pointer nowhere.

#include <QWindow>
#include <cmath>

#include "ui/design/views/button.hpp"
#include "ui/design/views/key_help.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/chat/chat_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket {

namespace {

x11::Box box_of(const QRectF& r, QPoint origin) {
    const int x0 = static_cast<int>(std::floor(r.left())) + origin.x();
    const int y0 = static_cast<int>(std::floor(r.top())) + origin.y();
    const int x1 = static_cast<int>(std::ceil(r.right())) + origin.x();
    const int y1 = static_cast<int>(std::ceil(r.bottom())) + origin.y();
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<x11::Box> Shell::input_boxes() const {
    std::vector<x11::Box> boxes;
    if (closing_) {
        return boxes;
    }
    const QPoint origin = card_layer_->pos();
    if (help_ || open_panel()) {
        // The key help or an open panel covers the whole content; the panel
        // may reach beyond it.
        boxes.push_back(
            box_of(QRectF(content_origin(), QSizeF(content_.width, content_.height)), origin));
        if (const QRectF panel = panel_frame(); !panel.isEmpty()) {
            boxes.push_back(box_of(panel, {0, 0}));
        }
        return boxes;
    }
    const auto add = [&](const design::views::View* view) {
        if (view != nullptr && !view->isHidden()) {
            boxes.push_back(box_of(view->frame(), origin));
        }
    };
    if (edit_) {
        // What the editor covers: its backdrop, its bar, an open popover.
        for (const QRectF& r : edit_->occupied()) {
            boxes.push_back(box_of(r, origin));
        }
    }
    add(ask_bar_);
    add(chat_->card());
    if (has_empty_) {
        add(empty_);
        return boxes;
    }
    for (const auto& card : cards_) {
        add(card->pebble());
    }
    add(hide_button_);
    add(edit_button_);
    add(see_all_);
    return boxes;
}

void Shell::apply_input() {
    std::vector<x11::Box> boxes = input_boxes();
    if (boxes == input_) {
        return;
    }
    input_ = std::move(boxes);
    if (QWindow* window = panel_->windowHandle()) {
        x11::set_input_region(*window, input_);
    }
}

void Shell::follow_pointer() {
    if (!visible()) {
        return;
    }
    // A nudge's notice goes after a while, unless a change is under way.
    if (edit_ && edit_->notice_time && !edit_->busy &&
        layer::now() - *edit_->notice_time > edit::NOTICE_SECONDS) {
        edit_->notice_time.reset();
        edit_->refresh_bar();
    }
    apply_input();
}

}  // namespace quenlo::ui::pocket
