// What an answer proposes: an action on another module, a watch or a memory,
// turned into a question the user answers with yes or no; the checks of the
// tick after a yes (the module may have changed meanwhile, the watch may
// exist already); and the expiry of a proposal left unanswered.

#include <fmt/format.h>

#include <algorithm>

#include "base/daytime.hpp"
#include "base/text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/memory/secret.hpp"
#include "modules/brain/watching.hpp"

namespace quenlo::modules::brain {

namespace chars = module::talk::chars;
namespace watch = module::watch;
using module::Part;

namespace {

constexpr std::size_t MOST_WATCHES = 12;

// One space joins the two, since the end of the text is trimmed first; the outer trim drops that
// space when the text is empty and the note stands alone.
std::string with_note(std::string_view text, std::string_view note) {
    return std::string(letters::trim(fmt::format("{} {}", chars::trim_end(text), note)));
}

// A clock rule given "in" minutes falls due at the next whole minute after
// the delay, counted from `now`.
void place_clock(watch::Rule& rule, const Delay& delay, std::uint64_t now) {
    auto* clock = std::get_if<watch::condition::Clock>(&rule.condition);
    if (clock == nullptr || !delay.relative)
        return;
    // Adding 59 seconds rounds up to a whole minute. With second_at giving 36030 (10:00:30) and a
    // delay of 5, 36389 / 60 is 606, so 10:06; from 36000 it is 605, so 10:05. The remainder by
    // 1440 carries a delay past midnight: 1444 becomes minute 4.
    const std::uint64_t second = watching::second_at(now) + delay.minutes * 60ULL + 59;
    clock->minute = static_cast<std::uint16_t>((second / 60) % 1440);
}

// False for a null survey, which is why finish_checking may dereference the survey once this has
// returned true. A "watches" module without cards counts as not shown.
bool watches_shown(const module::talk::Survey* survey) {
    return survey != nullptr &&
           std::any_of(survey->modules.begin(), survey->modules.end(),
                       [](const auto& m) { return m.id == "watches" && !m.cards.empty(); });
}

// Compares conditions only: a rule that differs from a standing one just in `repeat` counts as
// already there.
bool watched(const module::talk::Survey& survey, const watch::Rule& rule) {
    const auto rules = watch_standing(survey);
    return std::any_of(rules.begin(), rules.end(),
                       [&](const watch::Rule& r) { return r.condition == rule.condition; });
}

}  // namespace

// Returns the answer's text, with a note added where something was not taken up, and leaves the
// question, if there is one, in pending_. An answer yields at most one question: a readable watch
// returns early, and a memory proposed earlier is asked about only while pending_ is still empty.
std::string Brain::propose(std::string text, std::optional<prompt::Proposal> proposal,
                           bool asked_to_remember, module::Host& host) {
    const i18n::Tr& tr = host.tr();
    const std::uint64_t now = clock();
    // Done even when this answer proposes nothing, so that a later yes cannot land on the question
    // of an earlier answer.
    pending_.reset();
    const auto* rule_json =
        proposal ? std::get_if<prompt::Proposal::Watch>(&proposal->what) : nullptr;
    std::optional<watch::Rule> rule;
    if (rule_json != nullptr) {
        rule = watch::Rule::from_json(rule_json->rule, watching::minute_at(now));
        if (!rule)
            text = with_note(text, tr.get("brain.watch_unknown"));
    }
    if (rule) {
        Delay delay;
        // The delay is kept beside the rule because it is counted twice: here for the question,
        // and again in finish_checking after the yes.
        if (const auto minutes = watch::Rule::delay(rule_json->rule))
            delay = Delay{true, *minutes};
        place_clock(*rule, delay, now);
        std::string what = watching::rule_words(*rule, tr);
        if (delay.relative)
            what = tr.with("brain.watch_in",
                           {{"n", watching::minutes_words(delay.minutes, tr)}, {"what", what}});
        std::string question =
            tr.with(rule->repeat ? "brain.ask_watch_every" : "brain.ask_watch", {{"what", what}});
        pending_ = Pending{Pending::Watch{std::move(*rule), delay}, std::move(question)};
        return text;
    }
    // A watch that could not be read has its note already, so this covers an answer that promises
    // to tell but carries no watch at all.
    if (rule_json == nullptr && prompt::promises_to_tell(text))
        text = with_note(text, tr.get("brain.watch_none"));
    if (proposal) {
        if (const auto* action = std::get_if<prompt::Proposal::Action>(&proposal->what)) {
            const auto offer = std::find_if(offers_.begin(), offers_.end(),
                                            [&](const auto& o) { return o.key == action->key; });
            if (offer != offers_.end()) {
                const bool target = offer->card.has_value();
                const bool plain =
                    base::equals_ignoring_ascii_case(offer->label, offer->module_name);
                // A known state decides over a target: an offer that is on is asked about as
                // turning off, one that is off as turning on. The plain wording avoids naming the
                // same thing twice, as with the label "Music" in a module named "music".
                std::string_view key = target ? "brain.ask_act_on" : "brain.ask_act";
                if (offer->state)
                    key = *offer->state
                              ? (plain ? "brain.ask_turn_off_plain" : "brain.ask_turn_off")
                              : (plain ? "brain.ask_turn_on_plain" : "brain.ask_turn_on");
                std::string question = tr.with(key, {{"module", offer->module_name},
                                                     {"what", offer->label},
                                                     {"target", offer->card.value_or("")}});
                pending_ = Pending{Pending::Act{*offer}, std::move(question)};
            }
        } else if (const auto* remember =
                       std::get_if<prompt::Proposal::Remember>(&proposal->what)) {
            // Tested before the remember choice, so that a text taken for a secret reaches neither
            // the store nor a question; the note is added even when the choice is Never.
            if (memory::secret(remember->text)) {
                text = with_note(text, tr.get("brain.secret_left"));
            } else if (prefs_.remember == Remember::Auto ||
                       (prefs_.remember == Remember::Ask && asked_to_remember)) {
                const auto added = store_.add(
                    remember->text, memory::guess(remember->text),
                    asked_to_remember ? memory::Source::Asked : memory::Source::Talk, now);
                if (added.what == memory::Added::What::New) {
                    save_store(host);
                    host.changed(Part::Settings);
                    if (asked_to_remember)
                        host.gesture(module::Gesture::Glad);
                }
            } else if (prefs_.remember == Remember::Ask) {
                if (const auto cleaned = memory::clean(remember->text);
                    cleaned && !store_.known(*cleaned)) {
                    std::string question =
                        tr.with("brain.ask_remember", {{"thing", memory::inline_text(*cleaned)}});
                    pending_ = Pending{Pending::Remember{*cleaned, memory::guess(*cleaned)},
                                       std::move(question)};
                }
            }
        }
    } else if (asked_to_remember && prefs_.remember != Remember::Never) {
        check_state_ = CheckState::Asked;
    }
    // By the way: a memory a check proposed, asked once in this run.
    if (!pending_ && prefs_.remember == Remember::Ask) {
        for (const auto& proposed : store_.proposed) {
            if (std::find(asked_later_.begin(), asked_later_.end(), proposed.text) !=
                asked_later_.end())
                continue;
            // Recorded when the question is put, not when it is answered, so one left to expire is
            // not put again.
            asked_later_.push_back(proposed.text);
            std::string question = tr.with("brain.ask_remember_later",
                                           {{"thing", memory::inline_text(proposed.text)}});
            pending_ =
                Pending{Pending::Remember{proposed.text, proposed.kind}, std::move(question)};
            break;
        }
    }
    return text;
}

void Brain::say(std::string_view text, module::Host& host) {
    push_turn(history::Who::Creature, text, {}, false);
    host.answer(text);
    host.changed(Part::Talk);
}

void Brain::finish_checking(module::Host& host) {
    if (!checking_)
        return;
    // Taken out and cleared first, since the watch path below stores a new Checking for the next
    // pass; clearing at the end would wipe it.
    Checking taken = std::move(*checking_);
    checking_.reset();
    const i18n::Tr& tr = host.tr();
    const module::talk::Survey* survey = host.survey();
    if (auto* act = std::get_if<Checking::Act>(&taken.what)) {
        // Without a survey the list is empty, so nothing matches: the user hears that the module
        // changed and no action is run.
        const auto now = survey ? survey->offers("brain") : std::vector<module::talk::Offer>{};
        const bool same = std::any_of(now.begin(), now.end(),
                                      [&](const auto& o) { return o.same_as(act->offer); });
        if (same) {
            host.act(act->offer.module,
                     module::Input{{act->offer.control, act->offer.item}, act->offer.value});
            say(tr.with("brain.done"), host);
        } else {
            say(tr.with("brain.changed", {{"module", act->offer.module_name}}), host);
        }
        return;
    }
    if (auto* confirm = std::get_if<Checking::Confirm>(&taken.what)) {
        // Second pass of a watch: the sentence chosen in the first pass is said only once the rule
        // shows in the survey.
        const bool shown = watches_shown(survey) && watched(*survey, confirm->rule);
        say(tr.with(shown ? confirm->key : std::string_view("brain.watch_failed")), host);
        return;
    }
    // The two other kinds have returned by now. std::get throws on anything but a Watch, so a
    // further kind needs its own branch above.
    auto& proposed = std::get<Checking::Watch>(taken.what);
    const std::uint64_t now = clock();
    // Counted anew from this tick: five minutes proposed at 10:00 and granted at 10:02 fall due at
    // 10:07.
    place_clock(proposed.rule, proposed.delay, now);
    if (!watches_shown(survey)) {
        say(tr.with("brain.watches_off"), host);
        return;
    }
    const auto needed = watch::needs(watch::kind_of(proposed.rule.condition));
    if (!needed.empty()) {
        const auto reading = watching::reading_modules(*survey);
        if (std::find(reading.begin(), reading.end(), needed) == reading.end()) {
            const auto module = std::find_if(survey->modules.begin(), survey->modules.end(),
                                             [&](const auto& m) { return m.id == needed; });
            const std::string name =
                module != survey->modules.end() ? module->name : std::string(needed);
            say(tr.with("brain.watch_off", {{"module", name}}), host);
            return;
        }
    }
    std::string_view key = "brain.watch_set";
    // An equal watch is looked for before the count, so with twelve standing it is not answered
    // with the sentence for a full list.
    if (watched(*survey, proposed.rule)) {
        key = "brain.watch_same";
    } else if (watch_standing(*survey).size() >= MOST_WATCHES) {
        say(tr.with("brain.watch_full", {{"n", std::to_string(MOST_WATCHES)}}), host);
        return;
    } else if (watching::holds_already(proposed.rule, *survey, now)) {
        key = "brain.watch_already";
    } else if (const auto* clock_rule =
                   std::get_if<watch::condition::Clock>(&proposed.rule.condition)) {
        // At 22:00 a rule for 07:00 falls due on the next date and gets the sentence for tomorrow,
        // as does a date that cannot be worked out.
        const auto due = daytime::date_of(watching::next_due(clock_rule->minute, now));
        const auto today = daytime::date_of(now);
        if (!due || !today || *due != *today)
            key = "brain.watch_set_tomorrow";
    }
    host.act("watches", module::Input{{"add", 0}, module::Text{proposed.rule.to_json()}});
    checking_ = Checking{Checking::Confirm{std::move(proposed.rule), key}};
    host.want_survey();
}

void Brain::expire_pending(module::Host& host, daytime::Instant now) {
    if (!pending_)
        return;
    const std::uint64_t wall = clock();
    // The 120 seconds are added to the stored time, not subtracted from `wall`, which is unsigned
    // and would wrap after the clock was set back. A `wall` of 0 is left out, and then `now`
    // decides alone.
    const bool by_clock = wall != 0 && wall >= pending_clock_ + 120;
    if (by_clock || now - pending_at_ >= std::chrono::seconds(120)) {
        pending_.reset();
        host.changed(Part::Talk);
    }
}

}  // namespace quenlo::modules::brain
