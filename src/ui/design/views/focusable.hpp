#pragma once
// The interaction every pressable control shares (pebble buttons, list rows,
// toggles, option rows, side entries). Hover over the frame while the window
// is active; a pointer press that follows the pointer out of the frame and
// back and fires on a release over it (edges included); Space or Return shown
// pressed on key-down and fired on key-up (Shift or any other modifier held
// too; the keypad's Enter is not Return); focus from the keyboard only (Tab,
// never a click); a pointing hand while enabled; and what assistive
// technologies hear of the control and may press, through Qt accessibility.
// A control never changes the program's state itself: it runs the action its
// owner gave (LayerHost::set_action, held as a shared callable and run
// through a second reference, so an action may replace itself or retire its
// control). Main thread only.

#include <QAccessible>
#include <QString>

#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"

class QKeyEvent;

namespace quenlo::ui::design::views::focusable {

// What assistive technologies are told of a control.
struct Spoken {
    QAccessible::Role role = QAccessible::Button;
    // Empty: the name its owner gave the widget (a settings row's title).
    QString label;
    QString value;
    // Controls with an on state (switches, radio-like options) and the state.
    bool checkable = false;
    bool checked = false;
    bool selected = false;
    // Nothing to say: a click catcher over what speaks for itself. Assistive
    // technologies meet no control here (no role of its own, no press).
    bool silent = false;
};

// The hover motion of buttons and list rows: lifted 2 points, turned 1
// degree toward the sign of their lean, squashed while pressed.
[[nodiscard]] skin::Motion lifting(double lean);
// Toggles, option rows and side entries stand still.
inline constexpr skin::Motion STILL{0, 0, false};

class Focusable : public View {
  public:
    [[nodiscard]] const skin::Flags& flags() const { return flags_; }
    [[nodiscard]] virtual Spoken spoken() const = 0;
    // The press of assistive technologies; answers whether it was taken.
    // Enabled controls fire; disabled ones answer no.
    virtual bool press_for_assistive();
    [[nodiscard]] QAccessibleInterface* make_accessible() override;
    // Hovers as the pointer now stands over `under` (the widget the pointer
    // is over, none outside the program's windows): a control moved under
    // the pointer or away from it by a layout gets no enter or leave. One
    // left hovering is then followed until the pointer leaves it, however
    // it leaves (Qt, which never entered it, would not tell it).
    void follow_pointer(const QWidget* under);
    // Shows a state without the pointer or the keys (pictures of each state).
    void show_as(skin::Flags flags) { set_flags(flags); }
    // Its owner hands it the keyboard, as Tab would, also in a window that
    // is not active yet: the focus Qt hands over as the window becomes
    // active is then kept, ring and all.
    void take_keyboard();

  protected:
    explicit Focusable(QWidget* parent);

    // Takes the flags (as `allowed` lets them) and shows them when they changed.
    void set_flags(skin::Flags flags);
    // Shows the flags after a change (the pointer, the keys, focus).
    virtual void show_state() = 0;
    // What the flags may hold (option rows drop hover and press while disabled).
    [[nodiscard]] virtual skin::Flags allowed(skin::Flags flags) const { return flags; }
    // The pointing hand over the frame.
    [[nodiscard]] virtual bool hand() const { return isEnabled(); }

    // Space or Return went down, `repeat` for the key's auto-repeats: shows
    // the press (a repeat finds it shown and changes nothing).
    virtual void key_down(bool repeat);
    // A key went up: a press shown is released and fires. False when there
    // was none (the key goes on to the parent).
    virtual bool key_up();
    // Keys other than Space and Return; true when taken.
    virtual bool other_key(QKeyEvent& event);
    // The pointer went down on the frame, moved with the button held
    // (`inside` the frame or not), went up.
    virtual void pointer_down();
    virtual void pointer_dragged(bool inside);
    virtual void pointer_up(bool inside);
    // The control has just taken keyboard focus.
    virtual void focus_taken() {}

    // Tells assistive technologies that the value or a state changed.
    void announce_value();
    void announce_state(QAccessible::State changed);
    // Tells them what of the spoken value, checked and selected states
    // changed since last told (owners flip `selected` and restyle).
    void announce_changes();
    // Scrolls the nearest scroll area so that the frame shows.
    void scroll_into_view();

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    friend class StrayHover;
    void hover_at(QPointF widget_point, bool over_widget);

    skin::Flags flags_;
    // The press shown came from Space or Return.
    bool key_press_ = false;
    // The keyboard was here when the window last went inactive.
    bool keyboard_here_ = false;
    // The pointing hand is shown.
    bool pointing_ = false;
    // What assistive technologies were last told, once they were.
    bool told_ = false;
    QString told_value_;
    bool told_checked_ = false;
    bool told_selected_ = false;
};

}  // namespace quenlo::ui::design::views::focusable
