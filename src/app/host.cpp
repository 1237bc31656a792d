/*
 * Turns a module's calls into slot state, marks and queue entries under that module's id. Each
 * `ModuleHost` takes its id from the slot's module, and that id decides whether a setup, a remark
 * in its own words or a carry is accepted. What must last past the call goes into the slot or
 * through the references in `Shared`, while the facts are copied when the host is built.
 */
#include "app/host.hpp"

#include <algorithm>

namespace quenlo::app::host {

namespace {
// The only module that may change the global setup or speak in its own words.
constexpr std::string_view creature = "creature";
}  // namespace

// Clamping keeps every access to `changed` inside the array: a number of `part_count` or more
// lands on the last entry, `part_count - 1`.
std::size_t Slot::index(module::Part part) {
    return std::min<std::size_t>(static_cast<std::size_t>(part), module::part_count - 1);
}

// A null pointer in the list still gets a slot, so slot numbers match list positions.
std::vector<Slot> slots_of(std::vector<std::unique_ptr<module::Module>> modules) {
    std::vector<Slot> slots;
    slots.reserve(modules.size());
    for (auto& held : modules) {
        slots.emplace_back(std::move(held));
    }
    return slots;
}

std::optional<module::ui::Page> shown_page(bool visible, bool closing, ui::detail::Place place,
                                           std::optional<module::ui::Page> current) {
    if (!visible || closing) {
        return std::nullopt;
    }
    return ui::detail::page_of(place, current);
}

std::optional<std::string_view> open_panel(bool visible, bool closing,
                                           std::optional<std::string_view> panel) {
    if (!visible || closing) {
        return std::nullopt;
    }
    return panel;
}

std::optional<std::string_view> catching(std::span<const Slot> slots) {
    for (const Slot& slot : slots) {
        // Slots without a module are passed over; when several modules catch, the first in slot
        // order wins.
        if (slot.module && slot.module->catcher() != module::carry::Catching::Nothing) {
            return slot.module->id();
        }
    }
    return std::nullopt;
}

// `slot.module` must not be null. `id_` is declared before the flags, so it is already set when
// they are compared with it.
ModuleHost::ModuleHost(Slot& slot, const Shared& shared, const Facts& facts)
    : id_(slot.module->id()),
      slot_(slot),
      shared_(shared),
      panel_open_(facts.open_panel && *facts.open_panel == id_),
      may_carry_(facts.catcher && *facts.catcher == id_),
      page_shown_(facts.page_shown),
      tray_shown_(facts.tray_shown) {}

prefs::ModulePrefs ModuleHost::prefs() {
    return prefs::ModulePrefs(shared_.prefs, id_);
}

const i18n::Tr& ModuleHost::tr() const {
    return shared_.tr;
}

void ModuleHost::gesture(module::Gesture gesture) {
    shared_.gestures.push_back(gesture);
}

void ModuleHost::stance(std::optional<module::Stance> stance) {
    shared_.stances.hold(id_, stance);
}

void ModuleHost::changed(module::Part part) {
    slot_.mark(part);
}

void ModuleHost::problem(std::optional<std::string> text) {
    // Repeating the same text, or clearing an empty one, must not mark the settings as changed
    // again.
    if (slot_.problem == text) {
        return;
    }
    slot_.problem = std::move(text);
    slot_.mark(module::Part::Settings);
}

void ModuleHost::setup(const module::Setup& setup) {
    if (id_ == creature) {
        shared_.setup = setup;
    }
}

void ModuleHost::remark(module::ui::Remark remark) {
    if (id_ != creature) {
        remark.own = false;
    }
    shared_.remarks.push_back({std::string(id_), std::move(remark)});
}

void ModuleHost::alert(std::optional<module::Alert> alert) {
    slot_.alert = std::move(alert);
}

const module::talk::Survey* ModuleHost::survey() const {
    return shared_.survey ? &*shared_.survey : nullptr;
}

void ModuleHost::want_survey() {
    shared_.requests.want_survey = true;
}

void ModuleHost::act(std::string_view target, module::Input input) {
    if (target == id_) {
        return;
    }
    // The target is copied into the queue, as the caller's view may end before the queue is
    // drained.
    shared_.requests.acts.push_back({std::string(target), std::move(input)});
}

void ModuleHost::answer(std::string_view text) {
    shared_.requests.answers.emplace_back(text);
}

void ModuleHost::open_talk() {
    shared_.requests.open_talk = true;
}

void ModuleHost::show(module::Sheet sheet) {
    auto& sheets = shared_.requests.sheets;
    if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) {
        sheets.push_back(sheet);
    }
}

bool ModuleHost::panel_open() const {
    return panel_open_;
}

std::optional<module::ui::Page> ModuleHost::page_shown() const {
    return page_shown_;
}

void ModuleHost::carry(std::optional<module::carry::Carry> carry) {
    if (may_carry_) {
        // `emplace` fills the outer optional even when `carry` is empty, which keeps "put it away"
        // apart from "nothing asked". A later call replaces an earlier one.
        shared_.requests.carry.emplace(std::move(carry));
    }
}

bool ModuleHost::in_call() const {
    return shared_.stances.flags().quiet;
}

bool ModuleHost::tray_shown() const {
    return tray_shown_;
}

}  // namespace quenlo::app::host
