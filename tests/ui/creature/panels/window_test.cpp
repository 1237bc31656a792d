// The creature window's answers to drops, carried things and presses, with
// events sent straight to its widget.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include "base/files.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/creature/footprint_fixture.hpp"
#include "ui/creature/panels/creature_panel.hpp"
#include "ui/creature/panels/prop_panel.hpp"

namespace quenlo::ui::creature_window {
namespace {

// The handlers record what the panel reports in touches, drags and menus, and the panel reads its
// time from the fixture. Events go through sendEvent, which returns after the widget has handled
// them, so a test can check the lists on the next line without running an event loop.
class CreatureWindowEvents : public testing::Test {
  protected:
    void SetUp() override { make(folder.path()); }

    // The panel, writing dropped pictures into `pictures`.
    void make(const std::filesystem::path& pictures) {
        Handlers handlers;
        handlers.touch = [this](touch::Touch t) { touches.push_back(t); };
        handlers.drag = [this](drag::DragEvent e) { drags.push_back(std::move(e)); };
        handlers.menu = [this](const displays::Rect&, double, double) { ++menus; };
        // A second call replaces the panel but keeps touches, drags and time, so a test that calls
        // make again clears what it is about to count.
        panel = std::make_unique<CreaturePanel>(Role::Creature, test_support::jelly_footprint(),
                                                handlers, pictures);
        panel->clock = [this] { return time; };
        // The point (100, 127) lies 0 across and 27 up from the frame's corner (100, 100), which
        // is the 27 that at() adds. Change one and the other has to follow, or events land beside
        // the points the tests mean.
        panel->place({100, 100, 180, 252}, false, 100, 127);
        panel->show_creature(creature_view::Shown{});
        panel->set_catching(module::carry::Catching::Files);
        panel->set_opacity(1.0);  // drops reach shown windows only
    }

    // A point of the widget, given relative to the drawing origin (y up).
    QPointF at(double x, double y) const { return QPointF(x, panel->widget().height() - (27 + y)); }

    // A file of the temporary folder with a few bytes in it, to drop.
    QString file(const std::string& name) const {
        const auto path = folder.path() / "files" / name;
        EXPECT_TRUE(base::write_file(path, "bytes", base::Access::Private));
        return QString::fromStdString(path.string());
    }

    void drop(const QStringList& files, QPointF where,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& f : files) {
            urls << QUrl::fromLocalFile(f);
        }
        data.setUrls(urls);
        (void)drop_data(data, where, actions);
    }

    // Gives whether the drop was answered to its source as taken.
    bool drop_data(const QMimeData& data, QPointF where,
                   Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
        // A drop follows the drag's arrival, as from a real drag.
        QDragEnterEvent enter(where.toPoint(), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel->widget(), &enter);
        QDropEvent event(where, actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&panel->widget(), &event);
        return event.isAccepted();
    }

    void mouse(QEvent::Type type, QPointF where, Qt::MouseButtons buttons = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {}) {
        const QPointF global = panel->widget().mapToGlobal(where);
        // Qt names the button that caused an event apart from those held during it. A move is
        // caused by none, though buttons may still be held; a release no longer counts its own
        // button as held, so callers pass NoButton for it.
        QMouseEvent event(type, where, global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, keys);
        QCoreApplication::sendEvent(&panel->widget(), &event);
    }

    // Declared before the panel and so destroyed after it: the folder lasts as long as the panel
    // that writes pictures there.
    test_support::TempFolder folder;
    std::unique_ptr<CreaturePanel> panel;
    std::vector<touch::Touch> touches;
    std::vector<drag::DragEvent> drags;
    int menus = 0;
    // Moved on by hand, so the time between a drop and its carry is exact however slow the machine
    // is.
    double time = 10.0;
};

module::carry::Carry carrying(std::uint64_t count) {
    module::carry::Carry c;
    c.count = count;
    c.label = "two notes";
    // Gives one path for each counted thing, so that count and paths agree. The label stays "two
    // notes" whatever the count.
    for (std::uint64_t i = 0; i < count; ++i) {
        c.paths.push_back("/tmp/note" + std::to_string(i));
    }
    return c;
}

TEST_F(CreatureWindowEvents, DroppedFilesReachTheCoreAndAreCaught) {
    const QString b = file("b.txt");
    drop({file("a.txt"), b}, at(90, 40));
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<drag::Hover>(drags[0]));
    const auto* dropped = std::get_if<drag::Dropped>(&drags[1]);
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(dropped->things.size(), 2u);
    EXPECT_EQ(std::get<module::carry::File>(dropped->things[1]).path, b.toStdString());
    time += 1.0;
    // A carry of two things set 1.0 after the drop counts as its catch. The drop is used up by it:
    // the same carry set again gives the empty outcome, so one catch is not told twice.
    EXPECT_EQ(panel->set_carry(carrying(2)), (Outcome{Outcome::Kind::Caught, 2}));
    EXPECT_EQ(panel->set_carry(carrying(2)), Outcome{});
    EXPECT_EQ(panel->accessible_value(), "two notes");
    panel->set_value("sleepy");
    EXPECT_EQ(panel->accessible_value(), "sleepy two notes");
    EXPECT_EQ(panel->set_carry(std::nullopt), Outcome{});
    EXPECT_EQ(panel->accessible_value(), "sleepy");
}

TEST_F(CreatureWindowEvents, APictureThatCannotBeWrittenIsRefusedToItsSourceAndToldToTheCore) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QMimeData data;
    // An image in memory has no file to point to, so keeping it means writing it to the pictures'
    // folder. The first drop shows that the same data is taken when that works.
    data.setImageData(image);
    EXPECT_TRUE(drop_data(data, at(90, 40)));  // written: taken

    // A file stands where the pictures' folder goes.
    const auto blocked = folder.path() / "blocked";
    ASSERT_TRUE(base::write_file(blocked, "x", base::Access::Private));
    // No folder can be made below a regular file, whatever the permissions, so the write fails
    // even when the tests run as root.
    make(blocked / "pictures");
    drags.clear();
    EXPECT_FALSE(drop_data(data, at(90, 40)));
    ASSERT_FALSE(drags.empty());
    const auto* dropped = std::get_if<drag::Dropped>(&drags.back());
    ASSERT_NE(dropped, nullptr);
    ASSERT_EQ(dropped->things.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<module::carry::Unkept>(dropped->things[0]));
}

TEST_F(CreatureWindowEvents, LateCarriesAndFarDropsAreNoCatch) {
    drop({file("a.txt")}, at(90, 40));
    // At 4.0 after the drop the carry comes too late to be its catch, where 1.0 was soon enough in
    // DroppedFilesReachTheCoreAndAreCaught.
    time += 4.0;
    EXPECT_EQ(panel->set_carry(carrying(1)), Outcome{});
    drags.clear();
    const QString c = file("c.txt");
    drop({c}, at(-60, 230));  // far above the head
    EXPECT_TRUE(drags.empty());
    // Without a copy on offer not even a Hover is reported.
    drop({c}, at(90, 40), Qt::MoveAction);  // only a move offered
    EXPECT_TRUE(drags.empty());
    panel->set_catching(module::carry::Catching::Nothing);
    drop({c}, at(90, 40));  // nothing catches
    EXPECT_TRUE(drags.empty());
}

// A drop is read and looked at before it is answered: one of which nothing
// can be kept is refused to its source, which keeps its thing, and the core
// still hears why; one of which something is kept is taken, with the rest
// said.
TEST_F(CreatureWindowEvents, ADropThatCannotBeKeptIsRefusedToItsSourceAndToldToTheCore) {
    using module::carry::Unkept;
    using Why = Unkept::Why;
    // Under this setting files, texts and pictures all get as far as being looked at, so a refusal
    // below comes from the thing itself and not from what the creature catches.
    panel->set_catching(module::carry::Catching::Links);
    const std::string fifo = (folder.path() / "a pipe").string();
    // A pipe exists under its name but is no regular file, and opening one to read normally waits
    // for a writer. Its kind has to be known before its content is asked for, or the drop would
    // hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto uris = [](const QStringList& files) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const auto& f : files) {
            urls << QUrl::fromLocalFile(f);
        }
        data->setUrls(urls);
        return data;
    };
    const auto text = [](const QString& words) {
        auto data = std::make_unique<QMimeData>();
        data->setText(words);
        return data;
    };
    const auto picture = [] {
        auto data = std::make_unique<QMimeData>();
        // The data promises a PNG but its bytes do not decode, so the failure shows once the drop
        // is read and cannot be told from the offered format.
        data->setData(QStringLiteral("image/png"), "not a picture at all");
        return data;
    };
    const QString gone = QString::fromStdString((folder.path() / "gone.txt").string());
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
        bool taken;
        std::vector<std::optional<Why>> things;  // none: a thing that is kept
    };
    // A plain array, as the rows own their data through unique_ptr: filling a vector from a braced
    // list would copy them, which they do not allow.
    Case cases[] = {
        {"a file that no longer exists", uris({gone}), false, {Why::Gone}},
        {"a pipe", uris({QString::fromStdString(fifo)}), false, {Why::Special}},
        {"a text that never came", text(QString()), false, {Why::Empty}},
        {"a blank text", text(QStringLiteral(" \n\t ")), false, {Why::Empty}},
        {"a picture that does not decode", picture(), false, {Why::Empty}},
        {"a file kept beside one gone",
         uris({file("kept.txt"), gone}),
         true,
         {std::nullopt, Why::Gone}},
        {"a text", text(QStringLiteral("a few words")), true, {std::nullopt}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        drags.clear();
        EXPECT_EQ(drop_data(*c.data, at(90, 40)), c.taken);
        const drag::Dropped* dropped = nullptr;
        for (const auto& event : drags) {
            dropped = dropped ? dropped : std::get_if<drag::Dropped>(&event);
        }
        ASSERT_NE(dropped, nullptr) << "the core hears of it";
        // Kept things become nullopt and the others their reason, so one comparison checks number,
        // order and reason. A file kept beside one gone gives {nullopt, Gone}, and the one kept is
        // enough for the drop to be taken.
        std::vector<std::optional<Why>> whys;
        for (const auto& thing : dropped->things) {
            const auto* unkept = std::get_if<Unkept>(&thing);
            whys.push_back(unkept ? std::optional(unkept->why) : std::nullopt);
        }
        EXPECT_EQ(whys, c.things);
    }
}

TEST_F(CreatureWindowEvents, PressesBecomeTouches) {
    struct Case {
        const char* name;
        double wander;
        std::vector<std::size_t> kinds;  // variant indices of the touches
    };
    // The indices come from sample values, so the table still holds if the order inside the
    // variant changes. The limit where a tap turns into a lift lies between 3 and 5 points of
    // wander.
    const std::vector<Case> cases = {
        {"3 points is a tap", 3, {touch::Touch(touch::Tap{}).index()}},
        {"5 points is a lift",
         5,
         {touch::Touch(touch::Lift{}).index(), touch::Touch(touch::CarryTo{}).index(),
          touch::Touch(touch::LetGo{}).index()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touches.clear();
        const QPointF start = at(90, 40);
        mouse(QEvent::MouseButtonPress, start);
        mouse(QEvent::MouseMove, start + QPointF(c.wander, 0));
        mouse(QEvent::MouseButtonRelease, start + QPointF(c.wander, 0), Qt::NoButton);
        std::vector<std::size_t> kinds;
        for (const auto& t : touches) {
            kinds.push_back(t.index());
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(CreatureWindowEvents, StrokesAndMenusOnlyOverTheCreature) {
    // The first hover just sets where the pointer is; the stroke comes with the second, 6 points
    // further on.
    mouse(QEvent::MouseMove, at(90, 40), Qt::NoButton);
    mouse(QEvent::MouseMove, at(96, 40), Qt::NoButton);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(std::get<touch::Stroke>(touches[0]).distance, 6, 1e-9);
    mouse(QEvent::MouseButtonPress, at(90, 40), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(menus, 1);
    // This point lies up and away from the creature, so menus stays at 1. Neither press with the
    // Control key adds a touch to the one stroke.
    mouse(QEvent::MouseButtonPress, at(5, 230), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(touches.size(), 1u);
}

}  // namespace
}  // namespace quenlo::ui::creature_window

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace quenlo::ui::creature_window {
namespace {

TEST_F(CreatureWindowEvents, AssistiveTechnologiesPressTheCreature) {
    // Qt keeps the interface in its own cache and owns it, so the test does not delete it.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&panel->widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role(), QAccessible::Button);
    auto* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<touch::Tap>(touches[0]));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(menus, 1);
    panel->set_value("sleepy");
    // The interface was fetched before the value was set, so the text has to be read when it is
    // asked for and not kept from the start.
    EXPECT_EQ(button->text(QAccessible::Value), QStringLiteral("sleepy"));
    // The prop window is no button.
    PropPanel prop(Role::Prop, test_support::jelly_footprint(), {});
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(&prop.widget());
    // Having no interface also passes: what matters is that the prop is not announced as a button.
    EXPECT_TRUE(other == nullptr || other->role() != QAccessible::Button);
}

}  // namespace
}  // namespace quenlo::ui::creature_window
