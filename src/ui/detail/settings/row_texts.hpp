#pragma once
// The texts a row's live control shows and speaks, as the pane builds and
// updates it: a choice button's title and spoken label, the kind a kinds row
// shows on its stage, and a code row's text that may wrap after a slash.

#include <string>
#include <string_view>

#include "ui/detail/settings/rows.hpp"

namespace quenlo::ui::settings_page {

// The chosen option's text; empty when nothing (or nothing valid) is chosen.
[[nodiscard]] std::string choice_title(const body::Choice& choice);
// "Label, Option", or the label alone when the title is empty.
[[nodiscard]] std::string choice_spoken(std::string_view label, std::string_view title);
// The kind on the stage: the chosen one, else the first, else "jelly".
[[nodiscard]] std::string_view shown_kind(const body::Kinds& kinds);
// Every "/" followed by a zero-width space, so that long paths wrap there.
[[nodiscard]] std::string code_text(std::string_view text);

}  // namespace quenlo::ui::settings_page
