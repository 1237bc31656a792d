#include "platform/selection.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "base/thread.hpp"
#include "platform/x_display.hpp"

namespace quenlo::platform::selection {

namespace {

using Clock = std::chrono::steady_clock;

// Frees an event (or reply) xcb gave.
struct Freed {
    void operator()(void* p) const { std::free(p); }
};
using Event = std::unique_ptr<xcb_generic_event_t, Freed>;

// A display of its own with XFixes, and the extension's first event
// number; an error without a display or without the extension.
std::expected<std::pair<x::Display, std::uint8_t>, std::string> open_with_fixes() {
    auto display = x::Display::open();
    if (!display)
        return std::unexpected(std::move(display.error()));
    xcb_connection_t* c = display->xcb();
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes == nullptr || fixes->present == 0)
        return std::unexpected(std::string("the X display has no XFixes extension"));
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    return std::pair<x::Display, std::uint8_t>(std::move(*display), fixes->first_event);
}

// An unseen window of the display's that is told of every new owner of the
// CLIPBOARD selection. Waits for the server to take the request: a copy
// made once this returned is then always told, whatever the order in which
// the X server serves its clients.
std::expected<xcb_window_t, std::string> watching_window(x::Display& d, xcb_atom_t clipboard) {
    xcb_connection_t* c = d.xcb();
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, d.root(), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const xcb_void_cookie_t selected = xcb_xfixes_select_selection_input_checked(
        c, window, clipboard,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
            XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    if (xcb_generic_error_t* error = xcb_request_check(c, selected)) {
        std::free(error);
        return std::unexpected(std::string("the X display refused to watch the clipboard"));
    }
    if (d.broken())
        return std::unexpected(std::string("the X display went away"));
    return window;
}

// How a target's bytes hold characters: UTF-8, or one byte each (STRING,
// ICCCM's Latin-1).
enum class Encoding : std::uint8_t { Utf8, Latin1 };

Encoding encoding_of(std::string_view target) {
    return target == "STRING" ? Encoding::Latin1 : Encoding::Utf8;
}

// The characters of text: every byte of Latin-1; of UTF-8 the bytes that are
// not continuation bytes.
std::uint64_t characters(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Latin1)
        return bytes.size();
    return static_cast<std::uint64_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Whether an event is XFixes' notice of a new owner of `clipboard`.
bool is_notice(const xcb_generic_event_t& event, std::uint8_t fixes_event, xcb_atom_t clipboard) {
    if ((event.response_type & 0x7f) !=
        static_cast<std::uint8_t>(fixes_event + XCB_XFIXES_SELECTION_NOTIFY))
        return false;
    const auto& fixes = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    return fixes.selection == clipboard;
}

}  // namespace

struct Watch::Connection {
    x::Display display;
    xcb_window_t window = 0;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;  // where owners put their answers
    xcb_atom_t incr = XCB_ATOM_NONE;
    std::uint8_t fixes_event = 0;
    std::int64_t changes = 0;
    std::uint64_t last_chars = 0;  // of the last answer taken, cut bytes included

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
        if (is_notice(event, fixes_event, clipboard))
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
    // (each piece within the limit), and counts its characters. An answer in
    // one piece is read whole (no longer than the server's largest request),
    // so that what is cut is counted too.
    std::optional<std::string> take(std::size_t most, Encoding encoding = Encoding::Utf8) {
        last_chars = 0;
        const std::uint32_t limit =
            static_cast<std::uint32_t>(std::clamp<std::size_t>(most, 1u << 26, 1u << 30));
        auto first = display.property(window, property, limit, true);
        if (!first)
            return std::nullopt;
        if (first->type != incr) {
            last_chars = characters(first->bytes, encoding);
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
            last_chars += characters(part->bytes, encoding);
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
    auto opened = open_with_fixes();
    if (!opened)
        return std::unexpected(std::move(opened.error()));
    auto connection = std::make_unique<Connection>(std::move(opened->first));
    x::Display& d = connection->display;
    connection->fixes_event = opened->second;
    connection->clipboard = d.atom("CLIPBOARD");
    connection->property = d.atom("QUENLO_CLIPBOARD");
    connection->incr = d.atom("INCR");
    auto window = watching_window(d, connection->clipboard);
    if (!window)
        return std::unexpected(std::move(window.error()));
    connection->window = *window;
    return Watch(std::move(connection));
}

std::optional<std::int64_t> Watch::changes() {
    if (!connection_ || connection_->display.broken())
        return std::nullopt;
    // A round trip first: every notice the server sent before it has then
    // arrived, so a look woken by `Notices` (another connection) sees the
    // change it was woken for.
    xcb_connection_t* c = connection_->display.xcb();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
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

std::uint64_t Watch::last_chars() const {
    return connection_ ? connection_->last_chars : 0;
}

std::optional<std::string> Watch::data(std::string_view target, std::size_t most) {
    if (!connection_ || connection_->display.broken())
        return std::nullopt;
    connection_->last_chars = 0;
    if (!connection_->convert(connection_->display.atom(target), Clock::now() + ANSWER_LIMIT))
        return std::nullopt;
    return connection_->take(most, encoding_of(target));
}

struct Notices::Thread {
    x::Display display;
    xcb_window_t window = 0;
    int stop = -1;  // an eventfd: written once to end the thread
    std::jthread thread;

    explicit Thread(x::Display d) : display(std::move(d)) {}
    ~Thread() {
        if (stop >= 0) {
            const std::uint64_t one = 1;
            // An eventfd's counter takes a write unless it would overflow,
            // which one write never makes it.
            [[maybe_unused]] const ssize_t written = ::write(stop, &one, sizeof one);
        }
        if (thread.joinable())
            thread.join();
        if (stop >= 0)
            ::close(stop);
        if (window != 0 && !display.broken()) {
            xcb_destroy_window(display.xcb(), window);
            xcb_flush(display.xcb());
        }
    }

    void run(std::uint8_t fixes_event, xcb_atom_t clipboard, const std::function<void()>& changed) {
        xcb_connection_t* c = display.xcb();
        for (;;) {
            bool seen = false;
            while (Event event{xcb_poll_for_event(c)})
                seen = is_notice(*event, fixes_event, clipboard) || seen;
            if (seen)
                changed();
            if (xcb_connection_has_error(c) != 0)
                return;
            pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            if ((fds[1].revents & POLLIN) != 0)
                return;
        }
    }
};

Notices::Notices(std::unique_ptr<Thread> thread) : thread_(std::move(thread)) {}
Notices::~Notices() = default;

std::expected<std::unique_ptr<Notices>, std::string> Notices::open(std::function<void()> changed) {
    auto opened = open_with_fixes();
    if (!opened)
        return std::unexpected(std::move(opened.error()));
    const std::uint8_t fixes = opened->second;
    auto thread = std::make_unique<Thread>(std::move(opened->first));
    const xcb_atom_t clipboard = thread->display.atom("CLIPBOARD");
    auto window = watching_window(thread->display, clipboard);
    if (!window)
        return std::unexpected(std::move(window.error()));
    thread->window = *window;
    thread->stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (thread->stop < 0)
        return std::unexpected(std::string("no event for the clipboard's notices"));
    try {
        thread->thread = base::spawn(
            "clipnote", [t = thread.get(), fixes, clipboard, changed = std::move(changed)](
                            std::stop_token) { t->run(fixes, clipboard, changed); });
    } catch (const std::system_error& error) {
        return std::unexpected("could not start the clipboard's notices: " +
                               error.code().message());
    }
    return std::unique_ptr<Notices>(new Notices(std::move(thread)));
}

}  // namespace quenlo::platform::selection
