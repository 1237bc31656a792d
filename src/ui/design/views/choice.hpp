#pragma once
// The single-choice control: a row of small pebble buttons, one per option,
// 8 points apart, with a pebble marker under the chosen one that springs from
// the old option to the new. A radio group, or a row of tabs. The buttons
// press as every button does; the left and right arrows pick the neighbour
// and move the keyboard focus with it (no wrapping at the ends).
//
//   auto* look = Choice::make(parent, false, "Layout", {{"Grid"}, {"List"}}, 0);
//   look->set_action([sender](std::size_t i) { sender.send(...); });
//   look->set_frame({x, y, look->fitting_width(), 28});

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/design/views/button.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::design::views::choice {

struct ChoiceOption {
    std::string label;
    std::optional<std::uint32_t> badge;
};

// Points.
inline constexpr double HEIGHT = 28;
inline constexpr double GAP = 8;
inline constexpr double MARKER_HEIGHT = 26;

class Choice : public View {
  public:
    // `selected` is limited to the last option (0 without options).
    static Choice* make(QWidget* parent, bool tabs, std::string label,
                        std::vector<ChoiceOption> options, std::size_t selected);

    // Told the index the user picks (never the one already chosen).
    void set_action(std::function<void(std::size_t)> action);
    // Every button's width for its label plus 8 between neighbours.
    [[nodiscard]] double fitting_width() const;
    // Lines the buttons up from the left and takes their size.
    void layout_options();
    // Shows an option chosen; an index past the last changes nothing.
    void select(std::size_t index, bool animated);
    // The user's pick: another option than the chosen one is selected
    // (animated) and told to the action.
    void pick(std::size_t index);
    // What an option's button does.
    void click(std::size_t index) { pick(index); }

    [[nodiscard]] std::size_t selected() const { return selected_; }
    [[nodiscard]] const std::vector<button::PebbleButton*>& buttons() const { return buttons_; }
    [[nodiscard]] const skin::Skin& marker() const { return *marker_; }

  protected:
    explicit Choice(QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void restyle_marker();

    std::vector<button::PebbleButton*> buttons_;
    std::unique_ptr<skin::Skin> marker_;
    // Where the marker stands (frame, top-left points) and its outline.
    QRectF marker_frame_;
    int marker_shape_ = 0;
    std::size_t selected_ = 0;
    std::shared_ptr<const std::function<void(std::size_t)>> action_;
};

}  // namespace quenlo::ui::design::views::choice
