// The MPRIS listener against a stand-in player on the test session bus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <atomic>

#include "platform/mpris.hpp"
#include "platform/stand_in.hpp"

namespace quenlo::platform::mpris {
namespace {

using testing::StandIn;

const QString NAME = QStringLiteral("org.mpris.MediaPlayer2.quenlotest");
const QString PATH = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");
const QString PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");

QVariantMap metadata() {
    return QVariantMap{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/quenlo/track/1")))},
        {QStringLiteral("xesam:title"), QStringLiteral("Song")},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("xesam:audioBPM"), 128},
    };
}

// Pumps the main thread's events until the listener heard something, for up
// to `ms` milliseconds.
std::vector<State> heard(Listener& listener, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    std::vector<State> out;
    while (out.empty() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        out = listener.take();
    }
    return out;
}

TEST(MprisBus, HearsAPlayerArriveChangeAndLeave) {
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    if (!StandIn::free(NAME))
        GTEST_SKIP() << "the test player's name is taken";
    // Other programs on this bus may listen to players too (the whole program
    // in the gui tests runs beside): only this process's asks are counted.
    const QString ours = QDBusConnection::sessionBus().baseService();
    std::atomic<int> asked = 0;
    auto player = std::make_unique<StandIn>(
        NAME, PATH, [&](const QDBusMessage& call) -> std::optional<QDBusMessage> {
            if (call.interface() != PROPERTIES || call.member() != QStringLiteral("GetAll") ||
                call.arguments().value(0).toString() != PLAYER)
                return std::nullopt;
            if (call.service() == ours)
                ++asked;
            return call.createReply(QVariant(QVariantMap{
                {QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                {QStringLiteral("Metadata"), metadata()},
            }));
        });
    player->start_serving();

    auto listener = Listener::hearing();
    ASSERT_TRUE(listener);
    const auto first = heard(*listener);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].player, NAME.toStdString());
    EXPECT_EQ(first[0].status, "Playing");
    EXPECT_EQ(first[0].track_id, "/quenlo/track/1");
    EXPECT_EQ(first[0].title, "Song");
    EXPECT_EQ(first[0].artist, "A, B");
    EXPECT_EQ(first[0].bpm, 128);
    EXPECT_EQ(asked, 1);

    // A change of the play state alone keeps the track heard before.
    auto paused = QDBusMessage::createSignal(PATH, PROPERTIES, QStringLiteral("PropertiesChanged"));
    paused << PLAYER << QVariantMap{{QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")}}
           << QStringList{};
    ASSERT_TRUE(player->send(paused));
    const auto second = heard(*listener);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].status, "Paused");
    EXPECT_EQ(second[0].track_id, "/quenlo/track/1");

    player.reset();  // the player quits
    const auto last = heard(*listener);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(last[0].gone);
    EXPECT_EQ(last[0].player, NAME.toStdString());
}

TEST(MprisBus, AnotherProgramsSignalIsNotAPlayers) {
    auto listener = Listener::hearing();
    ASSERT_TRUE(listener);
    (void)heard(*listener, 500);  // whatever real players this bus has
    auto stray = QDBusMessage::createSignal(PATH, PROPERTIES, QStringLiteral("PropertiesChanged"));
    stray << PLAYER << QVariantMap{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")}}
          << QStringList{};
    ASSERT_TRUE(QDBusConnection::sessionBus().send(stray));  // from a name that is no player's
    EXPECT_TRUE(heard(*listener, 500).empty());
}

}  // namespace
}  // namespace quenlo::platform::mpris
