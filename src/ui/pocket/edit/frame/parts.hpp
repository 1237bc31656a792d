#pragma once
// The editor's inner parts shared by its source files: the start screen of
// an empty pocket and the popover that is open.

#include <memory>
#include <variant>

#include "ui/pocket/edit/frame/frame.hpp"

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::option_list {
class OptionList;
}
namespace quenlo::ui::pocket::edit::bubble {
class BubbleView;
}
namespace quenlo::ui::pocket::edit::grid {
class GridPop;
}
namespace quenlo::ui::pocket::edit::picker {
class PickerView;
}

namespace quenlo::ui::pocket::edit {

struct EditFrame::Start {
    spot::EditSpot* plus = nullptr;
    std::unique_ptr<design::views::option_list::OptionList> templates;
    design::views::paragraph::Paragraph* title = nullptr;
    design::views::paragraph::Paragraph* note = nullptr;
    double width = 0;
    double height = 0;
    double gap = 0;
    double list = 0;  // the templates' height
    ~Start();
};

struct EditFrame::Open {
    std::variant<std::monostate, std::shared_ptr<picker::PickerView>,
                 std::unique_ptr<bubble::BubbleView>, std::unique_ptr<grid::GridPop>>
        view;
    [[nodiscard]] QWidget* root() const;
};

// The three spellings of a "+" place the editor's parts use.
[[nodiscard]] popover::Target to_popover(const cells::Target& t);
[[nodiscard]] cells::Target from_popover(const popover::Target& t);

}  // namespace quenlo::ui::pocket::edit
