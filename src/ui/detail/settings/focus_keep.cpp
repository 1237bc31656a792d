// The keyboard on the settings page across rebuilds: a refresh that builds
// a row's views anew takes the focus off the old ones before they leave (a
// hidden focus holder would hand it along the tab chain to any control and
// scroll there) and gives it to the same row's new view once the pane is
// laid out. A button whose press makes its module show a text box in its
// stead (Edit) hands the keyboard to that box.

#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/detail/settings/inner.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::settings_page {

namespace {

bool holds(const QWidget* view, const QWidget* focus) {
    return view != nullptr && focus != nullptr && (view == focus || view->isAncestorOf(focus));
}

// The parts of a view that take the keyboard, in the order they were made.
std::vector<QWidget*> parts_of(const QWidget& view) {
    std::vector<QWidget*> parts;
    for (QWidget* child : view.findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) != 0)
            parts.push_back(child);
    return parts;
}

// Where the keyboard lands on a row: its live control (or the first part of
// it that takes the keyboard), else its first button.
QWidget* first_stop(const RowViews& row) {
    if (row.control) {
        if ((row.control->focusPolicy() & Qt::TabFocus) != 0)
            return row.control;
        if (const std::vector<QWidget*> parts = parts_of(*row.control); !parts.empty())
            return parts.front();
    }
    return row.buttons.empty() ? nullptr : row.buttons.front().data();
}

std::optional<std::size_t> part_holding(const QWidget& view, const QWidget* focus) {
    const std::vector<QWidget*> parts = parts_of(view);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (holds(parts[i], focus))
            return i;
    return std::nullopt;
}

}  // namespace

QWidget* Inner::focus_in_page() const {
    QWidget* focus = root->window() != nullptr ? root->window()->focusWidget() : nullptr;
    return holds(root, focus) ? focus : nullptr;
}

bool Inner::stands(const QWidget* view) const {
    return view != nullptr && root->isAncestorOf(view) && view->isVisibleTo(root);
}

std::optional<HeldFocus> Inner::held_focus() const {
    const QWidget* focus = focus_in_page();
    if (focus == nullptr)
        return std::nullopt;
    const auto* host = dynamic_cast<const layer::LayerHost*>(focus);
    const bool ring = host != nullptr && host->focus_ring_visible();
    for (std::size_t c = 0; c < cards.size(); ++c)
        for (std::size_t r = 0; r < cards[c].rows.size(); ++r) {
            const RowViews& row = cards[c].rows[r];
            if (holds(row.control, focus))
                if (const auto key = key_of(row.row.body))
                    return HeldFocus{
                        {row.row.module, *key},
                        row.control == focus ? std::nullopt : part_holding(*row.control, focus),
                        ring,
                        c,
                        r};
            for (std::size_t b = 0; b < row.buttons.size() && b < row.row.buttons.size(); ++b)
                if (holds(row.buttons[b], focus))
                    return HeldFocus{
                        {row.row.module, row.row.buttons[b].first}, std::nullopt, ring, c, r};
        }
    return std::nullopt;
}

QWidget* Inner::view_of(const RowKey& wanted) const {
    for (const CardViews& card : cards)
        for (const RowViews& row : card.rows) {
            if (row.row.module != wanted.module)
                continue;
            if (key_of(row.row.body) == wanted.key && row.control)
                return row.control;
            for (std::size_t b = 0; b < row.buttons.size() && b < row.row.buttons.size(); ++b)
                if (row.row.buttons[b].first == wanted.key && row.buttons[b])
                    return row.buttons[b];
        }
    return nullptr;
}

void Inner::keep_focus(const std::optional<HeldFocus>& held) {
    if (!held || focus_in_page() != nullptr || root->window() == nullptr)
        return;
    QWidget* again = view_of(held->row);
    if (again != nullptr && held->part) {
        const std::vector<QWidget*> parts = parts_of(*again);
        again = *held->part < parts.size() ? parts[*held->part] : nullptr;
    }
    // Its row gone (a rewrite box its commit closed, a row a button took
    // away), the keyboard stays where it was: on the row that stands there.
    if (again == nullptr && held->card < cards.size() && held->line < cards[held->card].rows.size())
        again = first_stop(cards[held->card].rows[held->line]);
    if (stands(again))
        again->setFocus(held->ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

std::vector<RowBox> text_boxes(const std::vector<CardViews>& cards) {
    std::vector<RowBox> out;
    for (const CardViews& card : cards)
        for (const RowViews& row : card.rows)
            if (row.live == layout::Live::TextBox && row.control)
                out.push_back(
                    {&row, static_cast<design::views::text_box::TextBox*>(row.control.data())});
    return out;
}

void Inner::note_press(RowKey button) {
    Pressed now{std::move(button), {}};
    for (const RowBox& it : text_boxes(cards))
        if (const auto key = key_of(it.row->row.body))
            now.boxes.push_back({it.row->row.module, *key});
    pressed = std::move(now);
}

void Inner::follow_press() {
    if (!pressed || stands(view_of(pressed->row)))
        return;
    const Pressed was = *std::exchange(pressed, std::nullopt);
    design::views::text_box::TextBox* brought = nullptr;
    for (const RowBox& it : text_boxes(cards)) {
        const auto key = key_of(it.row->row.body);
        if (key && stands(it.box) &&
            std::ranges::find(was.boxes, RowKey{it.row->row.module, *key}) == was.boxes.end()) {
            brought = it.box;
            break;
        }
    }
    if (brought == nullptr || root->window() == nullptr)
        return;
    brought->focus();
    scroll->scroller()->ensureWidgetVisible(brought, 0, 0);
}

}  // namespace quenlo::ui::settings_page
