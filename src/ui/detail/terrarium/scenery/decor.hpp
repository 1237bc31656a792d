#pragma once
// The living details of the habitat's landscape: tufts of stems and facets
// standing on the ground line, motes rising from the ground (rings, flecks,
// sparks, gulls or seeds) and, in one habitat, a window frame with slanting
// light beams. Two roots: the back one (beams, frame, motes) between the sky
// and the ground, the front one (tufts) over the ground.

#include <QRectF>
#include <optional>
#include <vector>

#include "ui/design/palette.hpp"
#include "ui/detail/terrarium/scenery/layer_view.hpp"
#include "ui/detail/terrarium/scenery/records.hpp"

namespace quenlo::ui::terrarium::scenery {

class DecorLayers {
  public:
    struct TuftLayers {
        design::habitat::Tuft tuft;
        // Placed at the tuft's box; mirrored tufts turn their content.
        LayerPtr layer;
        LayerPtr content;
        std::vector<ShapePtr> facets;
        std::vector<ShapePtr> stems;
    };
    struct GlassLayers {
        Glass glass;
        ShapePtr frame;
        // Slides with the sun and hides at night; holds the light itself, a
        // still picture that the slide only moves.
        LayerPtr beams;
        ShapePtr light;
    };

    // Builds the layers; neither lays out nor animates.
    DecorLayers(QRectF frame, const design::habitat::Decor& decor);

    [[nodiscard]] const LayerPtr& back() const { return back_; }
    [[nodiscard]] const LayerPtr& front() const { return front_; }

    // Places both roots at the frame and lays the decor out: tufts on the
    // ground line (its distance below the frame's top), motes spread over
    // the span [span_start, span_end], rising no higher than the top inset.
    // While the motion runs (animate came after the last stop), animates
    // again when the width or the rise changed since the last layout; a
    // still decor only poses its motes where their cycles start.
    void layout(QRectF frame, double ground_line, double span_start, double span_end,
                double top_inset);
    // Another decor: rebuilt unless equal (returns whether it was); the next
    // layout animates it while the motion runs.
    bool set_decor(const design::habitat::Decor& decor);
    // (Re)starts every ambient motion, or leaves all still and the motes
    // hidden under reduced motion.
    void animate();
    // Stops every motion (a hidden window holds no animation).
    void stop();
    [[nodiscard]] bool moving() const { return moving_; }
    void paint(const design::palette::Palette& palette);

    [[nodiscard]] const std::vector<TuftLayers>& tufts() const { return tufts_; }
    [[nodiscard]] const std::vector<ShapePtr>& motes() const { return motes_; }
    [[nodiscard]] const std::optional<GlassLayers>& glass() const { return glass_; }
    [[nodiscard]] const design::habitat::Decor& decor() const { return decor_; }
    [[nodiscard]] double rise() const { return rise_; }

  private:
    void build();
    void shape(double ground_line, double span_start, double span_end);
    // The model values the motion starts from: facets whole, motes where
    // their cycles start (hidden under reduced motion).
    void pose(bool reduced);
    void stop_animations();

    design::habitat::Decor decor_;
    Motes motes_of_decor_;
    LayerPtr back_;
    LayerPtr front_;
    std::vector<TuftLayers> tufts_;
    std::vector<ShapePtr> motes_;
    std::optional<GlassLayers> glass_;
    double last_width_ = 0;
    double rise_ = 0;
    bool moving_ = false;
};

// Decors that draw and move alike.
[[nodiscard]] bool same_decor(const design::habitat::Decor& a, const design::habitat::Decor& b);

}  // namespace quenlo::ui::terrarium::scenery
