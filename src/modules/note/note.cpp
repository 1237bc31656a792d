/*
 * Turns edits and toggles into a saved settings record, and builds the card, the sheet and the
 * settings page from that record. A change goes from input into prefs_ and then to save; the
 * outcome, known at once or reported later through saved, sets or clears unsaved_. That field
 * links the rest: while it is set, the card and sheet show the reason, input accepts even an
 * unchanged value as a new attempt, and quit saves once more. The retry timer, fed by the same
 * outcomes, lets poll save again when due.
 */
#include "modules/note/note.hpp"

#include <fmt/format.h>

#include "module/saved.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::note {

namespace {

namespace chars = module::talk::chars;
using module::ui::Card;

constexpr std::uint8_t icon_note = 26;
// The note sheet's size in the pocket, points.
constexpr double sheet_width = 296;
constexpr double sheet_height = 280;
// The card's reading of the note, characters.
constexpr std::size_t card_line = 48;

// These keys are compared in input and card_more with what comes back from the interface, so a
// control must be built with the same constant that is tested.
constexpr module::ControlKey card_key{"note", 0};
constexpr module::ControlKey text_key{"text", 0};
constexpr module::ControlKey on_key{"on", 0};

}  // namespace

// Cuts by characters and not bytes, so accented letters cost no extra and are not split. A paste
// of 300 characters keeps the first 280.
std::string kept(std::string_view text) {
    return std::string(chars::first(text, limit));
}

std::string first_line(std::string_view text, std::size_t most) {
    for (std::string_view line : chars::lines(text)) {
        if (chars::is_blank(line))
            continue;
        // One character more than allowed is requested, just enough to tell a line that fits from
        // one that does not.
        std::string tidy = chars::tidy(line, most + 1);
        if (chars::count(tidy) <= most)
            return tidy;
        // With most at 48, this keeps 47 characters and the ellipsis makes 48; trimming the end
        // avoids a space before it. most must be at least 1, or the unsigned subtraction wraps.
        std::string cut(chars::trim_end(chars::first(tidy, most - 1)));
        return cut + "…";
    }
    return {};
}

std::string Note::name(const i18n::Tr& tr) const {
    return std::string(tr.get("note.title"));
}

void Note::start(module::Host& host) {
    prefs_ = module::read_settings<NotePrefs>(host);
}

void Note::save(module::Host& host) {
    const auto saved = module::save_settings(host, "note", prefs_);
    // On failure prefs_ keeps the new value, so a later attempt writes the latest state and not
    // the one that failed.
    if (!saved) {
        unsaved_ = saved.error();
        retry_.failed();
    } else if (!host.prefs().behind()) {
        unsaved_.reset();
        retry_.held();
    }
    // Behind, a queued save keeps the message until one holds: it would
    // otherwise blink with every retry while the disk stays full.
    host.changed(module::Part::Cards);
}

// Takes the outcome of a save written behind: a reason replaces the message, and no reason clears
// it.
void Note::saved(const std::optional<std::string>& failure, module::Host& host) {
    Module::saved(failure, host);
    unsaved_ = failure;
    if (failure) {
        retry_.failed();
    } else {
        retry_.held();
    }
    host.changed(module::Part::Cards);
}

void Note::quit(module::Host& host) {
    if (unsaved_)
        save(host);
}

void Note::poll(module::Host& host, module::Instant now) {
    if (retry_.due(now))
        save(host);
}

void Note::input(module::Input input, module::Host& host) {
    if (input.key == text_key) {
        const auto* typed = std::get_if<module::Text>(&input.value);
        if (typed == nullptr)
            return;
        std::string text = kept(typed->text);
        // The comparison uses the text after the cut, so typing past the limit causes no write.
        // With a failed save pending, the same text goes through and serves as a retry.
        if (text == prefs_.text && !unsaved_)
            return;
        prefs_.text = std::move(text);
        save(host);
    } else if (input.key.id == "clear" && std::holds_alternative<module::Press>(input.value)) {
        // Clearing an empty note is skipped too, unless the emptied note itself has not been saved
        // yet.
        if (prefs_.text.empty() && !unsaved_)
            return;
        prefs_.text.clear();
        save(host);
    } else if (input.key == on_key) {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        if (toggle == nullptr || (toggle->on == prefs_.on && !unsaved_))
            return;
        prefs_.on = toggle->on;
        save(host);
    }
}

std::vector<module::ui::Section> Note::settings(const i18n::Tr& tr) const {
    module::ui::Section section;
    section.title = std::string(tr.get("note.title"));
    section.controls.push_back(module::ui::control::Toggle{
        std::string(tr.get("note.on")), std::string(tr.get("note.on_about")), on_key, prefs_.on});
    section.controls.push_back(module::ui::Control::card_link(tr));
    section.anchor = on_key;
    section.page = module::ui::Page::Services;
    return {std::move(section)};
}

module::ui::Block Note::sheet(const i18n::Tr& tr) const {
    // Designated initializers must follow the order in which the block declares its members.
    return module::ui::block::Note{
        .title = std::string(tr.get("note.sheet_title")),
        .hint = std::string(tr.get("note.hint")),
        .text = prefs_.text,
        .footer = std::string(tr.get("note.clear")),
        .key = text_key,
        .limit = limit,
        .problem =
            unsaved_ ? std::optional(tr.with("note.unsaved", {{"why", *unsaved_}})) : std::nullopt,
        .cut = tr.with("note.cut", {{"limit", std::to_string(limit)}}),
    };
}

std::vector<Card> Note::cards(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    Card card;
    card.title = std::string(tr.get("note.title"));
    card.icon = icon_note;
    card.key = card_key;
    const std::string line = first_line(prefs_.text, card_line);
    // A note of blank lines alone also lands here and reads as empty, though its text is kept.
    if (line.empty()) {
        card.value = std::string(tr.get("note.empty"));
    } else {
        card.value = line;
        // Counts the whole stored text and not the line shown, line breaks included: "a", an empty
        // line and "b" make 4.
        card.note = tr.with("note.count", {{"count", fmt::to_string(chars::count(prefs_.text))},
                                           {"limit", fmt::to_string(limit)}});
    }
    // Where the note is, the user sees that it is not saved, as on its
    // settings page.
    if (unsaved_) {
        // Replaces the count set above, so this has to run after it.
        card.note = tr.with("note.unsaved", {{"why", *unsaved_}});
        card.urgent = 1;
    }
    return {std::move(card)};
}

std::vector<module::ui::Block> Note::card_more(const module::ControlKey& card,
                                               const i18n::Tr& tr) const {
    if (!prefs_.on || card != card_key)
        return {};
    return {sheet(tr)};
}

std::vector<module::pocket::CardInfo> Note::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{std::string(tr.get("note.title")),
                                     std::string(tr.get("note.card_about")), card_key.id, 0,
                                     module::pocket::Size{1, 1}}};
}

std::optional<module::ui::Panel> Note::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    module::ui::Panel panel;
    panel.width = sheet_width;
    panel.height = sheet_height;
    panel.title = std::string(tr.get("note.title"));
    panel.blocks.push_back(sheet(tr));
    return panel;
}

}  // namespace quenlo::modules::note
