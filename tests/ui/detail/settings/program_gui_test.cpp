// The settings page in the real program, on a real X display with a
// compositor and a session bus of the test's own, where a fresh
// gnome-keyring stands as the user's Secret Service: See all in the pocket
// opens the settings; a module switched off with a click leaves the pocket
// and settings.json; a name typed into the creature's name box and Return
// renames the creature; an API key typed into its row is kept in the
// keyring and in no file of the support folder nor the log; on a full disk
// a name's box never says "Saved." before the name is in settings.json; a
// name typed without Return is kept at a logout.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <filesystem>
#include <functional>

#include "test_support/bus_config.hpp"
#include "test_support/small_disk.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;
namespace fs = std::filesystem;

using ks::PATIENCE_MS;
constexpr std::string_view KEY = "sk-quenlo-test-4c1d2e";
constexpr std::uint32_t XK_UP = 0xff52;
constexpr std::uint32_t XK_COMMA = 0x2c;
constexpr std::uint32_t XK_TAB = 0xff09;

QImage shot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// The detail window's case in what is drawn: its shadow is a glow of the
// desktop's blue and its scenery's motes may stand beyond its edges, so its
// edges are where its band begins and ends, along its middle column and a
// row of the band. The band follows the local hour: light by day, a dark
// blue-grey at night, never as blue as the glow.
QRect case_in(const QRect& box) {
    if (box.isEmpty())
        return box;
    const QImage image = shot();
    const auto light = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) > 128 || qBlue(pixel) < 220;
    };
    int top = box.top();
    while (top < box.bottom() && !light(box.center().x(), top))
        ++top;
    const int row = std::min(top + 40, box.bottom());
    int left = box.left();
    while (left < box.right() && !light(left, row))
        ++left;
    int right = box.right();
    while (right > left && !light(right, row))
        --right;
    return QRect(QPoint(left, top), QPoint(right, box.bottom()));
}

// How many pixels differ between two pictures inside a rectangle.
int changed(const QImage& a, const QImage& b, const QRect& in) {
    int count = 0;
    for (int y = in.top(); y < in.bottom(); y += 2)
        for (int x = in.left(); x < in.right(); x += 2)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// A session bus with nothing on it but what the test starts (and, with
// activation, the services the system would start on demand).
class SessionBus {
  public:
    SessionBus() = default;
    void start(bool activation) {
        QStringList words{QStringLiteral("--nofork"), QStringLiteral("--print-address")};
        if (activation) {
            words.prepend(QStringLiteral("--session"));
        } else if (config_.open()) {
            // A session bus that can start no service: no keyring appears on it.
            config_.write(ks::bus_without_services("unix:tmpdir=/tmp").c_str());
            config_.close();
            words.prepend(QStringLiteral("--config-file=") + config_.fileName());
        }
        daemon_.start(QStringLiteral("dbus-daemon"), words);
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
    QTemporaryFile config_;
    QProcess daemon_;
    QString address_;
};

// What the Secret Service on the bus keeps for the program's account, read
// as any client reads it: a plain session, the item found by its
// attributes, its secret. None when nothing is kept (or on any error).
std::optional<std::string> kept_key(const QDBusConnection& bus, const QString& account) {
    qDBusRegisterMetaType<QMap<QString, QString>>();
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
std::vector<fs::path> files_holding(const fs::path& folder, std::string_view text) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && ks::read_text(entry.path()).find(text) != std::string::npos)
            out.push_back(entry.path());
    return out;
}

// Where the views stand in a window of the program's size, from its top left
// corner (the navigation with the Looks group open).
constexpr QPoint SERVICES_ENTRY{94, 342};
constexpr QPoint AI_ENTRY{70, 380};
constexpr QPoint BATTERY_TILE{396, 424};
constexpr QPoint MAIN_SWITCH{786, 244};
constexpr QPoint NAME_BOX{706, 488};
constexpr QPoint PAGE_MIDDLE{500, 400};
constexpr QPoint KEY_BOX_SCROLLED{706, 435};  // three steps of the wheel down
// Inside the key's box, and the words beside it (its label and what it
// says under it), scrolled so.
// (the line of the box's text once the words under the label have grown).
constexpr QRect KEY_BOX{616, 443, 180, 16};
constexpr QRect KEY_ROW{262, 405, 330, 90};
constexpr QRect BAND{8, 12, 240, 30};
// The AI page's "Whose API" row: its choice button and its label.
constexpr QPoint WHOSE_API{760, 479};
constexpr QRect WHOSE_API_LABEL{262, 462, 100, 32};

class SettingsInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready())
            GTEST_SKIP() << "needs an X display";
        bus.start(with_keyring);
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        if (with_keyring)
            start_keyring();
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(*desktop, support.path(),
                                              R"({"brain": {"on": true, "engine": "api",
                                                            "engine_set": true,
                                                            "api_preset": "open_ai"}})"));
        ASSERT_TRUE(ks::start_program(program, support.path(), session_environment()));
        ASSERT_TRUE(ks::wait_for_start(support.path()));
        body = ks::wait_for_creature();
        ASSERT_GT(body.width(), 20) << "no creature on the floor";
    }
    void TearDown() override {
        ks::stop_program(program);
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
    // The keyring a session starts at login, unlocked with the login's
    // password.
    void start_keyring() {
        fs::create_directories(session.path() / "run");
        fs::permissions(session.path() / "run", fs::perms::owner_all);
        keyring.setProcessEnvironment(session_environment());
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                       QStringLiteral("--components=secrets")});
        ASSERT_TRUE(keyring.waitForStarted()) << "gnome-keyring-daemon did not start";
        // Unlocked with a password, the daemon makes the login keyring the
        // default one (an empty password makes none, and a store then
        // waits for a prompt no one answers).
        keyring.write("login-password");
        keyring.closeWriteChannel();
        const QDBusConnection connection = bus.connection();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return connection.interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.secrets"));
            },
            PATIENCE_MS))
            << "the keyring does not answer";
    }
    [[nodiscard]] int screen_height() const {
        return QGuiApplication::primaryScreen()->geometry().height();
    }
    // The creature stands in the bottom 320 pixels.
    [[nodiscard]] static QRect creature() { return ks::creature_on_floor(); }
    // Windows stand above the creature, whose top rests no higher than 150
    // pixels over the screen's bottom while it walks the floor. A stretch or
    // a hop lifts it for a while, but the windows keep to its resting head.
    [[nodiscard]] QRect above() const {
        return ks::drawn_over_desktop(0, std::max(body.top(), screen_height() - 150) - 12);
    }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    [[nodiscard]] std::string settings_file() const {
        return ks::read_text(support.path() / "settings.json");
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
                // The creature walks: where it stands now, the pocket opens above.
                if (above().isEmpty())
                    body = creature();
                other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                return QTest::qWaitFor(
                    [&] {
                        pocket = above();
                        return pocket.width() > 200 && pocket.height() > 150;
                    },
                    1500);
            },
            PATIENCE_MS);
        // Its opening ends.
        return ks::settled([&] { return above(); },
                           [](const QRect& p) { return p.width() > 200 && p.height() > 150; });
    }
    // See all stands at the bottom right of the pocket; the settings window
    // opens in its place. Gives the window.
    // See all: the rightmost button of the pocket's bottom line.
    [[nodiscard]] static QPoint see_all_in(const QRect& pocket) {
        const QImage image = shot();
        const auto light = [&](int x, int y) { return qRed(image.pixel(x, y)) > 128; };
        int bottom = pocket.bottom();
        while (bottom > pocket.top() && !light(pocket.right() - 20, bottom))
            --bottom;
        // Inside the pill, above its lower edge: the column may cross the
        // chevron's ink higher up, so the light run is no measure of it.
        return {pocket.right() - 30, bottom - 10};
    }
    QRect see_all(QRect pocket) {
        QRect window;
        const auto opened = [&] {
            window = above();
            return window.width() > 500 && window.height() > 400;
        };
        // A click while the pocket still settles may miss: looked at again
        // and clicked again, a few times.
        for (int attempt = 0; attempt < 4 && !opened(); ++attempt) {
            other.click(see_all_in(pocket), 1);
            if (QTest::qWaitFor(opened, 5000))
                break;
            save_shot("see_all_missed");
            pocket = above();
        }
        return opened_window();
    }
    // The window's case once its opening has ended.
    QRect opened_window() {
        return case_in(
            ks::settled([&] { return above(); },
                        [](const QRect& w) { return w.width() > 500 && w.height() > 400; }));
    }
    // Opens the pocket, then the settings from See all (on the Looks page,
    // its group open in the navigation). Gives the window.
    QRect open_settings() {
        const QRect pocket = open_pocket();
        EXPECT_GT(pocket.width(), 200) << "the shortcut should open the pocket\n" << log();
        return see_all(pocket);
    }
    // Opens the pocket, then the settings with Ctrl+comma, as the pocket's
    // key help offers. Gives the window.
    QRect open_settings_by_keys() {
        const QRect pocket = open_pocket();
        EXPECT_GT(pocket.width(), 200) << "the shortcut should open the pocket\n" << log();
        other.type({ks::XK_CONTROL_L, XK_COMMA});
        QRect window;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                window = above();
                return window.width() > 500 && window.height() > 400;
            },
            PATIENCE_MS))
            << "Ctrl+comma should open the settings\n"
            << log();
        return opened_window();
    }
    // The AI page, scrolled three steps of the wheel down to the API key.
    void to_key_box(const QRect& window) {
        click_in(window, AI_ENTRY, "the AI page");
        const QImage top = ks::shot_of(page_of(window));
        for (int i = 0; i < 3; ++i)
            other.click(window.topLeft() + PAGE_MIDDLE, 5);
        EXPECT_TRUE(ks::wait_until_changed(page_of(window), top, "the page scrolled down"));
    }
    // The page beside the navigation, where what a click or a key does
    // shows: inside the case, clear of the ground's tufts, which move on
    // their own at its corners.
    [[nodiscard]] static QRect page_of(const QRect& window) {
        return window.adjusted(250, 50, -60, -60);
    }
    // Around the name's box, clear of the Looks page's breathing portrait.
    [[nodiscard]] static QRect name_area(const QRect& window) {
        return QRect(window.topLeft() + NAME_BOX - QPoint(150, 40), QSize(300, 90));
    }
    // A click at a point of the window, from its top left corner, and what
    // it changes in `area` (`what`; the page unless told) drawn to its end.
    void click_in(const QRect& window, QPoint at, std::string_view what, QRect area = {}) {
        EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + at,
                                       area.isEmpty() ? page_of(window) : area, what, NOISE));
    }
    // A key pressed on the page, and what it changes there drawn to its end.
    void press_on(const QRect& window, std::uint32_t key, std::string_view what) {
        EXPECT_TRUE(ks::type_and_wait(other, {key}, page_of(window), what, NOISE));
    }
    // What changes on a page that keeps still: a caret's blink, the
    // scenery's motes drifting over the case's edges.
    static constexpr int NOISE = 60;
    void save_shot(const char* name) const {
        if (std::getenv("QUENLO_SHOTS") != nullptr)
            shot().save(QStringLiteral("/tmp/settings_%1.png").arg(QLatin1String(name)));
    }

    // A session without a keyring: no Secret Service on its bus.
    bool with_keyring = true;
    SessionBus bus;
    ks::TempFolder session;
    QProcess keyring;
    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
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

TEST_F(SettingsInProgram, AClickOnAModulesSwitchTurnsItOffInThePocketAndTheFile) {
    QRect pocket = open_pocket();
    ASSERT_GT(pocket.width(), 200) << log();
    // The battery's card, the pocket's first.
    const auto first_card = [](const QRect& in) {
        return shot().copy(QRect(in.topLeft() + QPoint(10, 10), QSize(in.width() / 2 - 20, 100)));
    };
    const QImage before = first_card(pocket);
    const QRect window = see_all(pocket);
    ASSERT_GT(window.width(), 500) << log();
    click_in(window, SERVICES_ENTRY, "the Services page");
    click_in(window, BATTERY_TILE, "the battery's page");
    save_shot("battery");
    click_in(window, MAIN_SWITCH, "the switch turning off");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return settings_file().find("\"battery\": {\n    \"on\": false") != std::string::npos;
        },
        PATIENCE_MS))
        << "the switch should write settings.json\n"
        << settings_file();
    // Escape leads back to the Services page (its tile now says Off), then
    // puts the window away.
    press_on(window, ks::XK_ESCAPE, "Escape leading back to the Services page");
    save_shot("escaped");
    other.type({ks::XK_ESCAPE});
    ASSERT_TRUE(QTest::qWaitFor([&] { return above().isEmpty(); }, PATIENCE_MS))
        << "Escape should put the window away";
    pocket = open_pocket();
    save_shot("pocket_after");
    // Its card now says its helper is off.
    const QImage after = first_card(pocket);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(changed(before, after, after.rect()), 100) << "the battery's card should change";
}

TEST_F(SettingsInProgram, ANameTypedWithReturnRenamesTheCreature) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    const QImage before = shot();
    click_in(window, NAME_BOX, "the name's box taking the keys", name_area(window));
    other.type({ks::XK_CONTROL_L, 'a'});
    type("pip");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings_file().find(R"("name": "pip")") != std::string::npos; }, PATIENCE_MS))
        << settings_file();
    // The window's band carries the creature's name.
    EXPECT_TRUE(ks::wait_until(
        [&] { return changed(before, shot(), BAND.translated(window.topLeft())) > 20; },
        "the band to say the new name"));
    save_shot("renamed");
}

// Return commits a settings box and leaves the keyboard there: what is
// typed next goes on in the same box, and Return commits it again.
TEST_F(SettingsInProgram, ReturnInATextBoxCommitsAndKeepsTheKeyboardThere) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    click_in(window, NAME_BOX, "the name's box taking the keys", name_area(window));
    other.type({ks::XK_CONTROL_L, 'a'});
    type("pip");
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return settings_file().find(R"("name": "pip")") != std::string::npos; }, PATIENCE_MS))
        << settings_file();
    // The page has drawn what the commit changed ("Saved." under the box).
    EXPECT_TRUE(ks::wait_until_still(name_area(window), "the name's box after Return", NOISE));
    type("py");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings_file().find(R"("name": "pippy")") != std::string::npos; },
        PATIENCE_MS))
        << "the box should still have the keyboard after Return\n"
        << settings_file();
    save_shot("return_kept");
}

// A name typed without Return is kept at a logout (the program told to
// stop), as leaving the box would keep it.
TEST_F(SettingsInProgram, ANameTypedWithoutReturnIsKeptAtALogout) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    click_in(window, NAME_BOX, "the name's box taking the keys", name_area(window));
    const QRect box = QRect(NAME_BOX - QPoint(80, 12), QSize(160, 24)).translated(window.topLeft());
    const QImage before = shot();
    other.type({ks::XK_CONTROL_L, 'a'});
    type("pod");
    ASSERT_TRUE(ks::wait_until([&] { return changed(before, shot(), box) > 30; },
                               "the box to show what was typed"));
    save_shot("typed_at_logout");
    ks::stop_program(program, PATIENCE_MS);
    EXPECT_NE(settings_file().find(R"("name": "pod")"), std::string::npos) << settings_file();
}

// A paste longer than the name's room goes in cut to it, between whole
// letters, and a line under the box says it was cut.
TEST_F(SettingsInProgram, APasteLongerThanTheNamesRoomIsCutAndSaidSo) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    // 23 letters, then an accented one of two characters: the 24th
    // character is the letter's, whose accent would be the 25th.
    const QString long_name =
        QStringLiteral(u"Bartholomew Fizzlewicke") + QStringLiteral(u"e\u0301tienne");
    QGuiApplication::clipboard()->setText(long_name);
    click_in(window, NAME_BOX, "the name's box taking the keys", name_area(window));
    const QRect under =
        QRect(NAME_BOX + QPoint(-110, 20), QSize(240, 30)).translated(window.topLeft());
    const QImage before = ks::shot_of(under);
    other.type({ks::XK_CONTROL_L, 'a'});
    other.type({ks::XK_CONTROL_L, 'v'});
    EXPECT_TRUE(ks::wait_until_changed(under, before, "a line under the box saying it was cut"));
    save_shot("cut_paste");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return settings_file().find(R"("name": "Bartholomew Fizzlewicke")") !=
                   std::string::npos;
        },
        PATIENCE_MS))
        << "the paste should be cut before the letter it cannot hold whole\n"
        << settings_file();
}

TEST_F(SettingsInProgram, AnApiKeyGoesToTheKeyringAndNowhereElse) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    to_key_box(window);
    click_in(window, KEY_BOX_SCROLLED, "the key's box taking the keys");
    type(KEY);
    other.type({ks::XK_RETURN});
    save_shot("key");
    std::optional<std::string> kept;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            kept = kept_key(bus.connection(), QStringLiteral("openai"));
            return kept.has_value();
        },
        PATIENCE_MS))
        << "the key should reach the Secret Service\n"
        << log();
    EXPECT_EQ(kept.value_or(""), KEY);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return settings_file().find(R"("openai")") != std::string::npos; }, PATIENCE_MS))
        << "the brain lists the account whose key it keeps\n"
        << settings_file();
    EXPECT_EQ(files_holding(support.path(), KEY), std::vector<fs::path>{});
    EXPECT_EQ(log().find(KEY), std::string::npos);
}

// A sheet pick that adds rows under its own (Whose API: OpenAI to Other
// adds the address) and one that takes them away again leave the page
// where it was and the keyboard on the sheet's button: Space opens the
// sheet again from it.
TEST_F(SettingsInProgram, ASheetPickThatAddsOrRemovesRowsKeepsThePageAndTheFocus) {
    const QRect window = open_settings_by_keys();
    ASSERT_GT(window.width(), 500) << log();
    click_in(window, AI_ENTRY, "the AI page");
    const QRect label = WHOSE_API_LABEL.translated(window.topLeft());
    const QImage before = shot();
    save_shot("whose_api_before");
    const auto preset_is = [&](const char* preset) {
        return settings_file().find(std::string(R"("api_preset": ")") + preset + '"') !=
               std::string::npos;
    };
    ASSERT_TRUE(preset_is("open_ai")) << settings_file();

    click_in(window, WHOSE_API, "the sheet of choices");
    press_on(window, ks::XK_DOWN, "Down moving to the next choice");
    QImage sheet = ks::shot_of(page_of(window));
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preset_is("open_ai"); }, PATIENCE_MS))
        << "the pick should reach the brain\n"
        << settings_file();
    EXPECT_TRUE(ks::wait_until_changed(page_of(window), sheet,
                                       "the sheet closing over the page's new rows", 20, NOISE));
    save_shot("whose_api_other");
    EXPECT_LT(changed(before, shot(), label), 8) << "the page should stay where it was";

    press_on(window, ks::XK_SPACE, "Space opening the sheet again");
    press_on(window, XK_UP, "Up moving to the choice before");
    sheet = ks::shot_of(page_of(window));
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return preset_is("open_ai"); }, PATIENCE_MS))
        << "Space should open the sheet again from its button\n"
        << settings_file();
    EXPECT_TRUE(ks::wait_until_changed(page_of(window), sheet,
                                       "the sheet closing and the rows it added going", 20, NOISE));
    save_shot("whose_api_back");
    EXPECT_LT(changed(before, shot(), label), 8) << "the page should stay where it was";
}

// Without a keyring (no Secret Service on the bus) a pasted key cannot be
// kept: the key's row says so and how to get one, the key stays in its box
// (as bullets) until the user leaves the box, and it reaches no file nor
// the log.
class SettingsWithoutKeyring : public SettingsInProgram {
  protected:
    SettingsWithoutKeyring() { with_keyring = false; }
};

TEST_F(SettingsWithoutKeyring, AKeyThatCannotBeKeptIsSaidAtItsRowAndStaysUntilLeft) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    to_key_box(window);
    const QRect box = KEY_BOX.translated(window.topLeft());
    const QRect row = KEY_ROW.translated(window.topLeft());
    const QImage untouched = shot();
    save_shot("no_keyring_before");
    click_in(window, KEY_BOX_SCROLLED, "the key's box taking the keys");
    type(KEY);
    other.type({ks::XK_RETURN});
    // The row's words change to say why the key was not kept.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed(untouched, shot(), row) > 150; }, PATIENCE_MS))
        << "the key's row should say that no keyring runs\n"
        << log();
    // The box keeps the key while the page settles: its bullets, not the
    // placeholder it showed untouched. It keeps the keyboard too, so its
    // caret may blink: the box is not compared with itself.
    EXPECT_TRUE(ks::wait_until_still(page_of(window), "the page saying why", NOISE));
    save_shot("no_keyring_said");
    const QImage said = ks::shot_of(box);
    EXPECT_GT(changed(untouched, shot(), box), 40) << "the box should keep what it holds";
    EXPECT_EQ(settings_file().find(R"("openai")"), std::string::npos) << settings_file();

    // Leaving the box forgets the key: its bullets give way to the
    // placeholder (a box emptied at Return would not change now).
    other.type({XK_TAB});
    EXPECT_TRUE(ks::wait_until_changed(box, said, "the key's bullets going once the box is left",
                                       40, NOISE))
        << "the key should stay until the box is left";
    save_shot("no_keyring_left");

    EXPECT_EQ(files_holding(support.path(), KEY), std::vector<fs::path>{});
    EXPECT_EQ(log().find(KEY), std::string::npos);
}

}  // namespace

namespace {

// The support folder on a small disk of the test's own.
class SettingsOnASmallDisk : public SettingsInProgram {
  protected:
    SettingsOnASmallDisk() : disk(support.path()) { with_keyring = false; }
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << "a disk of the test's own needs the superuser";
        SettingsInProgram::SetUp();
    }
    ks::SmallDisk disk;
};

// How long the line under a refused name is watched for a "Saved." that
// should never come.
constexpr int WATCHED_MS = 3000;

// What the line under a box says, told by how wide its words are.
enum class Note : std::uint8_t { None, Saved, Sentence };

// The line under the name's box (whose middle is `box`): the page's own line
// of problems above its rows moves the box, so the line is found under the
// box's lower edge (its focus ring's blue) in each shot. "Saved." is one
// short word; a refusal is a sentence across the box's width.
Note note_under(const QImage& image, QPoint box) {
    std::optional<int> edge;
    for (int y = box.y() - 70; y < box.y() + 70; ++y) {
        const QRgb pixel = image.pixel(box.x(), y);
        if (qBlue(pixel) > qRed(pixel) + 80)
            edge = y;
    }
    if (!edge)
        return Note::None;
    int left = box.x() + 200;
    int right = box.x() - 200;
    for (int y = *edge + 6; y < *edge + 30; ++y)
        for (int x = box.x() - 110; x < box.x() + 130; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 560) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    const int wide = right - left;
    if (wide < 4)
        return Note::None;
    return wide < 120 ? Note::Saved : Note::Sentence;
}

// A name typed and committed while the disk is full: the box says why it
// was not saved, never "Saved.", the next one too though the problem stays
// the same; once there is room again the name is written without another
// keystroke, and only then does the box say "Saved.".
TEST_F(SettingsOnASmallDisk, SavedFollowsTheWriteAndARefusalIsSaidEachTime) {
    const QRect window = open_settings();
    ASSERT_GT(window.width(), 500) << log();
    const QPoint box = window.topLeft() + NAME_BOX;
    click_in(window, NAME_BOX, "the name's box taking the keys", name_area(window));
    ASSERT_EQ(note_under(shot(), box), Note::None);
    ASSERT_TRUE(disk.fill());
    const auto holds = [&](std::string_view name) {
        return settings_file().find(R"("name": ")" + std::string(name) + '"') != std::string::npos;
    };
    for (const std::string_view name : {"pod", "pog"}) {
        SCOPED_TRACE(name);
        other.type({ks::XK_CONTROL_L, 'a'});
        type(name);
        other.type({ks::XK_RETURN});
        // Watched for a while as a user reads it, since a "Saved." that came
        // late would be as wrong: never "Saved.", and in the end the reason.
        int saved = 0;
        Note last = Note::None;
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < WATCHED_MS ||
               (last != Note::Sentence && watched.elapsed() < PATIENCE_MS)) {
            QTest::qWait(100);
            last = note_under(shot(), box);
            saved += last == Note::Saved ? 1 : 0;
        }
        save_shot("full_disk");
        EXPECT_EQ(saved, 0) << "a name the disk refused was called saved";
        EXPECT_EQ(last, Note::Sentence) << "the box should say why the name was not saved";
        EXPECT_FALSE(holds(name)) << settings_file();
    }
    // Room again: the name is written on its own, and "Saved." comes after it.
    disk.make_room();
    bool written_first = false;
    const bool said = QTest::qWaitFor(
        [&] {
            if (note_under(shot(), box) != Note::Saved)
                return false;
            written_first = holds("pog");
            return true;
        },
        PATIENCE_MS);
    save_shot("room_again");
    EXPECT_TRUE(said) << "the box should say the name was saved once it was\n" << settings_file();
    EXPECT_TRUE(written_first) << "\"Saved.\" before the name was written\n" << settings_file();
}

}  // namespace
