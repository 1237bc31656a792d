// Places the pane's views in the page's document for the scroll's width:
// the header, the tiles, the cards and their rows, opening and closing the
// folded groups and moving a control between its row and the card.

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/detail/settings/bubble/bubble.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/scene/scene.hpp"
#include "ui/detail/settings/tile/chip.hpp"
#include "ui/detail/settings/tile/tile.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page {

using design::icons::Icon;
using layout::Head;
using layout::Live;
using layout::Rect;
using layout::Size;
namespace paragraph = views::paragraph;

namespace {

QRectF q(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A place in a card's content, in its content widget, which reaches past it
// for the rings along the card's inner edge.
Rect in_card(const Rect& r) {
    const QPoint at = views::card::CardContent::origin();
    return {r.x + at.x(), r.y + at.y(), r.width, r.height};
}

Size size_of(const QWidget* w) {
    const QSizeF s = views::frame_size(w);
    return {s.width(), s.height()};
}

// A View or a SceneView takes the fractional frame as it is. A plain widget has whole-number
// geometry, so its rectangle is widened outward to whole points: x 10.4 with width 20.2 becomes 10
// to 31, and nothing at the edges is cut off.
void put(QWidget* w, const Rect& r) {
    if (auto* view = dynamic_cast<views::View*>(w))
        view->set_frame(q(r));
    else if (auto* scene = dynamic_cast<scene::SceneView*>(w))
        scene->set_frame(q(r));
    else
        w->setGeometry(q(r).toAlignedRect());
}

// The Fit holds the bare pointer, so it must not outlive the paragraph. The ones made here are
// used up within one layout pass.
layout::Fit fit_of(paragraph::Paragraph* p) {
    return [p](double width) { return p->fit(width); };
}

// The first call adds the shape layer and later calls reuse it. The cast holds only while the
// bullet's first sublayer is that shape, so nothing else may be put in front of it. The colour is
// looked up anew on each call, so a new layout also picks up a changed palette.
void paint_bullet(views::View& bullet) {
    auto& layer = bullet.content();
    if (layer.sublayers().empty())
        layer.add(layer::ShapeLayer::make());
    auto& shape = static_cast<layer::ShapeLayer&>(*layer.sublayers().front());
    QPainterPath path;
    path.addEllipse(QRectF(0, 0, 8, 8));
    shape.set_path(path);
    shape.set_fill(design::palette::for_view(&bullet).color(design::palette::Token::Alert));
}

// The size a live control takes for the row width, setting it on the view.
Size size_live(RowViews& row, double b) {
    QWidget* control = row.control;
    switch (row.live) {
        case Live::List: {
            // A list's height depends on the width, so it is fitted first. The frame at 0, 0 only
            // gives it its size; `put` moves it to its place once the row is laid out.
            const double h = row.list->fit(b);
            row.list->view()->set_frame({0, 0, b, h});
            return {b, h};
        }
        case Live::Kinds:
            return {b, row.kinds->fit(b)};
        case Live::TextBox: {
            const auto* write = std::get_if<body::Write>(&row.row.body);
            // A body that is no Write, or one with 0 lines, counts as one line. Three lines give a
            // box 3 x 21 + 20 = 83 pt high.
            const unsigned lines = write != nullptr ? std::max<unsigned>(write->lines, 1) : 1;
            const Size s = layout::text_box_size(b, lines);
            static_cast<views::View*>(control)->set_size({s.width, s.height});
            return s;
        }
        case Live::Choice: {
            auto* button = static_cast<views::button::PebbleButton*>(control);
            // Starts from the fitting width, not the current one, so a button narrowed on a small
            // page widens again when there is room. At a row width of 400 the limit is 180: a
            // button wanting 220 gets 180, one wanting 120 keeps 120.
            const double w = layout::choice_width(b, button->fitting_width());
            button->set_size({w, button->size().height()});
            return {w, button->size().height()};
        }
        // A row without a control leaves here, before the default case would measure a null
        // widget.
        case Live::None:
            return {};
        default:
            return size_of(control);
    }
}

// Moves a control between its settings row and the card when its place
// changes.
void settle_control(RowViews& row, QWidget* content, bool under) {
    // Only a settings row can hold a control inside itself, so for paragraphs and scenes `under`
    // is left as it was. Returning when nothing changed keeps an ordinary relayout from
    // reparenting the control.
    if (row.head_kind != Head::Row || !row.control || row.under == under)
        return;
    row.under = under;
    auto* head = static_cast<views::settings_row::SettingsRow*>(row.head.data());
    QWidget* control = row.control;
    if (under) {
        // Taken, not replaced: replacing would retire (delete) the control.
        head->take_control();
        // Qt hides a widget when its parent changes, hence the show() below. Outside its row the
        // control no longer stands with the row's label and text, so it carries them itself for
        // screen readers.
        control->setParent(content);
        control->setAccessibleName(QString::fromStdString(row.row.label));
        control->setAccessibleDescription(QString::fromStdString(row.row.text));
        control->show();
    } else {
        head->set_control(control);
    }
}

void set_visible(RowViews& row, bool visible) {
    if (row.head)
        row.head->setVisible(visible);
    // A control inside its settings row appears and vanishes with that row. One that stands in the
    // card's content has to be switched by itself.
    if (row.control && (row.under || row.head_kind != Head::Row))
        row.control->setVisible(visible);
    if (row.note)
        row.note->setVisible(visible && !row.note->text().empty());
    for (const auto& b : row.buttons)
        if (b)
            b->setVisible(visible);
    if (row.bubble)
        row.bubble->setVisible(visible);
}

// A bubble points at a control that stands beside its texts: a switch or a
// choice at the row's right end.
std::optional<Size> bubble_control(const RowViews& row) {
    if (!row.bubble || !row.control || row.under)
        return std::nullopt;
    if (row.live != Live::Switch && row.live != Live::Choice)
        return std::nullopt;
    return size_of(row.control);
}

// Lays a card's rows out at row width b; `origin` is where the card's content
// stands in the document (for the bubbles, which stand there).
double place_card(Inner& page, CardViews& card, std::size_t k, double b, QPointF origin) {
    // Fold buttons come first because their content must match the open folds before anything is
    // measured. The button is rebuilt only when its icon really changes, not on every layout.
    for (RowViews& row : card.rows)
        if (row.folder && row.control) {
            const bool open = page.folds.contains({k, *row.folder});
            auto& button = static_cast<views::button::PebbleButton&>(*row.control);
            const views::button::ButtonContent want{"", std::nullopt,
                                                    open ? Icon::MoreBelow : Icon::More};
            if (!(button.button_content() == want)) {
                button.set_content(want);
                button.rebuild();
            }
        }
    // A first pass over the rows, since one row's buttons can decide for the whole card. With b =
    // 400 the limit is 180: two 80 pt buttons need 80 + 8 + 80 = 168 and fit beside, but another
    // row needing 190 sends the buttons of all paragraph rows under their texts. Rows in closed
    // folds don't count, so opening a fold can change the answer.
    std::vector<double> totals;
    for (RowViews& row : card.rows) {
        const bool visible = layout::shown(page.folds, k, row.row.fold);
        set_visible(row, visible);
        if (visible && row.head_kind == Head::Paragraph && !row.buttons.empty()) {
            std::vector<Size> sizes;
            for (const auto& button : row.buttons)
                sizes.push_back(size_of(button));
            totals.push_back(layout::buttons_total(sizes));
        }
    }
    const bool beside = layout::buttons_beside(totals, b);
    double t = 0;
    for (RowViews& row : card.rows) {
        // A row in a closed fold leaves t alone, so the next shown row closes the gap.
        if (!layout::shown(page.folds, k, row.row.fold))
            continue;
        layout::RowIn in;
        in.head = row.head_kind;
        const auto* write = std::get_if<body::Write>(&row.row.body);
        const unsigned lines = write != nullptr ? std::max<unsigned>(write->lines, 1) : 1;
        // Sized before its place is chosen, because `under` weighs the width of an action button.
        const Size live_size = size_live(row, b);
        const auto answer =
            row.control ? layout::under(row.live, b, live_size.width, lines) : std::nullopt;
        if (row.head_kind == Head::Row) {
            // Must run before `row.under` is read below, for it is what updates it. No answer
            // means the control stays in its row, the same as beside.
            settle_control(row, card.content, answer.value_or(false));
            // A control inside the settings row is placed by that row, so place_row is told there
            // is none. A text box is the exception: its note hangs below it, so its size and top
            // are needed even when it stands beside the label.
            in.live = row.live == Live::TextBox || row.under ? row.live : Live::None;
        } else {
            in.live = row.control ? row.live : Live::None;
        }
        in.live_size = live_size;
        in.live_under = row.under;
        in.buttons_beside = beside;
        in.bubble = bubble_control(row);
        for (const auto& button : row.buttons)
            in.buttons.push_back(size_of(button));
        QWidget* head = row.head;
        // A scene gets no fit here; `in.fit` stays empty for it.
        if (row.head_kind == Head::Row) {
            auto* settings_row = static_cast<views::settings_row::SettingsRow*>(head);
            in.fit = [settings_row](double width) { return settings_row->fit(width); };
        } else if (row.head_kind == Head::Paragraph) {
            in.fit = fit_of(static_cast<paragraph::Paragraph*>(head));
        }
        if (row.note && !row.note->text().empty())
            in.note = fit_of(row.note);
        if (row.live == Live::TextBox && !row.under && row.head_kind == Head::Row) {
            // Fitting lays out the row at this width, so it has to come before the box's position
            // is read; otherwise mapTo would answer for the previous layout.
            in.fit(b);
            in.box_top_in_row = row.control->mapTo(head, QPoint(0, 0)).y() + views::View::SPILL;
        }
        const layout::RowOut out = layout::place_row(t, b, in);
        if (row.head_kind == Head::Row)
            static_cast<views::View*>(head)->set_frame(q(in_card(out.head)));
        else if (head != nullptr)
            put(head, in_card(out.head));
        if (row.bubble) {
            // Over the whole row; without a control to point at, over its middle.
            const Rect over = out.bubble.value_or(Rect{0, t, b, out.bottom - t});
            // The bubble stands in the document, not in the card's content, so its place is
            // shifted by `origin` instead of going through in_card. The anchor below stays in the
            // row's own coordinates.
            row.bubble->set_frame(q(over).translated(origin));
            row.bubble->anchor = out.bubble
                                     ? QPointF(out.bubble_from.first, out.bubble_from.second)
                                     : QPointF(std::round(b * 0.5), std::round(over.height * 0.5));
            row.bubble->lay_out();
        }
        if (out.live && row.control)
            put(row.control, in_card(*out.live));
        if (row.note && out.note) {
            put(row.note, in_card(*out.note));
            row.note->show();
        }
        for (std::size_t i = 0; i < row.buttons.size() && i < out.buttons.size(); ++i)
            if (row.buttons[i])
                put(row.buttons[i], in_card(out.buttons[i]));
        t = out.bottom;
    }
    return t;
}

}  // namespace

// Works from top to bottom with y as the running edge: each part is placed at y and hands back
// where the next one starts. It can be run again at any time, since sizes and visibility are
// worked out afresh from the views and the open folds.
void Inner::layout_pane() {
    ++layouts;
    const double W = scroll->width();
    const layout::Widths widths = layout::widths_for(W);
    const double w = widths.page;
    layout::HeaderIn in;
    // isVisible is false while the window itself is not on screen yet. isHidden tells whether the
    // button was hidden on its own account, so a layout before the first show still leaves room
    // for it.
    if (back->isVisible() || !back->isHidden())
        in.back = size_of(back);
    in.title = fit_of(title);
    in.chip = status_line->isVisibleTo(scroll->document()) || !status_line->isHidden();
    if (!about->text().empty())
        in.about = fit_of(about);
    if (in.chip)
        in.status = fit_of(status_line);
    if (!problems->text().empty())
        in.problems = fit_of(problems);
    layout::HeaderOut out = layout::header(w, in);
    if (out.back)
        back->set_frame(q(*out.back));
    title->set_frame(q(out.title));
    about->setVisible(out.about.has_value());
    if (out.about)
        about->set_frame(q(*out.about));
    double y = out.bottom;
    if (out.chip)
        chip->set_frame(q(*out.chip));
    if (out.status && out.dot) {
        status_line->set_frame(q(*out.status));
        dot->set_frame(q(*out.dot));
    }
    problems->setVisible(out.problems.has_value());
    problem_dot->setVisible(out.problems.has_value());
    if (out.problems) {
        problems->set_frame(q(*out.problems));
        // Reads the bullet's place without a check of its own, so `header` has to give a bullet
        // whenever it gives the problems a place.
        problem_dot->set_frame(q(*out.bullet));
        paint_bullet(*problem_dot);
    }
    if (!shelves.empty()) {
        // A row of tiles grows when one of them needs a second line at the
        // grid's tile width.
        const double tile_width = layout::tile_grid(w).tile;
        std::vector<layout::ShelfIn> ins;
        for (ShelfViews& shelf : shelves) {
            std::vector<bool> splits;
            // A tile that is gone still gets an entry, as unsplit, so that the places coming back
            // line up with `shelf.tiles` by index.
            for (const TileViews& tile : shelf.tiles)
                splits.push_back(tile.tile && tile.tile->split(tile_width).rest.has_value());
            ins.push_back({fit_of(shelf.title), std::move(splits)});
        }
        const layout::TilesOut tiles = layout::place_tiles(y, w, ins);
        for (std::size_t s = 0; s < shelves.size(); ++s) {
            shelves[s].title->set_frame(q(tiles.shelves[s].title));
            for (std::size_t t = 0; t < shelves[s].tiles.size(); ++t)
                if (shelves[s].tiles[t].tile)
                    shelves[s].tiles[t].tile->set_frame(q(tiles.shelves[s].tiles[t]));
        }
        y = tiles.bottom;
    }
    for (std::size_t k = 0; k < cards.size(); ++k) {
        CardViews& card = cards[k];
        // The pocket pane goes above the card's title as well as the card. When no part of it is
        // shown, y comes back unchanged.
        if (pocket_at == k)
            y = place_pocket_pane(y, w);
        if (card.title) {
            const auto [frame, below] = layout::card_title(y, w, k == 0, fit_of(card.title));
            card.title->set_frame(q(frame));
            y = below;
        }
        // The bubbles need to know where the content starts before the card's height is known. So
        // the card is asked once with height 0 for that corner alone, then again below with the
        // real height; the corner must not depend on the height.
        const layout::Rect inside = layout::card(y, widths, 0).content;
        const double t =
            place_card(*this, card, k, widths.row, QPointF(20 + inside.x, y + inside.y));
        const layout::CardOut placed = layout::card(y, widths, t);
        card.card->set_frame(q(placed.card));
        y = placed.next;
    }
    // A position at or past the last card puts the pane after all of them, which also covers a
    // page without cards.
    if (pocket_at && *pocket_at >= cards.size())
        y = place_pocket_pane(y, w);
    scroll->finish(layout::document_height(y));
}

}  // namespace quenlo::ui::settings_page
