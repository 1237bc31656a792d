#pragma once
// Everything the app core keeps between ticks, in records by what they are
// about. The core's operations and its phases work on these records; tests
// reach them through `records` (core.hpp), nothing else does.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/backstage.hpp"
#include "app/counts.hpp"
#include "app/expression.hpp"
#include "app/frame_rules.hpp"
#include "app/hide_for.hpp"
#include "app/host.hpp"
#include "app/menu_bar.hpp"
#include "app/owed.hpp"
#include "app/parts.hpp"
#include "app/signals.hpp"
#include "app/stances.hpp"
#include "app/talk.hpp"
#include "app/tick.hpp"
#include "app/ticker.hpp"
#include "app/welcome/welcome.hpp"
#include "base/i18n.hpp"
#include "base/memory.hpp"
#include "base/prefs.hpp"
#include "behavior/creature.hpp"
#include "creature/kind.hpp"
#include "module/pocket/card_id.hpp"
#include "module/setup.hpp"
#include "render/portraits.hpp"
#include "ui/creature/bubble/bubble.hpp"
#include "ui/creature_menu.hpp"
#include "ui/creature_view.hpp"
#include "ui/creature_window.hpp"
#include "ui/detail/window.hpp"
#include "ui/hotkey.hpp"
#include "ui/pocket/window.hpp"
#include "ui/status_item.hpp"
#include "ui/window/cursor.hpp"
#include "ui/window/qt_words.hpp"

namespace quenlo::app::core {

using Instant = ticker::Instant;

// The frame clock: the last tick and what the animation step told.
struct Frames {
    Instant last_tick{};
    bool from_link = false;  // the last tick came from the display link
    double link_time = 0.0;  // the link's time stamp of that tick, seconds
    // The screens last read and when: read again at most once a second.
    std::optional<std::pair<Instant, tick::Displays>> screens;
    ticker::Report report;  // what the last animation step told
    Instant born{};         // the expression's clock counts from here
    // When memory goes back to the system, read once a second.
    base::HandBackWatch memory;
    Instant memory_read{};
    // The pocket, the detail window or a prop's panel was up at the last tick.
    bool windows_up = false;
    // The running counts, logged when the environment asks (none otherwise).
    std::unique_ptr<counts::Counts> counts;
};

// The signal channel and the posters made from it.
struct Channel {
    signals::Sender sender;
    signals::Receiver receiver;
    std::function<void(std::string_view, module::Input)> input_poster;
};

// The text tables of the core and the modules, and the translator over them.
struct Texts {
    std::vector<i18n::Strings> tables;
    std::unique_ptr<i18n::Tr> tr;
    ui::qt_words::QtWords qt;  // Qt's own texts, in the same language
};

// The settings file and the global setup applied from it.
struct Settings {
    prefs::Prefs prefs;
    module::Setup setup;
    bool first_run = false;  // the settings held nothing at start
    // The "welcome" section did not read: it is kept aside before it is replaced.
    bool welcome_aside = false;
};

// The modules and what they asked of the core since the last tick.
struct Modules {
    std::vector<host::Slot> slots;      // in registry order
    std::vector<std::string_view> ids;  // the slots' module ids
    host::Requests requests;
    stances::Stances stances;
    std::vector<module::Gesture> gestures;
    std::vector<host::Remarked> remarks;
    std::optional<module::talk::Survey> survey;
    std::optional<module::Setup> pending_setup;  // a setup handed over, applied next
};

// The creature on screen: its behaviour, the stage that draws it, its kind
// and the floor line it stands on.
struct Figure {
    std::unique_ptr<behavior::Creature> creature;
    std::unique_ptr<ui::creature_view::CreatureStage> stage;
    const creature::kind::Kind* kind = &creature::kind::jelly;
    double ground = 0.0;                     // screen y of the floor line; heights are above it
    render::portraits::Portraits portraits;  // the kinds' pictures for the kind choice
};

// The creature's four panels, one for each role.
struct Panels {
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
    // Where the current talk's answers go.
    talk::Origin origin = talk::Origin::Unset;
    bool typing = false;  // the bubble may show the thinking line until answers come
    bool waited = false;  // an answer was awaited since the last question
    std::unique_ptr<ui::hotkey::Hotkey> pocket_hotkey;
    std::optional<module::pocket::keys::Keys> pocket_keys;  // the keys registered
    std::optional<module::pocket::keys::Keys> refused_shortcut;
    bool shortcut_denied = false;  // the desktop refused it, not another program's hold
    // The conversation's shortcut: the pocket's keys with shift. The keys are
    // kept when their registration failed, so they are not tried again.
    std::unique_ptr<ui::hotkey::Hotkey> talk_hotkey;
    std::optional<module::pocket::keys::Keys> talk_keys;
};

// What the status item last showed.
struct StatusShown {
    using Presence = menu_bar::Presence;
    std::optional<Presence> state;  // none: never shown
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

// What the animation step keeps from frame to frame.
struct Motion {
    // Seconds the scene has been wholly still, and since it last moved in a
    // way that shows; the first frames count as long still.
    double still_for = std::numeric_limits<double>::infinity();
    double calm_for = std::numeric_limits<double>::infinity();
    std::vector<behavior::toys::ToyView> last_props;  // the props drawn last frame
    frame::StanceHiding stance_hiding = frame::StanceHiding::None;
    KindSwap kind_swap = KindSwap::None;
    std::optional<ui::cursor::Hold> pointer_hold;  // while the creature holds the pointer
};

// The windows and menus besides the panels.
struct Windows {
    std::shared_ptr<ui::creature_menu::CreatureMenu> menu;
    std::shared_ptr<ui::detail::DetailWindow> detail;
    std::shared_ptr<ui::pocket::PocketWindow> pocket;
    std::unique_ptr<ui::status_item::StatusItem> status_item;
    bool tray_shown = true;  // the desktop shows tray icons (asked once, at start)
    std::unique_ptr<ui::report_sheet::ReportSheet> report_sheet;  // the open problem report
    // While the pocket is edited: each profile's cards (by profile id) as the
    // edit first showed it.
    std::map<std::string, std::vector<module::pocket::CardId>, std::less<>> edit_began;
    std::unique_ptr<ui::main_menu::Menu> main_menu;  // hears the key equivalents while held
    StatusShown status_shown;
    std::string menu_signature;  // what the creature menu's items show
};

struct State {
    Parts parts;
    Frames frames;
    Channel channel;
    Texts texts;
    Settings settings;
    Modules modules;
    Figure figure;
    Motion motion;
    Panels panels;
    Windows windows;
    Talking talking;
    expression::Expression expression;
    Hiding hiding;
    std::optional<backstage::Arrival> arrival;  // what follows an arrival; none: nothing
    std::optional<welcome::Welcome> welcome;    // the welcome under way
    std::unique_ptr<ticker::Ticker> ticker;
    bool pocket_owed = false;    // asked from outside while the creature came in
    bool entrance_told = false;  // the log has the end of the first entrance
    bool quitting = false;
    // The X server went away and the process ends on another thread: the
    // modules are stopped and saved, and ticks do nothing more.
    bool ending = false;
};

}  // namespace quenlo::app::core
