/*
 * Breaks a text greedily at spaces into a line that fits a column and a remainder, measuring
 * through a function the caller passes in.
 */
#include "ui/detail/settings/tile/split.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quenlo::ui::settings_page::tile {

namespace {

std::vector<std::string> words_of(const std::string& text) {
    // Every space splits, so two spaces in a row give an empty word.
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while (true) {
        const auto space = text.find(' ', start);
        if (space == std::string::npos) {
            words.push_back(text.substr(start));
            return words;
        }
        words.push_back(text.substr(start, space - start));
        start = space + 1;
    }
}

std::string trimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // For a text of blanks alone, first is the end and last the beginning; the comparison below
    // then gives an empty string instead of a reversed range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

double text_column(double tile_width) {
    // A 250 point tile leaves 186 for text; one of 64 or less leaves 0.
    return std::max(tile_width - 12 - 30 - 10 - 12, 0.0);
}

Split split_text(const std::string& text, double column,
                 const std::function<double(const std::string&)>& width_of) {
    // Widths round up: a text of 100.2 points counts as 101 and does not fit a column of 100.5.
    const auto fits = [&](const std::string& s) { return std::ceil(width_of(s)) <= column; };
    if (fits(text)) {
        return {text, std::nullopt};
    }
    const std::vector<std::string> words = words_of(text);
    std::string line;
    std::size_t used = 0;
    for (; used < words.size(); ++used) {
        // The joined line is measured afresh for each word, so the spaces between words count
        // towards the width.
        const std::string candidate = line.empty() ? words[used] : line + " " + words[used];
        if (!fits(candidate)) {
            break;
        }
        line = candidate;
    }
    if (line.empty()) {
        return {text, std::nullopt};
    }
    std::string rest;
    for (std::size_t i = used; i < words.size(); ++i) {
        rest += (i == used ? "" : " ") + words[i];
    }
    rest = trimmed(rest);
    return {line, rest.empty() ? std::nullopt : std::optional(rest)};
}

}  // namespace quenlo::ui::settings_page::tile
