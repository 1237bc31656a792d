/*
 * Shows a modal option list as a stack of widgets: a backdrop that takes keys and outside clicks,
 * a card on it, and the title and rows on the card. The sheet builds the stack at a placeholder
 * size, so place() has to run before it is usable, and focus() then hands the keyboard to a row.
 * The backdrop works on its own copy of the row pointers, and the rules for placing and stepping
 * come from pure functions that see only rectangles and enabled flags. Closing is only reported
 * through the callback; destroying the sheet is what removes the widgets.
 */
#include "ui/detail/settings/sheet.hpp"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/design/motion.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/settings/sheet_keys.hpp"
#include "ui/detail/settings/sheet_place.hpp"

namespace quenlo::ui::settings_page::sheet {

namespace views = design::views;
using design::palette::Token;

namespace {

// Points a focused row's ring reaches past the row, its soft outer line
// included, as in a card.
constexpr double RING = design::views::card::RING;

QRectF rect_of(const layout::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Keeps one flag per row in row order, so an index computed from the flags can be used on the rows
// directly.
std::vector<bool> enabled_of(const std::vector<design::views::option_list::OptionRow*>& rows) {
    std::vector<bool> enabled;
    enabled.reserve(rows.size());
    for (const auto* row : rows)
        enabled.push_back(row->opt().enabled);
    return enabled;
}

}  // namespace

Backdrop::Backdrop(QWidget* parent) : QWidget(parent) {
    // The backdrop must accept focus itself: Sheet::focus() falls back to it when no row is
    // enabled, and Escape still has to arrive here.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

// A row counts as focused when a widget inside it holds the focus too. With the focus on the
// backdrop itself no row matches, and step() then starts from an end of the list.
std::optional<std::size_t> Backdrop::focused_row() const {
    const QWidget* focus = focusWidget();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == focus || (focus != nullptr && rows[i]->isAncestorOf(focus)))
            return i;
    return std::nullopt;
}

void Backdrop::step(int by) {
    // With rows enabled, disabled, enabled and the focus on row 2, a step of +1 wraps to row 0,
    // and another one skips row 1 and lands on row 2. With none enabled the focus stays put.
    if (const auto to = sheet::step(enabled_of(rows), focused_row(), by))
        rows[*to]->setFocus(Qt::TabFocusReason);
}

void Backdrop::close() {
    // Calls a copy, because the callback may destroy the sheet, whose destructor clears on_close
    // while the call is still running.
    if (const auto closing = on_close)
        closing();
}

void Backdrop::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab:
            // Shift-Tab can arrive as Tab with the Shift modifier or as Backtab, so both forms
            // step back.
            step(event->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return;
        case Qt::Key_Backtab:
            step(-1);
            return;
        case Qt::Key_Down:
            step(1);
            return;
        case Qt::Key_Up:
            step(-1);
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void Backdrop::mousePressEvent(QMouseEvent* event) {
    event->accept();
    close();
}

// Tab never leaves the sheet while it is open.
bool Backdrop::focusNextPrevChild(bool next) {
    // Reports the move as handled even when no row could take the focus; otherwise Qt would look
    // for the next widget outside the sheet.
    step(next ? 1 : -1);
    return true;
}

void Body::mousePressEvent(QMouseEvent* event) {
    // An ignored press would travel on to the parent widget, here the backdrop, and close the
    // sheet.
    event->accept();
}

Sheet::Sheet(QWidget* parent, std::string title, std::vector<design::views::option_list::Opt> opts,
             std::optional<std::size_t> chosen, std::function<void(std::size_t)> pick,
             std::function<void()> close)
    : backdrop_(new Backdrop(parent)),
      body_(new Body(backdrop_)),
      pebble_(views::pebble_view::Pebble::make(body_, {0, 0, 1, 1}, 2, 1, Token::Paper, 4)),
      content_(new QWidget(body_)),
      title_(views::paragraph::Paragraph::make(content_, title, views::styles::title(), Token::Ink,
                                               true)),
      list_(
          std::make_unique<design::views::option_list::OptionList>(content_, title, Token::Paper)),
      opts_(opts),
      chosen_(chosen),
      title_text_(title) {
    backdrop_->on_close = std::move(close);
    body_->setAccessibleName(QString::fromStdString(title));
    pebble_->set_label(QString::fromStdString(title));
    // The list takes the options by move, so opts_ was copied from them earlier; place() measures
    // the rows from that copy.
    list_->set_options(std::move(opts));
    list_->set_chosen(chosen);
    list_->set_action(std::move(pick));
    // Has to follow set_options(), since the backdrop steps through this copy and does not ask the
    // list again.
    backdrop_->rows = list_->rows();
    backdrop_->setGeometry(0, 0, 1, 1);
    body_->setGeometry(0, 0, 1, 1);
    backdrop_->show();
}

Sheet::~Sheet() {
    // The backdrop goes with the page's root when that went first.
    if (backdrop_) {
        // Deletion waits for the event loop, as the sheet may be destroyed from inside one of the
        // backdrop's own event handlers. Until then the cleared callback keeps a late event from
        // reaching the owner.
        backdrop_->on_close = nullptr;
        backdrop_->hide();
        backdrop_->deleteLater();
    }
}

void Sheet::place(const QRectF& covered, double left, double width, double row_top,
                  double row_bottom) {
    PlaceIn in;
    in.covered = {covered.x(), covered.y(), covered.width(), covered.height()};
    in.left = left;
    in.width = width;
    in.row_top = row_top;
    in.row_bottom = row_bottom;
    in.title = [this](double w) { return title_->fit(w); };
    in.options = opts_;
    const Placement at = sheet::place(in);
    // Rounds outward to whole points: a left edge of 10.5 with width 100 becomes 10 to 111, so no
    // fraction of the card is cut off.
    backdrop_->setGeometry(rect_of(at.backdrop).toAlignedRect());
    body_->setGeometry(rect_of(at.body).toAlignedRect());
    pebble_->set_frame({0, 0, at.body.width, at.body.height});
    // The content reaches RING points past its place, so that the focus ring
    // of a row along its edge is not cut off; what it holds moves back by as
    // much.
    content_->setGeometry(rect_of(at.content).adjusted(-RING, -RING, RING, RING).toAlignedRect());
    title_->set_frame({at.title.x + RING, at.title.y + RING, at.title.width, at.title.height});
    list_->view()->set_frame(rect_of(at.list).translated(RING, RING));
    const auto& rows = list_->rows();
    // The rows stand in the list's frame, past its spill, as the list places
    // them itself: so their rings have the spill to be drawn in.
    for (std::size_t i = 0; i < rows.size() && i < at.rows.size(); ++i) {
        const QRectF r = rect_of(at.rows[i]);
        views::place(rows[i], r.topLeft(), r.size());
    }
    // Siblings created after the backdrop would otherwise lie over it and take its clicks.
    backdrop_->raise();
}

void Sheet::focus() {
    if (backdrop_->window() == nullptr)
        return;
    const auto& rows = list_->rows();
    const auto first = first_focus(enabled_of(rows), chosen_);
    if (first && *first < rows.size())
        rows[*first]->setFocus(Qt::TabFocusReason);
    else
        backdrop_->setFocus(Qt::OtherFocusReason);
}

void Sheet::grow() {
    design::motion::crossfade(pebble_->content(), 0.14);
}

}  // namespace quenlo::ui::settings_page::sheet
