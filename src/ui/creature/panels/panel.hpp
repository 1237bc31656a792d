#pragma once
// What every creature panel shares: a transparent, frameless, always-on-top
// tool window that takes no focus, on every workspace and in no taskbar;
// where it stands and where its drawing origin lies; its opacity and
// stacking; the live view that draws its frames; the press record; and the
// input shape that lets clicks pass through everywhere but on what it
// shows. `CreaturePanel` shows the creature, `PropPanel` a prop alone.
//
// Coordinates are points, y up: the panel's frame on screen, and inside it
// the drawing origin (`shift`) that the footprint is measured from.

#include <QDropEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "creature/footprint.hpp"
#include "ui/creature/panels/live_presenter.hpp"
#include "ui/creature/panels/logic.hpp"
#include "ui/creature/panels/touch_tracker.hpp"
#include "ui/creature/stage/shown.hpp"
#include "ui/creature/stage/stage_view.hpp"
#include "ui/creature_window.hpp"

namespace quenlo::ui::creature_window {

class Panel;

// The panel's widget: hands its drawing, the pointer and drags to the panel.
class PanelHost final : public QWidget {
  public:
    explicit PanelHost(Panel& panel);
    [[nodiscard]] Panel& panel() const { return panel_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    Panel& panel_;
};

class Panel : public CreatureWindow {
  public:
    ~Panel() override;

    void resize(const creature::footprint::Footprint& footprint) override;
    // Only a prop panel takes a prop's size.
    void resize_prop(double /*size*/) override {}
    void release_live(std::uint64_t generation) override;
    void set_label(const std::string& label) override;
    // Only the creature's own panel takes drops.
    void set_catching(module::carry::Catching /*catching*/) override {}
    Outcome set_carry(std::optional<module::carry::Carry> /*carry*/) override { return {}; }
    bool visible() const override;
    displays::Rect frame() const override { return frame_; }
    // Moves the panel to `frame` and the drawing origin to the screen point
    // (x, y), snapped to device pixels when asked.
    void place(const displays::Rect& frame, bool snap, double x, double y) override;
    void set_opacity(double alpha) override;
    void set_raised(bool raised) override;
    [[nodiscard]] bool pressed() const override { return tracker_.state != touch::Press::Idle; }
    [[nodiscard]] bool hovered() const override { return tracker_.hover.has_value(); }
    [[nodiscard]] std::optional<Drag> drag() const override;
    void set_interactive(bool on) override { interactive_ = on; }
    [[nodiscard]] bool interactive() const override { return interactive_; }
    void set_ignores_mouse(bool ignore) override { set_catching_on(!ignore); }
    void mark_first_draw() override { force_present(); }
    void order_front() override;
    void order_out() override;

    [[nodiscard]] Role role() const { return role_; }
    [[nodiscard]] Origin shift() const { return shift_; }
    [[nodiscard]] const creature::footprint::Footprint& footprint() const { return footprint_; }
    [[nodiscard]] const touch::TouchTracker& tracker() const { return tracker_; }
    [[nodiscard]] QWidget& widget() { return *host_; }
    // Present the next frame even when the panel is not visible.
    void force_present() { live_.force(); }
    [[nodiscard]] bool has_live() const { return live_.has_live(); }
    // Whether the pointer may be caught at all (off while hidden).
    void set_catching_on(bool on);
    // Seconds since the panel was made (the panel's clock); tests may
    // replace it.
    std::function<double()> clock;

  protected:
    // The panel with its window made; the subclass ends its own making with
    // `resize(footprint_)`, which the window's shape needs.
    Panel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers);

    // Marks the panel in use for one operation; a callback arriving
    // meanwhile finds it in use and does nothing.
    class Borrow {
      public:
        explicit Borrow(Panel& panel) : flag_(panel.busy_), ok_(!panel.busy_) { flag_ = true; }
        ~Borrow() {
            if (ok_) {
                flag_ = false;
            }
        }
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;
        explicit operator bool() const { return ok_; }

      private:
        bool& flag_;
        bool ok_;
    };
    [[nodiscard]] bool busy() const { return busy_; }

    // What the widget hands over: the drawing (in a cleared, antialiased
    // painter), the pointer in screen points, drags.
    virtual void paint(QPainter& painter) = 0;
    virtual void pointer_pressed(creature_view::Point /*at*/, Qt::KeyboardModifiers /*keys*/) {}
    virtual void pointer_dragged(creature_view::Point /*at*/) {}
    virtual void pointer_released(creature_view::Point /*at*/) {}
    virtual void pointer_moved(creature_view::Point /*at*/) {}
    virtual void pointer_left() {}
    // A right click, or a Ctrl-click.
    virtual void menu_asked(creature_view::Point /*at*/) {}
    virtual void drag_moved(QDragMoveEvent& event) { event.ignore(); }
    virtual void drag_left() {}
    virtual void dropped(QDropEvent& event) { event.ignore(); }

    // Where the panel takes the pointer while nothing is pressed, from the
    // drawing origin; and whether it takes it everywhere meanwhile.
    [[nodiscard]] virtual std::vector<creature::footprint::Rect> catch_rects() const = 0;
    // The parts of that which move while the creature rests (its reach
    // spots), which the input shape follows with some slack.
    [[nodiscard]] virtual std::vector<creature::footprint::Rect> reach_rects() const { return {}; }
    [[nodiscard]] virtual bool catches_all() const { return false; }

    [[nodiscard]] double now() const { return clock(); }
    // A screen point relative to the drawing origin.
    [[nodiscard]] creature_view::Point local(creature_view::Point screen) const;
    [[nodiscard]] creature_view::Point screen_of(const QPointF& global) const;
    // The drawing origin on screen.
    [[nodiscard]] touch::Point origin_on_screen() const {
        return {frame_.x + shift_.x, frame_.y + shift_.y};
    }
    // Limits where the window takes the pointer to what it shows now.
    void follow_pointer();
    // Presents `shown` through the live view: false when nothing was drawn
    // there and the placeholder must show.
    bool present(const creature_view::Shown& shown, const StageView& stage);
    // The touches of a pointer move while pressed; none while the panel is in use.
    [[nodiscard]] std::vector<touch::Touch> drag_touches(touch::Window window,
                                                         creature_view::Point at);
    void send(const std::vector<touch::Touch>& touches);
    void tell(drag::DragEvent event);
    [[nodiscard]] PanelHost& host() const { return *host_; }
    [[nodiscard]] const Handlers& handlers() const { return handlers_; }
    // The live view's last picture, if any; the widget painted it.
    [[nodiscard]] const QImage* live_picture() const { return live_.picture(); }
    void live_painted() { live_.painted(); }
    // Gives back the live view's memory until the next frame is presented.
    void release_view() { live_.put_away(*host_); }

    touch::TouchTracker tracker_;
    creature::footprint::Footprint footprint_;

  private:
    friend class PanelHost;

    Role role_;
    Handlers handlers_;
    std::unique_ptr<PanelHost> host_;
    displays::Rect frame_;
    std::optional<std::tuple<displays::Rect, double, double>> last_place_;
    Origin shift_;
    OpacityWait opacity_wait_;
    LivePresenter live_;
    double alpha_ = 1.0;
    bool raised_ = false;
    bool catching_on_ = true;
    bool interactive_ = true;      // assistive technologies see the creature
    bool busy_ = false;            // an operation is running
    std::vector<x11::Box> input_;  // the input shape last set
};

}  // namespace quenlo::ui::creature_window
