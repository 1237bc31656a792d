#pragma once
// What the brain needs around a local Ollama server (answers themselves go
// through the OpenAI-compatible engine at its /v1 address): whether Ollama is
// installed, whether its server answers and holds the chosen model, and the
// download of a model with its progress. Only a plain address on this
// computer is asked; every request goes through curl as the other HTTP
// requests do.

#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::ollama {

// Ollama's own address on this computer.
inline constexpr std::string_view BASE = "http://localhost:11434";

// What is installed. Linux has no application bundles: the counterpart of
// Ollama's application is its desktop entry.
struct Installed {
    std::optional<std::filesystem::path> app;  // the desktop entry, when one exists
    bool command = false;                      // an `ollama` command exists

    friend bool operator==(const Installed&, const Installed&) = default;
};

// What a look at the server found, by code.
enum class OllamaState : std::uint8_t {
    Command = 0,  // no answer; no application but the command
    App = 1,      // no answer; the application was found
    Absent = 2,   // no answer and nothing installed
    NoModel = 4,  // the server answers and lacks the model
    Ready = 5,    // the server answers and has the model
};

struct Look {
    OllamaState state = OllamaState::Absent;
    std::vector<std::string> models;  // up to four the server holds (NoModel and Ready)

    friend bool operator==(const Look&, const Look&) = default;
};

// One report of a download: bytes summed over the layers.
struct Progress {
    std::uint64_t completed = 0;
    std::uint64_t total = 0;
    bool finishing = false;  // past the layers, in the server's closing steps

    friend bool operator==(const Progress&, const Progress&) = default;
};

// Reads the file system only; `home` may be none.
[[nodiscard]] Installed installed(const std::optional<std::filesystem::path>& home);

// Never fails: a server that does not answer is told by what is installed.
[[nodiscard]] Look look(std::string_view base, std::string_view model, const Installed& installed,
                        const std::filesystem::path& curl);

// Downloads the model, reporting progress on the calling thread. The error
// texts are in `PULL_*`, or the server's, curl's or the runner's own.
[[nodiscard]] std::expected<void, std::string> pull(
    std::string_view base, std::string_view model, const std::filesystem::path& curl,
    const std::function<void(const Progress&)>& on_progress, const process::Stop& stop);

inline constexpr std::string_view PULL_NOT_HERE = "not a server of this computer";
inline constexpr std::string_view PULL_FAILED = "the download failed";
inline constexpr std::string_view PULL_UNFINISHED = "the download stopped before its end";

// A model name's comparable form: trimmed, lower case, ":latest" added when
// the part after the last "/" has no tag.
[[nodiscard]] std::string tagged(std::string_view model);

// Up to four model names of an "/api/tags" reply, without ":latest".
[[nodiscard]] std::vector<std::string> names(std::string_view reply);

// curl's words with the limit in seconds and three more words.
[[nodiscard]] std::vector<std::string> curl_args(std::uint64_t limit_secs,
                                                 const std::array<std::string_view, 3>& extra);

// The state of one download while its lines arrive.
struct Pull {
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> layers;  // completed, total
    std::optional<std::string> failure;
    bool finishing = false;
    bool succeeded = false;

    // Reads one line; gives the progress to report when something changed.
    std::optional<Progress> line(std::string_view line);
};

}  // namespace quenlo::modules::brain::ollama
