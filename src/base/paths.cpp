#include "base/paths.hpp"

#include <mutex>
#include <set>
#include <string>

#include "base/log.hpp"

namespace quenlo::paths {

namespace fs = std::filesystem;

namespace {

// The override when it can be used. A relative path would depend on the folder
// the program happens to start in, so it is refused, once per value.
std::optional<fs::path> override_of(const env::Environment& environment) {
    const auto value = env::raw("SUPPORT_DIR", environment);
    if (!value || value->empty())
        return std::nullopt;
    fs::path path(*value);
    if (path.is_absolute())
        return path;
    static std::mutex lock;
    static std::set<std::string> warned;
    bool first = false;
    {
        std::lock_guard guard(lock);
        first = warned.insert(*value).second;
    }
    if (first) {
        log::warn(
            "paths: QUENLO_SUPPORT_DIR is not an absolute path ({}), so the usual folder is used",
            *value);
    }
    return std::nullopt;
}

// An XDG base folder: the variable when it holds an absolute path (the XDG
// rules say relative values are to be ignored), else HOME joined with `fallback`.
std::optional<fs::path> xdg(const env::Environment& environment, const char* variable,
                            const char* fallback) {
    if (auto value = environment(variable); value && fs::path(*value).is_absolute()) {
        return fs::path(*value);
    }
    if (auto home = environment("HOME"); home && !home->empty())
        return fs::path(*home) / fallback;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> support_dir(const env::Environment& environment) {
    if (auto moved = override_of(environment))
        return moved;
    auto base = xdg(environment, "XDG_DATA_HOME", ".local/share");
    if (!base)
        return std::nullopt;
    return *base / "quenlo";
}

bool support_moved(const env::Environment& environment) {
    return override_of(environment).has_value();
}

std::optional<fs::path> logs_dir(const env::Environment& environment) {
    if (auto moved = override_of(environment))
        return *moved / "Logs";
    auto base = xdg(environment, "XDG_STATE_HOME", ".local/state");
    if (!base)
        return std::nullopt;
    return *base / "quenlo";
}

}  // namespace quenlo::paths
