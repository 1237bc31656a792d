#pragma once
// Recording stand-ins for the windows and services the app core drives, for
// the app's tests (the program holds only the real ones): each records the
// calls it gets in a shared journal ("pocket.hide", "bubble.set ...") and
// shows nothing. Their state
// (visible, key, in edit mode ...) is plain fields a test may set.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/access/access.hpp"
#include "ui/creature/bubble/bubble.hpp"
#include "ui/creature_menu.hpp"
#include "ui/creature_view.hpp"
#include "ui/creature_window.hpp"
#include "ui/detail/welcome/page.hpp"
#include "ui/detail/window.hpp"
#include "ui/hotkey.hpp"
#include "ui/main_menu.hpp"
#include "ui/pocket/window.hpp"
#include "ui/report_sheet.hpp"
#include "ui/status_item.hpp"

namespace quenlo::app::standins {

struct Journal {
    std::vector<std::string> lines;
    bool keep = true;    // false: record nothing
    bool noted = false;  // each line also goes to the program's log
    void add(std::string line);
    // Whether a line equal to `line` was recorded.
    bool has(std::string_view line) const;
    // The index of the first line equal to `line` at or after `from`, or none.
    std::optional<std::size_t> find(std::string_view line, std::size_t from = 0) const;
};
using Log = std::shared_ptr<Journal>;

class Stage final : public ui::creature_view::CreatureStage {
  public:
    explicit Stage(Log log) : log_(std::move(log)) {}
    void load_path(const std::filesystem::path& path,
                   const creature::palette::Palette& palette) override;
    void set_palette(const creature::palette::Palette& palette) override;
    void update(const creature::scene::Scene& scene, double dt) override;
    std::uint64_t generation() const override { return generation_; }
    bool ready() const override { return is_ready; }

    bool is_ready = true;  // the renderer has arrived
    std::uint64_t updates = 0;

  private:
    Log log_;
    std::uint64_t generation_ = 0;
};

class Window final : public ui::creature_window::CreatureWindow {
  public:
    // The journal names the panel by its role's number ("panel0").
    Window(Log log, ui::creature_window::Role role, ui::creature_window::Handlers handlers)
        : handlers(std::move(handlers)),
          log_(std::move(log)),
          name_("panel" + std::to_string(static_cast<int>(role))) {}
    void resize(const creature::footprint::Footprint& footprint) override;
    void resize_prop(double size) override;
    void release_live(std::uint64_t generation) override;
    void set_label(const std::string& label) override;
    void set_catching(module::carry::Catching catching) override;
    ui::creature_window::Outcome set_carry(std::optional<module::carry::Carry> carry) override;
    void set_raised(bool raised) override;
    bool visible() const override { return shown; }
    ui::displays::Rect frame() const override { return at; }
    void place(const ui::displays::Rect& frame, bool snap, double x, double y) override;
    void set_opacity(double alpha) override { opacity = alpha; }
    void show_creature(const creature::scene::Scene& scene, creature::scene::Sign overhead_kind,
                       std::uint8_t overhead_step) override;
    void show_prop(const behavior::toys::ToyView& pose, double size) override;
    bool pressed() const override { return press; }
    bool hovered() const override { return hover; }
    std::optional<ui::creature_window::Drag> drag() const override { return dragging; }
    creature::footprint::Point paw() const override;
    ui::creature_window::Head head() const override;
    ui::creature_window::PropGeometry prop_geometry() const override;
    void set_interactive(bool on) override { accessible = on; }
    bool interactive() const override { return accessible; }
    void set_ignores_mouse(bool ignore) override { ignores_mouse = ignore; }
    void mark_first_draw() override { ++first_draws; }
    void order_front() override;
    void order_out() override;
    bool held_busy() const override { return busy; }
    void set_badge(const std::optional<ui::design::thought::Badge>& shown) override;
    void set_value(const std::string& text) override;
    void announce(const std::string& text) override;
    void shiver(double delay) override;

    ui::creature_window::Handlers handlers;
    std::optional<ui::design::thought::Badge> badge;
    std::string value;  // for assistive technologies
    bool shown = false;
    bool raised = false;  // above the detail window
    ui::displays::Rect at;
    // What the core asked last: the drawing origin, the mark, the alpha, the
    // frame's overhead sign and the prop.
    double origin_x = 0.0;
    double origin_y = 0.0;
    bool moving_mark = false;
    double opacity = 1.0;
    creature::scene::Sign overhead_kind = creature::scene::Sign::None;
    std::optional<behavior::toys::ToyView> prop;
    double prop_size = 0.0;
    int first_draws = 0;
    int fronts = 0;  // times ordered front
    // The host's marks a test sets.
    bool press = false;
    bool hover = false;
    std::optional<ui::creature_window::Drag> dragging;
    bool busy = false;
    bool accessible = true;
    bool ignores_mouse = false;
    double prop_scale = 1.0;  // the size factor of resize_prop
    ui::creature_window::Outcome carry_outcome;
    std::optional<creature::footprint::Footprint> footprint;
    std::string label;

  private:
    Log log_;
    std::string name_;
};

class Menu final : public ui::creature_menu::CreatureMenu {
  public:
    explicit Menu(Log log) : log_(std::move(log)) {}
    void open(const ui::displays::Rect& body, double x, double y) override;
    bool is_open() const override { return opened; }
    void set_items(std::vector<ui::creature_menu::model::Item> given,
                   std::string signature) override;
    void keep_above() override { ++kept_above; }
    bool opened = false;
    int kept_above = 0;  // times it was put back above the creature's windows
    std::vector<ui::creature_menu::model::Item> items;
    std::string signature;
    int sets = 0;  // times the items were replaced

  private:
    Log log_;
};

class Bubble final : public ui::speech::SpeechBubble {
  public:
    explicit Bubble(Log log) : log_(std::move(log)) {}
    bool set(const std::string& words, const ui::displays::Rect& at) override;
    bool set_asking(const std::string& words, const ui::displays::Rect& at,
                    std::vector<ui::speech::Button> given) override;
    void set_typing(const std::string& label, const std::optional<std::string>& second,
                    const ui::displays::Rect& at) override;
    void come_out() override;
    void hide() override;
    bool is_out() const override { return out; }
    void follow(const ui::displays::Rect& next) override { anchor = next; }
    void announce() override;
    void set_ignores_mouse(bool ignore) override { ignoring = ignore; }
    bool ignores_mouse() const override { return ignoring; }
    bool too_long(const std::string& text) const override;
    bool out = false;
    bool ignoring = false;
    std::string words;  // what it shows: words, a question, or the typing line's label
    std::vector<ui::speech::Button> buttons;
    std::optional<ui::displays::Rect> anchor;
    // Texts longer than this many characters are too long for the bubble.
    std::size_t longest = 200;

  private:
    Log log_;
};

class Status final : public ui::status_item::StatusItem {
  public:
    explicit Status(Log log);
    ~Status() override;
    void set_icon(std::uint8_t icon) override;
    void set_label(const std::string& label) override;
    void set_rows(std::vector<ui::status_item::Row> rows) override;

  private:
    Log log_;
};

// The welcome page: the screens it is given, its handler, a stage a test sets.
class WelcomePage final : public ui::welcome::WelcomePage {
  public:
    explicit WelcomePage(Log log) : log_(std::move(log)) {}
    void render(const ui::welcome::screen::Screen& screen) override;
    void rewind() override;
    void set_handler(ui::welcome::ActHandler given) override { handler = std::move(given); }
    std::optional<ui::welcome::Stage> stage_on_screen() const override { return stage; }
    void set_live(bool live) override;
    // What a control of the page does.
    void act(ui::welcome::screen::Act act) const;

    std::optional<ui::welcome::screen::Screen> shown;
    std::size_t renders = 0;
    ui::welcome::ActHandler handler;
    std::optional<ui::welcome::Stage> stage;
    bool live = false;

  private:
    Log log_;
};

// The permission gate: answers from a table a test sets, by permission.
using Answers = std::array<modules::access::Access, 5>;
class Gate final : public modules::access::Gate {
  public:
    Gate(Log log, std::shared_ptr<Answers> answers)
        : log_(std::move(log)), answers_(std::move(answers)) {}
    modules::access::Access access(modules::access::Permission permission) override;
    void ask(modules::access::Permission permission) override;
    void open(modules::access::Permission permission) override;

  private:
    Log log_;
    std::shared_ptr<Answers> answers_;
};

class Detail final : public ui::detail::DetailWindow {
  public:
    Detail(Log log, ui::detail::Handlers handlers, Log page_log)
        : handlers(std::move(handlers)), welcome(std::move(page_log)), log_(std::move(log)) {}
    bool visible() const override { return shown; }
    bool closing() const override { return false; }
    bool is_key() const override { return key; }
    ui::detail::Place place() const override { return shown_place; }
    std::optional<module::ui::Page> current_page() const override {
        ++pages_asked;
        return page;
    }
    ui::displays::Rect content_on_screen() const override { return content; }
    void show(ui::detail::Place place, double x, double y) override;
    void hide() override;
    bool escape() override;
    void follow_pointer() override;
    void set_places(std::span<const ui::detail::Place> places, const i18n::Tr& tr) override;
    void take_habitat(bool animate) override;
    void restring(const i18n::Tr& tr) override;
    bool is_editing() const override { return editing; }
    bool pocket_pane_open() const override { return pane_open; }
    void select_module(std::string_view id) override;
    bool is_listening() const override { return listening; }
    void stop_listening() override;
    void render_settings(std::vector<ui::detail::Given> givens,
                         ui::detail::InputPoster poster) override;
    void render_pocket_editor(ui::pocket::edit::EditorData data,
                              ui::pocket::edit::EditorHooks hooks) override;
    void render_talk(const module::talk::Conversation& talk, const i18n::Tr& tr) override;
    void start_afresh() override;
    void mark_waiting(module::ui::Page page) override;
    bool lowered() const override { return low; }
    void set_lowered(bool lowered) override;
    std::optional<ui::displays::Rect> case_on_screen() const override { return case_rect; }
    void announce(const std::string& text) override;
    ui::welcome::WelcomePage& welcome_page() override { return welcome; }

    ui::detail::Handlers handlers;
    WelcomePage welcome;
    std::vector<ui::detail::Given> givens;
    ui::detail::InputPoster poster;
    std::optional<ui::pocket::edit::EditorData> editor;
    ui::pocket::edit::EditorHooks editor_hooks;
    std::optional<module::talk::Conversation> talk;
    bool low = false;
    std::optional<ui::displays::Rect> case_rect;
    bool shown = false;
    bool key = false;
    bool editing = false;
    bool pane_open = false;
    bool listening = false;
    ui::detail::Place shown_place = ui::detail::Place::Settings;
    std::optional<module::ui::Page> page;
    // How often the core asked for the current page.
    mutable int pages_asked = 0;
    ui::displays::Rect content;
    std::vector<ui::detail::Place> places;

  private:
    Log log_;
};

class Pocket final : public ui::pocket::PocketWindow {
  public:
    Pocket(Log log, ui::pocket::Handlers handlers)
        : handlers(std::move(handlers)), log_(std::move(log)) {}
    bool visible() const override { return shown; }
    bool closing() const override { return false; }
    bool in_edit() const override { return editing; }
    bool is_key() const override { return key; }
    void show(double x, double y) override;
    void hide() override;
    bool escape() override;
    std::optional<std::string> open_panel() const override { return panel; }
    void follow_pointer() override;
    void nudge(bool from_focus) override;
    void restring(const i18n::Tr& tr) override;
    void layout() override;
    void set_hide(std::function<void()> action) override;
    void set_edit(std::function<void()> action) override;
    void focus_card(std::size_t index) override;
    void focus_ask() override;
    void start_afresh() override;
    // Posts what `typing` holds, once.
    void commit_typing() override;
    void set_look(const ui::pocket::Look& given) override;
    ui::pocket::Look look() const override { return shown_look; }
    void set_conversation(const std::optional<module::talk::Conversation>& given) override;
    void set_body(const std::optional<ui::displays::Rect>& given) override { body = given; }
    ui::pocket::Room room_in(const ui::pocket::Look& look, const ui::displays::Rect& visible,
                             double x, double y) override;
    bool holds_in(const ui::pocket::Shown& given) const override;
    void render(const ui::pocket::Shown& given, const ui::pocket::InputPoster& poster) override;
    void open_card(std::size_t index) override;
    void begin_edit(ui::pocket::edit::EditData data, ui::pocket::edit::EditHandlers given) override;
    void update_edit(ui::pocket::edit::EditData data) override;
    void announce_edit() override;
    double shiver() override;
    void crossfade(double seconds) override;
    void announce(const std::string& text) override;

    ui::pocket::Handlers handlers;
    ui::pocket::Look shown_look;
    std::optional<module::talk::Conversation> conversation;
    std::optional<ui::displays::Rect> body;
    ui::pocket::Room room{5, 4};  // what `room_in` gives
    // The most rows an arrangement may take to hold (`holds_in`).
    std::uint8_t holds_rows = 255;
    std::optional<ui::pocket::Shown> shown_cards;  // the last rendering
    ui::pocket::InputPoster poster;
    std::optional<ui::pocket::edit::EditData> edit_data;
    ui::pocket::edit::EditHandlers edit_handlers;
    std::function<void()> hide_action;
    std::function<void()> edit_action;
    bool shown = false;
    bool key = false;
    bool editing = false;
    std::optional<std::string> panel;
    // What a text box of the window holds and has not committed yet: a
    // module's id and its input.
    std::optional<std::pair<std::string, module::Input>> typing;

  private:
    Log log_;
    std::string committed_;  // the module of the last commit
};

// Registers every shortcut, unless told that the desktop or another program holds it.
class Hotkeys final : public ui::hotkey::Hotkeys {
  public:
    explicit Hotkeys(Log log) : log_(std::move(log)) {}
    bool system_holds(const module::pocket::keys::Keys& keys) override;
    std::unique_ptr<ui::hotkey::Hotkey> register_as(const module::pocket::keys::Keys& keys,
                                                    int number,
                                                    std::function<void()> action) override;
    bool held_by_system = false;
    bool held_by_other = false;
    // Set: every registered shortcut tells it was refused after all.
    std::shared_ptr<bool> refused_later = std::make_shared<bool>(false);
    std::vector<std::function<void()>> actions;

  private:
    Log log_;
};

class Sheet final : public ui::report_sheet::ReportSheet {
  public:
    Sheet(Log log, ui::report_sheet::Words words, std::string text,
          std::optional<std::filesystem::path> log_file);
    ~Sheet() override;
    double width() const override { return 480.0; }
    double height() const override { return 360.0; }
    void place(double x, double y) override;
    void show() override;
    void on_close(std::function<void()> told) override { closed = std::move(told); }

    ui::report_sheet::Words words;
    // What the user's closing of the sheet runs.
    std::function<void()> closed;
    std::string text;
    std::optional<std::filesystem::path> log_file;
    double x = 0.0;
    double y = 0.0;

  private:
    Log log_;
};

// A main-menu installer that records its texts' language and keeps the actions.
struct MainMenu {
    Log log;
    std::shared_ptr<ui::main_menu::Actions> actions = std::make_shared<ui::main_menu::Actions>();
    ui::main_menu::Install installer() const;
};

}  // namespace quenlo::app::standins
