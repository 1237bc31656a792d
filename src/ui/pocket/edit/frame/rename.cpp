// Renaming a pocket in place: a one-line box in the pocket's pill's place,
// its whole name selected, growing with its text within a line of pills
// (the pills after it make way), committing on Return or when the keyboard
// leaves it. The name goes to the pocket the box was opened on, only while
// it still exists.

#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "module/pocket/profile.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using design::views::text_box::Capped;
using design::views::text_box::TextBox;

// The box's text stands as far in from its ends as a pill's label, with
// room for the caret after it (and for the text view's own measure).
constexpr double PILL_INSET = 11;
constexpr double CARET_ROOM = 3;

// The width of a name in a pill's words.
double pill_words_width(const QString& text, const QWidget* view) {
    design::views::skin::Line scratch(spot::pill_style());
    scratch.set_rgb(text.toStdString(),
                    design::palette::for_view(view).rgb(design::palette::Token::Ink));
    return std::ceil(scratch.size().width());
}

}  // namespace

void EditFrame::start_rename(std::size_t profile) {
    if (rename_box_ != nullptr) {
        end_rename(std::nullopt);
    }
    const auto& names = model_.data().names;
    if (!bar_ || profile >= names.size() || profile >= bar_->pills().size()) {
        return;
    }
    TextBox* box = TextBox::make(bar_->content(), words_->texts.rename, "", names[profile], 1,
                                 bar_->pills()[profile]->width());
    // The name in its pill's words.
    box->set_style(spot::pill_style(), PILL_INSET);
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
            self->say_name_capped(Capped::No);
        }
    });
    // Told after the edit that made the cut, or that typing met the room.
    box->set_cut([weak] {
        if (const auto self = weak.lock()) {
            self->say_name_capped(Capped::Pasted);
        }
    });
    box->set_full([weak] {
        if (const auto self = weak.lock()) {
            self->say_name_capped(Capped::Typed);
        }
    });
    box->show();
    rename_box_ = box;
    say_name_capped(Capped::No);
    model_.start_rename(profile);
    // The box takes the keyboard before its pill, which had it, hides.
    box->focus();
    place_rename();
    // Typing replaces the name, as in any rename field.
    box->text_view()->selectAll();
}

void EditFrame::say_name_capped(Capped capped) {
    if (capped == name_capped_) {
        return;
    }
    name_capped_ = capped;
    refresh_bar();
    // The status line may have moved the pills the box stands over.
    place_rename();
}

void EditFrame::finish_rename_later() {
    QTimer::singleShot(0, over_, [weak = me()] {
        if (const auto self = weak.lock(); self && !self->ended_) {
            self->end_rename(std::exchange(self->pending_name_, std::nullopt));
        }
    });
}

void EditFrame::keep_rename() {
    std::optional<std::string> held = std::exchange(pending_name_, std::nullopt);
    if (!held && rename_box_ != nullptr) {
        held = rename_box_->text();
    }
    end_rename(std::move(held));
}

void EditFrame::place_rename() {
    const auto index = model_.renaming();
    if (rename_box_ == nullptr || !index || !bar_ || *index >= bar_->pills().size()) {
        return;
    }
    // As long as the pill while the name fits in it, longer as the typed
    // name needs, up to a line of pills; the bar lays the pills after it
    // out around it.
    spot::EditSpot* pill = bar_->pills()[*index];
    const double own = pill->pill_width();
    const QString text = QString::fromStdString(rename_box_->text());
    // The box draws the name with Qt's editor, whose faces for other scripts
    // measure other than the pill's: the wider of the two.
    const double drawn = std::ceil(rename_box_->text_view()->document()->idealWidth());
    const double needs =
        std::max(pill_words_width(text, pill), drawn) + 2 * PILL_INSET + CARET_ROOM;
    const double width = std::min(std::max(own, needs), std::max(bar_->pill_room(), own));
    const double before = bar_->height();
    bar_->stand_in(std::pair{*index, width});
    if (bar_->height() != before) {
        // The pills took another line: the editor makes room for the bar.
        relayout();
    }
    // The pill's frame is in its parent's widget space, which begins at the
    // parent's spill; `place` wants the place from the frame's top left.
    const QRectF chip = pill->frame().translated(-QPointF(design::views::View::child_origin()));
    design::views::place(rename_box_, chip.topLeft(), chip.size());
    rename_box_->raise();
    // The pill stands under the box: its rim and focus ring would show
    // around the box's own.
    pill->hide();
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
    if (bar_ && index && *index < bar_->pills().size()) {
        bar_->pills()[*index]->show();
        const double before = bar_->height();
        bar_->stand_in(std::nullopt);
        if (bar_->height() != before) {
            relayout();
        }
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
