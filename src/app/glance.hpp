#pragma once
// The glance teller: which of the glances the modules offer the creature
// tells next, when a told glance is due again, which one the pill badge
// shows, which ordinary glance it muses about, and what was told, kept in
// the settings section "told" so that a glance told before a restart is not
// told again after it. It owns no window and no timer: the animation step
// and the speech call it once per frame.
//
// Every list here is index-aligned with the modules in registry order, and
// every time is a second count on the expression's clock.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "module/ui/speech.hpp"
#include "ui/design/thoughts.hpp"

namespace quenlo::app::glance {

// A module's glance with the pill badge made for it.
struct Offered {
    module::ui::Glance glance;
    ui::design::thought::Badge badge;
    friend bool operator==(const Offered&, const Offered&) = default;
};
using Offers = std::span<const std::optional<Offered>>;

// The badge of a glance.
ui::design::thought::Badge badge_of(const module::ui::Glance& glance);

// The level at which a module's glance was told.
struct Told {
    std::string key;
    std::uint32_t item = 0;
    std::uint8_t priority = 0;
    std::uint8_t stage = 0;
    bool fresh = false;
    // Since when the module no longer offers a matching glance above priority 0.
    std::optional<double> gone_since;
};

// A told record as stored.
struct Kept {
    std::string key;
    std::uint32_t item = 0;
    std::uint8_t priority = 0;
    std::uint8_t stage = 0;
    bool fresh = false;
    friend bool operator==(const Kept&, const Kept&) = default;
};

// The glance the pill shows.
struct Pill {
    std::string key;
    std::uint32_t item = 0;
    std::size_t index = 0;
    double appeared = 0.0;
    double ends = 0.0;
    bool counted = false;
};

// The glance the bubble shows and that is not yet counted as told.
struct Pending {
    std::string key;
    std::uint32_t item = 0;
    std::size_t index = 0;
    double since = 0.0;
};

// Records are forgotten this many seconds after their glance went, and kept
// records that no glance matched by this time of the clock.
inline constexpr double forget_after = 1200.0;

class Teller {
  public:
    // A record read back at start for the module at `index` of `count`.
    void recall(std::size_t count, std::size_t index, Kept kept);
    // Once per frame, before any other call of the frame: follows the offers.
    void heed(Offers offered, double now);
    // The glance to tell next, and whether it is urgent (priority 2).
    std::optional<std::pair<std::size_t, bool>> due(Offers offered) const;
    // Whether a pill shows, and whose glance.
    std::pair<bool, std::size_t> pill(Offers offered, bool may_show, double now);
    // The next ordinary glance (priority 0) to muse about, in turn.
    std::optional<std::size_t> muse(Offers offered);
    // Counts a module's current glance as told.
    void told(Offers offered, std::size_t index);
    // Whether a module's current glance was told at its present level.
    bool holds(Offers offered, std::size_t index) const;
    // The user hushed the bubble: the pending glance counts as told.
    void hushed(Offers offered);
    // Forgets the pill (another tell setting).
    void clear_pill() { pill_.reset(); }

    // What was told changed since the last take.
    bool take_dirty() { return std::exchange(dirty_, false); }
    // One record per module to store: the told one, else the kept one.
    std::vector<std::optional<Kept>> records() const;

    std::optional<Pending> pending;

  private:
    void grow(std::size_t count);

    std::vector<std::optional<Told>> told_;
    std::vector<std::optional<Kept>> kept_;
    std::optional<Pill> pill_;
    std::optional<std::size_t> mused_;
    bool dirty_ = false;
};

// The section "told" for the records, keyed by module id (records beyond
// the ids are left out).
json::Value section_of(std::span<const std::optional<Kept>> records,
                       std::span<const std::string_view> ids);
// The records of a section by module id; none when any record lacks one of
// its five fields (an object, or an array in the order key, item, priority,
// stage, fresh).
std::optional<std::vector<std::pair<std::string, Kept>>> read_section(const json::Value& section);

}  // namespace quenlo::app::glance
