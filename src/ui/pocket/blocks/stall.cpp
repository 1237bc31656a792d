/*
 * Lays out a grid of tiles, with art, a title and a subtitle, above a flow of action buttons. The
 * constructor fixes the number of tiles and buttons; show() fills them, wire() connects them to a
 * context, and place() computes the sizes that the hover buttons rely on. A tile's own buttons are
 * made at its first hover or focus. Pictures are decoded on a worker thread and come back through
 * took() on the main thread, so a tile can be shown and placed before its picture exists.
 */
#include "ui/pocket/blocks/stall.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card_switch.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/blocks/curves.hpp"
#include "ui/pocket/blocks/shared.hpp"
#include "ui/pocket/geometry.hpp"

namespace quenlo::ui::pocket::blocks {

namespace {

using design::icons::Icon;
using design::views::button::ButtonKind;
using design::views::button::PebbleButton;
using design::views::pebble_view::Pebble;

constexpr double ART = 54;
// A picture larger than this many pixels on a side is shown scaled down.
constexpr int PICTURE_MOST = 512;
// The rows that play the entrance: more than a panel shows at once.
constexpr std::size_t ENTERING_ROWS = 12;

// A disabled action's button does nothing.
std::function<void()> armed(const module::ui::CardAction& action, const panel::Context& context) {
    // Both are captured by copy, because the button keeps the function after the caller's
    // arguments are gone. The enabled flag is therefore the one at the time of arming; calling
    // armed() again picks up a new one.
    return [action, context] {
        if (action.enabled) {
            context.press(action.key);
        }
    };
}

bool is_document(const module::ui::Art& art) {
    return std::holds_alternative<module::ui::art::Document>(art);
}

// A picture file read and decoded (scaled down when large); null when it
// cannot be read. Run on a worker thread.
QImage picture_of(const QString& path) {
    QImage image(path);
    // One side over the limit is enough: 2048 by 1024 becomes 512 by 256. Smaller pictures are
    // never enlarged.
    if (!image.isNull() && (image.width() > PICTURE_MOST || image.height() > PICTURE_MOST)) {
        image =
            image.scaled(PICTURE_MOST, PICTURE_MOST, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

}  // namespace

QPainterPath drawing_path(const module::ui::Art& art, QSizeF size) {
    const double w = size.width();
    const double h = size.height();
    // The width between margins of 10. At w = 100 it is 80, so a document's first line runs from
    // 10 to 75.6 and the other two to 58.
    const double f = w - 20;
    QPainterPath p;
    std::visit(
        [&](const auto& kind) {
            using T = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<T, module::ui::art::Document>) {
                p.addPath(curves::segment(10, h - 12, 10 + 0.82 * f, h - 12));
                p.addPath(curves::segment(10, h - 20, 10 + 0.6 * f, h - 20));
                p.addPath(curves::segment(10, h - 28, 10 + 0.6 * f, h - 28));
            } else if constexpr (std::is_same_v<T, module::ui::art::Folder>) {
                const double x0 = (w - 34) / 2;
                const double y0 = (h - 24) / 2;
                // The body, with the tab added at its upper left by the next line.
                p.addRect(x0, y0, 34, 22);
                p.addRect(x0, y0 + 20, 14.28, 6);
            } else if constexpr (std::is_same_v<T, module::ui::art::Link>) {
                p.moveTo(w / 2 - 9, h / 2 - 9);
                p.lineTo(w / 2 + 9, h / 2 + 9);
                p.moveTo(w / 2 + 1, h / 2 + 9);
                p.lineTo(w / 2 + 9, h / 2 + 9);
                p.lineTo(w / 2 + 9, h / 2 + 1);
            } else if constexpr (std::is_same_v<T, module::ui::art::Other>) {
                p.addPath(curves::segment(10, h - 16, 10 + 0.78 * f, h - 16));
                p.addPath(curves::segment(10, h - 26, 10 + 0.5 * f, h - 26));
            }
        },
        art);
    return p;
}

// The surface stays null here; StallView's constructor sets it right after making the tile, before
// show() or wire() use it.
StallView::Tile::Tile(Pebble* p)
    : pebble(p),
      art_view(layer::Layer::make()),
      picture(layer::ImageLayer::make()),
      drawing(layer::ShapeLayer::make()),
      glyph(styles::tag(), Token::Alert, design::views::label::Wrap::one_line),
      title(styles::line(4), Token::Ink, design::views::label::Wrap::one_line),
      subtitle(styles::mono_label(), Token::InkSoft, design::views::label::Wrap::one_line),
      badge(layer::Layer::make()),
      surface(nullptr),
      art(module::ui::art::Other{}) {}

StallView::StallView(QWidget* container, const module::ui::block::Stall& stall)
    : KindView(container) {
    for (std::size_t i = 0; i < stall.tiles.size(); ++i) {
        auto* pebble =
            Pebble::make(this, {0, 0, 1, 1}, 1, static_cast<int>(i % 3), Token::Surface, 1);
        auto tile = std::make_unique<Tile>(pebble);
        layer::quietly([&] {
            tile->art_view->set_anchor({0, 0});
            tile->art_view->set_corner_radius(12);
            // The picture fills the art area and may overflow it, so the art view clips it to the
            // rounded corners.
            tile->art_view->set_masks_to_bounds(true);
            tile->picture->set_anchor({0, 0});
            tile->picture->set_gravity(layer::Gravity::resize_aspect_fill);
            tile->drawing->set_anchor({0, 0});
            tile->drawing->set_line_style(layer::LineCap::round, layer::LineJoin::round);
            tile->art_view->add(tile->picture);
            tile->art_view->add(tile->drawing);
            tile->art_view->add(tile->glyph.layer());
            tile->badge->set_anchor({0, 0});
            tile->badge->set_corner_radius(3);
            auto& layer = pebble->content();
            layer.add(tile->art_view);
            layer.add(tile->title.layer());
            layer.add(tile->subtitle.layer());
            layer.add(tile->badge);
        });
        tile->surface = design::views::card_switch::CardSwitch::make(
            pebble, design::views::card_switch::Role::button);
        // Kept for make_buttons(), which runs later, when the stall passed in here may be gone.
        tile->actions = stall.tiles[i].actions;
        tiles_.push_back(std::move(tile));
    }
    for (const module::ui::CardAction& action : stall.actions) {
        buttons_.push_back(panel::button(this, ButtonKind::Small, action));
    }
    set_accessible(QAccessible::Grouping, QString());
    restyle();
}

void StallView::show(const module::ui::block::Stall& stall) {
    for (std::size_t i = 0; i < std::min(tiles_.size(), stall.tiles.size()); ++i) {
        Tile& tile = *tiles_[i];
        const module::ui::StallTile& t = stall.tiles[i];
        tile.title.set_text(t.title);
        tile.subtitle.set_text(t.subtitle);
        layer::quietly([&] { tile.badge->set_hidden(t.badge == 0); });
        layer::quietly([&] { tile.pebble->content().set_opacity(t.dimmed != 0 ? 0.5 : 1); });
        tile.surface->set_spoken(t.title + ", " + t.subtitle, false);
        const QString help = QString::fromStdString(t.help);
        if (tile.surface->toolTip() != help) {
            tile.surface->setToolTip(help);
            tile.surface->setAccessibleDescription(help);
        }
        // The buttons made at the first hover stay as many as the tile's first actions.
        for (std::size_t k = 0; k < std::min(tile.actions.size(), t.actions.size()); ++k) {
            // Keeps the copy current, so buttons made at a later hover start with the newest
            // actions.
            tile.actions[k] = t.actions[k];
        }
        for (std::size_t k = 0; k < std::min(tile.buttons.size(), t.actions.size()); ++k) {
            tile.buttons[k]->set_spoken(t.actions[k].label);
        }
        tile.art = t.art;
        const auto* art = std::get_if<module::ui::art::Picture>(&t.art);
        const QString path =
            art != nullptr ? QFile::decodeName(QByteArray::fromStdString(art->path)) : QString();
        // An unchanged path keeps the picture already there. A new one gets the cached image, or
        // an empty one until took() delivers it.
        if (path != tile.picture_path) {
            tile.picture_path = path;
            const QImage image = path.isEmpty() ? QImage() : picture(path);
            layer::quietly([&] { tile.picture->set_contents(image); });
        }
        // Read back from the layer, since with an unchanged path the image may have arrived
        // through took() rather than here.
        tile.has_picture = !tile.picture->model().contents.isNull();
        layer::quietly([&] { tile.picture->set_hidden(!tile.has_picture); });
        const auto* document = std::get_if<module::ui::art::Document>(&t.art);
        tile.glyph.set_text(document != nullptr ? document->label : std::string());
        tile.glyph.set_hidden(document == nullptr || document->label.empty());
        // Comes after art and has_picture are set, because it chooses colours and hides the
        // drawing by them.
        paint_art(tile, palette::for_view(this));
    }
    titles_.resize(buttons_.size());
    for (std::size_t k = 0; k < std::min(buttons_.size(), stall.actions.size()); ++k) {
        panel::dress(*buttons_[k], stall.actions[k]);
        // The full title is kept because place() may cut the button's own; a wider placement can
        // then start again from the whole text.
        titles_[k] = buttons_[k]->button_content().title;
    }
}

void StallView::wire(const module::ui::block::Stall& stall, const panel::Context& context) {
    // Stored for the buttons that do not exist yet; make_buttons() arms them with it. The buttons
    // already made are armed again in the loop below.
    context_ = context;
    for (std::size_t i = 0; i < std::min(tiles_.size(), stall.tiles.size()); ++i) {
        Tile& tile = *tiles_[i];
        const module::ui::StallTile& t = stall.tiles[i];
        for (std::size_t k = 0; k < std::min(tile.buttons.size(), t.actions.size()); ++k) {
            tile.buttons[k]->set_action(armed(t.actions[k], context));
        }
        // The tile is held by a unique_ptr, so its address stays the same even if the vector moves
        // its elements. The key is copied because the stall belongs to the caller.
        Tile* shown_tile = &tile;
        const module::ControlKey key = t.key;
        tile.surface->set_handlers(
            [shown_tile, this](const design::views::skin::Flags& flags) {
                shown_tile->pebble->skin().show(flags, {2, 1, true}, palette::for_view(this).dark(),
                                                true);
                // Focus counts as well as hover, so the buttons can also be reached from the
                // keyboard.
                const bool shown = flags.hovered != 0 || flags.focused != 0;
                if (shown) {
                    // Must come before the loop: it creates the buttons hidden, and the loop then
                    // shows them. On later calls it returns at once.
                    make_buttons(*shown_tile);
                }
                for (PebbleButton* b : shown_tile->buttons) {
                    b->setVisible(shown);
                }
            },
            [context, key] { context.press(key); });
    }
    for (std::size_t k = 0; k < std::min(buttons_.size(), stall.actions.size()); ++k) {
        buttons_[k]->set_action(armed(stall.actions[k], context));
    }
}

void StallView::make_buttons(Tile& tile) {
    if (!tile.buttons.empty()) {
        return;
    }
    for (const module::ui::CardAction& action : tile.actions) {
        // An icon number that is absent or out of range falls back to Close, so the cast never
        // yields a value outside the enum.
        const Icon icon = action.icon && *action.icon < design::icons::ICON_COUNT
                              ? static_cast<Icon>(*action.icon)
                              : Icon::Close;
        auto* b = PebbleButton::icon_only(tile.pebble, icon, action.label);
        b->setToolTip(QString::fromStdString(action.label));
        b->set_spoken(action.label);
        // Before wire() there is no context; the buttons are then left unarmed, and wire() arms
        // them when it runs.
        if (context_) {
            b->set_action(armed(action, *context_));
        }
        b->hide();
        tile.buttons.push_back(b);
    }
    // The position needs inner_width_ and tile_height_, which place() sets. If it has not run yet,
    // it will place these buttons itself.
    if (placed_) {
        place_buttons(tile);
    }
}

void StallView::place_buttons(Tile& tile) {
    // Starts at the art's right edge and walks left, last action first, so the actions still read
    // left to right. With an inner width of 150 and two buttons 24 wide, the left edges are 128
    // and then 100. Their tops sit 10 points below the tile's top.
    double pen = inner_width_ + 6;
    for (auto it = tile.buttons.rbegin(); it != tile.buttons.rend(); ++it) {
        PebbleButton* button = *it;
        const QSizeF s = button->size();
        pen = pen - 4 - s.width();
        place_child(button, up_rect({pen, tile_height_ - 6 - 4 - s.height(), s.width(), s.height()},
                                    tile_height_));
    }
}

// Returns the cached image, or an empty one after starting a read. A failed read is cached as a
// null image too, so this view does not try that file again.
QImage StallView::picture(const QString& path) {
    if (const auto found = pictures_.find(path); found != pictures_.end()) {
        return found->second;
    }
    // The insert succeeds for the first request alone, so tiles sharing a path cause a single
    // read.
    if (reading_.insert(path).second) {
        // Decoding a picture may take a while: never on the main thread.
        QThreadPool::globalInstance()->start([path, view = QPointer<StallView>(this)] {
            QImage image = picture_of(path);
            // Posted to the application object rather than the view, because the view may be
            // destroyed while the worker runs. The QPointer is tested on the main thread, where
            // the view lives, so it cannot vanish between the test and the call.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [path, view, image = std::move(image)] {
                    if (view) {
                        view->took(path, image);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    return {};
}

void StallView::took(const QString& path, const QImage& image) {
    reading_.erase(path);
    pictures_[path] = image;
    const palette::Palette p = palette::for_view(this);
    for (const auto& tile : tiles_) {
        // A tile may have moved on to another path during the read, and several tiles may wait for
        // the same one; the path decides, not who asked. The image stays cached even if no tile
        // wants it now.
        if (tile->picture_path != path) {
            continue;
        }
        tile->has_picture = !image.isNull();
        layer::quietly([&] {
            tile->picture->set_contents(image);
            tile->picture->set_hidden(!tile->has_picture);
        });
        paint_art(*tile, p);
    }
}

void StallView::paint_art(Tile& tile, const palette::Palette& window_palette) {
    // A document keeps its light paper in the dark.
    palette::Palette p = window_palette;
    // Must come before any colour is taken from p, so that the paper and the glyph both use the
    // light mode.
    if (is_document(tile.art)) {
        p.mode = palette::Mode::Light;
    }
    const Rgb ink = p.rgb(Token::Accent);
    layer::quietly([&] {
        tile.art_view->set_background(
            p.color(is_document(tile.art) ? Token::Paper : Token::Raised));
        // The drawing gives way to a loaded picture. took() calls this again after the picture
        // arrives, which is what updates it.
        tile.drawing->set_hidden(tile.has_picture);
        const bool folder = std::holds_alternative<module::ui::art::Folder>(tile.art);
        const bool link = std::holds_alternative<module::ui::art::Link>(tile.art);
        // A folder is filled without an outline, a link is a thin accent stroke, and the remaining
        // kinds get thick, faint lines.
        tile.drawing->set_fill(folder ? ink.qcolor() : QColor(Qt::transparent));
        tile.drawing->set_stroke(folder ? QColor(Qt::transparent)
                                 : link ? ink.qcolor()
                                        : p.color(Token::InkSoft, 0.45));
        tile.drawing->set_line_width(folder ? 0 : link ? 1.6 : 3);
        tile.glyph.restyle(p);
    });
}

double StallView::place(double x, double y, double w) {
    // At 360 there are three columns of floor((360 - 16) / 3) = 114; at 359 there are two of 175.
    const std::size_t c = w >= 360 ? 3 : 2;
    const double l = std::floor((w - 8 * static_cast<double>(c - 1)) / static_cast<double>(c));
    const double m = std::max(l - 12, 0.0);
    double d = 78;
    if (!tiles_.empty()) {
        // The first tile's text heights set the height of every tile. The 78 is 6 above the art,
        // 54 of art, 8 below it and 10 under the subtitle: texts of 21 and 14 give 113.
        d = std::ceil(tiles_[0]->title.fit(m).height() + tiles_[0]->subtitle.fit(m).height() + 78);
    }
    const std::size_t n = tiles_.size();
    // Rounds up: seven tiles in three columns need three rows.
    const std::size_t rows = (n + c - 1) / c;
    const double g =
        d * static_cast<double>(rows) + 8 * static_cast<double>(rows > 0 ? rows - 1 : 0);
    std::vector<double> widths;
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        // A button too long for a row of its own is cut.
        widths.push_back(panel::fit_title(*buttons_[k], titles_[k], w));
    }
    const auto flowed = panel::flow(widths, w);
    const auto k = static_cast<double>(flowed.size());
    // Rows of 28 with 8 between them, and 12 above the first: two rows add 56 + 12 + 8 = 76.
    // Without buttons nothing is added, not even the 12.
    const double b = buttons_.empty() ? 0 : 28 * k + 12 + 8 * (k - 1);
    const double t = std::ceil(g + b);
    // Taken before placed_ is set below, so the entrance plays at the first placement and not at
    // later resizes.
    const bool entering = !placed_ && !reduced();
    // Both are stored before the loop because place_buttons() reads them, here and at a later
    // hover.
    inner_width_ = m;
    tile_height_ = d;
    for (std::size_t i = 0; i < n; ++i) {
        Tile& tile = *tiles_[i];
        const std::size_t column = i % c;
        const std::size_t row = i / c;
        // The rectangle is worked out from the bottom of the whole height t, then turned over by
        // up_rect(). Row 0 is therefore the highest.
        place_child(tile.pebble,
                    up_rect({static_cast<double>(column) * (l + 8),
                             std::round(t - (d + 8) * static_cast<double>(row) - d), l, d},
                            t));
        const QRectF art(6, std::round(d - 6 - ART), m, ART);
        layer::quietly([&] {
            tile.art_view->set_bounds({0, 0, m, ART});
            tile.art_view->set_position(art.topLeft());
            tile.picture->set_bounds({0, 0, m, ART});
            tile.drawing->set_bounds({0, 0, m, ART});
            // Rebuilt at each placement, as the path depends on both the tile's art and the width
            // m.
            tile.drawing->set_path(drawing_path(tile.art, {m, ART}));
        });
        // Held 8 points inside both sides of the art.
        const QSizeF glyph = tile.glyph.fit(std::max(m - 16, 0.0));
        tile.glyph.set_origin({m - glyph.width() - 8, 6});
        const QSizeF title = tile.title.fit(m - 8);
        tile.title.set_origin({10, std::round(d - 68 - title.height())});
        // The badge's visibility was set by show(). A visible one takes 6 points and a gap of 5,
        // so the subtitle moves right by 11 and loses the same width.
        const bool badged = !tile.badge->model().hidden;
        const double j = badged ? 11 : 0;
        const QSizeF sub = tile.subtitle.fit(std::max(m - 8 - j, 0.0));
        const double sub_y = std::round(d - (title.height() + 68) - sub.height());
        tile.subtitle.set_origin({10 + j, sub_y});
        layer::quietly([&] { tile.badge->set_frame({10, sub_y + (sub.height() - 6) / 2, 6, 6}); });
        place_child(tile.surface, {0, 0, l, d});
        place_buttons(tile);
        // Rows below the first screenful come in already there: their delays
        // would keep hundreds of animations ticking for seconds out of sight.
        if (entering && row < ENTERING_ROWS) {
            // Tiles on the same diagonal start together: row 1, column 2 and row 2, column 1 both
            // wait 0.41 s.
            const double delay = 0.26 + 0.05 * static_cast<double>(row + column);
            auto& layer = tile.pebble->content();
            ease_in(layer, "opacity", 0, 1.0, 0.16, delay);
            spring_in(layer, "transform.translation.y", 12, 0, 0.42, 0.62, delay);
            spring_in(layer, "transform.rotation.z", 0.035, 0, 0.42, 0.62, delay);
        }
    }
    placed_ = true;
    for (std::size_t j = 0; j < flowed.size(); ++j) {
        double bx = 0;
        for (const std::size_t index : flowed[j]) {
            PebbleButton* button = buttons_[index];
            const double bw = widths[index];
            // The last button goes to the right edge if it shares its row; alone, it stays at the
            // left.
            const bool last_not_alone = index + 1 == buttons_.size() && flowed[j].size() > 1;
            const double at = last_not_alone ? w - bw : bx;
            // Rows step by 36, the height of 28 plus the gap of 8, matching the height added to t
            // above.
            place_child(button, {at, g + 12 + 36 * static_cast<double>(j), bw, 28});
            bx += bw + 8;
        }
    }
    return frame_at(x, y, w, t);
}

void StallView::paint(const palette::Palette& p) {
    for (const auto& tile : tiles_) {
        tile->title.restyle(p);
        tile->subtitle.restyle(p);
        tile->badge->set_background(p.color(Token::Gold));
        // The art goes through paint_art() because its colours depend on the tile's kind, and a
        // document swaps the palette's mode.
        paint_art(*tile, p);
    }
}

}  // namespace quenlo::ui::pocket::blocks
