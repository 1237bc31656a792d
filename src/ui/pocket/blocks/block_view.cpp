/*
 * Views without lines of their own end at the frame's bottom edge; framing hands the height back
 * for `place`.
 */
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::pocket::blocks {

std::vector<double> BlockView::line_ends() const {
    const QRectF f = frame();
    return {f.y() + f.height()};
}

double BlockView::frame_at(double x, double y, double width, double height) {
    set_frame({x, y, width, height});
    return height;
}

}  // namespace quenlo::ui::pocket::blocks
