/*
 * Builds the report as one string: the facts first, then the crash record, then the log without
 * the lines the crash record already showed. Lines are handled as views into the caller's facts,
 * which must stay unchanged until the text is done. Scrubbing comes last and covers the whole
 * text.
 */
#include "base/report.hpp"

#include <fmt/format.h>

#include <set>
#include <string_view>

#include "base/text.hpp"

namespace quenlo::report {

namespace {

// The lines of a text: a line feed, or a carriage return and line feed, ends one.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (newline == std::string_view::npos)
            break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

// Keeps the indentation, which stack traces and nested lines need: the trimmed view points into
// the line, so the distance between the two starts is the length of the leading space.
std::string_view trim_end(std::string_view line) {
    const std::string_view trimmed = base::trim(line);
    if (trimmed.empty())
        return {};
    return line.substr(0, static_cast<std::size_t>(trimmed.data() - line.data()) + trimmed.size());
}

std::string joined(const std::vector<std::string>& ids) {
    if (ids.empty())
        return "none";
    return fmt::format("{}", fmt::join(ids, ", "));
}

}  // namespace

std::string compose(const Facts& facts, const log::Who& who) {
    std::string text = "Quenlo problem report\n\n";
    text += fmt::format("Quenlo: {}\n", facts.version);
    text += fmt::format("Computer: {}\n", facts.machine.line());
    text += fmt::format("Runs from: {}\n", facts.runs_from);
    text += fmt::format("Safe boot: {}\n", facts.safe_boot ? "yes" : "no");
    for (const auto& [label, value] : facts.choices)
        text += fmt::format("{}: {}\n", label, value);
    text += fmt::format("Services on: {}\n", joined(facts.on));
    text += fmt::format("Services off: {}\n", joined(facts.off));
    text += "\n";

    std::set<std::string_view> crash_lines;
    if (!facts.crash) {
        text += "Last crash: none kept\n";
    } else {
        text += "Last crash:\n";
        for (std::string_view line : lines_of(*facts.crash)) {
            text += fmt::format("  {}\n", trim_end(line));
            // Stored trimmed at both ends, so a log line matches whatever its indentation. A blank
            // line in the record is stored as an empty view and so drops the blank lines of the
            // log too.
            crash_lines.insert(base::trim(line));
        }
    }
    text += "\n";

    // The crash record is in the log too; its lines are shown once, above.
    std::vector<std::string_view> kept;
    for (const std::string& line : facts.log) {
        if (!crash_lines.contains(base::trim(line)))
            kept.push_back(line);
    }
    // Tested after the filtering, so a log whose lines all stand in the crash record counts as
    // empty, and the number below is of the lines shown.
    if (kept.empty()) {
        text += "Log: empty\n";
    } else {
        text += fmt::format("Log, last {} lines:\n", kept.size());
        for (std::string_view line : kept)
            text += fmt::format("  {}\n", trim_end(line));
    }
    // Scrubbing the finished text means that a fact added above is covered without a call of its
    // own.
    return log::scrub(text, who);
}

}  // namespace quenlo::report
