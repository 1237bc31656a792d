/*
 * Looks variables up through a callable, backed either by getenv or by a map the callable owns;
 * var adds a UTF-8 check on top of raw, so both build the full name in the same way.
 */
#include "base/env.hpp"

#include <cstdlib>
#include <utility>

#include "base/text.hpp"

namespace quenlo::env {

const Environment& process() {
    static const Environment environment = [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminating null, which a string_view does not promise, hence the
        // temporary string.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value)
            return std::nullopt;
        return std::string(value);
    };
    return environment;
}

Environment fixed(std::map<std::string, std::string, std::less<>> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

std::optional<std::string> raw(std::string_view word, const Environment& environment) {
    return environment("QUENLO_" + std::string(word));
}

std::optional<std::string> var(std::string_view word, const Environment& environment) {
    auto value = raw(word, environment);
    if (value && !base::valid_utf8(*value))
        return std::nullopt;
    return value;
}

}  // namespace quenlo::env
