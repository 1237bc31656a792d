/*
 * Draws the contents of a card, namely its mark, icon, title, value, note and gauge, as layers
 * under one root. `paint` sets words and colours and makes the icon and gauge when they are
 * needed; `place` then positions whatever exists, so a newly made gauge needs a `place` after the
 * `paint`. Heights count upwards from the bottom edge. Before a changed reading is painted,
 * `keep_leaving` copies the old one into a separate layer, so that old and new can be shown
 * together while the reading rolls.
 */
#include "ui/pocket/card/face.hpp"

#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/gauge.hpp"

namespace quenlo::ui::pocket::card {

namespace {

// The mark: a dot 6.5 across inside an 8 x 8 square.
constexpr double MARK_BOX = 8;
constexpr double MARK_DOT = 6.5;
// Room the mark before the title takes.
constexpr double MARK_ROOM = 14;

// Compares the kind of gauge and not its numbers: a bar going from 10 to 20 is still the same kind
// and keeps its layers.
bool same_kind(const module::ui::Gauge& a, const module::ui::Gauge& b) {
    return a.index() == b.index();
}

// A radius of half the width, 3.25, makes the outline a circle, and the inset of 0.75 on each side
// centres it in the box.
QPainterPath dot_path() {
    const double r = MARK_DOT / 2;
    const double inset = (MARK_BOX - MARK_DOT) / 2;
    return design::pebble::path({inset, inset, MARK_DOT, MARK_DOT}, {{r, r, r, r, r, r, r, r}, 0});
}

}  // namespace

// A switch takes precedence: a card that is urgent and has a switch gets its mark at the right,
// and the title needs no room for it.
MarkMode mark_mode(const module::ui::Card& card, const CardLook& look) {
    if (has_switch(card)) {
        return MarkMode::at_right;
    }
    return look.tint != 0 || card.urgent != 0 ? MarkMode::before_title : MarkMode::none;
}

// The leaving copy is added first, so it lies beneath the others, and it starts fully transparent.
// The icon and gauge are absent until `paint` makes them.
Face::Face(const CardLook& look, bool compact)
    : look_(look),
      compact_(compact),
      title_(
          std::make_unique<design::views::text_lines::Text>(title_style(look.lead == 1, compact))),
      value_(std::make_unique<design::views::text_lines::Text>(
          value_style(value_size(look, compact)))),
      note_(std::make_unique<design::views::text_lines::Text>(note_style())),
      root_(layer::Layer::make()),
      mark_(layer::ShapeLayer::make()),
      leaving_(layer::Layer::make()) {
    layer::quietly([&] {
        leaving_->set_opacity(0);
        mark_->set_bounds({0, 0, MARK_BOX, MARK_BOX});
        mark_->set_path(dot_path());
        root_->add(leaving_);
        root_->add(mark_);
        root_->add(title_->layer());
        root_->add(value_->layer());
        root_->add(note_->layer());
    });
}

// The parent layer shares ownership of the root, so without this the drawing would stay on show
// after the face is gone.
Face::~Face() {
    layer::quietly([&] { root_->remove_from_parent(); });
}

double Face::icon_size() const {
    return look_.lead == 1 && !compact_ ? 18 : 15;
}

void Face::paint(const Rows& rows, const Inks& inks, const Mark& mark, design::Rgb icon_ink,
                 const std::optional<GaugePaint>& gauge) {
    layer::quietly([&] {
        if (!gauge) {
            if (gauge_) {
                gauge_->container()->remove_from_parent();
                gauge_.reset();
            }
        } else {
            // Layers are built for one kind of gauge, so another kind replaces them, while new
            // numbers of the same kind are just painted onto them.
            if (!gauge_ || !gauge_shown_ || !same_kind(*gauge_shown_, gauge->gauge)) {
                if (gauge_) {
                    gauge_->container()->remove_from_parent();
                }
                gauge_ = std::make_unique<blocks::GaugeLayers>(gauge->gauge, compact_);
                root_->add(gauge_->container());
            }
            gauge_shown_ = gauge->gauge;
            gauge_->paint(gauge->gauge, gauge->inks);
        }
        title_->show(rows.title, inks.title);
        // The size follows the look in the rows, which may differ from the look the face was made
        // with, so it is set again before the words are shown.
        value_->set_style(value_style(value_size(rows.look, compact_)));
        value_->show(rows.value, inks.value);
        note_->show(rows.note, inks.note);
        // An icon number of 255 means no icon. Otherwise the icon is remade just for a new ink, as
        // its colour is fixed when it is made.
        if (look_.icon != 255 && (!icon_ || icon_ink_ != icon_ink)) {
            icon_ink_ = icon_ink;
            // Made afresh in the new ink, where the old one stood.
            const QRectF at = icon_ ? icon_->frame() : QRectF();
            if (icon_) {
                icon_->remove_from_parent();
            }
            icon_ = design::icons::layer(static_cast<design::icons::Icon>(look_.icon), icon_ink,
                                         icon_size());
            // Keeps a recoloured icon in position when no `place` follows. The first icon has no
            // earlier frame and waits for `place`.
            if (!at.isNull()) {
                icon_->set_frame(at);
            }
            root_->add(icon_);
        }
        mark_->set_hidden(mark.form == MarkForm::hidden);
        if (mark.form != MarkForm::hidden) {
            mark_->set_fill(mark.dot.qcolor());
            const bool ringed = mark.form == MarkForm::ringed;
            mark_->set_stroke(ringed ? mark.ring.qcolor() : QColor(Qt::transparent));
            mark_->set_line_width(ringed ? 1.5 : 0);
        }
    });
}

// A larger shift lowers the top line and with it all the contents: at height 100 and shift 10 they
// start from 90. Both the card's own face and its flood must be given the same numbers to
// coincide.
void Face::place(MarkMode mode, const Rows& rows, double width, double height, double shift) {
    const Measures m = measures_of(rows);
    const double p = pad(compact_);
    const double top = height - shift;
    const double tl = m.title_line;
    const double y1 = top - m.head;
    const double before = mode == MarkMode::before_title ? MARK_ROOM : 0;
    // The icon's size plus a gap of 6: 18 + 6 or 15 + 6.
    const double icon_room = look_.icon == 255 ? 0 : (look_.lead == 1 && !compact_ ? 24 : 21);
    layer::quietly([&] {
        root_->set_frame({0, 0, width, height});
        // The corner is rounded first and half the box added after, since the position is that of
        // the mark's centre; its box thus keeps to whole points.
        mark_->set_position(
            {std::round(mode == MarkMode::at_right ? width - p - 8 : p) + MARK_BOX / 2,
             std::round(top - p - tl / 2 - MARK_BOX / 2) + MARK_BOX / 2});
        if (icon_) {
            const double s = icon_size();
            icon_->set_frame({std::round(p + before), std::round(top - p - tl / 2 - s / 2), s, s});
        }
    });
    title_->place(p + icon_room + before, top - p, width, height);
    // Centres the value and its extra height in the block, then goes down by half the extra. With
    // a block of 40, value lines of 24 and an extra of 4, the text starts 6 + 2 = 8 below the
    // block's top.
    value_->place(
        p, y1 - std::round((m.block - (m.value_lines + m.extra)) / 2) - std::round(m.extra / 2),
        width, height);
    note_->place(p, y1 - m.block - rows.band, width, height);
    if (gauge_) {
        if (rows.beside) {
            gauge_->place({std::round(width - p - rows.gauge_width),
                           std::round(y1 - m.block / 2 - rows.gauge_height / 2), rows.gauge_width,
                           rows.gauge_height});
        } else if (rows.band > 0) {
            // The band is split into 6 above the gauge, the gauge itself and 2 below: a band of 20
            // holds a gauge 12 high. The note is placed below the whole band.
            gauge_->place({p, std::round(y1 - m.block - 6 - (rows.band - 8)),
                           std::max(width - 2 * p, 0.0), rows.band - 8});
        }
    }
}

// Must run while the value still holds the old words. It clears the copy of any earlier roll
// first, so quick changes do not pile up. Positions come from the layers' set values and not from
// a running animation, so the caller reads the current offset and opacity separately.
void Face::keep_leaving() {
    layer::quietly([&] {
        leaving_->remove_all_sublayers();
        const layer::Layer& shown = *value_->layer();
        leaving_->set_bounds(shown.model().bounds);
        leaving_->set_position(shown.model().position);
        for (std::size_t i = 0; i < value_->count(); ++i) {
            const design::views::skin::Line& line = value_->line(i);
            // New text layers are needed because the value's own lines are about to be given the
            // new words.
            auto copy = layer::TextLayer::make();
            copy->set_style(line.style());
            copy->set_text(line.shown());
            if (line.colour()) {
                copy->set_color(line.colour()->qcolor());
            }
            copy->set_bounds(line.layer()->model().bounds);
            copy->set_position(line.layer()->model().position);
            copy->set_anchor(line.layer()->model().anchor);
            leaving_->add(copy);
        }
    });
}

}  // namespace quenlo::ui::pocket::card
