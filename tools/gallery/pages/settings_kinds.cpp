// The creature kind's choice, wide (the stage beside the list) and narrow
// (the list under the stage), and the stage alone for each kind. The
// portraits are drawn here as the renderer draws them; where it cannot draw
// (no OpenGL device) the stages show their empty pebble.

#include <QObject>
#include <memory>

#include "gallery.hpp"
#include "kind_portraits.hpp"
#include "sheet.hpp"
#include "ui/detail/settings/portrait/portrait.hpp"

namespace quenlo::gallery {
namespace {

using ui::settings_page::portrait::KindStage;
using ui::settings_page::portrait::KindsView;

KindsView* kinds_on(QWidget* stage) {
    draw_kind_portraits();
    auto* kinds = new KindsView(stage, "Kind", "zerov");
    QObject::connect(stage, &QObject::destroyed, [kinds] { delete kinds; });
    kinds->list().set_options({{.title = "Jelly", .note = "Soft and round"},
                               {.title = "Zerov"},
                               {.title = "Zuvur", .note = "A small sprig"}});
    kinds->list().set_chosen(1);
    return kinds;
}

void wide(QWidget* stage) {
    KindsView* kinds = kinds_on(stage);
    kinds->root()->set_frame({20, 20, 420, kinds->fit(420)});
}

void narrow(QWidget* stage) {
    KindsView* kinds = kinds_on(stage);
    kinds->root()->set_frame({20, 20, 300, kinds->fit(300)});
}

void stages(QWidget* stage) {
    draw_kind_portraits();
    auto* sheet = new Sheet(stage);
    double x = 20;
    for (const char* kind : {"jelly", "verazuv", "vuvev", "zerov", "zuvur"}) {
        KindStage::make(stage, kind)->set_frame({x, 20, 120, 148});
        sheet->label(QString::fromUtf8(kind), x, 186);
        x += 140;
    }
}

const Registration registration{
    "settings-kinds",
    {{"wide", {460, 200}, wide}, {"narrow", {340, 360}, narrow}, {"stages", {720, 204}, stages}}};

}  // namespace
}  // namespace quenlo::gallery
