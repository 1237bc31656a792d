/*
 * Builds, updates, places and gives up the one widget behind a panel block. make_block() first
 * tries the kinds in own_view() and hands the rest to blocks::make(). From then on kind_ decides
 * whether an update is let through, and place_block() asks for the view's class to treat text
 * boxes and notes in their own way. view_ is null after a move, or when neither maker gave a view,
 * so the code checks it before use.
 */
#include "ui/pocket/panel/block_view.hpp"

#include <algorithm>
#include <utility>

#include "ui/layer/layer_host.hpp"
#include "ui/pocket/note/note_view.hpp"
#include "ui/pocket/panel/kinds.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

namespace block = module::ui::block;

// The panel's own kinds and the note; null for the kinds drawn in blocks/.
blocks::BlockView* own_view(QWidget* c, const module::ui::Block& b) {
    return std::visit(
        [c](const auto& p) -> blocks::BlockView* {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, block::TextBox>) {
                return new TextBoxBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Rows>) {
                return new RowsBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Facts>) {
                return new FactsBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Heading>) {
                return new HeadingBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Figure>) {
                return new FigureBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Actions>) {
                return new ActionsBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Text>) {
                return new TextBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Hint>) {
                return new HintBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Choice>) {
                return new ChoiceBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Toggle>) {
                return new ToggleBlock(c, p);
            } else if constexpr (std::is_same_v<T, block::Note>) {
                return new note_sheet::NoteView(c, p);
            } else {
                // Null sends make_block() on to blocks::make(), where a kind without a branch
                // above ends up.
                return nullptr;
            }
        },
        b);
}

}  // namespace

BlockView::~BlockView() {
    if (view_ != nullptr) {
        layer::LayerHost::retire(view_);
    }
}

// Emptying the source keeps a single owner; otherwise both destructors would retire the same
// widget.
BlockView::BlockView(BlockView&& other) noexcept
    : kind_(other.kind_), view_(std::exchange(other.view_, nullptr)) {}

BlockView& BlockView::operator=(BlockView&& other) noexcept {
    // Without this check, moving a view onto itself would retire the widget and then go on
    // pointing at it.
    if (this != &other) {
        if (view_ != nullptr) {
            layer::LayerHost::retire(view_);
        }
        kind_ = other.kind_;
        view_ = std::exchange(other.view_, nullptr);
    }
    return *this;
}

void BlockView::update(const module::ui::Block& b, const Context& context) {
    if (view_ != nullptr && kind_of(b) == kind_) {
        view_->update(b, context);
    }
}

std::vector<QWidget*> BlockView::views() const {
    if (view_ == nullptr) {
        return {};
    }
    return {view_};
}

bool BlockView::has_lines() const {
    switch (kind_) {
        case Kind::Rows:
        case Kind::Meters:
        case Kind::Shares:
        case Kind::Sentences:
        case Kind::Busiest:
        case Kind::Checks:
            return true;
        default:
            return false;
    }
}

std::vector<double> BlockView::line_ends() const {
    if (view_ == nullptr) {
        return {};
    }
    return view_->line_ends();
}

BlockView make_block(QWidget* container, const module::ui::Block& b, const Context& context) {
    blocks::BlockView* view = own_view(container, b);
    if (view != nullptr) {
        // The constructors in own_view() get no context, so this first update is what hands it
        // over; blocks::make() takes it directly.
        view->update(b, context);
    } else {
        view = blocks::make(container, b, context);
    }
    if (view != nullptr) {
        // In Qt a child added to a parent that is already on screen stays hidden until it is
        // shown.
        view->show();
    }
    return {kind_of(b), view};
}

double place_block(BlockView& v, double x, double y, double width, double extra) {
    blocks::BlockView* view = v.view();
    if (view == nullptr) {
        return 0;
    }
    if (auto* box = v.as<TextBoxBlock>()) {
        // Set before place(), which adds it to the box's height in the same pass.
        box->set_extra(extra);
    }
    if (auto* note = v.as<note_sheet::NoteView>()) {
        return note->place_sheet(width, std::max(note->size().height(), 1.0));
    }
    return view->place(x, y, width);
}

}  // namespace quenlo::ui::pocket::panel
