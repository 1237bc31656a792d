// The pocket growing out of the creature's point (the red dot) at a few
// instants of its opening, nearest pieces first, in jelly's habitat and in
// melow's, whose pieces lean as they grow; and shrinking back, farthest
// first, a few frames into its closing.

#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/ui/card.hpp"
#include "ui/design/habitat.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/ticker.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Card;
using ui::pocket::Shell;

constexpr QSize STAGE{760, 560};

Card card(const char* title, const char* value) {
    Card c;
    c.title = title;
    c.value = value;
    return c;
}

ui::pocket::Shown cards() {
    ui::pocket::Shown shown;
    Card battery = card("Battery", "82 %");
    battery.gauge = module::ui::gauge::Ring{0.82f, false};
    Card disk = card("Disk", "120 GB free");
    disk.gauge = module::ui::gauge::Bar{0.77f};
    shown.cards = {{"battery", battery},
                   {"network", card("Network", "Online")},
                   {"disk", disk},
                   {"memory", card("Memory", "4 GB")},
                   {"system", card("CPU", "12 %")},
                   {"music", card("Music", "Paused")}};
    shown.spots = std::vector<module::pocket::place::Span>{
        {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 1}};
    shown.grid.columns = 3;
    shown.grid.rows = 2;
    return shown;
}

// The pocket's window `frames` frames into its opening (or, with
// `closing`, into its closing once open), drawn on the stage.
void at(QWidget* stage, const char* kind, int frames, bool closing) {
    const auto& before = ui::design::habitat::current();
    ui::design::habitat::set_current(ui::design::habitat::of(kind));
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    auto shell = std::make_unique<Shell>(tr, ui::pocket::Handlers{});
    shell->set_hide([] {});
    shell->render(cards(), {});
    // The gallery's own clock, stepped by hand (it is not const; only the
    // accessor is).
    auto* clock = const_cast<ui::layer::ManualClock*>(
        dynamic_cast<const ui::layer::ManualClock*>(&ui::layer::clock()));
    const auto advance = [&](int n) {
        for (int i = 0; i < n && clock != nullptr; ++i) {
            clock->advance(1.0 / 60);
            ui::layer::ticker::tick();
        }
    };
    shell->show(400, 120);
    if (closing) {
        advance(120);
        shell->hide();
    }
    advance(frames);
    QWidget& window = shell->panel();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(220, 40, 40));
        const QPointF point = QPointF(shell->card_layer()->pos()) + shell->origin();
        painter.drawEllipse(point, 4, 4);
    }
    auto* label = new QLabel(stage);
    label->setPixmap(
        QPixmap::fromImage(image.scaled(STAGE, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    label->setGeometry(0, 0, STAGE.width(), STAGE.height());
    label->setAlignment(Qt::AlignCenter);
    shell.reset();
    ui::design::habitat::set_current(before);
}

const Registration registration{
    "pocket_opening",
    {
        {"jelly-2", STAGE, [](QWidget* s) { at(s, "jelly", 2, false); }},
        {"jelly-6", STAGE, [](QWidget* s) { at(s, "jelly", 6, false); }},
        {"jelly-12", STAGE, [](QWidget* s) { at(s, "jelly", 12, false); }},
        {"jelly-24", STAGE, [](QWidget* s) { at(s, "jelly", 24, false); }},
        {"jelly-open", STAGE, [](QWidget* s) { at(s, "jelly", 90, false); }},
        {"melow-8", STAGE, [](QWidget* s) { at(s, "zerov", 8, false); }},
        {"jelly-closing-4", STAGE, [](QWidget* s) { at(s, "jelly", 4, true); }},
    }};

}  // namespace
}  // namespace quenlo::gallery
