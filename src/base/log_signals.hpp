#pragma once
// Fatal signals: the handler appends "-- stopped on signal N" to the log and
// to "crashed", then lets the signal end the process as it would have.
// It runs on an alternate signal stack, so a stack overflow is recorded too,
// and makes only async-signal-safe calls.

#include <signal.h>

#include <array>
#include <filesystem>
#include <span>

namespace quenlo::log::signals {

inline constexpr std::array<int, 6> FATAL{SIGILL, SIGTRAP, SIGABRT, SIGFPE, SIGBUS, SIGSEGV};

// Installs the handler for `which`, writing to "quenlo.log" and "crashed" in
// `folder` (paths fixed on the first call). False when a path holds a zero byte.
bool watch(const std::filesystem::path& folder, std::span<const int> which);

// Writes the signal line to both files; safe inside a signal handler.
void note(int signal_number);

// Gives the calling thread an alternate signal stack, freed when it ends.
void install_alt_stack();

}  // namespace quenlo::log::signals
