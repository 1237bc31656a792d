/*
 * Counts each reply once and keeps the memory bounded. Replies stay open at first, so that a later
 * part of the same message can replace the earlier one; when too many are open, the older half is
 * folded into sums per day, sessions per day and minutes, and their ids are sealed against being
 * counted again. `tell` joins the open and the folded replies into an account, and `forget_before`
 * drops what has aged out of both.
 */
#include "modules/agents/scan/replies.hpp"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

namespace quenlo::modules::agents::scan {

namespace {

constexpr std::uint64_t day_secs = 86'400;
constexpr std::uint64_t block_secs = 5 * 3'600;

// A name's hash, never 0 (which stands for none).
std::uint64_t hash_of(std::string_view text) {
    const std::uint64_t h = std::hash<std::string_view>{}(text);
    return h == 0 ? 1 : h;
}

// The newer of two replies: the later, or at one moment the greater model,
// so that the choice never depends on the order they are kept in.
bool newer(std::uint64_t at, const std::string& model, std::uint64_t than_at,
           const std::string& than_model) {
    return at > than_at || (at == than_at && model > than_model);
}

}  // namespace

// Today goes into the last place, yesterday into the one before; days in the future or too old are
// left out. It adds to what is there, so the account must start from zero.
void add_day(Account& a, std::int64_t today, std::int64_t day, const Tokens& tokens) {
    const std::int64_t back = today - day;
    if (back < 0 || back >= static_cast<std::int64_t>(days_kept))
        return;
    a.days[days_kept - 1 - static_cast<std::size_t>(back)] += tokens.total();
    if (back == 0)
        a.today += tokens;
}

void Replies::add(const Reply& reply, std::int64_t day) {
    const std::uint64_t id = hash_of(reply.id);
    // Its tokens are already in a day's sum, from which they can no longer be taken out, so a late
    // part is ignored.
    if (sealed_.contains(id))
        return;
    // Replaces, never adds: parts of one message telling 10 and then 50 output tokens count as 50.
    open_.insert_or_assign(
        id, Open{reply.at, day, reply.session.empty() ? 0 : hash_of(reply.session), reply.model,
                 reply.tokens});
    if (open_.size() > bounds_.open)
        fold_oldest();
}

void Replies::fold_oldest() {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> by_time;  // when, id
    by_time.reserve(open_.size());
    for (const auto& [id, reply] : open_)
        by_time.emplace_back(reply.at, id);
    const auto half = by_time.begin() + static_cast<std::ptrdiff_t>(by_time.size() / 2);
    // Only splits the older half from the newer, which is cheaper than a full sort: of 9 replies
    // the 4 oldest are folded. Folding half at a time keeps this from running at every reply.
    std::nth_element(by_time.begin(), half, by_time.end());
    for (auto it = by_time.begin(); it != half; ++it) {
        const auto found = open_.find(it->second);
        // Before the erase, as `fold` reads the entry in place.
        fold(found->first, found->second);
        open_.erase(found);
    }
}

void Replies::fold(std::uint64_t id, const Open& reply) {
    day_tokens_[reply.day] += reply.tokens;
    if (reply.session != 0)
        day_sessions_[reply.day].insert(reply.session);
    // Only the start of the minute is kept, so many replies share one entry: 125 becomes 120.
    minutes_.insert(reply.at - reply.at % 60);
    if (!latest_ || newer(reply.at, reply.model, latest_->at, latest_->model))
        latest_ = Latest{reply.at, reply.model};
    // Queued only when new to the set, so that queue and set hold the same ids.
    if (sealed_.insert(id).second)
        sealed_order_.emplace_back(reply.at, id);
    while (sealed_order_.size() > bounds_.sealed) {
        sealed_.erase(sealed_order_.front().second);
        sealed_order_.pop_front();
    }
}

void Replies::forget_before(std::uint64_t cutoff, std::int64_t cutoff_day) {
    std::erase_if(open_, [&](const auto& entry) { return entry.second.at < cutoff; });
    std::erase_if(day_tokens_, [&](const auto& entry) { return entry.first < cutoff_day; });
    std::erase_if(day_sessions_, [&](const auto& entry) { return entry.first < cutoff_day; });
    // Cut at the start of the cutoff's minute, since entries are minute starts: with a cutoff of
    // 130 the entry 120 stays, as it may stand for second 150.
    minutes_.erase(minutes_.begin(), minutes_.lower_bound(cutoff - cutoff % 60));
    if (latest_ && latest_->at < cutoff)
        latest_.reset();
    // Folded in about the order they came; a late one waits for the bound.
    while (!sealed_order_.empty() && sealed_order_.front().first < cutoff) {
        sealed_.erase(sealed_order_.front().second);
        sealed_order_.pop_front();
    }
}

// Strictly later than `since`; the open replies are searched too, because `latest_` covers only
// folded ones.
bool Replies::any_after(std::uint64_t since) const {
    if (latest_ && latest_->at > since)
        return true;
    return std::any_of(open_.begin(), open_.end(),
                       [&](const auto& entry) { return entry.second.at > since; });
}

void Replies::tell(Account& a, std::int64_t today, std::uint64_t now) const {
    std::set<std::uint64_t> sessions;
    std::vector<std::uint64_t> times;
    std::optional<Latest> last = latest_;
    // A reply is either open or folded, so adding both parts counts none twice.
    for (const auto& [id, reply] : open_) {
        add_day(a, today, reply.day, reply.tokens);
        if (reply.day == today && reply.session != 0)
            sessions.insert(reply.session);
        if (!last || newer(reply.at, reply.model, last->at, last->model))
            last = Latest{reply.at, reply.model};
        if (reply.at + day_secs >= now)
            times.push_back(reply.at);
    }
    for (const auto& [day, tokens] : day_tokens_)
        add_day(a, today, day, tokens);
    // Joined as a set: a session with open and folded replies of today is one session.
    if (const auto found = day_sessions_.find(today); found != day_sessions_.end())
        sessions.insert(found->second.begin(), found->second.end());
    // A minute counts while a second of it is within the last day.
    const std::uint64_t from = now > day_secs + 59 ? now - day_secs - 59 : 0;
    times.insert(times.end(), minutes_.lower_bound(from), minutes_.end());
    if (last) {
        a.last_reply = last->at;
        a.model = last->model;
    }
    a.sessions_today = static_cast<std::uint32_t>(sessions.size());

    // The five hours begin on the hour of the first reply after a pause of
    // five hours; the hours compared are whole, so minutes tell as much as
    // seconds.
    std::sort(times.begin(), times.end());
    std::optional<std::uint64_t> start;
    for (std::uint64_t t : times) {
        // Replies at 9:20, 13:50 and 14:10 start a block at 9:00, stay in it, and start the next
        // at 14:00, which ends at 19:00. The sort above is needed, as each time is compared with
        // the block before it.
        if (!start || t >= *start + block_secs)
            start = t - t % 3'600;
    }
    // A block already over leaves `block_ends` unset.
    if (start && now < *start + block_secs)
        a.block_ends = *start + block_secs;
}

// A measure of size, in entries: a session seen on two days counts twice.
std::size_t Replies::kept() const {
    std::size_t sessions = 0;
    for (const auto& [day, of_day] : day_sessions_)
        sessions += of_day.size();
    return open_.size() + sealed_.size() + minutes_.size() + day_tokens_.size() + sessions;
}

}  // namespace quenlo::modules::agents::scan
