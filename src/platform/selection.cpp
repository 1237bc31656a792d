#include "platform/selection.hpp"

#include <poll.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>

#include "platform/x_display.hpp"

namespace quenlo::platform::selection {

namespace {

using Clock = std::chrono::steady_clock;

// Frees an event (or reply) xcb gave.
struct Freed {
    void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, Freed>;

}  // namespace

struct Watch::Connection {
    x::Display display;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;  // where owners put their answers
    xcb_atom_t incr = XCB_ATOM_NONE;
    std::uint8_t fixes_event = 0;
    std::int64_t changes = 0;

    explicit Connection(x::Display d) : display(std::move(d)) {}
    ~Connection() {
        if (window != 0 && !display.broken()) {
            xcb_destroy_window(display.xcb(), window);
            xcb_flush(display.xcb());
        }
    }

    // Counts a notice of a new owner; gives whether the event was one.
    bool notice(const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) !=
            static_cast<std::uint8_t>(fixes_event + XCB_XFIXES_SELECTION_NOTIFY))
            return false;
        const auto& fixes = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
        if (fixes.selection == clipboard)
            ++changes;
        return true;
    }

    // The next event that `wanted` accepts, counting the notices met on the
    // way; none at the deadline or when the display broke.
    template <class F>
    Event wait_for(F&& wanted, Clock::time_point deadline) {
        xcb_connection_t* c = display.xcb();
        for (;;) {
            while (Event event{xcb_poll_for_event(c)}) {
                if (notice(*event))
                    continue;
                if (wanted(*event))
                    return event;
            }
            if (xcb_connection_has_error(c) != 0)
                return nullptr;
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
            ::poll(&fd, 1, static_cast<int>(ms));
        }
    }

    // Asks the owner for `target`; gives whether it put an answer in `property`.
    bool convert(xcb_atom_t target, Clock::time_point deadline) {
        xcb_connection_t* c = display.xcb();
        xcb_delete_property(c, window, property);
        xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        const Event answer = wait_for(
            [&](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
                return notify.requestor == window && notify.selection == clipboard;
            },
            deadline);
        if (!answer)
            return false;
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*answer);
        return notify.property != XCB_ATOM_NONE && notify.target == target;
    }

    // Reads and removes the answer, following a large transfer piece by piece
    // (each piece within the limit).
    std::optional<std::string> take(std::size_t most) {
        const std::uint32_t limit =
            static_cast<std::uint32_t>(std::min<std::size_t>(most, 1u << 30));
        auto first = display.property(window, property, limit, true);
        if (!first)
            return std::nullopt;
        if (first->type != incr) {
            if (first->bytes.size() > most)
                first->bytes.resize(most);
            return std::move(first->bytes);
        }
        std::string out;
        for (;;) {
            const Event piece = wait_for(
                [&](const xcb_generic_event_t& event) {
                    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                        return false;
                    const auto& changed =
                        reinterpret_cast<const xcb_property_notify_event_t&>(event);
                    return changed.window == window && changed.atom == property &&
                           changed.state == XCB_PROPERTY_NEW_VALUE;
                },
                Clock::now() + ANSWER_LIMIT);
            if (!piece)
                return std::nullopt;
            auto part = display.property(window, property, 1u << 24, true);
            xcb_flush(display.xcb());
            if (!part)
                return std::nullopt;
            if (part->bytes.empty())
                return out;
            if (out.size() < most)
                out.append(part->bytes, 0, std::min(part->bytes.size(), most - out.size()));
        }
    }
};

Watch::Watch(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}
Watch::Watch(Watch&&) noexcept = default;
Watch& Watch::operator=(Watch&&) noexcept = default;
Watch::~Watch() = default;

std::expected<Watch, std::string> Watch::open() {
    auto display = x::Display::open();
    if (!display)
        return std::unexpected(std::move(display.error()));
    xcb_connection_t* c = display->xcb();
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes == nullptr || fixes->present == 0)
        return std::unexpected(std::string("the X display has no XFixes extension"));
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    auto connection = std::make_unique<Connection>(std::move(*display));
    x::Display& d = connection->display;
    connection->fixes_event = fixes->first_event;
    connection->clipboard = d.atom("CLIPBOARD");
    connection->property = d.atom("QUENLO_CLIPBOARD");
    connection->incr = d.atom("INCR");
    connection->window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, connection->window, d.root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // Waits for the server to take the selection: a copy made once open
    // returned is then always counted, whatever the order in which the X
    // server serves its clients.
    const xcb_void_cookie_t selected = xcb_xfixes_select_selection_input_checked(
        c, connection->window, connection->clipboard,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
        std::free(error);
        return std::unexpected(std::string("the X display refused to watch the clipboard"));
    }
    if (d.broken())
        return std::unexpected(std::string("the X display went away"));
    return Watch(std::move(connection));
}

std::optional<std::int64_t> Watch::changes() {
    if (!connection_ || connection_->display.broken())
        return std::nullopt;
    (void)connection_->wait_for([](const xcb_generic_event_t&) { return false; }, Clock::now());
    if (connection_->display.broken())
        return std::nullopt;
    return connection_->changes;
}

std::vector<std::string> Watch::targets() {
    std::vector<std::string> out;
    if (!connection_ || connection_->display.broken())
        return out;
    x::Display& d = connection_->display;
    const auto deadline = Clock::now() + ANSWER_LIMIT;
    if (!connection_->convert(d.atom("TARGETS"), deadline))
        return out;
    const auto bytes = connection_->take(1u << 16);
    if (!bytes)
        return out;
    const std::size_t count = bytes->size() / 4;
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (std::size_t i = 0; i < count; ++i) {
        xcb_atom_t atom = 0;
        std::memcpy(&atom, bytes->data() + i * 4, 4);
        cookies.push_back(xcb_get_atom_name(d.xcb(), atom));
    }
    for (const auto cookie : cookies) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(d.xcb(), cookie, nullptr);
        if (reply == nullptr)
            continue;
        out.emplace_back(xcb_get_atom_name_name(reply),
                         static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
        std::free(reply);
    }
    return out;
}

std::optional<std::string> Watch::data(std::string_view target, std::size_t most) {
    if (!connection_ || connection_->display.broken())
        return std::nullopt;
    if (!connection_->convert(connection_->display.atom(target), Clock::now() + ANSWER_LIMIT))
        return std::nullopt;
    return connection_->take(most);
}

}  // namespace quenlo::platform::selection
