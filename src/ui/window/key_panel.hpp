#pragma once
// The panel of the windows that take the keyboard (the pocket, the detail
// window, the problem report sheet): borderless, it closes on Escape, gives
// keys to its owner's handler first, and answers the main menu's Undo with
// the window's own undo. Its owner dresses, places and fills it.

#include <QWidget>
#include <functional>
#include <optional>

namespace quenlo::ui::key_panel {

class KeyPanel : public QWidget {
  public:
    // `on_escape` runs on every Escape.
    explicit KeyPanel(std::function<void()> on_escape, QWidget* parent = nullptr);

    // The owner's key handler: true when it took the key.
    void set_on_key(std::function<bool(QKeyEvent&)> handler) { on_key_ = std::move(handler); }
    struct Undo {
        std::function<bool()> can_undo;
        std::function<void()> undo;
    };
    // Replaces the window's undo; none removes it.
    void set_on_undo(std::optional<Undo> undo) { on_undo_ = std::move(undo); }

    // Whether the main menu's Undo applies here: the undo says it can.
    [[nodiscard]] bool can_undo() const;
    // Undoes once when it can.
    void undo();

    // Hidden, gives back the pixels Qt keeps to draw the window in (its
    // whole size, shared with the X server: 2-4 MB for a large window); the
    // next showing makes them again and paints the window whole.
    void give_back_drawing_surface();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void()> on_escape_;
    std::function<bool(QKeyEvent&)> on_key_;
    std::optional<Undo> on_undo_;
};

}  // namespace quenlo::ui::key_panel
