/*
 * Turns the cases of a block page into gallery states, each with a name, a stage size and a
 * function that draws the case when called. The function holds its own copy of the case, since the
 * list is gone by then. It prepares first, then makes and places the view, and runs the case's
 * last step only on a placed view.
 */
#include "block_page.hpp"

#include <QWidget>

#include "sheet.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::gallery {

namespace {
constexpr double MARGIN = 20;
}

std::vector<State> block_states(std::vector<BlockCase> cases) {
    std::vector<State> states;
    for (BlockCase& c : cases) {
        // Margins go on both sides and 14 more makes room for the name: a 320 by 200 case gets 360
        // by 254.
        const QSize size(static_cast<int>(c.width + 2 * MARGIN),
                         static_cast<int>(c.height + 2 * MARGIN + 14));
        states.push_back({c.state, size, [c](QWidget* stage) {
                              // The stage keeps the keyboard, so that no
                              // control shows a focus it was never given.
                              stage->setFocusPolicy(Qt::StrongFocus);
                              stage->setFocus();
                              if (c.prepare) {
                                  c.prepare();
                              }
                              auto* sheet = new Sheet(stage);
                              sheet->label(QString::fromStdString(c.state), MARGIN, 16);
                              auto* column = new QWidget(stage);
                              // The column starts at 34, below the name, so the view can be placed
                              // at a height of 0 within it.
                              column->setGeometry(0, static_cast<int>(MARGIN + 14), stage->width(),
                                                  stage->height());
                              auto* view = ui::pocket::blocks::make(column, c.block, {});
                              // Without a view the stage shows just the name, and the case's last
                              // step is skipped.
                              if (view != nullptr) {
                                  view->place(MARGIN, 0, c.width);
                                  if (c.then) {
                                      c.then(*view);
                                  }
                              }
                          }});
    }
    return states;
}

}  // namespace quenlo::gallery
