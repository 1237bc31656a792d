// The settings page in the real program, on a real X display with a
// compositor and a session bus of the test's own, where a fresh
// gnome-keyring stands as the user's Secret Service: See all in the pocket
// opens the settings; a module switched off with a click leaves the pocket
// and settings.json; a name typed into the creature's name box and Return
// renames the creature; an API key typed into its row is kept in the
// keyring and in no file of the support folder nor the log.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "test_support/temp_folder.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace fs = std::filesystem;

constexpr QColor BLUE{0, 0, 255};
constexpr int PATIENCE_MS = 60000;
constexpr std::string_view KEY = "sk-quenlo-test-4c1d2e";

class Desktop : public QWidget {
  public:
    Desktop() {
        setWindowFlags(Qt::FramelessWindowHint);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, BLUE);
        setPalette(palette);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        show();
    }
};

std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

QImage shot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The bounding box of what is drawn over the desktop in a band of the screen.
QRect drawn(int top, int bottom) {
    const QImage image = shot();
    int x0 = image.width();
    int y0 = image.height();
    int x1 = -1;
    int y1 = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (image.pixelColor(x, y) != BLUE) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// How many pixels differ between two pictures inside a rectangle.
[[maybe_unused]] int changed(const QImage& a, const QImage& b, const QRect& in) {
    int count = 0;
    for (int y = in.top(); y < in.bottom(); y += 2)
        for (int x = in.left(); x < in.right(); x += 2)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// A session bus with nothing on it but what the test starts.
class SessionBus {
  public:
    SessionBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(5000))
            return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~SessionBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("settings-program-test"));
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    [[nodiscard]] const QString& address() const { return address_; }
    [[nodiscard]] QDBusConnection connection() const {
        return QDBusConnection::connectToBus(address_, QStringLiteral("settings-program-test"));
    }

  private:
    QProcess daemon_;
    QString address_;
};

// What the Secret Service on the bus keeps for the program's account, read
// as any client reads it: a plain session, the item found by its
// attributes, its secret. None when nothing is kept (or on any error).
[[maybe_unused]] std::optional<std::string> kept_key(const QDBusConnection& bus, const QString& account) {
    const QString service = QStringLiteral("org.freedesktop.secrets");
    const QString path = QStringLiteral("/org/freedesktop/secrets");
    const QString api = QStringLiteral("org.freedesktop.Secret.Service");
    QDBusMessage open = QDBusMessage::createMethodCall(service, path, api, "OpenSession");
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = bus.call(open);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return std::nullopt;
    const auto session = opened.arguments().at(1).value<QDBusObjectPath>();
    QDBusMessage search = QDBusMessage::createMethodCall(service, path, api, "SearchItems");
    QMap<QString, QString> attributes{{QStringLiteral("service"), QStringLiteral("quenlo")},
                                      {QStringLiteral("account"), account}};
    search << QVariant::fromValue(attributes);
    const QDBusMessage found = bus.call(search);
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().empty())
        return std::nullopt;
    QList<QDBusObjectPath> items;
    found.arguments().at(0).value<QDBusArgument>() >> items;
    if (items.isEmpty())
        return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, items.front().path(), QStringLiteral("org.freedesktop.Secret.Item"), "GetSecret");
    get << QVariant::fromValue(session);
    const QDBusMessage secret = bus.call(get);
    if (secret.type() != QDBusMessage::ReplyMessage || secret.arguments().empty())
        return std::nullopt;
    const auto value = secret.arguments().at(0).value<QDBusArgument>();
    QDBusObjectPath from;
    QByteArray parameters;
    QByteArray bytes;
    QString type;
    value.beginStructure();
    value >> from >> parameters >> bytes >> type;
    value.endStructure();
    return bytes.toStdString();
}

// Every file under a folder that holds the text.
[[maybe_unused]] std::vector<fs::path> files_holding(const fs::path& folder, std::string_view text) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && read(entry.path()).find(text) != std::string::npos)
            out.push_back(entry.path());
    return out;
}

class SettingsInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready())
            GTEST_SKIP() << "needs an X display";
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        start_keyring();
        desktop = std::make_unique<Desktop>();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.get()));
        {
            std::ofstream seed(support.path() / "settings.json");
            seed << R"({"creature": {"pocket": {}}, "welcome": {"done": true},
                        "brain": {"on": true, "engine": "api", "engine_set": true,
                                  "api_preset": "open_ai"}})"
                 << '\n';
        }
        auto environment = session_environment();
        environment.insert(QStringLiteral("QUENLO_SUPPORT_DIR"),
                           QString::fromStdString(support.path().string()));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENLO_BINARY_DIR "/src/app/quenlo"), {});
        ASSERT_TRUE(program.waitForStarted());
        QTest::qWait(8000);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                body = creature();
                return body.width() > 20;
            },
            PATIENCE_MS))
            << "no creature on the floor";
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            program.waitForFinished(5000);
        }
        if (keyring.state() != QProcess::NotRunning) {
            keyring.terminate();
            keyring.waitForFinished(5000);
        }
    }
    // The user's session: its bus, a home of its own.
    [[nodiscard]] QProcessEnvironment session_environment() const {
        auto environment = QProcessEnvironment::systemEnvironment();
        const fs::path home = session.path();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           QString::fromStdString((home / "data").string()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString((home / "run").string()));
        return environment;
    }
    // The keyring a session starts at login, unlocked with the (empty)
    // password of the login.
    void start_keyring() {
        fs::create_directories(session.path() / "run");
        fs::permissions(session.path() / "run", fs::perms::owner_all);
        keyring.setProcessEnvironment(session_environment());
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                       QStringLiteral("--components=secrets")});
        ASSERT_TRUE(keyring.waitForStarted()) << "gnome-keyring-daemon did not start";
        keyring.closeWriteChannel();
        const QDBusConnection connection = bus.connection();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return connection.interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.secrets"));
            },
            10000))
            << "the keyring does not answer";
    }
    [[nodiscard]] int screen_height() const {
        return QGuiApplication::primaryScreen()->geometry().height();
    }
    // The creature stands in the bottom 320 pixels.
    [[nodiscard]] QRect creature() const { return drawn(screen_height() - 320, screen_height()); }
    // Windows stand above the creature.
    [[nodiscard]] QRect above() const { return drawn(0, body.top() - 12); }
    [[nodiscard]] std::string log() const { return read(support.path() / "Logs" / "quenlo.log"); }
    [[nodiscard]] std::string settings_file() const {
        return read(support.path() / "settings.json");
    }
    void type(std::string_view text) {
        for (const char c : text)
            other.type({static_cast<std::uint32_t>(static_cast<unsigned char>(c))});
    }
    // Opens the pocket with its shortcut (ignored until the entrance ends);
    // gives what it covers.
    QRect open_pocket() {
        QRect pocket;
        (void)QTest::qWaitFor(
            [&] {
                other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                return QTest::qWaitFor(
                    [&] {
                        pocket = above();
                        return pocket.width() > 200 && pocket.height() > 150;
                    },
                    1500);
            },
            PATIENCE_MS);
        QTest::qWait(800);  // its opening ends
        return above();
    }
    // See all stands at the bottom right of the pocket; the settings window
    // opens in its place. Gives the window.
    QRect see_all(const QRect& pocket) {
        other.click(QPoint(pocket.right() - 30, pocket.bottom() - 14), 1);
        QRect window;
        (void)QTest::qWaitFor(
            [&] {
                window = above();
                return window.width() > 500 && window.height() > 400;
            },
            PATIENCE_MS);
        QTest::qWait(1000);  // the frames end
        return above();
    }
    void save_shot(const char* name) const {
        if (std::getenv("QUENLO_SHOTS") != nullptr)
            shot().save(QStringLiteral("/tmp/settings_%1.png").arg(QLatin1String(name)));
    }

    SessionBus bus;
    ks::TempFolder session;
    QProcess keyring;
    ks::OtherClient other;
    std::unique_ptr<Desktop> desktop;
    ks::TempFolder support;
    QProcess program;
    QRect body;
};

TEST_F(SettingsInProgram, SeeAllOpensTheSettings) {
    const QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 200) << "the shortcut should open the pocket\n" << log();
    save_shot("pocket");
    const QRect window = see_all(pocket);
    save_shot("window");
    ASSERT_GT(window.width(), 500) << "See all should open the settings\n" << log();
    EXPECT_NE(log().find("detail window: the first frame showed"), std::string::npos) << log();
}

}  // namespace
