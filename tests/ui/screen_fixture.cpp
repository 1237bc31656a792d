#include "ui/screen_fixture.hpp"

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

BlueDesktop::BlueDesktop() {
    setWindowFlags(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, DESKTOP_BLUE);
    setPalette(palette);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    show();
}

void BlueDesktop::mousePressEvent(QMouseEvent*) {
    ++presses;
}

::testing::AssertionResult desktop_after_welcome(BlueDesktop& desktop,
                                                 const std::filesystem::path& support,
                                                 std::string_view more) {
    if (!QTest::qWaitForWindowExposed(&desktop))
        return ::testing::AssertionFailure() << "the desktop never showed";
    const auto extra = nlohmann::json::parse(more, nullptr, false);
    if (!extra.is_object())
        return ::testing::AssertionFailure() << "the seed is no JSON object: " << more;
    auto settings =
        nlohmann::json::parse(R"({"creature": {"pocket": {}}, "welcome": {"done": true}})");
    settings.merge_patch(extra);
    std::ofstream out(support / "settings.json");
    out << settings.dump() << '\n';
    if (!out.flush())
        return ::testing::AssertionFailure() << "the settings could not be written";
    return ::testing::AssertionSuccess();
}

std::string one_row_pocket(std::initializer_list<std::string_view> cards) {
    auto slots = nlohmann::json::array();
    for (const std::string_view card : cards) {
        slots.push_back({{"card", std::string(card)},
                         {"at", std::to_string(slots.size()) + ",0"},
                         {"size", "1x1"}});
    }
    const nlohmann::json profile{
        {"id", "everyday"},   {"v", 3},
        {"mode", "fixed"},    {"grid", std::to_string(cards.size()) + "x1"},
        {"ask_field", false}, {"slots", slots}};
    return nlohmann::json{
        {"creature",
         {{"pocket", {{"active", "everyday"}, {"profiles", nlohmann::json::array({profile})}}}}}}
        .dump();
}

QRect drawn_over(const QColor& desktop, int top, int bottom) {
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int x0 = shot.width();
    int y0 = shot.height();
    int x1 = -1;
    int y1 = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height()); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixelColor(x, y) != desktop) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QRect drawn_over_desktop(int top, int bottom) {
    return drawn_over(DESKTOP_BLUE, top, bottom);
}

QRect creature_on_floor() {
    const int height = QGuiApplication::primaryScreen()->geometry().height();
    return drawn_over_desktop(height - 320, height);
}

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

QRect drawn_above(const QRect& body) {
    return drawn_over_desktop(0, body.top() - 12);
}

QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose) {
    return open_from_menu(user, body, choose, [](const QRect& window) {
        return window.width() > 400 && window.height() > 300;
    });
}

QRect open_from_menu(OtherClient& user, QRect& body, const std::function<void()>& choose,
                     const std::function<bool(const QRect&)>& opened) {
    QRect window;
    (void)QTest::qWaitFor(
        [&] {
            body = creature_on_floor();
            user.click(body.center(), 3);
            QTest::qWait(600);
            choose();
            return QTest::qWaitFor(
                [&] {
                    window = drawn_above(body);
                    return opened(window);
                },
                3000);
        },
        PATIENCE_MS);
    return window;
}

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
    if (!gone) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    }
    return standing;
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    environment.insert(more);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUENLO_BINARY_DIR "/src/app/quenlo"), {});
    return program.waitForStarted();
}

void stop_program(QProcess& program, int wait_ms) {
    if (program.state() != QProcess::NotRunning) {
        program.terminate();
        program.waitForFinished(wait_ms);
    }
}

}  // namespace quenlo::test_support
