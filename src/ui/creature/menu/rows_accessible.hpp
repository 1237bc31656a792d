#pragma once
// The rows of a creature menu sheet as menu items for assistive
// technologies: each labelled with its title (a swatch row with its current
// colour, its colours as help), a switch saying "on" or "off", an option
// "chosen", a submenu that it opens one; a press chooses the row as a click
// would. Separators have none.

#include <QAccessible>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace quenlo::ui::creature_menu::sheet {

class Sheet;

class RowElements {
  public:
    explicit RowElements(Sheet& sheet);
    ~RowElements();
    RowElements(const RowElements&) = delete;
    RowElements& operator=(const RowElements&) = delete;

    // The rows that have an element, in order.
    [[nodiscard]] const std::vector<std::size_t>& rows() const { return rows_; }
    // The element of a row, made once.
    [[nodiscard]] QAccessibleInterface* element(std::size_t row);
    // The sheet's own element, a menu of these rows while they last.
    [[nodiscard]] static QAccessibleInterface* sheet_element(
        const std::shared_ptr<RowElements>& rows);
    // Tells assistive technologies the row took the highlight.
    void focused(std::size_t row);

  private:
    Sheet& sheet_;
    std::vector<std::size_t> rows_;
    std::map<std::size_t, QAccessible::Id> ids_;
};

}  // namespace quenlo::ui::creature_menu::sheet
