// The problem report sheet: its layout from the texts' heights, and what its
// buttons and Escape do.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <atomic>
#include <fstream>
#include <iterator>

#include "test_support/temp_folder.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/surroundings/report_sheet/save.hpp"
#include "ui/surroundings/report_sheet/sheet.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::report_sheet {
namespace {

// The strings fill Words by position, so a field added or moved there shifts those after it. The
// save, saved and save_failed texts are not among them, and a sheet with this set has no save
// button.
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

// The same without an address: the report is to copy or to save.
Words without_address() {
    Words words = english();
    words.to = "This copy names no address: copy it or save it.";
    words.save = "Save the report";
    words.saved = "Saved in {folder}";
    words.save_failed = "It could not be saved";
    return words;
}

// With these heights everything above the buttons is fixed but the box: the intro starts at 23 +
// 32 = 55, the box at 55 + 42 + 12 = 109, and the buttons 100 below the box's end. In the first
// case that is 109 + 120 + 100 = 329, and one row of 36 with 24 under it makes a card of 389.
TEST(ReportSheetLayout, TheBoxAndTheButtonRowsFollowTheTexts) {
    struct Case {
        const char* name;
        double report;
        std::vector<double> buttons;
        double box;
        bool one_row;
    };
    // The box is the report's height plus 24, held between 120 and 300: 150 gives 174, 16 would
    // give 40 and is raised, 4000 is cut. The widths decide the rows: 470 in all still fits one
    // row, 540 does not.
    const Case cases[] = {
        {"one line: the smallest box", 16, {150, 180, 80}, 120, true},
        {"mid-sized", 150, {150, 180, 80}, 174, true},
        {"very long: the box stops and scrolls", 4000, {150, 180, 80}, 300, true},
        {"buttons too wide together: three rows", 16, {200, 220, 120}, 120, false},
        {"four buttons in a row", 16, {120, 120, 150, 80}, 120, true},
        {"four too wide together: four rows", 16, {150, 140, 250, 80}, 120, false},
    };
    for (const Case& c : cases) {
        Measured m{23, 42, c.report, 34, 34, c.buttons, 36};
        const Layout l = lay_out(m);
        EXPECT_EQ(l.box_height, c.box) << c.name;
        EXPECT_EQ(l.one_row, c.one_row) << c.name;
        EXPECT_EQ(l.intro, 23 + 32) << c.name;
        EXPECT_EQ(l.box, l.intro + 42 + 12) << c.name;
        EXPECT_EQ(l.buttons, l.box + c.box + 12 + 34 + 4 + 34 + 16) << c.name;
        const auto n = static_cast<double>(c.buttons.size());
        // Stacked buttons take 36 each with 8 between them: three make 124, four make 168.
        const double rows = c.one_row ? 36 : n * 36 + (n - 1) * 8;
        EXPECT_EQ(l.card_height, std::ceil(l.buttons + rows + 24)) << c.name;
    }
}

TEST(ReportSheetLayout, ALowScreenTakesItsRoomFromTheBox) {
    // A long report, four buttons in rows: 701 points high with its 300
    // point box.
    const Measured m{23, 42, 4000, 34, 34, {150, 140, 250, 80}, 36};
    // The table counts from this height: 109 + 300 + 100 down to the buttons, 168 for the four
    // rows and 24 under them.
    ASSERT_EQ(lay_out(m).card_height, 701);
    struct Case {
        const char* name;
        double most;
        double box;
        double card;
    };
    // What the bound lacks comes off the box: 701 - 508 = 193, and 300 - 193 = 107. A bound of 300
    // would ask for a box of -101, so the box stops at BOX_LEAST and the card stays at 457, above
    // the bound.
    const Case cases[] = {
        {"room to spare: as without a bound", 900, 300, 701},
        {"just the room", 701, 300, 701},
        {"a 1080 pixel screen at twice the scale", 508, 107, 508},
        {"half a point short: a whole point off the box", 700.5, 299, 700},
        {"lower than the box can give: two lines of it", 300, BOX_LEAST, 457},
    };
    for (const Case& c : cases) {
        const Layout l = lay_out(m, c.most);
        EXPECT_EQ(l.box_height, c.box) << c.name;
        EXPECT_EQ(l.card_height, c.card) << c.name;
        EXPECT_EQ(l.buttons, l.box + c.box + 12 + 34 + 4 + 34 + 16) << c.name;
    }
}

TEST(ReportSheet, FittedToALowScreenItsButtonsStayOnTheCard) {
    // Two hundred lines are far more than the box can show, so it stands at its greatest height
    // and has room to give.
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    Sheet sheet(without_address(), text, std::nullopt);
    ASSERT_GT(sheet.height(), 540) << "the long report should need more than the screen";
    // This bound is for the whole sheet, which is 32 higher than its card: 540 leaves the card
    // 508, as in the third row of the table above.
    sheet.fit(540);
    EXPECT_LE(sheet.height(), 540);
    EXPECT_EQ(sheet.panel().height(), static_cast<int>(sheet.height()));
    // The last button still ends inside the card, the card inside the panel.
    const QRect close = sheet.close_button().geometry();
    // geometry() counts from the parent's corner, so the button is held against the card and the
    // card against the panel.
    const QWidget* card = sheet.close_button().parentWidget();
    EXPECT_LE(close.bottom(), card->height());
    EXPECT_LE(card->geometry().bottom(), sheet.panel().height());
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
    // The key goes straight to the panel. Closing hides it and keeps the sheet, so the same one
    // can be shown again below.
    QTest::keyClick(&sheet.panel(), Qt::Key_Escape);
    EXPECT_FALSE(sheet.panel().isVisible());

    sheet.show();
    sheet.copy_button().press_for_assistive();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quenlo 0.1.0\nmodules: 25"));
    EXPECT_EQ(sheet.copy_button().button_content().title, "Copied");
    // Emptied so that the next check cannot be met by the text of the first copy.
    QGuiApplication::clipboard()->clear();
    sheet.copy_button().press_for_assistive();  // copies again, keeps its title
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("quenlo 0.1.0\nmodules: 25"));
    EXPECT_EQ(sheet.copy_button().button_content().title, "Copied");

    sheet.close_button().press_for_assistive();
    EXPECT_FALSE(sheet.panel().isVisible());
}

TEST(ReportSheet, ALogNoFileManagerShowedIsSaidOnItsButtonUntilOneDoes) {
    Sheet sheet(english(), "x", std::filesystem::path("/tmp/quenlo.log"));
    // Atomic, and the titles below are awaited, so the test holds even if the revealer runs on
    // another thread and its answer reaches the button later. The flag turns once the failure is
    // on the button, so the first press cannot see it changed.
    std::atomic<bool> works = false;
    sheet.set_revealer([&works](const std::filesystem::path&) -> std::expected<void, std::string> {
        if (works)
            return {};
        return std::unexpected(std::string("no file manager"));
    });
    sheet.log_button().press_for_assistive();
    QTRY_COMPARE(sheet.log_button().button_content().title, "No file manager could show it");
    works = true;
    sheet.log_button().press_for_assistive();
    // The button still bears the failure until the second answer comes, so this waits for a
    // success to put the usual title back.
    QTRY_COMPARE(sheet.log_button().button_content().title, "Show the log in Finder");
}

// With an address the sheet offers no save; without one its save writes the
// report where the saver puts it and says where on the button, or that it
// could not. Closing it, by its button or Escape, runs what the core asked.
TEST(ReportSheet, WithoutAnAddressTheReportIsSavedAndSaidWhere) {
    EXPECT_EQ(Sheet(english(), "x", std::nullopt).save_button(), nullptr);

    Sheet sheet(without_address(), "quenlo 0.1.0", std::nullopt);
    ASSERT_NE(sheet.save_button(), nullptr);
    // The saver's path lies right under the real home, since the sheet names such a folder by its
    // last part: home/Documents shows as Documents.
    const std::filesystem::path home =
        std::filesystem::path(QFile::encodeName(QDir::homePath()).toStdString());
    std::atomic<bool> full = true;
    // A plain string will do: it is read once the title says where the report went, which is after
    // the saver has returned.
    std::string written;
    sheet.set_saver(
        [&](const std::string& text) -> std::expected<std::filesystem::path, std::string> {
            if (full)
                return std::unexpected(std::string("no space left on device"));
            written = text;
            return home / "Documents" / "quenlo-report.txt";
        });
    sheet.save_button()->press_for_assistive();
    QTRY_COMPARE(sheet.save_button()->button_content().title, "It could not be saved");
    full = false;
    sheet.save_button()->press_for_assistive();
    QTRY_COMPARE(sheet.save_button()->button_content().title, "Saved in Documents");
    EXPECT_EQ(written, "quenlo 0.1.0");

    int closes = 0;
    // A count rather than a flag, so that a close that ran the callback twice would show. The
    // sheet is shown again before Escape because the button has hidden it.
    sheet.on_close([&closes] { ++closes; });
    sheet.show();
    sheet.close_button().press_for_assistive();
    EXPECT_EQ(closes, 1);
    sheet.show();
    QTest::keyClick(&sheet.panel(), Qt::Key_Escape);
    EXPECT_EQ(closes, 2);
}

// A saved report is a file of its own, the user's alone, never written over
// another (a second save in the same second takes the next name).
TEST(ReportSave, EachSaveIsAFileOfItsOwnForTheUserAlone) {
    const test_support::TempFolder folder;
    // One time for both saves, so both want the same name and the second has to step aside to -2.
    const std::uint64_t at = 1'800'000'000;
    const auto first = save_report("first", folder.path(), at);
    const auto second = save_report("second", folder.path(), at);
    // Asserted before use: reading the value of an expected that holds an error is undefined
    // behavior.
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(second) << second.error();
    EXPECT_EQ(first->parent_path(), folder.path());
    EXPECT_TRUE(first->filename().string().starts_with("quenlo-report-")) << *first;
    EXPECT_EQ(first->extension(), ".txt");
    EXPECT_EQ(second->filename().string(), first->stem().string() + "-2.txt");
    const auto text_of = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Read after the second save, so the first file's text also shows that it was not written
    // over.
    EXPECT_EQ(text_of(*first), "first");
    EXPECT_EQ(text_of(*second), "second");
    // The mask keeps the read, write and execute bits of owner, group and others; what is left
    // must be 0600.
    EXPECT_EQ(std::filesystem::status(*first).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A folder it cannot be written in says why.
    const auto refused = save_report("x", *first, at);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("not a folder"), std::string::npos) << refused.error();
}

// The home is passed in, so the answers do not hang on who runs the tests. The home itself is ~, a
// folder right inside it goes by its own name, and a deeper one or one elsewhere keeps its full
// path. A closing slash changes nothing.
TEST(ReportSave, AFolderIsNamedAsTheUserKnowsIt) {
    struct Case {
        const char* folder;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/ada", "~"},
        {"/home/ada/", "~"},
        {"/home/ada/Documents", "Documents"},
        {"/home/ada/Documents/", "Documents"},
        {"/home/ada/Documents/reports", "/home/ada/Documents/reports"},
        {"/mnt/usb", "/mnt/usb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folder_name(c.folder, "/home/ada"), c.shown) << c.folder;
}

TEST(ReportSheet, ALongTitleStaysOnOneLine) {
    Words words = english();
    // Sixty-one characters with a space in the middle: a title that could wrap would break there,
    // so one line ending in an ellipsis shows that it is cut instead.
    words.title = std::string(30, 'W') + " " + std::string(30, 'W');
    Sheet sheet(words, "x", std::filesystem::path("/tmp/quenlo.log"));
    EXPECT_TRUE(sheet.log_button().isEnabled());
    ASSERT_EQ(sheet.title().lines().size(), 1u);
    EXPECT_TRUE(sheet.title().lines()[0].endsWith(QStringLiteral("…")));
}

}  // namespace
}  // namespace quenlo::ui::report_sheet
