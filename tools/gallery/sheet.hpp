#pragma once
// A canvas for gallery pages that draw with layers: it fills the stage, its
// layers are y up like every view's, and it places things and labels by
// their distance from the top left, as a page reads.

#include <QRectF>
#include <QString>

#include "ui/design/palette.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::gallery {

class Sheet : public ui::layer::LayerHost {
  public:
    explicit Sheet(QWidget* stage);

    // A rectangle given from the top left, in the layers' y-up space.
    [[nodiscard]] QRectF at(double x, double top, double width, double height) const;
    enum class Align { left, centre };
    // A one-line label whose capitals' middle sits `middle` from the top,
    // starting at x or centred on it.
    void label(const QString& text, double x, double middle,
               ui::design::palette::Token token = ui::design::palette::Token::InkSoft,
               double size = 11, bool mono = false, Align align = Align::left);
    void add(const std::shared_ptr<ui::layer::Layer>& layer, const QRectF& frame_from_top);
};

}  // namespace quenlo::gallery
