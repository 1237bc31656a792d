// Renaming a pocket in place: a one-line box over the pocket's pill, growing
// with its text, committing on Return or when the keyboard leaves it. The
// name goes to the pocket the box was opened on, only while it still exists.

#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "module/pocket/profile.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using design::views::text_box::TextBox;

constexpr double LEAST = 96;

}  // namespace

void EditFrame::start_rename(std::size_t profile) {
    if (rename_box_ != nullptr) {
        end_rename(std::nullopt);
    }
    const auto& names = model_.data().names;
    if (profile >= names.size() || !bar_) {
        return;
    }
    TextBox* box =
        TextBox::make(bar_->content(), words_->texts.rename, "", names[profile], 1, LEAST);
    // A pasted book keeps only what a pocket's name may hold.
    box->text_view()->limit = module::pocket::NAME_LIMIT;
    box->text_view()->overflow = design::views::text_box::Overflow::Cut;
    const auto weak = me();
    // The box tells its commit and its leaving from inside its own focus
    // handling, and finishing rebuilds the bar that holds it: the rename
    // ends once control is back in the event loop.
    box->set_save([weak](const std::string& text) {
        if (const auto self = weak.lock()) {
            self->pending_name_ = text;
            self->finish_rename_later();
        }
    });
    box->set_left([weak] {
        if (const auto self = weak.lock()) {
            self->finish_rename_later();
        }
    });
    box->set_edited([weak] {
        if (const auto self = weak.lock()) {
            self->place_rename();
        }
    });
    box->show();
    rename_box_ = box;
    model_.start_rename(profile);
    place_rename();
    box->focus();
}

void EditFrame::finish_rename_later() {
    QTimer::singleShot(0, over_, [weak = me()] {
        if (const auto self = weak.lock(); self && !self->ended_) {
            self->end_rename(std::exchange(self->pending_name_, std::nullopt));
        }
    });
}

void EditFrame::place_rename() {
    const auto index = model_.renaming();
    if (rename_box_ == nullptr || !index || !bar_ || *index >= bar_->pills().size()) {
        return;
    }
    // The pill's frame is in its parent's widget space, which begins at the
    // parent's spill; `place` wants the place from the frame's top left.
    const QRectF chip =
        bar_->pills()[*index]->frame().translated(-QPointF(design::views::View::child_origin()));
    const QString text = QString::fromStdString(rename_box_->text());
    const double w = std::ceil(design::views::styles::body().font()->width(text));
    const double h = 36;
    const double room = bar_->content()->width() - chip.x() - 8;
    const double width = std::min(std::max(room, LEAST), std::max({chip.width(), w + 40, LEAST}));
    design::views::place(rename_box_, {chip.x(), chip.y() + std::round((chip.height() - h) * 0.5)},
                         {width, h});
    rename_box_->raise();
}

void EditFrame::end_rename(std::optional<std::string> text) {
    const auto index = model_.renaming();
    if (rename_box_ == nullptr && !index) {
        return;
    }
    if (old_box_ != nullptr) {
        layer::LayerHost::retire(old_box_);
    }
    if (rename_box_ != nullptr) {
        rename_box_->hide();
        old_box_ = rename_box_;
        rename_box_ = nullptr;
    }
    if (!text || !index) {
        model_.end_rename();
    } else {
        const auto first = text->find_first_not_of(" \t\n\r\f\v");
        const auto last = text->find_last_not_of(" \t\n\r\f\v");
        const std::string trimmed =
            first == std::string::npos ? std::string() : text->substr(first, last - first + 1);
        const auto& names = model_.data().names;
        if (trimmed.empty() || (*index < names.size() && trimmed == names[*index])) {
            model_.end_rename();
        } else {
            const Act act = model_.commit_rename(trimmed, now());
            if (act.done()) {
                hand_over(act.out);
            }
        }
    }
    if (over_ != nullptr && over_->window() != nullptr &&
        over_->window()->focusWidget() != nullptr) {
        over_->window()->focusWidget()->clearFocus();
    }
}

}  // namespace quenlo::ui::pocket::edit
