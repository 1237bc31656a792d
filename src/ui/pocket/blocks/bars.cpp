/*
 * Lays out labelled tiles two to a row, each showing either a bar or a small sketch of one or two
 * series. The tiles are made once; new content then fills them in place, and layout gives them
 * their sizes. A sketch needs both its series and its size, which may come in either order, so
 * both steps ask for a draw and it returns early until the two are there. Vertical positions count
 * upward from the bottom, so rows gathered from the top are subtracted from the total height.
 */
#include "ui/pocket/blocks/bars.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

// Starting at 0 makes an empty or wholly negative list give 0. A NaN sample is passed over, since
// std::max keeps its first argument then.
double largest(const std::vector<float>& values) {
    double most = 0;
    for (const float v : values) {
        most = std::max(most, static_cast<double>(v));
    }
    return unit(most);
}

constexpr double SKETCH = 24;
constexpr double BAR = 8;

}  // namespace

TraceLayers::TraceLayers(layer::Layer& parent)
    : view(layer::Layer::make()),
      upper(layer::ShapeLayer::make()),
      lower(layer::ShapeLayer::make()),
      base(layer::ShapeLayer::make()) {
    layer::quietly([&] {
        view->set_anchor({0, 0});
        view->set_bounds({0, 0, 1, 1});
        view->set_masks_to_bounds(true);
        for (const auto& s : {upper, lower, base}) {
            s->set_fill(Qt::transparent);
            view->add(s);
        }
        // Only the base line's anchor is fixed here; the two areas get theirs in FlatTile::draw,
        // where the height of the base is known.
        base->set_anchor({0, 0});
        parent.add(view);
    });
}

FlatTile::FlatTile(layer::Layer& parent, const module::ui::FlatBar& flat, double delay_seconds)
    : label(styles::tag(), Token::InkSoft, design::views::label::Wrap::one_line, flat.label),
      bar(parent),
      trace(parent),
      value(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line, flat.value),
      tone(flat.tone),
      delay(delay_seconds) {
    bar.delay = delay_seconds;
    layer::quietly([&] {
        parent.add(label.layer());
        parent.add(value.layer());
    });
}

// Needs a series and a trace view larger than 1 x 1, its starting size. Draws the paths anew on
// each call, but eases them in only once.
void FlatTile::draw() {
    const QSizeF size = trace.view->model().bounds.size();
    const double w = size.width();
    const double h = size.height();
    if (!series || w <= 1 || h <= 1) {
        return;
    }
    const auto& [up, down] = *series;
    const double mu = largest(up);
    const double ml = largest(down);
    double scale = 0;
    double base = 0;
    if (down.empty()) {
        // A single series stands on the bottom edge: at height 24 a sample of 1 rises 22.5 from a
        // base of 0.5.
        scale = h - 1.5;
        base = 0.5;
    } else {
        const double room = std::max(h - 2, 0.0);
        const double m = mu + ml;
        // Both series share one scale. At height 24 with peaks 0.6 and 0.3, room is 22 and scale
        // 22 / 1, so the base is round(6.6 + 1.1 + 1) = 9. Dividing by at least 1 keeps small
        // peaks small; peaks of 1 and 0.5 shrink to a scale of 14.67 to fit.
        scale = room / std::max(m, 1.0);
        base = std::round(ml * scale + (room - m * scale) / 2 + 1);
    }
    layer::quietly([&] {
        for (const auto& s : {trace.upper, trace.lower}) {
            // Anchors the areas on the base line, so the entrance's vertical scale grows them out
            // of it. The position uses the same point, which leaves the frame at 0, 0.
            s->set_anchor({0.5, h > 0 ? base / h : 0.5});
            s->set_bounds({0, 0, w, h});
            s->set_position({w / 2, base});
        }
        trace.upper->set_path(curves::area_to(curves::half_points(up, w, base, scale, 1), base));
        trace.lower->set_path(curves::area_to(curves::half_points(down, w, base, scale, -1), base));
        trace.base->set_path(curves::segment(0, base + 0.5, w, base + 0.5));
        trace.base->set_line_width(1);
    });
    if (!eased && up.size() >= 2) {
        // Set even when motion is reduced, so the entrance does not play later if that setting
        // changes.
        eased = true;
        if (!reduced()) {
            for (const auto& s : {trace.upper, trace.lower}) {
                ease_in(*s, "transform.scale.y", 0.05, std::nullopt, 0.6, delay);
                ease_in(*s, "opacity", 0, std::nullopt, 0.36, delay);
            }
        }
    }
    restyle(design::palette::current());
}

void FlatTile::restyle(const design::palette::Palette& p) {
    label.restyle(p);
    value.restyle(p);
    bar.restyle(p);
    layer::quietly([&] {
        trace.upper->set_fill(tint_fill(tone, p).qcolor_alpha(0.5));
        trace.lower->set_fill(token_ink(Token::Gold, p).qcolor_alpha(0.5));
        trace.base->set_stroke(p.color(Token::InkSoft, 0.35));
    });
}

// The number of tiles is fixed here, and show does not add any. Entrances follow one another by
// 0.06 seconds: 0.12, 0.18, 0.24.
BarsBlock::BarsBlock(QWidget* container, const std::vector<module::ui::FlatBar>& bars)
    : KindView(container) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        tiles_.push_back(
            std::make_unique<FlatTile>(content(), bars[i], static_cast<double>(i) * 0.06 + 0.12));
    }
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void BarsBlock::show(const module::ui::block::Bars& b) {
    const std::vector<module::ui::FlatBar>& bars = b.bars;
    QStringList spoken;
    // Stops at the shorter list: bars beyond the tiles are not shown, and tiles beyond the bars
    // keep what they had.
    for (std::size_t i = 0; i < std::min(tiles_.size(), bars.size()); ++i) {
        FlatTile& tile = *tiles_[i];
        const module::ui::FlatBar& b = bars[i];
        tile.label.set_text(b.label);
        tile.value.set_text(b.value);
        tile.tone = b.tone;
        const bool sketched = b.series.has_value();
        // Every tile owns both a bar and a trace; one is hidden, so a tile can change kind without
        // being rebuilt.
        layer::quietly([&] {
            tile.bar.root().set_hidden(sketched);
            tile.trace.view->set_hidden(!sketched);
        });
        if (sketched) {
            // Must be set before draw, which reads it. Before the first layout the view is still 1
            // x 1 and draw returns; place draws it later.
            tile.series = std::pair{b.series->samples, b.series->second};
            tile.draw();
            spoken << QString::fromStdString(b.series->caption);
        } else {
            // Also tells place to reserve the bar's height of 8 instead of the sketch's 24.
            tile.series.reset();
            tile.bar.set(0, b.tone, b.fraction);
            spoken << QString::fromStdString(b.label + ": " + b.value);
        }
    }
    setAccessibleName(spoken.join(QStringLiteral(". ")));
    restyle();
}

double BarsBlock::place(double x, double y, double width) {
    // Two columns at least 16 apart: a width of 300 gives two of 142, the second at 158. A width
    // of 301 still gives 142, with the odd point going to the gap.
    const double half = std::floor((width - 16) / 2);
    // Rows from the top: their height, and the tiles' sizes in them.
    struct Row {
        std::size_t first;
        std::size_t count;
        double c;
        double lh;
        double g;
        double vh;
    };
    std::vector<Row> rows;
    double total = 0;
    for (std::size_t first = 0; first < tiles_.size(); first += 2) {
        Row row{first, std::min<std::size_t>(2, tiles_.size() - first), 0, 0, 0, 0};
        // A last tile without a neighbour takes the whole width.
        row.c = row.count == 1 ? width : half;
        for (std::size_t k = 0; k < row.count; ++k) {
            FlatTile& tile = *tiles_[first + k];
            row.lh = std::max(row.lh, tile.label.fit(row.c).height());
            row.g = std::max(row.g, tile.series ? SKETCH : BAR);
            row.vh = std::max(row.vh, tile.value.fit(row.c).height());
        }
        // A row with label 14, bar 8 and value 12 is 14 + 6 + 8 + 6 + 12 = 46 high; two such rows
        // with 12 between them make 104.
        total += (rows.empty() ? 0 : 12) + row.lh + 6 + row.g + 6 + row.vh;
        rows.push_back(row);
    }
    const double h = total;
    double above = 0;
    for (const Row& row : rows) {
        for (std::size_t k = 0; k < row.count; ++k) {
            FlatTile& tile = *tiles_[row.first + k];
            const double tx = k == 0 ? 0 : std::round(width - row.c);
            tile.label.set_origin({tx, std::round(h - above - tile.label.size().height())});
            const double own = tile.series ? SKETCH : BAR;
            // The top edge of the tile's graphic. A bar beside a sketch is centred in the taller
            // row, (24 - 8) / 2 = 8 lower.
            const double v = h - (above + row.lh + 6 + std::round((row.g - own) / 2));
            if (tile.bar.set_frame({tx, std::round(v - BAR), row.c, BAR})) {
                tile.bar.draw();
            }
            // Read before the bounds are set, so the paths are rebuilt only when the size changes
            // and not on each layout.
            const QSizeF before = tile.trace.view->model().bounds.size();
            layer::quietly([&] {
                tile.trace.view->set_bounds({0, 0, row.c, SKETCH});
                tile.trace.view->set_position({tx, std::round(v - SKETCH)});
            });
            if (before != QSizeF(row.c, SKETCH)) {
                tile.draw();
            }
            tile.value.set_origin({tx, std::round(h - (above + row.lh + 6 + row.g + 6) -
                                                  tile.value.size().height())});
        }
        // Must add up the same heights and gaps as the total above, or the rows drift from the
        // frame's bottom edge.
        above += row.lh + 6 + row.g + 6 + row.vh + 12;
    }
    return frame_at(x, y, width, h);
}

void BarsBlock::paint(const design::palette::Palette& palette) {
    for (const auto& tile : tiles_) {
        tile->restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
