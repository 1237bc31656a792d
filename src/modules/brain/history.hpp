#pragma once
// The user's conversations with the creature: the current one and up to 60
// earlier ones, kept in "conversations.json" in the support folder (private
// to the user) so that they survive a restart and can be reopened,
// forgotten or cleared. A turn whose text looks secret is written as "•••"
// (the book in memory keeps it); a failure notice is the program's own
// words and is written as it is.
// Main thread only.

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quenlo::modules::brain::history {

inline constexpr std::string_view FILE_NAME = "conversations.json";
inline constexpr std::size_t MOST_PAST = 60;
inline constexpr std::size_t MOST_TURNS = 30;  // in the current talk
inline constexpr std::string_view HIDDEN = "•••";
// The most bytes the file holds: the reader takes no more, so the writer
// leaves the oldest past talks out rather than write more. At the caps,
// answers full of quotes and line feeds (each written as two bytes) would
// pass it.
inline constexpr std::size_t MOST_BYTES = 64u << 20;

enum class Who : std::uint8_t { User, Creature };

// One turn.
struct Said {
    Who who = Who::User;
    std::string text;      // a creature's answer holds its sources joined to it
    bool trouble = false;  // a failure notice told in place of an answer

    friend bool operator==(const Said&, const Said&) = default;
};

// Keeps at most the last `most` turns. Turns go by whole exchanges: what
// is left never begins with an answer whose question was dropped.
void keep_last(std::vector<Said>& turns, std::size_t most);

// One conversation.
struct Talk {
    std::uint64_t started = 0;  // seconds since 1970 of its first turn; 0 without
    std::uint64_t updated = 0;  // of its last turn
    std::vector<Said> turns;    // oldest first
    // Names a past talk for the user's buttons while this run lasts (the
    // positions in the list shift as talks come and go). Not stored.
    std::uint32_t id = 0;

    // The first thing the user said (or the first turn), cut to about 45
    // characters at a word's end with "…".
    [[nodiscard]] std::string title() const;

    friend bool operator==(const Talk& a, const Talk& b) {
        return a.started == b.started && a.updated == b.updated && a.turns == b.turns;
    }
};

struct Book {
    Talk current;
    std::vector<Talk> past;  // newest first

    // Closes the current talk: kept at the front of the past ones when the
    // user said something in it, dropped otherwise; 60 past talks at most.
    void archive();
    // Makes the past talk with that id current again, archiving the
    // current one; false when no past talk has the id.
    bool reopen(std::uint32_t id);
    // Removes the past talk with that id; false when none has it.
    bool forget(std::uint32_t id);
    // Removes the past talks updated more than `age` seconds before `now`.
    void prune(std::uint64_t now, std::uint64_t age);
    // Gives every past talk without an id one (after reading the file).
    void number();

    std::uint32_t next_id = 1;

    friend bool operator==(const Book& a, const Book& b) {
        return a.current == b.current && a.past == b.past;
    }
};

// Which turns' texts looked secret at the last write: a save at the caps
// holds some 58 MB of turns, nearly all of them tested at the save before.
// A text is known by two independent 64-bit hashes of it. Shared by the
// copies of a shelf (the saver's thread writes through one); any thread.
class SecretsSeen {
  public:
    // Whether `text` looks secret, tested only when it was not at the last write.
    [[nodiscard]] bool secret(std::string_view text);
    // Forgets the texts not looked at since the last call.
    void written();
    // Ends a `Shelf::learn` under way, and any later one, early: the quit
    // waits for the saver's thread.
    void stop() { stopped_ = true; }
    [[nodiscard]] bool stopped() const { return stopped_; }

  private:
    struct Key {
        std::size_t first = 0;
        std::uint64_t second = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Hash {
        std::size_t operator()(const Key& key) const { return key.first; }
    };
    std::atomic<bool> stopped_ = false;
    std::mutex mutex_;
    std::unordered_map<Key, bool, Hash> last_;
    std::unordered_map<Key, bool, Hash> now_;
};

// Where the book lives: the support folder, or none (nothing is read,
// written or removed).
class Shelf {
  public:
    explicit Shelf(std::optional<std::filesystem::path> support_folder = std::nullopt)
        : support_folder_(std::move(support_folder)) {}

    [[nodiscard]] std::optional<std::filesystem::path> path() const;
    // The book; empty without a folder or a file; the error text of a file
    // that cannot be read or parsed.
    [[nodiscard]] std::expected<Book, std::string> read() const;
    // Writes the book whole (private to the user), within MOST_BYTES: the
    // oldest past talks that would pass it are left out. An empty book
    // removes the file.
    [[nodiscard]] std::expected<void, std::string> write(const Book& book) const;
    // The ids of the past talks the writes since the last call left out of
    // the file; any thread.
    [[nodiscard]] std::vector<std::uint32_t> take_left_out() const;
    // Removes the file; a missing one is no error.
    [[nodiscard]] std::expected<void, std::string> remove() const;
    // Tests the book's turns for secrets ahead of its next write, which then
    // only tests what changed (a book just read, off the main thread).
    void learn(const Book& book) const;
    // Ends learning early from now on (the quit).
    void stop_learning() const { seen_->stop(); }

  private:
    struct LeftOut {
        std::mutex mutex;
        std::vector<std::uint32_t> ids;
    };
    std::optional<std::filesystem::path> support_folder_;
    std::shared_ptr<SecretsSeen> seen_ = std::make_shared<SecretsSeen>();
    std::shared_ptr<LeftOut> left_out_ = std::make_shared<LeftOut>();
};

// The book as the file holds it (compact JSON), secret turns hidden; and back.
// `seen`, when given, remembers the tests of the texts between writes.
[[nodiscard]] std::string to_text(const Book& book, SecretsSeen* seen = nullptr);
// The same within `most` bytes: the current talk, then the past talks from
// the newest while they fit. `past` counts those written.
struct Within {
    std::string text;
    std::size_t past = 0;
};
[[nodiscard]] Within to_text_within(const Book& book, std::size_t most,
                                    SecretsSeen* seen = nullptr);
[[nodiscard]] std::expected<Book, std::string> from_text(std::string_view text);

// The words of times, from the brain's texts.
struct When {
    std::string today;          // "today"
    std::string yesterday_day;  // "yesterday"
    std::string yesterday;      // "Yesterday, {time}"
    std::string locale;         // where clock times and dates are written ("en_GB")
};

// A time in words, in the local time zone: its clock time today,
// "Yesterday, {time}", else its day and month (and year when another) as
// the locale writes them ("Feb 18", "18 Feb", "18 févr."); empty for a time
// that cannot be converted.
[[nodiscard]] std::string when(std::uint64_t time, std::uint64_t now, const When& words);
// The day of a time in words: "today", "yesterday", else as `when`.
[[nodiscard]] std::string day(std::uint64_t time, std::uint64_t now, const When& words);

}  // namespace quenlo::modules::brain::history
