#pragma once
// The Claude Code accounts the brain may answer under: which configuration
// folders are offered (the default one, given as no folder, and up to seven
// others), the text the brain's settings keep for each, and a look at every
// offered folder at once, each checked on a thread of its own that a `Halt`
// can stop (its running claude child is killed).

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "modules/brain/model.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::accounts {

// An offered account: none for the default (~/.claude), else its folder.
using Candidate = std::optional<std::filesystem::path>;

// The most candidates offered, the default included.
inline constexpr std::size_t MOST = 8;

// One message of a look: the candidates first, then one check each, in any order.
struct Seen {
    struct Folders {
        std::vector<Candidate> candidates;
    };
    struct Checked {
        Candidate candidate;
        std::optional<model::Status> status;  // none when it could not be read
    };
    std::variant<Folders, Checked> what;
};

// Stops every check of the looks that share it, running or still to start.
class Halt {
  public:
    Halt();
    void halt() const;
    [[nodiscard]] bool halted() const;

    // For a look: a fresh stop for one check, already stopped once halted.
    [[nodiscard]] process::Stop stop_for_check() const;

  private:
    struct Halting;
    std::shared_ptr<Halting> halting_;
};

// Reads one account's status (the brain's is `cli::read_status`).
using StatusReader = std::function<std::optional<model::Status>(
    const std::filesystem::path& program, const std::optional<std::filesystem::path>& config,
    const std::filesystem::path& folder, const process::Stop& stop)>;

// What one look needs, moved to its thread.
struct Look {
    std::filesystem::path home;
    std::optional<std::filesystem::path> first;    // the CLAUDE_CONFIG_DIR folder
    std::optional<std::filesystem::path> second;   // the folder of the brain's setting
    std::vector<std::filesystem::path> added;      // the folders the user added
    std::optional<std::filesystem::path> command;  // the claude command found
    std::filesystem::path folder;                  // the brain's working folder
    StatusReader reader;
    Halt halt;
    base::Sender<Seen> seen;
};

// The candidates: the default, then the given folders (the second first),
// the added ones and the home folder's ~/.claude-<name> folders, each once,
// at most eight; the ~/.claude-<name> folders first, each group by path.
[[nodiscard]] std::vector<Candidate> candidates_with(
    const std::filesystem::path& home, const std::optional<std::filesystem::path>& first,
    const std::optional<std::filesystem::path>& second,
    const std::vector<std::filesystem::path>& added);

// "<name>" of a folder ~/.claude-<name> lying directly in the home folder.
[[nodiscard]] std::optional<std::string> short_name(const std::filesystem::path& folder,
                                                    const std::filesystem::path& home);

// A path as shown and saved: "~" or "~/..." inside the home folder.
[[nodiscard]] std::string tilde(const std::filesystem::path& path,
                                const std::optional<std::filesystem::path>& home);

// The text the brain's settings keep: empty for the default.
[[nodiscard]] std::string saved_as(const Candidate& candidate,
                                   const std::optional<std::filesystem::path>& home);

// The candidate a typed or saved text names.
[[nodiscard]] Candidate folder_of(std::string_view text,
                                  const std::optional<std::filesystem::path>& home);

// Sends the look's messages; returns once every check has ended.
void look(Look look);

}  // namespace quenlo::modules::brain::accounts
