#pragma once
// A clickable row of a list: a pebble surface with an optional leading icon,
// a title, an optional detail line under it and, at the right end, an unread
// dot, a short monospaced value, the "opens in another app" icon and room
// for accessory views (a small close button, say). Presses as a button does.
//
//   auto* row = ListRow::make(list, {.title = "Yesterday", .detail = "3 turns"}, 320);
//   row->set_action([weak = QPointer(page), id] { if (weak) weak->open(id); });
//   row->swap(ListRow::Slot::trailing, PebbleButton::icon_only(row, Icon::Close, "Forget"));

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/design/icons.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::list_row {

struct RowContent {
    std::string title;
    std::optional<std::string> detail;
    // Right-aligned on the title's line, in the monospaced face.
    std::optional<std::string> value;
    // The place the row opens in: shows the "opens in another app" icon.
    std::optional<std::string> opens_in;
    // The dot and a heavier title.
    bool unread = false;
    // Keeps the dot's room even when not unread, so rows line up.
    bool dot_room = false;
    std::optional<icons::Icon> icon;
    bool operator==(const RowContent&) const = default;

    // Title, detail, value, "unread", "open in {}", each present part joined by ", ".
    [[nodiscard]] std::string spoken() const;
};

// Points: a row's height with and without a detail line.
inline constexpr double HEIGHT = 40;
inline constexpr double HEIGHT_WITH_DETAIL = 56;

class ListRow : public focusable::Focusable {
  public:
    static ListRow* make(QWidget* parent, RowContent content, double width);

    enum class Slot { leading, trailing };
    // Puts a view (owned by the row from then on) in a slot, or empties it;
    // the view held before is retired.
    void swap(Slot slot, QWidget* view);
    // Remakes the icon layers, then restyles.
    void rebuild();
    void restyle();
    void layout_row();

    [[nodiscard]] const RowContent& row_content() const { return content_; }
    [[nodiscard]] const skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const skin::Line& title() const { return title_; }
    [[nodiscard]] const skin::Line& detail() const { return detail_; }
    [[nodiscard]] const skin::Line& value() const { return value_; }
    [[nodiscard]] const layer::ShapeLayer& dot() const { return *dot_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }
    [[nodiscard]] const layer::Layer* opens_in_layer() const { return opens_in_layer_.get(); }
    [[nodiscard]] QWidget* slot(Slot slot) const;
    // The width the title and the detail may take (points).
    [[nodiscard]] double text_room() const { return room_; }

    [[nodiscard]] focusable::Spoken spoken() const override;

    // What owners set, then lay out and restyle: the hover tilt's side
    // (alternate by index), the other surface colour (Paper, not Surface),
    // the pebble shape (0 to 2).
    double lean = 1;
    bool alternate = false;
    int shape = 0;

  protected:
    ListRow(QWidget* parent, RowContent content);
    void show_state() override;
    void frame_changed() override { layout_row(); }

  private:
    [[nodiscard]] skin::Cast cast() const;
    // Puts a slot's view with its bottom left at (x, y) of the row's y-up space.
    void place_slot(QWidget* view, double x, double y);

    std::shared_ptr<layer::ShapeLayer> dot_;
    RowContent content_;
    QPointer<QWidget> leading_;
    QPointer<QWidget> trailing_;
    skin::Skin skin_;
    skin::Line title_;
    skin::Line detail_;
    skin::Line value_;
    std::shared_ptr<layer::Layer> icon_layer_;
    std::shared_ptr<layer::Layer> opens_in_layer_;
    double room_ = 0;
};

}  // namespace quenlo::ui::design::views::list_row
