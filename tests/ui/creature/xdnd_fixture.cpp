/*
 * Plays the source side of an XDND drag against a real X server, on a connection of its own. The
 * constructor makes a window, publishes the offered types on it and takes the XdndSelection;
 * target_at then finds a window to aim at, drop_on walks it through enter, position and drop, and
 * finished reports the outcome. A second thread runs answer, the one reader of events, and passes
 * the target's replies to the calling thread through answered_, accepted_ and finished_. That
 * thread must be joined before the connection is closed.
 */
#include "ui/creature/xdnd_fixture.hpp"

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "test_support/wait_until.hpp"

namespace quenlo::test_support {

namespace {

// The protocol's version the source speaks.
constexpr std::uint32_t VERSION = 5;

// Owns a reply or event that xcb allocated with malloc. A null one is fine to hold, as free
// ignores it, so callers test it before use.
template <class Reply>
struct Freed {
    Reply* reply;
    ~Freed() { std::free(reply); }
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

}  // namespace

// The lambda returns a copy of its bytes, so a target may ask for the same type more than once.
XdndSource::Offer XdndSource::bytes(std::string type, std::string given) {
    return Offer{std::move(type),
                 [given = std::move(given)](XdndSource&) { return std::optional(given); }};
}

XdndSource::XdndSource(std::vector<Offer> offers) : offers_(std::move(offers)) {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_) != 0) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const xcb_window_t window = xcb_generate_id(c_);
    const std::uint32_t values[] = {1};
    // One pixel beyond the screen's corner and never mapped: it exists to own the selection and
    // receive messages. Override-redirect keeps window managers off it.
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                      values);
    // types_ runs parallel to offers_: answer finds a requested atom in one and calls give at the
    // same index in the other.
    for (const Offer& offer : offers_) {
        types_.push_back(atom(offer.type.c_str()));
    }
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(types_.size()), types_.data());
    xcb_set_selection_owner(c_, window, atom("XdndSelection"), XCB_CURRENT_TIME);
    xcb_flush(c_);
    window_ = window;
    // Started last, since the thread reads types_ and offers_, which are complete by now.
    thread_ = std::thread([this] { answer(); });
}

XdndSource::~XdndSource() {
    stop();
    if (c_ != nullptr) {
        xcb_disconnect(c_);
    }
}

// The thread sits blocked in xcb_wait_for_event, so a message to our own window wakes it. Once
// joined it is no longer joinable, and a second call does nothing.
void XdndSource::stop() {
    if (thread_.joinable()) {
        send(window_, "QUENLO_TEST_STOP", {});
        thread_.join();
    }
}

xcb_atom_t XdndSource::atom(const char* name) {
    const Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void XdndSource::send(xcb_window_t to, const char* type, const std::vector<std::uint32_t>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = to;
    event.type = atom(type);
    // A client message carries five 32-bit words; shorter data leaves the rest zero.
    std::copy_n(data.begin(), std::min<std::size_t>(data.size(), 5), event.data.data32);
    xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c_);
}

// Reads up to 65536 four-byte units, 256 KiB, of whatever type. A property that isn't set gives an
// empty string, as a failed request does.
std::string XdndSource::property(const char* name) {
    const Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window_, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr)};
    if (!reply) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.reply)));
}

void XdndSource::set_property(const char* name, const char* type, std::string_view value) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, atom(name), atom(type), 8,
                        static_cast<std::uint32_t>(value.size()), value.data());
    xcb_flush(c_);
}

// Looks only at the root's direct children, whose geometry is therefore in root coordinates like
// the point. The far edges are outside: a window at x 100, 50 wide, covers 100 to 149. Gives 0
// when none fits.
xcb_window_t XdndSource::target_at(QPoint at) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    const Freed<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(c_, xcb_query_tree(c_, screen->root), nullptr)};
    if (!tree) {
        return 0;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.reply);
    const xcb_atom_t aware = atom("XdndAware");
    // Children come bottom first: the topmost is looked at first.
    for (int i = xcb_query_tree_children_length(tree.reply) - 1; i >= 0; --i) {
        const xcb_window_t w = children[i];
        if (w == window_) {
            continue;
        }
        const Freed<xcb_get_window_attributes_reply_t> attributes{
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr)};
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        const Freed<xcb_get_geometry_reply_t> g{
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr)};
        if (!g || at.x() < g->x || at.y() < g->y || at.x() >= g->x + g->width ||
            at.y() >= g->y + g->height) {
            continue;
        }
        const Freed<xcb_get_property_reply_t> marked{xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, aware, XCB_ATOM_ATOM, 0, 1), nullptr)};
        if (marked && xcb_get_property_value_length(marked.reply) > 0) {
            return w;
        }
    }
    return 0;
}

void XdndSource::drop_on(xcb_window_t target, QPoint at, After after) {
    // The enter message has room for three types. With four, the second word is 0x05000001, its
    // low bit sending the target to XdndTypeList for the full list.
    const std::uint32_t more = types_.size() > 3 ? 1 : 0;
    std::vector<std::uint32_t> enter{window_, (VERSION << 24) | more, 0, 0, 0};
    for (std::size_t i = 0; i < std::min<std::size_t>(types_.size(), 3); ++i) {
        enter[2 + i] = types_[i];
    }
    send(target, "XdndEnter", enter);
    // x in the high half, y in the low: (300, 200) becomes 0x012C00C8.
    const std::uint32_t where =
        (static_cast<std::uint32_t>(at.x()) << 16) | static_cast<std::uint32_t>(at.y());
    // Cleared before sending, or a quick answer could be wiped out and the wait below time out.
    answered_ = false;
    send(target, "XdndPosition", {window_, 0, where, XCB_CURRENT_TIME, atom("XdndActionCopy")});
    // qWaitFor keeps Qt's event loop running, so a target living in this same thread can still
    // answer.
    if (!QTest::qWaitFor([this] { return answered_.load(); }, PATIENCE_MS) || !accepted_) {
        send(target, "XdndLeave", {window_, 0, 0, 0, 0});
        return;
    }
    if (after == After::Leaves) {
        muted_ = true;  // from here on it gives nothing
    }
    send(target, "XdndDrop", {window_, 0, XCB_CURRENT_TIME, 0, 0});
    // Joined first, as the thread is reading from c_; the null then keeps the destructor from
    // disconnecting twice.
    if (after == After::Leaves) {
        stop();
        xcb_disconnect(c_);
        c_ = nullptr;
    }
}

// finished_ is negative until the target's XdndFinished arrives, then 1 for accepted or 0 for
// refused. No value means the wait ran out.
std::optional<bool> XdndSource::finished(int wait_ms) {
    if (!QTest::qWaitFor([this] { return finished_.load() >= 0; }, wait_ms)) {
        return std::nullopt;
    }
    return finished_.load() == 1;
}

void XdndSource::answer() {
    const xcb_atom_t stop = atom("QUENLO_TEST_STOP");
    const xcb_atom_t status = atom("XdndStatus");
    const xcb_atom_t finished = atom("XdndFinished");
    while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
        const Freed<xcb_generic_event_t> held{event};
        // The top bit marks events sent by another client, as XDND messages are; left in, a client
        // message would read 161 instead of 33.
        const std::uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == stop) {
                return;
            }
            if (message->type == status) {
                // Stored before answered_, as drop_on reads it once it sees answered_ set.
                accepted_ = (message->data.data32[1] & 1u) != 0;
                answered_ = true;
            }
            if (message->type == finished) {
                finished_ = (message->data.data32[1] & 1u) != 0 ? 1 : 0;
            }
        } else if (kind == XCB_SELECTION_REQUEST && !muted_) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t reply{};
            reply.response_type = XCB_SELECTION_NOTIFY;
            reply.time = request->time;
            reply.requestor = request->requestor;
            reply.selection = request->selection;
            reply.target = request->target;
            reply.property = XCB_ATOM_NONE;  // a type not offered is refused
            for (std::size_t i = 0; i < offers_.size(); ++i) {
                if (types_[i] != request->target) {
                    continue;
                }
                // Runs on this thread. When it gives nothing, the property stays NONE and the
                // requestor is told no, whereas a muted source doesn't reply at all.
                if (const auto given = offers_[i].give(*this)) {
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor,
                                        request->property, request->target, 8,
                                        static_cast<std::uint32_t>(given->size()), given->data());
                    reply.property = request->property;
                }
                break;
            }
            // Sent after the data is written, since the requestor reads the property on this
            // notice.
            xcb_send_event(c_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&reply));
            xcb_flush(c_);
        }
    }
}

}  // namespace quenlo::test_support
