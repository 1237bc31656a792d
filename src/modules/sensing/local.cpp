#include "modules/sensing/local.hpp"

#include <fmt/format.h>

#include <ctime>

namespace quenlo::modules::sensing {

std::optional<std::string> hours_minutes(std::int64_t unix_secs) {
    if (unix_secs < 0)
        return std::nullopt;
    const std::time_t moment = static_cast<std::time_t>(unix_secs);
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr)
        return std::nullopt;
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

}  // namespace quenlo::modules::sensing
