// How each kind of mark draws itself from the palette, its state and its
// bounds (y up). Every restyle hides what the last one showed and draws anew.

#include <algorithm>
#include <cmath>

#include "base/outside_text.hpp"
#include "ui/design/color.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/edit/spot/pick_lines.hpp"
#include "ui/pocket/edit/spot/row_parts.hpp"

namespace quenlo::ui::pocket::edit::spot {

namespace {

namespace pebble = design::pebble;
using design::Rgb;
using design::icons::Icon;
using design::palette::Palette;
using design::palette::Token;
using layer::ShapeLayer;

// Reads the habitat in force at each call, so a restyle picks up a changed one. Both indexes must
// exist in its table; the drawing code asks for (0, 0), (2, 0) and (2, 1).
pebble::Radii habitat_radii(std::size_t row, std::size_t size) {
    return design::habitat::current().forms.pebbles[row][size];
}

pebble::Radii fitted(const pebble::Radii& r, double w, double h) {
    return pebble::fitted(r, w, h);
}

// Moves an outline's corners in or out along with its edges: a radius of 14 grown by -1 becomes
// 13. One of 0.5 stops at 0 instead of turning negative.
pebble::Radii grown(pebble::Radii r, double by) {
    for (double& v : r.radii) {
        v = std::max(v + by, 0.0);
    }
    return r;
}

// A stroke is centred on its path, so callers inset by half the line width to keep it inside the
// bounds. A side shorter than both insets becomes 0, not negative.
QRectF inset_rect(double inset, double w, double h) {
    return {inset, inset, std::max(w - 2 * inset, 0.0), std::max(h - 2 * inset, 0.0)};
}

// With y up, x and y are the lower left corner of the disc's box, and a smaller y moves it down.
QPainterPath disc(double x, double y, double d) {
    QPainterPath p;
    p.addEllipse(QRectF(x, y, d, d));
    return p;
}

layer::Numbers dash_pattern() {
    const auto d = dashes();
    return {d[0], d[1]};
}

}  // namespace

// The one way into the drawing functions: it clears the shared layers, drops the glyph and calls
// the function for the kind. Those functions rely on this clean start and may not be run on top of
// one another.
void EditSpot::restyle() {
    ++restyles_;
    const QSizeF size = this->size();
    const double w = size.width();
    const double h = size.height();
    layer::quietly([&] {
        for (ShapeLayer* s : {fill_.get(), rim_.get(), shadow_.get(), face_.get()}) {
            // Each drawing function sets only the properties it needs, so a dash, stroke or fill
            // rule left by the last kind or state would show through.
            s->set_hidden(true);
            s->set_dashes({});
            s->set_line_width(0);
            s->set_fill(Qt::transparent);
            s->set_stroke(Qt::transparent);
            s->set_fill_rule(layer::FillRule::non_zero);
            s->set_path({});
        }
        if (glyph_) {
            glyph_->remove_from_parent();
            glyph_.reset();
        }
        label_line_->layer()->set_hidden(true);
        // The row's text parts exist only once `set_row` has been called.
        if (parts_) {
            parts_->title_line.layer()->set_hidden(true);
            parts_->note_line.layer()->set_hidden(true);
            parts_->badge_line.layer()->set_hidden(true);
            parts_->title_text.layer()->set_hidden(true);
            parts_->note_text.layer()->set_hidden(true);
        }
        switch (kind_.kind) {
            // A Plain mark shows nothing of its own and serves as a container, so the cleared
            // layers are its whole look.
            case Kind::Plain:
                break;
            case Kind::Plus:
                draw_plus(w, h);
                break;
            case Kind::Outline:
                draw_outline(w, h);
                break;
            case Kind::Remove:
            case Kind::Tag:
                draw_round(w, h);
                break;
            case Kind::Pill:
                draw_pill(w, h);
                break;
            case Kind::Entry:
                draw_entry(w, h);
                break;
            case Kind::Ghost:
                draw_ghost(w, h);
                break;
            case Kind::Grip:
                draw_grip(w, h);
                break;
            case Kind::Hollow:
                draw_hollow(w, h);
                break;
        }
    });
}

namespace {

// Holds the palette by reference, so the palette must outlive it; each drawing function keeps one
// in a local just before its pen.
struct Pen {
    const Palette& palette;
    [[nodiscard]] QColor at(Token t, double alpha = 1) const { return palette.color(t, alpha); }
    [[nodiscard]] Rgb rgb(Token t) const { return palette.rgb(t); }
    [[nodiscard]] QColor mixed(Token a, Token b, double t) const {
        return Rgb::mix(palette.rgb(a), palette.rgb(b), t).qcolor();
    }
};

// Leaves the stroke alone, so a caller can add an outline to the same layer afterwards, as the
// round marks do.
void show_fill(ShapeLayer& s, const QPainterPath& path, QColor colour) {
    s.set_hidden(false);
    s.set_path(path);
    s.set_fill(colour);
}

// Sets no fill, so what lies in the layer below shows through inside the line.
void show_stroke(ShapeLayer& s, const QPainterPath& path, QColor colour, double width,
                 bool dashed) {
    s.set_hidden(false);
    s.set_path(path);
    s.set_stroke(colour);
    s.set_line_width(width);
    if (dashed) {
        s.set_dashes(dash_pattern());
    }
}

std::shared_ptr<layer::Layer> icon_at(Icon icon, Rgb colour, double size, double cx, double cy) {
    auto l = design::icons::layer(icon, colour, size);
    // The frame starts half a size before the centre: an icon of 16 centred on x 27 begins at 19.
    l->set_frame({cx - size / 2, cy - size / 2, size, size});
    return l;
}

}  // namespace

void EditSpot::draw_plus(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    const bool compact = kind_.first;
    const bool big = kind_.second;
    // The radii are fitted to the full bounds and then shrunk by 1, matching the rectangle's inset
    // of 1, so the line runs parallel to the mark's outline.
    const pebble::Radii r =
        grown(fitted(compact ? habitat_radii(0, 0) : habitat_radii(2, 1), w, h), -1);
    const QPainterPath p = pebble::path(inset_rect(1, w, h), r);
    const bool idle = !hover_ && !focused_ && !current_;
    show_fill(*fill_, p, pen.at(Token::Surface));
    show_stroke(*rim_, p, idle ? pen.at(Token::InkSoft, 0.55) : pen.at(Token::Accent), 2, true);
    // `second` outranks `first`: a big place has the cap 52 even if it is compact too.
    const double cap = big ? 52 : (compact ? 24 : 34);
    // The disc leaves 3 free on each side, up to the cap: a plain 60 x 36 place gives min(30, 54,
    // 34) = 30. Tiny places still get a disc of 12, which may then reach past the bounds.
    const double d = std::max(std::min({h - 6, w - 6, cap}), 12.0);
    const double cx = w / 2;
    const double cy = h / 2;
    // The shadow is the same disc 2 lower; the face drawn over it leaves just a crescent at the
    // bottom.
    show_fill(*shadow_, disc(cx - d / 2, cy - d / 2 - 2, d), pen.at(Token::Cast));
    show_fill(*face_, disc(cx - d / 2, cy - d / 2, d), pen.at(Token::Paper));
    // The icon scales with the disc and is rounded to whole points: a disc of 34 gives 18.7, so
    // 19.
    add_glyph(icon_at(Icon::Add, pen.rgb(Token::Accent), std::round(0.55 * d), cx, cy));
}

void EditSpot::draw_outline(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    // The corners grow by 4 before the fitting, so the enlarged radii are still held to these
    // bounds.
    const pebble::Radii r = fitted(grown(radii_.value_or(habitat_radii(2, 0)), 4), w, h);
    const bool emphasised = focused_ || current_;
    const double line = emphasised ? 2.5 : 1.5;
    // The inset follows the line width, 0.75 or 1.25, so the thicker line grows inwards and its
    // outer edge stays on the bounds.
    const QPainterPath p = pebble::path(inset_rect(line / 2, w, h), r);
    // Keyboard emphasis outranks hover, so pointing at a focused mark does not dim its accent.
    // Emphasis also turns the dashes into a solid line.
    const QColor colour = emphasised ? pen.at(Token::Accent)
                          : hover_   ? pen.at(Token::InkSoft)
                                     : pen.at(Token::InkSoft, 0.7);
    show_stroke(*rim_, p, colour, line, !emphasised);
}

void EditSpot::draw_round(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    // At most 24 across and centred: in a 40 x 30 frame the disc begins at x 8, y 3.
    const double d = std::min({w, h, 24.0});
    const double x = (w - d) / 2;
    const double y = (h - d) / 2;
    const bool lit = hover_ || pressed_;
    show_fill(*shadow_, disc(x, y - 2, d), pen.at(Token::Cast));
    const bool remove = kind_.kind == Kind::Remove;
    // Hover or press turns the face from Paper to Ink. The Remove icon swaps its colour the other
    // way to stay visible, while the Tag icon keeps the accent on both.
    show_fill(*face_, disc(x, y, d), lit ? pen.at(Token::Ink) : pen.at(Token::Paper));
    face_->set_stroke(focused_ ? pen.at(Token::Accent) : pen.at(Token::Outline));
    face_->set_line_width(1.5);
    if (remove) {
        add_glyph(icon_at(Icon::Less, lit ? pen.rgb(Token::Paper) : pen.rgb(Token::Ink), 12, w / 2,
                          h / 2));
    } else {
        add_glyph(icon_at(Icon::YourDay, pen.rgb(Token::Accent), 13, w / 2, h / 2));
    }
}

void EditSpot::draw_pill(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    const pebble::Radii r = fitted(habitat_radii(0, 0), w, h);
    const QPainterPath p =
        pebble::path({0.75, 0.75, std::max(w - 1.5, 0.0), std::max(h - 1.5, 0.0)}, r);
    const bool idle = !hover_ && !focused_ && !current_;
    Rgb ink = pen.rgb(Token::Ink);
    // `second` is tested first, so such a pill is dashed and unfilled even when `first` is set as
    // well, in line with the accessible state.
    if (kind_.second) {
        show_stroke(*rim_, p, idle ? pen.at(Token::InkSoft, 0.6) : pen.at(Token::Accent), 1.5,
                    true);
        ink = pen.rgb(Token::InkSoft);
    } else if (kind_.first) {
        show_fill(*fill_, p, pen.mixed(Token::Paper, Token::Accent, palette.dark() ? 0.2 : 0.12));
        // The chosen pill is outlined already: the keyboard's focus widens it.
        show_stroke(*rim_, p, pen.at(Token::Accent), focused_ ? 2.5 : 1.5, false);
        ink = pen.rgb(Token::Accent);
    } else {
        show_fill(*fill_, p, pen.at(Token::Surface));
        if (!idle) {
            show_stroke(*rim_, p, pen.at(Token::Accent), 1.5, false);
        }
    }
    label_line_->set_style(pill_style());
    // A pocket's name alone reads in its own direction, as in its rename box.
    label_line_->set_rgb(base::shown_alone(label_), ink);
    // The limit must be set before the placing, which reads the width that results. In a pill 100
    // wide the text gets 78: a label of 40 starts at x 30, and one that fills the limit starts at
    // 11.
    label_line_->limit(w - 22);
    label_line_->place(std::max((w - label_line_->size().width()) / 2, 11.0), h / 2);
    label_line_->layer()->set_hidden(false);
}

void EditSpot::draw_entry(double w, double h) {
    // Without a row there are no text parts, so an Entry stays blank until `set_row`.
    if (!parts_) {
        return;
    }
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    // For this kind `second` means that the row can be chosen and `first` that it is chosen. A
    // disabled row ignores choice, focus and hover in its colours.
    const bool enabled = kind_.second;
    const bool chosen = kind_.first;
    const bool badged = !row_.badge.empty();
    const pebble::Radii r = fitted(habitat_radii(2, 0), w, h);
    const QPainterPath body =
        pebble::path({0.75, 0.75, std::max(w - 1.5, 0.0), std::max(h - 1.5, 0.0)}, r);
    // Here `rim_` carries both the row's fill and its line, which leaves `fill_`, one layer lower,
    // free for the shadow.
    rim_->set_hidden(false);
    rim_->set_path(body);
    if (enabled && (chosen || focused_ || hover_)) {
        rim_->set_fill(pen.mixed(badged ? Token::Paper : Token::Surface, Token::Accent,
                                 palette.dark() ? 0.16 : 0.09));
    } else if (!badged) {
        // A badged row that is not lit keeps the transparent fill from the reset and shows only
        // its thin outline.
        rim_->set_fill(pen.at(Token::Surface));
    }
    if (enabled && (chosen || focused_)) {
        rim_->set_stroke(pen.at(Token::Accent));
        rim_->set_line_width(1.5);
    } else if (badged) {
        rim_->set_stroke(pen.at(Token::InkSoft, 0.35));
        rim_->set_line_width(1.25);
    }
    if (enabled && !badged) {
        // The outline drawn 2 lower shows as a strip along the bottom edge. Disabled and badged
        // rows get none and so look flat.
        show_fill(*fill_, pebble::path({0, -2, w, h}, r), pen.at(Token::Cast));
    }
    const PickLines lines = pick_lines(row_, w);
    const double n = static_cast<double>(lines.title.size());
    const double top = h - 12;
    // A title line is 21 high and the block at least 30, the height of the disc: one line takes
    // 30, two take 42.
    const double tb = std::max(21 * n, 30.0);
    // The disc and its icons make one glyph.
    auto glyph = layer::Layer::make();
    glyph->set_frame({0, 0, w, h});
    // Centres the disc of 30 on the title block. With h 100 and one line, top is 88 and the disc
    // runs from 58 to 88.
    const double y0 = std::round(top - tb / 2 - 15);
    auto ring = ShapeLayer::make();
    ring->set_frame({0, 0, w, h});
    ring->set_path(pebble::path({12.5, y0 + 0.5, 29, 29}, fitted(habitat_radii(2, 0), 30, 30)));
    ring->set_fill(badged ? pen.at(Token::Surface) : pen.at(Token::Paper));
    if (row_.ring_dashed) {
        ring->set_stroke(pen.at(Token::InkSoft, 0.6));
        ring->set_line_width(1.2);
        ring->set_dashes({3, 3});
    }
    glyph->add(ring);
    const Rgb icon_ink = !enabled ? pen.rgb(Token::InkFaint)
                         : badged ? pen.rgb(Token::InkSoft)
                                  : pen.rgb(Token::Accent);
    // The disc spans x 12 to 42, so its centre is at 27, and 15 above `y0`.
    if (row_.icon) {
        glyph->add(icon_at(*row_.icon, icon_ink, 16, 27, y0 + 15));
    }
    const Rgb title_ink = !enabled ? pen.rgb(Token::InkFaint)
                          : badged ? pen.rgb(Token::InkSoft)
                                   : pen.rgb(Token::Ink);
    // A title shorter than the block is centred in it. In the example with h 100, `ty` is 83.5 and
    // the line's middle is 83.5 - 10.5 = 73, level with the centre of the disc.
    const double ty = top - (tb - 21 * n) / 2;
    std::vector<QPointF> points;
    for (std::size_t k = 0; k < lines.title.size(); ++k) {
        points.emplace_back(52, ty - (static_cast<double>(k) + 0.5) * 21);
    }
    parts_->title_text.show(lines.title, title_ink);
    parts_->title_text.place_at(points, w, h);
    parts_->title_text.layer()->set_hidden(false);
    // The text below starts 8 under the title block, at 50 in that example. A badge takes the next
    // 17, centred at 41.5, and the notes then begin at 33.
    double y1 = top - tb - 8;
    if (badged) {
        glyph->add(icon_at(Icon::Done, pen.rgb(Token::Accent), 12, 18, y1 - 8.5));
        parts_->badge_line.set_rgb(row_.badge, pen.rgb(Token::Accent));
        parts_->badge_line.place(28, y1 - 8.5);
        parts_->badge_line.layer()->set_hidden(false);
        y1 -= 17;
    }
    points.clear();
    for (std::size_t k = 0; k < lines.note.size(); ++k) {
        points.emplace_back(12, y1 - (static_cast<double>(k) + 0.5) * 17);
    }
    parts_->note_text.show(
        lines.note, enabled && row_.note_accent ? pen.rgb(Token::Accent) : pen.rgb(Token::InkSoft));
    parts_->note_text.place_at(points, w, h);
    parts_->note_text.layer()->set_hidden(false);
    // `add_glyph` keeps a single layer, so disc, icon and tick are gathered under one parent;
    // separate calls would leave only the last.
    add_glyph(glyph);
}

void EditSpot::draw_ghost(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    const pebble::Radii r = fitted(radii_.value_or(habitat_radii(2, 0)), w, h);
    const QPainterPath p = pebble::path(inset_rect(1, w, h), r);
    show_fill(*fill_, p, pen.at(Token::Surface));
    show_stroke(*rim_, p,
                focused_ || current_ ? pen.at(Token::Accent) : pen.at(Token::InkSoft, 0.55), 2,
                true);
    // Without a row the mark is just its dashed outline.
    if (!parts_) {
        return;
    }
    // Leaves 16 free on each side, and 0 rather than a negative limit in a very narrow mark.
    const double cut = std::max(w - 32, 0.0);
    const double cy = h / 2;
    parts_->title_line.set_rgb(row_.title, pen.rgb(Token::InkSoft));
    parts_->title_line.limit(cut);
    parts_->title_line.layer()->set_hidden(false);
    if (row_.note.empty()) {
        parts_->title_line.place(16, cy);
        return;
    }
    // With a note the two lines share the middle: in a mark 60 high the title sits at 40 and the
    // note at 20. Without one the title stands at 30.
    parts_->title_line.place(16, cy + 10);
    parts_->note_line.set_rgb(row_.note, pen.rgb(Token::InkSoft));
    parts_->note_line.limit(cut);
    parts_->note_line.place(16, cy - 10);
    parts_->note_line.layer()->set_hidden(false);
}

void EditSpot::draw_grip(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    const double d = std::min({w, h, 22.0});
    const double x = (w - d) / 2;
    const double y = (h - d) / 2;
    show_fill(*shadow_, disc(x, y - 2, d), pen.at(Token::Cast));
    show_fill(*face_, disc(x, y, d), pen.at(Token::Paper));
    face_->set_stroke(focused_ ? pen.at(Token::Accent) : pen.at(Token::Outline));
    face_->set_line_width(1.5);
    const double cx = w / 2;
    const double cy = h / 2;
    QPainterPath strokes;
    // Two parallel strokes rising to the right: a long one through the centre and a short one to
    // its lower right. The offsets are fixed, so the sign does not shrink with a smaller disc.
    strokes.moveTo(cx - 4.5, cy - 4.5);
    strokes.lineTo(cx + 4.5, cy + 4.5);
    strokes.moveTo(cx + 0.5, cy - 4.5);
    strokes.lineTo(cx + 4.5, cy - 0.5);
    auto glyph = ShapeLayer::make();
    glyph->set_frame({0, 0, w, h});
    glyph->set_path(strokes);
    // Only the strokes should show; the path encloses no area meant to be filled.
    glyph->set_fill(Qt::transparent);
    glyph->set_line_width(1.8);
    glyph->set_line_style(layer::LineCap::round, layer::LineJoin::round);
    const bool lit = hover_ || pressed_ || focused_ || current_;
    glyph->set_stroke(lit ? pen.at(Token::Accent) : pen.at(Token::InkSoft));
    add_glyph(glyph);
}

void EditSpot::draw_hollow(double w, double h) {
    const Palette palette = design::palette::for_view(this);
    const Pen pen{palette};
    const bool dark = palette.dark();
    const pebble::Radii r = fitted(radii_.value_or(habitat_radii(2, 0)), w, h);
    const QPainterPath p = pebble::path(inset_rect(1, w, h), r);
    // `first` picks the lit look, a half-clear accent tint with a dashed line; it returns early
    // and so has none of the sunken shading below.
    if (kind_.first) {
        QColor lit = pen.mixed(Token::Surface, Token::Accent, dark ? 0.2 : 0.12);
        lit.setAlphaF(0.55F);
        show_fill(*fill_, p, lit);
        show_stroke(*rim_, p, pen.at(Token::Accent), 2.5, true);
        return;
    }
    show_fill(*fill_, p, pen.at(Token::Cast, dark ? 0.42 : 0.24));
    QPainterPath band = p;
    // The second outline is the first moved down by 3, from y 1 to -2. Where just one of the two
    // covers, a strip 3 high remains under the upper edge, which reads as a shadow falling into
    // the hollow, and another along the bottom.
    band.addPath(pebble::path({1, -2, w - 2, h - 2}, r));
    show_fill(*shadow_, band, pen.at(Token::Cast, dark ? 0.378 : 0.204));
    // The strips depend on this rule: under non-zero, the overlap of the two outlines would be
    // filled as well and darken the whole place. The next restyle puts the rule back.
    shadow_->set_fill_rule(layer::FillRule::even_odd);
}

}  // namespace quenlo::ui::pocket::edit::spot
