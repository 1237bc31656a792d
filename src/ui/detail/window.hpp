#pragma once
// The detail window (settings, conversation and welcome pages), as the app
// core drives it.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/input.hpp"
#include "module/talk.hpp"
#include "module/ui/section.hpp"
#include "ui/detail/place.hpp"
#include "ui/detail/settings/given.hpp"
#include "ui/detail/welcome/page.hpp"
#include "ui/displays.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::detail {

// The window's callbacks, in this order.
struct Handlers {
    std::function<void()> close;
    std::function<void()> cancel;
    std::function<void()> key_changed;
    std::function<void(std::string)> ask;
    std::function<void(module::ControlKey)> talk_press;
};

// What the settings page is given of one module.
using Given = settings_page::Given;

// What the settings' controls post: a module id and its input.
using InputPoster = std::function<void(std::string_view, module::Input)>;

class DetailWindow {
  public:
    DetailWindow() = default;
    DetailWindow(const DetailWindow&) = delete;
    DetailWindow& operator=(const DetailWindow&) = delete;
    virtual ~DetailWindow() = default;

    virtual bool visible() const = 0;
    virtual bool closing() const = 0;
    virtual bool is_key() const = 0;
    virtual Place place() const = 0;
    // The settings page's current page, if it has one.
    virtual std::optional<module::ui::Page> current_page() const = 0;
    // The window's content view in screen points.
    virtual displays::Rect content_on_screen() const = 0;

    // Picks the page and opens the window beside a screen point.
    virtual void show(Place place, double x, double y) = 0;
    virtual void hide() = 0;
    // Escape in the window; false when nothing was handled.
    virtual bool escape() = 0;
    virtual void follow_pointer() = 0;
    virtual void set_places(std::span<const Place> places, const i18n::Tr& tr) = 0;
    virtual void take_habitat(bool animate) = 0;
    // Re-texts and restyles the window and its settings page.
    virtual void restring(const i18n::Tr& tr) = 0;

    // The settings page.
    virtual bool is_editing() const = 0;
    virtual bool pocket_pane_open() const = 0;
    virtual void select_module(std::string_view id) = 0;
    // The pocket pane's shortcut recorder.
    virtual bool is_listening() const = 0;
    virtual void stop_listening() = 0;

    // The settings page: every module's sections, arranged into groups and
    // pages by the page itself; its controls post through `poster`.
    virtual void render_settings(std::vector<Given> /*givens*/, InputPoster /*poster*/) {}
    // Hands what is being typed in a text box of the window to its module
    // now, through the poster, as the end of the edit would; at quit.
    virtual void commit_typing() {}
    // The settings' pocket pane.
    virtual void render_pocket_editor(ui::pocket::edit::EditorData /*data*/,
                                      ui::pocket::edit::EditorHooks /*hooks*/) {}
    // The conversation page.
    virtual void render_talk(const module::talk::Conversation& /*talk*/, const i18n::Tr& /*tr*/) {}
    virtual void start_afresh() {}
    // Marks a page's entry of the side navigation as waiting and rebuilds it.
    virtual void mark_waiting(module::ui::Page /*page*/) {}
    // Lowered to the normal window level while a welcome lets another
    // program take the focus; else at the floating level.
    virtual bool lowered() const { return false; }
    virtual void set_lowered(bool /*lowered*/) {}
    // The window's case (its terrarium) on screen; its ground is its bottom.
    virtual std::optional<displays::Rect> case_on_screen() const { return std::nullopt; }
    // Posts a text to assistive technologies from the conversation page.
    virtual void announce(const std::string& /*text*/) {}
    // The welcome's page, shown at `Place::Welcome`.
    virtual ui::welcome::WelcomePage& welcome_page() = 0;
};

}  // namespace quenlo::ui::detail
