#pragma once
// The shortcut recorder: a small button that shows the pocket's keys;
// pressed, it reads "Type the new keys" and the next combination typed is
// judged (recorder_rules) and handed to its owner. An invisible 1 x 1 view
// catches the keys while it listens, before the window's own shortcuts see
// them; a click elsewhere, Escape or `cancel` ends the listening.
//
//   auto recorder = Recorder::make(pane_root);
//   recorder->set_words({"Type the new keys", "Press to type new keys."});
//   recorder->set_heard([](const Typed& typed) { ... });
//   recorder->set_resized([] { ... lay the row out again ... });
//   recorder->show("Ctrl+Alt+Space");

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "ui/detail/settings/pocket_pane/recorder_rules.hpp"

namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket_editor::recorder {

struct RecorderWords {
    std::string listening;  // shown while listening
    std::string change;     // told after the keys: how to change them
};

// Takes the window's keys while its recorder listens.
class KeysCatcher : public QWidget {
  public:
    explicit KeysCatcher(QWidget* parent);

    void set_listening(bool listening);
    [[nodiscard]] bool listening() const { return listening_; }
    void set_heard(std::function<void(const Typed&)> heard);
    // Turns one press into what it means and tells it; a Refused keeps the
    // catcher listening.
    void take(const Pressed& pressed);
    void hear(const Typed& typed);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    std::shared_ptr<const std::function<void(const Typed&)>> heard_;
    bool listening_ = false;
};

class Recorder : public std::enable_shared_from_this<Recorder> {
  public:
    // The button is the owner's to place; the catcher goes into `parent`.
    static std::shared_ptr<Recorder> make(QWidget* parent);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void show(std::string label);
    void set_words(RecorderWords words);
    // The owner's callback runs after the recorder's own update.
    void set_heard(std::function<void(const Typed&)> heard);
    // Runs when the button took another size on its own (a press starts the
    // listening, and its text changes): the owner lays its row out again.
    void set_resized(std::function<void()> resized);
    // Starts listening (the button's press).
    void listen();
    // Ends a recording without keys; nothing when not listening.
    void cancel();
    void redraw();

    [[nodiscard]] bool listening() const { return *listening_; }
    [[nodiscard]] design::views::button::PebbleButton* button() const;
    [[nodiscard]] KeysCatcher* catcher() const { return catcher_; }

  private:
    Recorder() = default;
    QPointer<design::views::button::PebbleButton> button_;
    QPointer<KeysCatcher> catcher_;
    std::shared_ptr<bool> listening_ = std::make_shared<bool>(false);
    std::string label_;
    RecorderWords words_;
    std::shared_ptr<const std::function<void()>> resized_;
};

}  // namespace quenlo::ui::pocket_editor::recorder
