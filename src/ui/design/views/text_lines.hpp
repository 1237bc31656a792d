#pragma once
// Lines of text as the pocket and the speech bubble set them: balanced
// wrapping for a width, and one text layer per line inside one container
// layer, each line placed by the middle of its capitals.

#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ui/design/color.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class Layer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::skin {
class Line;
}  // namespace quenlo::ui::design::views::skin

namespace quenlo::ui::design::views::text_lines {

// A text's width in points, rounded up to a whole point.
using Measure = std::function<double(const QString&)>;

// The width of a text in a style, rounded up to a whole point.
[[nodiscard]] double width_of(const QString& text, const typography::TextStyle& style);
[[nodiscard]] Measure measure(const typography::TextStyle& style);

// The words of a text: its pieces between single spaces (U+0020 only; a
// newline or a tab stays inside a word), empty pieces dropped.
[[nodiscard]] std::vector<QString> words_of(const QString& text);
// A word cut into its clusters: a character joins the one before it after a
// zero width joiner, as a combining mark, a skin tone, a tag, a joiner or a
// variation selector, or as the second regional indicator of a flag.
[[nodiscard]] std::vector<QString> clusters_of(const QString& word);

// Lines filled word by word; a word wider than the width is cut between
// clusters (never less than one cluster a line). No words, no lines.
[[nodiscard]] std::vector<QString> greedy(const QString& text, const Measure& measure,
                                          double width);
// The best split of the words into two lines that both fit: a first line
// not ending in a comma, colon or semicolon loses; then one of the lines
// being a single word loses; then the narrower wider line wins, the earlier
// split on a tie. None when no split fits.
[[nodiscard]] std::optional<std::pair<QString, QString>> two_lines(
    const std::vector<QString>& words, const Measure& measure, double width);
// The text wrapped for the width so that its lines read as even as they
// can: one line, or a word cut for being wider than the width, keeps the
// greedy wrap; two lines take the best split; more lines take the greedy
// wrap at the narrowest whole-point width that gives as many lines.
[[nodiscard]] std::vector<QString> wrap(const QString& text, const Measure& measure, double width);
[[nodiscard]] std::vector<QString> wrap(const QString& text, const typography::TextStyle& style,
                                        double width);

class Text {
  public:
    explicit Text(typography::TextStyle style);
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
    [[nodiscard]] const typography::TextStyle& style() const { return style_; }
    // A different style drops every line, remade in it by the next `show`.
    void set_style(typography::TextStyle style);

  private:
    typography::TextStyle style_;
    std::shared_ptr<layer::Layer> container_;
    std::vector<std::unique_ptr<design::views::skin::Line>> lines_;
};

}  // namespace quenlo::ui::design::views::text_lines
