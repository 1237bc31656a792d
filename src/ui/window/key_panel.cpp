#include "ui/window/key_panel.hpp"

#include <QBackingStore>
#include <QKeyEvent>

namespace quenlo::ui::key_panel {

KeyPanel::KeyPanel(std::function<void()> on_escape, QWidget* parent)
    : QWidget(parent), on_escape_(std::move(on_escape)) {}

bool KeyPanel::can_undo() const {
    if (!on_undo_ || !on_undo_->can_undo) {
        return false;
    }
    const auto can = on_undo_->can_undo;  // it may replace the panel's undo
    return can();
}

void KeyPanel::undo() {
    if (!can_undo() || !on_undo_->undo) {
        return;
    }
    const auto run = on_undo_->undo;
    run();
}

void KeyPanel::give_back_drawing_surface() {
    QBackingStore* store = backingStore();
    if (!isHidden() || store == nullptr || store->size().width() * store->size().height() <= 1) {
        return;
    }
    // One pixel: an empty size would be taken as the X server's whole limit.
    store->resize(QSize(1, 1));
}

void KeyPanel::keyPressEvent(QKeyEvent* event) {
    // Each handler runs through a copy: it may replace the panel's handlers.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (on_escape_) {
            const auto escape = on_escape_;
            escape();
        }
        return;
    }
    if (on_key_) {
        const auto handler = on_key_;
        if (handler(*event)) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quenlo::ui::key_panel
