// Renaming a pocket on the settings' Pockets page in the real program, on a
// real X display with a compositor, driven as a user would: the name box
// opens with the whole name selected, Return keeps the name, closes the box
// and hands the keyboard back to Rename; choosing another pocket (New among
// them) while the box is open closes it, so what is typed next never renames
// the new pocket with the old one's name; deleting the last pocket but one
// leaves the keyboard on Rename, not on the window's close button; Tab walks
// the page as it reads, Shift+Tab the same way back.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "test_support/temp_folder.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/x11_fixture.hpp"

namespace {

namespace ks = quenlo::test_support;

using ks::PATIENCE_MS;
constexpr std::uint32_t XK_COMMA = 0x2c;
constexpr std::uint32_t XK_TAB = 0xff09;

// Two pockets, the first shown.
constexpr const char* SEED = R"({"creature": {"pocket": {"active": "everyday", "profiles": [
    {"id": "everyday", "name": "Every day", "v": 3, "mode": "fixed", "grid": "2x1",
     "ask_field": false, "slots": [{"card": "timer/timer", "at": "0,0", "size": "1x1"}]},
    {"id": "work", "name": "Work", "v": 3, "mode": "fixed", "grid": "2x1", "ask_field": false,
     "slots": [{"card": "note/note", "at": "0,0", "size": "1x1"}]}]}}})";

QImage shot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

void save_shot(const char* name) {
    if (std::getenv("QUENLO_SHOTS") != nullptr)
        shot().save(QStringLiteral("/tmp/pockets_%1.png").arg(QLatin1String(name)));
}

// How many pixels differ between two pictures inside a rectangle.
int changed(const QImage& a, const QImage& b, const QRect& in) {
    int count = 0;
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

// The stored names of the pockets, in order ("" for one without a name).
std::vector<std::string> names(const std::filesystem::path& settings) {
    std::ifstream in(settings);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (json.is_discarded())
        return out;
    const auto& profiles = json["creature"]["pocket"]["profiles"];
    if (!profiles.is_array())
        return out;
    for (const auto& p : profiles)
        out.push_back(p.value("name", ""));
    return out;
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names)
        out += "\"" + n + "\" ";
    return out;
}

class PocketsInProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !other.ready())
            GTEST_SKIP() << "needs an X display";
        desktop = std::make_unique<ks::BlueDesktop>();
        ASSERT_TRUE(ks::desktop_after_welcome(*desktop, support.path(), SEED));
        ASSERT_TRUE(ks::start_program(program, support.path()));
        ASSERT_TRUE(ks::wait_for_start(support.path()));
    }
    void TearDown() override { ks::stop_program(program); }
    [[nodiscard]] std::filesystem::path settings() const {
        return support.path() / "settings.json";
    }
    [[nodiscard]] std::string log() const {
        return ks::read_text(support.path() / "Logs" / "quenlo.log");
    }
    void type(std::string_view word) {
        for (const char c : word)
            other.type({static_cast<std::uint32_t>(c)});
    }
    // The window's parts, clear of the ground's tufts, which move on their
    // own at its corners.
    [[nodiscard]] QRect page() const { return PAGE.translated(window.topLeft()); }
    [[nodiscard]] QRect whole() const { return WHOLE.translated(window.topLeft()); }
    [[nodiscard]] QRect name_box() const { return NAME_BOX.translated(window.topLeft()); }
    // A key, then what it changes in `part` drawn to its end.
    void press(std::uint32_t key, const QRect& part, std::string_view what) {
        EXPECT_TRUE(ks::type_and_wait(other, {key}, part, what, NOISE));
    }
    // A click at a place of the window, then what it changes in `part`
    // drawn to its end.
    void click(QPoint at, const QRect& part, std::string_view what) {
        EXPECT_TRUE(ks::click_and_wait(other, window.topLeft() + at, part, what, NOISE));
    }
    // The settings, opened from the pocket with Ctrl+comma, on the Pockets
    // page: the Pocket group's entry, then its Pockets page. The window's
    // drawn box is the same size wherever it stands, so the entries and the
    // page's controls keep their place in it.
    void open_pockets_page() {
        const int bottom = QGuiApplication::primaryScreen()->geometry().height() - 150;
        const auto big = [](const QRect& w) { return w.width() > 500 && w.height() > 400; };
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                other.type({ks::XK_CONTROL_L, ks::XK_ALT_L, ks::XK_SPACE});
                // The pocket takes Ctrl+comma once it has opened.
                const QRect pocket =
                    ks::settled([&] { return ks::drawn_over_desktop(0, bottom); },
                                [](const QRect& p) { return p.width() > 200; }, ks::MISSED_MS);
                if (pocket.isEmpty())
                    return false;
                other.type({ks::XK_CONTROL_L, XK_COMMA});
                return QTest::qWaitFor([&] { return big(ks::drawn_over_desktop(0, bottom)); },
                                       ks::MISSED_MS);
            },
            PATIENCE_MS))
            << "the settings should open\n"
            << log();
        // The opening frames end.
        window = ks::settled([&] { return ks::drawn_over_desktop(0, bottom); }, big);
        save_shot("settings");
        click(POCKET_GROUP, whole(), "the Pocket group opening");
        click(POCKETS_PAGE, page(), "the Pockets page");
        save_shot("page");
    }

    // Places in the window's drawn box.
    static constexpr QPoint POCKET_GROUP{88, 268};
    static constexpr QPoint POCKETS_PAGE{119, 204};
    static constexpr QPoint RENAME{291, 271};
    static constexpr QPoint NEW_POCKET{531, 182};
    static constexpr QPoint DELETE{433, 271};
    // Under the buttons, where the name box opens.
    static constexpr QRect NAME_BOX{260, 300, 310, 28};
    // The page beside the navigation, and the two, clear of the ground's
    // tufts; what changes on them while they keep still (a caret's blink).
    static constexpr QRect PAGE{250, 60, 590, 480};
    static constexpr QRect WHOLE{70, 10, 770, 530};
    static constexpr int NOISE = 60;

    ks::OtherClient other;
    std::unique_ptr<ks::BlueDesktop> desktop;
    ks::TempFolder support;
    QProcess program;
    QRect window;
};

TEST_F(PocketsInProgram, ReturnKeepsTheNameClosesTheBoxAndLeavesTheKeysOnRename) {
    open_pockets_page();
    const QImage before = shot();
    click(RENAME, name_box(), "Rename opening the name box");
    save_shot("renaming");
    ASSERT_GT(changed(before, shot(), name_box()), 100) << "Rename should open the name box";
    type("zed");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return names(settings()).front() == "zed"; }, PATIENCE_MS))
        << "what was typed replaces the name: " << listed(names(settings())) << "\n"
        << log();
    EXPECT_TRUE(ks::wait_until([&] { return changed(before, shot(), name_box()) < 20; },
                               "the name box to close after Return"));
    save_shot("renamed");
    // The keyboard is on Rename: Space opens the box again, the name selected.
    press(ks::XK_SPACE, name_box(), "Space opening the name box again");
    type("kay");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return names(settings()).front() == "kay"; }, PATIENCE_MS))
        << "Space on Rename should rename again: " << listed(names(settings())) << "\n"
        << log();
}

TEST_F(PocketsInProgram, NewWhileRenamingClosesTheBoxSoTheNewPocketKeepsItsOwnName) {
    open_pockets_page();
    click(RENAME, name_box(), "Rename opening the name box");
    click(NEW_POCKET, page(), "New adding a pocket");
    ASSERT_TRUE(QTest::qWaitFor([&] { return names(settings()).size() == 3; }, PATIENCE_MS))
        << "New should make a third pocket\n"
        << log();
    save_shot("new");
    // Typed where the box stood; whatever the keys do has shown once the
    // page keeps still again.
    other.click(window.topLeft() + NAME_BOX.center(), 1);
    type("zed");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(ks::wait_until_still(page(), "the page after the keys", NOISE));
    const std::vector<std::string> now = names(settings());
    ASSERT_GE(now.size(), 3U);
    EXPECT_EQ(now[0], "Every day") << listed(now);
    EXPECT_EQ(now[1], "Work") << listed(now);
    for (std::size_t i = 2; i < now.size(); ++i)
        EXPECT_EQ(now[i].find("Every day"), std::string::npos)
            << "a new pocket took the old one's name: " << listed(now);
}

TEST_F(PocketsInProgram, DeletingTheLastPocketButOneLeavesTheKeysOnRename) {
    open_pockets_page();
    click(DELETE, whole(), "Delete asking");
    save_shot("delete_asks");
    // The question's first answer has the keyboard: Return deletes.
    other.type({ks::XK_RETURN});
    ASSERT_TRUE(QTest::qWaitFor([&] { return names(settings()).size() == 1; }, PATIENCE_MS))
        << "Delete it should delete the pocket: " << listed(names(settings())) << "\n"
        << log();
    EXPECT_TRUE(ks::wait_until_still(page(), "the page without the pocket", NOISE));
    save_shot("deleted");
    // Delete is disabled now; the keyboard went to Rename, so Space opens
    // the name box (on the close button it would close the window).
    press(ks::XK_SPACE, whole(), "Space on the button that has the keyboard");
    type("kay");
    other.type({ks::XK_RETURN});
    EXPECT_TRUE(QTest::qWaitFor([&] { return names(settings()).front() == "kay"; }, PATIENCE_MS))
        << "Space after the deletion should rename the pocket left: " << listed(names(settings()))
        << "\n"
        << log();
}

// The page's controls in the order they read: the window's close button
// over the page, the pockets in their row, then the row of buttons under
// them. Each is where its focus ring shows, in the window's drawn box.
struct Stop {
    const char* name;
    QRect ring;
};
constexpr std::array<Stop, 7> READING{{
    {"close", {806, 14, 36, 28}},
    {"Every day", {254, 142, 108, 80}},
    {"Work", {366, 142, 108, 80}},
    {"New", {478, 142, 108, 80}},
    {"Rename", {270, 251, 44, 40}},
    {"Reset", {344, 251, 44, 40}},
    {"Delete", {412, 251, 44, 40}},
}};

// The stop whose ring shows against the page at rest; "sidebar" when the
// keyboard is elsewhere.
std::string ringed(const QImage& rest, const QImage& now, QPoint origin) {
    std::string best = "sidebar";
    int most = 60;  // the ring's outline, well above a few stray pixels
    for (const Stop& stop : READING) {
        const int n = changed(rest, now, stop.ring.translated(origin));
        if (n > most) {
            most = n;
            best = stop.name;
        }
    }
    return best;
}

// A walk once round the window's stops, from `first` on, the sidebar's
// entries told as one: where the keyboard starts from does not count, where
// the sidebar comes among the page's stops does.
std::vector<std::string> round_from(std::vector<std::string> walk, const std::string& first) {
    const auto at = std::ranges::find(walk, first);
    std::ranges::rotate(walk, at);
    std::vector<std::string> out;
    for (std::string& stop : walk)
        if (out.empty() || stop != "sidebar" || out.back() != "sidebar")
            out.push_back(std::move(stop));
    return out;
}

TEST_F(PocketsInProgram, TabWalksThePageAsItReadsAndShiftTabTheSameWayBack) {
    open_pockets_page();
    // The click on the sidebar's entry shows no ring.
    const QImage rest = shot();
    std::vector<std::string> forward;
    for (const Stop& stop : READING)
        forward.emplace_back(stop.name);
    std::vector<std::string> backward(forward.rbegin(), forward.rend());
    forward.emplace_back("sidebar");
    backward.emplace_back("sidebar");
    struct Case {
        const char* name;
        std::vector<std::uint32_t> keys;
        const std::vector<std::string>* expected;
    };
    // Once round the window: the sidebar's nine entries and the page's
    // seven stops.
    constexpr int ROUND = 16;
    for (const Case& c : {Case{"Tab", {XK_TAB}, &forward},
                          Case{"Shift+Tab", {ks::XK_SHIFT_L, XK_TAB}, &backward}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> walk;
        for (int i = 0; i < ROUND; ++i) {
            // The ring moves on.
            EXPECT_TRUE(ks::type_and_wait(other, c.keys, whole(), "the ring moving on", NOISE));
            walk.push_back(ringed(rest, shot(), window.topLeft()));
        }
        save_shot(c.name);
        EXPECT_EQ(listed(round_from(walk, c.expected->front())), listed(*c.expected))
            << "as walked: " << listed(walk);
    }
}

}  // namespace
