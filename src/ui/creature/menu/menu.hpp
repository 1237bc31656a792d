#pragma once
// The creature's own pop-up menu: a frameless pop-up window holding the main
// sheet beside the creature's body and at most one submenu sheet beside it.
// It takes the keyboard while open (a keyboard grab) but leaves the pointer
// free: a click on another program reaches it, and its raw press closes the
// menu; a click on the program's own windows closes it through Qt. It slides
// its sheets in, keeps a submenu open while the pointer travels toward it,
// selects by typed letters, and closes on Escape, on choosing and on a click
// elsewhere.
// Choosing runs the item's callback once the menu's own state is settled.

#include <QObject>
#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/creature/menu/placement.hpp"
#include "ui/creature_menu.hpp"
#include "ui/displays.hpp"

class QWidget;

namespace quenlo::ui::creature_menu {

namespace sheet {
class Sheet;
}

// The keys the menu answers.
enum class Key : std::uint8_t { Up, Down, Right, Left, Home, End, Return, Space, Escape };

class Menu final : public CreatureMenu {
  public:
    using Screens = std::function<std::vector<displays::Display>()>;
    // `on_focus_moved` runs when a click elsewhere closed the menu.
    explicit Menu(std::function<void()> on_focus_moved, Screens screens = displays::current);
    ~Menu() override;

    void open(const displays::Rect& body, double x, double y) override;
    [[nodiscard]] bool is_open() const override { return open_; }
    void set_items(std::vector<model::Item> items, std::string signature) override;
    void keep_above() override;

    // What the window hands over: points of the window, y up from its
    // bottom left; times in seconds.
    void key(Key key, double time);
    void typed(const std::string& text, double time);
    void pointer_move(QPointF at);
    void pointer_down(QPointF at);
    void pointer_drag(QPointF at);
    void pointer_up(QPointF at);
    void pointer_leave();
    // The window went away without the menu closing it (a click elsewhere).
    void closed_from_outside();

    [[nodiscard]] QWidget& window() const;
    [[nodiscard]] sheet::Sheet* main_sheet() const;
    [[nodiscard]] sheet::Sheet* submenu_sheet() const;
    // The window's frame on screen (points, y up): the sheets grown by 8.
    [[nodiscard]] displays::Rect frame() const;
    [[nodiscard]] const std::vector<model::Item>& items() const { return items_; }

  private:
    struct Staged;
    struct Sub;
    enum class Where : std::uint8_t { Outside, Main, Submenu };
    struct Located {
        Where where = Where::Outside;
        std::optional<std::size_t> row;
    };

    [[nodiscard]] sheet::Sheet* make_sheet(std::vector<model::Item> items, bool in_sub);
    [[nodiscard]] bool stage(const displays::Rect& visible, const displays::Rect& body,
                             double pointer_y);
    void layout();
    [[nodiscard]] Located locate(QPointF at) const;
    void focus(bool in_sub, std::optional<std::size_t> row);
    void leave();
    void choose(bool in_sub, std::size_t row, bool by_key);
    void open_sub(std::size_t row);
    void enter_sub(std::size_t row);
    void remove_sub();
    void close();
    void dismiss();
    [[nodiscard]] sheet::Sheet* focused() const;
    [[nodiscard]] sheet::Sheet* of(bool in_sub) const;
    [[nodiscard]] QPointF origin() const;  // the window's bottom left on screen

    std::function<void()> on_focus_moved_;
    Screens screens_;
    std::unique_ptr<QWidget> window_;
    // While open: hears presses on other programs, which close the menu.
    std::unique_ptr<QObject> outside_;
    std::vector<model::Item> items_;
    std::optional<std::string> key_;
    // A switch of the open sheets shows the state it was flipped to, which
    // the items do not say yet: the next items rebuild the sheets even under
    // the key they had, since the flip may have changed nothing after all
    // (a hold asked and refused before the items came again).
    bool flipped_ = false;
    std::unique_ptr<Staged> main_;
    std::unique_ptr<Sub> sub_;
    displays::Rect visible_;
    displays::Rect panel_;
    struct Pressed {
        bool in_sub = false;
        std::size_t row = 0;
    };
    std::optional<Pressed> pressed_;
    std::string typed_;
    double typed_at_ = -1e300;
    std::optional<QPointF> last_pointer_;
    std::optional<QPointF> choose_at_;
    bool focus_in_sub_ = false;
    bool open_ = false;
};

}  // namespace quenlo::ui::creature_menu
