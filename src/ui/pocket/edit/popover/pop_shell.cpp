/*
 * Builds a popover's backdrop and, inside it, a content view with a title, a kicker line and a
 * close button. `head` lays those three out for a width and returns the y where further content
 * can start; it leaves the backdrop's size alone. `set_size` then gives backdrop and content their
 * common size, so a full layout takes both calls.
 */
#include "ui/pocket/edit/popover/pop_shell.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::pocket::edit::popover {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::PebbleButton;
using views::paragraph::Paragraph;
using views::pebble_view::Pebble;

// Where the kicker weight sits among a habitat's role weights.
constexpr std::size_t KICKER_ROLE = 5;
// Space kept at the left, right and top of the head.
constexpr double PAD = 12;

}  // namespace

// The weight is read from the current habitat at each call, so a style made earlier keeps the old
// weight after a habitat change.
typography::TextStyle kicker_style() {
    typography::TextStyle s;
    s.face = 2;
    s.size = 10.5;
    s.line_height = 14;
    s.tracking = 0.4;
    s.weight = design::habitat::current().fonts.weights[KICKER_ROLE];
    return s;
}

typography::TextStyle title_style() {
    typography::TextStyle s;
    s.face = 0;
    s.size = 18;
    s.line_height = 23;
    s.weight = 500;
    s.optical_size = 24;
    return s;
}

// The 320 by 100 size holds only until the first `set_size`. Both texts start empty, and an empty
// kicker takes no room in `head`.
PopShell::PopShell(QWidget* parent, std::string close_label, std::function<void()> close)
    : backdrop_(Pebble::make(parent, {0, 0, 320, 100}, 2, 2, Token::Paper, 4)) {
    content_ = design::views::top_down::TopDownView::make(
        backdrop_, QRectF(QPointF(views::View::child_origin()), QSizeF(320, 100)));
    title_ = Paragraph::make(content_, "", title_style(), Token::Ink, false);
    kicker_ = Paragraph::make(content_, "", kicker_style(), Token::InkSoft, false);
    close_ = PebbleButton::icon_only(content_, design::icons::Icon::Close, std::move(close_label));
    close_->restyle();
    close_->set_action(std::move(close));
}

PopShell::~PopShell() {
    // The close action (or a row's) may be what drops the shell.
    if (backdrop_) {
        // Only the backdrop needs retiring, as the content view was made inside it and holds the
        // texts and button.
        layer::LayerHost::retire(backdrop_);
    }
}

QWidget* PopShell::root() const {
    return backdrop_;
}

// With a 24 by 24 button, a title 23 high and no kicker, the row is 24 high, the title sits at y
// 13, the button at 12, and 44 is returned.
double PopShell::head(double width) {
    const QSizeF c = close_->size();
    // The title gets what the button leaves, less a gap of 8, but is never fitted to under 80
    // points, even in a very narrow popover.
    const double th = title_->fit(std::max(width - 2 * PAD - c.width() - 8, 80.0));
    const double f = std::max(c.height(), th);
    title_->set_frame({PAD, std::round((f - th) / 2) + PAD, title_->size().width(), th});
    close_->set_frame(
        {width - PAD - c.width(), std::round((f - c.height()) / 2) + PAD, c.width(), c.height()});
    double y = f + PAD;
    if (kicker_->text().empty()) {
        kicker_->hide();
    } else {
        kicker_->show();
        // A kicker moves up 2 points toward the title, so one 14 high adds 12 to the returned
        // height.
        const double kh = kicker_->fit(width - 2 * PAD);
        kicker_->set_frame({PAD, y - 2, kicker_->size().width(), kh});
        y += kh - 2;
    }
    return y + 8;
}

void PopShell::set_size(QSizeF size) {
    backdrop_->set_size(size);
    // The origin must match the constructor's, or the content would shift against its backdrop.
    // Geometry takes whole points, so a fractional size is rounded here.
    content_->setGeometry(QRectF(QPointF(views::View::child_origin()), size).toRect());
}

}  // namespace quenlo::ui::pocket::edit::popover
