/*
 * Keeps a scrolling column of rows for groups and pages in step with the selection. show asks flow
 * for the lines and rebuilds the rows only when the lines or the habitat's key differ from the
 * last build; otherwise it updates flags on the rows it has, then lays out. Clicks and arrow steps
 * go out through the pick hook. The code here reads selected but never sets it, so a new choice
 * appears once selected has changed and show runs again.
 */
#include "ui/detail/terrarium/nav.hpp"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::terrarium::nav {

namespace {

namespace flow = detail::flow;
using design::views::side_entry::SideEntry;

// The text of a line: its group's title, or the page's name in the first
// group that names it.
std::string text_of(const std::vector<Titled>& groups, Line line) {
    if (line.kind == Line::Kind::Group) {
        const auto g = std::ranges::find(groups, line.value, &Titled::number);
        return g == groups.end() ? std::string() : g->title;
    }
    // Pages and names run side by side. A page whose group has too few names is looked for in the
    // later groups, and the text is empty if none names it.
    const auto page = static_cast<Page>(line.value);
    for (const Titled& g : groups) {
        const auto at = std::ranges::find(g.pages, page);
        if (at != g.pages.end()) {
            const auto i = static_cast<std::size_t>(at - g.pages.begin());
            if (i < g.names.size()) {
                return g.names[i];
            }
        }
    }
    return {};
}

}  // namespace

std::vector<NavGroup> nav_groups(const std::vector<Titled>& titled) {
    std::vector<NavGroup> out;
    out.reserve(titled.size());
    for (const Titled& t : titled) {
        out.push_back({t.pages, t.number});
    }
    return out;
}

std::shared_ptr<Nav> Nav::make(QWidget* parent, const QRectF& frame) {
    // Held by a shared_ptr from the start, since build calls weak_from_this.
    std::shared_ptr<Nav> nav(new Nav());
    nav->scroll_ = design::views::page_scroll::PageScroll::make(parent, frame);
    // Its rows take the keyboard, never the scroller, which has no ring.
    nav->scroll_->scroller()->setFocusPolicy(Qt::NoFocus);
    // The plate shows through the column.
    QPalette clear = nav->scroll_->scroller()->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    nav->scroll_->scroller()->setPalette(clear);
    nav->scroll_->scroller()->viewport()->setPalette(clear);
    nav->scroll_->document()->setPalette(clear);
    // A weak pointer, so the scroll's callback neither keeps the Nav alive nor reaches it once it
    // is gone.
    nav->scroll_->set_changed([weak = std::weak_ptr<Nav>(nav)] {
        if (auto held = weak.lock()) {
            held->layout();
        }
    });
    return nav;
}

Nav::~Nav() = default;

void Nav::set_groups(std::vector<Titled> groups) {
    if (groups == groups_) {
        return;
    }
    groups_ = std::move(groups);
    // Lines carry numbers, not titles, so a changed title alone would pass for the same build and
    // leave the old text on the rows. With nothing selected, show returns early and the rebuild
    // waits for the next show.
    built_.reset();
    show();
}

void Nav::set_pick(std::function<void(Page)> pick) {
    // Shared so that pick can hold the function while it runs, even if the call sets another hook.
    // An empty function is stored as null, and picks then do nothing.
    pick_ = pick ? std::make_shared<const std::function<void(Page)>>(std::move(pick)) : nullptr;
}

double Nav::entry_width() const {
    // Takes off 8 points on each side: a column 200 wide gives rows of 184. NaN and anything below
    // 1 become 1.
    const double w = scroll_->width() - 16.0;
    return std::isnan(w) || w < 1 ? 1.0 : w;
}

void Nav::build(const std::vector<Line>& lines) {
    for (auto& [line, entry] : entries_) {
        layer::LayerHost::retire(entry);
    }
    entries_.clear();
    ++builds_;
    const double width = entry_width();
    const std::string_view kind = design::habitat::current().key;
    const std::weak_ptr<Nav> weak = weak_from_this();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = lines[i];
        auto* entry =
            SideEntry::make(scroll_->document(), text_of(groups_, line), std::nullopt, width);
        entry->shape = static_cast<int>(i % 3);
        if (line.kind == Line::Kind::Page) {
            entry->compact = true;
            entry->lead = 28;
        } else {
            entry->set_icon(flow::icon(line.value, kind));
        }
        entry->restyle();
        entry->layout_entry();
        // The line is captured by value and turned into a page only at the click, against the
        // groups held then.
        entry->set_action([weak, line] {
            if (auto held = weak.lock()) {
                held->pick_line(line);
            }
        });
        // The arrows step from the focused row, which Tab may have taken
        // away from the selected one.
        entry->set_step([weak, line](int by) {
            auto held = weak.lock();
            if (!held) {
                return;
            }
            const std::vector<NavGroup> groups = nav_groups(held->groups_);
            const auto page = flow::step_from(groups, held->selected, line, by);
            if (!page) {
                return;
            }
            // A step to a page with the selected one's alias would change nothing, so it only
            // moves the focus to the selected row.
            if (held->selected && flow::alias(*page) == flow::alias(*held->selected)) {
                held->focus();
            } else {
                held->pick(*page);
            }
        });
        entry->show();
        entries_.emplace_back(line, entry);
    }
}

void Nav::show() {
    const std::vector<NavGroup> groups = nav_groups(groups_);
    // Without a selection the rows stay as they were.
    if (!selected) {
        return;
    }
    const std::vector<Line> lines = flow::lines(groups, selected);
    const std::string kind(design::habitat::current().key);
    // Read before build, which replaces the rows and with them the one that had the focus.
    const bool focused = has_focus();
    if (!built_ || built_->first != lines || built_->second != kind) {
        build(lines);
        built_ = std::make_pair(lines, kind);
    }
    const Line chosen = flow::selected(groups, *selected);
    const std::uint8_t holding = flow::group_of(*selected);
    for (auto& [line, entry] : entries_) {
        bool restyle = false;
        const bool is_selected = line == chosen;
        // Flags are compared first, so only rows whose look changes are restyled.
        if (entry->selected != is_selected) {
            entry->selected = is_selected;
            restyle = true;
        }
        const bool marked = line.kind == Line::Kind::Group && line.value == holding;
        if (entry->marked != marked) {
            entry->marked = marked;
            restyle = true;
        }
        bool wait = false;
        if (line.kind == Line::Kind::Page) {
            wait = waiting.contains(static_cast<Page>(line.value));
        } else if (const auto g = std::ranges::find(groups, line.value, &NavGroup::number);
                   g != groups.end()) {
            const bool any =
                std::ranges::any_of(g->pages, [&](Page p) { return waiting.contains(p); });
            // An open group shows the mark on its page's entry instead.
            wait = any && (g->pages.size() == 1 || !marked);
        }
        entry->set_waiting(wait, waiting_words_);
        if (restyle) {
            entry->restyle();
        }
    }
    // Rows need their new frames before either branch below scrolls to one.
    layout();
    if (focused) {
        focus();
    } else {
        // The selected row is brought into view, but the focus stays wherever it is outside the
        // column.
        for (auto& [line, entry] : entries_) {
            if (entry->selected) {
                scroll_->scroller()->ensureWidgetVisible(entry, 0, 0);
                break;
            }
        }
    }
}

void Nav::layout() {
    const double width = entry_width();
    double y = 12;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto& [line, entry] = entries_[i];
        const double h = entry->fit(width);
        entry->set_frame({8, y, width, h});
        y += h + 2;
        // Rows are 2 apart, with 8 more after a group's last page. A group row of 30 at 12 puts
        // its page at 44; if that is 24 high, the next group starts at 78.
        const bool group_next =
            i + 1 == entries_.size() || entries_[i + 1].first.kind == Line::Kind::Group;
        if (line.kind == Line::Kind::Page && group_next) {
            y += 8;
        }
    }
    // Swaps the last gap of 2 for a bottom margin of 12: a single group row of 30 gives 54. The 22
    // for an empty column is the same sum with y still at 12.
    scroll_->finish(entries_.empty() ? 22 : y - 2 + 12);
    // Rows that moved under the pointer or away from it hover as it stands.
    const QWidget* under = scroll_->isVisible() ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    for (auto& [line, entry] : entries_) {
        entry->follow_pointer(under);
    }
}

void Nav::focus() {
    for (auto& [line, entry] : entries_) {
        if (entry->selected) {
            entry->setFocus(Qt::TabFocusReason);
            scroll_->scroller()->ensureWidgetVisible(entry, 0, 0);
            return;
        }
    }
}

// True for any row, as Tab can put the focus on one that is not selected.
bool Nav::has_focus() const {
    return std::ranges::any_of(entries_, [](const auto& e) { return e.second->hasFocus(); });
}

void Nav::pick(Page page) {
    const auto held = pick_;  // the hook may replace itself
    if (held && *held) {
        (*held)(page);
    }
}

void Nav::pick_line(Line line) {
    // A line that yields no page is ignored.
    if (const auto page = flow::pick_line(nav_groups(groups_), line)) {
        pick(*page);
    }
}

}  // namespace quenlo::ui::terrarium::nav
