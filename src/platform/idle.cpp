/*
 * Measures how long the user has been still and whether the screen is dark, from X server requests
 * and D-Bus calls. IdleTime::seconds is the path for repeated asking: in a Wayland session it goes
 * through session_seconds to ask_session, and otherwise, or when that gives nothing, to a Display
 * opened on demand and dropped when it fails. Display's two questions share query_info, and
 * blanked hands the plain values to asleep, which talks to no server. Between asks IdleTime keeps
 * the open display, the end of the pause after a late answer and the last trouble told, with no
 * lock around them.
 */
#include "platform/idle.hpp"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/log.hpp"
#include "platform/bus_connection.hpp"
#include "platform/bus_property.hpp"

namespace quenlo::platform::idle {

// Owns the xcb connection, so each early return in open() disconnects by itself. That matters even
// after a failed connect, because xcb_connect gives an object to be released in that case too.
struct Display::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    bool dpms = false;  // the server has the power management extension
    ~Connection() {
        if (xcb != nullptr)
            xcb_disconnect(xcb);
    }
};

// These members are defined here because the header only declares Connection, and unique_ptr needs
// the whole type to delete it. A Display that was moved from holds a null connection_, which is
// why idle_seconds and blanked test it first.
Display::Display(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
Display::Display(Display&&) noexcept = default;
Display& Display::operator=(Display&&) noexcept = default;
Display::~Display() = default;

std::expected<Display, std::string> Display::open() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return std::unexpected(std::string("no X display"));
    auto connection = std::make_unique<Connection>();
    int screen_number = 0;
    // xcb_connect does not give null on failure, so the error has to be asked for separately. It
    // also reads the screen out of the name: ":0.1" sets screen_number to 1.
    connection->xcb = xcb_connect(name, &screen_number);
    if (xcb_connection_has_error(connection->xcb) != 0)
        return std::unexpected(std::string("the X display cannot be reached"));
    // This reply belongs to xcb's own cache and must not be freed, unlike the replies further
    // down.
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection->xcb, &xcb_screensaver_id);
    if (extension == nullptr || extension->present == 0)
        return std::unexpected(std::string("the X display has no screen saver extension"));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    // For ":0.1" this takes one step, to the second root. Running past the last screen leaves rem
    // at 0, and then screens.data must not be read.
    for (int i = 0; i < screen_number && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::unexpected(std::string("the X display has no such screen"));
    connection->root = screens.data->root;
    // Power management is optional and its absence does not fail open(). The answer is kept
    // because xcb shuts the whole connection down when a request is sent for an extension the
    // server lacks, so blanked() must look at this flag before it asks.
    const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(connection->xcb, &xcb_dpms_id);
    connection->dpms = dpms != nullptr && dpms->present != 0;
    return Display(std::move(connection));
}

namespace {

// The screen saver's information of the root window, or an error.
template <class F>
auto query_info(xcb_connection_t* xcb, xcb_window_t root, F&& read)
    -> std::expected<decltype(read(std::declval<const xcb_screensaver_query_info_reply_t&>())),
                     std::string> {
    // An xcb connection never recovers from an error, so asking further is pointless; the caller
    // needs a new Display.
    if (xcb == nullptr || xcb_connection_has_error(xcb) != 0)
        return std::unexpected(std::string("the X display went away"));
    const auto cookie = xcb_screensaver_query_info(xcb, root);
    xcb_generic_error_t* error = nullptr;
    xcb_screensaver_query_info_reply_t* reply =
        xcb_screensaver_query_info_reply(xcb, cookie, &error);
    if (reply == nullptr) {
        // The error stays null when the connection broke instead of the server refusing, and free
        // accepts null.
        std::free(error);
        return std::unexpected(std::string("the X display did not answer"));
    }
    // The reply is freed right after this, so `read` must return a plain value and nothing that
    // points into the reply.
    auto value = read(*reply);
    std::free(reply);
    return value;
}

}  // namespace

std::expected<double, std::string> Display::idle_seconds() {
    if (!connection_)
        return std::unexpected(std::string("the X display went away"));
    return query_info(connection_->xcb, connection_->root,
                      [](const xcb_screensaver_query_info_reply_t& info) {
                          // Dividing by 1000.0 keeps the fraction: 1500 ms gives 1.5 seconds.
                          return info.ms_since_user_input / 1000.0;
                      });
}

bool asleep(bool saver_on, std::optional<Dpms> dpms) {
    if (saver_on)
        return true;
    // The level counts only while power management is enabled: with the saver off, {true, 2} is
    // asleep, but {false, 2} is not.
    if (!dpms || !dpms->enabled)
        return false;
    // Only the three named sleep levels count: a level the protocol does not know says nothing.
    switch (dpms->level) {
        case XCB_DPMS_DPMS_MODE_STANDBY:
        case XCB_DPMS_DPMS_MODE_SUSPEND:
        case XCB_DPMS_DPMS_MODE_OFF:
            return true;
        default:
            return false;
    }
}

namespace {

// The monitor's power state, or none when the server cannot tell.
std::optional<Dpms> dpms_info(xcb_connection_t* xcb) {
    xcb_generic_error_t* error = nullptr;
    xcb_dpms_info_reply_t* reply = xcb_dpms_info_reply(xcb, xcb_dpms_info(xcb), &error);
    if (reply == nullptr) {
        // A failed query becomes "none", which asleep() takes as not sleeping, so blanked() then
        // rests on the screen saver alone.
        std::free(error);
        return std::nullopt;
    }
    const Dpms dpms{reply->state != 0, reply->power_level};
    std::free(reply);
    return dpms;
}

}  // namespace

std::expected<bool, std::string> Display::blanked() {
    if (!connection_)
        return std::unexpected(std::string("the X display went away"));
    const auto saver_on = query_info(connection_->xcb, connection_->root,
                                     [](const xcb_screensaver_query_info_reply_t& info) {
                                         return info.state == XCB_SCREENSAVER_STATE_ON;
                                     });
    // This tests for an error, not for the saver being off: an expected that holds false passes on
    // to the power management check.
    if (!saver_on)
        return saver_on;
    return asleep(*saver_on,
                  connection_->dpms ? dpms_info(connection_->xcb) : std::optional<Dpms>());
}

std::optional<bool> session_locked(Bus bus) {
    return read_bool_property(
        connection(bus),
        {QStringLiteral("org.freedesktop.login1"),
         QStringLiteral("/org/freedesktop/login1/session/auto"),
         QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")},
        1000);
}

bool wayland_session(const env::Environment& environment) {
    const auto display = environment("WAYLAND_DISPLAY");
    const auto type = environment("XDG_SESSION_TYPE");
    // An empty WAYLAND_DISPLAY counts as unset. Comparing the optionals makes an unset type simply
    // unequal, with nothing to dereference.
    return (display && !display->empty()) || type == std::optional<std::string>("wayland");
}

namespace {

// The one unsigned count a method answers, or why there is none.
std::expected<qulonglong, SessionAnswer::Trouble> count_of(const QDBusConnection& bus,
                                                           const char* service, const char* path,
                                                           const char* interface,
                                                           const char* method, int limit_ms) {
    using Trouble = SessionAnswer::Trouble;
    // No bus is an ordinary state and not trouble, so it leads to no warning.
    if (!bus.isConnected())
        return std::unexpected(Trouble::None);
    const QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), QString::fromLatin1(method));
    const QDBusMessage reply = bus.call(call, QDBus::Block, limit_ms);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Only these two errors mean that the time limit was used up. Others, such as an unknown
        // service, count as the service not being there, and ask_session goes on to the next one.
        const QDBusError::ErrorType error = QDBusError(reply).type();
        return std::unexpected(error == QDBusError::NoReply || error == QDBusError::Timeout
                                   ? Trouble::Late
                                   : Trouble::None);
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::unexpected(Trouble::Garbage);
    const QVariant& value = reply.arguments().front();
    // The type is checked before the conversion because QVariant would also turn a string such as
    // "12" into a number. Both unsigned widths are accepted.
    const int type = value.metaType().id();
    if (type != QMetaType::ULongLong && type != QMetaType::UInt)
        return std::unexpected(Trouble::Garbage);
    return value.toULongLong();
}

}  // namespace

SessionAnswer ask_session(const QDBusConnection& bus, int limit_ms) {
    SessionAnswer answer;
    const auto ms =
        count_of(bus, "org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                 "org.gnome.Mutter.IdleMonitor", "GetIdletime", limit_ms);
    if (ms) {
        // Mutter counts in milliseconds and the screen saver service below in whole seconds: 2500
        // here becomes 2.5, while 2 there stays 2.0.
        answer.seconds = static_cast<double>(*ms) / 1000.0;
        return answer;
    }
    answer.trouble = ms.error();
    // A service that answers late is not waited for twice.
    if (answer.trouble == SessionAnswer::Trouble::Late)
        return answer;
    // Each call has the full limit to itself, so when the first fails just before its limit, both
    // together can block for nearly twice limit_ms.
    const auto seconds =
        count_of(bus, "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                 "org.freedesktop.ScreenSaver", "GetSessionIdleTime", limit_ms);
    if (seconds) {
        answer.seconds = static_cast<double>(*seconds);
    } else {
        // Relies on the order of the Trouble values: Garbage from the first and Late from the
        // second gives Late, which makes session_seconds pause.
        answer.trouble = std::max(answer.trouble, seconds.error());
    }
    return answer;
}

std::optional<double> session_idle_seconds(const QDBusConnection& bus, int limit_ms) {
    return ask_session(bus, limit_ms).seconds;
}

IdleTime::IdleTime(bool wayland, std::optional<QString> session_bus_address)
    : wayland_(wayland), address_(std::move(session_bus_address)) {}
IdleTime::~IdleTime() = default;
IdleTime::IdleTime(IdleTime&&) noexcept = default;
IdleTime& IdleTime::operator=(IdleTime&&) noexcept = default;

// The pointer leads into display_, so it is valid only until seconds() drops the display after a
// failure, or this object is moved or destroyed.
Display* IdleTime::display() {
    if (!display_) {
        auto opened = Display::open();
        if (!opened)
            return nullptr;
        display_.emplace(std::move(*opened));
    }
    return &*display_;
}

std::optional<double> IdleTime::session_seconds() {
    // Taken before the blocking call, so the pause runs from the start of the ask: a service that
    // used up 200 ms is left alone for about 29.8 seconds more.
    const auto now = std::chrono::steady_clock::now();
    if (now < quiet_until_)
        return std::nullopt;
    const QDBusConnection bus =
        // Named after the address: a name reused for another bus would give
        // the connection already made to the first.
        address_
            ? QDBusConnection::connectToBus(*address_, QStringLiteral("quenlo-idle ") + *address_)
            : connection(Bus::Session);
    const SessionAnswer answer = ask_session(bus, SESSION_LIMIT_MS);
    using Trouble = SessionAnswer::Trouble;
    if (answer.trouble == Trouble::Late)
        quiet_until_ = now + LATE_PAUSE;
    // Said once until it answers well again.
    if (answer.trouble != Trouble::None && answer.trouble != told_) {
        log::warned(answer.trouble == Trouble::Late
                        ? "idle time: the session's idle service answers late; the X display "
                          "tells for a while"
                        : "idle time: the session's idle service answered something that is no "
                          "count");
    }
    // Storing None arms the warning again: Late, Late warns once, but Late, None, Late warns
    // twice. Asks during the pause return earlier and leave told_ as it was.
    told_ = answer.trouble;
    return answer.seconds;
}

std::expected<double, std::string> IdleTime::seconds() {
    if (wayland_) {
        // The test is whether there is an answer, not how large it is: 0.0 from a user who is
        // typing is returned as well.
        if (const auto seconds = session_seconds())
            return *seconds;
    }
    // Opens the display here and not through display(), which would lose the error text that the
    // caller is to get.
    if (!display_) {
        auto opened = Display::open();
        if (!opened)
            return std::unexpected(wayland_ ? "the session does not tell, and " + opened.error()
                                            : opened.error());
        display_.emplace(std::move(*opened));
    }
    auto seconds = display_->idle_seconds();
    // This ask still returns its error; only the next call connects again. A pointer got from
    // display() ends here.
    if (!seconds)
        display_.reset();  // opened afresh at the next ask
    return seconds;
}

}  // namespace quenlo::platform::idle
