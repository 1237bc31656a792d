#pragma once
// The brain's long-term memory about the user as plain data: short lines of
// facts, likes and plans, the ones the AI proposed waiting for the user's
// yes, and the day's memory checks; with the rules that clean a text into a
// memory, tell near-duplicates apart, choose what travels with a question,
// and read the candidates an answer lists. The store does no input or
// output (memory/file.hpp keeps it on disk). Main thread only; every
// operation that depends on time takes it as seconds since 1970.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::modules::brain::memory {

// What a memory is about; stored as "about", "likes", "ongoing".
enum class Kind : std::uint8_t {
    About,    // a fact about the user (the default)
    Likes,    // a like, dislike or preference
    Ongoing,  // a plan, an event or a project that matters for a while
};

// Where a memory came from; stored as "asked", "talk", "written", "earlier".
enum class Source : std::uint8_t {
    Asked,    // the user asked for it in the conversation
    Talk,     // taken from a conversation
    Written,  // typed by the user in the settings
    Earlier,  // imported from the earlier memory file
};

// The stored words.
[[nodiscard]] std::string_view word(Kind kind);
[[nodiscard]] std::string_view word(Source source);

// The kind of a text the user wrote: `Likes` when it speaks of liking,
// loving, preferring, hating (in English or French), else `About`.
[[nodiscard]] Kind guess(std::string_view text);
// The kind of a word the AI gave: likes, ongoing, else about.
[[nodiscard]] Kind named(std::string_view word);

struct Item {
    std::uint32_t id = 0;
    std::string text;  // made by `clean`
    Kind kind = Kind::About;
    std::uint64_t added = 0;  // seconds since 1970
    Source source = Source::Written;
    std::uint64_t used = 0;  // when it last went with a question; 0 never

    friend bool operator==(const Item&, const Item&) = default;
};

// A memory the AI proposed, waiting for the user's yes.
struct Proposed {
    std::string text;  // made by `clean`
    Kind kind = Kind::About;
    std::uint64_t at = 0;                 // when it was proposed
    std::optional<std::string> replaces;  // the memory it would replace, never empty
    // Names the proposal for the user's buttons while this run lasts: the
    // list's positions shift as proposals come and go, the id does not. Not
    // stored.
    std::uint32_t id = 0;

    friend bool operator==(const Proposed&, const Proposed&) = default;
};

// The memory checks of the current day.
struct Checks {
    std::uint64_t day = 0;  // days since 1970 (UTC)
    std::uint32_t count = 0;

    friend bool operator==(const Checks&, const Checks&) = default;
};

// One candidate read from an answer.
struct Found {
    std::string text;  // as given
    Kind kind = Kind::About;
    std::optional<std::string> replaces;  // trimmed, never empty

    friend bool operator==(const Found&, const Found&) = default;
};

// What `Store::add` did.
struct Added {
    enum class What : std::uint8_t {
        New,     // a new item, `id`
        Known,   // similar to item `id`; nothing changed
        Secret,  // looks like a password, key or card number; refused
        Empty,   // nothing left after cleaning
    };
    What what = What::Empty;
    std::uint32_t id = 0;

    friend bool operator==(const Added&, const Added&) = default;
};

// Limits.
inline constexpr std::size_t MOST_ITEMS = 60;
inline constexpr std::size_t MOST_PROPOSED = 5;
inline constexpr std::uint64_t PROPOSAL_LIFE = 604800;  // seconds
inline constexpr std::size_t TEXT_CHARS = 160;
inline constexpr std::size_t MOST_SENT = 6;
inline constexpr std::size_t SENT_CHARS = 480;
inline constexpr std::size_t MOST_FOUND = 3;
inline constexpr std::uint32_t MOST_CHECKS = 4;  // a day

struct Store {
    std::vector<Item> items;  // oldest first
    std::vector<Proposed> proposed;
    Checks checks;

    // Cleans, refuses secrets and near-duplicates, appends, drops similar
    // proposals, then forgets the least recently added or used items (never
    // the new one nor one from the earlier file) beyond 60.
    Added add(std::string_view text, Kind kind, Source source, std::uint64_t now);
    // Replaces an item's text, or forgets it when the text cleans to
    // nothing; false only when the text looks secret.
    bool edit(std::uint32_t id, std::string_view text);
    // Removes every item with the id; true when something was removed.
    bool remove(std::uint32_t id);
    // Empties the items and the proposals; the checks stay.
    void clear();
    // The first item similar to the text (not cleaned here).
    [[nodiscard]] std::optional<std::uint32_t> known(std::string_view text) const;
    // Queues a proposal unless it is empty, secret, similar to an item or to
    // a waiting proposal, or five already wait; true when queued.
    bool propose(std::string_view text, Kind kind, std::uint64_t at,
                 std::optional<std::string> replaces);
    // Removes the memory the AI said a new one (`keep`) replaces; never one
    // the user wrote or one from the earlier file.
    bool supersede(std::string_view text, std::uint32_t keep);
    // The memories to send with a question, best first: 6 at most, 480
    // characters at most.
    [[nodiscard]] std::vector<std::uint32_t> relevant(std::string_view question,
                                                      std::string_view recent,
                                                      std::uint64_t now) const;
    // The chosen memories as prompt lines: "- {text} (noted YYYY-MM-DD)".
    [[nodiscard]] std::string lines(const std::vector<std::uint32_t>& ids) const;
    // Marks the items as used now.
    void used(const std::vector<std::uint32_t>& ids, std::uint64_t now);
    // Drops the proposals seven days old or older; true when any went.
    bool expire(std::uint64_t now);

    // The proposal with that id.
    [[nodiscard]] const Proposed* proposal(std::uint32_t id) const;
    // Takes out the proposal with that id.
    std::optional<Proposed> take_proposal(std::uint32_t id);
    // Gives every proposal without an id one (after reading the file).
    void number_proposals();

    // The next proposal id of this run.
    std::uint32_t next_proposal = 1;

    // The next line of the earlier memory file, imported (memory/file.hpp);
    // bytes that are not UTF-8 become U+FFFD.
    void import_earlier(std::string_view line, std::uint64_t now);

    friend bool operator==(const Store& a, const Store& b) {
        return a.items == b.items && a.proposed == b.proposed && a.checks == b.checks;
    }

  private:
    [[nodiscard]] std::uint32_t next_id() const;
};

// One line of memory: white space collapsed, quotation marks and trailing
// full stops gone, at most 160 characters, the first letter capitalised;
// none when nothing is left.
[[nodiscard]] std::optional<std::string> clean(std::string_view text);

// A character as the matching sees it: the French accented letters plain,
// everything lower case.
[[nodiscard]] char32_t fold(char32_t cp);

// The words that carry meaning, folded, stop words and plural "s" dropped,
// each at most 6 characters: sorted, each once.
[[nodiscard]] std::vector<std::string> tokens(std::string_view text);

// Whether two texts say nearly the same thing.
[[nodiscard]] bool similar(std::string_view a, std::string_view b);

// The text ready to stand inside a sentence: a capital first letter made
// small, unless it is "I" or starts an upper-case word.
[[nodiscard]] std::string inline_text(std::string_view text);

// Whether the user asks to remember something ("remember that...",
// "souviens-toi..."), not whether they ask if something is remembered.
[[nodiscard]] bool asks_to_remember(std::string_view text);

// The candidates of a memory check's answer: its one JSON array, at most 3.
[[nodiscard]] std::vector<Found> found(std::string_view answer);

}  // namespace quenlo::modules::brain::memory
