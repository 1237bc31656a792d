#pragma once
// The records of the brain module's state: what it is built from (`Parts`,
// `Scout`), what the engine maker is given (`Spec`), the engine requests
// under way (`Job`), the proposal waiting for the user's yes (`Pending`),
// what a yes started (`Checking`), and what the background threads found
// (`Lookup`, `Told`, `Findings`, `Download`).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "base/env.hpp"
#include "module/talk.hpp"
#include "module/watch.hpp"
#include "modules/brain/accounts.hpp"
#include "modules/brain/cli/find.hpp"
#include "modules/brain/engine.hpp"
#include "modules/brain/live.hpp"
#include "modules/brain/memory/store.hpp"
#include "modules/brain/model.hpp"
#include "modules/brain/ollama.hpp"
#include "modules/brain/process.hpp"
#include "modules/brain/saver.hpp"
#include "modules/brain/secrets.hpp"
#include "modules/clocks.hpp"

namespace quenlo::modules::brain {

// What the engine maker is given.
struct Spec {
    // The claude command of Claude Code.
    struct Cli {
        std::filesystem::path program;
        std::optional<std::filesystem::path> config;  // the account's folder; none the default
        std::filesystem::path folder;                 // the child's working folder
        bool searching = false;
        cli::Isolation isolation = cli::Isolation::None;
        std::uint8_t model = 0;  // 0 haiku, 1 sonnet, 2 opus, 3 fable
        friend bool operator==(const Cli&, const Cli&) = default;
    };
    // An HTTP server: the Anthropic Messages API, or an OpenAI-compatible one.
    struct Http {
        std::optional<std::string> account;  // the key's keyring account; none for a local server
        std::string base;
        std::string model;
        std::optional<std::string> key;  // always none: the engine reads the keyring itself
        // A local server on another machine may be asked over plain HTTP: no
        // key goes with it.
        bool remote_plain = false;
        friend bool operator==(const Http&, const Http&) = default;
    };
    struct Native : Http {
        friend bool operator==(const Native&, const Native&) = default;
    };
    struct Compatible : Http {
        friend bool operator==(const Compatible&, const Compatible&) = default;
    };
    std::variant<Cli, Native, Compatible> what;

    friend bool operator==(const Spec&, const Spec&) = default;
};

// The openings the scout offers on the main thread.
enum class Open : std::uint8_t { OllamaApp, OllamaDownload };

// What a look at the local server found.
struct Findings {
    std::vector<std::string> models;  // the model names Ollama holds, four at most
    bool claude_here = false;         // the claude command is in one of the usual folders
    ollama::OllamaState ollama = ollama::OllamaState::Absent;

    friend bool operator==(const Findings&, const Findings&) = default;
};

// The local-server functions. Every one but `open` may block and runs only
// on the brain's threads.
struct Scout {
    std::function<Findings(const std::string& model)> look;
    std::function<bool()> installed;
    std::function<std::expected<void, std::string>(
        const std::string& model, const std::function<void(const ollama::Progress&)>& progress,
        const process::Stop& stop)>
        pull;
    // Gives why nothing opened, for the log only.
    std::function<std::expected<void, std::string>(Open)> open;

    // Ollama's server on this computer, the installed app or command, the
    // desktop's openers.
    [[nodiscard]] static Scout real();
};

// What the brain is built from: the outside world as functions, so tests
// can give it others.
struct Parts {
    std::optional<std::filesystem::path> support;  // memory and conversations live here
    std::optional<std::filesystem::path> folder;   // support/brain: the claude children's folder
    std::optional<std::string> home;               // HOME; empty counts as none
    std::optional<std::string> claude_config_dir;  // CLAUDE_CONFIG_DIR; empty counts as none
    std::shared_ptr<const secrets::Secrets> secrets;
    std::function<std::unique_ptr<engine::Engine>(const Spec&)> engine;
    std::function<std::optional<cli::Found>(cli::Tool, bool shell)> find;
    std::function<std::optional<model::Plan>(const std::filesystem::path& program,
                                             const std::optional<std::filesystem::path>& config,
                                             const std::filesystem::path& folder)>
        plan;
    accounts::StatusReader status;
    Scout scout;
    // The wall clock and the plain monotonic one.
    UnixClock clock;
    std::function<daytime::Instant()> instant;
    // Runs keyring work (saving or forgetting a key) off the main thread;
    // gives false when it could not start.
    std::function<bool(std::function<void()>)> worker;
    // Writes the memory and the conversations (at once, unless given one
    // with a thread of its own).
    std::shared_ptr<saver::Saver> saver = std::make_shared<saver::Saver>();

    // The real parts over the app's environment: the support folder, HOME,
    // CLAUDE_CONFIG_DIR and safe boot are read from it.
    [[nodiscard]] static Parts real(const env::Environment& environment = env::process());
};

// What a job is for.
struct JobPurpose {
    struct Question {};
    struct Check {
        bool asked = false;  // started because the user asked to remember
    };
    struct Remark {
        std::string remark;  // as it came
    };
    std::variant<Question, Check, Remark> what;
};

// An engine request under way; dropping it stops the run.
struct Job {
    engine::Running running;
    std::string text;  // the answer so far, within the answer cap
    std::optional<std::string> searching;
    JobPurpose purpose;
    live::Reading shown;  // what shows of `text` while it streams
};

// How a drained job stands.
struct Drained {
    struct Running {};
    struct Done {
        std::string text;
    };
    struct Failed {
        std::string text;
    };
    bool came = false;  // an event came
    std::variant<Running, Done, Failed> end;
};

// A clock rule given "in" some minutes.
struct Delay {
    bool relative = false;
    std::uint16_t minutes = 0;
    friend bool operator==(const Delay&, const Delay&) = default;
};

// The proposal waiting for the user's yes or no.
struct Pending {
    struct Act {
        module::talk::Offer offer;
    };
    struct Remember {
        std::string text;
        memory::Kind kind = memory::Kind::About;
    };
    struct Watch {
        module::watch::Rule rule;
        Delay delay;
    };
    std::variant<Act, Remember, Watch> what;
    std::string question;
};

// What a yes started, finished on a later tick.
struct Checking {
    struct Act {
        module::talk::Offer offer;
    };
    struct Watch {
        module::watch::Rule rule;
        Delay delay;
    };
    struct Confirm {
        module::watch::Rule rule;
        std::string_view key;  // what to say once the watch shows
    };
    std::variant<Act, Watch, Confirm> what;
};

// What the brain knows of the claude command.
struct Lookup {
    struct NotLooked {};
    struct Looking {};
    struct NotFound {};
    std::variant<NotLooked, Looking, NotFound, cli::Found> what;

    [[nodiscard]] const cli::Found* found() const { return std::get_if<cli::Found>(&what); }
    [[nodiscard]] bool looked() const {
        return !std::holds_alternative<NotLooked>(what) && !std::holds_alternative<Looking>(what);
    }
};

// What is known of one Claude Code account folder.
struct Told {
    // 0 signed out, 1 signed in, 2 sign-in not said (read from claude);
    // 3 cannot be asked; 4 being asked; 6 the reading failed or was stopped.
    std::uint8_t state = 3;
    model::Plan plan = model::Plan::Unknown;

    friend bool operator==(const Told&, const Told&) = default;
};

// What the download thread sends.
struct Pulled {
    struct Progress {
        ollama::Progress progress;
    };
    struct Done {
        std::expected<void, std::string> result;
    };
    std::variant<Progress, Done> what;
};

// A model download under way; dropping it stops curl.
struct Download {
    Download(base::Receiver<Pulled> pulled, std::string model, process::Stop stop)
        : pulled(std::move(pulled)), model(std::move(model)), stop(std::move(stop)) {}
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    ~Download() { stop.stop(); }

    base::Receiver<Pulled> pulled;
    std::string model;
    ollama::Progress progress;
    process::Stop stop;
};

// When the brain looks for things worth remembering.
enum class CheckState : std::uint8_t {
    Ready,  // as soon as nothing runs
    Asked,  // at once, whatever the number of words
    Pause,  // after 240 s without a new turn
};

// A keyring change under way: saving a key or forgetting it.
struct KeyWork {
    std::string account;
    bool forget = false;
    base::Receiver<std::expected<void, std::string>> done;
};

}  // namespace quenlo::modules::brain
