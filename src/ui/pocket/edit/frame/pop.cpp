// The bar and the popovers: which popover is wanted, building, keeping or
// replacing its view at each layout, placing it over the grid, where the
// keyboard goes when one opens or closes, and what the picker's pick adds.

#include <QScrollBar>
#include <QWidget>
#include <utility>

#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/pocket/edit/bar/bar_state.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/bubble/bubble_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/frame.hpp"
#include "ui/pocket/edit/frame/parts.hpp"
#include "ui/pocket/edit/grid/grid_pop.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/popover/placement.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"

namespace quenlo::ui::pocket::edit {

namespace {

using popover::PopKind;
using popover::Wanted;

// Keeps what popover is wanted apart from the view that shows it. set_pop() changes the wish in
// pop_ and asks for a layout; make_pop() compares that wish with built_for_, then updates,
// rebuilds or closes the view, measures it and places it, growing the editor's size where needed.
// The callbacks given to the bar and the popovers hold weak handles and send their edits through
// send_with(), while picked() turns the picker's answer into one edit. The helper type here joins
// several lambdas into one visitor, so each kind of view gets its own branch.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

void place_in(QWidget* child, const QRectF& r) {
    design::views::place(child, r.topLeft(), r.size());
}

// Top and Right carry one number, Cell two. Cell leaves the switch for the final return, so Cell
// with 2 and 1 becomes cell(2, 1) while Top with 2 becomes top(2).
picker::Target to_picker(const popover::Target& t) {
    switch (t.kind) {
        case popover::Target::Kind::Top:
            return picker::Target::top(t.first);
        case popover::Target::Kind::Right:
            return picker::Target::right(t.first);
        case popover::Target::Kind::Cell:
            break;
    }
    return picker::Target::cell(t.first, t.second);
}

}  // namespace

// The second lambda serves the three pointer kinds alike and gives null for an empty pointer. An
// Open with no view yet picks the first, since an exact non-template match wins over a generic
// one.
QWidget* EditFrame::Open::root() const {
    return std::visit(Overloaded{
                          [](std::monostate) -> QWidget* { return nullptr; },
                          [](const auto& v) -> QWidget* { return v ? v->root() : nullptr; },
                      },
                      view);
}

QWidget* EditFrame::open_view() const {
    return open_ ? open_->root() : nullptr;
}

design::views::button::PebbleButton* EditFrame::done_button() const {
    return bar_ ? bar_->done() : nullptr;
}

void EditFrame::make_bar() {
    const auto weak = me();
    // Wraps an action so that it runs only while the frame exists, and keeps the frame alive until
    // it returns. The frame owns the bar, so a strong handle stored in the bar's calls would keep
    // both alive for good.
    const auto call = [weak](auto f) {
        return [weak, f] {
            if (const auto self = weak.lock()) {
                f(*self);
            }
        };
    };
    bar::BarCalls calls;
    calls.done = [weak] {
        // Done ends editing: the frame stays alive through its own end.
        if (const auto self = weak.lock()) {
            self->end();
        }
    };
    calls.grid = call([](EditFrame& f) { f.set_pop(popover::toggled(f.pop_, Wanted::grid())); });
    // The current pocket is read when the tool is pressed, not when the bar is built, so the edit
    // goes to the pocket shown at that moment.
    calls.tidy = call(
        [](EditFrame& f) { f.send_with(PocketEdit::Tidy{current_of(f.model_.data())}, true); });
    calls.undo = call([](EditFrame& f) { f.undo(); });
    calls.reset = call([](EditFrame& f) { f.reset(); });
    calls.help = call([](EditFrame& f) { f.set_pop(popover::toggled(f.pop_, Wanted::keys())); });
    calls.pick = [weak](std::size_t i) {
        const auto self = weak.lock();
        // A pick of the pocket already shown, or one the model finds too soon, is dropped before
        // anything closes.
        if (!self || self->model_.too_soon(self->now()) || i == current_of(self->model_.data())) {
            return;
        }
        // The popover closes first, since its slot or place belongs to the pocket being left.
        self->set_pop(std::nullopt);
        self->send_with(PocketEdit::Profile{i}, true);
    };
    calls.rename = [weak](std::size_t i) {
        if (const auto self = weak.lock()) {
            self->start_rename(i);
        }
    };
    calls.new_pocket = call([](EditFrame& f) { f.new_pocket(); });
    auto made = std::make_unique<bar::BarView>(
        over_, words_->bar,
        bar::bar_state(model_, words_->texts, words_->bar, notice_time.has_value(), name_capped_),
        std::move(calls));
    made->root()->show();
    // The old bar may be running one of its own presses: its views go later.
    bar_ = std::move(made);
}

void EditFrame::refresh_bar() {
    if (ended_) {
        return;
    }
    const bar::BarState state =
        bar::bar_state(model_, words_->texts, words_->bar, notice_time.has_value(), name_capped_);
    // With the same names the bar is changed in place, which keeps its pills and a rename box
    // standing among them. Changed names need a new bar, as the pills are made for them.
    if (bar_ && bar_->state().names == state.names) {
        const double before = bar_->height();
        bar_->set(state);
        // The bar laid itself out again; when it grew or shrank, the editor
        // makes room for it.
        if (bar_->height() != before) {
            relayout();
        }
        return;
    }
    const bool renaming = rename_box_ != nullptr;
    make_bar();
    // The rename box was made inside the old bar's content, so the rename ends with the swap.
    // keep_rename() takes the typed text along instead of dropping it.
    if (renaming) {
        keep_rename();
    }
}

void EditFrame::pulse_done() {
    // Counted even when there is no bar to show it on.
    ++pulses_;
    if (!bar_) {
        return;
    }
    // With reduced motion the halo flashes; otherwise the button itself pulses.
    if (design::motion::reduced()) {
        look::play_flash(bar_->halo()->root());
    } else {
        look::play_pulse(bar_->done()->root());
    }
}

void EditFrame::close_open() {
    // The keyboard is taken off a widget inside the popover before that widget goes, so the focus
    // does not pass to some neighbour on its own.
    if (open_ && open_->root() != nullptr && over_ != nullptr && over_->window() != nullptr &&
        open_->root()->isAncestorOf(over_->window()->focusWidget())) {
        over_->window()->focusWidget()->clearFocus();
    }
    open_.reset();
    help_.reset();
    // With no record of what was built, the next make_pop() cannot mistake a closed popover for
    // one it may keep.
    built_for_.reset();
}

void EditFrame::set_pop(std::optional<Wanted> wanted) {
    if (popover::changes_nothing(pop_, wanted)) {
        return;
    }
    const std::optional<Wanted> was = std::exchange(pop_, wanted);
    page_ = 0;
    QWidget* window = over_ != nullptr ? over_->window() : nullptr;
    // Goes back to the remembered place if it can still take the keyboard; otherwise no widget
    // keeps it.
    const auto restore_focus = [&] {
        if (focus_ && has_focus(*focus_)) {
            focus_on(*focus_);
        } else if (window != nullptr && window->focusWidget() != nullptr) {
            window->focusWidget()->clearFocus();
        }
    };
    if (was && was->kind == PopKind::Picker) {
        // Asked before the layout, because the layout closes the picker and the answer would be
        // lost.
        const bool in_picker = open_ && open_->root() != nullptr && window != nullptr &&
                               open_->root()->isAncestorOf(window->focusWidget());
        relayout();
        // A picker opened from the keyboard gives the keyboard back to where it was. One opened
        // otherwise only lets go of the focus, and only if the focus was inside it.
        if (picker_by_keys_) {
            restore_focus();
        } else if (in_picker && window != nullptr && window->focusWidget() != nullptr) {
            window->focusWidget()->clearFocus();
        }
    } else {
        relayout();
    }
    // Read after the layout, which fills open_. The help card lives in help_, so it leaves here
    // without being given the focus.
    if (!pop_ || !open_) {
        return;
    }
    if (auto* p = std::get_if<std::shared_ptr<picker::PickerView>>(&open_->view); p && *p) {
        (*p)->focus();
        return;
    }
    if (QWidget* root = open_->root()) {
        // Takes the first visible child that the Tab key can reach; a popover with none leaves the
        // focus where it was.
        for (QWidget* child : root->findChildren<QWidget*>()) {
            if (child->isVisible() && (child->focusPolicy() & Qt::TabFocus) != 0) {
                child->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

// Both sizes come in as the editor's own and go out enlarged if the popover needs more room, so
// the caller must use them after the call.
void EditFrame::make_pop(double& width, double& height) {
    if (!pop_) {
        close_open();
        return;
    }
    const Wanted wanted = *pop_;
    const EditData& data = model_.data();
    const popover::Keep keep = popover::keep_or_rebuild(built_for_, wanted, page_, data.pocket);
    const auto weak = me();
    const auto close = [weak] {
        if (const auto self = weak.lock()) {
            self->set_pop(std::nullopt);
        }
    };
    const auto send = [weak](PocketEdit e) {
        if (const auto self = weak.lock()) {
            self->send_with(e, true);
        }
    };
    // Only the picker takes new data into a standing view; other kinds are left as they are on
    // this path.
    if (keep == popover::Keep::Update) {
        if (open_) {
            if (auto* p = std::get_if<std::shared_ptr<picker::PickerView>>(&open_->view); p && *p) {
                (*p)->update(data);
            }
        }
    } else if (keep == popover::Keep::Rebuild || (!open_ && !help_)) {
        // A grid popover built anew after one of its own edits keeps where
        // its page was scrolled to.
        if (open_ && wanted.kind == PopKind::Grid) {
            if (auto* g = std::get_if<std::unique_ptr<grid::GridPop>>(&open_->view); g && *g) {
                grid_scrolled_ = (*g)->scroll()->scroller()->verticalScrollBar()->value();
            }
        }
        close_open();
        switch (wanted.kind) {
            case PopKind::Keys:
                help_ = std::make_unique<design::views::key_help::HelpView>(
                    over_, words_->keys_title, words_->key_lines, close);
                help_->card()->show();
                break;
            case PopKind::Grid:
                open_ = std::make_unique<Open>();
                open_->view = std::make_unique<grid::GridPop>(over_, data, words_->texts,
                                                              words_->grid, send, close);
                break;
            case PopKind::Bubble: {
                bubble::BubbleCalls calls;
                calls.send = send;
                // A new page is only noted and a layout asked for. built_for_ still holds the old
                // page, so the next make_pop() can see the difference and rebuild.
                calls.page = [weak](bubble::Page page) {
                    if (const auto self = weak.lock()) {
                        self->page_ = static_cast<std::uint8_t>(page);
                        self->relayout();
                    }
                };
                calls.settings = [weak](std::string_view module) {
                    if (const auto self = weak.lock(); self && self->handlers_.open_module) {
                        self->handlers_.open_module(module);
                    }
                };
                calls.close = close;
                open_ = std::make_unique<Open>();
                open_->view = std::make_unique<bubble::BubbleView>(
                    over_, data, words_->bubble, wanted.slot, static_cast<bubble::Page>(page_),
                    std::move(calls));
                break;
            }
            case PopKind::Picker: {
                const mp::Profile& shown = profile_of(data);
                // The place's column and row, worked out from the grid's column count, go into the
                // words the picker shows for it.
                const mp::At at = wanted.target.cell(shown.grid.columns);
                open_ = std::make_unique<Open>();
                open_->view = picker::PickerView::make(
                    over_, to_picker(wanted.target), place_of(words_->texts, at.column, at.row),
                    data, words_->picker,
                    [weak](picker::Pick p) {
                        if (const auto self = weak.lock()) {
                            self->picked(std::move(p));
                        }
                    },
                    close);
                break;
            }
        }
        // Recorded only after building, since close_open() above clears it. Without it each layout
        // would have nothing to compare with.
        built_for_ = popover::BuiltFor{wanted, page_, data.pocket};
    }

    // Placing, top-down over the editor.
    const double limit = popover::width_limit(width);
    QRectF rect;
    QWidget* root = nullptr;
    if (help_) {
        const QSizeF size = help_->fit(width, height);
        rect = {0, 0, size.width(), size.height()};
        root = help_->card();
    } else if (open_) {
        root = open_->root();
        // The rectangle the popover belongs to: the ask field or the card for a bubble, the "+"
        // place for a picker. When none matches, the whole editor stands in, so placing still has
        // something to work from.
        const auto anchor = [&]() -> QRectF {
            if (wanted.kind == PopKind::Bubble) {
                if (wanted.slot == popover::ASK_FIELD_SLOT) {
                    if (field_rect_) {
                        return down(*field_rect_);
                    }
                } else {
                    for (const auto& [slot, r] : card_frames_) {
                        if (slot == wanted.slot) {
                            return down(r);
                        }
                    }
                }
            }
            if (wanted.kind == PopKind::Picker) {
                for (const auto& [target, r] : spots_) {
                    if (to_popover(target).same(wanted.target)) {
                        return down(r);
                    }
                }
            }
            return {0, 0, width, height};
        }();
        std::visit(Overloaded{
                       [](std::monostate) {},
                       [&](const std::unique_ptr<grid::GridPop>& g) {
                           const QSizeF size = g->fit(limit, height);
                           // The tool's x in the bar, its frame's being in widget space.
                           const double tool_x = bar_ ? bar_->grid_tool()->frame().x() -
                                                            design::views::View::child_origin().x()
                                                      : 0;
                           // The backdrop's top edge, top-down: just under the bar.
                           const double below_bar =
                               down({0, 0, width, 0}).y() - backdrop_->size().height();
                           rect = popover::place_grid(tool_x, below_bar, size, width);
                       },
                       [&](const std::unique_ptr<bubble::BubbleView>& b) {
                           rect = popover::place_bubble(anchor, width, height, [&](QSizeF lim) {
                               return b->fit(lim.width(), lim.height());
                           });
                       },
                       [&](const std::shared_ptr<picker::PickerView>& p) {
                           // Three tiles a row need more room than a bubble: beside
                           // the place where there is room, bottoms aligned, else
                           // over the editor, which grows to hold it.
                           const double w = picker::READABLE_WIDTH;
                           const QSizeF size(w, p->fitted(w, 600));
                           // Say the gap is 8 and the picker 300 wide: a place ending at x 400
                           // needs an editor of at least 708 to have it on the right. In a
                           // narrower one the picker starts 308 left of the place's left edge, and
                           // clamping then corrects a start outside the editor.
                           const bool right = anchor.right() + popover::BUBBLE_GAP + w <= width;
                           const double x = right ? anchor.right() + popover::BUBBLE_GAP
                                                  : anchor.left() - popover::BUBBLE_GAP - w;
                           // The bounds are at least as large as the picker, so clamping has room
                           // for it even in a smaller editor.
                           rect = popover::clamped({x, anchor.bottom() - size.height()}, size,
                                                   std::max(width, w),
                                                   std::max(height, size.height()));
                           // The editor widens to the picker's right edge; the height follows
                           // below, for each kind of popover.
                           width = std::max(width, rect.right());
                           p->lay_content(rect.size());
                           p->apply(rect, 1, 1);
                       },
                   },
                   open_->view);
    }
    if (root == nullptr) {
        return;
    }
    place_in(root, rect);
    root->show();
    root->raise();
    // Shown, its page knows how far it scrolls.
    if (const std::optional<int> scrolled = std::exchange(grid_scrolled_, std::nullopt)) {
        if (auto* g = open_ ? std::get_if<std::unique_ptr<grid::GridPop>>(&open_->view) : nullptr;
            g && *g) {
            (*g)->scroll()->scroller()->verticalScrollBar()->setValue(*scrolled);
        }
    }
    // A popover ending at 640 in an editor 600 high makes it 640 high; one that fits changes
    // nothing.
    height = std::max(height, rect.bottom());
    occupied_.push_back(rect);
}

void EditFrame::picked(picker::Pick pick) {
    // A pick that arrives after the picker was closed or replaced has no place to go to and is
    // dropped.
    if (!pop_ || pop_->kind != PopKind::Picker) {
        return;
    }
    // Copied out, because clearing pop_ below would take the target with it.
    const popover::Target target = pop_->target;
    QWidget* window = over_ != nullptr ? over_->window() : nullptr;
    if (open_ && open_->root() != nullptr && window != nullptr &&
        open_->root()->isAncestorOf(window->focusWidget())) {
        window->focusWidget()->clearFocus();
    }
    const EditData& data = model_.data();
    const mp::Profile& shown = profile_of(data);
    // Either a chat card or the ask field counts as having a chat.
    const bool has_chat = shown.chat().has_value() || shown.ask_field;
    // Cleared directly, not through set_pop(), which would lay out and move the focus before the
    // edit is sent.
    pop_.reset();
    const std::size_t current = current_of(data);
    const picker::PutAt at = picker::put_at(to_picker(target), shown.grid.columns);
    std::visit(
        Overloaded{
            [&](const picker::PickChat&) {
                // The first chat turns on the ask field and ignores the chosen place. Only a
                // pocket that already has a chat gets a chat card there.
                if (!has_chat) {
                    send_with(PocketEdit::AskField{current, true}, true);
                } else {
                    send_with(
                        PocketEdit::Put{current, mp::CardId::chat(), at.at, room_of(data), at.grow},
                        true);
                }
            },
            [&](const picker::PickChoice&) {
                send_with(
                    PocketEdit::Put{current, mp::CardId::choice(), at.at, room_of(data), at.grow},
                    true);
            },
            [&](const picker::PickCard& c) {
                send_with(PocketEdit::Put{current, c.card, at.at, room_of(data), at.grow}, true);
            },
        },
        pick);
    // Asked for last, so that this layout finds both the edit sent and the picker no longer
    // wanted, and closes its view.
    relayout();
}

}  // namespace quenlo::ui::pocket::edit
