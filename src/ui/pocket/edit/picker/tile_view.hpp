#pragma once
// One tile of the card picker: an icon disc, the title over at most two
// lines, an "In the pocket" badge and a note. Enabled tiles are pressable
// (a click, Return or Space, the accessibility press); the keyboard
// selection is drawn as `chosen`. Setters redraw only on a change.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/pocket/edit/picker/list.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
class TextLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::pocket::edit::picker {

// The lines a tile shows of its title and its note at a tile width: each
// text at most two lines, the second cut with "…".
struct TileLines {
    std::vector<QString> title;
    std::vector<QString> note;
};
[[nodiscard]] TileLines tile_lines(const TileRow& row, double width);
// The tile's height for its row at a width.
[[nodiscard]] double tile_height(const TileRow& row, double width);

class TileView : public design::views::focusable::Focusable {
  public:
    static TileView* make(QWidget* parent, bool enabled);

    void set_row(TileRow row);
    void set_label(std::string label);
    // `chosen`: the keyboard selection.
    void set_state(bool chosen, bool enabled);
    void set_press(std::function<void()> press);
    void restyle();

    [[nodiscard]] const TileRow& row() const { return row_; }
    [[nodiscard]] bool chosen() const { return chosen_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    [[nodiscard]] int restyles() const { return restyles_; }
    [[nodiscard]] design::views::focusable::Spoken spoken() const override;

  protected:
    explicit TileView(QWidget* parent, bool enabled);
    void show_state() override { restyle(); }
    [[nodiscard]] design::views::skin::Flags allowed(
        design::views::skin::Flags flags) const override;
    void frame_changed() override { restyle(); }

  private:
    TileRow row_;
    std::string label_;
    bool chosen_ = false;
    bool enabled_ = true;
    int restyles_ = 0;
    std::shared_ptr<layer::ShapeLayer> body_;
    std::shared_ptr<layer::ShapeLayer> cast_;
    std::shared_ptr<layer::Layer> glyph_;
    std::shared_ptr<layer::TextLayer> title_;
    std::shared_ptr<layer::TextLayer> badge_;
    std::shared_ptr<layer::TextLayer> note_;
};

}  // namespace quenlo::ui::pocket::edit::picker
