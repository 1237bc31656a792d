#pragma once
// The small gauge on a card's face, drawn with layers inside the face's
// layer: a ring with a short text in its middle, a battery, a bar, a chart of
// recent samples with a dot on the newest, or a range between two fractions
// over a track with quarter ticks and a marker at its start. The face makes
// it for the card's gauge, paints it with the card's colours on every update
// or restyle, and places it; a gauge of another kind needs new layers.

#include <QRectF>
#include <memory>
#include <optional>

#include "module/ui/card.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/pocket/card/inks.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::pocket::blocks {

// The gauge's text: 10 points (8.5 compact) on a line 3 points taller, 600.
[[nodiscard]] typography::TextStyle gauge_text_style(bool compact);

class GaugeLayers {
  public:
    GaugeLayers(const module::ui::Gauge& gauge, bool compact);
    ~GaugeLayers();
    GaugeLayers(const GaugeLayers&) = delete;
    GaugeLayers& operator=(const GaugeLayers&) = delete;

    // Shows a gauge of the same kind in the colours; a chart that moved on
    // since the last draw glides.
    void paint(const module::ui::Gauge& gauge, const card::GaugeInks& inks);
    // Frames the container (the face's coordinates); a new size redraws
    // without animation.
    void place(const QRectF& rect);
    // Redraws for the frame: values spring once drawn, else are set.
    void draw();

    [[nodiscard]] const std::shared_ptr<layer::Layer>& container() const { return container_; }
    [[nodiscard]] layer::ShapeLayer& track() const { return *track_; }
    [[nodiscard]] layer::ShapeLayer& value() const { return *value_; }
    [[nodiscard]] layer::ShapeLayer& detail() const { return *detail_; }
    [[nodiscard]] layer::ShapeLayer& tip() const { return *tip_; }
    [[nodiscard]] const design::views::skin::Line& text() const { return text_; }
    [[nodiscard]] bool drawn() const { return drawn_; }

  private:
    void draw_ring(double w, double h, bool before);
    void draw_battery(double w, double h, bool before);
    void draw_bar(double w, double h, bool before);
    void draw_chart(double w, double h, bool before);
    void draw_range(double w, double h);
    void spring_value(double fraction, bool before);

    design::views::skin::Line text_;
    bool moved_ = false;
    std::size_t steps_ = 0;
    module::ui::Gauge shown_;
    std::shared_ptr<layer::Layer> container_;
    std::shared_ptr<layer::ShapeLayer> track_;
    std::shared_ptr<layer::ShapeLayer> value_;
    std::shared_ptr<layer::ShapeLayer> detail_;
    std::shared_ptr<layer::ShapeLayer> tip_;
    QRectF frame_;
    bool compact_;
    bool drawn_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
