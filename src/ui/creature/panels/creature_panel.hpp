#pragma once
// The panels that show the creature: its own (`Role::Creature`), which
// answers the pointer, menus, drops and assistive technologies and holds
// what the creature carries, and its second (`Role::Second`), which shows
// the part of it on a neighbouring screen and takes nothing. Clicks pass
// through everywhere but on the creature: the input shape is the hit
// rectangles of the moment.

#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "creature/palette.hpp"
#include "ui/creature/held/carried.hpp"
#include "ui/creature/panels/drops.hpp"
#include "ui/creature/panels/figure_cache.hpp"
#include "ui/creature/panels/panel.hpp"
#include "ui/creature/stage/placeholder.hpp"

namespace quenlo::ui::creature_window {

class CreaturePanel final : public Panel {
  public:
    // `pictures`: where dropped pictures are written as files; `kept`: where
    // the catching module keeps what is dropped, whose disk must have room.
    CreaturePanel(Role role, const creature::footprint::Footprint& footprint, Handlers handlers,
                  std::filesystem::path pictures = {}, std::filesystem::path kept = {});
    ~CreaturePanel() override;

    void set_label(const std::string& label) override;
    void set_catching(module::carry::Catching catching) override;
    Outcome set_carry(std::optional<module::carry::Carry> carry) override;
    void show_creature(const creature::scene::Scene& scene, creature::scene::Sign overhead_kind,
                       std::uint8_t overhead_step) override {
        show_scene(scene, {overhead_kind, overhead_step});
    }
    void set_interactive(bool on) override;
    [[nodiscard]] bool held_busy() const override { return held_ && held_->busy; }
    [[nodiscard]] creature::footprint::Point paw() const override { return footprint_.nose; }
    [[nodiscard]] Head head() const override;

    // Shows one frame of the creature, then follows the pointer.
    void show_creature(creature_view::Shown shown, const StageView& stage = {});
    // The stage's record for a scene and what presenting it needs; set by
    // whoever made both. Without it the panel shows the placeholder in
    // `palette`.
    using Reader = std::function<std::pair<creature_view::Shown, StageView>(
        const creature::scene::Scene&, creature_view::Overhead)>;
    void set_reader(Reader reader) { reader_ = std::move(reader); }
    void set_palette(const creature::palette::Palette& palette) { palette_ = palette; }
    // One tick's frame of the scene through the reader.
    void show_scene(const creature::scene::Scene& scene, creature_view::Overhead overhead);

    void set_value(const std::string& value) override;
    // A short shake of the drawing after `delay` seconds; nothing when
    // motion is reduced.
    void shiver(double delay) override;
    // The body rectangle on screen; empty while the panel is in use.
    [[nodiscard]] displays::Rect body_on_screen() const override;
    [[nodiscard]] bool pulling() const { return pulling_; }
    [[nodiscard]] std::string accessible_value() const;
    // Assistive technologies press the creature or ask for its menu.
    void accessible_press();
    void accessible_menu();

  private:
    void paint(QPainter& painter) override;
    // Ctrl-click opens the menu as a right click does; a Super-click on the
    // creature while it carries something pulls that out.
    void pointer_pressed(creature_view::Point at, Qt::KeyboardModifiers keys) override;
    void pointer_dragged(creature_view::Point at) override;
    void pointer_released(creature_view::Point at) override;
    void pointer_moved(creature_view::Point at) override;
    void pointer_left() override;
    void menu_asked(creature_view::Point at) override;
    void drag_moved(QDragMoveEvent& event) override;
    void drag_left() override;
    void dropped(QDropEvent& event) override;
    [[nodiscard]] std::vector<creature::footprint::Rect> catch_rects() const override;
    [[nodiscard]] std::vector<creature::footprint::Rect> reach_rects() const override;
    [[nodiscard]] bool catches_all() const override { return drops_.hovering(); }

    [[nodiscard]] bool own() const { return role() == Role::Creature; }
    [[nodiscard]] Hit hit() const;
    [[nodiscard]] bool on_target(creature_view::Point screen) const;
    [[nodiscard]] bool on_held(creature_view::Point screen) const;
    [[nodiscard]] bool held_shown() const { return held_ && held_->placed && !held_->hidden; }
    // The action a drag over the widget is accepted with, or none.
    [[nodiscard]] std::optional<Qt::DropAction> drag_answer(const QDropEvent& event) const;
    void place_held();
    void begin_pull();
    void tell_value();
    [[nodiscard]] double shiver_offset() const;

    Drops drops_;
    std::optional<held::Carried> held_;
    held::Recent recent_;
    bool pulling_ = false;
    std::string value_;
    std::optional<creature_view::Shown> shown_;
    // The placeholder's figure last painted and its origin.
    std::optional<std::pair<creature_view::Figure, Origin>> placeholder_painted_;
    FigureCache figures_;            // the placeholder's pictures seen lately
    bool first_frame_told_ = false;  // the log has the first live frame's time
    Reader reader_;
    creature::palette::Palette palette_ = creature_view::placeholder_palette;
    std::optional<double> shiver_from_;  // the panel's clock when the shake starts
    QTimer* shiver_timer_ = nullptr;
};

}  // namespace quenlo::ui::creature_window
