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
#include "modules/reminders/prefs.hpp"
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
    // A save written behind: its outcome is the settings' problem, under
    // what access (and a refused tick) say first.
    void saved(const std::optional<std::string>& failure, module::Host& host) override;
    void quit(module::Host& host) override;

    bool on() const { return upkeep_.on; }
    bool nudge() const { return nudge_; }

  private:
    void refresh(module::Host& host);
    void tell_problem(module::Host& host) const;
    void save(module::Host& host);
    void take(agenda::kit::News<List> news, std::uint64_t now, module::Host& host);
    void take_answer(const agenda::kit::news::Acted& acted, module::Host& host);
    void tick(std::uint32_t item, module::Host& host);
    // Whether a tick of this reminder is on its way or waits for the store.
    bool is_ticked(std::string_view id) const;
    // Sends the ticks of an earlier run, now that the store answers.
    void send_held();
    // Drops the bridge and opens a fresh one, handing it the ticks the old
    // one had not answered, so that none is lost.
    void reopen();
    // The record as it stands, the ticks not answered yet with it.
    RemindersPrefs record() const;
    // Writes the ticks not answered yet, so that a tick outlives the program.
    void keep_ticks(module::Host& host) const;

    module::ui::Card card(const i18n::Tr& tr) const;
    // The sentence about the last refused tick, in the current language.
    std::optional<std::string> tick_problem(const i18n::Tr& tr) const;
    // The blocks with the refused tick's sentence first, while that
    // reminder is listed again.
    std::vector<module::ui::Block> with_tick_problem(std::vector<module::ui::Block> blocks,
                                                     const i18n::Tr& tr) const;
    // Today's list, in due order.
    std::vector<Listed> listed() const;

    // A tick sent to the store: kept whole, so that one the store refuses
    // comes back at once.
    struct Ticked {
        Reminder reminder;
        bool earlier = false;  // ticked in an earlier run: done without a cheer
    };
    // The last tick the store refused.
    struct Refused {
        std::string id;
        platform::calendar::Refusal why = platform::calendar::Refusal::Refused;
    };

    agenda::Upkeep<List> upkeep_;
    UnixClock clock_;
    SteadyClock steady_;
    std::vector<Ticked> marked_;  // sent, not answered yet, in sending order
    // Ticked in an earlier run and not answered then: sent once the store answers.
    std::vector<Reminder> held_;
    std::optional<std::string> problem_;  // the settings could not be read or saved
    std::optional<Refused> refused_;
    std::optional<std::chrono::steady_clock::time_point> last_tick_;
    std::set<std::string> armed_;  // timed reminders still ahead when seen: one nudge each
    bool nudge_ = true;
};

}  // namespace quenlo::modules::reminders
