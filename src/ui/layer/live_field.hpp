#pragma once
// A real text field (a QTextEdit or any widget) inside animated or scaled
// layers. While a layer above its stand-in animates or is transformed, the
// host draws a snapshot of the field in the stand-in and hides the widget;
// once everything settles the live field comes back at the stand-in's place.
// Give a text field typography::editing_font(style): the habitat's face as
// Qt's own editors can draw it.
//
//   auto field = new QTextEdit(host);
//   LiveField live(*host, field);
//   card->add(live.layer());              // where the field sits
//   live.layer()->set_frame({16, 12, 200, 28});

#include <QPointer>
#include <QWidget>

#include "ui/layer/image_layer.hpp"

namespace quenlo::ui::layer {

class LayerHost;

class LiveField {
  public:
    LiveField(LayerHost& host, QWidget* field);
    ~LiveField();
    LiveField(const LiveField&) = delete;
    LiveField& operator=(const LiveField&) = delete;

    [[nodiscard]] const std::shared_ptr<ImageLayer>& layer() const { return stand_in_; }
    [[nodiscard]] bool showing_snapshot() const { return snapshot_; }
    // Before each paint of the host: snapshot or live, and the field's place.
    void sync();

  private:
    friend class LayerHost;
    void host_gone() { host_ = nullptr; }
    [[nodiscard]] bool moving() const;
    // The stand-in or a layer above it is hidden or fully transparent.
    [[nodiscard]] bool unseen() const;

    QPointer<LayerHost> host_;
    QPointer<QWidget> field_;
    std::shared_ptr<ImageLayer> stand_in_ = ImageLayer::make();
    bool snapshot_ = false;
};

}  // namespace quenlo::ui::layer
