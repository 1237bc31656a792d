// The watches' panel in the real program on a real X display with a
// compositor, driven as a user would: opened the first time, before the
// module has looked at the others, it shows the kinds of watch to choose
// from, not only its title.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

// Inked pixels, every second one, in the band under a panel's header: the
// panel's top row of pixels gives its sides, and the pixels that differ
// from its paper, the colour of the band's first one, are counted.
int inked_under_header(const QImage& screen, const QRect& drawn) {
    const int top = drawn.top() + 2;
    int left = drawn.left();
    while (left < drawn.right() && screen.pixelColor(left, top) == ks::DESKTOP_BLUE)
        ++left;
    int right = left;
    while (right < drawn.right() && screen.pixelColor(right, top) != ks::DESKTOP_BLUE)
        ++right;
    const QRect band(left + 14, drawn.top() + 60, right - left - 28, 50);
    if (band.width() <= 0)
        return 0;
    const QColor paper = screen.pixelColor(band.topLeft());
    int inked = 0;
    for (int y = band.top(); y < band.bottom(); y += 2)
        for (int x = band.left(); x < band.right(); x += 2) {
            const QColor c = screen.pixelColor(x, y);
            inked += std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                                 std::abs(c.blue() - paper.blue()) >
                             60
                         ? 1
                         : 0;
        }
    return inked;
}

// The timer and the watches side by side, no watch set yet.
class WatchesInProgram : public pp::EditProgram {
  protected:
    WatchesInProgram() : EditProgram(ks::one_row_pocket({"timer/timer", "watches/watches"})) {}
};

TEST_F(WatchesInProgram, ItsPanelOpenedTheFirstTimeShowsTheKindsToChooseFrom) {
    const QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 300) << log();
    // A click on the watches' card, the right one of the two.
    pp::xdotool({"mousemove", QString::number(pocket.left() + pocket.width() * 3 / 4),
                 QString::number(pocket.top() + pocket.height() / 3), "click", "1"});
    // The panel first offers the one kind that needs no other module, then,
    // once the module has looked at the others, all of them: a column of
    // buttons that makes it stand far taller than the cards it opened over.
    // Under its header there is always something to read: its kinds are
    // never left blank while the fuller list comes.
    QRect shown;
    bool inked = false;
    bool went_blank = false;
    const bool tall = QTest::qWaitFor(
        [&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            shown = this->pocket();
            const bool now_inked = inked_under_header(screen, shown) > 40;
            went_blank = went_blank || (inked && !now_inked);
            inked = inked || now_inked;
            return shown.height() > pocket.height() + 120;
        },
        PATIENCE_MS);
    if (std::getenv("QUENLO_SHOTS") != nullptr)
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/watches_panel.png");
    EXPECT_TRUE(tall) << "the panel should show the kinds of watch: it stands " << shown.height()
                      << " pixels high over cards " << pocket.height() << " high\n"
                      << log();
    EXPECT_FALSE(went_blank) << "the panel showed nothing under its header a while";
}

}  // namespace
