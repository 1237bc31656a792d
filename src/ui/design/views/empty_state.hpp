#pragma once
// What a window shows when it has nothing to show: a 32-point icon above a
// centred text, and optionally a button below. One group to assistive
// technologies, named by its text.
//
//   auto* empty = EmptyState::make(pocket, Icon::Pocket, texts.no_cards);
//   empty->set_action(texts.add_card, [sender] { sender.send(...); });
//   empty->set_frame({x, y, 0, 0});
//   const double height = empty->fit(width);

#include <QPointer>
#include <functional>
#include <string>

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/icon_view.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::design::views::empty_state {

// Points.
inline constexpr double ICON = 32;
inline constexpr double TEXT_TOP = 44;
inline constexpr double TEXT_WIDTH = 320;
inline constexpr double BUTTON_GAP = 12;
inline constexpr double BUTTON_HEIGHT = 36;

class EmptyState : public View {
  public:
    static EmptyState* make(QWidget* parent, icons::Icon icon, std::string text);

    // Lays out for the width; gives the height.
    double fit(double width);
    // Restyles and fits again at the current width.
    void set_text(std::string text);
    // A secondary button with the title under the text, in place of the one
    // held before (the owner fits again).
    void set_action(std::string title, std::function<void()> action);
    void restyle();

    [[nodiscard]] const icon_view::IconView& icon() const { return *icon_; }
    [[nodiscard]] const paragraph::Paragraph& label() const { return *label_; }
    [[nodiscard]] button::PebbleButton* button() const { return button_; }

  protected:
    explicit EmptyState(QWidget* parent);

  private:
    icon_view::IconView* icon_ = nullptr;
    paragraph::Paragraph* label_ = nullptr;
    QPointer<button::PebbleButton> button_;
    std::string text_;
};

}  // namespace quenlo::ui::design::views::empty_state
