#pragma once
// Dragging the carried files out of the creature onto the desktop or into
// another program.

#include <Qt>
#include <string>
#include <vector>

#include "module/carry.hpp"
#include "ui/creature/held/held.hpp"

class QWidget;

namespace quenlo::ui::creature_window {

// The carried paths that still exist, in order.
[[nodiscard]] std::vector<std::string> pullable(const module::carry::Carry& carry);

// One dragged item per path: its sheet's offset from the first one's, in
// points (y up), and whether it shows a sheet. The first three do, fanned
// out; every later one sits under the third without a picture of its own.
struct PullItem {
    double dx = 0.0;
    double dy = 0.0;
    bool image = true;
    friend bool operator==(const PullItem&, const PullItem&) = default;
};
[[nodiscard]] std::vector<PullItem> pull_items(std::size_t count);

// Drags `paths` out of `source` under a stack of sheets, one per item with a
// picture, the front one showing `look` (null: a plain sheet) and the others
// plain; Qt runs its own event loop until the drag ends. Offers only a copy unless `movable`. Gives
// the action the drop took.
[[nodiscard]] Qt::DropAction pull_out(QWidget& source, const std::vector<std::string>& paths,
                                      const held::Look* look, const held::Sheet& sheet,
                                      bool movable);

// What the catching module hears of a pull that ended with `done`.
[[nodiscard]] module::carry::Given given_of(std::vector<std::string> paths, Qt::DropAction done);

}  // namespace quenlo::ui::creature_window
