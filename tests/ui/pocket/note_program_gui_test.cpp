// The note in the real program on a real X display with a compositor,
// driven as a user would: reopened, it takes what is typed after its old
// text; a paste longer than the room left goes in cut to it, and the note
// says so.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

using ks::PATIENCE_MS;

constexpr std::uint32_t XK_V = 0x76;
// The note's room, in characters.
constexpr std::size_t ROOM = 280;

// The timer and the note side by side; the note holds `text`.
std::string seed_with(const std::string& text) {
    nlohmann::json seed = nlohmann::json::parse(ks::one_row_pocket({"timer/timer", "note/note"}));
    seed["note"]["text"] = text;
    return seed.dump();
}

// The note's stored text; nothing when the file holds none.
std::optional<std::string> stored_note(const std::filesystem::path& settings) {
    std::ifstream in(settings);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json["note"]["text"].is_string())
        return std::nullopt;
    return json["note"]["text"].get<std::string>();
}

QImage shot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

class NoteInProgram : public pp::EditProgram {
  protected:
    explicit NoteInProgram(const std::string& text) : EditProgram(seed_with(text)) {}

    // A click on the note's card, the right one of the two, opens the note
    // with the keyboard in it.
    void open_note(const QRect& pocket) {
        pp::xdotool({"mousemove", QString::number(pocket.left() + pocket.width() * 3 / 4),
                     QString::number(pocket.top() + pocket.height() / 3), "click", "1"});
        // The sheet stands over the cards once its opening has ended.
        EXPECT_FALSE(
            ks::settled([] { return EditProgram::pocket(); },
                        [&](const QRect& sheet) { return sheet.height() > pocket.height() + 40; })
                .isEmpty())
            << "the note's card should open its sheet\n"
            << log();
    }
    void type(const std::string& text) {
        pp::xdotool({"type", "--delay", "60", QString::fromStdString(text)});
    }
    // The note is saved once typing pauses: waits until it holds `text`.
    [[nodiscard]] bool saved_as(const std::string& text) const {
        return QTest::qWaitFor([&] { return stored_note(settings()) == text; }, PATIENCE_MS);
    }
    static void save_shot(const char* name) {
        if (std::getenv("QUENLO_SHOTS") != nullptr)
            shot().save(QStringLiteral("/tmp/note_%1.png").arg(QLatin1String(name)));
    }
};

class ANoteHoldingText : public NoteInProgram {
  protected:
    ANoteHoldingText() : NoteInProgram("abc") {}
};

TEST_F(ANoteHoldingText, ReopenedTheNoteTakesTypingAfterItsText) {
    QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 300) << log();
    open_note(pocket);
    save_shot("opened");
    type("d");
    ASSERT_TRUE(saved_as("abcd")) << "typing goes after the note's text\n"
                                  << stored_note(settings()).value_or("(none)");
    // Escape closes the note, and the pocket after it; opened again, the
    // note still takes typing at its end.
    press_shown({ks::XK_ESCAPE}, "Escape closing the note");
    keys.type({ks::XK_ESCAPE});
    EXPECT_TRUE(ks::wait_until([&] { return !pp::pocket_stands(this->pocket()); },
                               "Escape to put the pocket away"));
    pocket = open_pocket();
    open_note(pocket);
    type("e");
    EXPECT_TRUE(saved_as("abcde")) << stored_note(settings()).value_or("(none)");
}

class ANearlyFullNote : public NoteInProgram {
  protected:
    ANearlyFullNote() : NoteInProgram(std::string(ROOM - 3, 'n')) {}
};

TEST_F(ANearlyFullNote, APasteLongerThanTheRoomLeftIsCutAndSaidSo) {
    const QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 300) << log();
    open_note(pocket);
    const QRect sheet = around_pocket();
    const QImage before = ks::shot_of(sheet);
    // Three characters of room: "xy" and the accented letter after them
    // would take four, and the letter is not split from its accent.
    QGuiApplication::clipboard()->setText(QStringLiteral(u"xye\u0301z"));
    keys.type({ks::XK_CONTROL_L, XK_V});
    EXPECT_TRUE(saved_as(std::string(ROOM - 3, 'n') + "xy"))
        << "the paste goes in cut to the room left\n"
        << stored_note(settings()).value_or("(none)");
    // The note says it was cut: more of the sheet changed than the two
    // letters and the count.
    EXPECT_TRUE(ks::wait_until([&] { return ks::pixels_changed(before, ks::shot_of(sheet)) > 400; },
                               "a line saying the paste was cut"));
    save_shot("cut_paste");
}

}  // namespace
