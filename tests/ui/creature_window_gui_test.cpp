// The creature window on a real X display with a compositor: the creature
// shows over the desktop, clicks on it become touches, clicks beside it
// reach the window below, and a drag from another program that offers only
// a direct save leaves its file with the creature.
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/files.hpp"
#include "creature_panel_fixture.hpp"
#include "footprint_fixture.hpp"
#include "test_support/temp_folder.hpp"
#include "test_support/wait_until.hpp"
#include "ui/creature/panels/creature_panel.hpp"

namespace quenlo::ui::creature_window {
namespace {

// Synthetic pointer events through the XTest extension, looked up at run
// time like the program's own X11 calls.
class Pointer {
  public:
    Pointer() {
        auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = native != nullptr ? native->connection() : nullptr;
        void* library = dlopen("libxcb-xtest.so.0", RTLD_NOW | RTLD_LOCAL);
        void* core = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library != nullptr && core != nullptr) {
            fake_ = reinterpret_cast<decltype(fake_)>(dlsym(library, "xcb_test_fake_input"));
            flush_ = reinterpret_cast<decltype(flush_)>(dlsym(core, "xcb_flush"));
        }
    }
    bool ready() const { return connection_ != nullptr && fake_ != nullptr && flush_ != nullptr; }

    // A click at a point of Qt's global coordinates; the window it goes to
    // gets it in turn.
    void click(QPoint at) {
        send(XCB_MOTION_NOTIFY, 0, at);
        send(XCB_BUTTON_PRESS, 1, at);
        send(XCB_BUTTON_RELEASE, 1, at);
    }

  private:
    void send(std::uint8_t type, std::uint8_t button, QPoint at) {
        fake_(connection_, type, button, XCB_CURRENT_TIME, XCB_NONE,
              static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()), 0);
        flush_(connection_);
    }
    xcb_connection_t* connection_ = nullptr;
    decltype(&xcb_test_fake_input) fake_ = nullptr;
    decltype(&xcb_flush) flush_ = nullptr;
};

// Another program dragging a file it has not written yet (an archive
// manager's): an XDND source offering only "XdndDirectSave0", which writes
// the file where the drop tells it when the drop asks. It answers on a
// thread of its own, since the drop waits for it on the main thread.
class DirectSaveSource {
  public:
    DirectSaveSource(const std::string& name, std::string contents)
        : contents_(std::move(contents)) {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const std::uint32_t values[] = {1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        save_ = atom("XdndDirectSave0");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, save_, atom("text/plain"), 8,
                            static_cast<std::uint32_t>(name.size()), name.data());
        xcb_set_selection_owner(c_, window_, atom("XdndSelection"), XCB_CURRENT_TIME);
        xcb_flush(c_);
        thread_ = std::thread([this] { answer(); });
    }
    ~DirectSaveSource() {
        if (thread_.joinable()) {
            send(window_, "QUENLO_TEST_STOP", {});
            thread_.join();
        }
        xcb_disconnect(c_);
    }
    bool ready() const { return window_ != 0; }

    // Drags over `target` to the root point `at` and drops there.
    void drop_on(xcb_window_t target, QPoint at) {
        const std::uint32_t where =
            (static_cast<std::uint32_t>(at.x()) << 16) | static_cast<std::uint32_t>(at.y());
        send(target, "XdndEnter", {window_, 5u << 24, save_, 0, 0});
        send(target, "XdndPosition", {window_, 0, where, XCB_CURRENT_TIME, atom("XdndActionCopy")});
        if (!QTest::qWaitFor([this] { return accepted_.load(); }, test_support::PATIENCE_MS)) {
            return;  // refused: no drop
        }
        send(target, "XdndDrop", {window_, 0, XCB_CURRENT_TIME, 0, 0});
    }
    bool accepted() const { return accepted_; }
    bool finished() const { return finished_; }
    std::string told() {
        const std::lock_guard guard(lock_);
        return told_;
    }

  private:
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }
    void send(xcb_window_t to, const char* type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = to;
        event.type = atom(type);
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(c_, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }
    // What the drop told us: the URL in our own property.
    std::string read_told() {
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window_, save_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string url;
        if (reply != nullptr) {
            url.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return url;
    }
    void answer() {
        const xcb_atom_t stop = atom("QUENLO_TEST_STOP");
        const xcb_atom_t status = atom("XdndStatus");
        const xcb_atom_t finished = atom("XdndFinished");
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            const std::uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == stop) {
                    std::free(event);
                    return;
                }
                if (message->type == status && (message->data.data32[1] & 1u) != 0) {
                    accepted_ = true;
                }
                if (message->type == finished) {
                    finished_ = true;
                }
            } else if (kind == XCB_SELECTION_REQUEST) {
                const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
                xcb_selection_notify_event_t reply{};
                reply.response_type = XCB_SELECTION_NOTIFY;
                reply.time = request->time;
                reply.requestor = request->requestor;
                reply.selection = request->selection;
                reply.target = request->target;
                reply.property = XCB_ATOM_NONE;  // other types are refused
                if (request->target == save_) {
                    const std::string url = read_told();
                    {
                        const std::lock_guard guard(lock_);
                        told_ = url;
                    }
                    const std::string path = QUrl(QString::fromStdString(url)).path().toStdString();
                    const bool saved =
                        base::write_file(path, contents_, base::Access::Private).has_value();
                    const char* answer = saved ? "S" : "E";
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor,
                                        request->property, XCB_ATOM_STRING, 8, 1, answer);
                    reply.property = request->property;
                }
                xcb_send_event(c_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&reply));
                xcb_flush(c_);
            }
            std::free(event);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t save_ = XCB_ATOM_NONE;
    std::string contents_;
    std::thread thread_;
    std::atomic<bool> accepted_{false};
    std::atomic<bool> finished_{false};
    std::mutex lock_;
    std::string told_;
};

// An opaque window standing for the desktop's other programs.
class Below final : public QWidget {
  public:
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void paintEvent(QPaintEvent*) override {}
};

class CreatureWindowOnScreen : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X display";
        }
        below.setWindowFlags(Qt::FramelessWindowHint);
        below.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 0, 255));
        below.setPalette(palette);
        // Behind the whole creature window, whatever the screen's size.
        const int screen_height = QGuiApplication::primaryScreen()->geometry().height();
        below.setGeometry(50, screen_height - 500, 400, 450);
        below.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    }

    // The creature's own panel with its drawing origin 100 points right of and 200 points
    // above the primary screen's bottom left corner.
    std::unique_ptr<CreaturePanel> creature() {
        Handlers handlers;
        handlers.touch = [this](touch::Touch t) { touches.push_back(t); };
        handlers.drag = [this](drag::DragEvent e) { drags.push_back(std::move(e)); };
        auto panel = std::make_unique<CreaturePanel>(
            Role::Creature, test_support::jelly_footprint(), handlers, folder.path() / "Dropped");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        origin_top = screen.height() - 200;
        EXPECT_TRUE(test_support::stand_green_creature(*panel));
        return panel;
    }

    Below below;
    test_support::TempFolder folder;
    std::vector<touch::Touch> touches;
    std::vector<drag::DragEvent> drags;
    int origin_top = 0;  // the drawing origin's y in Qt's coordinates
};

TEST_F(CreatureWindowOnScreen, CreatureShowsOverTheDesktop) {
    const auto panel = creature();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // The body, a third of a unit above the base, beside the belly window.
    const QColor body = screen.pixelColor(100 + 90 + 40, origin_top - 45);
    EXPECT_GT(body.green(), 150);
    EXPECT_LT(body.blue(), 80);
    // The panel's empty top corner shows the window below.
    const QColor beside = screen.pixelColor(100 + 5, origin_top - 220);
    EXPECT_EQ(beside, QColor(0, 0, 255));
}

TEST_F(CreatureWindowOnScreen, ClicksOnTheCreatureTouchItAndBesideItPassThrough) {
    const auto panel = creature();
    Pointer pointer;
    if (!pointer.ready()) {
        GTEST_SKIP() << "no XTest";
    }
    pointer.click(QPoint(100 + 90 + 40, origin_top - 45));
    ASSERT_TRUE(test_support::wait_until([&] { return !touches.empty(); }, "the tap"));
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<touch::Tap>(touches[0]));
    EXPECT_EQ(below.presses, 0);
    // The clicks come in turn: once the window below has the second, the
    // creature has had all of the first.
    pointer.click(QPoint(100 + 5, origin_top - 220));
    EXPECT_TRUE(test_support::wait_until([&] { return below.presses > 0; },
                                         "the click to reach the window below"));
    EXPECT_EQ(touches.size(), 1u);
    EXPECT_EQ(below.presses, 1);
}

TEST_F(CreatureWindowOnScreen, ADirectSaveDragLeavesItsFileWithTheCreature) {
    const auto panel = creature();
    panel->set_catching(module::carry::Catching::Files);
    DirectSaveSource source("../notes from the archive.txt", "unpacked");
    ASSERT_TRUE(source.ready());
    source.drop_on(static_cast<xcb_window_t>(panel->widget().winId()),
                   QPoint(100 + 90 + 40, origin_top - 45));
    ASSERT_TRUE(source.accepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.finished(); }, test_support::PATIENCE_MS));
    const drag::Dropped* dropped = nullptr;
    for (const auto& event : drags) {
        dropped = dropped ? dropped : std::get_if<drag::Dropped>(&event);
    }
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(dropped->things.size(), 1u);
    const std::filesystem::path kept = std::get<module::carry::File>(dropped->things[0]).path;
    EXPECT_EQ(kept, folder.path() / "Dropped" / "notes from the archive.txt");
    EXPECT_EQ(base::read_file(kept).value_or(""), "unpacked");
    EXPECT_EQ(source.told().rfind("file://", 0), 0u) << source.told();
}

}  // namespace
}  // namespace quenlo::ui::creature_window
