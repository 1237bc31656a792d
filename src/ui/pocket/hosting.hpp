#pragma once
// What the shell keeps of a card's open panel: the panel view, the card it
// opened from, the veil that dims the other cards and the click catcher over
// them, where the sheet grows from and to, and its phase. The operations
// are the shell's (Shell::open_panel and the rest, hosting.cpp).

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "module/input.hpp"
#include "module/ui/panel.hpp"
#include "ui/pocket/panel/panel_view.hpp"
#include "ui/pocket/panel/sheet.hpp"

class QTimer;

namespace quenlo::ui::layer {
class ShapeLayer;
}
namespace quenlo::ui::design::views::painted {
class Painted;
}
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::pocket {

// The open sheet.
struct Opened {
    std::unique_ptr<panel::PanelView> panel;
    bool keys = false;  // opened from the keyboard
    std::string module;
    module::ControlKey key;
    design::views::card_switch::CardSwitch* catcher = nullptr;  // closes the panel when clicked
    design::views::painted::Painted* veil = nullptr;
    std::shared_ptr<layer::ShapeLayer> veil_layer;
    // In the card layer's coordinates: the card's frame and the panel's.
    QRectF from;
    QRectF to;
    sheet::Timing timing;
};

struct Hosting {
    std::optional<Opened> opened;
    QTimer* stepping = nullptr;  // owned by the window
};

}  // namespace quenlo::ui::pocket
