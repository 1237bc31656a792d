#pragma once
// The settings page's own texts in the current language: the tiles' shared
// words (the shared note, the status words, the shelf and band names) and the
// page's fixed lines. Until the first look-up they hold the English texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/ui/section.hpp"

namespace quenlo::i18n {
class Tr;
}

namespace quenlo::ui::settings_page {

struct TileWords {
    std::string no_permission = "No permission";
    std::string on = "On";
    std::string off = "Off";
    std::string waiting = "Waiting for a permission";
    std::vector<std::pair<module::ui::Shelf, std::string>> shelves;  // empty before a look-up
    std::string turn_on = "Turn on";
    std::vector<std::pair<module::ui::Band, std::string>> bands;  // empty before a look-up
    friend bool operator==(const TileWords&, const TileWords&) = default;
};

struct Words {
    std::string text_keys = "Return or leaving the box saves it.";
    std::string text_lines_keys =
        "Shift and Return add a line; Return or leaving the box saves it.";
    std::string saved = "Saved.";
    std::string unsaved = "Not saved ({why}).";
    std::string cut = "Pasted text cut to fit: {limit} characters at most.";
    std::string full = "Too long: {limit} characters at most";
    std::string more = "More settings";
    TileWords tile;
    std::string back = "Back to {page}";
    std::string yours = "Your screen";
    std::string others = "What others see";
    friend bool operator==(const Words&, const Words&) = default;
};

// Every text looked up in the translator's form of address.
[[nodiscard]] Words words_of(const i18n::Tr& tr);

// The word of a status ("On", "Off", "Waiting for a permission").
[[nodiscard]] const std::string& status_text(const TileWords& words, module::ui::Status status);
// A shelf's name; empty when the words have none for it.
[[nodiscard]] std::string shelf_name(const TileWords& words, module::ui::Shelf shelf);
// A band's name; none for a band without one.
[[nodiscard]] std::optional<std::string> band_name(const TileWords& words, module::ui::Band band);
// The back button's label: "{page}" of the back text filled with the title.
[[nodiscard]] std::string back_label(const Words& words, std::string_view title);
// The line under a box whose paste was cut: "{limit}" filled.
[[nodiscard]] std::string cut_text(const Words& words, std::uint64_t limit);
// The line under a box whose typing met its limit: "{limit}" filled.
[[nodiscard]] std::string full_text(const Words& words, std::uint64_t limit);
// The line under a box whose save failed: "{why}" filled.
[[nodiscard]] std::string unsaved_text(const Words& words, std::string_view why);
// A text box's spoken help: the row's text, then the keys line of a box of
// that many lines.
[[nodiscard]] std::string text_help(const Words& words, std::string_view text, unsigned lines);

}  // namespace quenlo::ui::settings_page
