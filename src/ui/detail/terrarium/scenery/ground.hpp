#pragma once
// The terrarium's ground: a strip along the bottom of the case with a top
// band (foliage, a shore or a sill), the ground bank and lines drawn over
// them (strata rows, a sill's rail and planks). A shore laps slowly.

#include <QRectF>

#include "ui/design/palette.hpp"
#include "ui/detail/terrarium/scenery/layer_view.hpp"
#include "ui/detail/terrarium/scenery/records.hpp"

namespace quenlo::ui::terrarium::scenery {

class Ground {
  public:
    explicit Ground(QRectF frame,
                    const design::habitat::Habitat& habitat = design::habitat::current());

    // The root to add to the case, between the decor's back and front.
    [[nodiscard]] const LayerPtr& view() const { return view_; }

    // Places the view and lays the ground out for its size, then animates
    // it again while the motion runs (animate came after the last stop).
    void layout(QRectF frame);
    // Another habitat: lays out again (the owner restyles); the same one
    // changes nothing.
    void set_habitat(const design::habitat::Habitat& habitat);
    // Restarts the lap of a shore, or leaves the ground still under reduced
    // motion.
    void animate();
    // Stops every motion (a hidden window holds no animation); a ground
    // is still until first animated.
    void stop();
    [[nodiscard]] bool moving() const { return moving_; }
    // The top band in the given token, the bank in token 16, the lines in 17.
    void paint(const design::palette::Palette& palette, design::palette::Token top);
    // Paints with the top token the habitat's ground asks for.
    void restyle(const design::palette::Palette& palette);

    // Token 22 for a ground with a shore or a sill, else 14.
    [[nodiscard]] static design::palette::Token top_token(const design::habitat::Ground& ground);

    // The top band: hidden without foliage, a shore or a sill, and lapping
    // with a shore; its cover is the shape, kept as a picture that the lap
    // only moves.
    [[nodiscard]] const LayerPtr& top() const { return top_; }
    [[nodiscard]] const ShapePtr& cover() const { return cover_; }
    [[nodiscard]] const ShapePtr& bank_layer() const { return bank_; }
    [[nodiscard]] const ShapePtr& lines() const { return lines_; }

  private:
    void shape();

    LayerPtr view_;
    LayerPtr top_;
    ShapePtr cover_;
    ShapePtr bank_;
    ShapePtr lines_;
    const design::habitat::Habitat* habitat_;
    bool moving_ = false;
};

// The lines of a ground of this size: strata rows, or a sill's rail and
// planks, or nothing.
[[nodiscard]] QPainterPath ground_lines(const GroundReading& ground, double width, double height);

}  // namespace quenlo::ui::terrarium::scenery
