#pragma once
// The number of files the program may hold open at once (ulimit -n). Too few
// do not fail cleanly: the display's connection passes shared memory as file
// descriptors, and one it cannot take breaks the connection under a waiting
// frame, which then never returns. So the program makes room at start, up to
// the hard limit, and refuses to start below what it needs.

#include <cstdint>
#include <expected>
#include <string>

namespace quenlo::base {

// What the display, the GL driver, the buses and the modules need together,
// with room to spare (the program runs with about 30).
inline constexpr std::uint64_t MIN_OPEN_FILES = 64;

// The soft limit is raised to at most this, never past the hard limit; child
// programs inherit it, and some close every descriptor up to it.
inline constexpr std::uint64_t WANTED_OPEN_FILES = 1024;

// Raises the soft limit toward WANTED_OPEN_FILES and gives the limit now in
// force; below MIN_OPEN_FILES the error is the sentence to end the program
// with ("only 20 files may be open at once (ulimit -n); Quenlo needs at least 64").
[[nodiscard]] std::expected<std::uint64_t, std::string> make_room_for_files();

}  // namespace quenlo::base
