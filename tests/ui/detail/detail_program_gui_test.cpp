// The detail window in the real program, on a real X display with a
// compositor: the creature menu's conversation item opens it beside the
// creature on the conversation page, a question typed there is answered by
// the brain (through a local fake engine), Escape puts the window away, and
// a click outside its case reaches the window below; every window of the
// program carries a title and the program's icon for the desktop's lists;
// a failed Open on the Licences page is said there and nowhere else; an
// exchange added to a conversations file at its caps survives a quit at once.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "modules/brain/engine.hpp"
#include "modules/brain/history.hpp"
#include "modules/brain/server_fixture.hpp"
#include "test_support/gate.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

using namespace std::chrono_literals;
namespace ks = quenlo::test_support;
using quenlo::modules::brain::test::FakeServer;
using quenlo::modules::brain::test::Piece;

using ks::PATIENCE_MS;
// How long an answer that came is given to show before it counts as never
// shown.
constexpr int LANDING_MS = 1000;

class DetailInProgram : public ::testing::Test {
  public:
    ~DetailInProgram() override { late->open(); }

  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(
            *desktop, support.path(),
            R"({"brain": {"on": true, "engine": "local", "engine_set": true,
                          "local_preset": "custom", "local_model": "tiny", "local_url": ")" +
                server.base() + R"(/v1"}})"));
        seed(support.path());
        ASSERT_TRUE(ks::start_program(program, support.path(), environment()));
        ASSERT_TRUE(ks::wait_for_start(support.path()));
    }
    // What the program's environment holds beyond the tests' own.
    [[nodiscard]] virtual QProcessEnvironment environment() const { return {}; }
    // What the support folder holds beyond the settings when the program starts.
    virtual void seed(const std::filesystem::path& folder) const { (void)folder; }
    void TearDown() override { ks::stop_program(program); }
    // The creature stands in the bottom 320 pixels.
    [[nodiscard]] static QRect creature() { return ks::creature_on_floor(); }
    // The window stands above the creature.
    [[nodiscard]] static QRect above(const QRect& body) { return ks::drawn_above(body); }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    // The window above the creature once its opening has ended.
    static QRect opened_above(const QRect& body) {
        return ks::settled([&] { return above(body); },
                           [](const QRect& w) { return w.width() > 400 && w.height() > 300; });
    }
    // Opens the window once the creature stands and its frames have ended;
    // gives the transcript's box, under the toolbar and over the chat field.
    QRect open_on_transcript() {
        QRect body = ks::wait_for_creature();
        EXPECT_GT(body.width(), 20) << "no creature on the floor";
        const QRect opened = open_window(body);
        EXPECT_GT(opened.width(), 400) << log();
        const QRect window = opened_above(body);
        return {window.left() + 40, window.top() + 150, window.width() - 80, window.height() - 300};
    }
    // Opens the window from the creature's menu: its first item is the
    // conversation while the brain is on. Gives the window's drawn box, and
    // the creature's in `body`.
    QRect open_window(QRect& body) {
        return ks::open_from_menu(other, body, [&] {
            other.type({ks::XK_DOWN});
            other.type({ks::XK_RETURN});
        });
    }

    // A question that asks for patience is answered once the test opens the
    // gate.
    std::shared_ptr<ks::Gate> late = std::make_shared<ks::Gate>();
    FakeServer server{[late = late](const quenlo::modules::brain::test::HttpRequest& request) {
        if (request.body.find("take your time") != std::string::npos)
            late->wait();
        return std::vector<Piece>{
            {quenlo::modules::brain::test::stream_head(200, "text/event-stream")},
            {"data: {\"choices\":[{\"delta\":{\"content\":\"Hop, all calm here.\"}}]}\n\n", 20ms},
            {"data: [DONE]\n\n", 20ms},
        };
    }};
    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    quenlo::test_support::TempFolder support;
    QProcess program;
};

TEST_F(DetailInProgram, TheMenuOpensItBesideTheCreatureItAnswersAndClicksOutsideGoThrough) {
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    QRect window = open_window(body);
    ASSERT_GT(window.width(), 400) << "the detail window should stand above the creature\n"
                                   << log();
    // Beside the creature: its middle over the creature's, within the screen.
    EXPECT_LT(std::abs(window.center().x() - body.center().x()), window.width() / 2);
    EXPECT_GE(window.left(), 0);
    window = opened_above(body);
    ASSERT_TRUE(ks::wait_for_log(support.path(), "detail window: the first frame showed"));
    const std::string text = log();
    const std::size_t said = text.find("detail window: the first frame showed");
    // The figure docs/performance.md gives.
    RecordProperty("first_frame", text.substr(said, text.find('\n', said) - said));

    // The chat field has the keyboard: a question and Return post it, and
    // the brain's answer shows in the transcript.
    const QImage before_question = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    for (const char c : std::string("how is my computer")) {
        other.type({static_cast<std::uint32_t>(c)});
    }
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto requests = server.requests();
            return !requests.empty() &&
                   requests[0].body.find("how is my computer") != std::string::npos;
        },
        PATIENCE_MS))
        << "the question should reach the brain";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ks::read_text(support.path() / "conversations.json")
                       .find("Hop, all calm here.") != std::string::npos;
        },
        PATIENCE_MS));
    // The transcript above the chat field now holds the two turns.
    int changed = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            changed = 0;
            for (int y = window.top() + 100; y < window.bottom() - 120; y += 3) {
                for (int x = window.center().x(); x < window.right() - 40; x += 3) {
                    changed += now.pixel(x, y) != before_question.pixel(x, y) ? 1 : 0;
                }
            }
            return changed > 300;
        },
        PATIENCE_MS);
    EXPECT_GT(changed, 300) << "the question and its answer should show";
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/detail_answer.png");
    }

    other.type({ks::XK_ESCAPE});
    // Where the window stood shows the desktop again. Only the window's own
    // box is looked at: once it is away the creature is free to speak, and
    // its bubble or the creature itself may stand above its old box.
    const double standing = ks::wait_until_uncovered(window, "detail_escape_kept.png");
    EXPECT_LT(standing, 0.1) << "Escape should put the window away: " << standing * 100
                             << " % of its box still covers the desktop (screen in "
                                "detail_escape_kept.png)\n"
                             << log();

    // Left of the case, inside the window's margin, a click goes through.
    window = open_window(body);
    ASSERT_GT(window.width(), 400) << "the window should open again\n" << log();
    window = opened_above(body);  // the whole case shows
    const int before = desktop->presses;
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/detail_shot.png");
        std::fprintf(stderr, "window %d %d %d %d presses %d\n", window.x(), window.y(),
                     window.width(), window.height(), before);
    }
    other.click(QPoint(window.left() - 6, window.center().y()), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop->presses > before; }, PATIENCE_MS))
        << "a click outside the case should reach the window below";
}

// How many pixels, every third one, differ between two pictures of the
// screen inside a box.
int changed_in(const QImage& a, const QImage& b, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y < box.bottom(); y += 3) {
        for (int x = box.left(); x < box.right(); x += 3) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

QImage screen_now() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// A new conversation (Ctrl+N) shows the empty conversation again: the
// transcript looks as it did before the first question, with nothing of the
// old turns under its empty state.
TEST_F(DetailInProgram, ANewConversationLeavesNothingOfTheOldTurnsDrawn) {
    QRect transcript;
    ASSERT_NO_FATAL_FAILURE(transcript = open_on_transcript());
    const QImage empty = screen_now();
    for (const char c : std::string("how is my computer")) {
        other.type({static_cast<std::uint32_t>(c)});
    }
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return ks::read_text(support.path() / "conversations.json")
                       .find("Hop, all calm here.") != std::string::npos;
        },
        PATIENCE_MS))
        << log();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed_in(empty, screen_now(), transcript) > 300; },
                                PATIENCE_MS))
        << "the question and its answer should show";
    EXPECT_TRUE(ks::wait_until_still(transcript, "the answer's bubble springing in"));

    other.type({ks::XK_CONTROL_L, 'n'});
    int left = 0;
    (void)QTest::qWaitFor(
        [&] {
            left = changed_in(empty, screen_now(), transcript);
            return left < 40;
        },
        PATIENCE_MS);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        screen_now().save("/tmp/detail_new_conversation.png");
    }
    EXPECT_LT(left, 40) << "the new conversation's transcript should look as the first one did";
}

// A new conversation asked for while an answer is awaited starts at once: the
// question and its thinking line go, and the late answer does not come back.
TEST_F(DetailInProgram, ANewConversationWhileAnAnswerIsAwaitedStartsAtOnce) {
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    QRect window = open_window(body);
    ASSERT_GT(window.width(), 400) << log();
    window = opened_above(body);
    const QRect transcript(window.left() + 40, window.top() + 150, window.width() - 80,
                           window.height() - 300);
    const QImage empty = screen_now();
    for (const char c : std::string("take your time")) {
        other.type({static_cast<std::uint32_t>(c)});
    }
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed_in(empty, screen_now(), transcript) > 300; },
                                PATIENCE_MS))
        << "the question should show";
    // The answer is awaited once the question has reached the engine, which
    // holds its answer back until the new conversation has started.
    ASSERT_TRUE(ks::wait_until([&] { return !server.requests().empty(); },
                               "the question to reach the brain"));
    other.type({ks::XK_CONTROL_L, 'n'});
    int left = 0;
    (void)QTest::qWaitFor(
        [&] {
            left = changed_in(empty, screen_now(), transcript);
            return left < 40;
        },
        PATIENCE_MS);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        screen_now().save("/tmp/detail_new_while_waiting.png");
    }
    EXPECT_LT(left, 40) << "the new conversation should start while the answer is awaited";
    // The answer of the conversation left behind never lands in the new one:
    // looked at once it has come, and a while more for it to show.
    late->open();
    EXPECT_TRUE(ks::wait_until([&] { return server.answered() > 0; }, "the late answer to come"));
    QTest::qWait(LANDING_MS);
    EXPECT_LT(changed_in(empty, screen_now(), transcript), 40);
    EXPECT_EQ(ks::read_text(support.path() / "conversations.json").find("Hop, all calm here."),
              std::string::npos);
}

// What a command prints, run to its end.
std::string output_of(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(10000)) {
        run.kill();
        run.waitForFinished();
        return {};
    }
    return run.readAllStandardOutput().toStdString();
}

// The number xwininfo prints after a label, 0 when it prints none.
int number_after(const std::string& info, const std::string& label) {
    const std::size_t at = info.find(label);
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + label.size());
}

// One X property of a window, as xprop prints it ("NAME(TYPE) = value", or
// "NAME:  not found."); empty when xprop gives nothing.
std::string property_of(const std::string& window, const char* name) {
    return output_of(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::fromStdString(window), QString::fromLatin1(name)});
}

// The desktop's window lists and switchers show a window by its name and
// icon: the detail window goes by the program's name (the creature's panels
// by the creature's), and no window of the program is nameless or iconless.
TEST_F(DetailInProgram, EveryWindowHasATitleAndTheProgramsIcon) {
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    const QRect window = open_window(body);
    ASSERT_GT(window.width(), 400) << log();

    std::istringstream windows(output_of(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId())}));
    std::map<std::string, std::string> names;  // window -> WM_NAME line
    std::map<std::string, int> widths;
    for (std::string id; windows >> id;) {
        const std::string info = output_of(QStringLiteral("xwininfo"),
                                           {QStringLiteral("-id"), QString::fromStdString(id)});
        // Menus and tooltips stand outside the window manager's lists.
        if (info.find("Override Redirect State: yes") != std::string::npos) {
            continue;
        }
        widths[id] = number_after(info, "Width: ");
        const std::string name = property_of(id, "WM_NAME");
        SCOPED_TRACE("window " + id + ": " + name);
        const std::size_t is = name.find(" = ");
        const std::string value =
            is == std::string::npos
                ? std::string()
                : QString::fromStdString(name.substr(is + 3)).trimmed().toStdString();
        EXPECT_FALSE(value.empty() || value == "\"\"") << "no title";
        EXPECT_EQ(property_of(id, "_NET_WM_NAME").find("\"quenlo\""), std::string::npos)
            << "the lowercase program name is no title";
        const std::string icon = property_of(id, "_NET_WM_ICON");
        EXPECT_NE(icon.find("Icon ("), std::string::npos) << "no icon: " << icon.substr(0, 80);
        names[id] = name;
    }
    ASSERT_FALSE(names.empty()) << "xdotool found no window of the program";
    // The detail window: the program's widest window (wider than the
    // creature's panels).
    std::string widest;
    int most = 0;
    for (const auto& [id, width] : widths) {
        if (width > most) {
            most = width;
            widest = id;
        }
    }
    EXPECT_GT(most, window.width() / 2);
    EXPECT_NE(names[widest].find("= \"Quenlo\""), std::string::npos) << names[widest];
    // Its one size goes to the window manager as its smallest and largest:
    // one that resized it would crop the case.
    const std::string hints = output_of(
        QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::fromStdString(widest), QStringLiteral("WM_NORMAL_HINTS")});
    const std::string size = std::to_string(most) + " by ";
    EXPECT_NE(hints.find("program specified minimum size: " + size), std::string::npos) << hints;
    EXPECT_NE(hints.find("program specified maximum size: " + size), std::string::npos) << hints;
}

// The program's detail window on the screen: the widest of its mapped
// windows, in Qt's global coordinates.
QRect detail_window_of(qint64 pid) {
    std::istringstream windows(
        output_of(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)}));
    QRect widest;
    for (std::string id; windows >> id;) {
        const std::string info = output_of(QStringLiteral("xwininfo"),
                                           {QStringLiteral("-id"), QString::fromStdString(id)});
        if (info.find("IsViewable") == std::string::npos) {
            continue;
        }
        const QRect box(number_after(info, "Absolute upper-left X: "),
                        number_after(info, "Absolute upper-left Y: "),
                        number_after(info, "Width: "), number_after(info, "Height: "));
        if (box.width() > widest.width()) {
            widest = box;
        }
    }
    return widest;
}

// A conversations file at its caps: 60 past talks and the current one, 30
// turns each, every answer as long as an answer may be, in words.
class FullConversationsInProgram : public DetailInProgram {
  protected:
    void seed(const std::filesystem::path& folder) const override {
        namespace history = quenlo::modules::brain::history;
        std::string answer;
        while (answer.size() + 16 < quenlo::modules::brain::engine::ANSWER_CAP)
            answer += "the sea is blue ";
        const auto now = static_cast<std::uint64_t>(std::time(nullptr));
        const auto talk = [&](std::uint64_t at) {
            history::Talk made{at, at + 60, {}};
            for (std::size_t i = 0; i < history::MOST_TURNS / 2; ++i) {
                made.turns.push_back({history::Who::User, "Why is the sea blue?", false});
                made.turns.push_back({history::Who::Creature, answer, false});
            }
            return made;
        };
        history::Book book;
        book.current = talk(now - 120);
        for (std::size_t i = 0; i < history::MOST_PAST; ++i)
            book.past.push_back(talk(now - 3600 * (i + 1)));
        ASSERT_TRUE(history::Shelf(folder).write(book));
    }
};

// An exchange in a conversations file at its caps, then SIGTERM a second
// after the answer shows: the quit keeps it, and the next start has it.
TEST_F(FullConversationsInProgram, AnExchangeShownIsKeptThroughAQuitAtOnce) {
    QRect transcript;
    ASSERT_NO_FATAL_FAILURE(transcript = open_on_transcript());
    for (const char c : std::string("how is my computer")) {
        other.type({static_cast<std::uint32_t>(c)});
    }
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, PATIENCE_MS))
        << "the question should reach the brain\n"
        << log();
    const QImage asked = screen_now();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed_in(asked, screen_now(), transcript) > 300; },
                                PATIENCE_MS))
        << "the answer should show";
    // The quit comes a second after, as a logout might: what the case is
    // about is a save still on its way, so this wait is the time itself.
    QTest::qWait(1000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << log();
    const auto kept = quenlo::modules::brain::history::Shelf(support.path()).read();
    ASSERT_TRUE(kept) << kept.error();
    const auto& turns = kept->current.turns;
    ASSERT_GE(turns.size(), 2u);
    // Compared whole, but not printed: a turn of the file holds 64 KiB.
    EXPECT_TRUE(turns[turns.size() - 2].text == "how is my computer") << "the question was lost";
    EXPECT_TRUE(turns.back().text == "Hop, all calm here.") << "the answer was lost";
    EXPECT_EQ(log().find("did not end within"), std::string::npos) << log();
}

// With no program to open the notices file (no desktop entries at all).
class LicencesInProgram : public DetailInProgram {
  protected:
    [[nodiscard]] QProcessEnvironment environment() const override {
        QProcessEnvironment more;
        const QString none = QString::fromStdString(no_apps.path().string());
        more.insert(QStringLiteral("XDG_DATA_DIRS"), none);
        more.insert(QStringLiteral("XDG_DATA_HOME"), none);
        return more;
    }
    ks::TempFolder no_apps;
};

// Where the settings' views stand in the detail window, from its top left
// corner (the navigation as the Looks page leaves it, the conversation first).
constexpr QPoint GENERAL_ENTRY{154, 572};
constexpr QPoint ABOUT_ENTRY{150, 600};  // once General is open
constexpr QPoint LICENCES_LINK{854, 458};
constexpr QPoint OPEN_BUTTON{842, 368};
constexpr QRect PAGE{318, 200, 570, 500};
constexpr QRect HEAD_CARD{318, 330, 570, 90};  // Licences' first card, with Open
// The navigation, right of the ground's tufts, which move on their own.
constexpr QRect NAVIGATION{120, 300, 180, 400};
// What changes on a still page: a caret's blink, a mote drifting by.
constexpr int NOISE = 60;

// Open on the Licences page fails: the page says so on Open's row; Escape
// leads back to About, which looks as it did before (the failure is not
// About's).
TEST_F(LicencesInProgram, AFailedOpenIsSaidOnTheLicencesPageOnly) {
    QRect body = ks::wait_for_creature();
    ASSERT_GT(body.width(), 20) << "no creature on the floor";
    // The pocket's shortcut, then the settings from it.
    (void)QTest::qWaitFor(
        [&] {
            other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
            return QTest::qWaitFor([&] { return above(creature()).width() > 200; }, 1500);
        },
        PATIENCE_MS);
    // The pocket has the keys once its opening has ended.
    ASSERT_FALSE(ks::settled([&] { return above(creature()); },
                             [](const QRect& pocket) { return pocket.width() > 200; })
                     .isEmpty())
        << "the shortcut should open the pocket\n"
        << log();
    other.type({ks::XK_CONTROL_L, 0x2c});  // Ctrl+comma
    QRect window;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window = detail_window_of(program.processId());
            return window.width() > 800;
        },
        PATIENCE_MS))
        << log();
    // The frames end: the case, above the creature's rows, holds still.
    ASSERT_FALSE(ks::settled(
                     [&] {
                         return ks::drawn_over_desktop(window.top(),
                                                       window.top() + window.height() * 2 / 3);
                     },
                     [](const QRect& drawn) { return drawn.width() > 800; })
                     .isEmpty())
        << log();
    const auto in_window = [&](const QRect& part) { return part.translated(window.topLeft()); };
    const auto page = [&](const QRect& part) { return ks::shot_of(in_window(part)); };
    // A click, and what it changes in `part` drawn to its end.
    const auto click = [&](QPoint at, const QRect& part, std::string_view what) {
        EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + at, in_window(part), what, NOISE));
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        return changed_in(a, b, a.rect());
    };
    click(GENERAL_ENTRY, NAVIGATION, "the General group opening");
    click(ABOUT_ENTRY, PAGE, "the About page");
    const QImage about = page(PAGE);
    click(LICENCES_LINK, PAGE, "the Licences page");
    const QImage licences = page(HEAD_CARD);
    other.click(window.topLeft() + OPEN_BUTTON, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log().find("could not open") != std::string::npos; },
                                PATIENCE_MS))
        << log();
    // Every third pixel in `differing`, every second in the wait.
    EXPECT_TRUE(ks::wait_until([&] { return differing(licences, page(HEAD_CARD)) > 50; },
                               "the Licences page to say the file could not be opened"));
    EXPECT_TRUE(ks::wait_until_still(in_window(PAGE), "the Licences page", NOISE));
    const QImage licences_page = page(PAGE);

    other.type({ks::XK_ESCAPE});
    EXPECT_TRUE(ks::wait_until_changed(in_window(PAGE), licences_page,
                                       "Escape leading back to About", 20, NOISE));
    const QImage escaped = page(PAGE);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        about.save("/tmp/licences_about_before.png");
        escaped.save("/tmp/licences_about_after.png");
    }
    EXPECT_LT(differing(about, escaped), 20) << "About should look as before the failed Open";
}

}  // namespace
