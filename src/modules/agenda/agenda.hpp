#pragma once
// The module "agenda": the user's next calendar event on a pocket card, a
// day view of today and tomorrow, a glance about what comes next, a nudge a
// few minutes before a timed event starts, and the coming events as readings
// for the watches. Its events come from its calendar bridge (`kit.hpp`),
// opened at the first poll while the module is on and drained in `poll`.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "module/module.hpp"
#include "modules/access/access.hpp"
#include "modules/agenda/days.hpp"
#include "modules/agenda/event.hpp"
#include "modules/agenda/kit.hpp"
#include "modules/agenda/upkeep.hpp"
#include "modules/clocks.hpp"

namespace quenlo::modules::agenda {

using Feed = kit::Feed<EventList>;

// Opens the calendar bridge; none when no bridge may run (safe boot).
using Opener = std::function<std::unique_ptr<Feed>()>;

// The real bridge: none in safe boot, else the kit "agenda" over Evolution
// Data Server, read every 180 s, with no act. `clock` is the time the reads
// keep what is still to come by: the module's own.
std::unique_ptr<Feed> open_calendar_on(UnixClock clock);
// `open_calendar_on` the system's clock.
std::unique_ptr<Feed> open_calendar();

class Agenda final : public module::Module {
  public:
    Agenda(Opener opener, UnixClock clock);

    std::string_view id() const override { return "agenda"; }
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
    std::vector<module::watch::Reading> readings() const override;
    // A save written behind: its outcome is the settings' problem, under
    // what access (and a refused tick) say first.
    void saved(const std::optional<std::string>& failure, module::Host& host) override;
    void quit(module::Host& host) override;

    bool on() const { return upkeep_.on; }
    std::uint32_t remind() const { return remind_; }

  private:
    // Shows again only what changed.
    void refresh(module::Host& host);
    void tell_problem(module::Host& host) const;
    void save(module::Host& host);
    // The nudge a few minutes before a timed event: at most one per poll.
    void look_up(module::Host& host);

    // The day list of a large card, and the panel's day view.
    std::vector<module::ui::Block> day_blocks(const i18n::Tr& tr) const;
    std::vector<module::ui::Block> day_view(const i18n::Tr& tr) const;
    module::ui::Card card(const i18n::Tr& tr) const;

    Upkeep<EventList> upkeep_;
    UnixClock clock_;
    std::optional<std::string> problem_;  // the settings could not be read or saved
    std::uint32_t remind_ = 5;
    std::set<std::string> reminded_;  // events the nudge was given for
};

}  // namespace quenlo::modules::agenda
