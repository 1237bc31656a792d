#pragma once
// Internal: the completion of a transaction, waiting for the animations that
// were added while it was open.

#include <functional>
#include <memory>
#include <vector>

namespace quenlo::ui::layer::detail {

struct CompletionGroup {
    int pending = 0;
    bool committed = false;
    std::function<void()> completion;
};

// The groups of every open transaction, innermost last.
std::vector<std::shared_ptr<CompletionGroup>> open_groups();
// One animation of the group ended.
void release(const std::shared_ptr<CompletionGroup>& group);

}  // namespace quenlo::ui::layer::detail
