// What the focus timer shows: its card with its steppers, the day's runs on
// a large card, the dial panel, the glance, its menu item, its two settings
// sections and its entry in the card picker. Nothing while it is off, but
// the picker's entry and the settings.
#include <fmt/format.h>

#include <algorithm>

#include "base/dates.hpp"
#include "module/icon.hpp"
#include "modules/timer/timer.hpp"

namespace quenlo::modules::timer {

namespace {

namespace ui = module::ui;
using clock::state::Done;
using clock::state::Running;

// Shared by the card and its picker entry, which takes the id from here.
constexpr module::ControlKey CARD{"timer", 0};
// `Timer::input` compares against this same text, so the two must change together; the same goes
// for "calm".
constexpr module::ControlKey ON{"on", 0};
constexpr module::ControlKey CALM{"calm", 0};
// The place of the module's own items in the creature menu.
constexpr std::uint8_t MENU_OWN = 1;
// The menu's glyph code for an icon.
constexpr std::uint8_t GLYPH_ICON = 0;
// The panel's width, points.
constexpr double PANEL_WIDTH = 300;

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

// "25:05", "0:59".
std::string m_ss(std::uint64_t secs) {
    // The minutes are not folded into hours: 7200 s gives "120:00".
    return fmt::format("{}:{:02}", secs / 60, secs % 60);
}

// `key` has to be one that `Timer::input` knows, and the item stays 0 because `input` drops other
// items.
ui::CardAction press(std::string label, std::string_view key, bool enabled = true,
                     std::optional<std::uint8_t> icon = std::nullopt) {
    return ui::CardAction{std::move(label), ui::menu::Press{}, module::ControlKey{key, 0}, enabled,
                          icon};
}

// The local "9:05 AM" or "09:05" of a Unix time in the texts' locale; none
// when it cannot be worked out.
std::optional<std::string> local_clock(std::uint64_t unix_secs, const i18n::Tr& tr) {
    const auto local = daytime::local_time(unix_secs);
    if (!local)
        return std::nullopt;
    std::string text = dates::written(*local, dates::Form::Time, tr.locale);
    // An empty text counts as none, so `card_more` leaves out the "Ended at" detail rather than
    // showing it without a time.
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// The minutes left rounded up.
std::uint64_t minutes_up(std::uint64_t secs) {
    // 61 s gives 2 and 60 s gives 1.
    return (secs + 59) / 60;
}

}  // namespace

std::string minutes(std::uint64_t count, const i18n::Tr& tr) {
    return tr.with("timer.minutes", {{"m", std::to_string(count)}});
}

// Follows the steps taken during the run: 25 minutes and one "more" give 30. Seconds are cut off,
// and an idle clock gives 0.
std::uint64_t Timer::total_minutes() const {
    clock::Length total{0};
    if (const auto* run = std::get_if<Running>(&clock_.state))
        total = run->total;
    else if (const auto* done = std::get_if<Done>(&clock_.state))
        total = done->total;
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::minutes>(total).count());
}

std::pair<ui::CardAction, ui::CardAction> Timer::steppers(const i18n::Tr& tr) const {
    // While a run counts, the buttons follow its time left, otherwise the next run's length. The
    // limits are those that `adjust`, `less_minutes` and `more_minutes` keep, so a button goes off
    // once its limit is reached: at 60 s "less" is off, at 61 s it is on and takes the run down to
    // 60.
    const bool counting = clock_.running() && left_secs_;
    const bool less = counting ? *left_secs_ > 60 : next_minutes_ > clock::SHORTEST;
    const bool more = counting ? *left_secs_ < 7200 : next_minutes_ < clock::LONGEST;
    return {press(tr.with("timer.less", {{"m", "5"}}), "less", less, module::icon::LESS),
            press(tr.with("timer.more", {{"m", "5"}}), "more", more, module::icon::ADD)};
}

ui::CardAction Timer::main_button(const i18n::Tr& tr) const {
    if (clock_.running())
        return press(text(tr, "timer.stop"), "stop");
    // Starting again uses `next_minutes_`, not the finished run's total: a 25-minute run stretched
    // to 30 starts again at 25.
    if (clock_.done())
        return press(text(tr, "timer.again"), "start");
    return press(text(tr, "timer.start"), "start");
}

std::vector<ui::Card> Timer::cards(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    ui::Card card;
    card.title = text(tr, "timer.title");
    card.key = CARD;
    card.actions.push_back(main_button(tr));
    float gauge = 0;
    if (const auto* run = std::get_if<Running>(&clock_.state)) {
        card.value = m_ss(left_secs_.value_or(0));
        card.note = text(tr, "timer.running");
        const double total = std::chrono::duration<double>(run->total).count();
        // Fills as time passes: with 375 s left of 1500 the gauge is 0.75. A total of zero leaves
        // it at 0 instead of dividing by it.
        if (left_secs_ && total > 0)
            gauge = static_cast<float>(1.0 - static_cast<double>(*left_secs_) / total);
        card.urgent = 2;
    } else if (clock_.done()) {
        card.value = text(tr, "timer.reading_done");
        card.note = tr.with("timer.done", {{"time", minutes(total_minutes(), tr)}});
        gauge = 1;
        card.urgent = 1;
        card.urgency = 3;
    } else {
        card.value = minutes(next_minutes_, tr);
        card.note = text(tr, "timer.ready");
    }
    // A finished run gets only the button to start again; the steps come back once the clock is
    // idle. The panel keeps them.
    if (!clock_.done()) {
        auto [less, more] = steppers(tr);
        card.actions.push_back(std::move(less));
        card.actions.push_back(std::move(more));
    }
    card.gauge = ui::gauge::Labelled{"", std::clamp(gauge, 0.0F, 1.0F)};
    return {std::move(card)};
}

std::vector<ui::Block> Timer::card_more(const module::ControlKey& card, const i18n::Tr& tr) const {
    (void)card;
    if (!prefs_.on)
        return {};
    const auto today = daytime::date_of(wall_());
    // Points into `runs_`, which nothing here changes, so the pointers hold until the return.
    // Walking backwards puts the newest run first, and a run over midnight counts for the day it
    // ended.
    std::vector<const Run*> shown;
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run)
        if (daytime::date_of(run->ended) == today)
            shown.push_back(&*run);
    std::uint64_t sum = 0;
    for (const Run* run : shown)
        sum += run->minutes;
    std::string summary;
    // One run has its own text because its wording is singular; runs of 25 and 45 min give "2
    // runs, 70 min of focus".
    if (shown.empty())
        summary = text(tr, "timer.more_none");
    else if (shown.size() == 1)
        summary = tr.with("timer.more_one_run", {{"time", minutes(sum, tr)}});
    else
        summary = tr.with("timer.more_runs",
                          {{"n", std::to_string(shown.size())}, {"time", minutes(sum, tr)}});
    std::vector<ui::Block> blocks;
    blocks.emplace_back(
        ui::block::Facts{{ui::Fact::make(tr.get("timer.more_today"), summary),
                          ui::Fact::make(tr.get("timer.more_next"), minutes(next_minutes_, tr))}});
    // With no run today the summary already says so, and the list is left out.
    if (!shown.empty()) {
        ui::block::Rows rows;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            std::optional<std::string> detail;
            if (auto at = local_clock(shown[i]->ended, tr))
                detail = tr.with("timer.more_ended", {{"at", *at}});
            // The index makes each row's key distinct, with 0 for the newest run.
            rows.rows.push_back(
                ui::Row{tr.with("timer.more_run", {{"time", minutes(shown[i]->minutes, tr)}}),
                        {},
                        std::move(detail),
                        module::ControlKey{"timer", static_cast<std::uint32_t>(i)}});
        }
        blocks.emplace_back(std::move(rows));
    }
    return blocks;
}

std::optional<ui::Panel> Timer::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    ui::Panel panel;
    panel.width = PANEL_WIDTH;
    panel.title = text(tr, "timer.title");
    if (clock_.done())
        panel.blocks.emplace_back(ui::block::Text{text(tr, "timer.say_done")});
    ui::block::Dial dial;
    if (const auto* run = std::get_if<Running>(&clock_.state)) {
        const std::uint64_t left = left_secs_.value_or(0);
        dial.value = m_ss(left);
        dial.caption = text(tr, "timer.running");
        // From 60 s up the minutes are rounded up, so 61 s is spoken as about 2 min; 59 s takes
        // the other text.
        dial.spoken = left >= 60
                          ? tr.with("timer.say_running", {{"time", minutes(minutes_up(left), tr)}})
                          : text(tr, "timer.say_last_minute");
        const double total = std::chrono::duration<double>(run->total).count();
        // The dial empties while the card's gauge fills: 375 s of 1500 give 0.25. Taking the
        // larger of total and left keeps the fill at 1 or below, and a whole under 2 is replaced
        // by 1, so a total of zero never becomes the divisor.
        const double whole = std::max(total, static_cast<double>(left));
        dial.fill = static_cast<float>(static_cast<double>(left) / (whole < 2 ? 1 : whole));
        dial.state = left_secs_ ? 1 : 0;
    } else {
        dial.value = m_ss(std::uint64_t{next_minutes_} * 60);
        dial.caption = text(tr, "timer.ready");
        dial.spoken = tr.with("timer.say_idle", {{"time", minutes(next_minutes_, tr)}});
        // Idle shows a full dial, ready to run down; a finished run shows it empty.
        dial.fill = clock_.done() ? 0 : 1;
    }
    auto [less, more] = steppers(tr);
    dial.buttons = {std::move(less), std::move(more), main_button(tr)};
    panel.blocks.emplace_back(std::move(dial));
    return panel;
}

// Idle gives no glance. A running clock pairs the m:ss figure with a sentence in whole minutes; a
// finished one has its own key and is there until `poll` turns the clock idle, 180 s after the end
// was seen.
std::optional<ui::Glance> Timer::glance(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    ui::Glance glance;
    if (clock_.running()) {
        const std::uint64_t left = left_secs_.value_or(0);
        glance.figure = m_ss(left);
        glance.sentence =
            left >= 60 ? tr.with("timer.glance_running", {{"time", minutes(minutes_up(left), tr)}})
                       : text(tr, "timer.glance_last_minute");
        glance.key = "timer";
        glance.icon = module::icon::TIMER;
        return glance;
    }
    if (clock_.done()) {
        glance.figure = minutes(total_minutes(), tr);
        glance.sentence = text(tr, "timer.say_done");
        glance.key = "timer_done";
        glance.fresh = true;
        glance.priority = 1;
        glance.icon = module::icon::DONE;
        return glance;
    }
    return std::nullopt;
}

// Start and stop share one item, and a finished run counts as not running. The keys are those of
// the card's buttons, so `input` handles both the same way.
std::vector<ui::MenuItem> Timer::menu(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    const bool running = clock_.running();
    return {ui::MenuItem{text(tr, running ? "timer.menu_stop" : "timer.menu_start"),
                         ui::menu::Press{}, ui::Glyph{GLYPH_ICON, module::icon::TIMER},
                         module::ControlKey{running ? "stop" : "start", 0}, MENU_OWN}};
}

// Two sections for two pages: the switch and usual length on one, the calm toggle on the other,
// which the first reaches by a link. The length choice is there only while the timer is on; the
// calm toggle stays either way.
std::vector<ui::Section> Timer::settings(const i18n::Tr& tr) const {
    ui::Section own;
    own.title = text(tr, "timer.title");
    own.controls.emplace_back(
        ui::control::Toggle{text(tr, "timer.on"), std::nullopt, ON, prefs_.on});
    if (prefs_.on) {
        std::vector<std::string> options;
        for (std::uint32_t m : LENGTHS)
            options.push_back(minutes(m, tr));
        // The index has to match the order of `LENGTHS`, since `input` reads the picked length
        // from there. An unlisted value such as 40 shows as index 1, the 25 minutes a run then
        // gets.
        const std::size_t chosen = prefs_.minutes == 15   ? 0
                                   : prefs_.minutes == 45 ? 2
                                   : prefs_.minutes == 60 ? 3
                                                          : 1;
        own.controls.emplace_back(
            ui::control::Pick{chosen, text(tr, "timer.length"), std::move(options),
                              text(tr, "timer.length_about"), module::ControlKey{"length", 0}, 0});
    }
    own.controls.emplace_back(ui::control::Link{text(tr, "timer.calm"),
                                                tr.with("core.link.reactions_about"),
                                                ui::link::Page{ui::Page::Reactions}, std::nullopt});
    own.controls.push_back(ui::Control::card_link(tr));
    own.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                               ui::Shelf::Tools, module::icon::TIMER};
    own.anchor = ON;
    own.page = ui::Page::Services;

    ui::Section reactions;
    reactions.title = text(tr, "timer.title");
    reactions.controls.emplace_back(ui::control::Toggle{
        text(tr, "timer.calm"), text(tr, "timer.calm_about"), CALM, prefs_.calm});
    reactions.bubbles = {{CALM, ui::Bubble::Hush}};
    reactions.page = ui::Page::Reactions;
    reactions.band = ui::Band::Quiet;
    return {std::move(own), std::move(reactions)};
}

std::vector<module::pocket::CardInfo> Timer::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{text(tr, "timer.title"), text(tr, "timer.card_about"), CARD.id,
                                     0, module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::timer
