#include "platform/idle.hpp"

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

#include "platform/bus_connection.hpp"
#include "platform/bus_property.hpp"

namespace quenlo::platform::idle {

struct Display::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    bool dpms = false;  // the server has the power management extension
    ~Connection() {
        if (xcb != nullptr)
            xcb_disconnect(xcb);
    }
};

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
    connection->xcb = xcb_connect(name, &screen_number);
    if (xcb_connection_has_error(connection->xcb) != 0)
        return std::unexpected(std::string("the X display cannot be reached"));
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection->xcb, &xcb_screensaver_id);
    if (extension == nullptr || extension->present == 0)
        return std::unexpected(std::string("the X display has no screen saver extension"));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::unexpected(std::string("the X display has no such screen"));
    connection->root = screens.data->root;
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
    if (xcb == nullptr || xcb_connection_has_error(xcb) != 0)
        return std::unexpected(std::string("the X display went away"));
    const auto cookie = xcb_screensaver_query_info(xcb, root);
    xcb_generic_error_t* error = nullptr;
    xcb_screensaver_query_info_reply_t* reply =
        xcb_screensaver_query_info_reply(xcb, cookie, &error);
    if (reply == nullptr) {
        std::free(error);
        return std::unexpected(std::string("the X display did not answer"));
    }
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
                          return info.ms_since_user_input / 1000.0;
                      });
}

bool asleep(bool saver_on, std::optional<Dpms> dpms) {
    return saver_on || (dpms && dpms->enabled && dpms->level != XCB_DPMS_DPMS_MODE_ON);
}

namespace {

// The monitor's power state, or none when the server cannot tell.
std::optional<Dpms> dpms_info(xcb_connection_t* xcb) {
    xcb_generic_error_t* error = nullptr;
    xcb_dpms_info_reply_t* reply = xcb_dpms_info_reply(xcb, xcb_dpms_info(xcb), &error);
    if (reply == nullptr) {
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

}  // namespace quenlo::platform::idle
