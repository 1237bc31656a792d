/*
 * Turns a Unix time into clock text in the computer's time zone; a negative time, a failed
 * conversion and an empty written text all give no value rather than an error.
 */
#include "modules/sensing/local.hpp"

#include <ctime>

#include "base/dates.hpp"

namespace quenlo::modules::sensing {

std::optional<std::string> hours_minutes(std::int64_t unix_secs, std::string_view locale) {
    if (unix_secs < 0)
        return std::nullopt;
    const std::time_t moment = static_cast<std::time_t>(unix_secs);
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    std::string text = dates::written(local, dates::Form::Time, locale);
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

}  // namespace quenlo::modules::sensing
