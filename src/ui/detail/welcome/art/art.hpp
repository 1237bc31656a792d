#pragma once
// The welcome's illustration: the creature of the current kind, the egg it
// hatches from, and per step a grid of pocket cards, an icon badge or two
// rings rippling round it, drawn in one 160 x 150 canvas (y up) fitted into
// its view. The page makes one and keeps it; main thread only.

#include <QRectF>
#include <array>
#include <memory>
#include <vector>

#include "ui/design/views/skin.hpp"
#include "ui/detail/welcome/art/hatching.hpp"
#include "ui/detail/welcome/art/scene.hpp"
#include "ui/detail/welcome/screen.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::welcome::art {

struct CardSlot {
    std::shared_ptr<layer::Layer> container;
    Shape cast, body, title_bar, value_bar;
};

// The texts a card slot shows for its sample: a title and a value line,
// and the sample's icon.
struct CardLabel {
    CardLabel();
    design::views::skin::Line title;
    design::views::skin::Line value;
    std::shared_ptr<layer::Layer> icon;
};

class Art {
  public:
    explicit Art(QWidget* parent);

    // Places the view in its page and fits the canvas into it.
    void set_frame(const QRectF& rect);
    // Stages a scene: where the creature stands, whether the egg shows, the
    // cards, the badge and the rings; animated unless motion is reduced.
    void place(const Scene& scene, bool animate);
    // Colours everything for a colour theme; reshapes first when the kind
    // changed since the last shapes.
    void paint(std::size_t colour);
    // Every path for a scale.
    void shape(double scale);
    // The badge's icon, and the small "Done" glyph on its dot for mark 1.
    void badge_glyphs(double scale);
    // The card grid's columns (2 to 5).
    void set_columns(std::size_t columns);
    // What the pocket cards show and the grid's columns; relabels (and
    // restages the pocket scene) only when either changed.
    void set_samples(std::vector<screen::Sample> samples, std::size_t columns);
    // Lays the samples out on the cards wide enough to show texts.
    void label_cards();

    void hatch();
    void finish_hatch();
    // Starts the hatching over with the egg whole and unseen below its place.
    void replay();
    // Back to before the hatching, without playing it.
    void rewind();
    void apply(const hatch::Pose& pose);
    [[nodiscard]] bool hatched() const { return hatching_.hatched(); }

    // The scene the page writes before `place`.
    Scene scene = Scene::figure();
    // The live creature stands on the illustration: the rings stay still.
    bool live = false;

    [[nodiscard]] layer::LayerHost* view() const { return view_; }
    // The whole drawing (the page fades it while the live creature stands in).
    [[nodiscard]] const std::shared_ptr<layer::Layer>& root() const { return root_; }
    [[nodiscard]] std::size_t colour() const { return colour_; }
    [[nodiscard]] const std::vector<screen::Sample>& samples() const { return samples_; }
    [[nodiscard]] const CardLabel& label(std::size_t slot) const { return *labels_[slot]; }
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] QPointF origin() const { return origin_; }
    [[nodiscard]] Figure figure() const { return figure_; }
    [[nodiscard]] const Hatching& hatching() const { return hatching_; }
    [[nodiscard]] const std::array<CardSlot, CARD_SLOTS>& cards() const { return cards_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& badge() const { return badge_; }
    [[nodiscard]] const Shape& badge_dot() const { return badge_dot_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& glyph() const { return glyph_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& done_glyph() const { return done_glyph_; }
    [[nodiscard]] const std::array<Shape, 2>& rings() const { return rings_; }

  private:
    void move_creature(const Stand& stand, bool animating);
    void place_cards(std::uint64_t n, double u, bool animating);
    void place_badge(const Scene& staged, bool animating);
    void place_rings(const Scene& staged);

    layer::LayerHost* view_;
    std::shared_ptr<layer::Layer> root_;
    Shape ground_;
    std::array<Shape, 2> rings_;
    std::array<CardSlot, CARD_SLOTS> cards_;
    std::array<std::unique_ptr<CardLabel>, CARD_SLOTS> labels_;
    std::vector<screen::Sample> samples_;
    std::shared_ptr<layer::Layer> badge_;
    Shape badge_cast_, badge_body_, badge_dot_;
    std::shared_ptr<layer::Layer> glyph_, done_glyph_;
    Scene glyphs_for_;
    Hatching hatching_;
    Shape pointer_;

    std::size_t colour_ = 0;
    double scale_ = 0;
    QPointF origin_;
    std::size_t columns_ = 2;
    std::size_t asked_columns_ = 2;
    Figure figure_;
};

// The swatch colour of colour theme `index` on the colour step, 0xBBGGRR.
[[nodiscard]] std::uint32_t dot(std::size_t index, bool dark);

// The pop-in of cards and the badge: from 0.6 of its size and unseen,
// beginning after a delay.
void pop(layer::Layer& layer, double delay, double scale);

}  // namespace quenlo::ui::welcome::art
