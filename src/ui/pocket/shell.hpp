#pragma once
// The pocket window: a floating key panel beside the creature holding the
// modules' cards on the solved grid, with the See all, hide and edit
// buttons under them, or the empty state when no card shows. Escape goes to
// the app core, which closes the pocket.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/pocket/layout.hpp"
#include "ui/pocket/window.hpp"

class QWidget;
class QPropertyAnimation;

namespace quenlo::ui::key_panel {
class KeyPanel;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}

namespace quenlo::ui::pocket {

namespace card {
class CardView;
}

// Cell metrics by density.
struct Cells {
    double width;
    double gap;
    double height;  // the least height of a row
};
[[nodiscard]] constexpr Cells cells(bool compact) {
    return compact ? Cells{164, 8, 70} : Cells{196, 10, 88};
}

// Points around the content inside the window, for the pebbles' casts.
inline constexpr double MARGIN = 16;
// The gap between the creature and the pocket.
inline constexpr double CREATURE_GAP = 12;
inline constexpr double EMPTY_WIDTH = 300;

enum class Side : std::uint8_t { above, left, right };

// The side of the creature the pocket takes for a position (0 above, 1
// left, 2 right, 3 automatic), from the content's size and the rooms above
// and on either side.
[[nodiscard]] Side side_for(std::uint8_t position, layout::Size content, double above, double left,
                            double right);

// Where the content's bottom left goes on screen (y up): beside the
// creature's body on the chosen side, kept 8 points inside the visible frame.
[[nodiscard]] layout::Rect content_frame(const displays::Rect& visible, const displays::Rect& body,
                                         double x, double y, layout::Size content,
                                         std::uint8_t position);

// The room beside the creature for a look: the height the grid may take
// and the columns (1 to 5) and rows (1 to 255) of cells that fit there.
struct Measured {
    double height = 0;
    std::uint8_t columns = 1;
    std::uint8_t rows = 1;
    bool compact = false;
    friend bool operator==(const Measured&, const Measured&) = default;
};
[[nodiscard]] Measured room_for(const Look& look, const displays::Rect& visible,
                                const displays::Rect& body, double y, bool editing);
// Whether an arrangement's cards, measured as they would be drawn, fit the room's height.
[[nodiscard]] bool holds(const Measured& room, const Shown& shown);

class Shell final : public PocketWindow {
  public:
    Shell(const i18n::Tr& tr, Handlers handlers);
    ~Shell() override;

    bool visible() const override;
    bool closing() const override { return closing_; }
    bool in_edit() const override { return false; }
    bool is_key() const override;
    void show(double x, double y) override;
    void hide() override;
    bool escape() override;
    std::optional<std::string> open_panel() const override { return std::nullopt; }
    void follow_pointer() override {}
    void nudge(bool /*from_focus*/) override {}
    void restring(const i18n::Tr& tr) override;
    void layout() override;
    void set_hide(std::function<void()> action) override;
    void set_edit(std::function<void()> action) override;
    void focus_card(std::size_t index) override;
    void focus_ask() override {}
    void start_afresh() override {}
    void set_look(const Look& look) override;
    Look look() const override { return look_; }
    void set_body(const std::optional<displays::Rect>& body) override { body_ = body; }
    displays::Rect visible_at(double x, double y) const override;
    Room room_in(const Look& look, const displays::Rect& visible, double x, double y) override;
    bool holds_in(const Shown& shown) const override;
    void render(const Shown& shown, const InputPoster& poster) override;

    // What tests and the gallery look at.
    [[nodiscard]] key_panel::KeyPanel& panel() const { return *panel_; }
    [[nodiscard]] const std::vector<std::unique_ptr<card::CardView>>& cards() const {
        return cards_;
    }
    [[nodiscard]] design::views::button::PebbleButton& see_all() const { return *see_all_; }
    [[nodiscard]] layout::Size content_size() const { return content_; }

  private:
    // Lays the content out and gives its size.
    layout::Size lay_out();
    void place_over(double x, double y);
    // Fades the window's opacity to `to`; the completion runs when the fade
    // ends and no later show or hide came.
    void fade(double to, std::function<void()> done);

    Handlers handlers_;
    std::unique_ptr<key_panel::KeyPanel> panel_;
    QWidget* card_layer_ = nullptr;
    design::views::button::PebbleButton* see_all_ = nullptr;
    design::views::button::PebbleButton* hide_button_ = nullptr;
    design::views::button::PebbleButton* edit_button_ = nullptr;
    design::views::pebble_view::Pebble* empty_ = nullptr;
    design::views::paragraph::Paragraph* empty_text_ = nullptr;
    std::vector<std::unique_ptr<card::CardView>> cards_;
    std::vector<layout::Spot> spots_;  // as many as the cards, or none
    GridShown grid_;
    Look look_;
    std::optional<displays::Rect> body_;
    layout::Heights heights_;
    layout::Size content_;
    Measured room_;
    double x_ = 0;
    double y_ = 0;
    bool closing_ = false;
    std::uint64_t generation_ = 0;          // raised by every show and hide
    QPropertyAnimation* fading_ = nullptr;  // owned by the panel
    bool hide_wired_ = false;
    bool edit_wired_ = false;
};

}  // namespace quenlo::ui::pocket
