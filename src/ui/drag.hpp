#pragma once
// What a drag over the creature's panel reports.

#include <variant>
#include <vector>

#include "module/carry.hpp"

namespace quenlo::ui::drag {

struct Hover {};  // a drag with items is over the creature
struct Left {};   // the drag left
struct Dropped {  // the things dropped on the creature
    std::vector<module::carry::Thing> things;
};
struct PullStarted {};  // a drag of the held files out of the panel began
struct PullEnded {      // that drag ended
    module::carry::Given given;
};

using DragEvent = std::variant<Hover, Left, Dropped, PullStarted, PullEnded>;

}  // namespace quenlo::ui::drag
