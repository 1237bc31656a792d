#pragma once
// The program's command line, read before anything else of the program
// starts (no window, no log, no crash record, no lock): `quenlo` starts the
// program or shows the copy already running, `--pocket` and `--settings`
// open those windows (starting the program when none runs), `--help` and
// `--version` print and end. Through Qt's QCommandLineParser.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "platform/application_bus.hpp"

namespace quenlo::app::command_line {

struct Command {
    enum class Then : std::uint8_t { Run, Help, Version };
    Then then = Then::Run;
    // What the start asks: of the copy already running, or of itself.
    platform::application_bus::Request request = platform::application_bus::Request::Activate;
};

// Reads the arguments (argv[0] is the program); an unknown option, an
// argument the program does not take or two windows asked at once give the
// error's text.
[[nodiscard]] std::expected<Command, std::string> parse(int argc, const char* const* argv);

// What --help prints.
[[nodiscard]] std::string help_text();

// What --version prints: "quenlo 0.1.0".
[[nodiscard]] std::string version_text();

// The exit status of a command line that was not understood.
inline constexpr int MISUSED = 2;

}  // namespace quenlo::app::command_line
