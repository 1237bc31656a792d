#pragma once
// The layers that draw a card's face: its name line, reading and detail
// line, its icon, its state mark and its gauge, under one root layer; and a
// leaving layer that holds a copy of the old reading while a new one rolls
// in. A card has one face, and a switch card a second one in the on-colours
// that the turn's flood uncovers.

#include <memory>
#include <optional>

#include "module/ui/card.hpp"
#include "ui/design/color.hpp"
#include "ui/pocket/card/inks.hpp"
#include "ui/pocket/card/rows.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer
namespace quenlo::ui::design::views::text_lines {
class Text;
}
namespace quenlo::ui::pocket::blocks {
class GaugeLayers;
}

namespace quenlo::ui::pocket::card {

// Where the mark stands: none (no room kept), before the title, or at the
// right of the bottom line (a switch card's).
enum class MarkMode : std::uint8_t { none = 0, before_title = 1, at_right = 2 };
[[nodiscard]] MarkMode mark_mode(const module::ui::Card& card, const CardLook& look);

// The inks of the three texts.
struct Inks {
    design::Rgb title;
    design::Rgb value;
    design::Rgb note;
};

// The gauge to draw and its colours.
struct GaugePaint {
    module::ui::Gauge gauge;
    GaugeInks inks;
};

class Face {
  public:
    Face(const CardLook& look, bool compact);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    void paint(const Rows& rows, const Inks& inks, const Mark& mark, design::Rgb icon_ink,
               const std::optional<GaugePaint>& gauge);
    // Lays the face out in a card of this size, y up, its content moved
    // `shift` points down.
    void place(MarkMode mode, const Rows& rows, double width, double height, double shift);
    // Copies the reading's lines as they are now into the leaving layer.
    void keep_leaving();

    [[nodiscard]] const std::shared_ptr<layer::Layer>& root() const { return root_; }
    [[nodiscard]] layer::ShapeLayer& mark() const { return *mark_; }
    [[nodiscard]] layer::Layer& leaving() const { return *leaving_; }
    [[nodiscard]] const design::views::text_lines::Text& title() const { return *title_; }
    [[nodiscard]] const design::views::text_lines::Text& value() const { return *value_; }
    [[nodiscard]] const design::views::text_lines::Text& note() const { return *note_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& icon() const { return icon_; }
    [[nodiscard]] const blocks::GaugeLayers* gauge() const { return gauge_.get(); }

  private:
    [[nodiscard]] double icon_size() const;

    CardLook look_;
    bool compact_;
    std::unique_ptr<design::views::text_lines::Text> title_;
    std::unique_ptr<design::views::text_lines::Text> value_;
    std::unique_ptr<design::views::text_lines::Text> note_;
    std::unique_ptr<blocks::GaugeLayers> gauge_;
    std::optional<module::ui::Gauge> gauge_shown_;
    std::shared_ptr<layer::Layer> root_;
    std::shared_ptr<layer::ShapeLayer> mark_;
    std::shared_ptr<layer::Layer> leaving_;
    std::shared_ptr<layer::Layer> icon_;
    design::Rgb icon_ink_;
};

}  // namespace quenlo::ui::pocket::card
