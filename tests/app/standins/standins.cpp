/*
 * Implements test doubles for the app's windows and services: a call stores its arguments in plain
 * fields, writes a text line to a Journal, or does both. Objects given the same journal share it
 * through a pointer, so their lines form one sequence of events that a test searches with has and
 * find. Several setters compare against the stored value before overwriting it, so that repeating
 * a call adds no line. Answers to the core come from fields a test sets beforehand or from fixed
 * values, and kept callbacks let a test act as the user.
 */
#include "app/standins/standins.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.hpp"
#include "module/pocket/keys.hpp"
#include "ui/creature/panels/logic.hpp"

namespace quenlo::app::standins {

// The log gets its copy first, because the push below moves the text out of the line. The two
// switches are independent: with keep off and noted on, a line is logged but cannot be found
// later.
void Journal::add(std::string line) {
    if (noted) {
        log::note(line);
    }
    if (keep) {
        lines.push_back(std::move(line));
    }
}

bool Journal::has(std::string_view line) const {
    return find(line).has_value();
}

// The index counts from the start of the journal, not from the starting position, so a caller
// finds the next match by passing the result plus one. With lines a, b, a, searching for a from 1
// gives 2.
std::optional<std::size_t> Journal::find(std::string_view line, std::size_t from) const {
    // Also covers an empty journal, and keeps the iterator below from being formed past the end.
    if (from >= lines.size()) {
        return std::nullopt;
    }
    const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
    if (at == lines.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - lines.begin());
}

// Each load raises the generation by one, so the first load makes it 1. Only the file name is
// written, which keeps the line the same wherever the folder lies.
void Stage::load_path(const std::filesystem::path& path, const creature::palette::Palette&) {
    ++generation_;
    log_->add("stage.load " + path.filename().string());
}

void Stage::set_palette(const creature::palette::Palette&) {
    log_->add("stage.set_palette");
}

// Counted instead of journaled, so frames leave no lines between the events a test looks for.
void Stage::update(const creature::scene::Scene&, double) {
    ++updates;
}

// Takes only the size from the footprint; the position in the frame stays as the last place call
// left it.
void Window::resize(const creature::footprint::Footprint& f) {
    footprint = f;
    at.width = f.panel.width;
    at.height = f.panel.height;
    log_->add(name_ + ".resize");
}

void Window::resize_prop(double size) {
    prop_scale = size;
    log_->add(fmt::format("{}.resize_prop {}", name_, size));
}

// Replaces the whole frame, including the size that resize set, and writes no line.
void Window::place(const ui::displays::Rect& frame, bool snap, double x, double y) {
    at = frame;
    moving_mark = snap;
    origin_x = x;
    origin_y = y;
}

void Window::show_creature(const creature::scene::Scene&, creature::scene::Sign kind,
                           std::uint8_t) {
    overhead_kind = kind;
}

// Writes a line only when a prop appears or its kind changes; a new pose or size of the same kind
// is stored silently. The comparison must come before the assignment. Since order_out clears the
// prop, the same kind is journaled again after the panel was hidden.
void Window::show_prop(const behavior::toys::ToyView& pose, double size) {
    if (!prop || prop->kind != pose.kind) {
        log_->add(fmt::format("{}.show_prop {}", name_, static_cast<int>(pose.kind)));
    }
    prop = pose;
    prop_size = size;
}

// The footprint's, as the real panel gives them; a prop panel's at its size factor.
creature::footprint::Point Window::paw() const {
    return footprint ? footprint->nose : creature::footprint::Point{};
}

// The drawing origin minus the frame's corner gives the origin inside the panel, and the body's
// offset is added to that. With origin_x 110, a frame at 100 and a body offset of 20, the head
// starts at 30. Its height runs from the body's lower value to body_top. Before the first resize
// there is no footprint and the result is empty.
ui::creature_window::Head Window::head() const {
    if (!footprint) {
        return {};
    }
    const auto& f = *footprint;
    return {
        {origin_x - at.x + f.body.x, origin_y - at.y + f.body.y, f.body.w, f.body_top() - f.body.y},
        f.unit};
}

// Follows the factor of the last resize_prop, 1.0 until then, and not the size passed to
// show_prop.
ui::creature_window::PropGeometry Window::prop_geometry() const {
    return ui::creature_window::prop_geometry_of(ui::creature_window::prop_footprint(prop_scale));
}

// The counter rises on every call, but the line is written only when the panel goes from hidden to
// shown.
void Window::order_front() {
    ++fronts;
    if (!shown) {
        log_->add(name_ + ".order_front");
    }
    shown = true;
}

void Window::order_out() {
    if (shown) {
        log_->add(name_ + ".order_out");
        prop.reset();
    }
    shown = false;
}

void Window::release_live(std::uint64_t generation) {
    log_->add(fmt::format("{}.release_live {}", name_, generation));
}

void Window::set_label(const std::string& text) {
    label = text;
    log_->add(name_ + ".set_label " + text);
}

// Leaves no trace in the journal or the fields.
void Window::set_catching(module::carry::Catching) {}

// The answer is whatever the test put in carry_outcome, with or without a carry.
ui::creature_window::Outcome Window::set_carry(std::optional<module::carry::Carry> carry) {
    log_->add(name_ + (carry ? ".set_carry " + carry->label : std::string(".set_carry none")));
    return carry_outcome;
}

// Only a change is journaled. The level 26 written for a raised panel is one above the 25 that
// Detail::set_lowered writes for a window that is not lowered.
void Window::set_raised(bool up) {
    if (up != raised) {
        raised = up;
        log_->add(name_ + (up ? ".level 26" : ".level 25"));
    }
}

// The parameter hides the member of the same name: here it is the badge, not the panel's
// visibility.
void Window::set_badge(const std::optional<ui::design::thought::Badge>& shown) {
    if (shown != badge) {
        log_->add(name_ + ".badge " + (shown ? shown->figure : std::string("none")));
    }
    badge = shown;
}

void Window::set_value(const std::string& text) {
    value = text;
    log_->add(name_ + ".value " + text);
}

void Window::announce(const std::string& text) {
    log_->add(name_ + ".announce " + text);
}

void Window::shiver(double delay) {
    log_->add(fmt::format("{}.shiver {}", name_, delay));
}

void Menu::open(const ui::displays::Rect&, double, double) {
    log_->add("menu.open");
}

// The tidied list is what is kept and counted, so the number in the journal need not equal the
// number of items given.
void Menu::set_items(std::vector<ui::creature_menu::model::Item> given, std::string text) {
    items = ui::creature_menu::model::tidy(std::move(given));
    signature = std::move(text);
    ++sets;
    log_->add(fmt::format("menu.set_items {}", items.size()));
}

// The result tells whether the text differs from the last one, so it is taken before the text is
// overwritten. A new anchor alone gives false. Buttons of an earlier question are dropped, and the
// bubble's visibility is left to come_out and hide.
bool Bubble::set(const std::string& text, const ui::displays::Rect& at) {
    log_->add("bubble.set " + text);
    const bool changed = text != words;
    words = text;
    buttons.clear();
    anchor = at;
    return changed;
}

// Buttons do not count as a change: asking the same text with other buttons replaces them and
// still returns false.
bool Bubble::set_asking(const std::string& text, const ui::displays::Rect& at,
                        std::vector<ui::speech::Button> given) {
    log_->add("bubble.ask " + text);
    const bool changed = text != words;
    words = text;
    buttons = std::move(given);
    anchor = at;
    return changed;
}

// Only the label is stored and compared. The second text appears just in the journal, so a call
// that changes it alone writes no line.
void Bubble::set_typing(const std::string& label, const std::optional<std::string>& second,
                        const ui::displays::Rect& at) {
    if (words != label) {
        log_->add("bubble.typing " + label + (second ? " / " + *second : std::string()));
    }
    words = label;
    buttons.clear();
    anchor = at;
}

void Bubble::come_out() {
    if (!out) {
        log_->add("bubble.out");
    }
    out = true;
}

void Bubble::announce() {
    log_->add("bubble.announce " + words);
}

// A code fence makes a text too long at any length. Otherwise the limit is inclusive and counts
// bytes: with longest at 200, 200 bytes fit and 201 do not.
bool Bubble::too_long(const std::string& text) const {
    return text.find("```") != std::string::npos || text.size() > longest;
}

void Bubble::hide() {
    if (out) {
        log_->add("bubble.hide");
    }
    out = false;
}

Status::Status(Log log) : log_(std::move(log)) {
    log_->add("status.new");
}

// Lets a test see when the core drops the item; the shared pointer keeps the journal alive for
// this last line.
Status::~Status() {
    log_->add("status.removed");
}

void Status::set_icon(std::uint8_t icon) {
    log_->add(fmt::format("status.icon {}", icon));
}

void Status::set_label(const std::string& label) {
    log_->add("status.label " + label);
}

void Status::set_rows(std::vector<ui::status_item::Row> rows) {
    log_->add(fmt::format("status.rows {}", rows.size()));
}

void Detail::show(ui::detail::Place at, double, double) {
    shown = true;
    shown_place = at;
    // The journal writes the place's number, as the signals carry it.
    log_->add(fmt::format("detail.show {}", static_cast<int>(at)));
}

void Detail::hide() {
    shown = false;
    log_->add("detail.hide");
}

// Reports false whatever the window's state, and hides nothing.
bool Detail::escape() {
    log_->add("detail.escape");
    return false;
}

void Detail::follow_pointer() {}

// Copies the elements, since a span does not own what it points at.
void Detail::set_places(std::span<const ui::detail::Place> given, const i18n::Tr&) {
    places.assign(given.begin(), given.end());
    log_->add(fmt::format("detail.set_places {}", places.size()));
}

void Detail::take_habitat(bool animate) {
    log_->add(fmt::format("detail.take_habitat {}", animate));
}

void Detail::restring(const i18n::Tr& tr) {
    log_->add(fmt::format("detail.restring {}", i18n::code(tr.lang())));
}

void Detail::select_module(std::string_view id) {
    log_->add(fmt::format("detail.select_module {}", id));
}

void Detail::stop_listening() {
    listening = false;
    log_->add("detail.stop_listening");
}

// Keeps the poster next to the settings, so a test can send input back as a control would.
void Detail::render_settings(std::vector<ui::detail::Given> given,
                             ui::detail::InputPoster posting) {
    givens = std::move(given);
    poster = std::move(posting);
    log_->add(fmt::format("detail.render_settings {}", givens.size()));
}

void Detail::render_pocket_editor(ui::pocket::edit::EditorData data,
                                  ui::pocket::edit::EditorHooks hooks) {
    editor = std::move(data);
    editor_hooks = std::move(hooks);
    log_->add("detail.render_pocket_editor");
}

void Detail::render_talk(const module::talk::Conversation& given, const i18n::Tr&) {
    talk = given;
    log_->add(fmt::format("detail.render_talk {}", given.turns.size()));
}

void Detail::start_afresh() {
    log_->add("detail.start_afresh");
}

void Detail::mark_waiting(module::ui::Page page) {
    log_->add(fmt::format("detail.waiting {}", static_cast<int>(page)));
}

// Compares before storing, so repeating the same state adds no line.
void Detail::set_lowered(bool lowered) {
    if (lowered != low) {
        log_->add(lowered ? "detail.level 0" : "detail.level 25");
    }
    low = lowered;
}

void Detail::announce(const std::string& text) {
    log_->add("detail.announce " + text);
}

// The screen's position counts from zero and is written from one: position 0 of 5 reads 1/5.
void WelcomePage::render(const ui::welcome::screen::Screen& screen) {
    ++renders;
    log_->add(fmt::format("welcome.render {} {}/{}", screen.step, screen.at + 1, screen.of));
    shown = screen;
}

// Forgets the screen but leaves the count of renders as it is.
void WelcomePage::rewind() {
    shown.reset();
    log_->add("welcome.rewind");
}

void WelcomePage::set_live(bool given) {
    if (given != live) {
        log_->add(given ? "welcome.live on" : "welcome.live off");
    }
    live = given;
}

// Checks both the handler and the function it refers to, as either can be empty; the act is then
// dropped.
void WelcomePage::act(ui::welcome::screen::Act act) const {
    if (handler && *handler) {
        (*handler)(std::move(act));
    }
}

// The permission's number is the index, unchecked, so it must stay below the table's five entries.
// The table is shared, so a change a test makes shows in the next answer.
modules::access::Access Gate::access(modules::access::Permission permission) {
    return (*answers_)[static_cast<std::size_t>(permission)];
}

void Gate::ask(modules::access::Permission permission) {
    log_->add(fmt::format("gate.ask {}", modules::access::word(permission)));
}

void Gate::open(modules::access::Permission permission) {
    log_->add(fmt::format("gate.open {}", modules::access::word(permission)));
}

void Pocket::show(double, double) {
    shown = true;
    log_->add("pocket.show");
}

// Hiding also ends edit mode, while the edit data and handlers stay for a test to look at.
void Pocket::hide() {
    shown = false;
    editing = false;
    log_->add("pocket.hide");
}

bool Pocket::escape() {
    log_->add("pocket.escape");
    return false;
}

void Pocket::follow_pointer() {}

void Pocket::nudge(bool from_focus) {
    log_->add(fmt::format("pocket.nudge {}", from_focus));
}

void Pocket::restring(const i18n::Tr& tr) {
    log_->add(fmt::format("pocket.restring {}", i18n::code(tr.lang())));
}

void Pocket::layout() {
    log_->add("pocket.layout");
}

void Pocket::set_hide(std::function<void()> action) {
    hide_action = std::move(action);
}

void Pocket::set_edit(std::function<void()> action) {
    edit_action = std::move(action);
}

void Pocket::focus_card(std::size_t index) {
    log_->add(fmt::format("pocket.focus_card {}", index));
}

void Pocket::focus_ask() {
    log_->add("pocket.focus_ask");
}

void Pocket::start_afresh() {
    log_->add("pocket.start_afresh");
}

void Pocket::set_look(const ui::pocket::Look& given) {
    if (given != shown_look) {
        log_->add(fmt::format("pocket.look {} {} {} {}", given.compact, given.ask_at, given.talk,
                              given.position));
    }
    shown_look = given;
}

// Only the arrival or the end of a conversation is journaled. New turns in an existing one replace
// the stored copy without a line.
void Pocket::set_conversation(const std::optional<module::talk::Conversation>& given) {
    if (given.has_value() != conversation.has_value()) {
        log_->add(given ? "pocket.conversation" : "pocket.conversation none");
    }
    conversation = given;
}

ui::pocket::Room Pocket::room_in(const ui::pocket::Look&, const ui::displays::Rect&, double,
                                 double) {
    return room;
}

// Looks at rows alone: with holds_rows at 2, two rows hold and three do not.
bool Pocket::holds_in(const ui::pocket::Shown& given) const {
    return given.grid.rows <= holds_rows;
}

// The poster is copied because commit_typing calls it after this call has returned.
void Pocket::render(const ui::pocket::Shown& given, const ui::pocket::InputPoster& posting) {
    shown_cards = given;
    poster = posting;
    log_->add(fmt::format("pocket.render {}", given.cards.size()));
}

// Needs both pending text and a poster from an earlier render. Without a poster the text stays
// pending for a later commit.
void Pocket::commit_typing() {
    log_->add("pocket.commit_typing");
    if (typing && poster) {
        // The signal holds the id as a view: it must outlive the call.
        committed_ = std::move(typing->first);
        module::Input input = std::move(typing->second);
        // Cleared before posting, so a commit made from inside the poster finds nothing and does
        // not post the same input twice.
        typing.reset();
        poster(committed_, std::move(input));
    }
}

void Pocket::open_card(std::size_t index) {
    log_->add(fmt::format("pocket.open_card {}", index));
}

void Pocket::begin_edit(ui::pocket::edit::EditData data, ui::pocket::edit::EditHandlers given) {
    edit_data = std::move(data);
    edit_handlers = std::move(given);
    editing = true;
    log_->add("pocket.begin_edit");
}

// Changes the data only; the handlers and the mode stay as begin_edit set them.
void Pocket::update_edit(ui::pocket::edit::EditData data) {
    edit_data = std::move(data);
    log_->add("pocket.update_edit");
}

void Pocket::announce_edit() {
    log_->add("pocket.announce_edit");
}

double Pocket::shiver() {
    log_->add("pocket.shiver");
    return 0.25;
}

void Pocket::crossfade(double seconds) {
    log_->add(fmt::format("pocket.crossfade {}", seconds));
}

void Pocket::announce(const std::string& text) {
    log_->add("pocket.announce " + text);
}

namespace {
// Stands for one registration: destroying it journals the unregistering. The refusal flag is
// shared with Hotkeys, so setting it later also changes the answer of shortcuts already handed
// out.
class Registered final : public ui::hotkey::Hotkey {
  public:
    Registered(Log log, int number, std::shared_ptr<const bool> refused)
        : log_(std::move(log)), number_(number), refused_(std::move(refused)) {}
    ~Registered() override { log_->add(fmt::format("hotkey.unregister {}", number_)); }
    bool refused() const override { return *refused_; }

  private:
    Log log_;
    int number_;
    std::shared_ptr<const bool> refused_;
};
}  // namespace

bool Hotkeys::system_holds(const module::pocket::keys::Keys& keys) {
    log_->add("hotkey.system_holds " + keys.code());
    return held_by_system;
}

// The attempt is journaled before the refusal is decided, so a failed one leaves a line too. A
// refusal returns null and does not keep the action. Actions are therefore indexed by order of
// success, not by number: if 1 is refused and 2 accepted, actions[0] belongs to 2. They also
// remain after the shortcut is destroyed.
std::unique_ptr<ui::hotkey::Hotkey> Hotkeys::register_as(const module::pocket::keys::Keys& keys,
                                                         int number, std::function<void()> action) {
    log_->add(fmt::format("hotkey.register {} {}", number, keys.code()));
    if (held_by_other) {
        return nullptr;
    }
    actions.push_back(std::move(action));
    return std::make_unique<Registered>(log_, number, refused_later);
}

Sheet::Sheet(Log log, ui::report_sheet::Words given, std::string shown,
             std::optional<std::filesystem::path> file)
    : words(std::move(given)),
      text(std::move(shown)),
      log_file(std::move(file)),
      log_(std::move(log)) {
    // Must go through the member, as the parameter has been moved from by now.
    log_->add("sheet.new");
}

Sheet::~Sheet() {
    log_->add("sheet.closed");
}

void Sheet::place(double at_x, double at_y) {
    x = at_x;
    y = at_y;
    log_->add(fmt::format("sheet.place {} {}", at_x, at_y));
}

void Sheet::show() {
    log_->add("sheet.show");
}

// The lambda captures copies of both shared pointers, so it works even after this object is gone.
// Each install overwrites the same Actions object, which a test reads through its own pointer.
ui::main_menu::Install MainMenu::installer() const {
    return [log = log, actions = actions](const i18n::Tr& tr, ui::main_menu::Actions given) {
        *actions = std::move(given);
        log->add(fmt::format("main_menu.install {}", i18n::code(tr.lang())));
        return std::make_unique<ui::main_menu::Menu>();
    };
}

}  // namespace quenlo::app::standins
