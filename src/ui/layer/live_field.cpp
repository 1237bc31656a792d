#include "ui/layer/live_field.hpp"

#include "ui/layer/clock.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::layer {

LiveField::LiveField(LayerHost& host, QWidget* field) : host_(&host), field_(field) {
    if (field_ && field_->parentWidget() != &host) {
        field_->setParent(&host);
    }
    stand_in_->set_anchor({0, 0});
    host.attach(this);
}

LiveField::~LiveField() {
    if (host_) {
        host_->detach(this);
    }
}

bool LiveField::moving() const {
    const double time = now();
    for (const Layer* l = stand_in_.get(); l != nullptr; l = l->parent()) {
        if (l->animating()) {
            return true;
        }
        // A transform at rest counts too: under a layer left at half scale the field stays a
        // picture.
        if (!l->presentation_at(time).transform.is_identity()) {
            return true;
        }
    }
    return false;
}

bool LiveField::unseen() const {
    const double time = now();
    for (const Layer* l = stand_in_.get(); l != nullptr; l = l->parent()) {
        const State s = l->presentation_at(time);
        if (s.hidden || s.opacity <= 0) {
            return true;
        }
    }
    return false;
}

void LiveField::sync() {
    if (!host_ || !field_) {
        return;
    }
    const bool in_tree = &stand_in_->root() == &host_->root();
    // A field nobody can see must not take the keyboard either.
    if (!in_tree || unseen()) {
        field_->hide();
        return;
    }
    if (moving()) {
        if (!snapshot_) {
            // Grabbed before the widget is hidden, and not again while the flag is set.
            QImage image = field_->grab().toImage();
            quietly([&] { stand_in_->set_contents(image); });
            field_->hide();
            snapshot_ = true;
        }
        return;
    }
    // Rounds outwards to whole units: a span from 10.4 to 20.2 becomes 10 to 21.
    const QRect place = host_->rect_of(*stand_in_).toAlignedRect();
    if (field_->geometry() != place) {
        field_->setGeometry(place);
    }
    // The hidden test also brings back a field that was out of sight without ever having a
    // snapshot.
    if (snapshot_ || field_->isHidden()) {
        snapshot_ = false;
        quietly([&] { stand_in_->set_contents(QImage()); });
        field_->show();
    }
}

}  // namespace quenlo::ui::layer
