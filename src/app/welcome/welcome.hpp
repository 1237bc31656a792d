#pragma once
// The running welcome the core keeps: its plan and permission gate, the
// answers seen and the needs asked, the user's choices on the brain and
// login steps, when its page is due, the creature's peeks and its visit to
// the page's stage.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/backstage.hpp"
#include "app/ticker.hpp"
#include "app/welcome/peeks.hpp"
#include "app/welcome/plan.hpp"
#include "modules/access/access.hpp"
#include "ui/detail/welcome/page.hpp"

namespace quenlo::app::welcome {

using ticker::Instant;

// The most ticks a second while the creature waits backstage out of sight
// and nothing of it shows: the page animates on its own, and its acts tick
// at once.
inline constexpr double waiting_rate = 10.0;

// The permission a need asks of the gate.
[[nodiscard]] modules::access::Permission permission_of(plan::Need need);

// The live creature and the tips step's stage.
enum class StageMode : std::uint8_t { Off = 0, On = 1, Leaving = 2, Carried = 3 };

struct Welcome {
    plan::Plan plan;
    std::unique_ptr<modules::access::Gate> gate;
    Instant started{};
    // Where the creature stands when the welcome ends.
    backstage::PeekState peek_state;
    // The last answer seen for each need; a need without one counts as not asked.
    std::vector<std::pair<plan::Need, modules::access::Access>> answered;
    std::vector<plan::Need> asked;  // asked through the gate during this welcome
    std::optional<Instant> last_look;
    std::optional<Instant> open_at;  // the tick opens the page then
    std::size_t brain_choice = 0;    // 0 none, 1 to 3 an engine
    bool has_ollama = false;
    bool has_claude = false;
    std::optional<bool> login_switch;  // the login module's "open" switch as last read
    std::optional<bool> login_wanted;  // the choice of the login step
    bool dirty = true;                 // the page is to be rendered again
    peeks::Peeks peeks;
    StageMode stage_mode = StageMode::Off;
    ui::welcome::Stage stage;  // the stage last seen

    // A welcome beginning now; opening at login is proposed to a first
    // welcome, and follows the switch when run again.
    Welcome(plan::Plan plan, std::unique_ptr<modules::access::Gate> gate,
            std::optional<bool> login_switch, Instant now, std::uint64_t seed);

    [[nodiscard]] modules::access::Access answer(plan::Need need) const;
    [[nodiscard]] bool was_asked(plan::Need need) const;
    [[nodiscard]] double seconds(Instant now) const;
};

}  // namespace quenlo::app::welcome
