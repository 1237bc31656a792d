#pragma once
// The transparent pressable surface laid over anything the user presses that
// is not a design-system button: a card, a text link, a clip line, a shelf
// tile, the keep-awake cup. It draws nothing; it reports hover, press and
// keyboard focus to its owner, who draws them on its own skin, and runs the
// owner's press on a click, on Space or Return and on the accessibility
// press. To assistive technologies it is whatever it covers: a button, or an
// on/off switch with its state; until it has a label, nothing (a click
// catcher over what speaks for itself). (The platform's name for it,
// "switch", is a keyword here.)

#include <QPointF>
#include <functional>
#include <optional>
#include <string>

#include "ui/design/views/focusable.hpp"

namespace quenlo::ui::design::views::card_switch {

enum class Role : std::uint8_t { button, toggle };

class CardSwitch : public design::views::focusable::Focusable {
  public:
    using State = std::function<void(const design::views::skin::Flags&)>;
    using Press = std::function<void()>;
    // Told where a pointer press was released (the switch's bounds, y up),
    // and nothing for the keyboard or an assistive technology.
    using PointPress = std::function<void(std::optional<QPointF>)>;

    static CardSwitch* make(QWidget* parent, Role role);

    // Replaces both callbacks at once; nothing is called.
    void set_handlers(State state, Press press);
    void set_handlers(State state, PointPress press);
    // What a screen reader hears; a button is never on. A change is told to
    // assistive technologies.
    void set_spoken(std::string label, bool on);

    [[nodiscard]] Role role() const { return role_; }
    [[nodiscard]] const std::string& label() const { return label_; }
    [[nodiscard]] bool on() const { return on_; }
    [[nodiscard]] design::views::focusable::Spoken spoken() const override;

  protected:
    CardSwitch(QWidget* parent, Role role);
    void show_state() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Role role_;
    std::string label_;
    bool on_ = false;
    State state_;
    // Where the pointer press being released is, while it is.
    std::optional<QPointF> released_at_;
};

}  // namespace quenlo::ui::design::views::card_switch
