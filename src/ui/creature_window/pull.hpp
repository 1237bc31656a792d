#pragma once
// Dragging the carried files out of the creature onto the desktop or into
// another program.

#include <Qt>
#include <string>
#include <vector>

#include "module/carry.hpp"
#include "ui/held/held.hpp"

class QWidget;

namespace quenlo::ui::creature_window {

// The carried paths that still exist, in order.
[[nodiscard]] std::vector<std::string> pullable(const module::carry::Carry& carry);

// Drags `paths` out of `source` under a picture of the front sheet (`look`
// may be null: a plain sheet); Qt runs its own event loop until the drag
// ends. Offers only a copy unless `movable`. Gives the action the drop took.
[[nodiscard]] Qt::DropAction pull_out(QWidget& source, const std::vector<std::string>& paths,
                                      const held::Look* look, const held::Sheet& sheet,
                                      bool movable);

// What the catching module hears of a pull that ended with `done`.
[[nodiscard]] module::carry::Given given_of(std::vector<std::string> paths, Qt::DropAction done);

}  // namespace quenlo::ui::creature_window
