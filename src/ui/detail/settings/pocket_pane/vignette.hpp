#pragma once
// The small pressable tile that stands for one pocket in the pocket pane: a
// schematic of its grid with its name below, the chosen pocket ringed and
// checked; and the dashed tile with a plus that makes a new pocket. It knows
// nothing of pockets: it shows a `Shows`, reports presses to one action and
// draws its own hover, press and focus looks. Space or Return fire once
// when the key comes up, so a held key makes one press, not one per repeat.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/detail/settings/pocket_pane/pane_layout.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::pocket_editor::vignette {

struct Pocket {
    std::string name;
    std::uint8_t columns = 1;  // 1..5
    std::uint8_t rows = 1;     // 1..4
    bool chosen = false;
    friend bool operator==(const Pocket&, const Pocket&) = default;
};
struct New {
    std::string label;
    friend bool operator==(const New&, const New&) = default;
};
using Shows = std::variant<Pocket, New>;

// The schematic's rectangle in the tile (y up): 4 in from the left, top and
// right, 64 high.
[[nodiscard]] layout::Rect schematic_of(double width, double height);
// The cells of a grid drawn inside a schematic (y up): 7 in from every side,
// 3 apart, 1.5 kept under the last row for its shadow; none for a zero count.
[[nodiscard]] std::vector<layout::Rect> cells(const layout::Rect& schematic, int columns, int rows);

class Vignette : public design::views::focusable::Focusable {
  public:
    // 104 x 95; `index` picks the tile's outline among the habitat's three.
    static Vignette* make(QWidget* parent, Shows shows, std::size_t index);

    void set_shows(Shows shows);
    [[nodiscard]] const Shows& shows() const { return shows_; }
    void redraw();

    [[nodiscard]] design::views::focusable::Spoken spoken() const override;
    // The drawn parts, for tests.
    [[nodiscard]] const layer::Layer& face() const { return *face_; }
    [[nodiscard]] const design::views::skin::Line& name_line() const { return name_; }
    [[nodiscard]] bool ringed() const { return ringed_; }
    [[nodiscard]] std::size_t cell_count() const { return cells_drawn_; }

  protected:
    Vignette(QWidget* parent, Shows shows, std::size_t index);
    void show_state() override { redraw(); }
    void frame_changed() override { redraw(); }

  private:
    std::shared_ptr<layer::Layer> face_;
    Shows shows_;
    std::size_t index_;
    design::views::skin::Line name_;
    bool ringed_ = false;
    std::size_t cells_drawn_ = 0;
};

}  // namespace quenlo::ui::pocket_editor::vignette
