#pragma once
// One transparent panel of the creature or of a prop, as the app core
// drives it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "behavior/toys.hpp"
#include "creature/footprint.hpp"
#include "creature/scene.hpp"
#include "module/carry.hpp"
#include "ui/design/thoughts.hpp"
#include "ui/displays.hpp"
#include "ui/drag.hpp"
#include "ui/held_outcome.hpp"
#include "ui/touch.hpp"

namespace quenlo::ui::creature_window {

// The four panels the core keeps, each with its own job.
enum class Role : std::uint8_t {
    Creature,     // the creature; takes presses, menus, drops, assistive technologies
    Second,       // the part of the creature on a neighbouring screen; takes nothing
    Prop,         // a prop alone; takes nothing
    TouchedProp,  // a prop alone that answers taps and rubs
};
inline constexpr std::size_t role_count = 4;

// Whether a panel draws the creature (else a prop alone).
[[nodiscard]] constexpr bool shows_creature(Role role) {
    return role == Role::Creature || role == Role::Second;
}
// Whether a panel ever takes the pointer.
[[nodiscard]] constexpr bool takes_pointer(Role role) {
    return role == Role::Creature || role == Role::TouchedProp;
}

// The callbacks of a panel that answers the user; empty ones do nothing.
struct Handlers {
    std::function<void(touch::Touch)> touch;
    // The body rectangle on screen and the point of the request.
    std::function<void(const displays::Rect& body, double x, double y)> menu;
    std::function<void(drag::DragEvent)> drag;
};

// What a change of the carried thing meant.
using Outcome = held::Outcome;

// A press that became a drag of the creature: its drawing origin when the
// press began and the pointer then, in screen points.
struct Drag {
    double start_x = 0.0;
    double start_y = 0.0;
    double grab_x = 0.0;
    double grab_y = 0.0;
    friend bool operator==(const Drag&, const Drag&) = default;
};

// What opens over the creature (its bubble, the pocket) keeps this many
// footprint units above its head.
inline constexpr double above_head = 0.06;

// The head of the shown frame: its rectangle from the panel's frame origin
// (points, y up) and its size value (the footprint unit).
struct Head {
    displays::Rect rect;
    double size = 0.0;
};

// Where a prop shown alone sits in its panel: from the panel's left side to
// the prop's centre, from its bottom to the floor line, and the prop's room.
struct PropGeometry {
    double left = 0.0;
    double bottom = 0.0;
    double width = 0.0;
    double height = 0.0;
};

class CreatureWindow {
  public:
    CreatureWindow() = default;
    CreatureWindow(const CreatureWindow&) = delete;
    CreatureWindow& operator=(const CreatureWindow&) = delete;
    virtual ~CreatureWindow() = default;

    virtual void resize(const creature::footprint::Footprint& footprint) = 0;
    // Sized for a prop shown alone at a size factor (0.7 x 1.25 footprint units).
    virtual void resize_prop(double size) = 0;
    // Drops the live view when it belongs to another model generation.
    virtual void release_live(std::uint64_t generation) = 0;
    // The panel's title and accessibility label.
    virtual void set_label(const std::string& label) = 0;
    // Which drops the catching module takes.
    virtual void set_catching(module::carry::Catching catching) = 0;
    // Shows the carried thing; none puts it away.
    virtual Outcome set_carry(std::optional<module::carry::Carry> carry) = 0;
    virtual bool visible() const = 0;
    // The panel's bottom-left corner plus its drawing offset, on screen.
    virtual displays::Rect frame() const = 0;

    // Moves the panel to `frame` (screen points) and its drawing origin to
    // the screen point (x, y); `snap` rounds the origin to device pixels.
    virtual void place(const displays::Rect& /*frame*/, bool /*snap*/, double /*x*/, double /*y*/) {
    }
    // The panel's alpha, 0 to 1; a panel made visible shows its first frame first.
    virtual void set_opacity(double /*alpha*/) {}
    // Puts the panel above the detail window (raised) or at its usual level;
    // nothing when it stands there already.
    virtual void set_raised(bool /*raised*/) {}
    // One tick's frame of the creature with the sign above its head.
    virtual void show_creature(const creature::scene::Scene& /*scene*/,
                               creature::scene::Sign /*overhead_kind*/,
                               std::uint8_t /*overhead_step*/) {}
    // A prop panel's one toy, drawn alone at the creature's size factor.
    virtual void show_prop(const behavior::toys::ToyView& /*pose*/, double /*size*/) {}

    // The host view's marks: a button is down on the creature; the pointer
    // rests over it; the press has become a drag.
    virtual bool pressed() const { return false; }
    virtual bool hovered() const { return false; }
    virtual std::optional<Drag> drag() const { return std::nullopt; }
    // Where the creature holds a caught pointer, from its drawing origin
    // when it faces right.
    virtual creature::footprint::Point paw() const { return {}; }
    virtual Head head() const { return {}; }
    virtual PropGeometry prop_geometry() const { return {}; }
    // Whether assistive technologies see the creature (and may press it).
    virtual void set_interactive(bool /*on*/) {}
    virtual bool interactive() const { return false; }
    // Clicks pass through the whole panel while set.
    virtual void set_ignores_mouse(bool /*ignore*/) {}
    // The next frame is presented even though the panel is not on screen yet.
    virtual void mark_first_draw() {}
    // Shows the panel above the other panels; puts it away.
    virtual void order_front() {}
    virtual void order_out() {}
    // The carried thing is still moving.
    virtual bool held_busy() const { return false; }

    // The pill badge of a glance above the creature's head; none takes it away.
    virtual void set_badge(const std::optional<design::thought::Badge>& /*badge*/) {}
    // The creature's value for assistive technologies, announced when set.
    virtual void set_value(const std::string& /*value*/) {}
    // Posts a text to assistive technologies from the creature.
    virtual void announce(const std::string& /*text*/) {}
    // After `delay` seconds, a short shiver about the bottom middle; nothing
    // while motion is reduced.
    virtual void shiver(double /*delay*/) {}
    // The creature's body rectangle on screen.
    virtual displays::Rect body_on_screen() const { return {}; }
};

}  // namespace quenlo::ui::creature_window
