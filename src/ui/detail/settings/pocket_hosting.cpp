// The pocket pane on the settings page: made once with the page, shown on
// the pages whose sections name one of its parts, placed before the cards
// of that section. It sends its edits to the app core itself; it only
// borrows the page's sheets, its navigation and its relayout.

#include <QWidget>

#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/settings/inner.hpp"

namespace quenlo::ui::settings_page {

namespace {

constexpr double EDGE = 20;  // the page's margin in the document

}  // namespace

void Inner::host_pocket_pane() {
    pocket_pane = std::make_unique<pocket_editor::PocketEditor>(scroll->document());
    pocket_pane->view()->hide();
    const std::weak_ptr<Inner> weak = me;
    pocket_pane->set_resized([weak] {
        if (const auto page = weak.lock(); page && page->pocket_part)
            page->layout_pane();
    });
    pocket_editor::PageHooks hooks;
    hooks.choose = [weak](pocket_editor::Choose ask) {
        const auto page = weak.lock();
        if (!page || !ask.from)
            return;
        const pocket_editor::Picked picked = ask.picked;
        // The sheet closes first, then the pane acts (it may lay itself out anew).
        page->open_sheet(
            std::move(ask.title), std::move(ask.options), ask.chosen,
            [weak, picked](std::size_t index) {
                if (const auto again = weak.lock())
                    again->close_sheet();
                if (picked && *picked)
                    (*picked)(index);
            },
            ask.from);
    };
    hooks.link = [weak](const module::ui::Link& link) {
        if (const auto page = weak.lock())
            page->follow(link);
    };
    pocket_pane->set_hooks(std::move(hooks));
}

void Inner::show_pocket_part(const Entry* entry) {
    std::optional<std::uint8_t> part;
    if (entry != nullptr)
        for (const PaneSection& section : entry->pane.sections)
            if (section.pocket_part) {
                part = section.pocket_part;
                break;
            }
    if (part && *part > 2)
        part.reset();
    if (!part) {
        if (pocket_part)
            pocket_pane->leave();
        pocket_part.reset();
        pocket_pane->view()->hide();
        return;
    }
    pocket_part = static_cast<pocket_editor::Part>(*part);
    pocket_pane->show_part(*pocket_part);
    pocket_pane->view()->show();
}

double Inner::place_pocket_pane(double y, double width) {
    if (!pocket_part)
        return y;
    const double height = pocket_pane->inner()->fit(width);
    // The pane's widget reaches past its frame for the rings along its edges.
    pocket_pane->view()->move(QPoint(static_cast<int>(EDGE), static_cast<int>(y)) -
                              design::views::View::child_origin());
    return height > 0 ? y + height + 16 : y;
}

}  // namespace quenlo::ui::settings_page
