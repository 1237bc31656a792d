/*
 * Puts a plain blue window over the whole screen, starts the program above it and judges what the
 * program draws by the pixels that are no longer that blue. Tests write the settings first, then
 * start the program, then wait for its log and its creature. Everything after that is polling:
 * screen shots are taken again and again until a box, a change or a stillness is seen, or the
 * patience runs out. Waits for a box hand back a rectangle the caller has to check, while the
 * others explain themselves in an assertion result.
 */
#include "ui/screen_fixture.hpp"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ui/x11_fixture.hpp"

namespace quenlo::test_support {

// Frameless and as large as the primary screen, so that each pixel nobody draws over has exactly
// DESKTOP_BLUE. The measures below compare colours for equality, without tolerance, and a title
// bar or a gradient would count as something drawn.
BlueDesktop::BlueDesktop() {
    setWindowFlags(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, DESKTOP_BLUE);
    setPalette(palette);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    show();
}

// Counted so that a test can tell whether a click meant for another window fell through to the
// desktop.
void BlueDesktop::mousePressEvent(QMouseEvent*) {
    ++presses;
}

::testing::AssertionResult desktop_after_welcome(BlueDesktop& desktop,
                                                 const std::filesystem::path& support,
                                                 std::string_view more) {
    if (!QTest::qWaitForWindowExposed(&desktop))
        return ::testing::AssertionFailure() << "the desktop never showed";
    // Parsing without exceptions: bad JSON gives a discarded value, which is no object either, so
    // the one check below catches both.
    const auto extra = nlohmann::json::parse(more, nullptr, false);
    if (!extra.is_object())
        return ::testing::AssertionFailure() << "the seed is no JSON object: " << more;
    auto settings =
        nlohmann::json::parse(R"({"creature": {"pocket": {}}, "welcome": {"done": true}})");
    // A merge patch goes key by key: a seed that holds only creature.pocket fills the pocket and
    // leaves welcome.done true. A null in the seed removes its key.
    settings.merge_patch(extra);
    std::ofstream out(support / "settings.json");
    out << settings.dump() << '\n';
    // Flushed here because a write may fail only when the buffer is emptied; a file that could not
    // be opened is caught by the same check.
    if (!out.flush())
        return ::testing::AssertionFailure() << "the settings could not be written";
    return ::testing::AssertionSuccess();
}

std::string one_row_pocket(std::initializer_list<std::string_view> cards) {
    auto slots = nlohmann::json::array();
    for (const std::string_view card : cards) {
        // The size is read before the card is added, so it is the card's own column: "0,0" for the
        // first, "1,0" for the second. Two cards make the grid "2x1" below.
        slots.push_back({{"card", std::string(card)},
                         {"at", std::to_string(slots.size()) + ",0"},
                         {"size", "1x1"}});
    }
    const nlohmann::json profile{
        {"id", "everyday"},   {"v", 3},
        {"mode", "fixed"},    {"grid", std::to_string(cards.size()) + "x1"},
        {"ask_field", false}, {"slots", slots}};
    // The array is spelled out because braces around a single JSON value can be taken for that
    // value itself instead of a list of one.
    return nlohmann::json{
        {"creature",
         {{"pocket", {{"active", "everyday"}, {"profiles", nlohmann::json::array({profile})}}}}}}
        .dump();
}

QRect drawn_over(const QColor& desktop, int top, int bottom) {
    // Only the band looked at is grabbed: a smaller shot comes sooner, so
    // that a motion is seen in more of its steps on a loaded machine.
    QScreen* screen = QGuiApplication::primaryScreen();
    // The band is cut to the screen, with bottom left out. A band turned over or wholly off the
    // screen is empty, as when drawn_above gets an empty body and asks for the rows from 0 to -12.
    const int first = std::max(top, 0);
    const int last = std::min(bottom, screen->geometry().height());
    if (last <= first) {
        return {};
    }
    // A width of -1 reaches to the screen's right edge. RGB32 pixels read as opaque, like the
    // value of rgb(), so the two can be compared as plain numbers.
    const QImage shot = screen->grabWindow(0, 0, first, -1, last - first)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const QRgb ground = desktop.rgb();
    // The box starts inside out, so the first differing pixel sets all four sides, and x1 still at
    // -1 means that nothing was drawn.
    int x0 = shot.width();
    int y0 = shot.height();
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixel(x, y) != ground) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    // Rows are counted from the band's top, so its offset is added back: row 10 of a band that
    // starts at 260 is the screen's row 270. With every second pixel looked at, a side may fall
    // one pixel short.
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0 + first), QPoint(x1, y1 + first));
}

QRect drawn_over_desktop(int top, int bottom) {
    return drawn_over(DESKTOP_BLUE, top, bottom);
}

QRect creature_on_floor() {
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    return drawn_over_desktop(height - 320, height);
}

// On a timeout the last box seen comes back, perhaps empty, so callers check its width again, as
// wait_for_start does.
QRect wait_for_creature() {
    QRect body;
    (void)QTest::qWaitFor(
        [&] {
            body = creature_on_floor();
            return body.width() > 20;
        },
        PATIENCE_MS);
    return body;
}

// The 12 rows left out keep the creature itself out of the box when it moves up a little between
// two shots.
QRect drawn_above(const QRect& body) {
    return drawn_over_desktop(0, body.top() - 12);
}

// More than 400 by 300 tells an opened window from the menu, which is accepted from just over 100
// by 60.
QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose) {
    return open_from_menu(user, body, choose, [](const QRect& window) {
        return window.width() > 400 && window.height() > 300;
    });
}

// Each round starts over with a fresh look at the creature and a new right click, until `opened`
// accepts the window. `body` is left where the creature was last clicked. The window returned is
// the last one looked at, even when `opened` refused it, so the caller has to judge it.
QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose,
                     const std::function<bool(const QRect&)>& opened) {
    QRect window;
    (void)QTest::qWaitFor(
        [&] {
            // The creature walks: a click where it stood may miss it, and
            // then no menu comes.
            body = creature_on_floor();
            user.click(body.center(), 3);
            // The menu must hold still before a choice is made, or `choose` could act while it is
            // still opening. An empty box means the click missed, and the next round tries again.
            const QRect menu = settled(
                [&] { return drawn_above(body); },
                [](const QRect& m) { return m.width() > 100 && m.height() > 60; }, MISSED_MS);
            if (menu.isEmpty()) {
                return false;
            }
            // The menu has the keys once it shows.
            choose();
            return QTest::qWaitFor(
                [&] {
                    window = drawn_above(body);
                    return opened(window);
                },
                MISSED_MS);
        },
        PATIENCE_MS);
    return window;
}

// The share of the box, from 0 to 1, that is not desktop, taken at every fourth pixel both ways. A
// box of 100 by 100 gives 625 points, so 62 drawn ones count as gone for wait_until_uncovered
// (0.099) and 63 do not. An empty box gives 0 instead of a division by zero.
double covered(const QRect& box) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int all = 0;
    int drawn = 0;
    for (int y = box.top(); y <= box.bottom(); y += 4) {
        for (int x = box.left(); x <= box.right(); x += 4) {
            ++all;
            drawn += shot.pixelColor(x, y) != DESKTOP_BLUE ? 1 : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(drawn) / all;
}

double wait_until_uncovered(const QRect& box, const QString& shot) {
    double standing = 1;
    const bool gone = QTest::qWaitFor(
        [&] {
            standing = covered(box);
            return standing < 0.1;
        },
        PATIENCE_MS);
    // The screen is saved only when something still stands there, to show what it was; the share
    // is returned for the caller to judge.
    if (!gone) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    }
    return standing;
}

QImage shot_of(const QRect& box) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, box.x(), box.y(), box.width(), box.height())
        .toImage();
}

int pixels_changed(const QImage& a, const QImage& b) {
    // Pictures of different sizes count as changed all over, at the larger width and height: 100
    // by 50 gives 50 * 25 = 1250. Rounding up matches the points that the loop below would visit.
    if (a.size() != b.size()) {
        return (std::max(a.width(), b.width()) + 1) / 2 *
               ((std::max(a.height(), b.height()) + 1) / 2);
    }
    int count = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

namespace {

// Where two pictures differ, every second pixel of every second row looked
// at.
QRect where_changed(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < std::min(a.height(), b.height()); y += 2) {
        for (int x = 0; x < std::min(a.width(), b.width()); x += 2) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                // Uniting rectangles gives the one box around all changes, so two far corners that
                // change report the whole picture between them.
                changed |= QRect(x, y, 2, 2);
            }
        }
    }
    return changed;
}

}  // namespace

::testing::AssertionResult wait_until_still(const QRect& box, std::string_view what, int noise) {
    // The other overload knows only pictures, so the place on the screen is added to its message
    // here.
    auto kept = wait_until_still([&] { return shot_of(box); }, what, noise);
    if (!kept) {
        kept << " (the screen's " << box.width() << "x" << box.height() << " at " << box.x() << ","
             << box.y() << ")";
    }
    return kept;
}

::testing::AssertionResult wait_until_still(const std::function<QImage()>& look,
                                            std::string_view what, int noise) {
    QImage last = look();
    QElapsedTimer still;
    still.start();
    int most = 0;
    QRect moving;
    // Each look is compared with the one just before it, not with the first. A change within
    // `noise` does not restart the clock, which lets small flickers pass; `most` and `moving`
    // serve only the failure's message.
    const auto kept_still = [&] {
        QImage now = look();
        const int moved = pixels_changed(last, now);
        if (moved > noise) {
            most = std::max(most, moved);
            moving = where_changed(last, now);
            still.restart();
        }
        last = std::move(now);
        return still.elapsed() >= STILL_MS;
    };
    if (QTest::qWaitFor(kept_still, PATIENCE_MS)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << what << " never kept still for " << STILL_MS << " ms in " << PATIENCE_MS
           << " ms: up to " << most << " pixels changed between two looks (" << noise
           << " allowed), last in " << moving.width() << "x" << moving.height() << " at "
           << moving.x() << "," << moving.y() << " of the picture";
}

::testing::AssertionResult wait_until_changed(const QRect& box, const QImage& before,
                                              std::string_view what, int at_least, int noise) {
    int changed = 0;
    const bool moved = QTest::qWaitFor(
        [&] {
            changed = pixels_changed(before, shot_of(box));
            return changed > at_least;
        },
        PATIENCE_MS);
    if (!moved) {
        return ::testing::AssertionFailure()
               << what << " did not show in " << PATIENCE_MS << " ms: " << changed
               << " pixels changed, more than " << at_least << " awaited";
    }
    // The first change may be only the start of a motion, so the box must also come to rest before
    // the test goes on.
    return wait_until_still(box, what, noise);
}

::testing::AssertionResult click_and_wait(OtherClient& user, QPoint at, const QRect& part,
                                          std::string_view what, int noise) {
    // Shot before the click: taken later, it could already show the answer, and the wait for a
    // change would then fail.
    const QImage before = shot_of(part);
    user.click(at, 1);
    return wait_until_changed(part, before, what, 20, noise);
}

::testing::AssertionResult type_and_wait(OtherClient& user,
                                         const std::vector<std::uint32_t>& keysyms,
                                         const QRect& part, std::string_view what, int noise) {
    const QImage before = shot_of(part);
    user.type(keysyms);
    return wait_until_changed(part, before, what, 20, noise);
}

// Gives the box once it has both pleased `wanted` and stayed the same for STILL_MS. On a timeout
// it gives an empty box rather than the last one, so isEmpty() tells callers that it never
// settled.
QRect settled(const std::function<QRect()>& look, const std::function<bool(const QRect&)>& wanted,
              int deadline_ms) {
    QRect last = look();
    QElapsedTimer still;
    still.start();
    const bool held = QTest::qWaitFor(
        [&] {
            const QRect now = look();
            if (now != last) {
                last = now;
                still.restart();
            }
            return wanted(last) && still.elapsed() >= STILL_MS;
        },
        deadline_ms);
    return held ? last : QRect();
}

std::string log_of(const std::filesystem::path& support) {
    return read_text(support / "Logs" / "quenlo.log");
}

::testing::AssertionResult wait_for_log(const std::filesystem::path& support, std::string_view text,
                                        std::size_t from) {
    // `from` is a place in the log: with its length noted before an action, lines written earlier
    // cannot satisfy the wait.
    const auto said = [&] {
        const std::string log = log_of(support);
        return log.size() > from && log.find(text, from) != std::string::npos;
    };
    if (QTest::qWaitFor(said, PATIENCE_MS)) {
        return ::testing::AssertionSuccess();
    }
    // substr throws when it starts past the end, so `from` is held to the log's length, which may
    // still be shorter.
    return ::testing::AssertionFailure()
           << "the log never said \"" << text << "\" in " << PATIENCE_MS << " ms:\n"
           << log_of(support).substr(std::min(from, log_of(support).size()));
}

::testing::AssertionResult wait_for_start(const std::filesystem::path& support, std::size_t from) {
    // The log is followed in the order of the start, and only then is the screen searched: a
    // creature still coming in could already be wide enough to pass for one that stands.
    if (auto shown = wait_for_log(support, "creature: the first frame showed", from); !shown) {
        return shown;
    }
    if (auto in = wait_for_log(support, "creature: in,", from); !in) {
        return in;
    }
    if (wait_for_creature().width() <= 20) {
        return ::testing::AssertionFailure() << "no creature on the floor\n" << log_of(support);
    }
    return ::testing::AssertionSuccess();
}

// A file that cannot be opened gives an empty text, so the log can be polled before the program
// has made it.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// At 20:15 UTC this gives -8 hours east, "MID+8", and at 03:15 it gives 9, "MID-9": both make it
// 12:15. The minutes stay, so the program starts between 12:00 and 13:00.
QString midday_zone() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Hours east of UTC that make it about noon, within what a zone may be.
    int east = 12 - utc.tm_hour;
    if (east > 12) {
        east -= 24;
    } else if (east < -11) {
        east += 24;
    }
    // POSIX counts the offset west of UTC: "MID-5" is five hours east.
    return QStringLiteral("MID%1%2").arg(east >= 0 ? '-' : '+').arg(std::abs(east));
}

bool start_program(QProcess& program, const std::filesystem::path& support,
                   const QProcessEnvironment& more) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUENLO_SUPPORT_DIR"),
                       QString::fromStdString(support.string()));
    // The creature's day follows the local hour: at night it says it is
    // sleepy and the sky darkens, which moves and recolours what a test
    // looks for. The program's day is made midday, whenever the test runs.
    environment.insert(QStringLiteral("TZ"), midday_zone());
    // The tests' own platform may be offscreen; the program draws on the display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Inserted last, so a test's own values win over the ones above, the time zone and the support
    // folder included.
    environment.insert(more);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUENLO_BINARY_DIR "/src/app/quenlo"), {});
    // True means only that the process runs; wait_for_start tells when the creature is there.
    return program.waitForStarted();
}

void stop_program(QProcess& program, int wait_ms) {
    // A program that has already ended is left alone, so a test may stop it early and its fixture
    // again afterwards. It is asked to end, and waited for no longer than `wait_ms`.
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        program.waitForFinished(wait_ms);
    }
}

}  // namespace quenlo::test_support
