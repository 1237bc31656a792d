#pragma once
// The small count badge a pebble button shows: a capsule in the highlight
// colour holding a number in the badge figures ("99+" above 99). Its owner
// adds `root()` to its own layers, paints it on restyle and places it on
// layout.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::badge {

// Points.
inline constexpr double HEIGHT = 17;

class BadgeLayers {
  public:
    explicit BadgeLayers(std::uint32_t count);
    ~BadgeLayers();
    BadgeLayers(const BadgeLayers&) = delete;
    BadgeLayers& operator=(const BadgeLayers&) = delete;

    // The capsule in Highlight, the figures in OnHighlight.
    void paint(const palette::Palette& palette);
    // Left edge at x, middle at y.
    void place(double x, double y);
    // The figures' width + 12, at least 17 (a circle).
    [[nodiscard]] double width() const;
    [[nodiscard]] std::uint32_t count() const { return count_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& root() const { return root_; }
    [[nodiscard]] const layer::ShapeLayer& pill() const { return *pill_; }
    [[nodiscard]] const skin::Line& figures() const { return text_; }

    // "0" to "99", then "99+".
    [[nodiscard]] static std::string text_of(std::uint32_t count);

  private:
    std::shared_ptr<layer::Layer> root_;
    std::shared_ptr<layer::ShapeLayer> pill_;
    skin::Line text_;
    std::uint32_t count_;
};

}  // namespace quenlo::ui::design::views::badge
