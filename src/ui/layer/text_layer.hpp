#pragma once
// A layer drawing text through the typography: lines split at "\n", the
// first line's top at the top of the bounds, aligned in the bounds' width.

#include <optional>

#include "ui/layer/layer.hpp"

namespace quenlo::ui::layer {

class TextLayer : public Layer {
  public:
    static std::shared_ptr<TextLayer> make() { return layer::make<TextLayer>(); }

    void set_text(const QString& text);
    void set_style(const typography::TextStyle& style);
    void set_color(QColor color) { set_value("foregroundColor", color); }
    void set_alignment(TextAlignment alignment);

    // Width of the widest line and the height of all lines, points.
    [[nodiscard]] QSizeF measure() const;
    // Points from the top of the bounds down to line i's baseline: each line
    // box is the style's line height with the glyphs centred in it (half the
    // room beyond ascent + descent above them).
    [[nodiscard]] double baseline_from_top(std::size_t line = 0) const;

    void draw(QPainter& painter, const State& state, const DrawContext& context) const override;

  protected:
    TextLayer() = default;

  private:
    struct Line {
        QString text;
        typography::GlyphRun run;
        // The outlines, made when a line is first drawn other than from
        // glyph images (turned or scaling): a long text seldom needs them.
        mutable std::optional<QPainterPath> path;
        double width = 0;
    };
    const std::vector<Line>& lines(const State& state) const;
    [[nodiscard]] double line_height(const State& state) const;

    mutable QString cached_text_;
    mutable typography::TextStyle cached_style_;
    mutable bool cached_ = false;
    mutable std::vector<Line> lines_;
    mutable std::shared_ptr<const typography::Font> font_;
};

}  // namespace quenlo::ui::layer
