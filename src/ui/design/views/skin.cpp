/*
 * Builds and moves the layers behind a pebble-shaped control, and measures, cuts and places single
 * lines of text. In Skin, shape sets rectangles and paths, paint the colours and show the state;
 * the root holds the cast and the body side by side, so the springs move the body with its fill
 * and rings while the cast stays put. Line keeps its full text apart from what its layer shows:
 * set_rgb measures it, limit may cut it through cut_to, and place relies on the size and reach
 * they leave behind. Direct layer changes run inside quietly; springs and colour eases do not.
 */
#include "ui/design/views/skin.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/design/spring.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::skin {

namespace {

// Under this rule a path of two nested outlines fills just the band between them, whichever way
// each runs.
std::shared_ptr<layer::ShapeLayer> even_odd() {
    auto l = layer::ShapeLayer::make();
    l->set_fill_rule(layer::FillRule::even_odd);
    return l;
}

void add_ease(layer::ShapeLayer& target, Rgb from, Rgb to, double hold, double start,
              double duration) {
    auto ease = layer::KeyframeAnimation::make(
        "fillColor", {from.qcolor(), from.qcolor(), to.qcolor(), to.qcolor()}, duration);
    // With hold 0.2, start 0.5 and a duration of 2 s, `from` shows for 0.4 s and the change ends
    // at 1 s. A start before the hold is raised to it, which makes the change a jump and keeps the
    // times in order.
    ease->key_times = {0, hold, std::max(hold, start), 1};
    target.add_animation(ease, "fillColor");
}

}  // namespace

Skin::Skin(layer::Layer& view_layer)
    : root_(layer::Layer::make()),
      cast_(layer::ShapeLayer::make()),
      body_(layer::Layer::make()),
      fill_(layer::ShapeLayer::make()),
      rim_(even_odd()),
      ring_(even_odd()),
      outline_(even_odd()) {
    quietly([&] {
        ring_->set_hidden(true);
        outline_->set_hidden(true);
        // The order of adding is the order of drawing: the cast lies beneath the body, and the
        // rings above the fill and rim.
        root_->add(cast_);
        root_->add(body_);
        body_->add(fill_);
        body_->add(rim_);
        body_->add(ring_);
        body_->add(outline_);
        view_layer.insert(root_, 0);
    });
}

Skin::~Skin() {
    // The view's layer was given the root, so without this the skin's layers would stay in its
    // tree after the skin is gone.
    quietly([&] { root_->remove_from_parent(); });
}

void Skin::shape(const QRectF& frame, const QRectF& body_rect, const pebble::Radii& radii,
                 const Cast& cast, const Rim& rim) {
    quietly([&] {
        root_->set_frame(frame);
        const QRectF bounds(0, 0, body_rect.width(), body_rect.height());
        // Bounds and centre are set rather than a frame, which keeps the body's rectangle apart
        // from the scale, shift and turn that show() puts on its transform.
        body_->set_bounds(bounds);
        body_->set_position(body_rect.center());
        const QPainterPath path = pebble::path(bounds, radii);
        fill_->set_frame(bounds);
        fill_->set_path(path);
        cast_->set_path(path);
        const bool no_cast = cast.style == CastStyle::None;
        // The y axis points up, so the cast moves down by a negative offset. It is placed in the
        // root, beside the body, hence body_rect and not `bounds`.
        cast_->set_frame(no_cast ? body_rect : body_rect.translated(0, -cast.depth));
        cast_->set_hidden(no_cast);
        for (auto* l : {rim_.get(), ring_.get(), outline_.get()}) {
            l->set_frame(bounds);
        }
        if (rim.token) {
            rim_->set_path(pebble::ring(bounds, radii, rim.offset, rim.width));
        }
        rim_->set_hidden(!rim.token);
        ring_->set_path(pebble::ring(bounds, radii, 2, 2));
        // The offset of 4 is the ring's offset plus its width, 2 + 2; change them together.
        outline_->set_path(pebble::ring(bounds, radii, 4, 1));
    });
}

void Skin::paint(const palette::Palette& palette, palette::Token fill, const Cast& cast,
                 const Rim& rim) {
    quietly([&] {
        fill_->set_fill(palette.color(fill));
        if (cast.style != CastStyle::None) {
            cast_->set_fill(palette.color(cast.token));
        }
        if (rim.token) {
            rim_->set_fill(palette.color(*rim.token));
        }
        ring_->set_fill(palette.color(palette::Token::Highlight));
        outline_->set_fill(palette.color(palette::Token::OnHighlight));
        // The ring's own hidden flag tells whether the control has focus, so a switch between dark
        // and light updates the outline without needing the flags again.
        outline_->set_hidden(palette.dark() || ring_->model().hidden);
    });
}

void Skin::show(Flags flags, const Motion& motion, bool dark, bool animated) {
    const bool disabled = flags.disabled != 0;
    // Disabled overrides press and hover, and a squash overrides hover. Where the motion has no
    // squash, a pressed control that is hovered keeps its lift and tilt.
    const bool squash = flags.pressed != 0 && !disabled && motion.squash;
    const bool hover = flags.hovered != 0 && !disabled && !squash;
    const double scale_x = squash ? 1.06 : 1;
    const double scale_y = squash ? 0.9 : 1;
    const double lift = hover ? motion.lift : 0;
    // The rotation is in radians: a tilt of 2 degrees becomes about 0.035.
    const double turn = hover ? motion.tilt * std::numbers::pi / 180 : 0;
    // A squashed or disabled body shows no cast; opacity is used here because shape() owns the
    // cast's hidden flag.
    const double cast_opacity = disabled || squash ? 0 : 1;
    const auto move = [animated](layer::Layer& l, std::string_view key, double to) {
        if (animated) {
            spring::animate(l, key, to, RESPONSE, DAMPING);
        } else {
            spring::set(l, key, to);
        }
    };
    move(*body_, "transform.scale.x", scale_x);
    move(*body_, "transform.scale.y", scale_y);
    move(*body_, "transform.translation.y", lift);
    move(*body_, "transform.rotation.z", turn);
    move(*cast_, "opacity", cast_opacity);
    quietly([&] {
        body_->set_opacity(disabled ? 0.5 : 1);
        const bool ring = flags.focused != 0 && !disabled;
        ring_->set_hidden(!ring);
        outline_->set_hidden(!(ring && !dark));
    });
}

void Skin::ease_fill(Rgb from, Rgb to, double hold, double start, double duration) {
    add_ease(*fill_, from, to, hold, start, duration);
}

void Skin::ease_cast(Rgb from, Rgb to, double hold, double start, double duration) {
    add_ease(*cast_, from, to, hold, start, duration);
    add_ease(*rim_, from, to, hold, start, duration);
}

Skin::ShownFill Skin::shown_fill_color() const {
    ShownFill out;
    const layer::Value shown = fill_->presentation_value("fillColor");
    // The value on screen can differ from the model while an ease runs. When it holds no colour,
    // the model's colour is given instead.
    if (const auto* colour = std::get_if<QColor>(&shown)) {
        out.colour = *colour;
    } else {
        out.colour = fill_->model().fill_color;
    }
    out.easing = fill_->animation("fillColor") != nullptr;
    return out;
}

Line::Line(typography::TextStyle style)
    : style_(std::move(style)), layer_(layer::TextLayer::make()) {}

Line::~Line() = default;

// Shows the whole text again, undoing an earlier limit, so a caller with limited room must call
// limit after it. The reach is stored before show_text, which sizes the layer with it.
void Line::set_rgb(std::string_view text, Rgb colour) {
    const auto attributes = style_.dictionary(colour.qcolor());
    const auto string = typography::TextStyle::string(style_.capitals, text, attributes);
    const QSizeF measured = string.size();
    natural_ = {std::ceil(measured.width()), std::ceil(measured.height())};
    const Reach r = reach(string);
    above_ = r.above;
    below_ = r.below;
    text_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    colour_ = colour;
    quietly([&] { layer_->set_color(colour.qcolor()); });
    show_text(text_, natural_);
}

void Line::limit(double width) {
    if (!colour_) {
        return;
    }
    const double w = std::floor(std::max(width, 0.0));
    if (natural_.width() <= w) {
        show_text(text_, natural_);
        return;
    }
    const auto attributes = style_.dictionary(colour_->qcolor());
    // Cuts from the full text_, not from what is shown, so a line that was cut grows back when the
    // room does.
    const QString shown = cut_to(text_, w, [&](const QString& c) {
        return typography::TextStyle::string(style_.capitals, c.toStdString(), attributes)
            .size()
            .width();
    });
    const auto string =
        typography::TextStyle::string(style_.capitals, shown.toStdString(), attributes);
    const Reach r = reach(string);
    above_ = r.above;
    below_ = r.below;
    const QSizeF measured = string.size();
    // The height does not drop below that of the whole text, even when the cut leaves nothing to
    // show.
    show_text(shown, {std::ceil(measured.width()),
                      std::max(natural_.height(), std::ceil(measured.height()))});
}

QString cut_to(const QString& text, double width,
               const std::function<double(const QString&)>& width_of) {
    const double w = std::floor(std::max(width, 0.0));
    if (std::ceil(width_of(text)) <= w) {
        return text;
    }
    // Cut only between whole characters (grapheme clusters): a letter keeps
    // its marks, an emoji sequence stays whole.
    std::vector<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary gives -1 past the end, which stops the loop; ends[n - 1] is then where the
    // first n characters stop.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        ends.push_back(at);
    }
    // The white space goes before the ellipsis is added: the first five characters of "Side entry"
    // become "Side…".
    const auto candidate = [&](std::size_t n) {
        QString cut = text.left(n == 0 ? 0 : ends[n - 1]);
        while (!cut.isEmpty() && cut.back().isSpace()) {
            cut.chop(1);
        }
        return cut + QChar(0x2026);
    };
    const auto fits = [&](std::size_t n) { return std::ceil(width_of(candidate(n))) <= w; };
    // The longest start that fits, by halving.
    std::size_t lo = 0;
    std::size_t hi = ends.size();
    while (lo < hi) {
        // lo is 0 or a count that fits, and counts above hi are ruled out, taking longer starts to
        // be wider. Rounding up matters: with lo 3 and hi 4, rounding down would try 3 again and
        // never end.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    // No character fits, so the result is empty rather than a lone ellipsis.
    return lo == 0 ? QString() : candidate(lo);
}

void Line::place(double x, double y) {
    const auto font = style_.font();
    const auto& m = font->metrics();
    const double height = size_.height() + above_ + below_;
    // y less half the capitals' height is the baseline; adding the ascent and the reach above
    // gives the top, and taking off the height the bottom. With y 39, capitals 10, ascent 14, no
    // reach and height 18, that is 34, 48 and 30. Needs the size from set_rgb or limit.
    const double bottom = y - m.cap_height / 2 + m.ascent + above_ - height;
    quietly([&] { layer_->set_frame({std::round(x), bottom, size_.width(), height}); });
}

QString Line::shown() const {
    return layer_->model().text;
}

void Line::show_text(const QString& shown, QSizeF size) {
    size_ = size;
    // The layer draws its first baseline half its line box's spare room
    // below the top: a box of the font's height plus the reach above twice
    // puts the baseline the reach and the ascent below the top.
    typography::TextStyle drawn = style_;
    const auto& m = style_.font()->metrics();
    // The descent is negative, so subtracting it adds the depth below the baseline.
    drawn.line_height = m.ascent - m.descent + 2 * above_;
    quietly([&] {
        layer_->set_style(drawn);
        layer_->set_text(shown);
        layer_->set_bounds({0, 0, size.width(), size.height() + above_ + below_});
    });
}

Reach reach(const typography::AttributedString& string) {
    if (!string.attributes.font) {
        return {};
    }
    const QRectF ink = string.ink();
    if (ink.isEmpty()) {
        return {};
    }
    const auto& m = string.attributes.font->metrics();
    // With y up, QRectF's bottom() is the highest ink and top() the lowest. Ink up to 15.3 over an
    // ascent of 14 reaches 2 points above; ink down to -4.5 under a descent of -4 reaches 1 below.
    return {std::ceil(std::max(ink.bottom() - m.ascent, 0.0)),
            std::ceil(std::max(m.descent - ink.top(), 0.0))};
}

double backing_scale(const QWidget* view) {
    if (view) {
        // The handle is null until the top-level widget has a native window, and the primary
        // screen then decides.
        if (const QWindow* window = view->window()->windowHandle()) {
            return window->devicePixelRatio();
        }
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->devicePixelRatio();
    }
    return 2;
}

}  // namespace quenlo::ui::design::views::skin
