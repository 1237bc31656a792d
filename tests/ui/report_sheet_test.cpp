// The problem report sheet: its layout from the texts' heights, and what its
// buttons and Escape do.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <atomic>

#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/surroundings/report_sheet/sheet.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::report_sheet {
namespace {

// The texts go in by position, so their order must follow the members of Words. The tests below
// compare button titles with "Copied", "Show the log in Finder" and "No file manager could show
// it", which must change together with them.
Words english() {
    return {"Report a problem",
            "Read it, copy it, send it yourself. Quenlo sends nothing.",
            "No name, no file, no calendar or reminder title, nothing you copied or wrote.",
            "Paste it in a message to help@example.org, with a word about what you were doing.",
            "Copy the report",
            "Copied",
            "Show the log in Finder",
            "Close",
            "The report",
            "No file manager could show it"};
}

TEST(ReportSheetLayout, TheBoxAndTheButtonRowsFollowTheTexts) {
    struct Case {
        const char* name;
        double report;
        std::array<double, 3> buttons;
        double box;
        bool one_row;
    };
    // The box is the report's height plus 24, held between 120 and 300: 16 gives 40 and so 120,
    // 150 gives 174, and 4000 stops at 300. Buttons of 410 in all share a row; those of 540 do
    // not.
    const Case cases[] = {
        {"one line: the smallest box", 16, {150, 180, 80}, 120, true},
        {"mid-sized", 150, {150, 180, 80}, 174, true},
        {"very long: the box stops and scrolls", 4000, {150, 180, 80}, 300, true},
        {"buttons too wide together: three rows", 16, {200, 220, 120}, 120, false},
    };
    for (const Case& c : cases) {
        Measured m{23, 42, c.report, 34, 34, c.buttons, 36};
        const Layout l = lay_out(m);
        EXPECT_EQ(l.box_height, c.box) << c.name;
        EXPECT_EQ(l.one_row, c.one_row) << c.name;
        EXPECT_EQ(l.intro, 23 + 32) << c.name;
        EXPECT_EQ(l.box, l.intro + 42 + 12) << c.name;
        // Traced for the first case: the intro starts at 55, the box at 109, the buttons at 109 +
        // 120 + 100 = 329, and the card ends at 329 + 36 + 24 = 389. Three rows take 124 instead
        // of 36, which makes it 477.
        EXPECT_EQ(l.buttons, l.box + c.box + 12 + 34 + 4 + 34 + 16) << c.name;
        const double rows = c.one_row ? 36 : 3 * 36 + 16;
        EXPECT_EQ(l.card_height, std::ceil(l.buttons + rows + 24)) << c.name;
    }
}

TEST(ReportSheet, ButtonsCopyAndCloseAndEscapeCloses) {
    Sheet sheet(english(), "quenlo 0.1.0\nmodules: 25", std::nullopt);
    EXPECT_EQ(sheet.width(), 592);
    EXPECT_EQ(sheet.height(), sheet.layout().card_height + 32);
    EXPECT_FALSE(sheet.log_button().isEnabled()) << "no log file: nothing to show";
    EXPECT_EQ(sheet.title().lines().size(), 1u);

    sheet.place(100, 100);
    sheet.show();
    EXPECT_TRUE(sheet.panel().isVisible());
    QTest::keyClick(&sheet.panel(), Qt::Key_Escape);
    EXPECT_FALSE(sheet.panel().isVisible());

    // Escape only put the panel away: the same sheet can be shown again, and its buttons still
    // work.
    sheet.show();
    sheet.copy_button().press_for_assistive();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quenlo 0.1.0\nmodules: 25"));
    EXPECT_EQ(sheet.copy_button().button_content().title, "Copied");
    // Emptied first, so that the text found next can only come from the second press.
    QGuiApplication::clipboard()->clear();
    sheet.copy_button().press_for_assistive();  // copies again, keeps its title
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quenlo 0.1.0\nmodules: 25"));
    EXPECT_EQ(sheet.copy_button().button_content().title, "Copied");

    sheet.close_button().press_for_assistive();
    EXPECT_FALSE(sheet.panel().isVisible());
}

TEST(ReportSheet, ALogNoFileManagerShowedIsSaidOnItsButtonUntilOneDoes) {
    Sheet sheet(english(), "x", std::filesystem::path("/tmp/quenlo.log"));
    std::atomic<bool> works = false;
    // Takes the place of a real file manager, so the test decides whether showing the log works.
    // The flag is atomic and the titles are polled, which lets the answer come later and from
    // another thread.
    sheet.set_revealer([&works](const std::filesystem::path&) -> std::expected<void, std::string> {
        if (works)
            return {};
        return std::unexpected(std::string("no file manager"));
    });
    sheet.log_button().press_for_assistive();
    QTRY_COMPARE(sheet.log_button().button_content().title, "No file manager could show it");
    works = true;
    sheet.log_button().press_for_assistive();
    QTRY_COMPARE(sheet.log_button().button_content().title, "Show the log in Finder");
}

TEST(ReportSheet, ALongTitleStaysOnOneLine) {
    Words words = english();
    // Two words of 30 letters, 61 characters with the space: a title that wrapped would break
    // there into two lines, while this one has to be cut with an ellipsis.
    words.title = std::string(30, 'W') + " " + std::string(30, 'W');
    Sheet sheet(words, "x", std::filesystem::path("/tmp/quenlo.log"));
    EXPECT_TRUE(sheet.log_button().isEnabled());
    ASSERT_EQ(sheet.title().lines().size(), 1u);
    EXPECT_TRUE(sheet.title().lines()[0].endsWith(QStringLiteral("…")));
}

}  // namespace
}  // namespace quenlo::ui::report_sheet
