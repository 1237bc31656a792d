#pragma once
// The creature's windows: transparent, frameless, always-on-top tool windows
// that take no focus, on every workspace and in no taskbar. Window 0 shows
// the creature and answers the pointer and drops; window 1 shows the part of
// the creature on a neighbouring screen; windows 2 and 3 show a prop alone
// (3 answers taps and rubs). Clicks pass through everywhere but on the
// creature: the window's input shape is the hit rectangles of the moment.
//
// Coordinates are points, y up: the panel's frame on screen, and inside it
// the drawing origin (`shift`) that the footprint is measured from.

#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creature/footprint.hpp"
#include "ui/creature_view/live.hpp"
#include "ui/creature_view/shown.hpp"
#include "ui/creature_window.hpp"
#include "ui/creature_window/logic.hpp"
#include "ui/held/held.hpp"
#include "ui/window/touch_tracker.hpp"

namespace quenlo::ui::creature_window {

// The carried thing and its sheets.
struct Held {
    bool placed = false;
    creature_view::Point centre;
    std::optional<double> side;  // -1 left to 1 right
    held::Fly fly;
    module::carry::Carry carry;
    std::shared_ptr<held::Look> look;
    held::Placement placement;
    double updated = 0.0;  // seconds since the window was made
    double scale = 1.0;
    double hover = 0.0;
    bool hidden = false;  // while dragged out
    bool over = false;    // the pointer is over it
    bool busy = true;     // still moving
};

class Panel;

// What the window needs of the creature stage to present a frame.
struct StageView {
    std::uint64_t generation = 0;  // the model generation
    creature_view::LiveSource live;
    std::optional<render::Quality> forced;
    render::Quality quality = render::Quality::Balanced;
    bool battery_on_low_power = true;
    render::Pace pace;
    float time = 0.0f;  // the shaders' clock, seconds
    // The creature's colours, which the props are drawn in too.
    creature::palette::Palette palette;
    std::optional<std::pair<creature::palette::Palette, float>> recolour;
};

// The window's widget: draws, takes the pointer and drops.
class CreatureHost final : public QWidget {
  public:
    explicit CreatureHost(Panel& panel);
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

class Panel final : public CreatureWindow {
  public:
    // `pictures`: where dropped pictures are written as files.
    Panel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers,
          std::filesystem::path pictures = {});
    ~Panel() override;

    void resize(const creature::footprint::Footprint& footprint) override;
    void resize_prop(double size) override;
    void release_live(std::uint64_t generation) override;
    void set_label(const std::string& label) override;
    void set_catching(module::carry::Catching catching) override;
    Outcome set_carry(std::optional<module::carry::Carry> carry) override;
    bool visible() const override;
    displays::Rect frame() const override;

    // Moves the panel to `frame` and the drawing origin to the screen point
    // (x, y), snapped to device pixels when asked.
    void place(const displays::Rect& frame, bool snap, double x, double y) override;
    [[nodiscard]] Origin shift() const { return shift_; }
    void set_opacity(double alpha) override;
    void show_creature(const creature::scene::Scene& scene, std::uint8_t overhead_kind,
                       std::uint8_t overhead_step) override {
        show_scene(scene, {overhead_kind, overhead_step});
    }
    void set_raised(bool raised) override;
    void set_value(const std::string& value);
    // A short shake of the window's drawing after `delay` seconds; nothing
    // when motion is reduced.
    void shiver(double delay);
    // Shows one frame of the creature (windows 0 and 1) or of a prop alone
    // (2 and 3), then follows the pointer.
    void show_creature(creature_view::Shown shown, const StageView& stage = {});
    // The stage's record for a scene and what presenting it needs; set by
    // whoever made both. Without it the window shows the placeholder in
    // `palette`.
    using Reader = std::function<std::pair<creature_view::Shown, StageView>(
        const creature::scene::Scene&, creature_view::Overhead)>;
    void set_reader(Reader reader) { reader_ = std::move(reader); }
    // What presenting a prop alone needs of the stage (windows 2 and 3); set
    // by whoever made both. Without it the prop is not drawn.
    using StageSource = std::function<StageView()>;
    void set_stage(StageSource stage) { stage_ = std::move(stage); }
    // One tick's frame of a toy alone (windows 2 and 3).
    void show_prop(const behavior::toys::ToyView& pose, double size) override;
    void set_palette(const creature::palette::Palette& palette) { palette_ = palette; }
    // One tick's frame of the scene through the reader.
    void show_scene(const creature::scene::Scene& scene, creature_view::Overhead overhead);
    // Present the next frame even when the window is not visible.
    void force_present() { force_present_ = true; }
    [[nodiscard]] bool has_live() const { return live_ != nullptr; }
    // Whether the pointer may be caught at all (off while hidden).
    void set_catching_on(bool on);
    [[nodiscard]] bool held_busy() const override { return held_ && held_->busy; }
    [[nodiscard]] bool pressed() const override { return tracker_.state != touch::Press::Idle; }
    [[nodiscard]] bool hovered() const override { return tracker_.hover.has_value(); }
    [[nodiscard]] std::optional<Drag> drag() const override;
    [[nodiscard]] creature::footprint::Point paw() const override { return footprint_.nose; }
    [[nodiscard]] Head head() const override;
    [[nodiscard]] PropGeometry prop_geometry() const override;
    void set_interactive(bool on) override;
    [[nodiscard]] bool interactive() const override { return interactive_; }
    void set_ignores_mouse(bool ignore) override { set_catching_on(!ignore); }
    void mark_first_draw() override { force_present(); }
    void order_front() override;
    void order_out() override;
    // The body rectangle on screen.
    [[nodiscard]] displays::Rect body_on_screen() const;
    [[nodiscard]] const touch::TouchTracker& tracker() const { return tracker_; }
    [[nodiscard]] bool drag_hover() const { return drag_hover_; }
    [[nodiscard]] bool pulling() const { return pulling_; }
    [[nodiscard]] const creature::footprint::Footprint& footprint() const { return footprint_; }
    [[nodiscard]] QWidget& widget() { return *host_; }
    [[nodiscard]] std::string accessible_value() const;
    [[nodiscard]] Role role() const { return role_; }
    // Assistive technologies press the creature or ask for its menu.
    void accessible_press();
    void accessible_menu();
    // Seconds since the window was made (the window's clock); tests may
    // replace it.
    std::function<double()> clock;

  private:
    friend class CreatureHost;

    [[nodiscard]] double now() const { return clock(); }
    [[nodiscard]] bool is_prop() const { return !shows_creature(role_); }
    // A screen point relative to the drawing origin.
    [[nodiscard]] creature_view::Point local(creature_view::Point screen) const;
    [[nodiscard]] creature_view::Point screen_of(const QPointF& global) const;
    [[nodiscard]] Hit hit() const;
    [[nodiscard]] bool on_target(creature_view::Point screen) const;
    [[nodiscard]] bool on_held(creature_view::Point screen) const;
    void follow_pointer();
    void tell_value();
    void place_held();
    // Draws through the live view; false when the placeholder must show.
    bool present_live(const StageView& stage);
    void drop_live();
    void send(const std::vector<touch::Touch>& touches);
    void tell(drag::DragEvent event);
    void begin_pull();
    void open_menu(creature_view::Point at);

    // Pointer events from the widget.
    void pressed(creature_view::Point at, bool control, bool command);
    void dragged(creature_view::Point at);
    void released(creature_view::Point at);
    void moved(creature_view::Point at);
    void left();
    // The action a drag over the widget is accepted with, or none.
    [[nodiscard]] std::optional<Qt::DropAction> drag_answer(const QDropEvent& event) const;

    Role role_;
    creature::footprint::Footprint footprint_;
    Handlers handlers_;
    std::filesystem::path pictures_;
    std::unique_ptr<CreatureHost> host_;
    displays::Rect frame_;
    std::optional<std::tuple<displays::Rect, double, double>> last_place_;
    Origin shift_;
    OpacityWait opacity_wait_;
    double alpha_ = 1.0;
    bool raised_ = false;
    std::optional<std::pair<creature_view::Point, double>> dropped_;
    std::pair<bool, double> pull_end_{false, 0.0};
    std::optional<Held> held_;
    std::vector<std::string> pulled_;
    std::string value_;
    std::string label_;
    touch::TouchTracker tracker_;
    std::optional<creature_view::Shown> shown_;
    std::uint64_t generation_ = 0;
    std::unique_ptr<creature_view::Live> live_;
    Reader reader_;
    StageSource stage_;
    creature::palette::Palette palette_{{0xC8, 0xB6, 0xF2}, {0xF6, 0xA8, 0xC8}, {0xFF, 0xF1, 0xE6},
                                        {0xFF, 0x9E, 0xB5}, {0x9A, 0x86, 0xD8}, {0xF6, 0xA8, 0xC8},
                                        {0x5B, 0x4A, 0xA8}, {0x5B, 0x4A, 0xA8}};
    bool live_failed_ = false;
    bool force_present_ = false;
    bool catching_on_ = true;
    bool interactive_ = true;  // assistive technologies see the creature
    bool drag_hover_ = false;
    bool pulling_ = false;
    module::carry::Catching catching_ = module::carry::Catching::Nothing;
    bool busy_ = false;         // an operation is running: callbacks that arrive do nothing
    std::vector<QRect> input_;  // the input shape last set
    std::optional<double> shiver_from_;  // the window's clock when the shake starts
    QTimer* shiver_timer_ = nullptr;
    [[nodiscard]] double shiver_offset() const;
};

}  // namespace quenlo::ui::creature_window
