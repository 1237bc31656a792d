#include "ui/detail/settings/page.hpp"

#include <QAccessible>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "base/i18n/core.hpp"
#include "base/i18n/reasons.hpp"
#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/tile/chip.hpp"
#include "ui/detail/settings/tile/tile.hpp"
#include "ui/layer/layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/window/tab_order.hpp"

namespace quenlo::ui::settings_page {

using design::palette::Token;
namespace paragraph = views::paragraph;
namespace button = views::button;
namespace styles = views::styles;

Inner::Inner(QWidget* parent) : tr(i18n::Tr(i18n::Lang::En, {i18n::core::STRINGS})) {
    root = design::views::top_down::TopDownView::make(parent, {0, 0, 1, 1});
    root_alive = root;
    scroll = views::page_scroll::PageScroll::make(root, {0, 0, 1, 1});
    // The page's controls take the keyboard, never its scroller, which has
    // no ring: Tab's first stop is a control the eye can find.
    scroll->scroller()->setFocusPolicy(Qt::NoFocus);
    QWidget* doc = scroll->document();
    back = button::PebbleButton::small(doc, "", design::icons::Icon::Back, "");
    back->on_surface = false;
    back->hide();
    title = paragraph::Paragraph::make(doc, "", styles::text(22, 27, 3, 48), Token::Ink, false);
    title->fixed_lines = true;
    about = paragraph::Paragraph::make(doc, "", styles::caption(), Token::InkSoft, true);
    problem_dot = new views::View(doc);
    problem_dot->set_frame({0, 0, 8, 8});
    problem_dot->hide();
    problems = paragraph::Paragraph::make(doc, "", styles::caption(), Token::Ink, true);
    chip = tile::IconChip::make(doc, design::icons::Icon{});
    chip->hide();
    dot = tile::StateDot::make(doc);
    dot->hide();
    status_line = paragraph::Paragraph::make(doc, "", styles::caption(), Token::InkSoft, true);
    status_line->hide();
    scroll->set_edge_fade(24);
}

Inner::~Inner() {
    sheet.reset();
    closing.reset();
}

namespace {

// The sending closure: a press, a toggle or a choice commits a text being
// typed first, then the input goes to the newest poster.
Send sending_of(const std::weak_ptr<Inner>& weak, std::shared_ptr<Send> poster) {
    return sending(
        [weak] {
            if (const auto page = weak.lock())
                page->end_edit();
        },
        [weak, poster](std::string_view module, module::Input input) {
            if (std::holds_alternative<module::Press>(input.value))
                if (const auto page = weak.lock())
                    page->note_press(RowKey{std::string(module), input.key});
            if (poster && *poster)
                (*poster)(module, std::move(input));
        });
}

}  // namespace

void Inner::render(std::vector<Given> next, Send poster) {
    if (!core_poster)
        core_poster = std::make_shared<Send>();
    *core_poster = std::move(poster);
    if (send && next == givens && !stale)
        return;
    givens = std::move(next);
    stale = false;
    groups = arrange(givens, *tr);
    entries = entries_of(groups, words.tile);
    if (!send)
        send = sending_of(me, core_poster);
    refresh();
}

std::optional<std::string> Inner::problem_of(std::string_view module) const {
    for (const Given& given : givens)
        if (given.id == module)
            return given.problem;
    return std::nullopt;
}

void Inner::refresh() {
    if (!send)
        return;
    ++refreshes;
    selected = resolve(entries, selected);
    update_saved_note();
    const std::optional<HeldFocus> held = held_focus();
    show_pane(selected.has_page() ? find_entry(entries, selected) : nullptr);
    // Views retired two refreshes ago are surely not running any more.
    for (const auto& view : retired_before)
        if (view)
            view->deleteLater();
    retired_before = std::move(retired);
    retired.clear();
    layout_pane();
    keep_focus(held);
    follow_press();
    if (const auto refreshed = on_refresh)
        refreshed();
}

// A commit waiting for its module: taken once the module shows the text as
// it tidies it ("  Bob " kept as "Bob"; a secret: once its row changed at
// all), refused when the module tells a new problem meanwhile. Taken, it
// waits for the save that carries it: "Saved." once that save is on disk,
// the module's problem when it failed (and "Saved." still, should a later
// save of the section hold). Until then the box's note stays empty.
void Inner::update_saved_note() {
    if (!pending_save)
        return;
    PendingSave& wait = *pending_save;
    const Given* given = nullptr;
    for (const Given& g : givens)
        if (g.id == wait.module)
            given = &g;
    const auto problem = given != nullptr ? given->problem : std::nullopt;
    if (!wait.asked) {
        if (problem && !problem->empty() && problem != wait.problem_before) {
            saved_note = SavedNote{wait.module, wait.key, *problem};
            pending_save.reset();
            return;
        }
        if (!taken(wait))
            return;
        wait.asked = given != nullptr ? given->saves.asked : 0;
    }
    const prefs::Standing saves = given != nullptr ? given->saves : prefs::Standing{};
    if (saves.told < *wait.asked)
        return;  // on its way to the disk
    if (!saves.failure) {
        saved_note = SavedNote{wait.module, wait.key, words.saved, true};
        pending_save.reset();
        return;
    }
    const std::string refused =
        problem && !problem->empty()
            ? *problem
            : unsaved_text(words, i18n::reasons::said(tr->lang(), *saves.failure));
    saved_note = SavedNote{wait.module, wait.key, refused};
}

bool Inner::taken(const PendingSave& wait) const {
    const Entry* entry = find_entry(entries, selected);
    if (entry == nullptr)
        return false;
    for (const PaneSection& section : entry->pane.sections)
        for (const Row& row : section.rows) {
            const auto* write = std::get_if<body::Write>(&row.body);
            if (write == nullptr || row.module != wait.module || write->key != wait.key)
                continue;
            return write->secret ? !(*write == wait.before)
                                 : write->value == module::ui::tidied(write->tidy, wait.text);
        }
    return false;
}

void Inner::select(const EntryId& id) {
    close_sheet();
    const EntryId old = selected;
    selected = id;
    if (id == old && shown == id)
        return;
    end_edit();
    if (id.module != old.module || id.page != old.page) {
        saved_note.reset();
        pending_save.reset();
        pressed.reset();
    }
    refresh();
    scroll->scroller()->verticalScrollBar()->setValue(0);
    scroll->scroller()->horizontalScrollBar()->setValue(0);
    QAccessibleEvent changed(scroll, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

void Inner::select_module(std::string_view id) {
    if (const auto to = module_entry(entries, id))
        select(*to);
}

bool Inner::has_keyboard() const {
    const QWidget* focus = root->window() != nullptr ? root->window()->focusWidget() : nullptr;
    if (focus == nullptr || (focus != root && !root->isAncestorOf(focus)))
        return false;
    // A click hands its focus to the nearest widget that takes one, the
    // page's scroller: only a control the keys reached counts.
    if (const auto* control = dynamic_cast<const views::focusable::Focusable*>(focus))
        return control->flags().focused != 0;
    if (const auto* host = dynamic_cast<const layer::LayerHost*>(focus))
        return host->focus_ring_visible();
    return false;
}

void Inner::follow(const module::ui::Link& link) {
    const auto to = follow_target(entries, link);
    if (!to)
        return;
    const bool keyboard = has_keyboard();
    select(*to);
    if (keyboard && back->isVisible())
        back->setFocus(Qt::TabFocusReason);
}

bool Inner::go_back() {
    const auto to = back_target(entries, selected);
    if (!to)
        return false;
    const bool keyboard = has_keyboard();
    const EntryId old = selected;
    select(*to);
    if (old.module && keyboard)
        for (const ShelfViews& shelf : shelves)
            for (const TileViews& tile : shelf.tiles)
                if (tile.module == *old.module && tile.tile)
                    tile.tile->setFocus(Qt::TabFocusReason);
    return true;
}

void Inner::open_sheet(std::string sheet_title, std::vector<design::views::option_list::Opt> opts,
                       std::optional<std::size_t> chosen, std::function<void(std::size_t)> pick,
                       QWidget* anchor, std::optional<RowKey> from) {
    close_sheet();
    const std::weak_ptr<Inner> weak = me;
    sheet = std::make_unique<sheet::Sheet>(root, std::move(sheet_title), std::move(opts), chosen,
                                           std::move(pick), [weak] {
                                               if (const auto page = weak.lock())
                                                   page->close_sheet();
                                           });
    QWidget* span = anchor->parentWidget() != nullptr ? anchor->parentWidget() : anchor;
    const QRect row(span->mapTo(root, QPoint(0, 0)), span->size());
    const double c = std::max(scroll->width() - 40.0, 1.0);
    const double e = std::min(c, 360.0);
    const double left = scroll->x() + 20 + (c - e);
    sheet->place(QRectF(root->rect()), left, e, row.top(), row.bottom() + 1);
    sheet->focus();
    sheet->grow();
    sheet_anchor = anchor;
    sheet_from = std::move(from);
}

bool Inner::close_sheet() {
    if (!sheet)
        return false;
    // The keyboard goes back before the sheet hides: hidden, the row that
    // holds it would hand it along the tab chain to any control and scroll
    // there. The button that opened the sheet may have been rebuilt since:
    // then its row's new button takes it, else nothing does.
    QWidget* back_to = stands(sheet_anchor) ? sheet_anchor.data()
                       : sheet_from         ? view_of(*sheet_from)
                                            : nullptr;
    if (root->window() != nullptr && stands(back_to)) {
        back_to->setFocus(Qt::TabFocusReason);
    } else if (QWidget* focus = sheet->backdrop()->window()->focusWidget();
               focus != nullptr && sheet->backdrop()->isAncestorOf(focus)) {
        focus->clearFocus();
    }
    sheet->backdrop()->hide();
    closing = std::move(sheet);
    sheet_anchor.clear();
    sheet_from.reset();
    return true;
}

// Renders wait only for typing no commit has taken: a box that keeps the
// keyboard after Return must still see its module's answer at its row.
bool Inner::is_editing() const {
    bool editing = pocket_part && pocket_pane->is_editing();
    for (const RowBox& it : text_boxes(cards))
        editing = editing || it.box->uncommitted();
    return editing;
}

void Inner::end_edit() {
    if (pocket_part && pocket_pane->is_editing())
        pocket_pane->leave();
    std::vector<QPointer<design::views::text_box::TextBox>> typing;
    for (const RowBox& it : text_boxes(cards))
        if (it.box->editing())
            typing.emplace_back(it.box);
    for (const auto& box : typing)
        if (box) {
            box->text_view()->clearFocus();
            if (box)
                box->done();
        }
}

void Inner::restring(const i18n::Tr& next) {
    tr = next;
    words = words_of(next);
    shown = EntryId{};
    shelf_shapes.clear();
    stale = true;
    // The navigation's names are in the new language at once.
    if (const auto refreshed = on_refresh)
        refreshed();
}

void Inner::set_frame(const QRectF& frame) {
    close_sheet();
    root->setGeometry(frame.toAlignedRect());
    scroll->setGeometry(0, 0, std::max(static_cast<int>(frame.width()), 1),
                        static_cast<int>(frame.height()));
}

void Inner::retire(QWidget* view) {
    if (view == nullptr)
        return;
    // A view leaving with the keyboard lets go of it first: hidden, it would
    // hand it along the tab chain to any control (refresh gives it back to
    // the view that took its place).
    if (QWidget* focus = view->window()->focusWidget();
        focus != nullptr && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
    view->hide();
    view->setParent(nullptr);
    retired.emplace_back(view);
}

SettingsPage::SettingsPage(QWidget* parent) : inner_(std::make_shared<Inner>(parent)) {
    inner_->me = inner_;
    const std::weak_ptr<Inner> weak = inner_;
    inner_->back->set_action([weak] {
        if (const auto page = weak.lock())
            page->go_back();
    });
    inner_->scroll->set_changed([weak] {
        if (const auto page = weak.lock())
            page->layout_pane();
    });
    inner_->host_pocket_pane();
}

SettingsPage::~SettingsPage() {
    inner_->sheet.reset();
    inner_->closing.reset();
    inner_->cards.clear();
    inner_->shelves.clear();
    delete inner_->root_alive.data();
    for (const auto& view : inner_->retired)
        delete view.data();
    for (const auto& view : inner_->retired_before)
        delete view.data();
}

QWidget* SettingsPage::root() const {
    return inner_->root;
}
void SettingsPage::set_frame(const QRectF& frame) {
    inner_->set_frame(frame);
}
std::optional<module::ui::Page> SettingsPage::selected() const {
    if (!inner_->selected.has_page()) {
        // Nothing chosen yet: the first page the navigation lists.
        for (const NavItem& item : nav_items())
            if (!item.pages.empty())
                return item.pages.front().first;
        return std::nullopt;
    }
    return static_cast<module::ui::Page>(inner_->selected.page);
}
void SettingsPage::select(module::ui::Page page) {
    inner_->select(EntryId::of(page));
}
void SettingsPage::select_module(std::string_view id) {
    inner_->select_module(id);
}
// Before the first render the navigation lists every group's pages (but the
// conversation's and the ones reached from another page), so that the window
// offers them at once.
std::vector<NavItem> SettingsPage::nav_items() const {
    if (inner_->send)
        return nav_of(inner_->entries);
    const i18n::Tr& tr = *inner_->tr;
    std::vector<NavItem> items;
    const auto& table = group_table();
    for (std::size_t g = 1; g < table.size(); ++g) {
        NavItem item{tr.with_as(tr.address, table[g].key), {}, static_cast<std::uint8_t>(g)};
        for (const module::ui::Page page : table[g].pages)
            if (page != module::ui::Page::Memories && page != module::ui::Page::Licences)
                item.pages.emplace_back(page, tr.with_as(tr.address, page_key(page)));
        items.push_back(std::move(item));
    }
    return items;
}
void SettingsPage::set_on_refresh(std::function<void()> refresh) {
    inner_->on_refresh = std::move(refresh);
}
bool SettingsPage::sheet_open() const {
    return inner_->sheet != nullptr;
}
bool SettingsPage::close_sheet() {
    return inner_->close_sheet();
}
bool SettingsPage::go_back() {
    return inner_->go_back();
}
bool SettingsPage::is_editing() const {
    return inner_->is_editing();
}
void SettingsPage::end_edit() {
    inner_->end_edit();
}
std::vector<QWidget*> SettingsPage::tab_stops() const {
    return tab_order::reading(*inner_->scroll->document());
}
void SettingsPage::render(std::vector<Given> givens, Send poster) {
    inner_->render(std::move(givens), std::move(poster));
}
void SettingsPage::restring(const i18n::Tr& tr) {
    inner_->restring(tr);
}

}  // namespace quenlo::ui::settings_page
