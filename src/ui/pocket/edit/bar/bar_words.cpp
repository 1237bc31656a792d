/*
 * Looks up the bar's texts once, so that later states and redraws need no translator. Only the
 * room sentence still has a place to fill, because its grid depends on the screen.
 */
#include "ui/pocket/edit/bar/bar_words.hpp"

#include <string>

#include "module/pocket/profile.hpp"

namespace quenlo::ui::pocket::edit::bar {

BarWords bar_words_of(const i18n::Tr& tr) {
    const auto whole = [&tr](std::string_view key) { return tr.with(key); };
    BarWords w;
    w.pockets = whole("core.pocket.edit.pockets");
    w.new_pocket = whole("core.pocket.edit.new_pocket");
    w.done = whole("core.pocket.edit.done");
    w.grid = whole("core.pocket.edit.grid");
    w.tidy = whole("core.pocket.edit.tidy");
    w.tidy_about = whole("core.pocket.edit.tidy_about");
    w.undo = whole("core.pocket.edit.undo");
    w.reset = whole("core.pocket.edit.reset");
    w.keys = whole("core.pocket.edit.keys");
    // Kept with its place, filled once when the state is made.
    w.room = std::string(tr.get("core.pocket.edit.room"));
    w.still = whole("core.pocket.edit.still");
    // The name limit is a constant, so it can be filled in now. These two keys lie outside
    // core.pocket.edit, and both sentences must call their place "limit".
    w.cut = tr.with("core.settings.cut", {{"limit", std::to_string(module::pocket::NAME_LIMIT)}});
    w.full = tr.with("core.talk.too_long_field",
                     {{"limit", std::to_string(module::pocket::NAME_LIMIT)}});
    return w;
}

}  // namespace quenlo::ui::pocket::edit::bar
