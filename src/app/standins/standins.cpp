/*
 * Plays the windows and services of the core by adding lines to a shared journal instead of
 * showing anything. Calls that change something also keep it in plain fields, such as `shown`,
 * `label` or the stored actions, for a test to read or run. Some answers are fields too, set
 * beforehand: the carry's outcome and whether a shortcut is held. Searches match a line as a
 * whole, so a changed wording here changes what they find.
 */
#include "app/standins/standins.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "module/pocket/keys.hpp"

namespace quenlo::app::standins {

bool Journal::has(std::string_view line) const {
    return find(line).has_value();
}

// The index returned counts from the journal's start, whatever `from` is. To find the next match,
// pass the last index plus one: after a hit at 2, search from 3.
std::optional<std::size_t> Journal::find(std::string_view line, std::size_t from) const {
    // A start past the end would put the iterator below beyond `end()`, which is undefined.
    if (from >= lines.size()) {
        return std::nullopt;
    }
    const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
    if (at == lines.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(at - lines.begin());
}

// Each load raises the generation, even for the same path again. The journal gets the file name
// without its folder.
void Stage::load_path(const std::filesystem::path& path, const creature::palette::Palette&) {
    ++generation_;
    log_->add("stage.load " + path.filename().string());
}

void Stage::set_palette(const creature::palette::Palette&) {
    log_->add("stage.set_palette");
}

void Stage::update(const creature::scene::Scene&, double) {}

// Takes the panel's width and height alone; the position in `at` stays as it was.
void Window::resize(const creature::footprint::Footprint& f) {
    footprint = f;
    at.width = f.panel.width;
    at.height = f.panel.height;
    log_->add(name_ + ".resize");
}

void Window::resize_prop(double size) {
    log_->add(fmt::format("{}.resize_prop {}", name_, size));
}

void Window::release_live(std::uint64_t generation) {
    log_->add(fmt::format("{}.release_live {}", name_, generation));
}

void Window::set_label(const std::string& text) {
    label = text;
    log_->add(name_ + ".set_label " + text);
}

// Adds no line: `Core::carry_and_reactions` calls this whether or not anything changed.
void Window::set_catching(std::optional<bool>) {}

// The answer is `carry_outcome` as it was set, not worked out from the carry, so a test can choose
// which reaction the core shows.
ui::creature_window::Outcome Window::set_carry(std::optional<module::carry::Carry> carry) {
    log_->add(name_ + (carry ? ".set_carry " + carry->label : std::string(".set_carry none")));
    return carry_outcome;
}

// Raising a window already raised adds no line, so the journal shows changes of level, not calls.
void Window::set_raised(bool up) {
    if (up != raised) {
        raised = up;
        log_->add(name_ + (up ? ".level 26" : ".level 25"));
    }
}

void Menu::open(const ui::displays::Rect&, double, double) {
    log_->add("menu.open");
}

// Compares with the last words set, which `hide` keeps: the same text after a hide brings the
// bubble out again but returns false.
bool Bubble::set(const std::string& text) {
    log_->add("bubble.set " + text);
    const bool changed = text != words;
    words = text;
    out = true;
    return changed;
}

void Bubble::hide() {
    out = false;
    log_->add("bubble.hide");
}

Status::Status(Log log) : log_(std::move(log)) {
    log_->add("status.new");
}

// Marks the moment the owner drops the item, which is how the core takes it away.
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

void Detail::show(std::uint8_t at, double, double) {
    shown = true;
    shown_place = at;
    log_->add(fmt::format("detail.show {}", at));
}

void Detail::hide() {
    shown = false;
    log_->add("detail.hide");
}

// The key is recorded but not used up: `shown` keeps its value and the caller hears false.
bool Detail::escape() {
    log_->add("detail.escape");
    return false;
}

void Detail::follow_pointer() {}

// The span only views the caller's list, so the places are copied.
void Detail::set_places(std::span<const std::uint8_t> given, const i18n::Tr&) {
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

void Pocket::show(double, double) {
    shown = true;
    log_->add("pocket.show");
}

// Hiding also drops the edit flag, which an edit would otherwise leave set.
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

namespace {
// A shortcut held: destroying it is what records the unregistering, so the line appears when the
// owner lets go or replaces it.
class Registered final : public ui::hotkey::Hotkey {
  public:
    Registered(Log log, int number) : log_(std::move(log)), number_(number) {}
    ~Registered() override { log_->add(fmt::format("hotkey.unregister {}", number_)); }

  private:
    Log log_;
    int number_;
};
}  // namespace

bool Hotkeys::system_holds(const module::pocket::keys::Keys& keys) {
    log_->add("hotkey.system_holds " + keys.code());
    return held_by_system;
}

// The line is added before the answer is known, so a refused try shows too. A refusal returns null
// and drops the action; `actions` thus holds those of the successful registrations, in order, and
// keeps them after the shortcut is let go.
std::unique_ptr<ui::hotkey::Hotkey> Hotkeys::register_as(const module::pocket::keys::Keys& keys,
                                                         int number, std::function<void()> action) {
    log_->add(fmt::format("hotkey.register {} {}", number, keys.code()));
    if (held_by_other) {
        return nullptr;
    }
    actions.push_back(std::move(action));
    return std::make_unique<Registered>(log_, number);
}

// The function returned copies `log` and `actions` instead of holding this object. Each install
// overwrites the actions given by the one before.
ui::main_menu::Install MainMenu::installer() const {
    return [log = log, actions = actions](const i18n::Tr& tr, ui::main_menu::Actions given) {
        *actions = std::move(given);
        log->add(fmt::format("main_menu.install {}", i18n::code(tr.lang())));
    };
}

}  // namespace quenlo::app::standins
