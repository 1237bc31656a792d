#pragma once
// The log: notes (ordinary events) and warnings (anything that went wrong).
// Every warning also goes to standard error as "quenlo: {}".

#include <fmt/format.h>

#include <string_view>

namespace quenlo::log {

// Appends a note line to the log, when a log is kept.
void note(std::string_view text);

// Prints the warning on standard error and appends it to the log.
void warned(std::string_view text);

// warn("the {} settings were not saved: {}", what, why)
template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
    warned(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace quenlo::log
