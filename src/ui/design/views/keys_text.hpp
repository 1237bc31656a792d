#pragma once
// The keys inside a key chip, on one line in the monospaced face, with the
// four arrows painted: the embedded faces carry no left or right arrow, and
// painting all four keeps them alike in every habitat. An arrow takes one
// cell of the face (the width of a digit) and is drawn with a stroke as
// heavy as the text's, centred on half the capitals' height.

#include <QPainterPath>
#include <QRectF>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/design/palette.hpp"
#include "ui/design/views/label.hpp"
#include "ui/design/views/painted.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::key_help {

enum class Arrow : std::uint8_t { left, right, up, down };

// A piece of a keys text: a run of text, or one arrow.
struct Piece {
    std::string text;
    std::optional<Arrow> arrow;
    friend bool operator==(const Piece&, const Piece&) = default;
};
// The text cut before and after each arrow character (← → ↑ ↓).
[[nodiscard]] std::vector<Piece> pieces(std::string_view keys);

// The arrow's centre line (a shaft and the two strokes of its head), in a
// y-up box: it spans the box's width for left and right, its height for up
// and down, centred in the other direction.
[[nodiscard]] QPainterPath arrow_path(Arrow arrow, const QRectF& box);

class KeysText final : public design::views::painted::Painted {
  public:
    static KeysText* make(QWidget* parent, std::string_view keys, typography::TextStyle style,
                          design::palette::Token ink);
    ~KeysText() override;

    [[nodiscard]] const std::string& text() const { return text_; }
    // The line's width, rounded up.
    [[nodiscard]] double natural_width() const { return std::ceil(width_); }
    // Lays the line out (a width below its own cuts nothing: the chips are
    // made as wide as their widest keys) and gives its height.
    double fit(double width);

    // The painted arrows, in order (tests).
    [[nodiscard]] const std::vector<std::shared_ptr<layer::ShapeLayer>>& arrows() const {
        return arrows_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<design::views::label::Label>>& runs() const {
        return runs_;
    }

  protected:
    void paint(const design::palette::Palette& palette) override;

  private:
    KeysText(QWidget* parent, std::string_view keys, typography::TextStyle style,
             design::palette::Token ink);

    std::string text_;
    typography::TextStyle style_;
    design::palette::Token ink_;
    std::vector<Piece> pieces_;
    std::vector<std::unique_ptr<design::views::label::Label>> runs_;  // one per text piece
    std::vector<std::shared_ptr<layer::ShapeLayer>> arrows_;          // one per arrow
    double width_ = 0;
};

}  // namespace quenlo::ui::design::views::key_help
