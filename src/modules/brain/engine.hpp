#pragma once
// The interface of every answerer of the brain (the claude tool, the Messages
// API, OpenAI-compatible servers), one question, what comes back, and the
// "quenlo-brain" thread that answers one question and hands the events to
// the main thread over a channel. Answers are held to 65536 bytes.
//
// How an answer flows: the brain builds a `Request` and an engine, `spawn`s
// it and drains `Running::events` in its tick without waiting; the engine
// runs its child through `process::run` on the answering thread, its output
// arriving as `Event::Text` pieces, then `Event::Done` or `Event::Failed`,
// whose text `trouble::of` sorts for the person.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "modules/brain/process.hpp"

namespace quenlo::modules::brain::engine {

// The answer cap, in bytes.
inline constexpr std::size_t ANSWER_CAP = 65536;

// What an answer that was not kept whole ends with: cut off by the service
// or its stream before its end, or longer than this program keeps.
inline constexpr std::string_view CUT_MARK = "\n[cut]";
inline constexpr std::string_view LONG_MARK = "\n[long]";

// The mark for an answer that was not kept whole, empty for one that was.
[[nodiscard]] constexpr std::string_view end_mark(bool too_long, bool stopped_early) {
    if (too_long)
        return LONG_MARK;
    return stopped_early ? CUT_MARK : std::string_view();
}

// Who said a turn.
enum class Role : std::uint8_t {
    User,      // the person ("User" in the plain prompt)
    Creature,  // the creature's earlier answers ("You": the prompt addresses the engine)
};

// One question.
struct Request {
    std::string system;   // the engine's instructions
    std::string context;  // put ahead of the conversation in the plain prompt; may be empty
    std::vector<std::pair<Role, std::string>> turns;  // the last one is what the person says now
    std::optional<std::uint32_t> max_tokens;          // the HTTP engines send 1024 without it

    // The request as one plain prompt, for engines that take a single text.
    [[nodiscard]] std::string as_prompt() const;
};

// What the answering thread sends: pieces while the answer streams, then one
// `Done` or `Failed`, always last.
struct Event {
    struct Done {
        std::string text;  // the whole answer, trimmed
        friend bool operator==(const Done&, const Done&) = default;
    };
    struct Failed {
        std::string text;  // the engine's error text
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Text {
        std::string text;  // the bytes that follow what earlier pieces carried
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Searching {
        std::string text;  // the query of a web search the engine started
        friend bool operator==(const Searching&, const Searching&) = default;
    };
    std::variant<Done, Failed, Text, Searching> what;

    friend bool operator==(const Event&, const Event&) = default;
};

// Called with the whole answer gathered so far (each text begins with the
// previous one), on the answering thread.
using OnText = std::function<void(std::string_view whole)>;
// Called once per web search with its query, on the answering thread.
using OnSearch = std::function<void(std::string_view query)>;

using Answer = std::expected<std::string, std::string>;

// Every answerer. An engine moves into its answering thread with the request.
class Engine {
  public:
    Engine() = default;
    virtual ~Engine() = default;

    [[nodiscard]] virtual Answer run(const Request& request, const OnText& on_text,
                                     const process::Stop& stop) = 0;

    // The same, telling each web search. Engines that do not search keep this
    // form, which never calls `on_search`.
    [[nodiscard]] virtual Answer run_searching(const Request& request, const OnText& on_text,
                                               const OnSearch& on_search,
                                               const process::Stop& stop) {
        (void)on_search;
        return run(request, on_text, stop);
    }

  protected:
    // Engines are plain records, copied as what they are, never through this base.
    Engine(const Engine&) = default;
    Engine& operator=(const Engine&) = default;
    Engine(Engine&&) = default;
    Engine& operator=(Engine&&) = default;
};

// A question being answered. Dropping it stops the question: its child's
// whole group is killed and the `Failed` that follows is read by nobody.
class Running {
  public:
    Running(base::Receiver<Event> events, process::Stop stop)
        : events(std::move(events)), stop(std::move(stop)) {}
    Running(Running&& other) noexcept;
    Running& operator=(Running&& other) noexcept;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running();

    base::Receiver<Event> events;
    process::Stop stop;

  private:
    bool owns_ = true;  // false once moved from
};

// Starts answering on a new "quenlo-brain" thread and returns at once. When
// no thread can be started, the channel already holds the `Failed`.
[[nodiscard]] Running spawn(std::unique_ptr<Engine> engine, Request request);

// The answering thread's work: runs the engine and sends its events.
void answer(Engine& engine, const Request& request, const base::Sender<Event>& events,
            const process::Stop& stop);

// The text when it is at most the answer cap, with false; else its longest
// beginning within the cap that ends on a character boundary, with true.
[[nodiscard]] std::pair<std::string, bool> clip(std::string_view text);

// Appends as much of `piece` as keeps `buffer` within the answer cap, cut on a
// character boundary; true when the whole piece fitted.
[[nodiscard]] bool grow(std::string& buffer, std::string_view piece);

}  // namespace quenlo::modules::brain::engine
