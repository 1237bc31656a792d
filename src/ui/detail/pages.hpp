#pragma once
// The three pages the detail window holds, as the window drives them: the
// settings, the conversation and the welcome. Each stands behind a small
// interface here so the window can hold the page that is built and, until
// then, a page that shows nothing under its place in the window.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/talk.hpp"
#include "module/ui/section.hpp"
#include "ui/detail/terrarium/nav.hpp"
#include "ui/detail/welcome/page.hpp"
#include "ui/detail/window.hpp"
#include "ui/pocket_editing.hpp"

// After the pocket's headers: Qt's keywords would spoil their fields.
#include <QRectF>

class QKeyEvent;
class QWidget;

namespace quenlo::ui::detail::pages {

// The settings page as the window drives it.
class Settings {
  public:
    Settings() = default;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    virtual ~Settings() = default;

    [[nodiscard]] virtual QWidget* root() const = 0;
    // Its view takes this frame in the pages view; an open sheet closes first.
    virtual void set_frame(const QRectF& frame) = 0;
    // The page of its selected entry, if it names one.
    [[nodiscard]] virtual std::optional<module::ui::Page> selected() const = 0;
    virtual void select(module::ui::Page page) = 0;
    virtual void select_module(std::string_view id) = 0;
    // The navigation's groups after the conversation's: number, title, pages
    // and their names.
    [[nodiscard]] virtual std::vector<terrarium::nav::Titled> nav_items() const = 0;
    // Run when its entries change (the window refreshes the navigation).
    virtual void set_on_refresh(std::function<void()> refresh) = 0;
    // Escape: closes an open sheet, else steps back; false when neither.
    [[nodiscard]] virtual bool sheet_open() const = 0;
    virtual bool close_sheet() = 0;
    virtual bool go_back() = 0;
    [[nodiscard]] virtual bool is_editing() const = 0;
    // Commits a text being edited (the window is going away).
    virtual void end_edit() = 0;
    // Where Tab stops on the page, in reading order.
    [[nodiscard]] virtual std::vector<QWidget*> tab_stops() const = 0;
    [[nodiscard]] virtual bool pocket_pane_open() const = 0;
    [[nodiscard]] virtual bool is_listening() const = 0;
    virtual void stop_listening() = 0;
    virtual void render(std::vector<Given> givens, InputPoster poster) = 0;
    virtual void render_pocket_editor(ui::pocket::edit::EditorData data,
                                      ui::pocket::edit::EditorHooks hooks) = 0;
    virtual void restring(const i18n::Tr& tr) = 0;
};

// The conversation page as the window drives it.
class Talk {
  public:
    Talk() = default;
    Talk(const Talk&) = delete;
    Talk& operator=(const Talk&) = delete;
    virtual ~Talk() = default;

    [[nodiscard]] virtual QWidget* root() const = 0;
    virtual void set_frame(const QRectF& frame) = 0;
    virtual void render(const module::talk::Conversation& talk, const i18n::Tr& tr) = 0;
    virtual void start_afresh() = 0;
    // The chat field takes the keyboard.
    virtual void focus() = 0;
};

// What the conversation's controls call.
struct TalkHooks {
    std::function<void(std::string)> ask;
    std::function<void(module::ControlKey)> press;
};
// The conversation page.
[[nodiscard]] std::unique_ptr<Talk> talk_page(QWidget* parent, TalkHooks hooks);

// The welcome page as the window drives it, beyond what the app core asks.
class Welcome : public ui::welcome::WelcomePage {
  public:
    [[nodiscard]] virtual QWidget* root() const = 0;
    virtual void set_frame(const QRectF& frame) = 0;
    // A key while the welcome shows; true when the page took it.
    virtual bool key(QKeyEvent& event) = 0;
    // Escape: hides the page's help; false when none showed.
    virtual bool hide_help() = 0;
    virtual void focus() = 0;
};

}  // namespace quenlo::ui::detail::pages
