/*
 * Fills one card with a stack of pieces, each a single view or a Choice, which pairs a settings
 * row with a separate button showing the current option. Adding a piece gives the index by which
 * it is later shown or hidden, valid until the block is cleared. Neither adding nor hiding moves
 * anything: `fit` has to run afterwards, which measures the pieces, has layout::block place them,
 * sets their frames and the card's, and returns the height used. Cleared views are hidden at once
 * but kept until the next clear.
 */
#include "ui/detail/settings/pocket_pane/block.hpp"

#include "ui/design/icons.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/detail/settings/pocket_pane/pane_layout.hpp"

namespace quenlo::ui::pocket_editor {

namespace {

namespace views = design::views;
using views::settings_row::SettingsRow;

constexpr double CHOICE_HEIGHT = 28;

QRectF q(const layout::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// A place in the card's content, in its content widget, which reaches past
// it for the rings along the card's inner edge.
QRectF in_card(const layout::Rect& r) {
    return q(r).translated(views::card::CardContent::origin());
}

}  // namespace

std::shared_ptr<Choice> Choice::make(QWidget* parent, std::string title,
                                     std::function<void(std::size_t)> picked) {
    auto c = std::make_shared<Choice>();
    c->title = title;
    // The row is made without a control. The button is its sibling under the same parent, so the
    // block can place the two separately.
    c->row = SettingsRow::make(parent, title, "", nullptr);
    c->button = views::button::PebbleButton::small(parent, "", std::nullopt, title);
    c->button->on_surface = true;
    c->button->trailing_icon = design::icons::Icon::MoreBelow;
    c->button->rebuild();
    c->button->set_size({c->button->fitting_width(), CHOICE_HEIGHT});
    // Shared, so that a copy of the pointer held elsewhere, as by an open sheet, keeps the
    // function alive after the choice is gone.
    c->picked = std::make_shared<const std::function<void(std::size_t)>>(std::move(picked));
    return c;
}

void Choice::set(std::vector<design::views::option_list::Opt> next,
                 std::optional<std::size_t> choice) {
    // Copied out before `next` is moved from below. No choice, or an index past the end, shows an
    // empty title.
    const std::string shown = choice && *choice < next.size() ? next[*choice].title : std::string();
    if (button) {
        button->set_content({shown, std::nullopt, std::nullopt});
        button->set_spoken(title + ", " + shown);
        // The width follows the new text, so the block should be fitted again after this.
        button->set_size({button->fitting_width(), CHOICE_HEIGHT});
    }
    options = std::move(next);
    chosen = choice;
}

// The 1 x 1 frame is a placeholder until the first `fit`.
Block::Block(QWidget* parent, int seed) : card_(views::card::make(parent, {0, 0, 1, 1}, seed)) {}

// A piece starts out shown. A Choice given here must not be null, because the visits below read
// through it unchecked.
std::size_t Block::add(Piece piece) {
    pieces_.emplace_back(std::move(piece), true);
    return pieces_.size() - 1;
}

void Block::set_shown(std::size_t index, bool shown) {
    if (index >= pieces_.size())
        return;
    // This flag is what `fit` goes by; the visibility set below does not by itself close the gap
    // the piece leaves.
    pieces_[index].second = shown;
    std::visit(
        [shown](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::shared_ptr<Choice>>) {
                if (p->row)
                    p->row->setVisible(shown);
                if (p->button)
                    p->button->setVisible(shown);
            } else if (p) {
                p->setVisible(shown);
            }
        },
        pieces_[index].first);
}

// Deletes what the previous clear retired, then retires the present pieces. A button whose own
// callback leads here therefore still exists when that callback returns.
void Block::clear() {
    for (const auto& view : retired_)
        if (view)
            view->deleteLater();
    retired_.clear();
    for (auto& [piece, shown] : pieces_) {
        std::visit(
            [this](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, std::shared_ptr<Choice>>) {
                    for (QWidget* view : {static_cast<QWidget*>(p->row.data()),
                                          static_cast<QWidget*>(p->button.data())})
                        if (view != nullptr) {
                            view->hide();
                            retired_.emplace_back(view);
                        }
                } else if (p) {
                    p->hide();
                    retired_.emplace_back(p.data());
                }
            },
            piece);
    }
    pieces_.clear();
}

double Block::fit(double width, QPointF origin) {
    std::vector<layout::PieceIn> ins;
    for (const auto& [piece, shown] : pieces_) {
        layout::PieceIn in;
        // Hidden pieces are passed on too, marked as such, so that out.pieces[i] belongs to
        // pieces_[i].
        in.shown = shown;
        std::visit(
            [&in](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, std::shared_ptr<Choice>>) {
                    const QPointer<SettingsRow> row = p->row;
                    // The guarded pointer turns null when Qt deletes the row, which then measures
                    // 0 instead of being read.
                    in.fit = [row](double w) { return row ? row->fit(w) : 0.0; };
                    if (p->button)
                        in.button =
                            layout::Size{p->button->size().width(), p->button->size().height()};
                } else {
                    in.fit = [row = p](double w) { return row ? row->fit(w) : 0.0; };
                }
            },
            piece);
        ins.push_back(std::move(in));
    }
    const layout::BlockOut out = layout::block(ins, width);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i].second)
            continue;
        const layout::PieceOut& placed = out.pieces[i];
        std::visit(
            [&placed](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, std::shared_ptr<Choice>>) {
                    if (p->row)
                        p->row->set_frame(in_card(placed.row));
                    if (p->button && placed.button)
                        p->button->set_frame(in_card(*placed.button));
                } else if (p) {
                    p->set_frame(in_card(placed.row));
                }
            },
            pieces_[i].first);
    }
    // Only the card's frame is shifted by `origin`; the pieces were placed in the coordinates of
    // its content.
    card_.pebble->set_frame(q(out.card).translated(origin));
    return out.height;
}

void Block::set_visible(bool visible) {
    // The pieces' own flags are untouched, so those hidden one by one stay hidden when the block
    // returns.
    card_.pebble->setVisible(visible);
}

}  // namespace quenlo::ui::pocket_editor
