#pragma once
// The screen-sharing preview: two small screens side by side, "Your screen"
// and "What others see", each with a menu bar, a window of three lines and
// the creature at its bottom-right corner. While the creature hides from
// screen capture the second screen shows a dashed outline where it would
// be; a change of that flag fades and shrinks the creature there (at once
// under reduced motion or while the preview is not shown).
//
//   auto* scene = SceneView::make(pane, {"jelly", hidden}, yours, others);
//   scene->set_frame({x, y, width, scene::HEIGHT});
//   scene->set_scene({kind, hidden});   // each time the pane is shown

#include <QRectF>
#include <memory>
#include <string>

#include "ui/design/views/skin.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::layer {
class ImageLayer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::settings_page::scene {

// Points.
inline constexpr double HEIGHT = 133;
inline constexpr double SCREEN_HEIGHT = 112;
inline constexpr double SCREEN_GAP = 12;
// The creature overhangs the screens' right and bottom edges, and the
// screens' outlines are stroked across their edges: the widget reaches
// this far beyond the frame there.
inline constexpr double OVERHANG_LEFT = 1;
inline constexpr double OVERHANG_RIGHT = 12;
inline constexpr double OVERHANG_BELOW = 16;

struct Scene {
    std::string kind;
    // The creature hides from screen capture.
    bool hidden = false;
    friend bool operator==(const Scene&, const Scene&) = default;
};

// Each screen's width in a preview of that width: never below 1.
[[nodiscard]] double screen_width(double view_width);

// The second screen's creature opacity, creature scale and outline opacity
// at step i of 28 of a change toward `hidden`.
struct SceneStep {
    double creature = 1;
    double scale = 1;
    double hole = 0;
    friend bool operator==(const SceneStep&, const SceneStep&) = default;
};
inline constexpr int SCENE_STEPS = 28;
inline constexpr double SCENE_SECONDS = 0.45;
[[nodiscard]] SceneStep scene_step(int i, bool hidden);

struct Screen {
    Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void add_to(layer::Layer& root) const;
    void paint(const design::palette::Palette& palette, const std::string& label);
    // The rectangle in the root's y-up space.
    void place(const QRectF& rect);

    std::shared_ptr<layer::ShapeLayer> frame;
    std::shared_ptr<layer::ShapeLayer> bar;
    std::shared_ptr<layer::ShapeLayer> window;
    std::shared_ptr<layer::ShapeLayer> lines;
    std::shared_ptr<layer::ShapeLayer> hole;
    std::shared_ptr<layer::ImageLayer> creature;
    design::views::skin::Line label;
};

class SceneView : public layer::LayerHost {
  public:
    static SceneView* make(QWidget* parent, Scene scene, std::string yours, std::string others);

    // The frame in the parent's top-left points.
    void set_frame(const QRectF& frame);
    [[nodiscard]] QRectF frame() const { return frame_; }
    [[nodiscard]] QSizeF size() const { return frame_.size(); }
    // The layer the screens stand in: y up, (0, 0) at the frame's bottom left.
    [[nodiscard]] layer::Layer& content() { return *content_; }

    void set_scene(Scene scene);
    [[nodiscard]] const Scene& scene() const { return scene_; }
    void lay_out();
    void restyle();
    // The resting look of the current scene, without motion.
    void rest();

    [[nodiscard]] const Screen& yours() const { return yours_; }
    [[nodiscard]] const Screen& others() const { return others_; }

  private:
    SceneView(QWidget* parent, Scene scene, std::string yours, std::string others);

    std::shared_ptr<layer::Layer> content_;
    QRectF frame_;
    Screen yours_;
    Screen others_;
    Scene scene_;
    std::string yours_label_;
    std::string others_label_;
};

}  // namespace quenlo::ui::settings_page::scene
