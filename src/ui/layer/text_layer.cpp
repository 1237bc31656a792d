/*
 * Splits text into shaped lines, then measures and paints them. measure() and draw() both go
 * through lines(), which shapes again only when the text, style or font differs from its last call
 * and keeps the result in mutable members. The setters write to the model and call changed() only
 * for a different value; the kept lines catch up at the next lines() call. draw() works from the
 * state it is given, while measure() and baseline_from_top() read the model.
 */
#include "ui/layer/text_layer.hpp"

#include <QPainter>
#include <algorithm>

#include "ui/layer/glyph_cache.hpp"
#include "ui/layer/render.hpp"

namespace quenlo::ui::layer {

void TextLayer::set_text(const QString& text) {
    if (model().text != text) {
        edit_model().text = text;
        changed();
    }
}

void TextLayer::set_style(const typography::TextStyle& style) {
    if (!(model().text_style == style)) {
        edit_model().text_style = style;
        changed();
    }
}

void TextLayer::set_alignment(TextAlignment alignment) {
    if (model().alignment != alignment) {
        edit_model().alignment = alignment;
        changed();
    }
}

// The returned reference holds only until a call with another text, style or font refills lines_.
const std::vector<TextLayer::Line>& TextLayer::lines(const State& s) const {
    // The font comes from the current habitat (and the fonts registered
    // now): a restyle after either changes it even when the style is equal.
    const auto font = s.text_style.font();
    if (cached_ && cached_text_ == s.text && cached_style_ == s.text_style && font_ == font) {
        return lines_;
    }
    // Lines shaped before in the same font and style are kept: a text that
    // grew at its end shapes only its new lines.
    std::vector<Line> before;
    if (cached_ && cached_style_ == s.text_style && font_ == font) {
        before = std::move(lines_);
    }
    lines_.clear();
    const QString shown = s.text_style.capitals ? typography::upper(s.text) : s.text;
    const QStringList texts = shown.split(QLatin1Char('\n'));
    lines_.reserve(static_cast<std::size_t>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Lines are matched by index: going from "a\nb" to "a\nb\nc" shapes only "c", while a line
        // put in at the top shifts the others, which are then shaped again.
        if (at < before.size() && before[at].text == texts[i]) {
            lines_.push_back(std::move(before[at]));
            continue;
        }
        auto run = font->shape(texts[i], s.text_style.tracking);
        // Taken first, as the run is moved from in the next statement.
        const double width = run.width;
        lines_.push_back({texts[i], std::move(run), std::nullopt, width});
    }
    font_ = font;
    cached_text_ = s.text;
    cached_style_ = s.text_style;
    cached_ = true;
    return lines_;
}

double TextLayer::line_height(const State& s) const {
    if (s.text_style.line_height > 0) {
        return s.text_style.line_height;
    }
    const auto& m = s.text_style.font()->metrics();
    return m.ascent - m.descent + m.line_gap;
}

QSizeF TextLayer::measure() const {
    const auto& all = lines(model());
    double width = 0;
    for (const auto& line : all) {
        width = std::max(width, line.width);
    }
    // Empty text still splits into one empty line, so it measures one line high.
    return {width, line_height(model()) * static_cast<double>(all.size())};
}

double TextLayer::baseline_from_top(std::size_t line) const {
    const auto& m = model().text_style.font()->metrics();
    const double height = line_height(model());
    return (height - (m.ascent - m.descent)) / 2 + m.ascent + height * static_cast<double>(line);
}

void TextLayer::draw(QPainter& painter, const State& s, const DrawContext& context) const {
    if (s.text.isEmpty() || s.foreground_color.alpha() == 0) {
        return;
    }
    // Comes before any use of font_ below: lines() sets it to the font these runs were shaped in.
    const auto& all = lines(s);
    const auto& metrics = s.text_style.font()->metrics();
    const double height = line_height(s);
    // Half the spare room of the line box above the ascent.
    const double lead = (height - (metrics.ascent - metrics.descent)) / 2;
    painter.save();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& line = all[i];
        double x = s.bounds.left();
        if (s.alignment == TextAlignment::center) {
            // A line of 120 in bounds of 100 starts 10 left of them and overhangs both sides
            // equally.
            x += (s.bounds.width() - line.width) / 2;
        } else if (s.alignment == TextAlignment::right) {
            x += s.bounds.width() - line.width;
        }
        const double from_top = lead + metrics.ascent + height * static_cast<double>(i);
        QTransform place;
        if (context.y_up) {
            // bottom() is the larger y, which is the upper edge in a y-up space.
            place = QTransform::fromTranslate(x, s.bounds.bottom() - from_top);
        } else {
            // Glyph outlines are y-up: mirror them in a y-down space.
            place = QTransform(1, 0, 0, -1, x, s.bounds.top() + from_top);
        }
        if (!line.path && !glyph_cache::from_images(painter, place)) {
            line.path = font_->path(line.run);
        }
        static const QPainterPath none;
        glyph_cache::draw_run(painter, *font_, line.run, line.path ? *line.path : none, place,
                              s.foreground_color);
    }
    painter.restore();
}

}  // namespace quenlo::ui::layer
