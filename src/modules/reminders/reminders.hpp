#pragma once
// The module "reminders": the one reminder to tick off next on a pocket card
// with a Done button, today's and overdue reminders in a checklist, a glance
// about the first of them and a small nudge when one comes due. Its
// reminders come from the calendar bridge (`agenda/kit.hpp`) opened for task
// lists, which also marks them done.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "module/module.hpp"
#include "modules/access/access.hpp"
#include "modules/agenda/kit.hpp"
#include "modules/agenda/upkeep.hpp"
#include "modules/clocks.hpp"
#include "modules/reminders/due.hpp"
#include "modules/reminders/reminder.hpp"

namespace quenlo::modules::reminders {

using Feed = agenda::kit::Feed<List>;

// Opens the reminders' bridge; none when no bridge may run (safe boot).
using Opener = std::function<std::unique_ptr<Feed>()>;

// The plain monotonic clock, for the pace of ticks.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// The real bridge: none in safe boot, else the kit "reminders" over
// Evolution Data Server, read every 180 s, marking reminders done.
std::unique_ptr<Feed> open_lists();

// The shortest time between two ticks sent to the store.
inline constexpr std::chrono::milliseconds tick_pace{800};

class Reminders final : public module::Module {
  public:
    Reminders(Opener opener, UnixClock clock, SteadyClock steady = std::chrono::steady_clock::now);

    std::string_view id() const override { return "reminders"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    void quit(module::Host& host) override;

    bool on() const { return upkeep_.on; }
    bool nudge() const { return nudge_; }

  private:
    void refresh(module::Host& host);
    void tell_problem(module::Host& host) const;
    void save(module::Host& host);
    void take(agenda::kit::News<List> news, std::uint64_t now, module::Host& host);
    void tick(std::uint32_t item, module::Host& host);
    bool is_marked(std::string_view id) const;
    // Drops the bridge and opens a fresh one, handing it the ticks the old
    // one had not answered, so that none is lost.
    void reopen();

    module::ui::Card card(const i18n::Tr& tr) const;
    // The blocks with the refused tick's line first, when there is one.
    std::vector<module::ui::Block> with_tick_problem(std::vector<module::ui::Block> blocks) const;
    // Today's list, in due order.
    std::vector<Listed> listed() const;

    agenda::Upkeep<List> upkeep_;
    UnixClock clock_;
    SteadyClock steady_;
    // Sent to be marked done, not answered yet, in sending order: kept whole,
    // so that one the store refuses comes back at once.
    std::vector<Reminder> marked_;
    std::optional<std::string> problem_;       // the settings could not be read or saved
    std::optional<std::string> tick_problem_;  // the last tick the store refused
    std::optional<std::chrono::steady_clock::time_point> last_tick_;
    std::set<std::string> armed_;  // timed reminders still ahead when seen: one nudge each
    bool nudge_ = true;
};

}  // namespace quenlo::modules::reminders
