/*
 * Works out from the executable's path alone whether the program is installed, under which prefix,
 * and where its data files lie. running() resolves /proc/self/exe and HOME once and passes them
 * through running_from(), which takes the prefix from prefix_of() and classes it with
 * seat_of_prefix(). The build-tree lookup is separate and gives nothing for an executable in a
 * "bin" folder.
 */
#include "base/install.hpp"

#include <cstdlib>
#include <mutex>

namespace quenlo::install {

namespace fs = std::filesystem;

namespace {

// Whether `path` begins with the components of `lead` (so /optX is not
// inside /opt).
bool starts_with_components(const fs::path& path, const fs::path& lead) {
    auto p = path.begin();
    for (auto l = lead.begin(); l != lead.end(); ++l, ++p) {
        if (l->empty())
            continue;  // a trailing separator
        if (p == path.end() || *p != *l)
            return false;
    }
    return true;
}

// How many folders above the executable's a build tree's root may be (the
// program, the tests and the tools sit two below it).
constexpr int BUILD_ROOT_DEPTH = 4;

}  // namespace

std::uint8_t code(Seat seat) {
    // The number is the enumerator's place in Seat, so reordering the enum changes the codes.
    return static_cast<std::uint8_t>(seat);
}

std::optional<fs::path> prefix_of(const fs::path& executable) {
    const fs::path folder = executable.parent_path();
    // /usr/bin/quenlo gives /usr.
    if (folder.filename() != "bin")
        return std::nullopt;
    return folder.parent_path();
}

fs::path data_of(const fs::path& prefix) {
    std::error_code error;
    // With the error_code overload, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (fs::path apart = prefix / "lib" / "quenlo"; fs::is_directory(apart, error))
        return apart;
    return prefix / "share" / "quenlo";
}

std::optional<fs::path> build_share_of(const fs::path& executable) {
    if (prefix_of(executable))
        return std::nullopt;
    std::error_code error;
    fs::path folder = executable.parent_path();
    // Looks in the executable's folder and up to four above it. A relative path runs out into an
    // empty one, which ends the loop too.
    for (int up = 0; up <= BUILD_ROOT_DEPTH && !folder.empty(); ++up) {
        if (fs::is_regular_file(folder / "CMakeCache.txt", error)) {
            const fs::path share = folder / "share" / "quenlo";
            if (fs::is_directory(share, error))
                return share;
            // The nearest CMakeCache.txt settles the matter: without a share folder beside it, no
            // outer tree is tried.
            return std::nullopt;
        }
        const fs::path above = folder.parent_path();
        // The root is its own parent.
        if (above == folder)
            break;
        folder = above;
    }
    return std::nullopt;
}

std::optional<fs::path> build_share() {
#ifdef QUENLO_BUILD_TREE_RESOURCES
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return build_share_of(exe);
#else
    return std::nullopt;
#endif
}

Seat seat_of_prefix(const std::optional<fs::path>& prefix, const std::optional<fs::path>& home) {
    if (!prefix)
        return Seat::NoBundle;
    const fs::path p = prefix->lexically_normal();
    // The prefix test also accepts /opt itself, hence the separate exclusion.
    if (p == "/usr" || p == "/usr/local" || (starts_with_components(p, "/opt") && p != "/opt")) {
        return Seat::InApplications;
    }
    if (home && !home->empty() && p == (*home / ".local").lexically_normal()) {
        return Seat::InApplications;
    }
    return Seat::Elsewhere;
}

Running running_from(const std::optional<fs::path>& executable,
                     const std::optional<fs::path>& home) {
    Running found;
    if (!executable)
        return found;
    found.prefix = prefix_of(*executable);
    found.seat = seat_of_prefix(found.prefix, home);
    return found;
}

const Running& running() {
    static std::once_flag once;
    static Running record;
    // The record is written only inside call_once, so callers can read it afterwards without a
    // lock. An empty HOME counts as none.
    std::call_once(once, [] {
        std::error_code error;
        const fs::path exe = fs::read_symlink("/proc/self/exe", error);
        const char* home = std::getenv("HOME");
        record = running_from(error ? std::nullopt : std::optional<fs::path>(exe),
                              home && *home ? std::optional<fs::path>(home) : std::nullopt);
    });
    return record;
}

}  // namespace quenlo::install
