/*
 * Draws one tile of the pocket row, either a pocket with its grid of cells and its name or the
 * dashed tile for a new one, and describes it to assistive tools. `shows_` is the single source:
 * `set_shows` stores it, then `redraw` and `spoken` read it. `redraw` rebuilds the layers under
 * `face_` from the current content, flags, palette and frame. Coordinates have their origin at the
 * bottom left, with y growing upward.
 */
#include "ui/detail/settings/pocket_pane/vignette.hpp"

#include <QAccessible>
#include <algorithm>
#include <cmath>

#include "base/outside_text.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::pocket_editor::vignette {

namespace {

using design::palette::Token;
namespace skin = design::views::skin;

constexpr double NAME_Y = 12.5;  // the name's cap middle above the bottom edge

QRectF q(const layout::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

std::shared_ptr<layer::ShapeLayer> shape(const QPainterPath& path, QColor fill) {
    auto l = layer::ShapeLayer::make();
    l->set_path(path);
    l->set_fill(fill);
    return l;
}

}  // namespace

// The schematic is inset by 4 at the left, right and top: it starts at height - 68 and is 64 tall,
// so it ends at height - 4. The strip below it holds the name.
layout::Rect schematic_of(double width, double height) {
    return {4, height - 68, width - 8, 64};
}

std::vector<layout::Rect> cells(const layout::Rect& r, int columns, int rows) {
    std::vector<layout::Rect> out;
    if (columns <= 0 || rows <= 0)
        return out;
    const double cw = (r.width - 14 - 3.0 * (columns - 1)) / columns;
    const double ch = (r.height - 14 - 1.5 - 3.0 * (rows - 1)) / rows;
    const double top = r.y + r.height;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            out.push_back({r.x + 7 + (cw + 3) * i, top - 7 - ch - (ch + 3) * j, cw, ch});
    return out;
}

Vignette::Vignette(QWidget* parent, Shows shows, std::size_t index)
    : Focusable(parent),
      face_(layer::Layer::make()),
      shows_(std::move(shows)),
      index_(index),
      name_(design::views::styles::caption()) {
    skin::quietly([&] { content().add(face_); });
}

Vignette* Vignette::make(QWidget* parent, Shows shows, std::size_t index) {
    auto* v = new Vignette(parent, std::move(shows), index);
    // The frame comes before the first drawing because `redraw` lays everything out from
    // `bounds()`.
    v->set_frame({0, 0, layout::VIGNETTE_W, layout::VIGNETTE_H});
    // Its own rings follow its outline.
    v->set_focus_ring({}, {}, false);
    design::palette::watch(v, [v] { v->redraw(); });
    // Passing the tile's own content back is fine, as the by-value parameter copies it before
    // `shows_` is assigned. This call makes the first drawing.
    v->set_shows(v->shows_);
    return v;
}

void Vignette::set_shows(Shows shows) {
    shows_ = std::move(shows);
    redraw();
    announce_changes();
}

// A pocket is spoken as a radio button whose checked state is `chosen`; the tile for a new one is
// a plain button. Content that is not a `Pocket` has to be a `New`, or `std::get` throws.
design::views::focusable::Spoken Vignette::spoken() const {
    design::views::focusable::Spoken s;
    if (const auto* pocket = std::get_if<Pocket>(&shows_)) {
        s.role = QAccessible::RadioButton;
        s.label = QString::fromStdString(pocket->name);
        s.value = pocket->chosen ? QStringLiteral("1") : QStringLiteral("0");
        s.checkable = true;
        s.checked = pocket->chosen;
    } else {
        s.role = QAccessible::Button;
        s.label = QString::fromStdString(std::get<New>(shows_).label);
    }
    return s;
}

void Vignette::redraw() {
    const design::palette::Palette p = design::palette::for_view(this);
    const QRectF b = bounds();
    const layout::Rect r = schematic_of(b.width(), b.height());
    const QRectF R = q(r);
    // The index picks one of three outlines in turn, so tiles 0 and 3 share a shape.
    const auto& radii = design::habitat::current().forms.pebbles[1][index_ % 3];
    const skin::Flags f = flags();
    const bool lit = f.hovered != 0 || f.pressed != 0;
    const auto* pocket = std::get_if<Pocket>(&shows_);
    const bool chosen = pocket != nullptr && pocket->chosen;
    skin::quietly([&] {
        face_->set_frame(b);
        // Everything is taken off and added again in drawing order, backgrounds first.
        // `cells_drawn_` restarts with it, or the count would grow with each redraw.
        face_->remove_all_sublayers();
        cells_drawn_ = 0;
        auto outline = shape(design::pebble::path(R, radii), Qt::transparent);
        if (pocket == nullptr) {
            outline->set_fill(lit ? p.color(Token::Surface) : QColor(Qt::transparent));
            outline->set_stroke(p.color(Token::InkSoft));
            outline->set_line_width(1.5);
            outline->set_dashes({4, 3});
            face_->add(outline);
            auto plus = design::icons::layer(design::icons::Icon::Add, p.rgb(Token::InkSoft), 18);
            plus->set_frame(
                {std::round(R.center().x() - 9), std::round(R.center().y() - 9), 18, 18});
            face_->add(plus);
        } else {
            outline->set_fill(p.color(Token::Surface));
            face_->add(outline);
            // Under the pointer the tile takes a tint of the accent: the
            // raised tone matches the page around it and would hide the tile.
            if (lit)
                face_->add(shape(design::pebble::path(R, radii),
                                 p.color(Token::Accent, p.dark() ? 0.2 : 0.12)));
            for (const layout::Rect& cell : cells(r, pocket->columns, pocket->rows)) {
                const QRectF c = q(cell);
                // The shadow is the same cell moved 1.5 down, added before the paper cell so that
                // only its lower edge shows.
                face_->add(
                    shape(design::pebble::path(c.translated(0, -1.5), design::pebble::uniform(3.5)),
                          p.color(Token::Cast)));
                face_->add(shape(design::pebble::path(c, design::pebble::uniform(3.5)),
                                 p.color(Token::Paper)));
                ++cells_drawn_;
            }
        }
        ringed_ = chosen;
        if (chosen) {
            auto ring = shape(design::pebble::ring(R, radii, 2, 2), p.color(Token::Accent));
            // The even-odd rule leaves the middle of the ring open; the tile inside would
            // otherwise be painted over.
            ring->set_fill_rule(layer::FillRule::even_odd);
            face_->add(ring);
        }
        if (f.focused != 0) {
            // The chosen ring has offset 2 and width 2, so the focus ring moves out to 4 to clear
            // it. The light palette's edge follows 2 further out, at 6 on a chosen tile and at 4
            // on any other.
            const double o = chosen ? 4 : 2;
            auto focus = shape(design::pebble::ring(R, radii, o, 2), p.color(Token::Highlight));
            focus->set_fill_rule(layer::FillRule::even_odd);
            face_->add(focus);
            if (!p.dark()) {
                auto edge =
                    shape(design::pebble::ring(R, radii, o + 2, 1), p.color(Token::OnHighlight));
                edge->set_fill_rule(layer::FillRule::even_odd);
                face_->add(edge);
            }
        }
        // A pocket's name alone reads in its own direction, as in its box.
        const std::string text =
            pocket != nullptr ? base::shown_alone(pocket->name) : std::get<New>(shows_).label;
        name_.set_style(design::views::styles::caption());
        name_.set_rgb(text, p.rgb(chosen ? Token::Accent : Token::Ink));
        // A chosen name gives up 16 for the check mark. In a tile 100 wide, `R` is 92 and the name
        // at most 76, so the mark starts at 4 + 76 + 8 = 88 and its 12 end exactly at 100. The
        // lower bound keeps the limit positive in a very narrow frame.
        name_.limit(std::max(chosen ? R.width() - 16 : R.width(), 1.0));
        name_.place(4, NAME_Y);
        face_->add(name_.layer());
        if (chosen) {
            auto done = design::icons::layer(design::icons::Icon::Done, p.rgb(Token::Accent), 12);
            // The mark follows the name's measured width, so text, style and limit must be set
            // before this.
            done->set_frame(
                {std::round(4 + name_.size().width() + 8), std::round(NAME_Y - 6), 12, 12});
            face_->add(done);
        }
    });
}

}  // namespace quenlo::ui::pocket_editor::vignette
