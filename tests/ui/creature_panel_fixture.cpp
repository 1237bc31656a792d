/*
 * Stands a panel at a fixed place with a plain green body at full opacity, and returns whether its
 * window was exposed.
 */
#include "creature_panel_fixture.hpp"

#include <QTest>

#include "ui/creature/stage/shown.hpp"

namespace quenlo::test_support {

bool stand_green_creature(ui::creature_window::CreaturePanel& panel) {
    const double height = panel.frame().height;
    panel.place({100, 200 - 27, 180, height}, true, 100, 200);
    ui::creature_view::Shown shown;
    shown.palette.body = {0, 200, 0};
    panel.show_creature(shown);
    panel.set_opacity(1.0);
    const bool exposed = QTest::qWaitForWindowExposed(&panel.widget());
    // The wait keeps events running, so pending paints can be handled before the caller looks at
    // the screen.
    QTest::qWait(300);
    return exposed;
}

}  // namespace quenlo::test_support
