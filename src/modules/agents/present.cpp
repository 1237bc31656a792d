// What the agents module shows: its settings, a card per account with what a
// large card shows below it, the panel, the glance and the watches' readings.

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cmath>

#include "base/dates.hpp"
#include "modules/agents/agents.hpp"

namespace quenlo::modules::agents {

namespace {

using module::ui::Card;
using module::watch::Tool;
using module::watch::Window;
namespace block = module::ui::block;

// One icon for the cards, the glance and the settings note, so that they are recognised as one
// module.
constexpr std::uint8_t icon_agent = 30;
// Used twice in `settings`, as the key of the main switch and as the section's anchor; both must
// stay the same key.
constexpr module::ControlKey on_key{"on", 0};

// One decimal at most, and none when it would be zero: 8.4 gives "8.4" (French "8,4"), 2.0 gives
// "2".
std::string decimal(double value, const i18n::Tr& tr) {
    std::string text = fmt::format("{:.1f}", value);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    if (tr.lang() == i18n::Lang::Fr)
        std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// "512", "8.4k", "34k", "1.2M", "3.4B" (French "8,4 k", "1,2 M").
std::string compact(std::uint64_t n, const i18n::Tr& tr) {
    // Largest first: the loop returns at the first step that `n` reaches, so another order would
    // write millions as thousands.
    constexpr std::pair<double, std::string_view> steps[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "k"}};
    const bool french = tr.lang() == i18n::Lang::Fr;
    for (const auto& [size, letter] : steps) {
        if (static_cast<double>(n) >= size) {
            const double value = static_cast<double>(n) / size;
            // From 10 up the figure is rounded to a whole number; below 10 it is cut to a tenth,
            // not rounded. So 8,460 gives 8.46 and then "8.4k", and 9,990 gives "9.9k" rather than
            // a rounded "10k".
            const std::string number = value >= 10 ? fmt::format("{:.0f}", value)
                                                   : decimal(std::floor(value * 10) / 10, tr);
            // French counts 10^9 as a milliard, hence "G" where English writes "B"; the other
            // letters are the same.
            const std::string_view unit = french && letter == "B" ? "G" : letter;
            return number + (french ? "\u00a0" : "") + std::string(unit);
        }
    }
    return fmt::to_string(n);
}

// Cut, not rounded, so that the text never runs ahead of a threshold: 79.9 is written as 79 while
// it is still below `glance_at`.
std::string percent(float used, const i18n::Tr& tr) {
    return tr.with("agents.percent", {{"n", fmt::to_string(static_cast<int>(std::floor(used)))}});
}

// Whole units, cut down: 7,199 seconds is 1 hour, not 2. A moment later than `now`, as when clocks
// disagree, counts as zero seconds instead of wrapping round to a huge unsigned age.
std::string ago(std::uint64_t then, std::uint64_t now, const i18n::Tr& tr) {
    const std::uint64_t secs = now > then ? now - then : 0;
    if (secs < 60)
        return std::string(tr.get("agents.ago_now"));
    if (secs < 3600)
        return tr.with("agents.ago_minutes", {{"n", fmt::to_string(secs / 60)}});
    if (secs < 86400)
        return tr.with("agents.ago_hours", {{"n", fmt::to_string(secs / 3600)}});
    return tr.with("agents.ago_days", {{"n", fmt::to_string(secs / 86400)}});
}

// "5:05 PM", "17:05": the local time in the texts' locale.
std::string clock_of(std::uint64_t unix_secs, const i18n::Tr& tr) {
    const auto t = static_cast<time_t>(unix_secs);
    struct tm local {};
    // A time that cannot be turned into local time gives an empty text.
    if (::localtime_r(&t, &local) == nullptr)
        return {};
    return dates::written(local, dates::Form::Time, tr.locale);
}

// "in 2 h 10 min", "in 3 days".
std::string resets_in(std::uint64_t at, std::uint64_t now, const i18n::Tr& tr) {
    // A reset already past leaves 0 seconds, which ends as "0" minutes below.
    const std::uint64_t secs = at > now ? at - now : 0;
    // Days are rounded to the nearest: 36 hours is 129,600 s, and with half a day added makes 2
    // days. Hours and minutes are cut instead, and the last hour rounds minutes up, so 61 s still
    // tells 2 minutes and a window not yet reset never shows 0.
    if (secs >= 86400)
        return tr.with("agents.resets_days", {{"n", fmt::to_string((secs + 43200) / 86400)}});
    if (secs >= 3600) {
        return tr.with("agents.resets_hours", {{"h", fmt::to_string(secs / 3600)},
                                               {"m", fmt::to_string(secs % 3600 / 60)}});
    }
    return tr.with("agents.resets_minutes", {{"n", fmt::to_string((secs + 59) / 60)}});
}

// A Claude Code account is named by its label only when it has one; Codex has one title whatever
// its label.
std::string title_of(const scan::Account& a, const i18n::Tr& tr) {
    if (a.root.tool == Tool::Codex)
        return std::string(tr.get("agents.codex"));
    if (a.root.label.empty())
        return std::string(tr.get("agents.claude"));
    return tr.with("agents.claude_of", {{"account", a.root.label}});
}

// The key that ties an account's card, its catalogue entry and its panel together. `card_more`
// gets such a key back and finds the account by it, so change it in one place only, here.
module::ControlKey key_of(const scan::Account& a) {
    return {a.root.tool == Tool::Claude ? "claude" : "codex", a.root.id};
}

// The fullest window decides, whichever kind it is. Without windows the result is 0, which stays
// below both thresholds, so an account with unknown quota is neither urgent nor told in the
// glance.
float most_used(const scan::Account& a) {
    float most = 0;
    for (const scan::Window& w : a.windows)
        most = std::max(most, w.used);
    return most;
}

// The share of a window's time gone: how far its use may go by now at an
// even pace. None when its end or length is not known.
std::optional<float> pace_of(const scan::Window& w, std::uint64_t now) {
    // A length of 0 means unknown and would also be the divisor below.
    if (!w.resets_at || w.minutes == 0)
        return std::nullopt;
    const double length = static_cast<double>(w.minutes) * 60;
    // Time left over the whole length, taken from 1: a window of 300 minutes lasts 18,000 s, and
    // with 4,500 s left 0.75 of it is gone. A reset already past gives 1; one further off than the
    // length would give a negative share, which the clamp makes 0.
    const double left = *w.resets_at > now ? static_cast<double>(*w.resets_at - now) : 0;
    return static_cast<float>(std::clamp(1 - left / length, 0.0, 1.0));
}

std::string_view window_label(Window kind) {
    return kind == Window::Week ? "agents.window_week" : "agents.window_5h";
}

// One line per window, in the order of the snapshot, setting the share used against the share of
// time gone.
block::Pace pace_block(const scan::Account& a, std::uint64_t now, const i18n::Tr& tr) {
    block::Pace pace;
    pace.title = std::string(tr.get("agents.quota"));
    for (const scan::Window& w : a.windows) {
        module::ui::PaceWindow line;
        line.label = std::string(tr.get(window_label(w.kind)));
        line.value = percent(w.used, tr);
        // From percent to a share of 0 to 1; a use above 100 fills the bar, while the text beside
        // it keeps the real figure.
        line.used = std::clamp(w.used / 100.0f, 0.0f, 1.0f);
        line.pace = pace_of(w, now);
        // Over only when strictly ahead of an even pace: 0.60 used with 0.50 of the time gone is
        // over, 0.50 is not. With no known pace there is nothing to be over.
        line.over = line.pace && line.used > *line.pace ? 1 : 0;
        if (w.resets_at)
            line.note = resets_in(*w.resets_at, now, tr);
        pace.windows.push_back(std::move(line));
    }
    pace.note = std::string(tr.get("agents.pace_note"));
    return pace;
}

// Facts that are not known are left out rather than shown empty; tokens and sessions are always
// there, as zero is an answer for them.
std::vector<module::ui::Fact> facts_of(const scan::Account& a, std::uint64_t now,
                                       const i18n::Tr& tr) {
    using module::ui::Fact;
    std::vector<Fact> facts;
    // The total includes the cache, so it can be far above the next line: 1,000 in, 200 out and
    // 5,000 read from the cache tell "6.2k" here and "1k / 200" below.
    facts.push_back(Fact::make(tr.get("agents.fact_today"),
                               tr.with("agents.tokens", {{"n", compact(a.today.total(), tr)}})));
    facts.push_back(Fact::make(tr.get("agents.fact_in_out"),
                               compact(a.today.input, tr) + " / " + compact(a.today.output, tr)));
    if (a.today.cache_read + a.today.cache_write > 0) {
        facts.push_back(
            Fact::make(tr.get("agents.fact_cache"),
                       tr.with("agents.cache", {{"read", compact(a.today.cache_read, tr)},
                                                {"write", compact(a.today.cache_write, tr)}})));
    }
    facts.push_back(Fact::make(tr.get("agents.fact_sessions"), fmt::to_string(a.sessions_today)));
    if (a.last_reply)
        facts.push_back(Fact::make(tr.get("agents.fact_last"), ago(*a.last_reply, now, tr)));
    if (!a.model.empty())
        facts.push_back(Fact::make(tr.get("agents.fact_model"), a.model));
    // Set only while a five-hour block is running (see `Replies::tell`).
    if (a.block_ends)
        facts.push_back(Fact::make(tr.get("agents.fact_block"), clock_of(*a.block_ends, tr)));
    return facts;
}

// Samples are raw token counts, with `top` giving the scale, unlike the card's line, which is
// scaled to 1 beforehand.
block::Graph week_graph(const scan::Account& a, const i18n::Tr& tr) {
    module::ui::Graph graph;
    graph.title = std::string(tr.get("agents.week"));
    std::uint64_t top = 0;
    for (std::uint64_t day : a.days) {
        graph.samples.push_back(static_cast<float>(day));
        top = std::max(top, day);
    }
    graph.top = static_cast<float>(top);
    // The last entry is today, since `add_day` fills the days from oldest to newest.
    graph.value = compact(a.days.back(), tr);
    graph.caption = std::string(tr.get("agents.week_caption"));
    graph.spoken = tr.with("agents.week_spoken", {{"n", compact(a.days.back(), tr)}});
    return block::Graph{std::move(graph)};
}

// The first block must be the one that sums up the account: `panel` shows only that one in the
// whole list, and takes it without a check, so every path here has to add at least one block.
std::vector<module::ui::Block> more_of(const scan::Account& a, std::uint64_t now,
                                       const i18n::Tr& tr) {
    std::vector<module::ui::Block> blocks;
    // An empty folder marks a tool that is followed but was not found here; a hint replaces
    // figures that would all be zero.
    if (a.root.folder.empty()) {
        blocks.push_back(block::Hint{
            tr.with(a.root.tool == Tool::Claude ? "agents.no_claude" : "agents.no_codex")});
        return blocks;
    }
    // Without windows a hint holds the first place, with a text per tool, as the reason differs.
    if (!a.windows.empty())
        blocks.push_back(pace_block(a, now, tr));
    else
        blocks.push_back(block::Hint{
            std::string(tr.get(a.root.tool == Tool::Claude ? "agents.quota_unknown_claude"
                                                           : "agents.quota_unknown"))});
    blocks.push_back(block::Facts{facts_of(a, now, tr)});
    blocks.push_back(week_graph(a, tr));
    return blocks;
}

}  // namespace

std::vector<module::ui::Section> Agents::settings(const i18n::Tr& tr) const {
    namespace control = module::ui::control;
    module::ui::Section section;
    section.title = std::string(tr.get("agents.title"));
    section.controls.push_back(control::Toggle{std::string(tr.get("agents.on")),
                                               tr.with("agents.on_about"), on_key, prefs_.on});
    section.controls.push_back(control::Toggle{
        std::string(tr.get("agents.claude")), std::nullopt, {"claude", 0}, prefs_.claude});
    section.controls.push_back(control::Toggle{
        std::string(tr.get("agents.codex")), std::nullopt, {"codex", 0}, prefs_.codex});
    // One line per folder followed, so that the user sees where the figures come from.
    if (roots_) {
        for (const scan::Root& root : roots_->roots) {
            section.controls.push_back(
                control::Line{std::string(tr.get("agents.folder")), root.folder.string(), 0});
        }
    }
    section.controls.push_back(module::ui::Control::card_link(tr));
    module::ui::SectionNote note;
    note.shelf = module::ui::Shelf::Tools;
    note.extra = icon_agent;
    // The state follows the switch, as for a battery that is not there: with no
    // folders yet the note says so, and "Off" under a switch that is on would
    // leave the user no way to turn it on.
    note.status = prefs_.on ? module::ui::Status::On : module::ui::Status::Off;
    if (!roots_)
        note.text = std::string(tr.get("agents.none_found"));
    section.note = std::move(note);
    section.anchor = on_key;
    section.page = module::ui::Page::Services;
    return {std::move(section)};
}

std::vector<Card> Agents::cards(const i18n::Tr& tr) const {
    std::vector<Card> out;
    const std::uint64_t now = now_();
    for (const scan::Account& a : shown()) {
        Card card;
        card.title = title_of(a, tr);
        card.icon = icon_agent;
        card.key = key_of(a);
        // Such an account keeps its card, but without gauge, note or urgency.
        if (a.root.folder.empty()) {
            card.value = std::string(tr.get("agents.not_found"));
            out.push_back(std::move(card));
            continue;
        }
        const std::uint64_t today = a.today.total();
        card.value = today > 0 ? tr.with("agents.tokens", {{"n", compact(today, tr)}})
                               : std::string(tr.get("agents.quiet_today"));
        // Kept outside the branch below because the urgency needs it too.
        const float most = most_used(a);
        if (!a.windows.empty()) {
            // The note names the fullest window, the one the gauge draws: with 40 % of the five
            // hours and 70 % of the week used it tells the week. At equal use the first in the
            // list is named.
            const auto first = std::max_element(
                a.windows.begin(), a.windows.end(),
                [](const scan::Window& x, const scan::Window& y) { return x.used < y.used; });
            card.note = tr.with(
                "agents.window_note",
                {{"window", tr.get(window_label(first->kind))}, {"pct", percent(first->used, tr)}});
            card.gauge = module::ui::gauge::Bar{std::clamp(most / 100.0f, 0.0f, 1.0f)};
        } else {
            // With no quota to show, the note tells sessions and last reply, and the gauge draws
            // the days.
            const std::string_view sessions =
                a.sessions_today == 1 ? "agents.session_note" : "agents.sessions_note";
            card.note = a.last_reply ? tr.with(sessions, {{"n", fmt::to_string(a.sessions_today)},
                                                          {"ago", ago(*a.last_reply, now, tr)}})
                                     : std::string(tr.get("agents.no_reply"));
            // Starts at 1, not 0, because it divides below: days without any tokens then give a
            // flat line at 0.
            std::uint64_t top = 1;
            for (std::uint64_t day : a.days)
                top = std::max(top, day);
            module::ui::gauge::Line line;
            // Scaled to the busiest day: 0, 50 and 200 become 0, 0.25 and 1.
            for (std::uint64_t day : a.days)
                line.samples.push_back(static_cast<float>(day) / static_cast<float>(top));
            card.gauge = std::move(line);
        }
        // Tested on the exact use, not the text: 80 gives 1, 94.9 still 1 (written as 94), 95
        // gives 2, and only 2 sets `urgent`.
        card.urgency = most >= urgent_at ? 2 : most >= glance_at ? 1 : 0;
        card.urgent = card.urgency == 2;
        out.push_back(std::move(card));
    }
    return out;
}

std::vector<module::ui::Block> Agents::card_more(const module::ControlKey& card,
                                                 const i18n::Tr& tr) const {
    const auto a = account(card);
    // A key that fits no account gives no blocks; the card then has nothing below it.
    if (!a)
        return {};
    return more_of(*a, now_(), tr);
}

// Built from `shown`, as the cards are, with the same titles and keys, so that each entry names a
// card that `cards` offers.
std::vector<module::pocket::CardInfo> Agents::catalogue(const i18n::Tr& tr) const {
    std::vector<module::pocket::CardInfo> out;
    for (const scan::Account& a : shown()) {
        const module::ControlKey key = key_of(a);
        out.push_back(module::pocket::CardInfo{
            title_of(a, tr),
            std::string(
                tr.get(a.root.tool == Tool::Claude ? "agents.claude_about" : "agents.codex_about")),
            key.id, key.item, module::pocket::Size{1, 1}});
    }
    return out;
}

std::optional<module::ui::Panel> Agents::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    const std::uint64_t now = now_();
    module::ui::Panel panel;
    panel.title = std::string(tr.get("agents.title"));
    for (const scan::Account& a : shown()) {
        panel.blocks.push_back(block::Heading{title_of(a, tr)});
        // Each account gets a panel of its own besides its heading and first block in the whole
        // panel.
        module::ui::Panel own;
        own.title = title_of(a, tr);
        own.blocks = more_of(a, now, tr);
        // The whole panel lists each account briefly; a card opens into its own.
        panel.blocks.push_back(own.blocks.front());
        // Last, because `own` is moved from here: its first block has to be copied into the whole
        // panel before.
        panel.cards.emplace_back(key_of(a), std::move(own));
    }
    return panel;
}

std::optional<module::ui::Glance> Agents::glance(const i18n::Tr& tr) const {
    std::optional<module::ui::Glance> out;
    // The bar to reach at first, then the highest use found so far, so one comparison does for
    // both.
    float most = glance_at;
    for (const scan::Account& a : shown()) {
        const float used = most_used(a);
        // Equal use passes: of accounts at 85, 92 and 92 the third is told. Below 80 everywhere,
        // the result stays empty and there is no glance.
        if (used < most)
            continue;
        most = used;
        module::ui::Glance g;
        g.figure = percent(used, tr);
        g.sentence = tr.with("agents.glance", {{"pct", g.figure}});
        g.key = "quota";
        // The key is the same for every account, so the item tells them apart; Codex takes the
        // largest number instead of its id, since Claude Code's ids fill the same field.
        g.item = a.root.tool == Tool::Codex ? UINT32_MAX : a.root.id;
        g.fresh = true;
        g.priority = used >= urgent_at ? 2 : 1;
        g.icon = icon_agent;
        // Finer than the priority, with a step at 90: a use of 85 is stage 0, 92 is stage 1 and 95
        // is stage 2, while the priority is 1, 1 and 2.
        g.stage = used >= urgent_at ? 2 : used >= 90 ? 1 : 0;
        out = std::move(g);
    }
    return out;
}

// One quota reading per window and one for the last reply. The use is passed on as it is, neither
// cut nor clamped, so a watch compares the exact figure.
std::vector<module::watch::Reading> Agents::readings() const {
    std::vector<module::watch::Reading> out;
    for (const scan::Account& a : shown()) {
        // Nothing was read for a tool without a folder, so no watch may be told anything about it.
        if (a.root.folder.empty())
            continue;
        for (const scan::Window& w : a.windows) {
            out.push_back(module::watch::reading::Quota{w.used, w.resets_at, a.root.tool, w.kind,
                                                        a.root.number});
        }
        if (a.last_reply) {
            out.push_back(module::watch::reading::Quiet{a.root.tool, a.root.number, *a.last_reply});
        }
    }
    return out;
}

}  // namespace quenlo::modules::agents
