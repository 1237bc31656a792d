#pragma once
// The clipboard's list: an optional status line, a pebble holding a heading,
// the last copy (at most two lines), its button and a side note (beside the
// button, or wrapped under its row when too long to fit there), then one
// pressable line per earlier copy (a mark telling text from link, the copy's
// text and a hint shown while the line is lit), and at the foot a note and a
// text link.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace pebble_view {
class Pebble;
}
}  // namespace quenlo::ui::design::views
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}
namespace quenlo::ui::design::views::painted {
class TextLink;
}

namespace quenlo::ui::pocket::blocks {

class ClipsView final : public KindView<module::ui::block::Clips> {
  public:
    struct Line {
        design::views::pebble_view::Pebble* pebble = nullptr;
        design::views::label::Label glyph;
        // A link's mark: the faces do not all hold an arrow glyph.
        std::shared_ptr<layer::Layer> link_mark;
        design::views::label::Label text;
        design::views::label::Label hint;
        design::views::card_switch::CardSwitch* surface = nullptr;
        bool lit = false;
        explicit Line(design::views::pebble_view::Pebble* p);
    };

    ClipsView(QWidget* container, const module::ui::block::Clips& clips);
    ~ClipsView() override;

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Line>>& lines() const { return lines_; }
    [[nodiscard]] const design::views::label::Label& status() const { return status_; }
    [[nodiscard]] const design::views::label::Label& preview() const { return main_; }
    [[nodiscard]] const design::views::label::Label& side() const { return side_; }
    [[nodiscard]] design::views::pebble_view::Pebble* pebble() const { return pebble_; }
    [[nodiscard]] design::views::button::PebbleButton* action() const { return action_; }
    [[nodiscard]] design::views::painted::TextLink& link() const { return *link_; }

  protected:
    void show(const module::ui::block::Clips& clips) override;
    // The button, each line and the link press their keys through the context.
    void wire(const module::ui::block::Clips& clips, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    void light(Line& line, bool lit);

    std::vector<std::unique_ptr<Line>> lines_;
    design::views::label::Label status_;
    design::views::pebble_view::Pebble* pebble_;
    design::views::label::Label heading_;
    design::views::label::Label main_;
    design::views::button::PebbleButton* action_;
    design::views::label::Label side_;
    design::views::label::Label foot_;
    std::unique_ptr<design::views::painted::TextLink> link_;
    bool placed_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
