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
#include <expected>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/menu_bar.hpp"
#include "app/parts.hpp"
#include "app/pocket.hpp"
#include "app/setup.hpp"
#include "app/state.hpp"
#include "app/welcome/need.hpp"
#include "app/welcome/offer.hpp"
#include "base/report.hpp"

namespace quenlo::app::core {

class Core : private State {
  public:
    // Builds the core (reads the settings itself).
    static std::unique_ptr<Core> start();
    static std::unique_ptr<Core> start(Parts parts);

    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core();

    // The frame driver fired: a link firing is confirmed, a timer firing
    // ticks only when a tick is due; then one step of the application.
    // True when the core is quitting.
    bool fired(bool from_link, double link_time);
    // One step of the application.
    void tick(bool from_link, double link_time);
    // Stops the modules and the frame driver; once. What the user is typing
    // in a window reaches its module first, so the modules save it as they
    // quit.
    void quit();
    // Saves what a quit would (what the user is typing, what failed saves
    // left) and stops the modules, touching nothing of the X server's: it
    // went away and the process ends without a quit. Once, and not after
    // `quit`.
    void save_at_loss();
    // The channel windows and menus post their signals on.
    [[nodiscard]] const signals::Sender& sender() const { return channel.sender; }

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
    void come_in(bool show_pocket, backstage::ComeIn how = backstage::ComeIn::FromBackstage);
    void arrive(bool show_pocket, const backstage::PeekState& where);
    // At a welcome's end on its case: off the case, down to the floor.
    void step_off_case();
    // The welcome's next step, without applying the one left.
    void advance();

    // The welcome: started again (or brought forward when it runs); begun
    // with a plan and a permission gate; its page opened beside the
    // creature and rendered for the current step; its progress saved; the
    // step's choices applied when the user moves on; the permission answers
    // read again (at most once a second unless forced); paused (its
    // progress left to resume) or finished for good; and whether it keeps
    // the detail window up when another program takes the focus.
    void run_welcome();
    void begin_welcome(welcome::plan::Plan plan, std::unique_ptr<modules::access::Gate> gate);
    void open_welcome();
    void render_welcome();
    void save_welcome();
    void welcome_next(welcome::plan::Step step);
    // The pocket step's pick, applied when the user leaves that step.
    void apply_welcome_pick();
    void look_at_permissions(bool forced);
    void pause_welcome();
    void finish_welcome();
    bool welcome_keeps_window();
    // The tick's follow-up of the arrival: the pocket opens or the creature greets.
    void follow_arrival(Instant now);
    std::pair<tick::Displays, std::size_t> displays();
    void set_places();
    // Registers the pocket's shortcut of the setup (the core's own, or the
    // first one the creature module handed over) unless registered already.
    void refresh_shortcut();
    void refresh_shortcut(const module::pocket::Shortcut& shortcut);
    // Takes a refusal the desktop sent after the shortcut was registered:
    // the keys count as refused, as keys another program holds do.
    void notice_refused_shortcut();
    void install_main_menu();
    // Applies a setup the creature module handed over; it becomes the core's.
    void apply_setup(module::Setup setup);
    // Builds the texts anew for `identity` and re-labels every window.
    void restring(const setup::Identity& identity);
    void retell_unsaved(const i18n::Tr& was, const i18n::Tr& now);

    // Rebuilds the creature menu when its signature changed, and marks the
    // status item for a refresh.
    void refresh_menu();
    // The updates module's action for the status menu.
    std::optional<menu_bar::Action> updates_action() const;
    void refresh_talk_shortcut();
    void set_ask();
    // The pocket beside the creature, in edit mode when asked.
    void open_pocket(bool edit);
    // The detail window at a place; a hidden creature comes back first.
    void open_detail(ui::detail::Place place);
    // Gathers, arranges and shows the pocket's cards.
    pocket::Picked render_pocket();
    // While the pocket is edited, the cards taken out of its profile since
    // the edit showed it (`pocket::taken_out`); none out of edit mode.
    std::vector<module::pocket::CardId> taken_out_in_edit();
    // The settings page and its pocket pane, from every module's sections.
    void render_settings();
    void render_pocket_editor(const std::vector<std::vector<module::ui::Section>>& sections);
    // What the editors may put in a pocket, for the profile at `index`.
    ui::pocket::edit::Catalogue catalogue(
        const pocket::ModuleCards& cards,
        const std::vector<std::vector<module::ui::Section>>& sections, std::size_t index) const;
    // The in-place editor's data, with the arrangement when there is one.
    ui::pocket::edit::EditData edit_data(const pocket::ModuleCards& cards,
                                         const pocket::Picked* picked) const;
    ui::pocket::edit::EditHandlers edit_handlers() const;
    std::function<void(module::pocket::edit::PocketEdit)> pocket_edit_sender() const;
    // The animation step: the behaviour, the hidings, a change of kind, the
    // stage and the panels; gives what the frame driver chooses its rate by.
    ticker::Report animate(const tick::Room& room, double dt);
    // The speech's frame, then the pill: `overhead` a sign shows above the
    // head; `in_front` the creature is not off stage.
    void speak(bool overhead, bool in_front);
    // Seconds on the expression's clock.
    double speech_clock() const;
    // A reply owed to the bubble (kept there when long and `keep`).
    void owe_in_bubble(const std::string& text, bool keep);

    // Where the pocket, the detail window and sheets open: above the creature.
    std::pair<double, double> point_over_creature() const;
    bool pocket_shown() const;
    bool detail_shown() const;
    // The detail window shows the conversation page.
    bool talk_page_shown() const;
    // What the welcome is offered, and the two module facts it reads: the
    // login module's "open" switch and the kinds the creature module offers.
    welcome::Offer welcome_offer() const;
    std::optional<bool> login_switch() const;
    std::optional<welcome::Kinds> kinds_offered() const;
    // What the problem report says of this program now.
    quenlo::report::Facts report_facts() const;
    // The problem report's sheet on the creature's screen, replacing an open one.
    void open_report();

  private:
    friend State& records(Core& core);

    Core() = default;
    // The phases of `start`: the panels, windows, menus and posters; the
    // modules' start; the setup the creature module handed over; the first
    // cards of pockets older than pinned cards.
    void make_windows();
    void start_modules();
    void take_first_setup();
    void pin_older_cards();
    // What the user is typing handed to its module, and every module
    // stopped (each saves what it holds unsaved).
    void stop_modules();
    // What was told before, handed back to the glance teller; and written.
    void recall_told();
    void write_told();
    // The welcome at start: resumed, begun afresh on a first run, or none.
    void start_welcome();
    // The stored progress: a section that does not read counts as absent and
    // is kept aside before the next write replaces it.
    welcome::plan::Saved read_welcome();
    std::expected<void, std::string> write_welcome(const welcome::plan::Saved& saved);
    // The detail window back at its usual level when the welcome lowered it.
    void raise_detail();
    void welcome_act(ui::welcome::screen::Act act);
    // The creature around the welcome page, each tick.
    void welcome_stage(Instant now);
    void enter_stage(const ui::welcome::Stage& stage);
    void welcome_peeks(const backstage::Area& area, Instant now, bool stage_seen);
    // A reaction, when the creature is on stage.
    void react(creature::reaction::Id id);
    // The creature stands out beside the welcome window.
    bool out_beside_welcome() const;
    // A welcome runs while the creature rests backstage, out of sight and
    // off the page's stage.
    bool welcome_waits() const;
    // The welcome's page in front, unless it is already.
    void bring_welcome_forward();
    // A new floor line: the creature keeps its place on screen.
    void settle_ground(double floor);
    // Puts the creature backstage at x, or has it slip off first.
    void send_off(double x, bool walk, bool quick);
    // Queues the creature's own words.
    void greet(std::string_view key);
    // Facts for the hosts, worked out afresh.
    host::Facts facts() const;
    host::Shared shared();
    // The survey a module asked for, gathered afresh.
    void gather_survey();
    void poll_all(Instant now);
    // Tells each module how the saves carrying its section went.
    void tell_saves();
    void apply_setup_change(const std::vector<std::string>& asked);
    void refresh_conversation();
    // The talk's answers routed, and the reply owed to the bubble followed.
    void follow_talk();
    void route_answers(std::vector<std::string> answers, bool open_talk);
    void follow_owed();
    // The origin an answer goes to now.
    talk::Origin answer_origin() const;
    // A question was asked: any owed reply goes, and the answer is awaited.
    void await_answer();
    void deliver_acts();
    void carry_and_reactions();
    void glances();
    void status();
    void renders();
    // Tells the frame driver its next rate.
    void set_rate(const std::optional<tick::Room>& here);
    // Hands memory back once resident memory grew since the last time (read
    // at most once a second).
    void watch_memory(Instant now);
    std::optional<tick::Room> room();
    void handle_touch(ui::touch::Touch touch, const tick::Room* room);
    void handle_drag(ui::drag::DragEvent event);
    void handle_input(std::string_view module, module::Input input);
    // Every module's cards, settings and the fix-it cards the active profile needs.
    pocket::ModuleCards module_cards() const;
    std::vector<std::vector<module::ui::Section>> all_sections() const;
    std::vector<pocket::StandIn> fixes_for(const pocket::ModuleCards& cards) const;
    pocket::MoreOf more_of() const;
    const host::Slot* slot_of(std::string_view id) const;
    // The registry's own text of a module id (empty when no module has it).
    std::string_view static_id(std::string_view id) const;
    // Calls the catching module with a fresh host; false when no module catches.
    bool to_catcher(const std::function<void(module::Module&, module::Host&)>& call);

    // The hidings the animation step walks. A hidden creature comes out
    // where it is; a `hide` stance hides it until called and brings it back
    // when it ends (`windows_up`: the pocket or the detail window is up);
    // the hiding's timer ends it when its time is over or a reply is owed,
    // while the behaviour is free; a change of kind on stage hides the
    // creature on the spot, loads the kind while it is out of sight and
    // brings it back once the stage is ready.
    void come_back();
    void stance_hiding_step(const tick::Room& room, bool windows_up);
    void hiding_timer();
    void kind_change(bool reduced);
    void hide_for_kind(bool reduced);
};

// Tests' and benchmarks' one way into the core's records; the program's
// code goes through the core's operations.
State& records(Core& core);

// The main thread's slot for the one core: empty or holding one core, lent
// to one user at a time.
class Cell {
  public:
    Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    // Runs the last call, then drops a core still here. The main thread's
    // slot goes at the thread's end, before the exit handlers: with a call
    // set, an exit in mid-run (the X server's loss ends the process with
    // exit(1)).
    ~Cell();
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
    // What runs as the slot goes, before its core; none to run nothing.
    void set_last_call(std::function<void()> call) { last_call_ = std::move(call); }

  private:
    std::unique_ptr<Core> core_;
    bool lent_ = false;
    std::function<void()> last_call_;
};

// The main thread's slot.
Cell& CORE();

// The posters of the creature's own panel.
std::function<void(ui::touch::Touch)> touch_poster(const signals::Sender& sender);
ui::creature_window::Handlers body_handlers(const signals::Sender& sender,
                                            std::shared_ptr<ui::creature_menu::CreatureMenu> menu);

}  // namespace quenlo::app::core
