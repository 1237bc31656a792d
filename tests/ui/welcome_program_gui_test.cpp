// The first-run welcome in the real program, on a real X display with a
// compositor and a fresh support folder: the welcome page shows, the keys
// walk it to its end (Return, a typed name, the arrows), the settings then
// hold the name, the kind and the pocket's pick, the creature comes onto the
// desktop and a second start shows no welcome; a program killed in the
// middle resumes at the step it was on.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "base/json.hpp"
#include "creature/kind.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace json = quenlo::json;

using ks::PATIENCE_MS;
constexpr std::uint32_t XK_RIGHT = 0xff53;

class WelcomeInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready()) {
            GTEST_SKIP() << "needs an X display";
        }
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.get()));
        std::filesystem::create_directories(config.path());
    }
    void TearDown() override { stop(); }

    void start() {
        QProcessEnvironment more;
        more.insert(QStringLiteral("QUENLO_LANG"), QStringLiteral("en"));
        // Opening at login writes its entry here, not in the user's own folder.
        more.insert(QStringLiteral("XDG_CONFIG_HOME"),
                    QString::fromStdString(config.path().string()));
        ASSERT_TRUE(ks::start_program(program, support.path(), more));
    }
    void stop() { ks::stop_program(program, 10000); }
    void kill() {
        program.kill();
        program.waitForFinished(10000);
        // The screen may still show the killed program's page a moment: the
        // next start's page is only known once that one is gone.
        (void)QTest::qWaitFor([&] { return !page_shows(); }, PATIENCE_MS);
    }

    [[nodiscard]] int screen_height() const {
        return QGuiApplication::primaryScreen()->geometry().height();
    }
    // The creature stands in the bottom 320 pixels; the welcome's window
    // above them.
    [[nodiscard]] static QRect creature() { return ks::creature_on_floor(); }
    [[nodiscard]] QRect window() const { return ks::drawn_over_desktop(0, screen_height() - 330); }
    [[nodiscard]] bool page_shows() const {
        const QRect w = window();
        return w.width() > 400 && w.height() > 300;
    }
    // The window's whole case: from the top of what is drawn down its middle
    // column to where the desktop's blue (or the case's blue glow) begins.
    [[nodiscard]] QRect case_box() const {
        const QRect drawn = window();
        if (drawn.isEmpty()) {
            return drawn;
        }
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const auto on_case = [&](int y) {
            const QRgb pixel = image.pixel(drawn.center().x(), y);
            return qRed(pixel) > 128 || qBlue(pixel) < 220;
        };
        int top = drawn.top();
        while (top < drawn.bottom() && !on_case(top)) {
            ++top;
        }
        int bottom = top;
        while (bottom + 1 < image.height() && on_case(bottom + 1)) {
            ++bottom;
        }
        return QRect(QPoint(drawn.left(), top), QPoint(drawn.right(), bottom));
    }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }

    [[nodiscard]] json::Value settings() const {
        auto parsed = json::parse(ks::read_text(support.path() / "settings.json"));
        return parsed && parsed->is_object() ? *parsed : json::Value::object();
    }
    // The welcome's stored step, "" before it is stored, "done" at its end.
    [[nodiscard]] std::string stored_step() const {
        const json::Value all = settings();
        if (!all.contains("welcome") || !all["welcome"].is_object()) {
            return {};
        }
        const json::Value& w = all["welcome"];
        if (w.contains("done") && w["done"] == true) {
            return "done";
        }
        return w.contains("step") && w["step"].is_string() ? w["step"].get<std::string>()
                                                           : std::string();
    }

    void type(const std::string& text) {
        for (const char c : text) {
            other.type({static_cast<std::uint32_t>(c)});
        }
    }
    // Waits for the stored step to differ from `from`.
    bool moved_from(const std::string& from) {
        return QTest::qWaitFor([&] { return stored_step() != from; }, 8000);
    }
    // The page in front with the keyboard: it shows once due, 1.2 s after start.
    bool page_up() {
        return QTest::qWaitFor([&] { return page_shows(); }, PATIENCE_MS);
    }

    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    quenlo::test_support::TempFolder support;
    quenlo::test_support::TempFolder config;
    QProcess program;
};

TEST_F(WelcomeInProgram, TheKeysWalkItToItsEndAndTheNextStartShowsNone) {
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored_step() == "hello"; }, PATIENCE_MS))
        << "a first start begins the welcome and stores it at once\n"
        << log();
    ASSERT_TRUE(page_up()) << "the welcome page should show\n" << log();
    QTest::qWait(1500);  // the window's opening frames end

    std::vector<std::string> walked;
    for (int keys = 0; keys < 40; ++keys) {
        const std::string step = stored_step();
        if (step == "done") {
            break;
        }
        // Each step's own keys once, should a Return need repeating.
        const bool first_time = walked.empty() || walked.back() != step;
        if (first_time) {
            walked.push_back(step);
        }
        if (step == "name" && first_time) {
            type("pip");
            QTest::qWait(300);
        } else if ((step == "kind" || step == "login") && first_time) {
            other.type({ks::XK_DOWN});  // the next choice: another kind, not opening at login
            QTest::qWait(300);
        } else if (step == "colour" && first_time) {
            other.type({XK_RIGHT});
            QTest::qWait(300);
        }
        other.type({ks::XK_RETURN});
        (void)moved_from(step);
    }
    ASSERT_EQ(stored_step(), "done") << "walked: " << testing::PrintToString(walked) << "\n"
                                     << log();
    // Every step once, in order: the program offers kinds and a brain; a
    // program run from its build folder has no login switch to offer; the
    // fresh pick needs no permission.
    EXPECT_EQ(walked, (std::vector<std::string>{"hello", "kind", "name", "colour", "pocket",
                                                "brain", "tips"}));

    // The settings hold the name, the kind and the pocket's pick.
    const json::Value all = settings();
    ASSERT_TRUE(all.contains("creature")) << ks::read_text(support.path() / "settings.json");
    const std::string creature_text = all["creature"].dump();
    EXPECT_NE(creature_text.find("\"pip\""), std::string::npos) << creature_text;
    // Down on the kind step picked the second kind offered.
    EXPECT_NE(creature_text.find("\"kind\":\"verazuv\""), std::string::npos) << creature_text;
    EXPECT_EQ(
        all["welcome"],
        (json::Value{
            {"again", false}, {"done", true}, {"mode", ""}, {"running", false}, {"step", ""}}));
    EXPECT_NE(creature_text.find("timer/timer"), std::string::npos) << creature_text;
    EXPECT_NE(creature_text.find("note/note"), std::string::npos) << creature_text;

    // The window goes and the creature comes onto the desktop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page_shows(); }, PATIENCE_MS));
    EXPECT_TRUE(QTest::qWaitFor([&] { return creature().width() > 20; }, PATIENCE_MS))
        << "the creature should be on the desktop\n"
        << log();

    // A second start shows no welcome.
    stop();
    const std::size_t logged = log().size();
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return creature().width() > 20; }, PATIENCE_MS)) << log();
    QTest::qWait(3000);  // past the time a welcome's page would have opened
    EXPECT_FALSE(page_shows());
    EXPECT_EQ(log().find("the welcome", logged), std::string::npos) << log().substr(logged);
    EXPECT_EQ(stored_step(), "done");
}

// A click in the text column (in the room under the greeting, under the
// kinds) leaves the keys to the page: Return still goes on and Down still
// picks the next kind.
TEST_F(WelcomeInProgram, AClickInTheTextColumnLeavesReturnAndTheArrowsToThePage) {
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored_step() == "hello"; }, PATIENCE_MS)) << log();
    ASSERT_TRUE(page_up()) << log();
    QTest::qWait(1500);
    const QRect page = case_box();
    // In the column, under its content, above the button row.
    const QPoint empty{page.center().x() + page.width() / 6, page.bottom() - page.height() / 4};
    other.click(empty, 1);
    QTest::qWait(400);
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(moved_from("hello")) << "Return after a click should go on\n" << log();
    ASSERT_EQ(stored_step(), "kind");
    QTest::qWait(800);  // the new page slides in
    other.click(empty, 1);
    QTest::qWait(400);
    other.type({ks::XK_DOWN});
    QTest::qWait(400);
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(moved_from("kind")) << "Return after a click should go on\n" << log();
    EXPECT_EQ(stored_step(), "name");
    const json::Value all = settings();
    ASSERT_TRUE(all.contains("creature")) << ks::read_text(support.path() / "settings.json");
    EXPECT_NE(all["creature"].dump().find("\"kind\":\"verazuv\""), std::string::npos)
        << "Down after a click should pick the second kind\n"
        << all["creature"].dump();
}

TEST_F(WelcomeInProgram, KilledInTheMiddleItResumesAtTheSameStep) {
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored_step() == "hello"; }, PATIENCE_MS)) << log();
    ASSERT_TRUE(page_up()) << log();
    QTest::qWait(1500);
    for (int keys = 0; keys < 4 && stored_step() != "name"; ++keys) {
        const std::string step = stored_step();
        other.type({ks::XK_RETURN});
        (void)moved_from(step);
    }
    ASSERT_EQ(stored_step(), "name") << log();

    kill();
    start();
    EXPECT_TRUE(page_up()) << "the welcome page should show again\n" << log();
    // The log is written by its own thread: the line may follow the page.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return log().find("the welcome resumes at its step \"name\"") != std::string::npos; },
        PATIENCE_MS))
        << log();
    EXPECT_EQ(stored_step(), "name");
}

}  // namespace
