/*
 * Builds two small views from shape layers, a 30 point pebble carrying an icon and an 8 point dot
 * over a halo, and lets the pointer pass through both. Each make function sets the geometry once,
 * registers a palette watcher and calls restyle, which does the colouring, so a palette change and
 * a setter repaint by the same path. For the dot, restyle and the show and hide events end in
 * sync, where the pulse starts or stops.
 */
#include "ui/detail/settings/tile/chip.hpp"

#include "ui/design/habitat.hpp"
#include "ui/design/icon_geometry.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/detail/settings/tile/dot.hpp"
#include "ui/detail/settings/tile/pulse.hpp"
#include "ui/layer/shape_layer.hpp"

namespace quenlo::ui::settings_page::tile {

namespace {
using design::palette::Token;
namespace skin = design::views::skin;
constexpr double ICON = 16;
}  // namespace

IconChip::IconChip(QWidget* parent, design::icons::Icon icon)
    : View(parent), plate_(layer::ShapeLayer::make()), icon_(icon) {}

IconChip* IconChip::make(QWidget* parent, design::icons::Icon icon) {
    auto* chip = new IconChip(parent, icon);
    chip->set_frame({0, 0, CHIP, CHIP});
    // The outline follows the habitat of the moment the chip is made.
    skin::quietly([&] {
        chip->plate_->set_frame({0, 0, CHIP, CHIP});
        chip->plate_->set_path(design::pebble::path(
            {0, 0, CHIP, CHIP}, design::habitat::current().forms.pebbles[0][1]));
        chip->content().add(chip->plate_);
    });
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A picture, not a control: assistive technologies pass it by.
    chip->set_accessible(QAccessible::Graphic, QString());
    design::palette::watch(chip, [chip] { chip->restyle(); });
    // The constructor leaves the icon layer null and the plate without a fill; this first pass
    // supplies both.
    chip->restyle();
    return chip;
}

void IconChip::set_icon(design::icons::Icon icon) {
    if (icon == icon_) {
        return;
    }
    icon_ = icon;
    restyle();
}

void IconChip::restyle() {
    const auto p = design::palette::for_view(this);
    skin::quietly([&] {
        plate_->set_fill(p.color(Token::Surface));
        // The colour goes into the icon when its layer is built, so a palette change replaces the
        // layer too. The old one has to leave first, or both would be drawn.
        if (icon_layer_) {
            icon_layer_->remove_from_parent();
        }
        icon_layer_ = design::icons::layer(icon_, p.rgb(Token::Accent), ICON);
        icon_layer_->set_position({CHIP / 2, CHIP / 2});
        content().add(icon_layer_);
    });
}

StateDot::StateDot(QWidget* parent)
    : View(parent), dot_(layer::ShapeLayer::make()), halo_(layer::ShapeLayer::make()) {}

StateDot* StateDot::make(QWidget* parent) {
    auto* d = new StateDot(parent);
    d->set_frame({0, 0, DOT, DOT});
    skin::quietly([&] {
        d->halo_->set_frame({0, 0, DOT, DOT});
        // At rest the halo is invisible; only the pulse's opacity track brings it out.
        d->halo_->set_opacity(0);
        d->dot_->set_frame({0, 0, DOT, DOT});
        // The halo goes in before the dot so that it lies behind it.
        d->content().add(d->halo_);
        d->content().add(d->dot_);
    });
    // Clicks go to what lies beneath.
    d->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->set_accessible(QAccessible::Graphic, QString());
    design::palette::watch(d, [d] { d->restyle(); });
    d->restyle();
    return d;
}

void StateDot::restyle() {
    skin::quietly([&] { paint_dot(*dot_, *halo_, status_, design::palette::for_view(this)); });
    // The status decides whether a pulse is wanted, so each repaint checks it again.
    sync();
}

void StateDot::set_status(module::ui::Status status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    restyle();
}

void StateDot::sync() {
    sync_pulse(pulse_, halo_, pulse_wanted(status_, this));
}

void StateDot::showEvent(QShowEvent* event) {
    View::showEvent(event);
    sync();
}

void StateDot::hideEvent(QHideEvent* event) {
    View::hideEvent(event);
    sync();
}

}  // namespace quenlo::ui::settings_page::tile
