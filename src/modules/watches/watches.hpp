#pragma once
// The module "watches": up to twelve rules over the readings every other
// module publishes (tell me when the battery is at 20 % or less, when a
// meeting starts in 5 minutes, at 9 in the morning with a message). A
// firing is told in an alert that stays until the user has seen it, and is
// kept in an "Already told" list of at most twenty entries; while the user
// is away the telling waits and is found on return.
//
// Main thread only. Every 5 s (1 s while its panel is open) the module asks
// the app for a survey of all modules and judges its watches against it on
// a later poll (`engine.hpp`); clock watches are judged whenever the second
// changes. Its away sampler ("quenlo-watches", `away.hpp`) runs only while
// there is something to watch or tell.
//
// The brain proposes a watch as the input "add" with the rule's JSON text
// (`module::watch::Rule::to_json`) and finds it set among the readings: one
// `module::watch::reading::Watch` per watch.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/module.hpp"
#include "modules/clocks.hpp"
#include "modules/sensing/shown.hpp"
#include "modules/watches/away.hpp"
#include "modules/watches/engine.hpp"
#include "modules/watches/fired.hpp"

namespace quenlo::modules::watches {

// The most watches and the most fired entries kept.
inline constexpr std::size_t MOST_WATCHES = 12;
inline constexpr std::size_t MOST_FIRED = 20;

// What setting a watch came to.
enum class Added : std::uint8_t {
    Set,
    Already,  // set, but its condition holds already: it tells only the next time
    Same,     // a watch with the same condition exists; only its repeat switch was taken
    Full,     // twelve watches already; nothing added
};

// The result of the last Set in the panel, shown above the list.
enum class Message : std::uint8_t { Already, Same, Full };

// A firing as the engine gave it, with a copy of its watch's rule.
using Firing = std::pair<module::watch::Rule, engine::Fire>;

class Watches final : public module::Module {
  public:
    // `away_secs`: seconds of stillness after which the user counts as away
    // (0: idleness never counts); `started_at`: the wall clock when built.
    Watches(away::Starter start_away, std::uint64_t away_secs, std::uint64_t started_at,
            UnixClock clock);

    std::string_view id() const override { return "watches"; }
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
    std::vector<module::watch::Reading> readings() const override;
    void quit(module::Host& host) override;

    // Upkeep, called by the poll and the input.

    // Takes the survey the host holds, if any, as the last look.
    void look(module::Host& host);
    // One look at the clock watches (`others` false) or at all the others;
    // appends each firing and drops the watches that fire once. Gives whether
    // anything stored changed.
    bool check(bool others, std::uint64_t now, std::vector<Firing>& firings);
    // Sets a new watch from a rule, and saves.
    Added add(module::watch::Rule rule, module::Host& host);
    void save(module::Host& host);
    // Builds the cards, panel and settings again and marks what changed.
    void refresh(module::Host& host);
    // Raises, keeps or withdraws the alert.
    void hold(module::Host& host);

    // Sentences.

    // A fired entry told at `now`, for the alert and the list.
    std::string told(const Fired& entry, std::uint64_t now, const i18n::Tr& tr) const;
    // When a fired entry was told, beside its sentence: the day alone when
    // the sentence already gives a time (a clock's, a meeting's start).
    static std::string told_when(const Fired& entry, std::uint64_t now, const i18n::Tr& tr);
    // "Tell when: battery at 15% or less. Once".
    static std::string spoken(const module::watch::Rule& rule, const i18n::Tr& tr);
    // What the watched value says now ("now: 42%"), or why the watch waits.
    std::optional<std::string> standing(const module::watch::Rule& rule, const i18n::Tr& tr) const;
    // The standing, and whether it only tells next time.
    std::optional<std::string> standing_line(const engine::Watch& watch, const i18n::Tr& tr) const;
    // Once or every time, the standing, and whether it only tells next time.
    std::string detail(const engine::Watch& watch, const i18n::Tr& tr) const;
    // The rule as sentence pieces: editable ones step and cycle the pending
    // rule; not editable ones all carry `key` (the watch's row).
    std::vector<module::ui::Piece> pieces(const module::watch::Rule& rule, const i18n::Tr& tr,
                                          bool editable,
                                          std::optional<module::ControlKey> key) const;

    bool on() const { return on_; }
    bool nudge() const { return nudge_; }
    std::uint32_t next_id() const { return next_id_; }
    const std::vector<engine::Watch>& watches() const { return watches_; }
    const std::vector<Fired>& fired() const { return fired_; }
    std::uint32_t news() const { return news_; }
    bool away() const { return away_; }
    bool locked_away() const { return locked_away_; }
    const std::optional<module::watch::Rule>& pending() const { return pending_; }
    std::optional<Message> message() const { return message_; }
    std::uint64_t away_secs() const { return away_after_; }
    std::uint64_t started_at() const { return started_at_; }
    const UnixClock& now_secs() const { return clock_; }

  private:
    void take_look(const away::Look& look);
    bool any_unseen() const;
    // Marks every entry seen; gives whether one was unseen.
    bool all_seen();
    // Puts the firings at the front of the list, newest first.
    void enter(const std::vector<Firing>& firings);
    void ask_survey(module::Host& host, module::Instant now);
    void close_form();
    // Handles one input; gives whether anything changed.
    bool act(const module::Input& input, std::optional<std::uint32_t> text_for, module::Host& host);
    bool tells_next_time(const engine::Watch& watch) const;

    // The views.
    module::ui::Card card(const i18n::Tr& tr) const;
    std::vector<module::ui::Row> told_rows(const i18n::Tr& tr) const;
    std::vector<module::ui::Block> composer(const module::watch::Rule& rule,
                                            const i18n::Tr& tr) const;
    std::vector<module::ui::Block> list(const i18n::Tr& tr) const;

    sensing::Watcher<away::Look> away_watch_;
    std::uint64_t away_after_;
    std::uint64_t started_at_;
    UnixClock clock_;

    bool on_ = true;
    bool nudge_ = true;
    std::uint32_t next_id_ = 1;
    std::vector<engine::Watch> watches_;
    std::vector<Fired> fired_;
    std::uint32_t news_ = 1;  // raised for each new unseen firing; never 0
    bool away_ = false;
    bool locked_away_ = false;  // this absence has a locked screen or a sleeping display
    std::uint64_t now_ = 0;     // the second of the last clock check or input
    std::optional<engine::Seen> last_seen_;
    std::vector<std::pair<std::string, std::string>> names_;  // (id, name) of the last survey
    bool survey_asked_ = false;
    std::optional<module::Instant> asked_at_;  // none: a survey is due at once
    bool panel_was_open_ = false;
    std::optional<module::watch::Rule> pending_;  // the rule being composed
    std::optional<std::uint32_t> editing_;        // the watch the pending rule replaces
    std::optional<Message> message_;
    std::optional<std::uint32_t> text_for_;  // a clock watch the next "text" may still fill
    std::optional<module::Alert> held_;      // the alert handed out
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::watches
