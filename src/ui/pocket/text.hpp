#pragma once
// Lines of text as the pocket and the speech bubble set them: balanced
// wrapping for a width, and one text layer per line inside one container
// layer, each line placed by the middle of its capitals.

#include <QPointF>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "ui/design/color.hpp"
#include "ui/design/typography.hpp"

namespace quenlo::ui::layer {
class Layer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::skin {
class Line;
}  // namespace quenlo::ui::design::views::skin

namespace quenlo::ui::pocket::text {

// The text wrapped for the width so that its lines are as even as they can
// be: one line, or a word wider than the width, keeps the greedy wrap; more
// lines take the greedy wrap at the narrowest whole-point width (never below
// the widest word) that gives as many lines. Every line fits the width.
[[nodiscard]] std::vector<QString> wrap(const QString& text,
                                        const design::typography::TextStyle& style, double width);

// The width of a text in a style, rounded up to a whole point.
[[nodiscard]] double width_of(const QString& text, const design::typography::TextStyle& style);

class Text {
  public:
    explicit Text(design::typography::TextStyle style);
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // One line layer per line, its text and colour; extra layers go.
    void show(const std::vector<QString>& lines, design::Rgb colour);
    // The container takes (0, 0, width, height); line i has its capitals'
    // middle at (x, top - line height * (i + 0.5)), y up.
    void place(double x, double top, double width, double height);
    // The same with one point per line (extra lines or points are ignored).
    void place_at(std::span<const QPointF> points, double width, double height);

    [[nodiscard]] const std::shared_ptr<layer::Layer>& layer() const { return container_; }
    [[nodiscard]] std::size_t count() const { return lines_.size(); }
    [[nodiscard]] const design::views::skin::Line& line(std::size_t i) const { return *lines_[i]; }
    [[nodiscard]] const design::typography::TextStyle& style() const { return style_; }
    void set_style(design::typography::TextStyle style) { style_ = std::move(style); }

  private:
    design::typography::TextStyle style_;
    std::shared_ptr<layer::Layer> container_;
    std::vector<std::unique_ptr<design::views::skin::Line>> lines_;
};

}  // namespace quenlo::ui::pocket::text
