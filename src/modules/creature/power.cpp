#include "modules/creature/power.hpp"

#include <system_error>

#include "base/files.hpp"
#include "base/text.hpp"

namespace quenlo::modules::creature::power {

namespace fs = std::filesystem;

namespace {

// The first line of a small attribute file, trimmed; empty when unreadable.
std::string attribute(const fs::path& file) {
    auto text = base::read_file(file, 4096);
    if (!text)
        return {};
    return std::string(base::trim(text->substr(0, text->find('\n'))));
}

}  // namespace

bool battery_listed(const fs::path& root) {
    std::error_code error;
    fs::directory_iterator entries(root, error);
    if (error)
        return true;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path supply = entries->path();
        if (!base::equals_ignoring_ascii_case(attribute(supply / "type"), "Battery"))
            continue;
        if (base::equals_ignoring_ascii_case(attribute(supply / "scope"), "Device"))
            continue;
        std::error_code missing;
        if (fs::exists(supply / "capacity", missing))
            return true;
    }
    // A list cut short by an error counts as unreadable.
    return static_cast<bool>(error);
}

}  // namespace quenlo::modules::creature::power
