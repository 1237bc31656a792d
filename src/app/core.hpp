#pragma once
// The one application core: it owns the modules, the windows, the creature's
// behaviour, the texts, the settings and the frame driver, and is driven by
// the ticks. It lives in the main thread's slot `CORE` from the end of
// `start` until the process ends; each tick borrows it, and a borrow while it
// is lent (a tick entered again from inside itself) is refused.
//
// Windows and menus never change it: they post signals, which the next tick
// hands to `handle`. Modules reach it only through the hosts built for each
// call, whose requests the tick applies after the call.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/backstage.hpp"
#include "app/frame_rules.hpp"
#include "app/hide_for.hpp"
#include "app/host.hpp"
#include "app/owed.hpp"
#include "app/signals.hpp"
#include "app/stances.hpp"
#include "app/tick.hpp"
#include "app/ticker.hpp"
#include "app/welcome/need.hpp"
#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/prefs.hpp"
#include "behavior/creature.hpp"
#include "creature/kind.hpp"
#include "module/module.hpp"
#include "module/setup.hpp"
#include "render/portraits.hpp"
#include "ui/creature_menu.hpp"
#include "ui/creature_view.hpp"
#include "ui/creature_window.hpp"
#include "ui/detail/window.hpp"
#include "ui/hotkey.hpp"
#include "ui/main_menu.hpp"
#include "ui/pocket/window.hpp"
#include "ui/speech/bubble.hpp"
#include "ui/status_item.hpp"
#include "ui/window/cursor.hpp"

namespace quenlo::app::core {

using Instant = ticker::Instant;

// What the core is built from: the modules, the settings, the outside world
// and the makers of its windows. `real` is the program's; tests hand in
// their own.
struct Parts {
    std::function<std::vector<std::unique_ptr<module::Module>>()> modules;
    std::function<prefs::Prefs()> prefs;
    env::Environment environment = env::process();
    std::function<std::vector<ui::displays::Display>()> displays;
    ticker::Clock clock;
    ticker::TimerMaker timers;
    ui::frame_link::Maker links;
    std::function<void(bool from_link, double link_time)> fire;
    std::function<ticker::Power()> power;
    // Start the appearance watcher and register the fonts.
    bool design = true;

    std::function<std::unique_ptr<ui::creature_view::CreatureStage>()> stage;
    std::function<std::unique_ptr<ui::creature_window::CreatureWindow>(
        ui::creature_window::Role, const creature::footprint::Footprint&,
        ui::creature_window::Handlers)>
        window;
    std::function<std::shared_ptr<ui::creature_menu::CreatureMenu>(std::function<void()>)> menu;
    std::function<std::shared_ptr<ui::detail::DetailWindow>(const i18n::Tr&, ui::detail::Handlers)>
        detail;
    std::function<std::shared_ptr<ui::pocket::PocketWindow>(const i18n::Tr&, ui::pocket::Handlers)>
        pocket;
    std::function<std::unique_ptr<ui::speech::SpeechBubble>(std::function<void()> hush)> bubble;
    std::function<std::unique_ptr<ui::status_item::StatusItem>()> status_item;
    ui::main_menu::Install main_menu;
    std::shared_ptr<ui::hotkey::Hotkeys> hotkeys;

    // The program's: the registry, the support folder's settings, the Qt
    // screens and timer, and the windows as they stand today.
    static Parts real();
};

// The creature's four panels, one for each role.
struct Windows {
    using Window = ui::creature_window::CreatureWindow;
    std::unique_ptr<Window> creature;
    std::unique_ptr<Window> second;
    std::unique_ptr<Window> prop;
    std::unique_ptr<Window> touched_prop;
    double toy_floor = 0.0;  // where the touched prop stands while hidden

    // The four, in role order.
    [[nodiscard]] std::array<Window*, ui::creature_window::role_count> all() const {
        return {creature.get(), second.get(), prop.get(), touched_prop.get()};
    }
};

// When a hiding ends by itself: the seconds after `Hiding::since` it began,
// and how long it lasts (none: until called back).
struct HidingTimer {
    double start = 0.0;
    std::optional<double> length;
};

struct Hiding {
    bool hidden = false;
    HideFor length = HideFor::Setting;  // of the current hiding
    bool whole = false;                 // the current hiding is whole, not peeking
    Instant since{};                    // the hiding clock counts from here
    std::optional<HidingTimer> timer;
};

// The conversation state and the two global shortcuts.
struct Talking {
    std::optional<module::talk::Conversation> conversation;
    std::string module;  // the conversing module
    bool waiting = false;
    // Where the user asked the question being answered.
    enum class Origin : std::uint8_t { Bubble, PocketChat, ConversationPage };
    Origin origin = Origin::Bubble;
    std::unique_ptr<ui::hotkey::Hotkey> pocket_hotkey;
    std::optional<module::pocket::keys::Keys> pocket_keys;  // the keys registered
    std::optional<module::pocket::keys::Keys> refused_shortcut;
};

// What the status item last showed.
struct StatusShown {
    enum class State : std::uint8_t { Present, Hidden, Away };
    std::optional<State> state;  // none: never shown
    std::uint8_t icon = 0;
    bool refresh = true;
};

// The steps of a change of kind while the creature is on stage.
enum class KindSwap : std::uint8_t {
    Asked,      // a new kind is wanted: the creature hides as soon as it may
    Hiding,     // it hides on the spot for the change
    Loading,    // out of sight: the new kind loads
    Returning,  // the stage is ready: it comes back
    None = 255,
};

// What the creature says: the remarks waiting and whether the bubble shows an alert.
struct Expression {
    std::unique_ptr<ui::speech::SpeechBubble> bubble;
    bool alert_shown = false;
    std::vector<host::Remarked> said;  // remarks handed to the bubble, in order
    owed::Owed owed;                   // the reply owed to the user
    // This frame's permissions: the creature may speak; it may make remarks.
    bool free_to_speak = false;
    bool free_for_remarks = false;
};

class Core {
  public:
    // Builds the core (reads the settings itself).
    static std::unique_ptr<Core> start();
    static std::unique_ptr<Core> start(Parts parts);

    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core();

    // One step of the application.
    void tick(bool from_link, double link_time);
    // Stops the modules and the frame driver; once.
    void quit();

    void handle(signals::Signal signal, const tick::Room* room);
    void input(std::string_view module, module::Input input);
    void hide(HideFor length, const tick::Room& room);
    void after_hiding_changed();

    bool module_on(std::string_view id) const;
    // The permissions the welcome must still ask for, of the modules that are on.
    std::vector<welcome::plan::Need> keep_needs() const;
    void set_module(std::string_view id, bool on);
    void edit_mode(const module::Value& value);
    void alert_seen();
    void remember_put_off();
    void call_out();

    void load_kind(const creature::kind::Kind& kind);
    void fit_kind();
    // A new footprint for the creature and its panels, the body's centre kept.
    void refit(const creature::footprint::Footprint& footprint);
    void take_habitat(bool animate);
    void kind_backstage(bool now);

    // Backstage and the entrance: the area off the screen under the
    // pointer, or under the welcome page when it is up (none without a
    // screen); sending the creature there (walking off when asked and on
    // stage); leaving the welcome's stage the quick way; coming in; and the
    // arrival that ends a welcome.
    std::optional<backstage::Area> backstage_area();
    void go_backstage(bool walk);
    void leave_stage();
    void come_in(bool show_pocket);
    void arrive(bool show_pocket, const backstage::PeekState& where);
    // The welcome's next step.
    void advance();
    // The tick's follow-up of the arrival: the pocket opens or the creature greets.
    void follow_arrival(Instant now);
    std::pair<tick::Displays, std::size_t> displays();
    void set_places();
    void refresh_shortcut();
    void install_main_menu();

    // The first forms of the windows' upkeep; they grow with their windows.
    void refresh_menu();
    void refresh_talk_shortcut();
    void set_ask();
    void open_pocket(bool edit);
    void open_detail(ui::detail::Place place);
    void render_pocket();
    void render_settings();
    // The animation step: the behaviour, the hidings, a change of kind, the
    // stage and the panels; gives what the frame driver chooses its rate by.
    ticker::Report animate(const tick::Room& room, double dt);

    // Where the pocket, the detail window and sheets open: above the creature.
    std::pair<double, double> point_over_creature() const;
    bool pocket_shown() const;
    bool detail_shown() const;

    Parts parts;
    std::unique_ptr<ui::creature_view::CreatureStage> stage;
    bool frame_from_link = false;
    double frame_time = 0.0;
    std::unique_ptr<ticker::Ticker> ticker;
    std::unique_ptr<behavior::Creature> creature;
    signals::Receiver receiver;
    signals::Sender sender;
    std::unique_ptr<i18n::Tr> tr;
    prefs::Prefs prefs;
    Talking talking;
    Instant last_tick{};
    std::optional<std::pair<Instant, tick::Displays>> screens;
    std::unique_ptr<ui::status_item::StatusItem> status_item;
    StatusShown status_shown;
    std::function<void(std::string_view, module::Input)> input_poster;
    std::optional<ui::cursor::Hold> pointer_hold;  // while the creature holds the pointer
    Expression expression;
    std::vector<std::optional<module::ui::Glance>> offered;
    Hiding hiding;
    std::vector<host::Slot> slots;
    std::vector<i18n::Strings> tables;
    host::Requests requests;
    stances::Stances stances;
    std::vector<module::Gesture> gestures;
    std::vector<host::Remarked> remarks;
    module::Setup setup;
    std::optional<module::talk::Survey> survey;
    std::optional<module::Setup> pending_setup;
    Windows windows;
    std::shared_ptr<ui::creature_menu::CreatureMenu> creature_menu;
    std::shared_ptr<ui::detail::DetailWindow> detail;
    std::shared_ptr<ui::pocket::PocketWindow> pocket;
    const creature::kind::Kind* kind = &creature::kind::jelly;
    double calm_for = std::numeric_limits<double>::infinity();
    double still_for = std::numeric_limits<double>::infinity();
    double ground = 0.0;
    bool quitting = false;
    frame::StanceHiding stance_hiding = frame::StanceHiding::None;
    KindSwap kind_swap = KindSwap::None;
    std::vector<behavior::toys::ToyView> last_props;
    bool first_run = false;
    ticker::Report report;                      // what the last animation step told
    render::portraits::Portraits portraits;     // the kinds' pictures for the kind choice
    std::optional<backstage::Arrival> arrival;  // none: nothing follows

  private:
    Core() = default;
    // A new floor line: the creature keeps its place on screen.
    void settle_ground(double floor);
    // Puts the creature backstage at x, or has it slip off first.
    void send_off(double x, bool walk, bool quick);
    // Queues the creature's own words.
    void greet(std::string_view key);
    // Facts for the hosts, worked out afresh.
    host::Facts facts() const;
    host::Shared shared();
    void poll_all(Instant now);
    void apply_setup_change(const std::vector<std::string>& asked);
    void refresh_conversation();
    void deliver_acts();
    void carry_and_reactions();
    void glances();
    void status();
    void renders();
    std::optional<tick::Room> room();
    void handle_touch(ui::touch::Touch touch, const tick::Room* room);
    void handle_drag(ui::drag::DragEvent event);
    void handle_input(std::string_view module, module::Input input);
    // Calls the catching module with a fresh host; false when no module catches.
    bool to_catcher(const std::function<void(module::Module&, module::Host&)>& call);
};

// The main thread's slot for the one core: empty or holding one core, lent
// to one user at a time.
class Cell {
  public:
    // Fills the slot; a core already there is dropped.
    void fill(std::unique_ptr<Core> core);
    // Empties the slot (dropping the core); refused while it is lent.
    bool clear();
    bool empty() const { return core_ == nullptr; }
    bool lent() const { return lent_; }

    // The core for one use; null when the slot is empty or already lent.
    class Borrow {
      public:
        explicit Borrow(Cell* cell) : cell_(cell) {}
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;
        Borrow(Borrow&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
        ~Borrow() {
            if (cell_ != nullptr) {
                cell_->lent_ = false;
            }
        }
        explicit operator bool() const { return cell_ != nullptr; }
        Core& operator*() const { return *cell_->core_; }
        Core* operator->() const { return cell_->core_.get(); }

      private:
        Cell* cell_;
    };
    Borrow borrow();

  private:
    std::unique_ptr<Core> core_;
    bool lent_ = false;
};

// The main thread's slot.
Cell& CORE();

// The posters of the creature's own panel.
std::function<void(ui::touch::Touch)> touch_poster(const signals::Sender& sender);
ui::creature_window::Handlers body_handlers(const signals::Sender& sender,
                                            std::shared_ptr<ui::creature_menu::CreatureMenu> menu);

}  // namespace quenlo::app::core
