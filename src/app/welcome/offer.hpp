#pragma once
// What the welcome may offer, from facts the core reads: the form-of-address
// step in French, the login step when the login module has its switch, the
// kind step when more than one kind is offered, the brain step with a brain,
// and cards fit for a computer without a battery.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "module/ui/section.hpp"

namespace quenlo::app::welcome::plan {

struct Offer {
    bool french = false;
    bool login = false;
    bool kinds = false;
    bool brain = false;
    bool no_battery = false;

    // The flags one byte each, `french` the lowest: the number the plan reads.
    std::uint64_t bits() const;
    friend bool operator==(const Offer&, const Offer&) = default;
};

}  // namespace quenlo::app::welcome::plan

namespace quenlo::app::welcome {

using plan::Offer;

// The login module's "open" switch in its settings, when it has one.
std::optional<bool> login_switch(std::span<const module::ui::Section> sections);

// The kinds the creature module's "kind" control lists with the chosen one
// (0 when none is), when it lists more than one.
using Kinds = std::pair<std::vector<module::ui::KindOption>, std::size_t>;
std::optional<Kinds> kinds_offered(std::span<const module::ui::Section> sections);

}  // namespace quenlo::app::welcome
