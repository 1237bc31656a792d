#include "base/safe_boot.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "base/paths.hpp"
#include "base/text.hpp"

namespace quenlo::safe_boot {

namespace {

// The length of the white-space character at the start of `text` (Unicode's
// White_Space property), or 0.
std::size_t space_at_start(std::string_view text) {
    static constexpr std::string_view wide[] = {
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
        "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
        "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
        "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
    if (text.empty())
        return 0;
    const char c = text[0];
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    for (std::string_view space : wide) {
        if (text.starts_with(space))
            return space.size();
    }
    return 0;
}

std::size_t space_at_end(std::string_view text) {
    // White space is at most three bytes long; try each length.
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        if (space_at_start(text.substr(text.size() - length)) == length)
            return length;
    }
    return 0;
}

bool entry_exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

bool is_on(std::optional<std::string_view> raw) {
    if (!raw)
        return false;
    std::string_view text = *raw;
    // A byte that is not UTF-8 would decode to a replacement character, which
    // no off word holds.
    if (!base::valid_utf8(text))
        return true;
    while (std::size_t n = space_at_start(text))
        text.remove_prefix(n);
    while (std::size_t n = space_at_end(text))
        text.remove_suffix(n);
    const std::string word = base::ascii_lower(text);
    return !(word.empty() || word == "0" || word == "no" || word == "off" || word == "false");
}

bool enabled(const env::Environment& environment) {
    const auto value = env::raw("SAFE_BOOT", environment);
    return is_on(value ? std::optional<std::string_view>(*value) : std::nullopt);
}

bool quiet_from(const env::Environment& environment,
                const std::optional<std::filesystem::path>& support_folder) {
    for (const char* word : {"NO_PROMPTS", "NO_CALENDAR", "NO_EVENTKIT"}) {
        const auto value = env::raw(word, environment);
        if (is_on(value ? std::optional<std::string_view>(*value) : std::nullopt))
            return true;
    }
    if (!support_folder)
        return false;
    for (const char* marker : {"no-prompts", "no-calendar", "no-eventkit"}) {
        if (entry_exists(*support_folder / marker))
            return true;
    }
    return false;
}

bool quiet() {
    // A function-local static is initialised once, thread-safely; later calls
    // read it without a lock.
    static const bool QUIET = quiet_from(env::process(), paths::support_dir());
    return QUIET;
}

}  // namespace quenlo::safe_boot
