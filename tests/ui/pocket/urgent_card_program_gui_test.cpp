// An urgent agenda card in the pocket's top row, in the real program over a
// real calendar service (a private bus, a temporary home): an event three
// minutes away marks the card urgent, and the keyboard's ring around it,
// which stands outside the card, shows whole above and beside it: not cut
// flat at the edge of what holds the cards. At both display scales.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "test_support/ical_time.hpp"
#include "ui/pocket/edit_program_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace pp = ks::pocket_program;

// The agenda first, beside the timer, the note under both.
constexpr const char* SEED = R"({"creature": {"pocket": {
    "active": "everyday", "profiles": [
    {"id": "everyday", "v": 3, "mode": "fixed", "grid": "2x2", "ask_field": false,
     "slots": [{"card": "agenda/agenda", "at": "0,0", "size": "1x1"},
               {"card": "timer/timer", "at": "1,0", "size": "1x1"},
               {"card": "note/note", "at": "0,1", "size": "2x1"}]}]}},
    "agenda": {"on": true}, "welcome": {"done": true}})";

QImage screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The keyboard's ring and the urgent mark share the highlight's yellow green.
bool highlight(const QColor& c) {
    return c.green() > 150 && c.green() > c.blue() + 80 && c.red() > 100;
}

// The first pixel off the desktop along a line from `from`, one step at a
// time, at most `steps`; none when the line stays on the desktop.
std::optional<QPoint> first_drawn(const QImage& shot, QPoint from, QPoint step, int steps) {
    for (int i = 0; i < steps; ++i) {
        const QPoint at = from + step * i;
        if (shot.rect().contains(at) && shot.pixelColor(at) != ks::DESKTOP_BLUE) {
            return at;
        }
    }
    return std::nullopt;
}

// Whether any pixel from `from` up to (not including) `to` is the highlight.
bool highlight_between(const QImage& shot, QPoint from, QPoint to) {
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                      (to.y() > from.y()) - (to.y() < from.y()));
    for (QPoint at = from; at != to; at += step) {
        if (highlight(shot.pixelColor(at))) {
            return true;
        }
    }
    return false;
}

// Evolution Data Server for the program alone: its own bus (no service
// activation, so nothing else answers on it), home and XDG folders, with the
// event already in the local calendar's file when the calendar factory
// starts. The test process keeps its own bus, home and zone.
class PrivateCalendar {
  public:
    explicit PrivateCalendar(const std::string& vevent) {
        const auto& root = folder_.path();
        for (const char* sub : {"home", "config", "data", "cache", "runtime"}) {
            std::filesystem::create_directories(root / sub);
        }
        std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
        const auto calendar = root / "data" / "evolution" / "calendar" / "system";
        std::filesystem::create_directories(calendar);
        std::ofstream(calendar / "calendar.ics")
            << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//quenlo tests//EN\r\n"
            << vevent << "END:VCALENDAR\r\n";
        for (const auto& [name, sub] : {std::pair{"HOME", "home"},
                                        {"XDG_CONFIG_HOME", "config"},
                                        {"XDG_DATA_HOME", "data"},
                                        {"XDG_CACHE_HOME", "cache"},
                                        {"XDG_RUNTIME_DIR", "runtime"}}) {
            environment_.insert(QString::fromLatin1(name),
                                QString::fromStdString((root / sub).string()));
        }
        environment_.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        start_bus();
        start(QStringLiteral("/usr/libexec/evolution-source-registry"),
              QStringLiteral("org.gnome.evolution.dataserver.Sources5"));
        start(QStringLiteral("/usr/libexec/evolution-calendar-factory"),
              QStringLiteral("org.gnome.evolution.dataserver.Calendar8"));
    }
    ~PrivateCalendar() {
        QDBusConnection::disconnectFromBus(QStringLiteral("private-calendar"));
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            (*it)->terminate();
            (*it)->waitForFinished(5000);
        }
    }
    PrivateCalendar(const PrivateCalendar&) = delete;
    PrivateCalendar& operator=(const PrivateCalendar&) = delete;

    // What the program's environment takes to use it.
    [[nodiscard]] const QProcessEnvironment& environment() const { return environment_; }
    [[nodiscard]] bool ready() const { return ready_; }

  private:
    QProcess& spawn(const QString& program, const QStringList& arguments) {
        auto& child = children_.emplace_back(std::make_unique<QProcess>());
        auto whole = QProcessEnvironment::systemEnvironment();
        whole.insert(environment_);
        child->setProcessEnvironment(whole);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(program, arguments);
        return *child;
    }
    void start_bus() {
        const auto config = folder_.path() / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                                 "Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/"
                                 "busconfig.dtd\">\n<busconfig><type>session</type><listen>"
                                 "unix:tmpdir="
                              << folder_.path().string()
                              << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow "
                                 "eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        QProcess& bus = spawn(QStringLiteral("dbus-daemon"),
                              {QStringLiteral("--config-file=") + QString::fromStdString(config),
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!bus.waitForReadyRead(10000)) {
            return;
        }
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("private-calendar")));
        ready_ = bus_->isConnected();
    }
    // Starts a service and waits (up to 30 s) for its name on the bus.
    void start(const QString& program, const QString& name) {
        if (!ready_) {
            return;
        }
        QProcess& child = spawn(program, {});
        ready_ = QTest::qWaitFor(
            [&] {
                return child.state() != QProcess::NotRunning &&
                       bus_->interface()->isServiceRegistered(name).value();
            },
            ks::PATIENCE_MS);
    }

    ks::TempFolder folder_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> children_;
    std::unique_ptr<QDBusConnection> bus_;
    bool ready_ = false;
};

class UrgentCardInProgram : public pp::EditProgram, public ::testing::WithParamInterface<int> {
  protected:
    UrgentCardInProgram() : EditProgram(SEED) {}
    void SetUp() override {
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        calendar_ = std::make_unique<PrivateCalendar>(
            "BEGIN:VEVENT\r\nUID:standup\r\nSUMMARY:Standup\r\nDTSTART:" +
            ks::utc_stamp(now + 180) + "\r\nDTEND:" + ks::utc_stamp(now + 1980) +
            "\r\nEND:VEVENT\r\n");
        ASSERT_TRUE(calendar_->ready()) << "the calendar service should start: is "
                                           "evolution-data-server installed?";
        environment.insert(calendar_->environment());
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam()));
        EditProgram::SetUp();
    }
    void TearDown() override {
        EditProgram::TearDown();
        calendar_.reset();
    }

    std::unique_ptr<PrivateCalendar> calendar_;
};

TEST_P(UrgentCardInProgram, ItsRingShowsWholeAboveAndBesideItInTheTopRow) {
    const int s = GetParam();
    const QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 300) << log();
    // The agenda's card is the left one of the top row, the timer's the right.
    const int agenda_x = pocket.left() + pocket.width() / 4;
    const int timer_x = pocket.left() + pocket.width() * 3 / 4;
    const int above = pocket.top() - 20 * s;
    // The pocket opens with the keyboard on the first card: each card's top
    // is read while the other one holds the ring.
    QImage shot = screen();
    const auto timer_top = first_drawn(shot, {timer_x, above}, {0, 1}, 60 * s);
    press_shown({pp::XK_RIGHT}, "Right moving the ring to the timer");
    shot = screen();
    const auto agenda_top = first_drawn(shot, {agenda_x, above}, {0, 1}, 60 * s);
    ASSERT_TRUE(agenda_top && timer_top) << log();
    ASSERT_NEAR(agenda_top->y(), timer_top->y(), s) << "no ring yet: the top row stands level";
    const int top = agenda_top->y();
    const int row = top + 40 * s;  // through the card, under its corner
    const auto agenda_left = first_drawn(shot, {pocket.left() - 20 * s, row}, {1, 0}, 60 * s);
    ASSERT_TRUE(agenda_left);
    // The event three minutes away: the card bears the urgent mark before its
    // title, in its top left corner.
    bool marked = false;
    for (int y = top + 8 * s; y < top + 34 * s; ++y) {
        for (int x = agenda_left->x() + 8 * s; x < agenda_left->x() + 30 * s; ++x) {
            marked = marked || highlight(shot.pixelColor(x, y));
        }
    }
    EXPECT_TRUE(marked) << "the agenda's card should be urgent\n" << log();

    // The arrow brings the keyboard back to the first card: its ring goes
    // round it, and shows first between it and the timer, inside the pocket.
    bool ringed = false;
    (void)QTest::qWaitFor(
        [&] {
            keys.type({pp::XK_LEFT});
            return QTest::qWaitFor(
                [&] {
                    shot = screen();
                    ringed = highlight_between(shot, {agenda_x, row}, {timer_x, row});
                    return ringed;
                },
                ks::MISSED_MS);
        },
        ks::PATIENCE_MS);
    ASSERT_TRUE(ringed) << "the focused card's ring should show\n" << log();
    // Looked at once it has come in whole.
    EXPECT_TRUE(ks::wait_until_still(around_pocket(), "the ring coming in"));
    shot = screen();
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        shot.save(QStringLiteral("/tmp/urgent_card_ring_%1x.png").arg(s));
    }
    // Over the card's top edge and beside its left one, at the pocket's
    // edges, the ring stands clear of the card as it does inside: its line
    // and its rounded corners are drawn, not cut flat where the card meets
    // the edge of what holds the cards.
    const auto ring_top = first_drawn(shot, {agenda_x, above}, {0, 1}, 60 * s);
    const auto ring_left = first_drawn(shot, {pocket.left() - 20 * s, row}, {1, 0}, 60 * s);
    ASSERT_TRUE(ring_top && ring_left);
    EXPECT_LE(ring_top->y(), top - 3 * s) << "the ring should reach above the card's top";
    EXPECT_TRUE(highlight_between(shot, *ring_top, {agenda_x, top}))
        << "the ring's colour should show above the card";
    EXPECT_LE(ring_left->x(), agenda_left->x() - 3 * s) << "the ring should reach beside the card";
    EXPECT_TRUE(highlight_between(shot, *ring_left, *agenda_left))
        << "the ring's colour should show beside the card";
    EXPECT_NEAR(top - ring_top->y(), agenda_left->x() - ring_left->x(), s)
        << "as far above the card as beside it";
    // Its corner is round: on the ring's top line, where the card's corner
    // turns, the desktop still shows.
    EXPECT_EQ(shot.pixelColor(ring_left->x() + s, ring_top->y()), ks::DESKTOP_BLUE);
}

INSTANTIATE_TEST_SUITE_P(Scales, UrgentCardInProgram, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

}  // namespace
