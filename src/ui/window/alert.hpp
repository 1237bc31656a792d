#pragma once
// The modal question.

#include <string>
#include <vector>

namespace quenlo::ui::alert {

// Shows the message and its details with one button per title (the first is
// the default) and waits; the index of the button pressed, or -1 when the
// question was closed otherwise.
int ask(const std::string& message, const std::string& details,
        const std::vector<std::string>& buttons);

// The answer from a button's place among the dialog's buttons.
[[nodiscard]] int answer_of(int response, int button_count);

}  // namespace quenlo::ui::alert
