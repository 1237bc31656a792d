// The reminders' card, checklist panel, large card's rows and glance.
#include <algorithm>

#include "modules/agenda/clock.hpp"
#include "modules/reminders/reminders.hpp"
#include "modules/reminders/strings.hpp"
#include "modules/sensing/key.hpp"

namespace quenlo::modules::reminders {

namespace ui = module::ui;

namespace {

// A missed reminder is pressing this long after its hour, a coming one this
// long before.
constexpr std::uint64_t missed_pressing_secs = 1'801;
// Both pressing limits are compared with a strict less-than, so they sit one second above the last
// pressing second: 900 seconds ahead is pressing, 901 is not.
constexpr std::uint64_t coming_pressing_secs = 901;
// A glance about a reminder missed this recently is fresh.
constexpr std::uint64_t fresh_secs = 1'800;

std::string clock_of(std::uint64_t moment, const i18n::Tr& tr) {
    return agenda::kit::clock(static_cast<std::int64_t>(moment), tr);
}

std::string titled(std::string_view text, std::size_t most, const i18n::Tr& tr) {
    std::string shown = agenda::kit::shorten(text, most);
    return shown.empty() ? tr.with("reminders.untitled") : shown;
}

// The item number comes from the reminder's id, not from its place in the list, so a button still
// names the same reminder after the list has been reordered.
module::ControlKey tick_key(const Reminder& reminder) {
    return module::ControlKey{"done", sensing::item_of(reminder.id)};
}

ui::CardAction done_button(const Reminder& reminder, const i18n::Tr& tr) {
    return ui::CardAction{tr.with("reminders.done"), ui::menu::Press{}, tick_key(reminder)};
}

// Whether a late reminder fell due yesterday rather than earlier.
bool since_yesterday(const Reminder& reminder, const Day& day) {
    // Checks only the lower bound, so a moment today would pass too. Callers must ask this only
    // for a Late entry, and only when the reminder has a due moment.
    return reminder.due->at >= day.yesterday;
}

// One line of the panel's checklist. It reads the due moment without a check, so each entry must
// have one. Missed and Late lines get the extra word "late"; a Late one older than yesterday has
// no detail, as no single word would place it.
ui::Check check_of(const Listed& entry, const Day& day, const i18n::Tr& tr) {
    const Reminder& reminder = entry.reminder;
    ui::Check check;
    check.title = titled(reminder.title, 60, tr);
    const std::string time = clock_of(reminder.due->at, tr);
    switch (entry.standing) {
        case Standing::Upcoming:
            check.detail = tr.with("reminders.row_due_at", {{"time", time}});
            break;
        case Standing::Today:
            check.detail = tr.with("reminders.row_today");
            break;
        case Standing::Missed:
            check.detail = tr.with("reminders.row_was_due", {{"time", time}});
            check.extra = tr.with("reminders.check_late");
            break;
        case Standing::Late:
            if (since_yesterday(reminder, day))
                check.detail = tr.with("reminders.check_yesterday");
            check.extra = tr.with("reminders.check_late");
            break;
    }
    check.tick = done_button(reminder, tr);
    return check;
}

// The large card's counterpart of check_of. A row has no separate place for "late", so a Late
// entry older than yesterday says "Still to do" in its detail instead.
ui::Row row_of(const Listed& entry, const Day& day, const i18n::Tr& tr) {
    const Reminder& reminder = entry.reminder;
    const std::string time = clock_of(reminder.due->at, tr);
    std::string detail;
    switch (entry.standing) {
        case Standing::Upcoming:
            detail = tr.with("reminders.row_due_at", {{"time", time}});
            break;
        case Standing::Today:
            detail = tr.with("reminders.row_today");
            break;
        case Standing::Missed:
            detail = tr.with("reminders.row_was_due", {{"time", time}});
            break;
        case Standing::Late:
            detail = tr.with(since_yesterday(reminder, day) ? "reminders.row_yesterday"
                                                            : "reminders.row_late");
            break;
    }
    return ui::Row{titled(reminder.title, 60, tr),
                   {done_button(reminder, tr)},
                   std::move(detail),
                   tick_key(reminder)};
}

// The reason of a refused tick in the reminders' words.
std::string_view why_key(platform::calendar::Refusal why) {
    using platform::calendar::Refusal;
    // No default case, so a compiler can warn when a new refusal is added without a text. Refused
    // leaves the switch and shares the general answer below.
    switch (why) {
        case Refusal::Gone:
            return "reminders.why_gone";
        case Refusal::NotTask:
            return "reminders.why_not_task";
        case Refusal::NoService:
            return "reminders.why_no_service";
        case Refusal::NoAnswer:
            return "reminders.why_no_answer";
        case Refusal::Unopened:
            return "reminders.why_unopened";
        case Refusal::Refused:
            break;
    }
    return "reminders.why_refused";
}

ui::Block later_hint(std::size_t later, const i18n::Tr& tr) {
    return ui::block::Hint{tr.with("reminders.panel_later", {{"n", std::to_string(later)}})};
}

}  // namespace

// One card at most: none while the module is off, and otherwise the one from card(), which may be
// a waiting card.
std::vector<ui::Card> Reminders::cards(const i18n::Tr& tr) const {
    if (!upkeep_.on)
        return {};
    return {card(tr)};
}

std::optional<std::string> Reminders::tick_problem(const i18n::Tr& tr) const {
    if (!refused_)
        return std::nullopt;
    return tr.with("reminders.not_done", {{"why", tr.with(std::string(why_key(refused_->why)))}});
}

// Puts the refusal above the other blocks, but only while the refused reminder is still in the
// list. Once it has left, the message would speak of something the user can no longer see. Finding
// it implies refused_ is set, so the text from tick_problem can be read without a check.
std::vector<ui::Block> Reminders::with_tick_problem(std::vector<ui::Block> blocks,
                                                    const i18n::Tr& tr) const {
    const bool listed_again =
        refused_ && upkeep_.list &&
        std::any_of(upkeep_.list->begin(), upkeep_.list->end(),
                    [&](const Reminder& reminder) { return reminder.id == refused_->id; });
    if (listed_again)
        blocks.insert(blocks.begin(), ui::block::Text{*tick_problem(tr)});
    return blocks;
}

ui::Card Reminders::card(const i18n::Tr& tr) const {
    // Everything after this reads the list directly, so it relies on a waiting card being returned
    // whenever there is no list yet.
    if (auto waiting =
            agenda::waiting_card(tr, "reminders", upkeep_.access, upkeep_.list.has_value()))
        return *waiting;
    ui::Card card;
    card.title = tr.with("reminders.title");
    card.key = module::ControlKey{"reminders", 0};
    const std::uint64_t now = upkeep_.second;
    const Day day = day_of(now);
    const std::vector<Listed> listed = this->listed();
    const std::size_t held = upkeep_.list->size();
    // The first entry is the card's value, so the note counts the others. With 5 held and 3 listed
    // it says "2 more today"; with 5 held and 1 listed, "4 for later"; with 1 of each there is no
    // note. The comparison before the second subtraction keeps the unsigned result from wrapping.
    if (listed.size() >= 2) {
        card.note = tr.with("reminders.more_today", {{"n", std::to_string(listed.size() - 1)}});
    } else if (held > listed.size()) {
        card.note = tr.with("reminders.later", {{"n", std::to_string(held - listed.size())}});
    }
    if (listed.empty()) {
        card.value = tr.with("reminders.nothing_due");
        return card;
    }
    // The card speaks for the front entry alone, so the order given by listed() decides what is
    // shown and how urgent it is.
    const Listed& first = listed.front();
    const Due& due = *first.reminder.due;
    const std::string title = titled(first.reminder.title, 24, tr);
    const std::string time = clock_of(due.at, tr);
    switch (first.standing) {
        case Standing::Late:
            card.value = tr.with(since_yesterday(first.reminder, day) ? "reminders.since_yesterday"
                                                                      : "reminders.still_to_do",
                                 {{"title", title}});
            card.urgent = true;
            card.urgency = 1;
            break;
        case Standing::Missed:
            card.value = tr.with("reminders.was_due", {{"title", title}, {"time", time}});
            card.urgent = true;
            // A reminder missed 1,800 seconds ago still has urgency 2, and at 1,801 it drops to 1.
            // The subtraction is unsigned, so a Missed entry must not be due after now.
            card.urgency = now - due.at < missed_pressing_secs ? 2 : 1;
            break;
        case Standing::Upcoming:
            card.value = tr.with("reminders.due_at", {{"title", title}, {"time", time}});
            // The mirror case: an Upcoming entry must not be due before now. Further ahead than
            // the limit, the card keeps its default urgency.
            if (due.at - now < coming_pressing_secs) {
                card.urgent = true;
                card.urgency = 2;
            }
            break;
        case Standing::Today:
            card.value = tr.with("reminders.today", {{"title", title}});
            break;
    }
    card.actions.push_back(done_button(first.reminder, tr));
    // A tick the store refused is said where it was made, in a few words,
    // while the card shows that reminder.
    if (refused_ && refused_->id == first.reminder.id)
        card.note = tr.with("reminders.not_done_note");
    return card;
}

// The checklist of what is due, then a hint counting what comes later. While access or the list is
// awaited, the waiting blocks take the place of both.
std::optional<ui::Panel> Reminders::panel(const i18n::Tr& tr) const {
    if (!upkeep_.on)
        return std::nullopt;
    ui::Panel panel;
    panel.title = tr.with("reminders.title");
    panel.width = 340.0;
    if (auto waiting =
            agenda::waiting_blocks(tr, "reminders", upkeep_.access, upkeep_.list.has_value())) {
        panel.blocks = std::move(*waiting);
        return panel;
    }
    const Day day = day_of(upkeep_.second);
    const std::vector<Listed> listed = this->listed();
    if (listed.empty()) {
        panel.blocks.push_back(ui::block::Hint{tr.with("reminders.nothing_due")});
    } else {
        ui::block::Checks checks;
        for (const Listed& entry : listed)
            checks.checks.push_back(check_of(entry, day, tr));
        panel.blocks.push_back(std::move(checks));
    }
    if (upkeep_.list->size() > listed.size())
        panel.blocks.push_back(later_hint(upkeep_.list->size() - listed.size(), tr));
    // Added last, so that a refusal lands above whatever blocks were built before.
    panel.blocks = with_tick_problem(std::move(panel.blocks), tr);
    return panel;
}

// Borrows the panel's title and width but swaps its checklist for rows with buttons. Clearing the
// blocks also drops the refusal text that panel() had added, so it is put in again afterwards.
// When access is denied or no list has come, the panel's own blocks stay.
std::vector<ui::Block> Reminders::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    auto shown = panel(tr);
    if (shown && upkeep_.list && upkeep_.access != access::Access::Denied) {
        const Day day = day_of(upkeep_.second);
        const std::vector<Listed> listed = this->listed();
        shown->blocks.clear();
        if (listed.empty()) {
            shown->blocks.push_back(ui::block::Hint{tr.with("reminders.nothing_due")});
        } else {
            ui::block::Rows rows;
            for (const Listed& entry : listed)
                rows.rows.push_back(row_of(entry, day, tr));
            shown->blocks.push_back(std::move(rows));
        }
        if (upkeep_.list->size() > listed.size())
            shown->blocks.push_back(later_hint(upkeep_.list->size() - listed.size(), tr));
        shown->blocks = with_tick_problem(std::move(shown->blocks), tr);
    }
    const auto shown_cards = cards(tr);
    return module::more_from_panel(std::move(shown), shown_cards);
}

std::optional<ui::Glance> Reminders::glance(const i18n::Tr& tr) const {
    if (!upkeep_.on || upkeep_.access != access::Access::Granted || !upkeep_.list)
        return std::nullopt;
    const std::vector<Listed> listed = this->listed();
    if (listed.empty())
        return std::nullopt;
    const Listed& first = listed.front();
    // The sentence and the priority are taken from the card, so the glance and the card cannot
    // disagree about the first reminder.
    const ui::Card shown = card(tr);
    ui::Glance glance;
    glance.sentence = shown.value;
    // Only these two standings have an hour worth showing. For the others the figure is the number
    // of listed reminders: "3" when three are listed and the first is merely for today.
    const bool timed = first.standing == Standing::Missed || first.standing == Standing::Upcoming;
    glance.figure = timed ? clock_of(first.reminder.due->at, tr)
                          : std::to_string(std::max<std::size_t>(listed.size(), 1));
    glance.key = "reminders";
    // Up to and including 1,800 seconds, which is the same span in which the card gives a missed
    // reminder urgency 2.
    glance.fresh =
        first.standing == Standing::Missed && upkeep_.second - first.reminder.due->at <= fresh_secs;
    glance.priority = std::min<std::uint8_t>(shown.urgency, 2);
    glance.icon = 3;
    return glance;
}

// Does not look at whether the module is on. The key and item number match those card() sets, so
// the two name the same card.
std::vector<module::pocket::CardInfo> Reminders::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{tr.with("reminders.title"), tr.with("reminders.card_about"),
                                     "reminders", 0, module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::reminders
