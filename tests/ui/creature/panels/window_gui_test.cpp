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
#include "test_support/temp_folder.hpp"
#include "test_support/wait_until.hpp"
#include "ui/creature/creature_panel_fixture.hpp"
#include "ui/creature/footprint_fixture.hpp"
#include "ui/creature/panels/creature_panel.hpp"
#include "ui/creature/xdnd_fixture.hpp"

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
    // Another program dragging a file it has not written yet (an archive
    // manager's): it offers only a direct save, and writes the file where
    // the drop tells it when the drop asks.
    std::string told;
    test_support::XdndSource source(
        {{"XdndDirectSave0", [&told](test_support::XdndSource& s) {
              told = s.property("XdndDirectSave0");
              const std::string path = QUrl(QString::fromStdString(told)).path().toStdString();
              const bool saved =
                  base::write_file(path, "unpacked", base::Access::Private).has_value();
              return std::optional<std::string>(saved ? "S" : "E");
          }}});
    ASSERT_TRUE(source.ready());
    source.set_property("XdndDirectSave0", "text/plain", "../notes from the archive.txt");
    source.drop_on(static_cast<xcb_window_t>(panel->widget().winId()),
                   QPoint(100 + 90 + 40, origin_top - 45));
    ASSERT_TRUE(source.accepted());
    ASSERT_EQ(source.finished(test_support::PATIENCE_MS), true);
    const drag::Dropped* dropped = nullptr;
    for (const auto& event : drags) {
        dropped = dropped ? dropped : std::get_if<drag::Dropped>(&event);
    }
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(dropped->things.size(), 1u);
    const std::filesystem::path kept = std::get<module::carry::File>(dropped->things[0]).path;
    EXPECT_EQ(kept, folder.path() / "Dropped" / "notes from the archive.txt");
    EXPECT_EQ(base::read_file(kept).value_or(""), "unpacked");
    EXPECT_EQ(told.rfind("file://", 0), 0u) << told;
}

// What another program drops is read before the drop is answered: a file
// kept is taken; one that no longer exists is refused to its source; a
// source that leaves at its drop, having given nothing, is refused too. The
// core hears of each, to say why.
TEST_F(CreatureWindowOnScreen, ADropIsAnsweredAsWhatOfItCanBeKept) {
    using module::carry::Unkept;
    const auto panel = creature();
    panel->set_catching(module::carry::Catching::Links);
    const auto path = folder.path() / "kept.txt";
    ASSERT_TRUE(base::write_file(path, "words", base::Access::Private));
    const auto uri = [](const std::filesystem::path& p) {
        return QUrl::fromLocalFile(QString::fromStdString(p.string())).toEncoded().toStdString() +
               "\r\n";
    };
    struct Case {
        const char* what;
        test_support::XdndSource::Offer offer;
        test_support::XdndSource::After after;
        std::optional<bool> taken;  // as the source hears it; none when it left
        std::optional<Unkept::Why> why;
    };
    const Case cases[] = {
        {"a file", test_support::XdndSource::bytes("text/uri-list", uri(path)),
         test_support::XdndSource::After::Stays, true, std::nullopt},
        {"a file that no longer exists",
         test_support::XdndSource::bytes("text/uri-list", uri(folder.path() / "gone.txt")),
         test_support::XdndSource::After::Stays, false, Unkept::Why::Gone},
        {"a text whose program left at the drop",
         test_support::XdndSource::bytes("text/plain", "never read"),
         test_support::XdndSource::After::Leaves, std::nullopt, Unkept::Why::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drags.clear();
        test_support::XdndSource source({c.offer});
        ASSERT_TRUE(source.ready());
        source.drop_on(static_cast<xcb_window_t>(panel->widget().winId()),
                       QPoint(100 + 90 + 40, origin_top - 45), c.after);
        ASSERT_TRUE(source.accepted()) << "the drag is welcome while it hovers";
        const drag::Dropped* dropped = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const auto& event : drags) {
                    dropped = dropped ? dropped : std::get_if<drag::Dropped>(&event);
                }
                return dropped != nullptr;
            },
            test_support::PATIENCE_MS));
        if (c.taken) {
            EXPECT_EQ(source.finished(test_support::PATIENCE_MS), c.taken);
        }
        ASSERT_EQ(dropped->things.size(), 1u);
        const auto* unkept = std::get_if<Unkept>(&dropped->things[0]);
        EXPECT_EQ(unkept ? std::optional(unkept->why) : std::nullopt, c.why);
    }
}

}  // namespace
}  // namespace quenlo::ui::creature_window
