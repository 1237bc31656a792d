/*
 * Stands a creature panel at a known spot with a green body, then polls the screen's own pixels
 * until that green appears, because an exposed window need not have been painted yet.
 */
#include "ui/creature/creature_panel_fixture.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "test_support/wait_until.hpp"
#include "ui/creature/stage/shown.hpp"

namespace quenlo::test_support {

bool stand_green_creature(ui::creature_window::CreaturePanel& panel) {
    const double height = panel.frame().height;
    panel.place({100, 200 - 27, 180, height}, true, 100, 200);
    ui::creature_view::Shown shown;
    shown.palette.body = {0, 200, 0};
    panel.show_creature(shown);
    panel.set_opacity(1.0);
    if (!QTest::qWaitForWindowExposed(&panel.widget())) {
        return false;
    }
    // Drawn: the body's green shows on the screen, a third of a unit above
    // the base, beside the belly window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The panel is placed by heights counted up from the bottom, but a grab counts down from the
    // top, hence the subtraction.
    const QPoint body(100 + 90 + 40, screen.height() - 200 - 45);
    return wait_until(
        [&] {
            const QColor seen = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, body.x(), body.y(), 1, 1)
                                    .toImage()
                                    .pixelColor(0, 0);
            // Loose bounds around the body's (0, 200, 0); the limit on blue keeps a white
            // background from passing.
            return seen.green() > 150 && seen.blue() < 80;
        },
        "the creature to be drawn");
}

}  // namespace quenlo::test_support
