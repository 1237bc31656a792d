#pragma once
// The reaction preview over a settings row whose control governs one of the
// creature's reactions: an invisible view over the whole row that, when the
// pointer enters the row, pops a small thought bubble with the reaction's
// sign above the row's control and lets it float up and fade, at most once
// every 1.2 s and never under reduced motion. It never takes a click. The
// bubble rises above the row, so the widget reaches HEADROOM points higher
// than the row it covers.
//
//   auto* bubble = BubbleRow::make(pane, module::ui::Bubble::Doze);
//   bubble->set_frame({0, row_top, pane_width, row_height});
//   bubble->anchor = {std::round(pane_width - control.width() / 2),
//                     std::round(row_height / 2 + control.height() / 2 + 2)};
//   bubble->lay_out();

#include <QObject>
#include <QPointF>
#include <memory>
#include <optional>
#include <string_view>

#include "module/ui/section.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::settings_page::bubble {

// The sign a reaction shows as text; none for Dance, which shows the
// music icon.
[[nodiscard]] std::optional<std::string_view> sign_of(module::ui::Bubble kind);

// Seconds a play lasts and the least time between two plays.
inline constexpr double PLAY = 1.2;
inline constexpr double HEADROOM = 48;

class BubbleRow : public layer::LayerHost {
  public:
    static BubbleRow* make(QWidget* parent, module::ui::Bubble kind);

    // The row it covers, in the parent's top-left points.
    void set_frame(const QRectF& frame);
    [[nodiscard]] QRectF frame() const { return frame_; }
    // Whether a point of the widget lies over the row, edges included.
    [[nodiscard]] bool on_row(QPointF widget_point) const;

    void lay_out();
    void restyle();
    // Pops the bubble unless motion is reduced or the last play began less
    // than 1.2 s ago (by the layer clock).
    void play();
    // Shows the bubble as it stands t seconds into a play, without motion
    // (pictures of the play).
    void hold(double t);
    // Where the pointer is now: entering the row plays.
    void pointer_inside(bool inside);

    // The bubble's bottom centre in the view (y up), set by the pane's layout.
    QPointF anchor;

    [[nodiscard]] module::ui::Bubble kind() const { return kind_; }
    [[nodiscard]] std::optional<double> last_play() const { return last_play_; }
    [[nodiscard]] const layer::Layer& bubble() const { return *bubble_; }
    [[nodiscard]] const layer::ShapeLayer& face() const { return *face_; }
    [[nodiscard]] const layer::ShapeLayer& cast() const { return *cast_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }
    [[nodiscard]] const design::views::skin::Line& text() const { return text_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    BubbleRow(QWidget* parent, module::ui::Bubble kind);

    std::shared_ptr<layer::Layer> bubble_;
    std::shared_ptr<layer::ShapeLayer> cast_;
    std::shared_ptr<layer::ShapeLayer> face_;
    design::views::skin::Line text_;
    std::shared_ptr<layer::Layer> icon_layer_;
    QRectF frame_;
    std::optional<double> last_play_;
    module::ui::Bubble kind_;
    bool inside_ = false;
};

}  // namespace quenlo::ui::settings_page::bubble
