/*
 * Keeps a per-thread stack of open transactions, each with an optional action setting and a shared
 * completion group. commit() pops the top frame, but its group lives on while others hold it, and
 * the completion runs at whichever comes last, the commit or the final release().
 */
#include "ui/layer/transaction.hpp"

#include <optional>
#include <vector>

#include "ui/layer/animation.hpp"
#include "ui/layer/completion_group.hpp"

namespace quenlo::ui::layer {

namespace {
struct Frame {
    std::optional<bool> disable_actions;
    std::shared_ptr<detail::CompletionGroup> group = std::make_shared<detail::CompletionGroup>();
};

std::vector<Frame>& frames() {
    thread_local std::vector<Frame> stack;
    return stack;
}

void run_if_done(const std::shared_ptr<detail::CompletionGroup>& group) {
    if (group->committed && group->pending <= 0 && group->completion) {
        // Moved out and cleared before the call, so a completion that comes back here cannot run
        // twice.
        auto completion = std::move(group->completion);
        group->completion = nullptr;
        completion();
    }
}
}  // namespace

namespace detail {
std::vector<std::shared_ptr<CompletionGroup>> open_groups() {
    std::vector<std::shared_ptr<CompletionGroup>> groups;
    for (const auto& frame : frames()) {
        groups.push_back(frame.group);
    }
    return groups;
}

void release(const std::shared_ptr<CompletionGroup>& group) {
    group->pending -= 1;
    run_if_done(group);
}
}  // namespace detail

Transaction::Transaction() {
    begin();
}
// Commits whatever frame is on top, so begin() and commit() calls within this object's scope have
// to balance.
Transaction::~Transaction() {
    commit();
}

void Transaction::begin() {
    frames().emplace_back();
}

void Transaction::commit() {
    auto& stack = frames();
    if (stack.empty()) {
        return;
    }
    // The copy keeps the group alive past the pop. Popping first means the completion runs with
    // this transaction already closed.
    auto group = stack.back().group;
    stack.pop_back();
    group->committed = true;
    run_if_done(group);
}

void Transaction::set_disable_actions(bool disable) {
    if (!frames().empty()) {
        frames().back().disable_actions = disable;
    }
}

bool Transaction::disable_actions() {
    const auto& stack = frames();
    // The innermost frame with a setting wins and frames without one inherit: false outside and
    // unset inside gives false.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (it->disable_actions) {
            return *it->disable_actions;
        }
    }
    return true;
}

double Transaction::animation_duration() {
    return DEFAULT_DURATION;
}

TimingFunction Transaction::timing_function() {
    return TimingFunction::ease_in_ease_out();
}

// Replaces an earlier completion of the innermost transaction; with none open it is dropped.
void Transaction::set_completion(std::function<void()> completion) {
    if (!frames().empty()) {
        frames().back().group->completion = std::move(completion);
    }
}

int Transaction::depth() {
    return static_cast<int>(frames().size());
}

void quietly(const std::function<void()>& change) {
    Transaction transaction;
    Transaction::set_disable_actions(true);
    change();
}

}  // namespace quenlo::ui::layer
