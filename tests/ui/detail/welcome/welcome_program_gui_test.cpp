// The first-run welcome in the real program, on a real X display with a
// compositor and a fresh support folder: the welcome page shows, the keys
// walk it to its end (Return, a typed name, the arrows), the settings then
// hold the name, the kind and the pocket's pick, the creature comes onto the
// desktop and a second start shows no welcome; a program killed in the
// middle resumes at the step it was on; Escape in the name box takes the
// tag under the picture back with the field; a paste cut to the name's
// room is said under the box; Return and Space press a
// focused button; and at its end the creature arrives once, from where it
// stood, while the window closes without a pause.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <optional>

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
constexpr std::uint32_t XK_TAB = 0xff09;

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
    // Waits for the stored step to differ from `from`; a Return that has not
    // moved it by then is taken as lost.
    bool moved_from(const std::string& from) {
        return QTest::qWaitFor([&] { return stored_step() != from; }, ks::MISSED_MS);
    }
    // The page in front with the keyboard: it shows once due, 1.2 s after
    // start, and its window's opening ends.
    bool page_up() {
        return !ks::settled([&] { return window(); },
                            [](const QRect& w) { return w.width() > 400 && w.height() > 300; })
                    .isEmpty();
    }
    // The text column of the page, right of the picture and above the
    // buttons.
    [[nodiscard]] QRect column() const {
        const QRect page = case_box();
        return {page.left() + page.width() * 45 / 100, page.top() + 40,
                page.width() * 55 / 100 - 20, page.height() - 120};
    }
    // Waits until the page that came in holds still (its caret may blink).
    [[nodiscard]] ::testing::AssertionResult page_in() const {
        return ks::wait_until_still(column(), "the page sliding in", NOISE);
    }
    // Starts a fresh welcome and goes on with Return up to a step; its page
    // then stands still.
    void walk_to(const std::string& target) {
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored_step() == "hello"; }, PATIENCE_MS))
            << log();
        ASSERT_TRUE(page_up()) << log();
        for (int keys = 0; keys < 20 && stored_step() != target; ++keys) {
            const std::string step = stored_step();
            other.type({ks::XK_RETURN});
            (void)moved_from(step);
        }
        ASSERT_EQ(stored_step(), target) << log();
        ASSERT_TRUE(page_in());
    }
    // What changes in the column while it holds still: its caret's blink.
    static constexpr int NOISE = 30;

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
        // The keys reach the page in the order they are pressed.
        if (step == "name" && first_time) {
            type("pip");
        } else if ((step == "kind" || step == "login") && first_time) {
            other.type({ks::XK_DOWN});  // the next choice: another kind, not opening at login
        } else if (step == "colour" && first_time) {
            other.type({XK_RIGHT});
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

    // A second start shows no welcome. A welcome would begin before the
    // creature's first frame (and be logged before it) and keep the creature
    // on its page: a creature on the floor comes after it would have shown.
    stop();
    const std::size_t logged = log().size();
    start();
    ASSERT_TRUE(ks::wait_for_start(support.path(), logged));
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
    const QRect page = case_box();
    // In the column, under its content, above the button row. The click and
    // the keys after it reach the page in the order they are pressed.
    const QPoint empty{page.center().x() + page.width() / 6, page.bottom() - page.height() / 4};
    other.click(empty, 1);
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(moved_from("hello")) << "Return after a click should go on\n" << log();
    ASSERT_EQ(stored_step(), "kind");
    ASSERT_TRUE(page_in());
    other.click(empty, 1);
    other.type({ks::XK_DOWN});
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

// How many sampled pixels differ between two pictures inside a box.
int changed_in(const QImage& a, const QImage& b, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2) {
        for (int x = box.left(); x <= box.right(); x += 2) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

QImage screen_now() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Escape in the name field puts back the name it was last given (none on a
// first start): the tag under the picture, which follows the field as it is
// typed, follows it back.
TEST_F(WelcomeInProgram, EscapeInTheNameFieldTakesTheTagBackWithIt) {
    walk_to("name");
    const QRect page = case_box();
    ASSERT_GT(page.width(), 400) << log();
    // The picture, which holds the tag: the middle of the case's left part,
    // clear of the name field, the buttons and the case's own moving edges.
    const QRect picture(page.left() + page.width() / 10, page.top() + 60, page.width() * 3 / 10,
                        page.height() - 180);
    const QImage before = screen_now();
    type("Xy");
    QImage typed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            typed = screen_now();
            return changed_in(before, typed, picture) > 40;
        },
        PATIENCE_MS))
        << "the tag should show what is typed";
    // The tag: the lowest band of rows the typing changed (the figure above
    // it moves on its own: its blinks are no test of the tag).
    int band_bottom = -1;
    int band_top = -1;
    for (int y = picture.bottom(); y >= picture.top(); --y) {
        const bool row_changed =
            changed_in(before, typed, QRect(picture.left(), y, picture.width(), 1)) > 0;
        if (row_changed && band_bottom < 0) {
            band_bottom = y;
        }
        if (band_bottom >= 0) {
            if (row_changed) {
                band_top = y;
            } else if (band_top - y > 4) {
                break;
            }
        }
    }
    ASSERT_GE(band_top, 0);
    const QRect tag(picture.left(), band_top, picture.width(), band_bottom - band_top + 1);
    const int by_typing = changed_in(before, typed, tag);
    other.type({ks::XK_ESCAPE});
    QImage escaped;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            escaped = screen_now();
            return changed_in(before, escaped, tag) < by_typing / 4;
        },
        "the tag to read as before the typing once Escape was pressed"));
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        before.save("/tmp/welcome_name_before.png");
        typed.save("/tmp/welcome_name_typed.png");
        escaped.save("/tmp/welcome_name_escaped.png");
    }
    EXPECT_EQ(stored_step(), "name") << "Escape in the field leaves the welcome where it is";
}

// A paste longer than the name's room goes in cut to it, and a line under
// the box says so: the text column after it differs from the column after
// a paste of the same name that fitted, and Return names the creature with
// the cut name.
TEST_F(WelcomeInProgram, APasteCutToTheNamesRoomIsSaidUnderTheBox) {
    walk_to("name");
    const QRect page = case_box();
    ASSERT_GT(page.width(), 400) << log();
    const QRect column = this->column();
    const QString fits = QStringLiteral("Bartholomew Fizzlewickes");
    QGuiApplication::clipboard()->setText(fits);
    const QImage empty = ks::shot_of(column);
    other.type({ks::XK_CONTROL_L, 'v'});
    EXPECT_TRUE(ks::wait_until_changed(column, empty, "the name pasted", 20, NOISE));
    const QImage fitted = screen_now();
    QGuiApplication::clipboard()->setText(fits + QStringLiteral(" of the Lower Marsh"));
    other.type({ks::XK_CONTROL_L, 'a'});
    other.type({ks::XK_CONTROL_L, 'v'});
    // More than the caret's blink: the line under the box, and the ideas
    // it moves down.
    QImage cut;
    EXPECT_TRUE(ks::wait_until(
        [&] {
            cut = screen_now();
            return changed_in(fitted, cut, column) > 200;
        },
        "a line saying the paste was cut"));
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        fitted.copy(column).save("/tmp/welcome_paste_fitted.png");
        cut.copy(column).save("/tmp/welcome_paste_cut.png");
    }
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(moved_from("name")) << log();
    const std::string creature = settings()["creature"].dump();
    EXPECT_NE(creature.find("\"Bartholomew Fizzlewickes\""), std::string::npos) << creature;
}

// Return, like Space and a click, presses the button that has the keyboard
// (the key help says so); with no button focused it goes on.
TEST_F(WelcomeInProgram, ReturnAndSpacePressTheFocusedButton) {
    struct Case {
        const char* name;
        std::uint32_t key;
    };
    for (const Case& c : {Case{"Return", ks::XK_RETURN}, Case{"Space", ks::XK_SPACE}}) {
        SCOPED_TRACE(c.name);
        walk_to("kind");
        // Tab reaches the row of buttons at the bottom; Back is its first.
        // The keys reach the page in the order they are pressed.
        other.type({XK_TAB});
        other.type({c.key});
        ASSERT_TRUE(moved_from("kind")) << log();
        EXPECT_EQ(stored_step(), "hello") << "the focused Back button was pressed";
        stop();
        std::filesystem::remove_all(support.path());
        std::filesystem::create_directories(support.path());
    }
}

// One sampled picture of the screen's end of the welcome: the boxes of what
// is drawn over the desktop, a window above the floor's band and a creature
// in it.
// The creature's own violet, wherever it stands: on the window, on the
// desktop, or faded in between (a creature half faded out over the blue
// desktop or the white page is no longer violet).
struct Body {
    int count = 0;  // violet pixels, every second one looked at
    int feet = -1;  // the lowest row holding one; -1 when none
};

Body body_in(const QImage& shot) {
    Body body;
    for (int y = 0; y < shot.height(); y += 2) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); x += 2) {
            const int r = qRed(row[x]);
            const int g = qGreen(row[x]);
            const int b = qBlue(row[x]);
            if (r > 90 && b > 140 && r - g > 25 && b - r > 15) {
                ++body.count;
                body.feet = y;
            }
        }
    }
    return body;
}

// How long the welcome's end takes at full speed, and how long the creature
// is watched on the floor after it has come down.
constexpr int END_MS = 3500;
constexpr int STAYED_MS = 1000;

struct Sample {
    QRect window;    // the widest run of columns above the floor band; empty when none
    QRect creature;  // what stands in the floor band; empty when nothing
    Body body;       // the creature, wherever it is
};

// The runs of columns drawn over the desktop between two rows, each with the
// rows it spans; every fourth pixel is looked at.
std::vector<QRect> runs_in(const QImage& shot, int top, int bottom) {
    std::vector<QRect> runs;
    QRect run;
    for (int x = 0; x < shot.width(); x += 4) {
        int first = -1;
        int last = -1;
        for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); y += 4) {
            if (shot.pixelColor(x, y) != ks::DESKTOP_BLUE) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        if (first >= 0) {
            const QRect column(x, first, 4, last - first + 4);
            run = run.isEmpty() ? column : run.united(column);
        } else if (!run.isEmpty()) {
            runs.push_back(run);
            run = QRect();
        }
    }
    if (!run.isEmpty()) {
        runs.push_back(run);
    }
    return runs;
}

// The welcome's end as the user sees it, sampled as fast as the screen can be
// read: the window closes without standing still, and the creature, which
// stood on the tips page's stage, steps down from it as it closes, seen in
// every picture, and arrives once on the desktop's floor, under the place it
// stood, rather than twice or from the screen's edge.
TEST_F(WelcomeInProgram, AtItsEndTheCreatureArrivesOnceWhereItStood) {
    walk_to("tips");
    // The creature comes onto the page's stage and stands there: its feet
    // keep to their rows.
    int standing_on = -1;
    QElapsedTimer standing;
    standing.start();
    ASSERT_TRUE(ks::wait_until(
        [&] {
            const Body now = body_in(screen_now().convertToFormat(QImage::Format_RGB32));
            if (now.count <= 50 || std::abs(now.feet - standing_on) > 4) {
                standing_on = now.feet;
                standing.restart();
            }
            return standing.elapsed() >= ks::STILL_MS;
        },
        "the creature to stand on the tips page's stage"));
    const int height = screen_height();
    const int band = height - 140;  // the floor's band, under the window's case
    const QRect page = case_box();
    ASSERT_GT(page.width(), 400) << log();

    // Where it stands on the stage, breathing: its smallest look and the
    // rows its feet keep to, looked at over part of a breath.
    Body stood = body_in(screen_now().convertToFormat(QImage::Format_RGB32));
    int feet_low = stood.feet;
    int feet_high = stood.feet;
    for (int look = 0; look < 6; ++look) {
        QTest::qWait(100);
        const Body now = body_in(screen_now().convertToFormat(QImage::Format_RGB32));
        stood.count = std::min(stood.count, now.count);
        feet_low = std::min(feet_low, now.feet);
        feet_high = std::max(feet_high, now.feet);
    }
    ASSERT_GT(stood.count, 50) << "the creature should stand on the page's stage";

    other.type({ks::XK_RETURN});  // "Let's go"
    // Sampled for as long as the end takes at full speed, and on until the
    // window is gone and the creature has stood on the floor for a while
    // (once there it stays).
    std::vector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer landed;
    bool down = false;
    while (clock.elapsed() < PATIENCE_MS &&
           (clock.elapsed() < END_MS || !down || landed.elapsed() < STAYED_MS)) {
        const QImage shot = screen_now().convertToFormat(QImage::Format_RGB32);
        Sample sample;
        sample.body = body_in(shot);
        for (const QRect& run : runs_in(shot, 0, band)) {
            if (run.width() > 300 && run.width() > sample.window.width()) {
                sample.window = run;
            }
        }
        for (const QRect& run : runs_in(shot, band, height)) {
            if (run.width() <= 300 && run.height() > 30) {
                sample.creature = run;
            }
        }
        const bool over = sample.window.isEmpty() && !sample.creature.isEmpty();
        if (over && !down)
            landed.start();
        down = over;
        samples.push_back(sample);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored_step() == "done"; }, PATIENCE_MS)) << log();
    ASSERT_GT(samples.size(), 20U) << "too few pictures to follow the end";

    std::string seen;  // for the failure messages: one line a sample
    for (const Sample& s : samples) {
        seen += "window " + std::to_string(s.window.x()) + "+" + std::to_string(s.window.width()) +
                " creature " + std::to_string(s.creature.x()) + "+" +
                std::to_string(s.creature.width()) + " body " + std::to_string(s.body.count) +
                " feet " + std::to_string(s.body.feet) + "\n";
    }

    // The window shrinks and goes: it never holds one size for long while
    // closing, and it is gone before the end of the samples.
    std::size_t gone = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].window.isEmpty()) {
            gone = i;
            break;
        }
    }
    ASSERT_LT(gone, samples.size()) << "the window should close\n" << seen;
    int still = 0;
    int longest_still = 0;
    for (std::size_t i = 1; i < gone; ++i) {
        const QRect& now = samples[i].window;
        const bool closing = now.width() < page.width() - 8;
        still = closing && now == samples[i - 1].window ? still + 1 : 0;
        longest_still = std::max(longest_still, still);
    }
    EXPECT_LE(longest_still, 4) << "the closing window stood still\n" << seen;

    // One creature seen all the way from the window to the floor: never an
    // empty screen between the two (faded out above, then in below), and
    // never left standing where it stood once the window has begun to close.
    int unseen = 0;
    int hanging = 0;
    bool closing = false;
    for (const Sample& s : samples) {
        unseen += s.body.count < stood.count / 3 ? 1 : 0;
        closing = closing || s.window.width() < page.width() - 8;
        const bool there = s.body.feet >= feet_low - 2 && s.body.feet <= feet_high + 2;
        hanging += closing && there ? 1 : 0;
    }
    EXPECT_EQ(unseen, 0) << "the creature should be seen in every picture (" << stood.count
                         << " violet pixels on the stage)\n"
                         << seen;
    EXPECT_LE(hanging, 2) << "the creature stayed where it stood while the window closed (feet at "
                          << feet_low << " to " << feet_high << ")\n"
                          << seen;

    // One arrival on the floor: once there the creature stays.
    int arrivals = 0;
    std::optional<QRect> first;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const bool there = !samples[i].creature.isEmpty();
        const bool before = i > 0 && !samples[i - 1].creature.isEmpty();
        if (there && !before) {
            ++arrivals;
            if (!first) {
                first = samples[i].creature;
            }
        }
    }
    EXPECT_EQ(arrivals, 1) << seen;
    ASSERT_TRUE(first.has_value()) << "the creature should come onto the floor\n" << seen;
    // Under the tips page's stage, the left part of the case, and not at an
    // edge of the screen.
    EXPECT_GT(first->left(), page.left() - first->width()) << seen;
    EXPECT_LT(first->right(), page.center().x() + first->width()) << seen;
}

}  // namespace
