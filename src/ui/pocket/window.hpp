#pragma once
// The pocket window beside the creature, as the app core drives it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/i18n.hpp"
#include "module/input.hpp"
#include "module/talk.hpp"
#include "ui/displays.hpp"
#include "ui/pocket_editing.hpp"
#include "ui/pocket_shown.hpp"

namespace quenlo::ui::pocket {

// The window's callbacks, in this order.
struct Handlers {
    std::function<void()> cancel;
    std::function<void()> key_changed;
    std::function<void()> settings;
    std::function<void(std::string_view module)> open_module;
    std::function<void(std::string)> ask;
    std::function<void(module::ControlKey)> talk_press;
    std::function<void()> conversation;
};

// What the cards' controls post: a module id and its input.
using InputPoster = std::function<void(std::string_view, module::Input)>;

class PocketWindow {
  public:
    PocketWindow() = default;
    PocketWindow(const PocketWindow&) = delete;
    PocketWindow& operator=(const PocketWindow&) = delete;
    virtual ~PocketWindow() = default;

    virtual bool visible() const = 0;
    virtual bool closing() const = 0;
    virtual bool in_edit() const = 0;
    virtual bool is_key() const = 0;

    // Shows the window at a screen point above the creature.
    virtual void show(double x, double y) = 0;
    // Ends edit mode and gives the keyboard back; harmless when hidden.
    virtual void hide() = 0;
    // Escape in the pocket; false when nothing was open.
    virtual bool escape() = 0;
    // The id of the module whose card panel is open.
    virtual std::optional<std::string> open_panel() const = 0;
    virtual void follow_pointer() = 0;
    // In edit mode, reminds the user that the editor is open.
    virtual void nudge(bool from_focus) = 0;
    virtual void restring(const i18n::Tr& tr) = 0;
    virtual void layout() = 0;
    virtual void set_hide(std::function<void()> action) = 0;
    virtual void set_edit(std::function<void()> action) = 0;
    virtual void focus_card(std::size_t index) = 0;
    virtual void focus_ask() = 0;
    virtual void start_afresh() = 0;
    // Hands what is being typed in the window (a note, a text box) to its
    // module now, through the poster, as the end of the edit would; at quit.
    virtual void commit_typing() {}

    // The look of the shown profile; a change restyles the ask field and
    // lays the chat and the ask bar out again.
    virtual void set_look(const Look& /*look*/) {}
    virtual Look look() const { return {}; }
    // The conversation the chat card shows, or none.
    virtual void set_conversation(const std::optional<module::talk::Conversation>& /*talk*/) {}
    // The creature's body on screen, which the window keeps clear of.
    virtual void set_body(const std::optional<displays::Rect>& /*body*/) {}
    // The visible frame of the screen holding a point (else the first
    // screen's, else 1440 x 900 at the origin).
    virtual displays::Rect visible_at(double /*x*/, double /*y*/) const {
        return {0.0, 0.0, 1440.0, 900.0};
    }
    // The room beside the creature for a look, on a visible frame, from the
    // anchor point; the window keeps the measure it made.
    virtual Room room_in(const Look& /*look*/, const displays::Rect& /*visible*/, double /*x*/,
                         double /*y*/) {
        return {5, 4};
    }
    // Whether an arrangement fits the room last measured.
    virtual bool holds_in(const Shown& /*shown*/) const { return true; }
    // Creates, updates or removes the card views.
    virtual void render(const Shown& /*shown*/, const InputPoster& /*poster*/) {}
    // Opens the panel of the shown card at an index.
    virtual void open_card(std::size_t /*index*/) {}
    // Editing in place: begins with the data and the editor's hooks, and
    // follows every later rendering.
    virtual void begin_edit(edit::EditData /*data*/, edit::EditHandlers /*handlers*/) {}
    virtual void update_edit(edit::EditData /*data*/) {}
    virtual void announce_edit() {}
    // Shivers the cards; gives the seconds after which they have shivered.
    virtual double shiver() { return 0.0; }
    // Cross-fades the window's next change over this many seconds.
    virtual void crossfade(double /*seconds*/) {}
    // Posts a text to assistive technologies from the window.
    virtual void announce(const std::string& /*text*/) {}
};

}  // namespace quenlo::ui::pocket
