/*
 * Looks up the settings page's texts in one pass and keeps them in a plain Words value, so the
 * later questions need no translator. words_of builds that value; the other functions take it, or
 * its tile part, and pick a name or fill a placeholder. Nothing here keeps state, so after a
 * change of language words_of must run again.
 */
#include "ui/detail/settings/words.hpp"

#include "base/i18n.hpp"

namespace quenlo::ui::settings_page {

namespace ui = module::ui;

Words words_of(const i18n::Tr& tr) {
    const auto get = [&tr](std::string_view key) {
        return std::string(tr.get_as(tr.address, key));
    };
    // Words starts out with English defaults. Each field is overwritten below; a new field without
    // a look-up here would stay English in every language.
    Words words;
    words.text_keys = get("core.settings.text_keys");
    words.text_lines_keys = get("core.settings.text_lines_keys");
    words.saved = get("core.settings.saved");
    words.unsaved = get("core.settings.unsaved");
    words.cut = get("core.settings.cut");
    // This text comes from the talk keys, so a change to it there also shows under the settings
    // boxes.
    words.full = get("core.talk.too_long_field");
    words.more = get("core.settings.more");
    words.tile.no_permission = get("core.tile.no_permission");
    words.tile.on = get("core.status.on");
    words.tile.off = get("core.status.off");
    words.tile.waiting = get("core.status.waiting");
    words.tile.shelves = {{ui::Shelf::Apps, get("core.shelf.apps")},
                          {ui::Shelf::Computer, get("core.shelf.mac")},
                          {ui::Shelf::Tools, get("core.shelf.tools")},
                          {ui::Shelf::Advanced, get("core.shelf.advanced")}};
    words.tile.turn_on = get("core.tile.turn_on");
    words.tile.bands = {{ui::Band::Quiet, get(ui::title_key(ui::Band::Quiet))},
                        {ui::Band::Reacts, get(ui::title_key(ui::Band::Reacts))}};
    words.back = get("core.settings.back");
    words.yours = get("core.scene.yours");
    words.others = get("core.scene.others");
    return words;
}

// Returns a reference into `words`, valid only as long as that object lives. A value outside the
// three cases reads as off.
const std::string& status_text(const TileWords& words, ui::Status status) {
    switch (status) {
        case ui::Status::On:
            return words.on;
        case ui::Status::Off:
            return words.off;
        case ui::Status::Waiting:
            return words.waiting;
    }
    return words.off;
}

std::string shelf_name(const TileWords& words, ui::Shelf shelf) {
    for (const auto& [at, name] : words.shelves)
        if (at == shelf)
            return name;
    return {};
}

std::optional<std::string> band_name(const TileWords& words, ui::Band band) {
    for (const auto& [at, name] : words.bands)
        if (at == band)
            return name;
    return std::nullopt;
}

namespace {
// `text` with its first `place` filled with `value`.
std::string filled(std::string text, std::string_view place, std::string_view value) {
    // Only the first occurrence is filled, and a text without the placeholder comes back
    // unchanged. "Back to {page}" with "Sound" gives "Back to Sound".
    if (const auto at = text.find(place); at != std::string::npos)
        text.replace(at, place.size(), value);
    return text;
}
}  // namespace

std::string back_label(const Words& words, std::string_view title) {
    return filled(words.back, "{page}", title);
}

std::string cut_text(const Words& words, std::uint64_t limit) {
    return filled(words.cut, "{limit}", std::to_string(limit));
}

std::string full_text(const Words& words, std::uint64_t limit) {
    return filled(words.full, "{limit}", std::to_string(limit));
}

std::string unsaved_text(const Words& words, std::string_view why) {
    return filled(words.unsaved, "{why}", why);
}

namespace {
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    // Without this check a blank text would reach substr with npos as its start, which throws.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
}  // namespace

// Zero or one line takes the single-line keys text, two or more the other. If `text` is empty, the
// joining space leads the result and is trimmed away.
std::string text_help(const Words& words, std::string_view text, unsigned lines) {
    std::string out(text);
    out += ' ';
    out += lines >= 2 ? words.text_lines_keys : words.text_keys;
    // trimmed returns a view into `out`, so the result is copied before `out` goes.
    return std::string(trimmed(out));
}

}  // namespace quenlo::ui::settings_page
