// The clipboard look against the X server's real CLIPBOARD selection: the
// copies come from another X client (Qt's clipboard, on a connection of its
// own), which answers on this thread while the look waits on another.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include "modules/clipboard/board.hpp"
#include "platform/clipboard.hpp"

namespace quenlo::modules::clipboard {
namespace {

using namespace std::chrono_literals;

// The application each test runs in, for Qt's clipboard.
struct TestApp {
    int argc = 1;
    char name[15] = "clipboard-test";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

struct OnX {
    board::Pasteboard board = board::x11();
    board::State state;
    std::atomic<std::int64_t> own{-1};

    // One look, on a thread of its own while this one serves the copy.
    std::optional<Seen> look() {
        auto done =
            std::async(std::launch::async, [this] { return board::look(state, board, {}, own); });
        while (done.wait_for(5ms) != std::future_status::ready)
            QCoreApplication::processEvents();
        return done.get();
    }

    // Looks until something is handed over, for up to 3 s.
    std::optional<Seen> next() {
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until) {
            if (auto seen = look())
                return seen;
        }
        return std::nullopt;
    }
};

TEST(ClipboardOnX, TakesAnotherClientsCopyAndSkipsOneMarkedSecret) {
    TestApp app;
    ASSERT_TRUE(platform::clipboard::put_text("before the watch"));
    OnX x;
    EXPECT_EQ(x.look(), std::nullopt);  // what was there before is not taken

    ASSERT_TRUE(platform::clipboard::put_text("copied elsewhere"));
    EXPECT_EQ(x.next(), (Seen{Seen::Kind::Text, "copied elsewhere"}));

    ASSERT_TRUE(
        platform::clipboard::put_text_with("hunter2", {{"x-kde-passwordManagerHint", "secret"}}));
    EXPECT_EQ(x.next(), (Seen{Seen::Kind::Skip, {}}));

    // The program's own copy, marked with the number it stored.
    const auto number = board::put("copied again");
    ASSERT_TRUE(number);
    x.own = *number;
    EXPECT_EQ(x.next(), std::nullopt);
}

// A copy longer than what is kept is handed over cut, with how long it was:
// all of it is read from its owner (a large transfer, piece by piece), more
// than the bytes kept.
TEST(ClipboardOnX, ACopyTooLongToKeepIsHandedOverCutWithItsLength) {
    TestApp app;
    OnX x;
    EXPECT_EQ(x.look(), std::nullopt);
    const std::size_t length = MOST_CHARS * 4 + 100;  // past the bytes read, too
    ASSERT_TRUE(platform::clipboard::put_text(std::string(length, 'x')));
    const auto seen = x.next();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, Seen::Kind::Text);
    EXPECT_EQ(seen->text, std::string(MOST_CHARS, 'x'));
    EXPECT_EQ(seen->cut_from, length);
}

// An older X program's copy: it owns the CLIPBOARD on a connection of its
// own and offers its text only as "STRING" (Latin-1 bytes), answering on a
// thread of its own until dropped.
class LatinOwner {
  public:
    explicit LatinOwner(std::string bytes) : bytes_(std::move(bytes)) {
        c_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = atom("CLIPBOARD");
        targets_ = atom("TARGETS");
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        stop_ = ::eventfd(0, EFD_CLOEXEC);
        thread_ = std::thread([this] { serve(); });
    }
    LatinOwner(const LatinOwner&) = delete;
    LatinOwner& operator=(const LatinOwner&) = delete;
    ~LatinOwner() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
        thread_.join();
        ::close(stop_);
        xcb_disconnect(c_);
    }

  private:
    xcb_atom_t atom(const char* name) {
        const auto cookie =
            xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c_, cookie, nullptr);
        if (reply == nullptr)
            return XCB_ATOM_NONE;
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    void answer(const xcb_selection_request_event_t& asked) {
        xcb_selection_notify_event_t told{};
        told.response_type = XCB_SELECTION_NOTIFY;
        told.time = asked.time;
        told.requestor = asked.requestor;
        told.selection = asked.selection;
        told.target = asked.target;
        told.property = XCB_ATOM_NONE;
        if (asked.target == targets_) {
            const xcb_atom_t offered[] = {targets_, XCB_ATOM_STRING};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, asked.requestor, asked.property,
                                XCB_ATOM_ATOM, 32, 2, offered);
            told.property = asked.property;
        } else if (asked.target == XCB_ATOM_STRING) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, asked.requestor, asked.property,
                                XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(bytes_.size()),
                                bytes_.data());
            told.property = asked.property;
        }
        xcb_send_event(c_, 0, asked.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&told));
        xcb_flush(c_);
    }

    void serve() {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                std::free(event);
            }
            pollfd fds[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {stop_, POLLIN, 0}};
            ::poll(fds, 2, -1);
            if ((fds[1].revents & POLLIN) != 0 || xcb_connection_has_error(c_) != 0)
                return;
        }
    }

    std::string bytes_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    int stop_ = -1;
    std::thread thread_;
};

// A copy offered only as Latin-1 is kept as the text it is; one too long to
// keep says how many characters it had, a byte each.
TEST(ClipboardOnX, ACopyOfferedOnlyAsLatin1IsKept) {
    TestApp app;
    OnX x;
    EXPECT_EQ(x.look(), std::nullopt);
    {
        LatinOwner owner("caf\xE9 cr\xE8me");
        EXPECT_EQ(x.next(), (Seen{Seen::Kind::Text, "café crème"}));
    }
    std::string many;
    for (std::size_t i = 0; i < MOST_CHARS / 2 + 50; ++i)
        many += "a\xA0";  // a character of two bytes, one of them no UTF-8 lead
    LatinOwner owner(many);
    const auto seen = x.next();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->kind, Seen::Kind::Text);
    EXPECT_EQ(modules::clipboard::first_chars(seen->text, 2), "a\u00a0");
    EXPECT_EQ(seen->cut_from, many.size());
}

// The text of the next reading the sampler hands over, waiting up to `most`
// while this thread serves the copy; none when nothing came.
std::optional<Seen> next_reading(sensing::Sampler<Seen>& sampler, std::chrono::milliseconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (std::chrono::steady_clock::now() < until) {
        if (auto reading = sampler.try_recv())
            return std::move(reading->value);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return std::nullopt;
}

// Copies made one right after another, as a user copies a name and at once
// the next field, are each handed over: the sampler is woken by the
// clipboard's change notices. Its timed looks are an hour apart here, so a
// copy handed over at all was read through a notice.
TEST(ClipboardOnX, EveryCopyIsHandedOverHoweverSoonTheNextFollows) {
    TestApp app;
    auto own = std::make_shared<std::atomic<std::int64_t>>(-1);
    auto sampler = board::sampler_starter(&board::x11, {}, std::chrono::hours(1))(own);
    ASSERT_TRUE(sampler);

    // The first look only takes the count: copies until one is handed over.
    bool ready = false;
    for (int tries = 0; tries < 5 && !ready; ++tries) {
        ASSERT_TRUE(platform::clipboard::put_text("warming up " + std::to_string(tries)));
        ready = next_reading(*sampler, 2s).has_value();
    }
    ASSERT_TRUE(ready) << "no copy was read without the timed look";

    for (int i = 0; i < 100; ++i) {
        const std::string text = "field " + std::to_string(i);
        ASSERT_TRUE(platform::clipboard::put_text(text));
        ASSERT_EQ(next_reading(*sampler, 5s), (Seen{Seen::Kind::Text, text})) << i;
    }
}

}  // namespace
}  // namespace quenlo::modules::clipboard
