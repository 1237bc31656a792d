// A scrolling page of rows, scrolled part way: both edges fade.

#include "ui/design/views/page_scroll.hpp"

#include <QScrollBar>
#include <QTimer>

#include "gallery.hpp"
#include "ui/design/views/list_row.hpp"

namespace quenlo::gallery {
namespace {

namespace views = ui::design::views;

void scrolled(QWidget* stage) {
    auto* page = views::page_scroll::PageScroll::make(stage, {20, 20, 300, 220});
    page->set_edge_fade(28);
    double top = 4;
    for (int i = 0; i < 12; ++i) {
        auto* row = views::list_row::ListRow::make(
            page->document(), {.title = "Conversation " + std::to_string(i + 1)}, 276);
        row->shape = i % 3;
        row->restyle();
        row->set_frame({12, top, 276, row->size().height()});
        top += row->size().height() + 8;
    }
    page->finish(top);
    // Once shown, when the scroller knows its range.
    QTimer::singleShot(0, page, [page] { page->scroller()->verticalScrollBar()->setValue(150); });
}

const Registration registration{"page-scroll", {{"scrolled", {340, 260}, scrolled}}};

}  // namespace
}  // namespace quenlo::gallery
