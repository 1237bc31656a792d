// The gallery program: it writes one picture per view and state and an
// index showing them all; every picture is drawn (not blank) at the scale
// asked; bad options are refused with a clear message.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <set>
#include <string>

#include "test_support/temp_folder.hpp"

namespace {

// The path is joined from the build directory macro at compile time, so the gallery program has to
// be built there before these tests run. If it is absent, the run ends with code -1 and no error
// text.
const QString PROGRAM = QStringLiteral(QUENLO_BINARY_DIR "/tools/gallery/quenlo-gallery");

// The code starts at -1, which stands for every run without a normal exit. That keeps a crash or a
// timeout apart from the 0 and 2 the tests ask for.
struct Outcome {
    int code = -1;
    QString errors;
};

Outcome run(const QStringList& arguments) {
    QProcess process;
    process.start(PROGRAM, arguments);
    // The wait blocks for at most 300000 ms, five minutes. It also returns false when the program
    // could not be started, so a failed start and a run that is too long both give the default
    // outcome, and whatever was written to the error stream is dropped.
    if (!process.waitForFinished(300000)) {
        process.kill();
        return {};
    }
    // After a crash the exit code means nothing, so it is replaced with -1. The error text is
    // still returned in that case, because it may say why the program went down.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Distinct colours of an image, up to a few.
int colours_in(const QImage& image) {
    std::set<QRgb> seen;
    // Both loops step by two, so about a quarter of the pixels are read, and both stop once four
    // colours are found. The result therefore lies between 0 (a null image) and 4, and a caller
    // asking for more than 4 could not be satisfied. A line one pixel thick on an odd row or
    // column can be missed.
    for (int y = 0; y < image.height() && seen.size() < 4; y += 2) {
        for (int x = 0; x < image.width() && seen.size() < 4; x += 2) {
            seen.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(seen.size());
}

// Runs the program once per case, then takes the index as the source of truth: each picture it
// lists is opened and measured, the count is compared with the folder, and named pages and state
// pictures are looked up in the same output.
TEST(Gallery, WritesEveryStateDrawnAndListed) {
    struct Case {
        QStringList options;
        int scale;
    };
    // The first case passes no options, so it pins the default scale at 2. The second sets the
    // scale to 1 along with a dark theme, which shows that the size check follows the option and
    // not a fixed factor.
    const Case cases[] = {
        {{}, 2},
        {{QStringLiteral("--dark"), QStringLiteral("--theme"), QStringLiteral("rose_quartz"),
          QStringLiteral("--scale"), QStringLiteral("1")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        // A new folder for each case keeps the pictures of one run out of the count of the next.
        // The test does not create the `gallery` subfolder itself; it only passes the path on.
        quenlo::test_support::TempFolder folder;
        const QString out = QString::fromStdString((folder.path() / "gallery").string());
        const Outcome result = run(QStringList{QStringLiteral("--out"), out} << c.options);
        // Without a successful run there is no index worth reading, so this ends the whole test,
        // including the cases still to come, and shows what the program printed.
        ASSERT_EQ(result.code, 0) << result.errors.toStdString();

        QFile index(out + QStringLiteral("/index.html"));
        ASSERT_TRUE(index.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(index.readAll());
        // Captures the file name, width and height. The pattern depends on the order src, width,
        // height, on double quotes and on single spaces; a change to how the index writes its
        // images must be made here too. An image written in another form is not matched, and the
        // count comparison after the loop then fails.
        static const QRegularExpression picture(
            QStringLiteral("<img src=\"([^\"]+\\.png)\" width=\"(\\d+)\" height=\"(\\d+)\""));
        std::set<QString> listed;
        for (const auto& m : picture.globalMatch(html)) {
            const QString name = m.captured(1);
            SCOPED_TRACE(name.toStdString());
            // Inserting a name that is already in the set gives false, so a picture listed twice
            // fails here. Uniqueness also matters for the count below, which compares sizes only.
            EXPECT_TRUE(listed.insert(name).second);
            const QImage image(out + QLatin1Char('/') + name);
            ASSERT_FALSE(image.isNull());
            // The index gives the size in unscaled units and the file holds scaled pixels. An
            // entry of width 320 must be 640 pixels wide at scale 2 and 320 at scale 1.
            EXPECT_EQ(image.width(), m.captured(2).toInt() * c.scale);
            EXPECT_EQ(image.height(), m.captured(3).toInt() * c.scale);
            // A picture of one flat colour gives 1 and one with a single flat shape on it gives 2,
            // so three is the least that counts as drawn. It must stay within the limit of four at
            // which the counting stops.
            EXPECT_GE(colours_in(image), 3) << "blank";
        }
        // Every picture in the folder is on the page, and the design
        // system's own pages are there.
        const QStringList written =
            QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
        // Comparing sizes is enough: the listed names are unique and each was opened from this
        // folder, so an equal count leaves no picture off the page. If the pattern matched
        // nothing, the loop above would check nothing, and the names required below would then
        // fail.
        EXPECT_EQ(static_cast<std::size_t>(written.size()), listed.size());
        // These names are required, but the list need not be complete: a new picture passes
        // without an entry here, while renaming or dropping one of these fails. Each name must
        // match the file name in the index exactly.
        for (const char* page : {"palette-tokens.png",
                                 "palette-themes.png",
                                 "icons-16.png",
                                 "icons-24.png",
                                 "skin-rest.png",
                                 "skin-hovered.png",
                                 "skin-pressed.png",
                                 "skin-focused.png",
                                 "skin-disabled.png",
                                 "skin-line-limits.png",
                                 "pebble-casts.png",
                                 "pebble-cards.png",
                                 "fade-top.png",
                                 "thought-bubbles.png",
                                 "button-kinds.png",
                                 "button-hovered.png",
                                 "button-pressed.png",
                                 "button-focused.png",
                                 "button-disabled.png",
                                 "button-content.png",
                                 "button-selected.png",
                                 "toggle-states.png",
                                 "choice-options.png",
                                 "list-row-rows.png",
                                 "side-entry-entries.png",
                                 "side-entry-nested-zerov.png",
                                 "option-list-options.png",
                                 "paragraph-labels.png",
                                 "paragraph-selectable.png",
                                 "scripts-habitats.png",
                                 "scripts-views.png",
                                 "settings-row-rows.png",
                                 "empty-state-icons.png",
                                 "empty-state-text.png",
                                 "empty-state-button.png",
                                 "page-scroll-scrolled.png",
                                 "text-box-boxes.png",
                                 "edit_bubble-card.png",
                                 "edit_picker-search.png",
                                 "edit_frame-marks.png",
                                 "edit_frame-lifted.png",
                                 "edit_frame-grip.png",
                                 "edit_frame-renaming.png",
                                 "edit_frame-held_reduced.png",
                                 "chat-field-fields.png",
                                 "gauge-plain.png",
                                 "gauge-compact.png",
                                 "pocket_card-cards.png",
                                 "pocket_card-compact.png",
                                 "pocket-edit-bar-begins.png",
                                 "pocket-edit-bar-edited.png",
                                 "pocket-edit-bar-nudged.png",
                                 "pocket-edit-grid-open.png",
                                 "pocket-edit-grid-steppers.png",
                                 "pocket-edit-spot-kinds.png",
                                 "pocket-edit-spot-picker-rows.png",
                                 "pocket-pane-pockets.png",
                                 "pocket-pane-delete-asks.png",
                                 "pocket-pane-listening-refused.png",
                                 "block-graph-typical.png",
                                 "block-meters-typical.png",
                                 "block-shares-typical.png",
                                 "block-cup-typical.png",
                                 "block-sentences-typical.png",
                                 "block-prompt-typical.png",
                                 "block-pulse-typical.png",
                                 "block-bars-typical.png",
                                 "block-busiest-typical.png",
                                 "block-charge-typical.png",
                                 "block-chips-typical.png",
                                 "block-flows-typical.png",
                                 "block-capacity-typical.png",
                                 "block-checks-typical.png",
                                 "block-day-typical.png",
                                 "block-dial-typical.png",
                                 "block-pace-typical.png",
                                 "block-clips-typical.png",
                                 "block-stall-typical.png",
                                 "detail_window-settings.png",
                                 "detail_window-talk.png",
                                 "detail_window-opening-6.png",
                                 "welcome-page-jelly-hello.png",
                                 "welcome-page-jelly-pocket.png",
                                 "welcome-page-vuvev-calendars.png",
                                 "welcome-page-vuvev-clipboard.png",
                                 "welcome-page-jelly-address.png",
                                 "welcome-page-hatching-140.png",
                                 "welcome-page-scripts-name.png",
                                 "welcome-page-key-help-fr.png",
                                 "welcome-page-name-cut.png",
                                 "welcome-page-name-typed-arabic.png",
                                 "chat-field-refused.png",
                                 "chat-field-scripts.png",
                                 "edit_frame-renaming-cut.png",
                                 "edit_frame-renaming-arabic.png",
                                 "pocket-edit-bar-unsaved.png",
                                 "pocket-edit-bar-cut.png",
                                 "pocket-pane-renaming-cut.png",
                                 "pocket-pane-renaming-scripts.png",
                                 "pocket_panel-watch-message-cut.png",
                                 "note_sheet-pasted-cut.png",
                                 "note_sheet-scripts.png",
                                 "pocket_card-keep-awake-refused.png",
                                 "pocket_more-keep-awake-refused.png",
                                 "block-cup-refused.png",
                                 "settings-page-looks-name-cut.png",
                                 "settings-page-looks-name-arabic.png",
                                 "settings-page-mind-no-keyring.png",
                                 "settings-page-licences-unopened.png",
                                 "settings-page-memories-rewrite.png",
                                 "report_sheet-unaddressed.png",
                                 "report_sheet-unaddressed_french.png"}) {
            EXPECT_TRUE(listed.contains(QString::fromLatin1(page))) << page;
        }
        // A state shown on a view differs from the view at rest: a ring
        // given without the keyboard is lost as the picture's window
        // becomes active and hands its first control the focus.
        struct Shown {
            // Both pictures come from the same run, so theme and scale are equal and a difference
            // between them comes from the state.
            const char* state;
            const char* rest;
        };
        for (const Shown& s : {Shown{"pocket-pane-rename-focused.png", "pocket-pane-pockets.png"},
                               Shown{"settings-page-looks-focused.png", "settings-page-looks.png"},
                               Shown{"pocket-pane-layout-focused.png", "pocket-pane-layout.png"}}) {
            SCOPED_TRACE(s.state);
            const QImage state(out + QLatin1Char('/') + QString::fromLatin1(s.state));
            const QImage rest(out + QLatin1Char('/') + QString::fromLatin1(s.rest));
            // A state picture that failed to load is a null image and would count as different
            // from the view at rest, so that has to be ruled out before the comparison.
            ASSERT_FALSE(state.isNull());
            // Images are compared by their content, so a single differing pixel is enough. Equal
            // pictures mean the focus ring was not there when the picture was taken.
            EXPECT_NE(state, rest) << "the state does not show";
        }
    }
}

// Each case must end with exit code 2 and say why on the error stream. The cases share one folder,
// which is looked at once, after the last run.
TEST(Gallery, RefusesBadOptions) {
    quenlo::test_support::TempFolder folder;
    const QString out = QString::fromStdString(folder.path().string());
    struct Case {
        QStringList arguments;
        // A part of the expected error text, not the whole of it; it also names the case when a
        // check fails.
        const char* said;
    };
    // Leaving `--out` away and giving it without a folder are different mistakes with different
    // messages: the first is a missing option, the second an incomplete one, reported like the
    // unknown `--bright`.
    const Case cases[] = {
        {{}, "--out DIR is needed"},
        {{QStringLiteral("--out"), out, QStringLiteral("--scale"), QStringLiteral("3")},
         "the scale is 1 or 2"},
        {{QStringLiteral("--out"), out, QStringLiteral("--theme"), QStringLiteral("plaid")},
         "no theme `plaid`"},
        {{QStringLiteral("--out"), out, QStringLiteral("--bright")}, "unknown or incomplete"},
        {{QStringLiteral("--out")}, "unknown or incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const Outcome result = run(c.arguments);
        // Only a deliberate refusal gives 2. A crash, a timeout or a program that did not start
        // arrives here as -1 and so cannot pass for a refusal.
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.errors.contains(QString::fromLatin1(c.said)))
            << result.errors.toStdString();
    }
    // Three of the cases name this folder and are wrong in another option, so a picture here would
    // mean that drawing began in spite of the bad option.
    EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.png")}).isEmpty());
}

}  // namespace
