/*
 * Lays out meters as tiles, two to a row, with a last odd one across the full width. The
 * constructor makes one tile per meter and their number stays fixed; show fills them by index with
 * texts, bar values and the spoken label. place measures a whole row before it positions anything
 * in it, since both tiles take the height of the taller, and records each row's lower edge for
 * line_ends.
 */
#include "ui/pocket/blocks/meters.hpp"

#include <algorithm>
#include <cmath>

#include "ui/design/icons.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {
using design::views::pebble_view::Pebble;
}  // namespace

std::optional<std::uint8_t> meter_icon(const module::ui::Meter& meter) {
    // A code that passes is below ICON_COUNT, which the constructor relies on when it casts the
    // result to Icon.
    if (meter.mark == 0 || meter.mark >= design::icons::ICON_COUNT) {
        return std::nullopt;
    }
    return meter.mark;
}

MetersBlock::Tile::Tile(Pebble* p)
    : pebble(p),
      title(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line),
      value(styles::line(4), Token::Ink, design::views::label::Wrap::one_line),
      caption(styles::small(), Token::InkSoft, design::views::label::Wrap::one_line),
      bar(p->content()) {}

MetersBlock::MetersBlock(QWidget* container, const std::vector<module::ui::Meter>& meters)
    : KindView(container) {
    for (std::size_t i = 0; i < meters.size(); ++i) {
        auto* pebble =
            Pebble::make(this, {0, 0, 1, 1}, 2, static_cast<int>((i + 1) % 3), Token::Surface, 0);
        auto tile = std::make_unique<Tile>(pebble);
        // Bars further down the list wait longer: 0.15 for the first, 0.21 for the second, 0.27
        // for the third.
        tile->bar.delay = static_cast<double>(i) * 0.06 + 0.15;
        layer::quietly([&] {
            if (const auto icon = meter_icon(meters[i])) {
                tile->icon = design::icons::layer(static_cast<design::icons::Icon>(*icon),
                                                  palette::current().rgb(Token::InkSoft), 15);
                tile->icon->set_anchor({0, 0});
                pebble->content().add(tile->icon);
            }
            for (design::views::label::Label* label :
                 {&tile->title, &tile->value, &tile->caption}) {
                pebble->content().add(label->layer());
            }
        });
        tiles_.push_back(std::move(tile));
    }
    // Comes last because paint walks tiles_, which is empty before the loop.
    restyle();
}

void MetersBlock::show(const module::ui::block::Meters& b) {
    const std::vector<module::ui::Meter>& meters = b.meters;
    // No tile is added or removed here: meters past the last tile are left out, and tiles past the
    // last meter keep what they had.
    for (std::size_t i = 0; i < std::min(tiles_.size(), meters.size()); ++i) {
        Tile& tile = *tiles_[i];
        const module::ui::Meter& m = meters[i];
        tile.title.set_text(m.title);
        tile.value.set_text(m.value);
        tile.caption.set_text(m.caption);
        tile.bar.set(m.style, m.tone, m.fraction);
        tile.pebble->set_label(QString::fromStdString(m.spoken()));
    }
}

double MetersBlock::place(double x, double y, double width) {
    // Two tiles with 8 between them: width 300 gives 146 each. The right one starts at width - w,
    // so a point lost to floor widens the gap and the outer edge stays flush: width 301 still
    // gives 146, with the second tile at 155.
    const double half = std::floor((width - 8) / 2);
    double top = 0;
    row_ends_.clear();
    for (std::size_t row = 0; row * 2 < tiles_.size(); ++row) {
        const std::size_t first = row * 2;
        const std::size_t count = std::min<std::size_t>(2, tiles_.size() - first);
        const double w = count == 1 ? width : half;
        const double m = std::max(w - 24, 0.0);
        struct Laid {
            double t;
            QSizeF title;
            QSizeF value;
            QSizeF caption;
            bool beside;
            double x;
        };
        std::vector<Laid> laid;
        double height = 0;
        for (std::size_t k = 0; k < count; ++k) {
            Tile& tile = *tiles_[first + k];
            Laid l{};
            l.title = tile.title.fit(std::max(tile.icon ? m - 21 : m, 0.0));
            l.t = l.title.height() > 15 ? l.title.height() : 15;
            l.caption = tile.caption.fit(m);
            l.value = tile.value.fit(m);
            // The caption stands beside the value only if both fit. In a tile 146 wide m is 122,
            // so value 60 and caption 50 need 118 with the gap and fit; otherwise the caption goes
            // underneath.
            l.beside = tile.value.natural_width() + 8 + l.caption.width() <= m;
            const double x_height = l.beside ? std::max(l.value.height(), l.caption.height())
                                             : l.value.height() + l.caption.height();
            l.x = x_height;
            // Title 15 and value 17 with a caption of 14 beside it make 72; with the caption
            // underneath, 86.
            height = std::max(height, 12 + l.t + 2 + x_height + 8 + 6 + 12);
            laid.push_back(l);
        }
        for (std::size_t k = 0; k < count; ++k) {
            Tile& tile = *tiles_[first + k];
            const Laid& l = laid[k];
            const double left = k == 0 ? 0 : width - w;
            place_child(tile.pebble, {left, top, w, height});
            const double h = height;
            layer::quietly([&] {
                if (tile.icon) {
                    tile.icon->set_position(from_top(12, 12 + (l.t - 15) / 2, 15, h));
                }
            });
            tile.title.set_origin(from_top(tile.icon ? 33 : 12, 12 + (l.t - l.title.height()) / 2,
                                           l.title.height(), h));
            tile.value.set_origin(from_top(12, l.t + 14, l.value.height(), h));
            if (l.beside) {
                // Lines up the lower edges, then lifts the caption by 1: value 17 and caption 14
                // put it 2 below the value's top.
                tile.caption.set_origin(
                    from_top(l.value.width() + 20,
                             l.t + 14 + std::max(l.value.height() - l.caption.height(), 0.0) - 1,
                             l.caption.height(), h));
            } else {
                tile.caption.set_origin(
                    from_top(12, l.t + 14 + l.value.height(), l.caption.height(), h));
            }
            // Counted from the bottom of the tile, so the bars of a row stand level even when one
            // title or caption is taller.
            if (tile.bar.set_frame({12, 12, m, 6})) {
                tile.bar.draw();
            }
        }
        // Includes y, so the edges are in the coordinates place was called with, not the block's
        // own.
        row_ends_.push_back(y + top + height);
        top += height + 8;
    }
    // Takes off the gap after the last row; with no tiles top is 0, and max keeps the total from
    // being -8.
    const double total = std::max(top - 8, 0.0);
    return frame_at(x, y, width, total);
}

std::vector<double> MetersBlock::line_ends() const {
    // Before the first place, or with no tiles, there are no rows to report and the base class
    // answers.
    return row_ends_.empty() ? BlockView::line_ends() : row_ends_;
}

void MetersBlock::paint(const design::palette::Palette& palette) {
    for (const auto& tile : tiles_) {
        for (design::views::label::Label* label : {&tile->title, &tile->value, &tile->caption}) {
            label->restyle(palette);
        }
        if (tile->icon) {
            design::icons::recolor(*tile->icon, palette.rgb(Token::InkSoft));
        }
        tile->bar.restyle(palette);
    }
}

}  // namespace quenlo::ui::pocket::blocks
