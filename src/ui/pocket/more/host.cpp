#include "ui/pocket/more/host.hpp"

#include <variant>

#include "ui/pocket/blocks/block_view.hpp"
#include "ui/pocket/panel/actions.hpp"

namespace quenlo::ui::pocket::more {

namespace {

namespace block = module::ui::block;

// Nothing is sent from the more part: a context without a send callback.
panel::Context read_only_context() {
    return {};
}

}  // namespace

bool has_view(const module::ui::Block& b) {
    // The text-like kinds are the panel's own views, not hosted here.
    return !(std::holds_alternative<block::Rows>(b) || std::holds_alternative<block::Facts>(b) ||
             std::holds_alternative<block::Heading>(b) || std::holds_alternative<block::Text>(b) ||
             std::holds_alternative<block::Hint>(b) || std::holds_alternative<block::Note>(b) ||
             std::holds_alternative<block::TextBox>(b) ||
             std::holds_alternative<block::Figure>(b) ||
             std::holds_alternative<block::Actions>(b) ||
             std::holds_alternative<block::Choice>(b) || std::holds_alternative<block::Toggle>(b));
}

blocks::BlockView* make_view(QWidget* container, const module::ui::Block& b) {
    return has_view(b) ? blocks::make(container, b, read_only_context()) : nullptr;
}

void update_view(blocks::BlockView& view, const module::ui::Block& b) {
    view.update(b, read_only_context());
}

}  // namespace quenlo::ui::pocket::more
