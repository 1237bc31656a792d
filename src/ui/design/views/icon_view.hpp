#pragma once
// One icon in one palette colour, in a square view, repainted with the
// palette. An image to assistive technologies, named by the icon.

#include <memory>

#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::design::views::icon_view {

class IconView : public View {
  public:
    static IconView* make(QWidget* parent, icons::Icon icon, palette::Token token, double size);

    // Draws the icon afresh at the smaller side of the view (a resize shows
    // at the next restyle).
    void restyle();

    [[nodiscard]] icons::Icon icon() const { return icon_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }

    palette::Token token;
    // Kept from assistive technologies (an empty state speaks for its icon).
    bool silent = false;

  protected:
    IconView(QWidget* parent, icons::Icon icon, palette::Token token);
    [[nodiscard]] QAccessibleInterface* make_accessible() override;

  private:
    icons::Icon icon_;
    std::shared_ptr<layer::Layer> icon_layer_;
};

}  // namespace quenlo::ui::design::views::icon_view
