#pragma once
// Where this copy of the program runs from, worked out once per launch.
//
// The program runs from an install prefix (<prefix>/bin/quenlo) or from the
// build tree, found from /proc/self/exe. There are no disk images, no
// translocated copies and no download quarantine, so the program never
// offers to move itself into an applications folder.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quenlo::install {

// Where the program sits, in this order (the codes 0 to 4 other parts read).
enum class Seat : std::uint8_t {
    NoBundle,        // not installed: run from the build tree
    InApplications,  // an ordinary install: /usr, /usr/local, /opt/..., ~/.local
    DiskImage,       // never on Linux
    Translocated,    // never on Linux
    Elsewhere,
};
std::uint8_t code(Seat seat);

struct Running {
    std::optional<std::filesystem::path> prefix;  // the install prefix; none in the build tree
    Seat seat = Seat::NoBundle;
};

// This launch's record, computed at the first call (any thread).
const Running& running();

// The record for an executable path and a home folder.
Running running_from(const std::optional<std::filesystem::path>& executable,
                     const std::optional<std::filesystem::path>& home);

// The install prefix of an executable: the parent of its folder when that is
// named "bin"; otherwise none.
std::optional<std::filesystem::path> prefix_of(const std::filesystem::path& executable);

// The folder of an install's own files (the creature files, the notices):
// <prefix>/lib/quenlo where an install put them there, make install's choice
// where <prefix>/share/quenlo is the user's support folder (~/.local); else
// <prefix>/share/quenlo, the package's.
std::filesystem::path data_of(const std::filesystem::path& prefix);

// The share folder of the build tree an executable runs from
// (<build>/share/quenlo, laid out as an install's): the tests, the benchmarks
// and `make run` run their programs where the build wrote them. Found from the
// executable's place alone, so that no build path is compiled in: the nearest
// of its folder and that folder's first ancestors to hold the build's
// CMakeCache.txt. None for an executable in a "bin" folder (an install), or
// outside a build tree.
std::optional<std::filesystem::path> build_share_of(const std::filesystem::path& executable);

// The same for this program; always none in a build made for installing
// (QUENLO_BUILD_TREE_RESOURCES off), which finds its files beside itself only.
std::optional<std::filesystem::path> build_share();

// The seat of an install prefix (none: the build tree).
Seat seat_of_prefix(const std::optional<std::filesystem::path>& prefix,
                    const std::optional<std::filesystem::path>& home);

}  // namespace quenlo::install
