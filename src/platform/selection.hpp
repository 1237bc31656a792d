#pragma once
// The X11 clipboard (the CLIPBOARD selection) as one thread watches it: the
// XFixes extension announces every change of owner, so nothing is read until
// something was copied; what a copy offers (its targets) and the bytes of one
// target are asked of its owner with the usual conversion, large transfers
// (INCR) included. A connection and an unseen window of its own, for the one
// thread that watches.

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::platform::selection {

// How long an owner may take to answer one request.
inline constexpr std::chrono::milliseconds ANSWER_LIMIT{1000};

class Watch {
  public:
    // An error without an X display or without the XFixes extension.
    [[nodiscard]] static std::expected<Watch, std::string> open();

    Watch(Watch&&) noexcept;
    Watch& operator=(Watch&&) noexcept;
    ~Watch();

    // Takes the notices that arrived, without waiting: how many changes of
    // the clipboard's owner were seen since the watch opened. None once the
    // display went away.
    [[nodiscard]] std::optional<std::int64_t> changes();

    // The targets the owner offers ("UTF8_STRING", "text/plain", ...); empty
    // without an owner or when it does not answer.
    [[nodiscard]] std::vector<std::string> targets();

    // The bytes of one target, at most `most` (a longer answer is cut); none
    // when the owner refuses or does not answer in time.
    [[nodiscard]] std::optional<std::string> data(std::string_view target, std::size_t most);

    // How many characters the last answer of `data` held, what was cut
    // included: its UTF-8 lead bytes, or every byte of "STRING" (Latin-1),
    // all its bytes read and counted though only `most` are kept.
    [[nodiscard]] std::uint64_t last_chars() const;

  private:
    struct Connection;
    explicit Watch(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

// A thread of its own ("quenlo-clipnote") that is told by XFixes of every
// change of the clipboard's owner and calls `changed` at each one, at once,
// until dropped: a reader woken by it reads a copy while its owner still
// holds it, however soon the next copy follows. It waits without waking
// while nothing is copied.
class Notices {
  public:
    // An error without an X display, without XFixes or without a thread.
    [[nodiscard]] static std::expected<std::unique_ptr<Notices>, std::string> open(
        std::function<void()> changed);

    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;
    // Ends the thread and joins it.
    ~Notices();

  private:
    struct Thread;
    explicit Notices(std::unique_ptr<Thread> thread);
    std::unique_ptr<Thread> thread_;
};

}  // namespace quenlo::platform::selection
