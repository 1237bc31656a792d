#pragma once
// The layered look of every pebble-shaped control (buttons, toggles, rows,
// side entries, pebble views): a cast shadow, a body holding the fill, the
// rim and the two focus rings, moved by springs for hover and press. And
// the line: one text layer in a style, measured, with its ink reach, cut
// to a width with an ellipsis. Main thread only.

#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/typography/typography.hpp"

class QWidget;

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
class TextLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::skin {

// The control's state, one byte each, packed hovered lowest.
struct Flags {
    std::uint8_t hovered = 0;
    std::uint8_t pressed = 0;
    std::uint8_t focused = 0;
    std::uint8_t disabled = 0;

    [[nodiscard]] constexpr std::uint32_t packed() const {
        return static_cast<std::uint32_t>(hovered) | (static_cast<std::uint32_t>(pressed) << 8) |
               (static_cast<std::uint32_t>(focused) << 16) |
               (static_cast<std::uint32_t>(disabled) << 24);
    }
    [[nodiscard]] static constexpr Flags from_packed(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                static_cast<std::uint8_t>((v >> 16) & 0xFF),
                static_cast<std::uint8_t>((v >> 24) & 0xFF)};
    }
    bool operator==(const Flags&) const = default;
};

enum class CastStyle : std::uint8_t { Shown = 0, ShownWithRim = 1, None = 2 };

struct Cast {
    // Points below the body.
    double depth = 0;
    palette::Token token = palette::Token::Cast;
    CastStyle style = CastStyle::None;
};

struct Rim {
    // Points outside the body (negative: inside) and the band's width.
    double offset = 0;
    double width = 0;
    // No token: no rim.
    std::optional<palette::Token> token;
};

// How a state moves the body: hover lifts (points, up) and tilts (degrees),
// a press squashes when asked.
struct Motion {
    double lift = 0;
    double tilt = 0;
    bool squash = false;
};

// State springs: response 0.32 s, damping ratio 0.55.
inline constexpr double RESPONSE = 0.32;
inline constexpr double DAMPING = 0.55;

class Skin {
  public:
    // Builds the seven layers and puts the skin's root beneath everything
    // else in the view's layer.
    explicit Skin(layer::Layer& view_layer);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // The root takes the frame; the body the body rectangle (pivoting on its
    // centre); fill and cast the pebble of the body; the cast sits the depth
    // lower; rim and focus rings are rings around the body.
    void shape(const QRectF& frame, const QRectF& body_rect, const pebble::Radii& radii,
               const Cast& cast, const Rim& rim);
    void paint(const palette::Palette& palette, palette::Token fill, const Cast& cast,
               const Rim& rim);
    void show(Flags flags, const Motion& motion, bool dark, bool animated);

    // The fill (or the cast and rim) shows `from` until the fraction `hold`
    // of the duration, changes until max(hold, start) and ends in `to`; the
    // model colour is left alone.
    void ease_fill(Rgb from, Rgb to, double hold, double start, double duration);
    void ease_cast(Rgb from, Rgb to, double hold, double start, double duration);

    struct ShownFill {
        std::optional<QColor> colour;
        bool easing = false;
    };
    // The fill colour on screen now and whether a fill ease runs.
    [[nodiscard]] ShownFill shown_fill_color() const;

    [[nodiscard]] layer::Layer& root() const { return *root_; }
    [[nodiscard]] layer::ShapeLayer& cast() const { return *cast_; }
    [[nodiscard]] layer::Layer& body() const { return *body_; }
    [[nodiscard]] layer::ShapeLayer& fill() const { return *fill_; }
    [[nodiscard]] layer::ShapeLayer& rim() const { return *rim_; }
    [[nodiscard]] layer::ShapeLayer& ring() const { return *ring_; }
    [[nodiscard]] layer::ShapeLayer& outline() const { return *outline_; }

  private:
    std::shared_ptr<layer::Layer> root_;
    std::shared_ptr<layer::ShapeLayer> cast_;
    std::shared_ptr<layer::Layer> body_;
    std::shared_ptr<layer::ShapeLayer> fill_;
    std::shared_ptr<layer::ShapeLayer> rim_;
    std::shared_ptr<layer::ShapeLayer> ring_;
    std::shared_ptr<layer::ShapeLayer> outline_;
};

// One line of text: its style, text and layer, its measured size and how
// far its ink reaches beyond the font's box.
class Line {
  public:
    explicit Line(typography::TextStyle style);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Sets the text and colour, measures them and sizes the layer.
    void set_rgb(std::string_view text, Rgb colour);
    // The style the next set_rgb measures and draws in (a restyle after the
    // habitat changed takes its weights).
    void set_style(typography::TextStyle style) { style_ = std::move(style); }
    // The whole text when it fits the width (floored), else the longest
    // start of it that fits with its trailing white space dropped and "…"
    // added (never splitting a character), or nothing. Nothing happens
    // before the first set_rgb.
    void limit(double width);
    // Puts the layer at x (rounded) with the middle of its capitals on y.
    void place(double x, double y);

    [[nodiscard]] const std::shared_ptr<layer::TextLayer>& layer() const { return layer_; }
    [[nodiscard]] const typography::TextStyle& style() const { return style_; }
    [[nodiscard]] const QString& text() const { return text_; }
    // What the layer shows now (the text, or its limited form).
    [[nodiscard]] QString shown() const;
    // Points, rounded up.
    [[nodiscard]] QSizeF size() const { return size_; }
    [[nodiscard]] QSizeF natural() const { return natural_; }
    [[nodiscard]] double above() const { return above_; }
    [[nodiscard]] double below() const { return below_; }
    [[nodiscard]] std::optional<Rgb> colour() const { return colour_; }

  private:
    void show_text(const QString& shown, QSizeF size);

    typography::TextStyle style_;
    QString text_;
    std::shared_ptr<layer::TextLayer> layer_;
    QSizeF size_;
    QSizeF natural_;
    double above_ = 0;
    double below_ = 0;
    std::optional<Rgb> colour_;
};

// How far ink reaches beyond the font's ascent and descent, points rounded
// up (accents above capitals, low tails).
struct Reach {
    double above = 0;
    double below = 0;
};
[[nodiscard]] Reach reach(const typography::AttributedString& string);

// The whole text when it fits the width (floored), else the longest start of
// it, cut between characters (code points, never inside a surrogate pair),
// that fits with its trailing white space dropped and "…" added; empty when
// not even one character does. `width_of` measures a text in points.
[[nodiscard]] QString cut_to(const QString& text, double width,
                             const std::function<double(const QString&)>& width_of);

// Pixels per point of the view's window; without one, of the primary
// screen; without a screen, 2.
[[nodiscard]] double backing_scale(const QWidget* view);

// Runs the action in a transaction with implicit animation off, and gives
// back its result.
template <typename F>
auto quietly(F&& action) -> decltype(action()) {
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    return action();
}

}  // namespace quenlo::ui::design::views::skin
