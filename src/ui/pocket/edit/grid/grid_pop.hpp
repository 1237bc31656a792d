#pragma once
// The popover in which the user changes the grid of the pocket being edited:
// how it grows (free or fixed), a new layout from a template, or one column
// or row more or less. It tells beforehand what a choice would take out, which
// templates this screen cannot hold or need the brain, and how big a grid
// this screen holds. It changes nothing itself: every choice sends one edit,
// and the editor builds a new popover from the new data.
//
//   grid::GridPop pop(over, model.data(), texts, words, send, close);
//   const QSizeF size = pop.fit(popover::width_limit(width), height);
//   pop.root()->... placed by popover::place_grid

#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/edit.hpp"
#include "ui/pocket/edit/grid/grid_words.hpp"
#include "ui/pocket/edit/texts.hpp"
#include "ui/pocket_editing.hpp"

class QWidget;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::page_scroll {
class PageScroll;
}
namespace quenlo::ui::design::views::settings_row {
class SettingsRow;
}
namespace quenlo::ui::design::views::option_list {
class OptionList;
}
namespace quenlo::ui::pocket::edit::popover {
class PopShell;
}
namespace quenlo::ui::pocket::edit::stepper {
class Stepper;
}

namespace quenlo::ui::pocket::edit::grid {

class GridPop {
  public:
    using Send = std::function<void(module::pocket::edit::PocketEdit)>;
    GridPop(QWidget* parent, const EditData& data, const EditTexts& texts, const GridWords& words,
            Send send, std::function<void()> close);
    ~GridPop();
    GridPop(const GridPop&) = delete;
    GridPop& operator=(const GridPop&) = delete;

    // Lays the popover out for the width and the height available; the page
    // scrolls when less than its content fits (never less than 200 points
    // tall unless the content is shorter). Gives the popover's size.
    QSizeF fit(double width, double available);

    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] popover::PopShell& shell() const { return *shell_; }
    [[nodiscard]] design::views::option_list::OptionList& modes() const { return *modes_; }
    [[nodiscard]] design::views::option_list::OptionList& template_list() const {
        return *templates_;
    }
    [[nodiscard]] stepper::Stepper& columns() const { return *columns_; }
    [[nodiscard]] stepper::Stepper& rows() const { return *rows_; }
    [[nodiscard]] const std::vector<design::views::paragraph::Paragraph*>& notes() const {
        return notes_;
    }
    [[nodiscard]] design::views::paragraph::Paragraph* room_note() const { return room_note_; }
    [[nodiscard]] design::views::page_scroll::PageScroll* scroll() const { return scroll_; }

  private:
    std::unique_ptr<popover::PopShell> shell_;
    std::unique_ptr<design::views::option_list::OptionList> modes_;
    std::unique_ptr<design::views::option_list::OptionList> templates_;
    std::unique_ptr<stepper::Stepper> columns_;
    std::unique_ptr<stepper::Stepper> rows_;
    std::vector<design::views::paragraph::Paragraph*> notes_;
    design::views::page_scroll::PageScroll* scroll_ = nullptr;
    design::views::paragraph::Paragraph* grows_heading_ = nullptr;
    design::views::paragraph::Paragraph* templates_heading_ = nullptr;
    design::views::paragraph::Paragraph* custom_heading_ = nullptr;
    design::views::settings_row::SettingsRow* columns_row_ = nullptr;
    design::views::settings_row::SettingsRow* rows_row_ = nullptr;
    design::views::paragraph::Paragraph* room_note_ = nullptr;
};

}  // namespace quenlo::ui::pocket::edit::grid
