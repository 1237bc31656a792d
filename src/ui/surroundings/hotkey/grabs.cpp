/*
 * Registers global shortcuts as X11 key grabs and runs their actions. One key handler serves the
 * whole list of entries: register_as adds an entry and returns a handle, a press looks up the
 * entry by keycode and modifiers, and destroying the handle ungrabs the key and erases the entry.
 * Handler and handles hold the list weakly, so either may outlive the Grabs object without
 * touching freed memory.
 */
#include "ui/surroundings/hotkey/grabs.hpp"

#include <algorithm>

#include "platform/shortcuts.hpp"
#include "ui/surroundings/hotkey/accelerator.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::hotkey {

struct Grabs::Entry {
    x11::Grab grab;
    // Handles find their entry by this number, not by position, because erasing one entry shifts
    // those after it.
    std::uint64_t serial = 0;  // this registration's own
    std::shared_ptr<const std::function<void()>> action;
};

namespace {

using Entries = std::shared_ptr<std::vector<Grabs::Entry>>;

// A registration: dropping it gives the key back.
class Registered final : public Hotkey {
  public:
    Registered(std::weak_ptr<std::vector<Grabs::Entry>> entries, std::uint64_t serial)
        : entries_(std::move(entries)), serial_(serial) {}
    ~Registered() override {
        // When the list is gone, or ~Grabs has emptied it, the key was already given back and
        // nothing is left to do.
        const auto entries = entries_.lock();
        if (!entries) {
            return;
        }
        const auto at = std::find_if(entries->begin(), entries->end(),
                                     [&](const Grabs::Entry& e) { return e.serial == serial_; });
        if (at != entries->end()) {
            x11::ungrab_key(at->grab);
            entries->erase(at);
        }
    }

  private:
    std::weak_ptr<std::vector<Grabs::Entry>> entries_;
    std::uint64_t serial_;
};

}  // namespace

// For these keys the keysym equals the ASCII code: 'a' gives 0x61, '7' gives 0x37 and Space 0x20.
// The clamp forces a character outside its kind's range to the nearest end.
std::uint32_t keysym_of(const module::pocket::keys::Key& key) {
    using Kind = module::pocket::keys::Key::Kind;
    switch (key.kind) {
        case Kind::Letter:
            return static_cast<std::uint32_t>(std::clamp(key.ch, 'a', 'z'));
        case Kind::Digit:
            return static_cast<std::uint32_t>(std::clamp(key.ch, '0', '9'));
        case Kind::Space:
            break;
    }
    return 0x20;
}

std::uint16_t modifiers_of(const module::pocket::keys::Keys& keys) {
    std::uint16_t mask = 0;
    mask |= keys.control ? x11::keymask::CONTROL : 0;
    mask |= keys.option ? x11::keymask::ALT : 0;
    mask |= keys.shift ? x11::keymask::SHIFT : 0;
    mask |= keys.super ? x11::keymask::SUPER : 0;
    return mask;
}

Grabs::Grabs(Bindings bindings)
    : bindings_(std::move(bindings)), entries_(std::make_shared<std::vector<Entry>>()) {
    // A press runs the action of the registration whose key and modifiers
    // it matches; a press that matches none runs nothing.
    x11::on_grabbed_key(
        [weak = std::weak_ptr(entries_)](std::uint8_t keycode, std::uint16_t modifiers) {
            const auto entries = weak.lock();
            if (!entries) {
                return;
            }
            for (const Entry& e : *entries) {
                if (e.grab.keycode == keycode && e.grab.modifiers == modifiers) {
                    // The shared copy keeps the function alive while it runs, even if its entry is
                    // erased meanwhile.
                    const auto action = e.action;  // it may drop its own registration
                    if (action && *action) {
                        (*action)();
                    }
                    // Leaving at once is required: the action may have added or erased entries,
                    // which invalidates the loop's iterators and e.
                    return;
                }
            }
        });
}

Grabs::Grabs() : Grabs(platform::shortcuts::bound) {}

Grabs::~Grabs() {
    for (const Entry& e : *entries_) {
        x11::ungrab_key(e.grab);
    }
    entries_->clear();
    x11::on_grabbed_key({});
}

// The bindings are fetched anew at each call, so a changed desktop shortcut counts the next time;
// without a source, no key is held.
bool Grabs::system_holds(const module::pocket::keys::Keys& keys) {
    const std::vector<std::string> bound = bindings_ ? bindings_() : std::vector<std::string>{};
    return held_by(bound, keys);
}

std::unique_ptr<Hotkey> Grabs::register_as(const module::pocket::keys::Keys& keys, int /*number*/,
                                           std::function<void()> action) {
    auto grabbed = x11::grab_key(keysym_of(keys.key), modifiers_of(keys));
    if (!grabbed) {
        return nullptr;
    }
    // Compared after the grab, since entries are known by their resulting grab. No ungrab on this
    // path: it would take the key from the earlier registration, which stays in force.
    const bool here = std::any_of(entries_->begin(), entries_->end(),
                                  [&](const Entry& e) { return e.grab == *grabbed; });
    if (here) {
        return nullptr;  // one of the app's own shortcuts holds it; the grab changed nothing
    }
    const std::uint64_t serial = ++serial_;
    entries_->push_back(
        {*grabbed, serial, std::make_shared<const std::function<void()>>(std::move(action))});
    return std::make_unique<Registered>(entries_, serial);
}

}  // namespace quenlo::ui::hotkey
