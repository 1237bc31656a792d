// What the clipboard module shows: its card, the big card's more view, the
// panel, the catalogue entry, the menu item and the settings.

#include <fmt/format.h>

#include "module/icon.hpp"
#include "modules/access/access.hpp"
#include "modules/agenda/clock.hpp"
#include "modules/clipboard/clipboard.hpp"

namespace quenlo::modules::clipboard {

namespace {

namespace ui = module::ui;
using agenda::kit::shorten;

// The creature menu's glyph kind for a design-kit icon, and the module's own
// group of items.
constexpr std::uint8_t GLYPH_ICON = 0;
constexpr std::uint8_t MENU_OWN = 1;

// Widths of the lines, in characters.
constexpr std::size_t CARD_LINE = 30;
constexpr std::size_t SHORT_LINE = 40;
constexpr std::size_t LONG_LINE = 60;
constexpr std::size_t PREVIEW = 96;
// The older texts the more view lists.
constexpr std::size_t MORE_ROWS = 3;
constexpr double PANEL_WIDTH = 320;

// A text's first line, shortened to `n` when it may be seen, else its dots.
std::string line_of(std::string_view text, std::size_t n, bool shown) {
    // Each caller decides `shown` by its own rule: the card and its more view by shown_on_card,
    // the panel's clips by in_call_ alone.
    const std::string line = first_line_start(text, n);
    return shown ? shorten(line, n) : dots(line);
}

ui::CardAction press(const i18n::Tr& tr, std::string_view label, module::ControlKey key) {
    return ui::CardAction{tr.with(label), ui::menu::Press{}, key};
}

// A count of characters as the language writes it: "1,234,567" ("1 234 567"
// in French, with narrow no-break spaces).
std::string grouped(std::uint64_t n, const i18n::Tr& tr) {
    const std::string digits = fmt::to_string(n);
    const std::string mark = tr.lang() == i18n::Lang::Fr ? "\u202F" : ",";
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A mark goes in where the digits still to come are a multiple of three: 1234567 has
        // seven, so marks precede i = 1 (six left) and i = 4 (three left). The test of i keeps
        // 123456 from starting with a mark.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += mark;
        out += digits[i];
    }
    return out;
}

}  // namespace

// Counts elapsed seconds and rounds down, so 119 seconds is 1 minute and 7199 seconds is 1 hour.
// The limits are tested from the smallest up, and each test relies on the earlier ones having
// returned.
std::string Clipboard::age(std::optional<std::uint64_t> at, const i18n::Tr& tr) const {
    if (!at)
        return {};
    // Without a clock function `now` is 0, so the elapsed time is 0 too and a dated copy reads as
    // just now.
    const std::uint64_t now = now_secs_ ? now_secs_() : 0;
    // A time ahead of the clock, as after the clock was set back, counts as no time passed; a
    // plain unsigned subtraction would wrap to a huge age.
    const std::uint64_t elapsed = now > *at ? now - *at : 0;
    if (elapsed < 60)
        return tr.with("clipboard.now");
    if (elapsed < 3600)
        return tr.with("clipboard.minutes", {{"n", fmt::to_string(elapsed / 60)}});
    if (elapsed < 86400)
        return tr.with("clipboard.hours", {{"n", fmt::to_string(elapsed / 3600)}});
    // From one day to just under two, by elapsed time and not by calendar date. The days below
    // therefore start at 2 (172800 / 86400), and their text needs no singular.
    if (elapsed < 172800)
        return tr.with("clipboard.yesterday");
    return tr.with("clipboard.days", {{"n", fmt::to_string(elapsed / 86400)}});
}

// `i` must be a valid index into the history: texts and cut_from are both read at that position
// without a check.
ui::Clip Clipboard::clip(std::size_t i, const i18n::Tr& tr) const {
    const std::string& text = history_.texts[i];
    // The panel heeds only the call; the show_on_card preference governs the card and its more
    // view.
    const bool shown = !in_call_;
    // The copy key and the link test take the whole text, so a clip shown shortened or as dots
    // still stands for the full kept text.
    ui::Clip clip{line_of(text, SHORT_LINE, shown), line_of(text, LONG_LINE, shown), copy_key(text),
                  is_link(text)};
    clip.text = cut_said(i, std::move(clip.text), Said::Shown, tr);
    clip.detail = cut_said(i, std::move(clip.detail), Said::Spoken, tr);
    return clip;
}

std::string Clipboard::cut_said(std::size_t i, std::string line, Said said,
                                const i18n::Tr& tr) const {
    const auto cut = history_.cut_from[i];
    if (!cut)
        return line;
    // Said before the line, so that no shortening hides it; shown in few words.
    return tr.with(said == Said::Shown ? "clipboard.cut_row" : "clipboard.cut_said",
                   {{"n", grouped(*cut, tr)}, {"line", line}});
}

std::vector<ui::MenuItem> Clipboard::menu(const i18n::Tr& tr) const {
    if (!prefs_.on || history_.empty())
        return {};
    return {ui::MenuItem{tr.with("clipboard.menu_clear"), ui::menu::Press{},
                         ui::Glyph{GLYPH_ICON, module::icon::CLIPBOARD}, key::CLEAR, MENU_OWN}};
}

std::vector<ui::Card> Clipboard::cards(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    ui::Card card;
    card.title = tr.with("clipboard.card");
    card.key = key::CARD;
    const std::size_t n = history_.texts.size();
    // refused_ changes the card only while nothing is kept, where it explains the emptiness. No
    // copy action is added here, since there is no text to copy.
    if (n == 0) {
        card.value = tr.with(refused_ ? "clipboard.cannot_read" : "clipboard.nothing");
        card.note = tr.with(refused_ ? "clipboard.cannot_detail" : "clipboard.nothing_detail");
        return {std::move(card)};
    }
    card.value = line_of(history_.texts.front(), CARD_LINE, shown_on_card());
    // The note counts the texts behind the newest: one text gives no note, two give the singular
    // wording, five give "4 more".
    if (n == 2)
        card.note = tr.with("clipboard.more_one");
    else if (n > 2)
        card.note = tr.with("clipboard.more", {{"n", fmt::to_string(n - 1)}});
    card.actions.push_back(press(tr, "clipboard.again", key::AGAIN));
    return {std::move(card)};
}

std::vector<ui::Block> Clipboard::card_more(const module::ControlKey& card,
                                            const i18n::Tr& tr) const {
    if (!prefs_.on || card != key::CARD || history_.texts.size() < 2)
        return {};
    ui::block::Rows rows;
    // Starts at 1 because the card already shows the newest; with MORE_ROWS at 3 the rows are
    // texts 1 to 3, or 1 and 2 when three texts are kept.
    for (std::size_t i = 1; i < history_.texts.size() && i <= MORE_ROWS; ++i) {
        const std::string& text = history_.texts[i];
        rows.rows.push_back(
            ui::Row{cut_said(i, line_of(text, LONG_LINE, shown_on_card()), Said::Shown, tr),
                    {},
                    std::nullopt,
                    copy_key(text)});
    }
    return {std::move(rows)};
}

std::vector<module::pocket::CardInfo> Clipboard::catalogue(const i18n::Tr& tr) const {
    // Does not depend on prefs_.on, so the card is listed even while the module is off.
    return {module::pocket::CardInfo{tr.with("clipboard.card"), tr.with("clipboard.card_about"),
                                     key::CARD.id, 0, module::pocket::Size{1, 1}}};
}

std::optional<ui::Panel> Clipboard::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    ui::Panel panel;
    panel.title = tr.with("clipboard.card");
    // Texts already kept stay on view when reading is refused; the refusal and its button appear
    // only with an empty history.
    if (history_.empty()) {
        if (refused_) {
            panel.blocks.push_back(ui::block::Text{tr.with("clipboard.refused")});
            panel.blocks.push_back(
                ui::block::Actions{{press(tr, "clipboard.open_privacy", key::PRIVACY)}});
        } else {
            panel.blocks.push_back(ui::block::Hint{tr.with("clipboard.nothing_detail")});
        }
        return panel;
    }
    const std::string& newest = history_.texts.front();
    const bool shown = !in_call_;
    std::string preview;
    if (shown) {
        std::string joined;
        for (const std::string& line : first_lines(newest, 2, PREVIEW))
            joined += (joined.empty() ? "" : " ") + line;
        preview = shorten(joined, PREVIEW);
    } else {
        preview = dots(first_line_start(newest, CARD_LINE));
    }
    ui::block::Clips clips;
    clips.title = tr.with("clipboard.last");
    // Copied before the next line moves `preview` away.
    clips.spoken = preview;
    clips.preview = std::move(preview);
    clips.copied = copy_key(newest);
    clips.link = is_link(newest);
    clips.again = press(tr, "clipboard.again", key::AGAIN);
    clips.when = age(history_.times.front(), tr);
    // A cut copy says so beside its time and in the spoken text, while the visible preview stays
    // as it is.
    if (const auto cut = history_.cut_from.front()) {
        clips.when =
            tr.with("clipboard.when_cut", {{"when", clips.when}, {"n", grouped(*cut, tr)}});
        clips.spoken = cut_said(0, std::move(clips.spoken), Said::Spoken, tr);
    }
    for (std::size_t i = 1; i < history_.texts.size(); ++i)
        clips.clips.push_back(clip(i, tr));
    clips.copy = tr.with("clipboard.copy");
    // The count includes the newest, so a preview with four clips below it reads "5 of 20 kept".
    clips.kept = tr.with("clipboard.kept", {{"n", fmt::to_string(history_.texts.size())},
                                            {"max", fmt::to_string(KEPT)}});
    clips.clear = press(tr, "clipboard.clear", key::CLEAR);
    if (in_call_)
        clips.hidden = tr.with("clipboard.hidden_call");
    panel.width = PANEL_WIDTH;
    panel.blocks.push_back(std::move(clips));
    return panel;
}

std::vector<ui::Section> Clipboard::settings(const i18n::Tr& tr) const {
    // A refusal the module has recorded outranks access::pasteboard(), which is then not asked.
    const access::Access state = refused_ ? access::Access::Denied : access::pasteboard();
    ui::Section own;
    own.title = tr.with("clipboard.title");
    own.page = ui::Page::Services;
    own.anchor = key::ON;
    const bool waiting = state == access::Access::Denied || state == access::Access::Unavailable;
    own.note = ui::SectionNote{access::capitalized(tr.get("core.access.pasteboard.what")),
                               !prefs_.on ? ui::Status::Off
                               : waiting  ? ui::Status::Waiting
                                          : ui::Status::On,
                               ui::Shelf::Advanced, module::icon::CLIPBOARD};
    own.controls.push_back(ui::control::Toggle{tr.with("clipboard.on"),
                                               tr.with("clipboard.on_about"), key::ON, prefs_.on});
    // While the module is off, its own section offers just the main switch and the card link, and
    // the access section below gets no state.
    if (prefs_.on) {
        for (auto& control : access::controls(tr, access::Permission::Pasteboard, state, false))
            own.controls.push_back(std::move(control));
        own.controls.push_back(ui::control::Toggle{
            tr.with("clipboard.keep"), tr.with("clipboard.keep_about"), key::KEEP, prefs_.keep});
        own.controls.push_back(ui::control::Toggle{tr.with("clipboard.show_card"),
                                                   tr.with("clipboard.show_card_about"), key::SHOW,
                                                   prefs_.show_on_card});
    }
    own.controls.push_back(ui::Control::card_link(tr));
    return {std::move(own),
            access::section(tr, access::Permission::Pasteboard,
                            prefs_.on ? std::optional(state) : std::nullopt,
                            tr.get("clipboard.title"), ui::link::Service{"clipboard"})};
}

}  // namespace quenlo::modules::clipboard
