/*
 * Presents a sheet and its rows to assistive technologies through Qt's accessibility interfaces.
 * RowElements lists the rows that get an element and makes each one on first request, registering
 * it with Qt and remembering its id; the sheet's element answers child queries through that list.
 * A row's element stores just the sheet and an index and reads the rest from the sheet on each
 * call, so a moved highlight or flipped switch needs no copying. Presses go back through the
 * sheet's press_row, and highlight changes arrive through focused.
 */
#include "ui/creature/menu/rows_accessible.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/creature/menu/sheet.hpp"

namespace quenlo::ui::creature_menu::sheet {

namespace {

namespace k = model::kind;

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

// One row of a sheet for assistive technologies: a menu item labelled with
// its title that presses like a click when the row can be chosen.
class RowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    RowAccessible(Sheet* sheet, std::size_t row) : sheet_(sheet), row_(row) {}

    // The sheet pointer is guarded and becomes null once the widget is destroyed, so an element
    // that a client still holds answers as invalid instead of reaching into a dead sheet.
    bool isValid() const override { return sheet_ && row_ < sheet_->items().size(); }
    // A row is painted, not a widget, so there is no object to name. Qt therefore cannot find the
    // element through an object, and RowElements has to register it and look it up by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return sheet_ ? sheet_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return sheet_ ? QAccessible::queryAccessibleInterface(sheet_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        const model::Item& item = sheet_->items()[row_];
        const auto* swatches = std::get_if<k::Swatches>(&item.kind);
        switch (t) {
            case QAccessible::Name:
                if (swatches != nullptr) {
                    const QString current = swatches->selected < swatches->names.size()
                                                ? text_of(swatches->names[swatches->selected])
                                                : QString();
                    // Both values go in with one call, so a title that itself contains "%2" is not
                    // filled in a second time. With the selection out of range the name ends after
                    // the colon.
                    return QStringLiteral("%1: %2").arg(text_of(item.title), current);
                }
                return text_of(item.title);
            case QAccessible::Help:
                if (swatches != nullptr) {
                    QStringList names;
                    for (const std::string& name : swatches->names) {
                        names << text_of(name);
                    }
                    return names.join(QStringLiteral(", "));
                }
                if (std::holds_alternative<k::Submenu>(item.kind)) {
                    return QStringLiteral("Opens a submenu");
                }
                return {};
            case QAccessible::Value:
                if (std::holds_alternative<k::Switch>(item.kind)) {
                    // Read from the toggle and not from the item, because a flip changes the
                    // toggle while the item keeps its old value.
                    return sheet_->switch_on(row_) ? QStringLiteral("on") : QStringLiteral("off");
                }
                if (const auto* option = std::get_if<k::Option>(&item.kind)) {
                    return option->selected ? QStringLiteral("chosen") : QString();
                }
                return {};
            default:
                return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // Rows are y up inside the sheet's frame; the widget reaches beyond it.
        const QRectF f = sheet_->rows()[row_].frame;
        // In a sheet 200 high, a row 30 high whose bottom is at 150 has its top 20 below the
        // sheet's top.
        const QPointF top_left(f.x(), sheet_->size_wanted().height() - f.y() - f.height());
        const QPoint at =
            sheet_->mapToGlobal(design::views::View::child_origin() + top_left.toPoint());
        return {at, f.size().toSize()};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const model::Item& item = sheet_->items()[row_];
        s.disabled = !item.selectable();
        s.focusable = item.selectable();
        s.selectable = item.selectable();
        // The highlight stands for both selection and focus, since the rows cannot take Qt's
        // keyboard focus themselves.
        s.selected = sheet_->hot() == row_;
        s.focused = s.selected;
        s.hasPopup = std::holds_alternative<k::Submenu>(item.kind);
        if (std::holds_alternative<k::Switch>(item.kind)) {
            s.checkable = true;
            s.checked = sheet_->switch_on(row_);
        } else if (const auto* option = std::get_if<k::Option>(&item.kind)) {
            s.checkable = true;
            s.checked = option->selected;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The action interface is the second base class, so the cast has to shift the pointer
        // before it turns into a void pointer; a bare this would point at the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || !sheet_->items()[row_].selectable()) {
            return {};
        }
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        // Checked again although actionNames makes the same test, because a client may act on a
        // list it fetched before the sheet went away.
        if (name == pressAction() && isValid() && sheet_->items()[row_].selectable()) {
            sheet_->press_row(row_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<Sheet> sheet_;
    std::size_t row_;
};

// The sheet itself: a menu whose children are its rows, separators left
// out. The rows go before the widget does: then it has none.
class SheetAccessible final : public QAccessibleWidget {
  public:
    SheetAccessible(Sheet* sheet, std::weak_ptr<RowElements> rows)
        : QAccessibleWidget(sheet, QAccessible::PopupMenu), rows_(std::move(rows)) {}
    int childCount() const override {
        const auto rows = rows_.lock();
        return rows ? static_cast<int>(rows->rows().size()) : 0;
    }
    // The index counts elements, not rows: with a separator at row 1 of four, the list is 0, 2, 3
    // and child 1 is row 2.
    QAccessibleInterface* child(int index) const override {
        const auto rows = rows_.lock();
        if (!rows || index < 0 || index >= static_cast<int>(rows->rows().size())) {
            return nullptr;
        }
        return rows->element(rows->rows()[static_cast<std::size_t>(index)]);
    }
    // Comparing pointers works because a row's element is made once and handed out again. The
    // search makes the elements it passes if they do not exist yet.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }

  private:
    std::weak_ptr<RowElements> rows_;
};

}  // namespace

// Runs among the sheet's member initialisers, before the sheet has a layout, so nothing but its
// items may be read here. The list is taken once and does not follow later changes.
RowElements::RowElements(Sheet& sheet) : sheet_(sheet) {
    for (std::size_t i = 0; i < sheet.items().size(); ++i) {
        if (!sheet.items()[i].is_separator()) {
            rows_.push_back(i);
        }
    }
}

RowElements::~RowElements() {
    // No widget stands behind these elements whose end would make Qt drop them, so each registered
    // id is given back here.
    for (const auto& [row, id] : ids_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* RowElements::element(std::size_t row) {
    if (const auto found = ids_.find(row); found != ids_.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new RowAccessible(&sheet_, row);
    // Registering hands the interface to Qt, which deletes it when the id is given back; the map
    // therefore keeps the id and not an owning pointer.
    ids_[row] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* RowElements::sheet_element(const std::shared_ptr<RowElements>& rows) {
    // The sheet's element gets a weak reference: a strong one could keep the rows alive after
    // their sheet, leaving their sheet reference dangling.
    return new SheetAccessible(&rows->sheet_, rows);
}

void RowElements::focused(std::size_t row) {
    // Without the first test each move of the highlight would make and register an element even
    // with no assistive technology running. The row must be in range, which set_hot ensures.
    if (!QAccessible::isActive() || sheet_.items()[row].is_separator()) {
        return;
    }
    QAccessibleEvent event(element(row), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quenlo::ui::creature_menu::sheet
