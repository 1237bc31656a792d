#pragma once
// One Claude Code account's replies, each message counted once. A message
// streamed in parts is written once per part, its last copy holding its
// counts; a session resumed in another file writes earlier messages again.
// The newest replies are kept whole, so that a later copy still takes the
// place of an earlier one; older ones are folded into sums per day and only
// a hash of their id is remembered, so that a copy of one counts nothing.
// What is kept is bounded however long the logs grow.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "modules/agents/scan/lines.hpp"
#include "modules/agents/scan/snapshot.hpp"

namespace quenlo::modules::agents::scan {

// How much of the replies is kept.
struct Bounds {
    std::size_t open = 4096;                    // replies kept whole, open to a later copy
    std::size_t sealed = std::size_t{1} << 17;  // ids of folded replies remembered
};

class Replies {
  public:
    explicit Replies(Bounds bounds = {}) : bounds_(bounds) {}

    // A reply read on the local day `day`: counted, or in place of an earlier
    // copy of its message.
    void add(const Reply& reply, std::int64_t day);
    // Forgets the replies from before `cutoff` (seconds since 1970), which
    // fell on `cutoff_day` or before.
    void forget_before(std::uint64_t cutoff, std::int64_t cutoff_day);
    // Whether a reply came after `since`.
    [[nodiscard]] bool any_after(std::uint64_t since) const;
    // The account's tokens per day and of today, its sessions of today, its
    // last reply and model, and the five hours of use it is in at `now`.
    void tell(Account& account, std::int64_t today, std::uint64_t now) const;

    // Entries kept: replies whole, ids remembered, minutes and days summed.
    [[nodiscard]] std::size_t kept() const;

  private:
    struct Open {
        std::uint64_t at = 0;
        std::int64_t day = 0;
        std::uint64_t session = 0;  // the hash of its session; 0 for none
        std::string model;
        Tokens tokens;
    };
    struct Latest {
        std::uint64_t at = 0;
        std::string model;
    };

    // Folds the older half of the open replies.
    void fold_oldest();
    void fold(std::uint64_t id, const Open& reply);

    Bounds bounds_;
    std::unordered_map<std::uint64_t, Open> open_;  // by the hash of the message id
    // The folded replies: tokens and sessions per day, the minutes they came
    // in (enough for the five hours, which begin on the hour), the latest.
    std::map<std::int64_t, Tokens> day_tokens_;
    std::map<std::int64_t, std::set<std::uint64_t>> day_sessions_;
    std::set<std::uint64_t> minutes_;
    std::optional<Latest> latest_;
    // Their ids, and the order they were folded in, for forgetting.
    std::unordered_set<std::uint64_t> sealed_;
    std::deque<std::pair<std::uint64_t, std::uint64_t>> sealed_order_;  // when, id
};

// Adds tokens of a local day to an account's days (and to today's); days
// outside the kept ones are left out.
void add_day(Account& account, std::int64_t today, std::int64_t day, const Tokens& tokens);

}  // namespace quenlo::modules::agents::scan
