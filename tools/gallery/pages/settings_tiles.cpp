// The settings' service tiles in each state (off with its "Turn on" button,
// on, waiting, a two-line access text, hovered, pressed, focused), and the
// header's icon chip and state dots.

#include <QObject>

#include "gallery.hpp"
#include "sheet.hpp"
#include "ui/detail/settings/tile/chip.hpp"
#include "ui/detail/settings/tile/tile.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Status;
using ui::design::icons::Icon;
using ui::design::views::skin::Flags;
using ui::settings_page::tile::IconChip;
using ui::settings_page::tile::ServiceTile;
using ui::settings_page::tile::StateDot;
using ui::settings_page::tile::TileContent;

// Lays the tiles out in a grid of three columns, then uses the next free cell for the chip and the
// dots.
void tiles(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    // One tile to draw: what it says, whether it gets the button, the look it is held in, and the
    // label below it.
    struct Item {
        TileContent content;
        bool turn_on;
        Flags flags;
        const char* name;
    };
    const Item items[] = {
        {{"Agenda", "Your calendars", "Off", Status::Off, Icon::Music}, true, {}, "off"},
        {{"Weather", "No permission", "On", Status::On, Icon::Done}, false, {}, "on"},
        {{"Mail", "Your mail accounts", "Waiting for a permission", Status::Waiting, Icon::Music},
         false,
         {},
         "waiting"},
        {{"Reminders", "Your reminders and the lists they are kept in, read only", "On", Status::On,
          Icon::Done},
         false,
         {},
         "two lines"},
        {{"Music", "What plays now", "On", Status::On, Icon::Music},
         false,
         {.hovered = 1},
         "hovered"},
        {{"Photos", "Your photo library", "Off", Status::Off, Icon::Music},
         true,
         {.hovered = 1, .pressed = 1},
         "pressed"},
        {{"Notes", "Your notes", "On", Status::On, Icon::Done}, false, {.focused = 1}, "focused"},
    };
    int count = 0;
    for (const Item& item : items) {
        // Cells are 260 apart across and 130 down. The fifth tile, with count 4, falls in column 1
        // of row 1, at x = 280 and y = 154.
        const double x = 20 + (count % 3) * 260;
        const int row = count / 3;
        const double y = 24 + row * 130;
        auto* t = ServiceTile::make(stage, item.content, 250);
        // Shape runs through 0, 1 and 2 with the column, while tilt alternates between 1 and -1
        // from tile to tile, so neighbours do not look alike.
        t->shape = count % 3;
        t->tilt = count % 2 == 0 ? 1 : -1;
        // Asks the tile how its text breaks at the width it will have. A remainder means a second
        // line, which needs the taller frame. The labels sit at 116 for both heights, so they stay
        // aligned and clear of the 104.
        const bool tall = t->split(250).rest.has_value();
        t->set_frame({x, y, 250, tall ? 104.0 : 87.0});
        // The button's handler is empty: pressing it in the gallery turns nothing on.
        if (item.turn_on) {
            t->set_turn_on(ServiceTile::TurnOn{"Turn on", [] {}});
        }
        t->show_as(item.flags);
        sheet->label(QString::fromUtf8(item.name), x, y + 116);
        ++count;
    }
    // After the loop count is 7, so the eighth cell is used: column 1 of row 2, at x = 280 and y =
    // 284.
    const double x = 20 + (count % 3) * 260;
    const int row = count / 3;
    const double y = 24 + row * 130;
    IconChip::make(stage, Icon::Music)->set_frame({x, y, 30, 30});
    // The dots start 20 past the chip's right edge. At 11 down and 8 high, their middle is at 15,
    // the same as that of the 30 high chip.
    double dx = x + 50;
    for (const Status s : {Status::Off, Status::On, Status::Waiting}) {
        auto* dot = StateDot::make(stage);
        dot->set_status(s);
        dot->set_frame({dx, y + 11, 8, 8});
        dx += 24;
    }
    sheet->label(QStringLiteral("chip, dots off, on, waiting"), x, y + 50);
}

const Registration registration{"settings-tiles", {{"states", {800, 410}, tiles}}};

}  // namespace
}  // namespace quenlo::gallery
