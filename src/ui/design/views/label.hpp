#pragma once
// A paragraph drawn on a text layer: one line cut at its tail with "…", or
// lines wrapped for a width as the design system's paragraphs wrap. The
// pocket's block views hold many of them inside one widget, so a label is a
// layer and not a paragraph widget; the view that holds it speaks for it. `fit` lays it out for a
// width and gives its size, at most that wide; the owner then puts it at an origin in its parent
// layer's coordinates (y up unless that layer is flipped). Nothing changes,
// and so nothing is painted again, when text, width and colour stay equal.

#include <QRectF>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/design/palette.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class TextLayer;
}

namespace quenlo::ui::design::views::label {

enum class Wrap : std::uint8_t { one_line, wraps };

class Label {
  public:
    Label(typography::TextStyle style, design::palette::Token token, Wrap wrap,
          std::string_view text = {});
    ~Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    void set_text(std::string_view text);
    // A new ink takes effect at the next restyle.
    void set_token(design::palette::Token token);
    void set_style(const typography::TextStyle& style);
    void set_hidden(bool hidden);
    // Lays the text out for the width and gives the size it takes: its
    // widest line, rounded up and at most the width, by its lines' height.
    // An empty text still takes one line's height.
    QSizeF fit(double width);
    // The frame's bottom left (or top left in a flipped parent), rounded.
    void set_origin(QPointF origin);
    void restyle(const design::palette::Palette& palette);

    // The unconstrained one-line width, rounded up.
    [[nodiscard]] double natural_width() const;
    [[nodiscard]] QSizeF size() const;
    [[nodiscard]] QRectF frame() const;
    [[nodiscard]] bool hidden() const;
    [[nodiscard]] const std::string& text() const { return text_; }
    // What the layer draws now (lines joined by "\n", or the cut line).
    [[nodiscard]] std::string shown() const;
    [[nodiscard]] design::palette::Token token() const { return token_; }
    [[nodiscard]] const typography::TextStyle& style() const { return style_; }
    [[nodiscard]] const std::shared_ptr<layer::TextLayer>& layer() const { return layer_; }

  private:
    typography::TextStyle style_;
    design::palette::Token token_;
    Wrap wrap_;
    std::string text_;
    std::shared_ptr<layer::TextLayer> layer_;
    // The last layout, kept while text, style and width stay.
    mutable std::optional<double> natural_;
    std::optional<double> laid_width_;
    QSizeF size_;
};

}  // namespace quenlo::ui::design::views::label
