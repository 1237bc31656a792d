// A pocket card turning and rolling: a switch card at rest off, caught
// mid-turn with its flood growing from where it was pressed, and at rest
// on; a reading caught rolling in after a button press beside the old one
// leaving; and the state marks (a tint's dot, an urgent ringed dot, a state
// that is on) beside a fix-it card's dashed outline.

#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "gallery.hpp"
#include "module/ui/card.hpp"
#include "ui/design/flip.hpp"
#include "ui/design/spring.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_lines.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/card/roll.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Card;
using ui::pocket::CardLook;
using ui::pocket::card::CardView;
namespace card = ui::pocket::card;

class CardHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<std::unique_ptr<CardView>> cards;
};

constexpr double WIDTH = 180;
constexpr double GAP = 16;

Card awake(bool on) {
    Card c;
    c.title = "Keep awake";
    c.value = on ? "Awake" : "Off";
    c.note = on ? "Until you turn it off" : "The screen may sleep";
    c.key = {"awake", 0};
    c.actions = {{"Keep awake", module::ui::menu::Switch{on}, {"keep", 0}}};
    return c;
}

struct Holder {
    CardHolder* widget;
    double x = 20;
};

Holder holder_in(QWidget* stage) {
    auto* h = new CardHolder(stage);
    h->setGeometry(stage->rect());
    h->show();
    return {h};
}

CardView& add(Holder& holder, const char* module, const Card& c, const CardLook& look = {}) {
    auto view = std::make_unique<CardView>(holder.widget, module, c, look, false,
                                           holder.widget->cards.size(),
                                           [](std::string_view, module::Input) {});
    const double height = view->fit(WIDTH);
    view->pebble()->set_frame({holder.x, 20, WIDTH, height});
    view->place();
    view->pebble()->show();
    holder.x += WIDTH + GAP;
    holder.widget->cards.push_back(std::move(view));
    return *holder.widget->cards.back();
}

void switches(QWidget* stage) {
    Holder holder = holder_in(stage);
    add(holder, "awake", awake(false));
    // Turned on by a press near the bottom left, caught 40 % of the way.
    CardView& turning = add(holder, "awake", awake(false));
    card::Inner& inner = turning.inner();
    inner.turn(true, QPointF(36, 24), false);
    const std::vector<ui::design::flip::Frame> frames =
        ui::design::flip::Turn{0, 0.97, true}.frames();
    const auto half =
        std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.turn >= 0.4; });
    inner.hold(card::pose_of(*half, inner.last_turn.centre, inner.last_turn.radius));
    add(holder, "awake", awake(true));
}

void roll(QWidget* stage) {
    Holder holder = holder_in(stage);
    Card cups;
    cups.title = "Water";
    cups.value = "3 cups";
    cups.note = "Of 8 today";
    cups.key = {"cups", 0};
    cups.actions = {{"Add a cup", module::ui::menu::Press{}, {"add", 0}}};
    CardView& view = add(holder, "water", cups);
    // The old reading leaving upward, the new one springing in from below.
    view.inner().face->keep_leaving();
    cups.value = "4 cups";
    view.update(cups, [](std::string_view, module::Input) {});
    const card::RollFrames in = card::incoming(card::Roll::up);
    const card::RollFrames out = card::leaving(card::Roll::up, 0, 1);
    namespace spring = ui::design::spring;
    ui::layer::Layer& value = *view.inner().face->value().layer();
    spring::set(value, "transform.translation.y", in.translation[2]);
    spring::set(value, "opacity", in.opacity[2]);
    spring::set(view.inner().face->leaving(), "transform.translation.y", out.translation[2]);
    spring::set(view.inner().face->leaving(), "opacity", out.opacity[2]);
    // At rest after the roll.
    add(holder, "water", cups);
}

void marks(QWidget* stage) {
    Holder holder = holder_in(stage);
    Card tinted;
    tinted.title = "Focus";
    tinted.value = "Calm";
    tinted.note = "Do Not Disturb is on";
    tinted.key = {"focus", 0};
    CardLook moss;
    moss.tint = 3;
    add(holder, "focus", tinted, moss);
    Card low;
    low.title = "Battery";
    low.value = "8 %";
    low.note = "Plug in soon";
    low.urgent = 1;
    low.key = {"battery", 0};
    add(holder, "battery", low);
    Card awake_on;
    awake_on.title = "Awake";
    awake_on.value = "For 2 h";
    awake_on.note = "The screen stays on";
    awake_on.urgent = 2;
    awake_on.key = {"awake", 0};
    add(holder, "awake", awake_on);
    Card fix;
    fix.title = "Calendar";
    fix.value = "Allow access";
    fix.note = "To see your day here";
    fix.key = {"agenda", 0};
    CardLook stand_in;
    stand_in.stand_in = 1;
    add(holder, "agenda", fix, stand_in);
}

const Registration registration{
    "pocket_turn",
    {{"switches", {630, 170}, switches}, {"roll", {430, 170}, roll}, {"marks", {830, 170}, marks}}};

}  // namespace
}  // namespace quenlo::gallery
