#pragma once
// One pebble-shaped card of the creature menu's rows: the main sheet or a
// submenu sheet. It lays its rows out once when made, draws their titles,
// glyphs, switches, check marks, chevrons and colour swatches, keeps one
// sliding highlight for the hot row and repaints for the palette. It takes
// no input: the menu locates rows through `rows()` and tells it which row is
// hot or pressed. Points, y up, (0, 0) at the sheet's bottom left.

#include <QRectF>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/creature_menu_model.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::layer {
class Layer;
}
namespace quenlo::ui::design::views::toggle {
class Toggle;
}

namespace quenlo::ui::creature_menu::sheet {

class RowElements;

// Points.
inline constexpr double MARGIN = 12;
inline constexpr double ROW_HEIGHT = 36;
inline constexpr double NOTE_HEIGHT = 26;
inline constexpr double SEPARATOR_HEIGHT = 16;
inline constexpr double MIN_WIDTH = 192;
inline constexpr double MAX_WIDTH = 336;
inline constexpr double GLYPH_INSET = 38;
inline constexpr double SWATCH = 20;
inline constexpr double SWATCH_STEP = 28;

struct Row {
    QRectF frame;  // in the sheet
    bool selectable = false;
    bool submenu = false;
    friend bool operator==(const Row&, const Row&) = default;
};

// The sheet's size and rows, given each item's title width.
struct Plan {
    double width = MIN_WIDTH;
    double height = 2 * MARGIN;
    double inset = MARGIN;  // titles start at inset + 12
    std::vector<Row> rows;
};
[[nodiscard]] double row_height(const model::Item& item);
[[nodiscard]] Plan plan(const std::vector<model::Item>& items,
                        const std::vector<double>& title_widths);
// The room a row's title has: from inset + 12 to what its right side leaves.
[[nodiscard]] double title_room(const model::Item& item, const Plan& plan);
// The option dots of a swatch row, in the sheet.
[[nodiscard]] std::vector<QRectF> swatch_rects(const Row& row, std::size_t options);

class Sheet final : public design::views::pebble_view::Pebble {
  public:
    // A sheet of the items inside `parent`, at the origin; the owner places
    // it. A submenu sheet takes the second pebble shape. `on_row` is what an
    // assistive technology's press of a row runs.
    Sheet(QWidget* parent, std::vector<model::Item> items, bool in_submenu,
          std::function<void(std::size_t row)> on_row = {});
    ~Sheet() override;

    [[nodiscard]] const std::vector<model::Item>& items() const { return items_; }
    [[nodiscard]] const std::vector<Row>& rows() const { return plan_.rows; }
    [[nodiscard]] QSizeF size_wanted() const { return {plan_.width, plan_.height}; }
    [[nodiscard]] std::optional<std::size_t> hot() const { return hot_; }
    [[nodiscard]] const design::views::skin::Flags& flags() const { return flags_; }
    // The shown title of a row (cut to its room), empty for rows without one.
    [[nodiscard]] QString shown_title(std::size_t row) const;
    [[nodiscard]] bool switch_on(std::size_t row) const;
    // The highlight's layer (its frame is the hot row's).
    [[nodiscard]] layer::Layer& highlight() const;

    // Moves or hides the highlight; a highlight moved by the keyboard shows
    // the focus ring.
    void set_hot(std::optional<std::size_t> row, bool keyboard, bool animate);
    void press(bool pressed);
    // Flips the switch of the row, when it has one.
    void flip(std::size_t row);
    void restyle_all();
    // A press of the row from its accessibility element.
    void press_row(std::size_t row);

    [[nodiscard]] QAccessibleInterface* make_accessible() override;

  private:
    struct Text {
        std::unique_ptr<design::views::skin::Line> line;
        design::palette::Token token;
        double room = 0;
        double x = 0;
        double centre = 0;
    };
    struct Painted {
        std::shared_ptr<layer::Layer> layer;
        design::palette::Token token;
    };
    struct Dot {
        std::shared_ptr<layer::Layer> layer;
        std::string kind;
        std::size_t theme = 0;
    };
    struct Ring {
        std::shared_ptr<layer::Layer> layer;
        std::size_t row = 0;
    };
    void build();
    void shape_highlight(std::size_t row);

    std::vector<model::Item> items_;
    bool in_submenu_;
    Plan plan_;
    std::shared_ptr<layer::Layer> rows_layer_;
    std::unique_ptr<design::views::skin::Skin> skin_;
    std::vector<std::optional<Text>> texts_;
    std::vector<Painted> glyph_layers_;
    std::vector<Dot> dots_;
    std::vector<Ring> rings_;
    std::vector<std::pair<std::size_t, design::views::toggle::Toggle*>> switches_;
    std::function<void(std::size_t)> on_row_;
    std::shared_ptr<RowElements> elements_;
    std::optional<std::size_t> hot_;
    bool highlight_shown_ = false;
    design::views::skin::Flags flags_;
};

}  // namespace quenlo::ui::creature_menu::sheet
