/*
 * Drives a push button through its width arithmetic, pointer and keyboard presses, focus, spoken
 * names, colours and layer layout. Most tests get their buttons from one helper whose action
 * raises a shared counter, send them input through the fixture, then read flags, frames and layer
 * values. Springs run on a clock, so settle() comes before a check on a drawn value that should
 * have come to rest. Plain fields such as selected and trailing_icon do nothing by themselves:
 * restyle() or rebuild() has to follow before the look is read.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include "ui/controls_fixture.hpp"
#include "ui/design/views/button.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace quenlo::ui::design::views::button {
namespace {

using palette::Token;

// The base fixture supplies the window, the input helpers and settle(); this adds the helper and
// its counter.
class PebbleButtonTest : public test_support::ControlsTest {
  protected:
    // The button gets no frame here, so tests that aim at points in it call set_frame first. Its
    // action holds the fixture's this pointer, so it must not fire after the test is gone.
    PebbleButton* button(ButtonKind kind, ButtonContent content) {
        auto* b = PebbleButton::make(window(), kind, std::move(content));
        b->set_action([this] { ++fired_; });
        b->show();
        return b;
    }
    // Shared by the buttons the helper makes within one test, so cases that count afresh set it
    // back to 0 first.
    int fired_ = 0;
};

TEST_F(PebbleButtonTest, OnlyAShownButtonSpringsToANewLook) {
    // A button on a page not shown (the conversation's send button while the
    // settings show) takes its new look at once: no clock steps it unseen.
    for (const bool page_shown : {true, false}) {
        SCOPED_TRACE(page_shown ? "on a page shown" : "on a hidden page");
        auto* page = new QWidget(window());
        page->show();
        auto* b = PebbleButton::make(page, ButtonKind::Primary, {"Send"});
        b->show();
        // Hidden only after both were shown: the button itself was never told to hide, so what
        // counts is whether it can be seen through its page.
        page->setVisible(page_shown);
        b->set_enabled(false);
        // An animation under the key "opacity" means the spring is under way. It is looked for
        // before settle(), which would let it finish.
        EXPECT_EQ(b->skin().cast().animation("opacity") != nullptr, page_shown)
            << "it springs only where it is seen";
        // value() holds the goal while the spring still runs, so 0 is right in both passes without
        // waiting. A missing value reads as -1 and fails.
        EXPECT_DOUBLE_EQ(layer::number(b->skin().cast().value("opacity")).value_or(-1), 0)
            << "the disabled look, sprung or not";
        settle();
        // The button goes with its parent page, so the second pass starts with a new pair.
        delete page;
    }
}

TEST_F(PebbleButtonTest, WidthsFollowTheKindsPaddingsIconsAndBadges) {
    struct Case {
        const char* what;
        ButtonKind kind;
        ButtonContent content;
        // The title's width is handed in as a number instead of being measured from "x", so the
        // sums hold whatever the font.
        double label;
        double width;
    };
    // A small button has 11 + 12 of padding, 14 for an icon and a gap of 6 between parts: 11 + 14
    // + 6 + 40 + 12 = 83. The icon alone has no gap: 11 + 14 + 12 = 37. The large title's 20.2
    // shows that the sum is rounded up to a whole point, and the empty small one's 23 of padding
    // gives way to the minimum of 26.
    const Case cases[] = {
        {"empty small: the minimum", ButtonKind::Small, {}, 0, 26},
        {"small, icon and title", ButtonKind::Small, {"x", {}, icons::Icon::Add}, 40, 83},
        {"small, icon alone", ButtonKind::Small, {"", {}, icons::Icon::Add}, 0, 37},
        {"primary title", ButtonKind::Primary, {"x"}, 50, 82},
        {"round, empty", ButtonKind::Round, {}, 0, 22},
        {"large title", ButtonKind::Large, {"x"}, 20.2, 45},
        {"large short title: the minimum", ButtonKind::Large, {"x"}, 5, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = button(c.kind, c.content);
        EXPECT_DOUBLE_EQ(b->width_with(c.label), c.width);
    }
    // A badge adds the gap and its capsule: its figures + 12, at least 17.
    auto* badged = button(ButtonKind::Small, {"", 3u, std::nullopt});
    ASSERT_NE(badged->badge(), nullptr);
    const double figures = badged->badge()->figures().size().width();
    EXPECT_GT(figures, 0);
    // Figures up to 5 points wide leave the capsule at 17; figures 9 wide make it 21.
    EXPECT_DOUBLE_EQ(badged->badge()->width(), std::max(figures + 12, 17.0));
    EXPECT_DOUBLE_EQ(badged->width_with(0), std::ceil(11 + 12 + 6 + badged->badge()->width()));
    auto* wide = button(ButtonKind::Small, {"", 1234u, std::nullopt});
    // The figures are capped, so 1234 is drawn as 99+, and three characters are enough to push the
    // capsule past its minimum.
    EXPECT_EQ(wide->badge()->figures().text(), QStringLiteral("99+"));
    EXPECT_GT(wide->badge()->width(), 17);
    // A trailing icon counts too; icon-only buttons take their kind's width.
    auto* trailing = button(ButtonKind::Small, {"x"});
    // Set after the button was made, so rebuild() is needed for the icon to count. The sum is
    // again 83: an icon takes 14 and a gap of 6 on either side of the title.
    trailing->trailing_icon = icons::Icon::More;
    trailing->rebuild();
    EXPECT_DOUBLE_EQ(trailing->width_with(40), 11 + 12 + 40 + 6 + 14);
    auto* only = PebbleButton::icon_only(window(), icons::Icon::Close, "Close");
    EXPECT_DOUBLE_EQ(only->size().width(), 30);
    EXPECT_DOUBLE_EQ(only->size().height(), 28);
}

TEST_F(PebbleButtonTest, FittingWidthOfATitleBeforeAnyButton) {
    for (ButtonKind kind : {ButtonKind::Large, ButtonKind::Primary, ButtonKind::SmallAccent,
                            ButtonKind::Round, ButtonKind::Secondary, ButtonKind::Small}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto& m = metrics_of(kind);
        // With no title the padding alone is less than the body is high, so the height is the
        // minimum width: for a small button 23 gives way to 26.
        EXPECT_DOUBLE_EQ(fitting_width_of(kind, ""), m.body_height);
        // A real button measures the same words, so the expected width follows the font in use and
        // both ways of measuring have to agree.
        auto* b = button(kind, {"Keep for later"});
        const double measured = b->title().size().width();
        EXPECT_DOUBLE_EQ(fitting_width_of(kind, "Keep for later"),
                         std::max(std::ceil(m.leading + m.trailing + measured), m.body_height));
        // Nobody set a frame, so the button has taken its fitting width itself. The view's height
        // is a separate figure from the body's: 28 against 26 for a small button.
        EXPECT_DOUBLE_EQ(b->size().width(), b->fitting_width());
        EXPECT_DOUBLE_EQ(b->size().height(), m.view_height);
    }
}

TEST_F(PebbleButtonTest, PressDragAndReleaseTable) {
    // What the pointer does after a press inside, and whether it fires.
    struct Step {
        enum Kind { drag, release } kind;
        QPointF at;
        // The flag expected right after this step, not at the end of the case.
        bool pressed_after;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int fires;
    };
    // Points count from the corner of the button's 60 by 28 frame, so out lies 30 points to the
    // left of it.
    const QPointF in(20, 14);
    const QPointF out(-30, 14);
    // The far edges belong to the button: a release at (60, 28), its bottom right corner, fires,
    // while (60.9, 29) is past both edges and does not. Dragging out drops the press without
    // ending it, which is why coming back shows it again.
    const Case cases[] = {
        {"release inside", {{Step::release, in, false}}, 1},
        {"drag out, release outside", {{Step::drag, out, false}, {Step::release, out, false}}, 0},
        {"drag out and back, release inside",
         {{Step::drag, out, false}, {Step::drag, in, true}, {Step::release, in, false}},
         1},
        {"release on the very edge", {{Step::release, QPointF(60, 28), false}}, 1},
        {"release just past the edge", {{Step::release, QPointF(60.9, 29), false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = button(ButtonKind::Small, {"Open"});
        // The edge cases rest on this size: without it the width would follow the title and the
        // font.
        b->set_frame({100, 100, 60, 28});
        fired_ = 0;
        press(b, in);
        EXPECT_TRUE(b->flags().pressed);
        for (const Step& s : c.steps) {
            if (s.kind == Step::drag) {
                drag(b, s.at);
            } else {
                release(b, s.at);
            }
            EXPECT_EQ(b->flags().pressed != 0, s.pressed_after);
        }
        // Where the release happens decides, not the path taken to it: out and back again still
        // fires once.
        EXPECT_EQ(fired_, c.fires);
        EXPECT_FALSE(b->hasFocus()) << "a click never focuses";
    }
}

TEST_F(PebbleButtonTest, AClickInTheSpillReachesTheNeighbourBeneath) {
    // Two option rows' worth of buttons stacked 2 points apart: the lower one
    // is made later and so stands on top, its spill covering the upper one's
    // bottom edge.
    auto* upper = button(ButtonKind::Secondary, {"Upper"});
    upper->set_frame({40, 40, 120, 36});
    int lower_fired = 0;
    auto* lower = PebbleButton::make(window(), ButtonKind::Secondary, {"Lower"});
    // A counter of its own, so that after each click it shows which of the two buttons took it.
    lower->set_action([&] { ++lower_fired; });
    // The upper frame ends at 40 + 36 = 76 and this one starts at 78.
    lower->set_frame({40, 78, 120, 36});
    lower->show();
    settle();
    // In the window this is y 40 + 33 = 73: inside the upper frame and 5 points above the lower
    // one, where the lower button's widget lies on top. The lower one has to let the click
    // through.
    click_routed(upper, {60, 33});
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(lower_fired, 0);
    // Three points below the lower button's own top edge, y 81 in the window, the click is its own
    // again.
    click_routed(lower, {60, 3});
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(lower_fired, 1);
    // The pointer resting there hovers the upper one; moving off clears it.
    QWindow* handle = window()->windowHandle();
    // mapTo() counts from the widget's corner, spill included, so the frame point (60, 33) is (68,
    // 41) here.
    QTest::mouseMove(handle, upper->mapTo(window(), QPoint(68, 41)));
    QApplication::processEvents();
    EXPECT_TRUE(upper->flags().hovered);
    EXPECT_FALSE(lower->flags().hovered);
    // Well past both frames, which end at x 160 and y 114.
    QTest::mouseMove(handle, QPoint(400, 400));
    QApplication::processEvents();
    EXPECT_FALSE(upper->flags().hovered);
}

TEST_F(PebbleButtonTest, HoverLiftsAndTiltsAndAPressSquashes) {
    auto* b = button(ButtonKind::Primary, {"Go"});
    b->set_frame({100, 100, 80, 36});
    // The tilt is in degrees and the layer's rotation in radians, so -1 is expected as -π / 180,
    // about -0.0175.
    b->tilt = -1;
    hover(b, {10, 10});
    settle();
    EXPECT_TRUE(b->flags().hovered);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    // presentation_value() is what is drawn at this moment, unlike the model's goal, so the checks
    // on the hovered and the pressed look each wait for settle().
    const auto& body = b->skin().body();
    EXPECT_NEAR(*layer::number(body.presentation_value("transform.translation.y")), 2, 1e-6);
    EXPECT_NEAR(*layer::number(body.presentation_value("transform.rotation.z")), -M_PI / 180, 1e-6);
    press(b, {10, 10});
    settle();
    // Pressed, the body grows 6 % wider and 10 % flatter, and its cast fades out entirely.
    EXPECT_NEAR(*layer::number(body.presentation_value("transform.scale.x")), 1.06, 1e-6);
    EXPECT_NEAR(*layer::number(body.presentation_value("transform.scale.y")), 0.9, 1e-6);
    EXPECT_NEAR(*layer::number(b->skin().cast().presentation_value("opacity")), 0, 1e-6);
    release(b, {10, 10});
    // Hovering over the spill is not hovering the button.
    hover(b, {-4, 10});
    settle();
    EXPECT_FALSE(b->flags().hovered);
    EXPECT_NE(b->cursor().shape(), Qt::PointingHandCursor);
    // Disabled under the pointer: no pointing hand; enabled again: back.
    hover(b, {10, 10});
    b->set_enabled(false);
    EXPECT_NE(b->cursor().shape(), Qt::PointingHandCursor);
    b->set_enabled(true);
    hover(b, {10, 10});
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    // No settle() has run since the pointer came back, so the drawn body is still down at 0 and
    // has not yet risen to the 2 points of a hovered one.
    EXPECT_NEAR(*layer::number(body.presentation_value("transform.translation.y")), 0, 1e-6);
}

TEST_F(PebbleButtonTest, FocusComesFromTheKeyboardAndSpaceOrReturnFireOnRelease) {
    auto* b = button(ButtonKind::Secondary, {"Keep"});
    b->set_frame({20, 20, 80, 36});
    // The click fires without taking the focus, so the focus found after tab() can only be the
    // keyboard's.
    click_routed(b, {10, 10});
    EXPECT_EQ(fired_, 1);
    EXPECT_FALSE(b->hasFocus());
    tab();
    ASSERT_TRUE(b->hasFocus());
    EXPECT_TRUE(b->flags().focused);
    // The ring is what shows the focus, so its layer has to follow the flag both here and at the
    // end, when the focus is cleared.
    EXPECT_FALSE(b->skin().ring().model().hidden);
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        fired_ = 0;
        // A key going down only shows the press; the action waits for the key to come up. A held
        // key repeats as pairs of release and press, so a release marked as a repeat must not
        // count as letting go, or holding the key would fire over and over.
        key_down(b, key);
        EXPECT_TRUE(b->flags().pressed);
        // Held: repeats change nothing and fire nothing.
        key_up(b, key, {}, true);
        key_down(b, key, {}, true);
        EXPECT_TRUE(b->flags().pressed);
        EXPECT_EQ(fired_, 0);
        key_up(b, key);
        EXPECT_FALSE(b->flags().pressed);
        EXPECT_EQ(fired_, 1);
    }
    // Shift+Space presses too; the release of any key fires a shown press.
    fired_ = 0;
    key_down(b, Qt::Key_Space, Qt::ShiftModifier);
    key_up(b, Qt::Key_A);
    EXPECT_EQ(fired_, 1);
    // With Control, Alt or Super held they are a shortcut's keys (its
    // repeats, when it is held): no press.
    for (const Qt::KeyboardModifiers held :
         {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::MetaModifier)}) {
        for (const int key : {Qt::Key_Space, Qt::Key_Return}) {
            // A repeat and a first press are both tried, since a held shortcut may reach the
            // button as either.
            key_down(b, key, held, true);
            key_down(b, key, held);
            EXPECT_FALSE(b->flags().pressed);
            key_up(b, key, held);
        }
    }
    // Still the one firing from Shift+Space: the counter is not set back between here and the
    // keypad check below.
    EXPECT_EQ(fired_, 1);
    // The keypad's Enter is not Return.
    key_down(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(b->flags().pressed);
    key_up(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fired_, 1);
    b->clearFocus();
    EXPECT_FALSE(b->flags().focused);
    EXPECT_TRUE(b->skin().ring().model().hidden);
}

TEST_F(PebbleButtonTest, AWindowBecomingActiveFocusesNoButtonButGivesBackTheKeyboards) {
    auto* b = button(ButtonKind::Secondary, {"Keep"});
    b->set_frame({20, 20, 80, 36});
    // A second top-level window, there only to take the activation away and give it back.
    QWidget other;
    other.show();
    const auto activate = [](QWidget* w) {
        // Focus events follow the change of active window, so they are worked off before the
        // caller looks at the flags.
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    };
    activate(&other);
    activate(window());
    EXPECT_FALSE(b->hasFocus()) << "Qt's first-control focus is not the keyboard's";
    EXPECT_FALSE(b->flags().focused);
    tab();
    ASSERT_TRUE(b->flags().focused);
    // Qt remembers a window's focus widget while another window is active. This time the focus was
    // won by the keyboard, so it comes back with the window, where the first activation above gave
    // none.
    activate(&other);
    EXPECT_FALSE(b->flags().focused);
    activate(window());
    EXPECT_TRUE(b->hasFocus());
    EXPECT_TRUE(b->flags().focused);
}

TEST_F(PebbleButtonTest, ADisabledButtonNeitherFiresNorFocusesAndDims) {
    auto* b = button(ButtonKind::Secondary, {"Keep"});
    b->set_frame({20, 20, 80, 36});
    b->set_enabled(false);
    settle();
    // The model holds the goal, so this is the look the button ends in: half its opacity.
    EXPECT_DOUBLE_EQ(b->skin().body().model().opacity, 0.5);
    // The pointer, a direct fire(), an assistive press and the Tab key are tried in turn. The
    // counter is read once at the end, so a firing by any of them would show.
    click_routed(b, {10, 10});
    b->fire();
    EXPECT_FALSE(b->press_for_assistive());
    tab();
    EXPECT_FALSE(b->hasFocus());
    EXPECT_EQ(fired_, 0);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->state().disabled);
    b->set_enabled(true);
    // The answer says whether the press was taken: false above while disabled, true now, with the
    // action already run on return.
    EXPECT_TRUE(b->press_for_assistive());
    EXPECT_EQ(fired_, 1);
}

TEST_F(PebbleButtonTest, AssistiveTechnologiesHearTheNameAndMayPress) {
    struct Case {
        const char* what;
        ButtonContent content;
        // Empty, the name is put together from the content; set, it replaces that name whole, so
        // the count of 5 in the last case is not heard.
        std::optional<std::string> spoken;
        const char* name;
    };
    // A title and a count are joined by a comma, 3 giving "Inbox, 3". Without a title the icon
    // supplies words of its own, so the button still has a name.
    const Case cases[] = {
        {"title", {"Inbox"}, {}, "Inbox"},
        {"title and count", {"Inbox", 3u, std::nullopt}, {}, "Inbox, 3"},
        {"a count of 0 is not spoken", {"Inbox", 0u, std::nullopt}, {}, "Inbox"},
        {"icon alone", {"", {}, icons::Icon::OpensElsewhere}, {}, "Opens in another app"},
        {"spoken label alone", {"x", 5u, icons::Icon::Add}, "Add a card", "Add a card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = button(ButtonKind::Small, c.content);
        b->set_spoken(c.spoken);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    auto* b = button(ButtonKind::Primary, {"Send"});
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_EQ(a->actionInterface()->actionNames().front(),
              QAccessibleActionInterface::pressAction());
    fired_ = 0;
    // The press goes through Qt's accessibility interface, as a screen reader's would, and has to
    // reach the same action as a click.
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(fired_, 1);
    // An icon without a title explains itself in a tooltip. With "Add" already written on the
    // button, the tooltip stays empty.
    EXPECT_EQ(PebbleButton::small(window(), "", icons::Icon::Add, "Add")->toolTip(),
              QStringLiteral("Add"));
    EXPECT_EQ(PebbleButton::small(window(), "Add", std::nullopt, "Add")->toolTip(), QString());
}

TEST_F(PebbleButtonTest, ColoursFollowKindSelectionAndGround) {
    struct Case {
        ButtonKind kind;
        bool selected;
        bool on_surface;
        Token fill;
        Token ink;
        // Whether the cast shows; the layer's hidden flag is its opposite.
        bool cast;
    };
    // The ground works in opposite ways: a round button goes from Paper to Surface on a surface,
    // while a secondary one takes Paper there. Being selected turns large and small buttons to the
    // fixed accent but leaves a primary one in the plain accent it has anyway.
    const Case cases[] = {
        {ButtonKind::Large, false, false, Token::Surface, Token::Ink, true},
        {ButtonKind::Large, true, false, Token::AccentFixed, Token::OnAccentFixed, true},
        {ButtonKind::Primary, true, false, Token::Accent, Token::OnAccent, true},
        {ButtonKind::SmallAccent, false, false, Token::Accent, Token::OnAccent, false},
        {ButtonKind::Round, false, false, Token::Paper, Token::Ink, false},
        {ButtonKind::Round, false, true, Token::Surface, Token::Ink, false},
        {ButtonKind::Secondary, false, true, Token::Paper, Token::Ink, true},
        {ButtonKind::Small, false, false, Token::Surface, Token::Ink, true},
        {ButtonKind::Small, true, true, Token::AccentFixed, Token::OnAccentFixed, true},
    };
    const auto p = palette::current();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto* b = button(c.kind, {"Pick"});
        b->selected = c.selected;
        b->on_surface = c.on_surface;
        // The button was already styled when made, with neither field set, so it has to be styled
        // again to take them in.
        b->restyle();
        EXPECT_EQ(b->skin().fill().model().fill_color, p.color(c.fill));
        EXPECT_EQ(b->title().colour(), p.rgb(c.ink));
        EXPECT_EQ(b->skin().cast().model().hidden, !c.cast);
    }
    // A selected member of a choice shows neither fill nor cast.
    auto* member = button(ButtonKind::Small, {"Pick"});
    member->selected = true;
    member->clear_when_selected = true;
    member->restyle();
    EXPECT_TRUE(member->skin().fill().model().hidden);
    EXPECT_TRUE(member->skin().cast().model().hidden);
    // A round button is a circle with a rim until selected.
    auto* round = button(ButtonKind::Round, {"", {}, icons::Icon::Add});
    EXPECT_FALSE(round->skin().rim().model().hidden);
    // No frame was set: the fitting width with an icon alone is 22, as much as the body is high,
    // which makes the circle.
    EXPECT_EQ(round->skin().body().model().bounds, QRectF(0, 0, 22, 22));
    round->selected = true;
    round->restyle();
    EXPECT_TRUE(round->skin().rim().model().hidden);
}

TEST_F(PebbleButtonTest, ContentIsLaidOutAcrossTheBody) {
    auto* b = button(ButtonKind::Small, {"Later", {}, icons::Icon::Timer});
    b->trailing_icon = icons::Icon::More;
    b->rebuild();
    b->set_frame({10, 10, 140, 28});
    const double title = b->title().size().width();
    // Icon, gap, title, gap and trailing icon. A title 40 wide makes 80, so the row starts at (140
    // - 80) / 2 = 30, the title at 50 and the trailing icon at 96.
    const double content = 14 + 6 + title + 6 + 14;
    const double start = (140 - content) / 2;
    // The body is 26 high, centred in the 28-point view.
    EXPECT_EQ(b->skin().body().model().bounds, QRectF(0, 0, 140, 26));
    // The icon is centred in the body's height too: (26 - 14) / 2 = 6.
    EXPECT_EQ(b->icon_layer()->frame(), QRectF(std::round(start), 6, 14, 14));
    // Each position is rounded from the exact sum, not added to the rounded start, so the rounding
    // errors do not pile up along the row.
    EXPECT_EQ(b->trailing_layer()->frame().x(), std::round(start + 14 + 6 + title + 6));
    EXPECT_DOUBLE_EQ(b->title().layer()->frame().x(), std::round(start + 20));
    // Large buttons start at their leading padding.
    auto* large = button(ButtonKind::Large, {"Settings", {}, icons::Icon::Settings});
    large->set_frame({10, 60, 240, 38});
    EXPECT_EQ(large->icon_layer()->frame().x(), 12);
}

// A choice button narrowed below its fitting width (a settings row gives it
// at most 45 % of the row) cuts its title: in the drawn picture the chevron
// keeps the gap after the title's last letter and stands inside the body,
// its trailing padding clear.
TEST_F(PebbleButtonTest, ANarrowedButtonCutsItsTitleBeforeItsChevron) {
    auto* b = PebbleButton::small(window(), "", std::nullopt, "Size");
    b->trailing_icon = icons::Icon::MoreBelow;
    b->on_surface = true;
    b->rebuild();
    // The title comes after the trailing icon was built in, so the new content has to keep the
    // chevron.
    b->set_content({"A rather long choice of size", std::nullopt, std::nullopt});
    b->show();
    const double fitting = b->fitting_width();
    constexpr double narrowed = 120;
    // At least 40 points too wide, so the title has to be cut whatever the font.
    ASSERT_GT(fitting, narrowed + 40);
    b->set_frame({10, 10, narrowed, 28});
    settle();
    EXPECT_TRUE(b->title().shown().endsWith(QStringLiteral("…")));
    // The fitting width is measured from the whole title. Taken from the cut one, it would keep
    // the button narrow even when there is room again.
    EXPECT_DOUBLE_EQ(b->fitting_width(), fitting) << "the cut leaves the width it asks for";

    const QRectF chevron = b->trailing_layer()->frame();
    EXPECT_LE(chevron.right(), narrowed - 12) << "the chevron stands in the trailing padding";

    // The picture covers the whole widget, spill included, in device pixels. Points of the frame
    // are therefore moved by SPILL and multiplied by the scale before a pixel is read.
    const QImage shown = b->grab().toImage();
    const double scale = shown.devicePixelRatio();
    const QColor fill = palette::current().color(Token::Paper);
    // Whether any pixel of the body's middle band (10 points high) holds ink
    // between two x of the body (frame points from its left edge).
    const auto inked = [&](double from, double to) {
        for (int y = static_cast<int>((View::SPILL + 8) * scale);
             y < static_cast<int>((View::SPILL + 18) * scale); ++y) {
            for (int x = static_cast<int>((View::SPILL + from) * scale);
                 x < static_cast<int>((View::SPILL + to) * scale); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The three channel differences are added up. 40 in each makes exactly 120 and
                // still passes as fill, so faint smoothing at the edges is not taken for ink.
                if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                        std::abs(c.blue() - fill.blue()) >
                    120)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(inked(12, chevron.left() - 6)) << "the title is drawn";
    // Five of the gap's 6 points are searched; the one next to the title is left for its smoothed
    // edge.
    EXPECT_FALSE(inked(chevron.left() - 5, chevron.left())) << "the title runs into the chevron";
    EXPECT_TRUE(inked(chevron.left(), chevron.right())) << "the chevron is drawn";
    // From 109 to 117: a point clear of the chevron's limit at 108, and short of the body's edge
    // at 120.
    EXPECT_FALSE(inked(narrowed - 11, narrowed - 3)) << "ink in the trailing padding";
}

TEST_F(PebbleButtonTest, EqualContentLeavesTheLayersAloneAndAnActionMayRetireItsButton) {
    auto* b = button(ButtonKind::Small, {"Later", {}, icons::Icon::Timer});
    // Holding the old layer keeps its memory in use. Otherwise a new layer could be given the same
    // address and the comparison after the rebuild would prove nothing.
    const auto icon = b->icon_layer()->shared_from_this();
    b->set_content({"Later", {}, icons::Icon::Timer});
    EXPECT_EQ(b->icon_layer(), icon.get());
    // Only the count differs, yet that is enough to build the layers anew, the icon's among them.
    b->set_content({"Later", 2u, icons::Icon::Timer});
    EXPECT_NE(b->icon_layer(), icon.get());
    ASSERT_NE(b->badge(), nullptr);

    QPointer<PebbleButton> watched(b);
    bool finished = false;
    // The action replaces itself while it runs and still uses its captures afterwards, so fire()
    // has to keep the running callable alive until it returns.
    b->set_action([&, b] {
        b->set_action([] {});
        b->set_kind(ButtonKind::Primary);
        // Retiring puts off the deletion, so the button is still there when control returns from
        // the action into fire().
        layer::LayerHost::retire(b);
        finished = true;
    });
    b->fire();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(watched.isNull());
    // No event loop runs here, so the put-off deletion has to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace quenlo::ui::design::views::button
