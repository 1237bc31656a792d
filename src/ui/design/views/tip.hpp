#pragma once
// Tooltips drawn as the program's other surfaces are, in place of Qt's stock
// box: a small paper pebble with its outline and cast, the words in the
// habitat's caption face and the palette's ink, wrapped within 280 points.
// One filter on the application takes the tooltip every widget asks for
// (its `toolTip()`, after Qt's usual wait), shows it under the pointer, kept
// on the pointer's screen, and puts it away when the pointer leaves that
// widget, a button or a key is pressed, or the widget hides. Main thread.

#include <QPointF>
#include <QString>
#include <memory>

#include "ui/design/views/label.hpp"
#include "ui/layer/layer_host.hpp"

class QObject;
class QWidget;

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::tip {

// The widest a tip's words run, points.
inline constexpr double MOST_WIDTH = 280;

// The drawn tip: its own window when made without a parent (the filter's),
// else a view inside one (a gallery's page).
class Tip final : public layer::LayerHost {
  public:
    explicit Tip(QWidget* parent = nullptr);
    ~Tip() override;
    Tip(const Tip&) = delete;
    Tip& operator=(const Tip&) = delete;

    // Draws the words in the palette now and takes the size they need.
    void set_words(const QString& text);
    [[nodiscard]] const QString& words() const { return text_; }

  private:
    std::shared_ptr<layer::ShapeLayer> cast_;
    std::shared_ptr<layer::ShapeLayer> paper_;
    label::Label label_;
    QString text_;
};

// Draws every widget's tooltip from here on, while the handle lives.
[[nodiscard]] std::unique_ptr<QObject> draw_tooltips();

// The tip's window while a tip shows, else null; the words it shows.
[[nodiscard]] QWidget* shown();
[[nodiscard]] QString shown_text();

// Shows a tip of these words for `owner` with the pointer at `pointer`
// (global, Qt's coordinates), as the filter does; empty words put it away.
// Both do nothing while no handle of `draw_tooltips` lives.
void show_for(QWidget* owner, const QString& words, QPointF pointer);
void hide();

}  // namespace quenlo::ui::design::views::tip
