// The edit frame over a real pocket window, on a hand-kept clock: data from
// the app core taken within the echo window (and the held-back data asked
// for again once it closes), the keyboard's table carried out on the grid,
// a drag that sends one Place and Ctrl+Z that sends it back, a burst of
// moves placing the dragged card once and the other views shown from kept
// pictures while it lasts (the still scenery under it from one opaque
// picture, so a move paints none of the containers beneath), Delete inside
// the echo window, the marks laid on every card and free cell, and the one
// trim the end may send.

#include "ui/pocket/edit/frame/frame.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <map>
#include <typeinfo>

#include "base/i18n/core.hpp"
#include "module/pocket/solve.hpp"
#include "test_support/wait_until.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/pocket/card/card_view.hpp"
#include "ui/pocket/edit/bar/bar_view.hpp"
#include "ui/pocket/edit/data.hpp"
#include "ui/pocket/edit/frame/still_pane.hpp"
#include "ui/pocket/edit/picker/picker_view.hpp"
#include "ui/pocket/edit/spot/edit_spot.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::pocket::edit {
namespace {

namespace mp = module::pocket;
namespace ks = test_support;
using E = PocketEdit;
using gesture::Focus;

// A free 3 x 2 grid: the timer at (0, 0), the note at (1, 0), the disk at
// (0, 1); (2, 0), (1, 1) and (2, 1) are free.
struct Pocket {
    Shown shown;
    EditData data;
};

// The cards (module ids, each its module's only card, or "pocket" for a
// choice tile) at their cells of a grid.
Pocket pocket_of(mp::Grid grid, mp::GridMode mode,
                 const std::vector<std::pair<std::string, mp::At>>& cards) {
    mp::Profile p = mp::Profile::first("everyday");
    p.mode = mode;
    p.grid = grid;
    p.ask_field = false;
    p.slots.clear();
    std::vector<mp::solve::Offered> offered;
    for (const auto& [module, at] : cards) {
        const mp::CardId id(module == "pocket" ? "pocket/choice" : module + "/" + module);
        p.slots.push_back(mp::Slot::of(id, {1, 1}, at));
        offered.push_back({id, 0});
    }
    Pocket out;
    out.data.pocket.profiles = {p, mp::Profile::first("work")};
    out.data.pocket.active = p.id;
    out.data.names = {"Every day", "Work"};
    out.data.room = {5, 4};
    out.data.solved = mp::solve::solve(p, 5, 4, offered, false, true);
    std::vector<mp::place::Span> spans;
    for (const auto& placed : out.data.solved.placed) {
        module::ui::Card card;
        card.title = std::string(placed.card.module());
        card.value = "1";
        // Control keys hold static ids.
        for (const char* id : {"timer", "note", "disk"}) {
            if (placed.card.module() == id) {
                card.key = {id, 0};
            }
        }
        if (placed.card.module() == "pocket") {
            card.key = {"choice", 0};
        }
        out.shown.cards.emplace_back(std::string(placed.card.module()), card);
        spans.push_back({placed.at.column, placed.at.row, placed.size.columns, placed.size.rows});
    }
    out.shown.spots = spans;
    out.shown.grid.columns = out.data.solved.columns;
    out.shown.grid.rows = out.data.solved.rows;
    return out;
}

Pocket three_cards(mp::GridMode mode = mp::GridMode::Free) {
    return pocket_of({3, 2}, mode, {{"timer", {0, 0}}, {"note", {1, 0}}, {"disk", {0, 1}}});
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        layer::set_clock(clock_);
        clock_->advance(100);
        design::motion::forced() = true;
        tr_.name = "Olive";
        shell_ = std::make_unique<Shell>(tr_, Handlers{});
    }
    void TearDown() override {
        shell_.reset();
        design::motion::forced().reset();
        layer::set_clock(nullptr);
    }
    void begin(Pocket pocket = three_cards()) {
        shell_->render(pocket.shown, {});
        shell_->show(960, 300);
        EditHandlers handlers;
        handlers.edit = [this](PocketEdit e) { sent_.push_back(std::move(e)); };
        handlers.done = [this] { ++done_; };
        handlers.input = [this](std::string_view module, module::Input) {
            inputs_.emplace_back(module);
        };
        shell_->begin_edit(pocket.data, std::move(handlers));
        data_ = pocket.data;
    }
    EditFrame& frame() { return *shell_->editor(); }
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, k, mods, QString(), repeat);
        return frame().key(event);
    }
    // The core's echo of the editor's pocket: shown in the solved order,
    // then its data.
    void echo() {
        const mp::Profile& now = profile_of(frame().data());
        std::vector<std::pair<std::string, mp::At>> cards;
        for (const mp::Slot& slot : now.slots) {
            cards.emplace_back(std::string(slot.card.module()), *slot.at);
        }
        const Pocket echoed = pocket_of(now.grid, now.mode, cards);
        shell_->render(echoed.shown, {});
        shell_->update_edit(echoed.data);
        QApplication::processEvents();
    }
    Point centre(std::size_t slot) {
        for (const auto& [s, r] : frame().card_frames()) {
            if (s == slot) {
                return {r.x + r.width / 2, r.y + r.height / 2};
            }
        }
        ADD_FAILURE() << "no card frame for slot " << slot;
        return {};
    }

    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
    i18n::Tr tr_{i18n::Lang::En, {i18n::core::STRINGS}};
    std::unique_ptr<Shell> shell_;
    std::vector<PocketEdit> sent_;
    std::vector<std::string> inputs_;
    EditData data_;
    int done_ = 0;
};

TEST_F(FrameTest, MarksStandOnEveryCardAndFreeCell) {
    begin();
    ASSERT_EQ(shell_->cards().size(), 3U);
    ASSERT_EQ(frame().data().solved.placed.size(), 3U);
    EXPECT_EQ(frame().card_frames().size(), 3U);
    ASSERT_EQ(frame().marks().size(), 3U);
    std::vector<cells::Target> free;
    for (const auto& [target, view] : frame().plus()) {
        if (target.kind == cells::Kind::Cell) {
            free.push_back(target);
        }
    }
    EXPECT_EQ(free,
              (std::vector<cells::Target>{cells::Target::cell(2, 0), cells::Target::cell(1, 1),
                                          cells::Target::cell(2, 1)}));
    // A free grid of 3 x 2 in a 5 x 4 room grows on top and at the right.
    EXPECT_TRUE(std::ranges::any_of(
        frame().plus(), [](const auto& p) { return p.first.kind == cells::Kind::Top; }));
    const Marks& first = frame().marks().front();
    EXPECT_EQ(first.card->label(), "Timer, row 1, column 1, One cell");
    EXPECT_EQ(first.remove->label(), "Take out Timer");
    // The marks over a card rectangle, found within a point.
    QRectF card = shell_->cards()[0]->pebble()->frame();
    EXPECT_EQ(frame().marks_over(card.translated(0.5, 0.5)).size(), 3U);
    EXPECT_TRUE(frame().marks_over(card.translated(1, 0)).empty());
    EXPECT_EQ(frame().over()->label(), "Olive’s pocket, being edited");
}

TEST_F(FrameTest, TheEchoWindowKeepsTheLocalCopyAndAsksForTheNewestLater) {
    begin();
    ASSERT_TRUE(frame().send_with(E::Place{0, 0, {2, 0}, {1, 1}}, true));
    const auto moved = [&] { return profile_of(frame().data()).slots[0].at; };
    EXPECT_EQ(moved(), (mp::At{2, 0})) << "shown at once";
    // The app core's data from before the edit, 0.2 s after it: held back.
    clock_->advance(0.2);
    frame().update(data_);
    EXPECT_EQ(moved(), (mp::At{2, 0})) << "an echo older than the edit is not taken";
    // Once the window closes, the held data is taken after all.
    clock_->advance(0.3);
    EXPECT_TRUE(ks::wait_until(
        [&] {
            return moved() == mp::At{0, 0};
        },
        "the newest data to be taken once the window closed"));

    // Data that agrees with the local pocket is taken inside the window.
    ASSERT_TRUE(frame().send_with(E::Place{0, 0, {2, 0}, {1, 1}}, true));
    EditData agreeing = frame().data();
    agreeing.room = {4, 3};
    clock_->advance(0.1);
    frame().update(agreeing);
    EXPECT_EQ(frame().data().room, (Room{4, 3}));
    EXPECT_FALSE(frame().model().sent_at()) << "and it closes the window";
}

TEST_F(FrameTest, KeysFollowTheTableOnTheGrid) {
    begin(three_cards(mp::GridMode::Fixed));  // no edge places
    EXPECT_FALSE(key(Qt::Key_Space)) << "no focus: Space is not the editor's";
    EXPECT_FALSE(key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(frame().focus(), Focus::card(0)) << "the first place by row, then column";
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(frame().focus(), Focus::card(1));
    EXPECT_FALSE(key(Qt::Key_Left, Qt::ControlModifier)) << "Ctrl-arrow is the window's";
    EXPECT_FALSE(key(Qt::Key_Backtab, Qt::ShiftModifier));

    // Space lifts; a held Space does not put it down again on every repeat.
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_EQ(frame().model().held(), 1U);
    EXPECT_EQ(frame().spoken().back(),
              "Note in hand: the arrows move it, Space puts it down, Esc puts it back");
    EXPECT_TRUE(key(Qt::Key_Space, Qt::NoModifier, true));
    EXPECT_EQ(frame().model().held(), 1U) << "a repeat is no second press";
    EXPECT_TRUE(key(Qt::Key_Right));
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_.back(), E(E::Place{0, 1, {2, 0}, {1, 1}}));
    EXPECT_EQ(frame().spoken().back(), "Note, row 1, column 3");
    clock_->advance(1);
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(frame().spoken().back(), "It cannot go further that way");
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_FALSE(frame().model().held());
    EXPECT_EQ(frame().model().undo_steps(), 1U) << "one lift with moves is one step";

    // Ctrl+Z undoes it.
    clock_->advance(1);
    EXPECT_TRUE(key(Qt::Key_Z, Qt::ControlModifier));
    ASSERT_TRUE(std::holds_alternative<E::Restore>(sent_.back().what));
    EXPECT_EQ(profile_of(frame().data()).slots[1].at, (mp::At{1, 0}));
    EXPECT_EQ(frame().model().undo_steps(), 0U);

    // Shift-arrow grows the focused card; F2 opens the name box.
    clock_->advance(1);
    frame().focus_on(Focus::card(0));
    EXPECT_TRUE(key(Qt::Key_Right, Qt::ShiftModifier));
    EXPECT_EQ(sent_.back(), E(E::Size{0, 0, {2, 1}, {5, 4}}));
    EXPECT_TRUE(key(Qt::Key_F2));
    EXPECT_NE(frame().rename_box(), nullptr);
    EXPECT_FALSE(key(Qt::Key_Right)) << "the name box takes every key";
}

// While a card is held, it alone is drawn emphasised (its outline solid and
// wide), also once the core's echo shows the cards in their new order: the
// keyboard focus stays on the held card's mark.
TEST_F(FrameTest, AHeldCardAloneIsEmphasisedWhenTheEchoOrdersTheCardsAnew) {
    begin();
    shell_->panel().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell_->panel())) {
        GTEST_SKIP() << "the platform activates no window";
    }
    frame().focus_on(Focus::card(1));
    ASSERT_TRUE(key(Qt::Key_Space));
    ASSERT_TRUE(key(Qt::Key_Left));
    const mp::Profile& moved = profile_of(frame().data());
    ASSERT_EQ(moved.slots[1].at, (mp::At{0, 0})) << "the note at the first cell";

    // The core's echo: the pocket shown in the solved order, then its data.
    clock_->advance(1);
    echo();

    std::vector<std::size_t> emphasised;
    for (const Marks& m : frame().marks()) {
        if (m.card->isVisible() && m.card->rim().model().line_width > 2) {
            emphasised.push_back(m.index);
        }
    }
    EXPECT_EQ(emphasised, std::vector<std::size_t>{1}) << "the note alone";
    ASSERT_EQ(frame().model().held(), 1U);
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_FALSE(frame().model().held());
}

// After Delete, Ctrl+Z or Space on a card's "−" the keyboard stays where
// the act happened: on the cell the card left, or on the card put back, its
// widget holding the focus (and so the ring), also once the core's echo has
// laid the grid out again; the next arrow goes on from there.
TEST_F(FrameTest, TheKeyboardStaysWhereDeleteUndoAndTheRemoveMarkActed) {
    begin();
    shell_->panel().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell_->panel())) {
        GTEST_SKIP() << "the platform activates no window";
    }
    const auto focused_view = [&]() -> QWidget* {
        const std::optional<Focus>& f = frame().focus();
        if (!f) {
            return nullptr;
        }
        if (const cells::Target* target = f->target()) {
            for (const auto& [t, view] : frame().plus()) {
                if (t.same_place(*target)) {
                    return view;
                }
            }
            return nullptr;
        }
        for (const Marks& m : frame().marks()) {
            if (m.index == *f->slot()) {
                return m.card;
            }
        }
        return nullptr;
    };
    const auto slot_of = [&](std::string_view module) -> std::optional<std::size_t> {
        const mp::Profile& now = profile_of(frame().data());
        for (std::size_t i = 0; i < now.slots.size(); ++i) {
            if (now.slots[i].card.module() == module) {
                return i;
            }
        }
        return std::nullopt;
    };
    enum class Act { Delete, Undo, RemoveMark };
    struct Case {
        const char* what;
        Act act;
        const char* card;  // the card acted on
        Focus rests;
    };
    const std::vector<Case> cases{
        {"Delete", Act::Delete, "note", Focus::spot(cells::Target::cell(1, 0))},
        {"Ctrl+Z", Act::Undo, "note", Focus::card(1)},
        {"Space on the remove mark", Act::RemoveMark, "timer",
         Focus::spot(cells::Target::cell(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock_->advance(1);
        const auto slot = slot_of(c.card);
        switch (c.act) {
            case Act::Delete:
                ASSERT_TRUE(slot);
                frame().focus_on(Focus::card(*slot));
                ASSERT_TRUE(key(Qt::Key_Delete));
                break;
            case Act::Undo:
                ASSERT_TRUE(key(Qt::Key_Z, Qt::ControlModifier));
                break;
            case Act::RemoveMark: {
                ASSERT_TRUE(slot);
                const auto mark = std::ranges::find(frame().marks(), *slot, &Marks::index);
                ASSERT_NE(mark, frame().marks().end());
                mark->remove->setFocus(Qt::TabFocusReason);
                QTest::keyClick(mark->remove, Qt::Key_Space);
                break;
            }
        }
        ASSERT_EQ(frame().focus(), c.rests);
        EXPECT_EQ(QApplication::focusWidget(), focused_view()) << "the ring shows there";
        clock_->advance(1);
        echo();
        EXPECT_EQ(frame().focus(), c.rests) << "after the echo";
        EXPECT_NE(focused_view(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), focused_view()) << "after the echo";
    }
    // The next arrow goes on from the emptied first cell: down to the disk,
    // not back to the grid's first place.
    ASSERT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(frame().focus(), Focus::card(*slot_of("disk")));
}

TEST_F(FrameTest, DeleteInsideTheEchoWindowSaysItWasNotDone) {
    begin();
    frame().focus_on(Focus::card(2));
    ASSERT_TRUE(frame().send_with(E::Place{0, 0, {2, 0}, {1, 1}}, true));
    const std::size_t before = sent_.size();
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_EQ(sent_.size(), before) << "nothing taken out";
    EXPECT_EQ(frame().spoken().back(), "Not done: the last change is still on its way");
    EXPECT_EQ(frame().focus(), Focus::card(2)) << "the card stays, and the keyboard on it";
    clock_->advance(1);
    frame().focus_on(Focus::card(2));
    EXPECT_TRUE(key(Qt::Key_Delete));
    EXPECT_EQ(sent_.back(), E(E::Remove{0, 2}));
}

TEST_F(FrameTest, ADragSendsOnePlaceAndUndoSendsItBack) {
    begin();
    const Point from = centre(0);
    const Point to = centre(1);
    EXPECT_FALSE(frame().drag_press(0, Press::Down, from, 1.0));
    EXPECT_TRUE(frame().drag_press(0, Press::Moved, {from.x + 10, from.y}, 1.02));
    EXPECT_FALSE(frame().lift_mark()->isHidden()) << "the sunken place shows where it lands";
    EXPECT_EQ(frame().marks()[0].card->root().model().opacity, 0.0) << "the card travels bare";
    frame().drag_press(0, Press::Moved, to, 1.05);
    frame().drag_press(0, Press::Moved, {to.x + 1, to.y}, 1.2);
    ASSERT_TRUE(frame().preview());
    EXPECT_EQ(frame().preview()->slots[0].at, (mp::At{1, 0}));
    EXPECT_TRUE(sent_.empty()) << "nothing is sent while the gesture runs";
    EXPECT_TRUE(frame().drag_press(0, Press::Up, {to.x + 1, to.y}, 1.25));
    ASSERT_EQ(sent_.size(), 1U);
    EXPECT_EQ(sent_[0], E(E::Place{0, 0, {1, 0}, {1, 1}}));
    EXPECT_TRUE(frame().lift_mark()->isHidden());
    EXPECT_EQ(frame().model().undo_steps(), 1U);
    clock_->advance(1);
    frame().undo();
    ASSERT_EQ(sent_.size(), 2U);
    EXPECT_TRUE(std::holds_alternative<E::Restore>(sent_[1].what));
    EXPECT_EQ(profile_of(frame().data()).slots[0].at, (mp::At{0, 0}));
}

// Counts the moves a widget takes.
class Moves final : public QObject {
  public:
    explicit Moves(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Move ? 1 : 0;
        return false;
    }
};

TEST_F(FrameTest, ABurstOfMovesPlacesTheDraggedCardOnceWhereThePointerIs) {
    begin();
    QApplication::processEvents();
    QWidget* card = shell_->cards()[0]->pebble();
    const Point from = centre(0);
    frame().drag_press(0, Press::Down, from, 1.0);
    frame().drag_press(0, Press::Moved, {from.x + 10, from.y}, 1.02);
    ASSERT_TRUE(ks::wait_until([&] { return card->pos().x() > 0; }, "the card to lift"));
    QApplication::processEvents();
    const QPoint lifted = card->pos();
    Moves moves(card);
    // Eight moves within one frame: right 24 points, down 8 (y up).
    for (int i = 1; i <= 8; ++i) {
        frame().drag_press(0, Press::Moved, {from.x + 10 + 3 * i, from.y - i}, 1.02 + 0.001 * i);
    }
    EXPECT_EQ(card->pos(), lifted) << "the card waits for the frame";
    ASSERT_TRUE(ks::wait_until([&] { return card->pos() != lifted; }, "the frame's placing"));
    QApplication::processEvents();
    EXPECT_EQ(moves.count, 1) << "one placing for the burst";
    EXPECT_EQ(card->pos(), lifted + QPoint(24, 8)) << "at the pointer's newest place";
    // Let go before the frame: the card lands, no late placing moves it.
    frame().drag_press(0, Press::Moved, {from.x + 60, from.y}, 1.1);
    EXPECT_TRUE(frame().drag_press(0, Press::Up, {from.x + 60, from.y}, 1.12));
    // A frame or two for a late placing to come, were there one.
    QTest::qWait(40);
    EXPECT_NE(card->pos(), lifted + QPoint(50, 0));
}

TEST_F(FrameTest, WhileACardIsDraggedTheOtherViewsShowFromKeptPictures) {
    begin();
    QApplication::processEvents();
    layer::LayerHost* dragged = shell_->cards()[0]->pebble();
    layer::LayerHost* other = shell_->cards()[1]->pebble();
    layer::LayerHost* mark = frame().marks()[1].card;
    ASSERT_FALSE(other->root().cached());
    const Point from = centre(0);
    frame().drag_press(0, Press::Down, from, 1.0);
    EXPECT_FALSE(other->root().cached()) << "a press alone keeps the views as they are";
    frame().drag_press(0, Press::Moved, {from.x + 10, from.y}, 1.02);
    EXPECT_TRUE(other->root().cached());
    EXPECT_TRUE(mark->root().cached());
    // The card in hand tilts: its picture is kept through the turns.
    EXPECT_TRUE(dragged->root().cached_through_turns());
    EXPECT_TRUE(frame().drag_press(0, Press::Up, from, 1.1));
    // The pictures go with the drag.
    EXPECT_FALSE(dragged->root().cached());
    EXPECT_FALSE(other->root().cached());
    EXPECT_FALSE(mark->root().cached());
    EXPECT_FALSE(other->root().picture.valid);
}

// Counts the paint events each widget takes.
class Paints final : public QObject {
  public:
    Paints() { QApplication::instance()->installEventFilter(this); }
    ~Paints() override { QApplication::instance()->removeEventFilter(this); }
    Paints(const Paints&) = delete;
    Paints& operator=(const Paints&) = delete;
    std::map<const QObject*, int> of;
    bool eventFilter(QObject* watched, QEvent* event) override {
        of[watched] += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The picture standing under the card in hand, if any (the pane has no
// meta-object of its own: `findChild` would take any widget for it).
StillPane* pane_in(const QWidget* card_layer) {
    for (QObject* child : card_layer->children()) {
        if (auto* pane = dynamic_cast<StillPane*>(child)) {
            return pane;
        }
    }
    return nullptr;
}

// Moves the card in hand by a point a frame until the scene under it shows
// from its picture.
StillPane* still_under(EditFrame& frame, layer::ManualClock& clock, QWidget* card_layer,
                       Point from) {
    StillPane* pane = nullptr;
    const auto showing = [&] {
        pane = pane_in(card_layer);
        return pane != nullptr && pane->showing();
    };
    for (int i = 0; i < 10; ++i) {
        clock.advance(1.0);
        frame.drag_press(0, Press::Moved, {from.x + 10 + i, from.y}, 1.02 + 0.02 * i);
        // A few frames, however long they take to come.
        if (QTest::qWaitFor(showing, ks::PATIENCE_MS / 10)) {
            return pane;
        }
    }
    return nullptr;
}

TEST_F(FrameTest, WhileTheSceneryUnderADraggedCardKeepsStillItShowsFromOnePicture) {
    begin();
    QApplication::processEvents();
    layer::LayerHost* dragged = shell_->cards()[0]->pebble();
    auto* backdrop = dynamic_cast<layer::LayerHost*>(frame().veiled()[0]);
    ASSERT_NE(backdrop, nullptr);
    QWidget* card_layer = dragged->parentWidget();
    QWidget* window = card_layer->window();
    const Point from = centre(0);
    frame().drag_press(0, Press::Down, from, 1.0);
    frame().drag_press(0, Press::Moved, {from.x + 10, from.y}, 1.01);
    StillPane* pane = still_under(frame(), *clock_, card_layer, from);
    ASSERT_NE(pane, nullptr) << "still scenery shows from its picture";

    // The picture is what the views under it show.
    const QRect right(card_layer->mapTo(window, QPoint(card_layer->width() / 2, 0)),
                      QSize(card_layer->width() / 2, card_layer->height()));
    const QImage shown = window->grab(right).toImage();
    pane->hide();
    const QImage real = window->grab(right).toImage();
    pane->show();
    EXPECT_EQ(shown, real);

    // A move repaints the picture and the card, none of the containers beneath.
    {
        Paints paints;
        clock_->advance(0.02);
        frame().drag_press(0, Press::Moved, {from.x + 40, from.y - 6}, 2.0);
        EXPECT_TRUE(ks::wait_until([&] { return paints.of[pane] >= 1 && paints.of[dragged] >= 1; },
                                   "the picture and the card to repaint"));
        QApplication::processEvents();
        for (const QObject* beneath :
             {static_cast<const QObject*>(backdrop), static_cast<const QObject*>(frame().under()),
              static_cast<const QObject*>(card_layer), static_cast<const QObject*>(window)}) {
            EXPECT_EQ(paints.of[beneath], 0) << typeid(*beneath).name();
        }
    }

    // Scenery that changes shows itself at once, and the picture comes back
    // once it keeps still.
    {
        Paints paints;
        layer::quietly([&] { backdrop->root().set_opacity(0.5); });
        EXPECT_TRUE(ks::wait_until([&] { return !pane->showing() && paints.of[backdrop] >= 1; },
                                   "the changed scenery to show itself"));
    }
    ASSERT_EQ(still_under(frame(), *clock_, card_layer, from), pane);
    layer::quietly([&] { backdrop->root().set_opacity(1); });

    // The drop lands as before, and the picture goes with the drag.
    const Point to = centre(1);
    frame().drag_press(0, Press::Moved, to, 29.0);
    frame().drag_press(0, Press::Moved, {to.x + 1, to.y}, 29.2);
    EXPECT_TRUE(frame().drag_press(0, Press::Up, {to.x + 1, to.y}, 29.3));
    QApplication::processEvents();
    EXPECT_TRUE(pane_in(card_layer) == nullptr || !pane_in(card_layer)->showing());
    ASSERT_EQ(sent_.size(), 1U);
    EXPECT_EQ(sent_[0], E(E::Place{0, 0, {1, 0}, {1, 1}}));
}

TEST_F(FrameTest, EscapeStepsBackThenEnds) {
    begin(three_cards(mp::GridMode::Fixed));
    frame().set_pop(popover::Wanted::keys());
    ASSERT_NE(frame().help(), nullptr);
    EXPECT_FALSE(frame().escape()) << "the key help closes first";
    EXPECT_EQ(frame().help(), nullptr);
    frame().focus_on(Focus::card(0));
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_FALSE(frame().escape()) << "a held card goes back first";
    EXPECT_EQ(profile_of(frame().data()).slots[0].at, (mp::At{0, 0}));
    EXPECT_EQ(frame().spoken().back(), "Back in its place: Timer");
    EXPECT_EQ(frame().model().undo_steps(), 0U);
    EXPECT_TRUE(frame().escape());
}

TEST_F(FrameTest, PopoversOpenFromTheirMarksAndThePickerAddsAtItsPlace) {
    begin();
    // A card's mark opens its bubble; pressed again it closes.
    frame().marks()[1].card->fire();
    ASSERT_TRUE(frame().pop());
    EXPECT_EQ(frame().pop()->kind, popover::PopKind::Bubble);
    EXPECT_NE(frame().open_view(), nullptr);
    frame().marks()[1].card->fire();
    EXPECT_FALSE(frame().pop());
    EXPECT_EQ(frame().open_view(), nullptr);

    // The bar's Grid tool, then "?" in its place.
    frame().bar()->grid_tool()->press_for_assistive();
    ASSERT_TRUE(frame().pop());
    EXPECT_EQ(frame().pop()->kind, popover::PopKind::Grid);
    EXPECT_NE(frame().open_view(), nullptr);
    frame().bar()->help_tool()->press_for_assistive();
    EXPECT_NE(frame().help(), nullptr);
    EXPECT_EQ(frame().open_view(), nullptr);
    EXPECT_FALSE(frame().escape());

    // A "+" place opens the picker for it; Return adds its first entry there.
    frame().plus_pressed(cells::Target::cell(2, 0));
    ASSERT_TRUE(frame().pop());
    EXPECT_EQ(frame().pop()->kind, popover::PopKind::Picker);
    ASSERT_NE(frame().open_view(), nullptr);
    EXPECT_TRUE(key(Qt::Key_Return));
    ASSERT_FALSE(sent_.empty());
    const auto* put = std::get_if<E::Put>(&sent_.back().what);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->at, (mp::At{2, 0}));
    EXPECT_FALSE(frame().pop()) << "the pick closes the picker";
    EXPECT_EQ(frame().model().undo_steps(), 1U);
}

// The grid popover hangs under the bar, never over it; a stepper press sends
// its edit and the popover built anew from the new pocket stays scrolled
// where the user had scrolled it.
TEST_F(FrameTest, TheGridPopoverLeavesTheBarAndKeepsItsScrollAcrossAStep) {
    begin();
    frame().bar()->grid_tool()->press_for_assistive();
    QWidget* first = frame().open_view();
    ASSERT_NE(first, nullptr);
    // Both frames on the screen, past their views' spill.
    const auto on_screen = [](const design::views::View* view) {
        return QRectF(view->mapToGlobal(design::views::View::child_origin()), view->size());
    };
    const auto* popover = dynamic_cast<design::views::View*>(first);
    ASSERT_NE(popover, nullptr);
    const QRectF bar = on_screen(frame().bar()->backdrop());
    EXPECT_GE(on_screen(popover).top(), bar.bottom()) << "the popover covers the bar";
    EXPECT_LE(on_screen(popover).bottom(), on_screen(frame().over()).bottom())
        << "the editor grows to hold it";

    auto* page = first->findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    QScrollBar* bar_of_page = page->verticalScrollBar();
    ASSERT_GT(bar_of_page->maximum(), 0) << "the page must scroll for this test";
    bar_of_page->setValue(bar_of_page->maximum());
    const int scrolled = bar_of_page->value();
    design::views::button::PebbleButton* more_rows = nullptr;
    for (QWidget* w : first->findChildren<QWidget*>()) {
        auto* b = dynamic_cast<design::views::button::PebbleButton*>(w);
        QAccessibleInterface* a = b != nullptr ? QAccessible::queryAccessibleInterface(b) : nullptr;
        if (a != nullptr && a->text(QAccessible::Name) == QStringLiteral("One row more")) {
            more_rows = b;
        }
    }
    ASSERT_NE(more_rows, nullptr);
    const std::size_t sends = sent_.size();
    more_rows->press_for_assistive();
    QApplication::processEvents();
    ASSERT_EQ(sent_.size(), sends + 1);
    ASSERT_TRUE(std::holds_alternative<E::Grid>(sent_.back().what));
    QWidget* second = frame().open_view();
    ASSERT_NE(second, nullptr);
    auto* again = second->findChild<QScrollArea*>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, page) << "the popover was built anew";
    EXPECT_EQ(again->verticalScrollBar()->value(),
              std::min(scrolled, again->verticalScrollBar()->maximum()))
        << "back at its top after the press";
    EXPECT_GT(again->verticalScrollBar()->value(), 0);
    EXPECT_GE(on_screen(dynamic_cast<design::views::View*>(second)).top(),
              on_screen(frame().bar()->backdrop()).bottom());
}

TEST_F(FrameTest, ThePickerKeepsItsReadableWidthOverANarrowEditor) {
    // Two cells: the editor is narrower than three tiles a row need.
    begin(pocket_of({2, 1}, mp::GridMode::Fixed, {{"timer", {0, 0}}}));
    const double narrow = frame().over()->frame().width();
    ASSERT_LT(narrow, picker::READABLE_WIDTH);
    frame().plus_pressed(cells::Target::cell(1, 0));
    ASSERT_NE(frame().open_view(), nullptr);
    const auto* pebble = dynamic_cast<design::views::View*>(frame().open_view());
    ASSERT_NE(pebble, nullptr);
    const QRectF picker = pebble->frame();
    EXPECT_EQ(picker.width(), picker::READABLE_WIDTH);
    EXPECT_GE(picker.left(), frame().over()->child_origin().x());
    EXPECT_LE(picker.right(), frame().over()->frame().width() + frame().over()->child_origin().x())
        << "the editor grows to hold it";

    // Closed again, the editor is as narrow as before.
    frame().set_pop(std::nullopt);
    EXPECT_EQ(frame().over()->frame().width(), narrow);
}

TEST_F(FrameTest, EscapeInThePickersSearchBoxClosesItAndItTakesTheKeyboardAgain) {
    // The window's Escape asks the app core, which asks the pocket back.
    int cancels = 0;
    Handlers handlers;
    handlers.cancel = [&] { ++cancels; };
    shell_ = std::make_unique<Shell>(tr_, handlers);
    begin();
    shell_->panel().activateWindow();
    if (!QTest::qWaitForWindowActive(&shell_->panel())) {
        GTEST_SKIP() << "the platform activates no window";
    }
    const auto typing_in_picker = [&] {
        QWidget* focused = QApplication::focusWidget();
        return frame().open_view() != nullptr && focused != nullptr &&
               frame().open_view()->isAncestorOf(focused);
    };
    frame().plus_pressed(cells::Target::cell(2, 0));
    ASSERT_TRUE(typing_in_picker());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1) << "the search box passes Escape on to the window";
    EXPECT_TRUE(shell_->escape());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame().pop());
    clock_->advance(1);
    frame().plus_pressed(cells::Target::cell(2, 0));
    EXPECT_TRUE(typing_in_picker()) << "opened again, it has the keyboard again";
}

// The name box stands in its pill's place, the whole name selected, the
// pill under it hidden; a longer name widens it within the bar, and the
// pill comes back when the rename ends.
TEST_F(FrameTest, TheNameBoxStandsInItsPillsPlace) {
    begin();
    frame().start_rename(1);
    ASSERT_NE(frame().rename_box(), nullptr);
    const auto* pill = frame().bar()->pills()[1];
    const QRectF box = frame().rename_box()->frame();
    EXPECT_EQ(box.topLeft(), pill->frame().topLeft());
    EXPECT_EQ(box.height(), pill->frame().height());
    EXPECT_NEAR(box.width(), pill->frame().width(), 4);
    EXPECT_TRUE(pill->isHidden());
    const QTextCursor cursor = frame().rename_box()->text_view()->textCursor();
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("Work")) << "the whole name is selected";

    frame().rename_box()->set_text(std::string(60, 'W'));
    frame().place_rename();
    const QRectF long_box = frame().rename_box()->frame();
    EXPECT_GT(long_box.width(), box.width() + 100);
    EXPECT_LE(long_box.width(), frame().bar()->content()->width()) << "within the bar";

    frame().end_rename(std::nullopt);
    EXPECT_FALSE(frame().bar()->pills()[1]->isHidden());
}

// A name growing in the box never stands over another pill or Done, in
// part or whole: the pills after it make way (on the next line when the
// name needs its line), and go back once the rename ends.
TEST_F(FrameTest, TheNameBoxGrowingPushesThePillsAfterIt) {
    begin();
    const auto& bar = *frame().bar();
    const QRectF add_before = bar.add_pill()->frame();
    for (const std::size_t pill : {std::size_t{0}, std::size_t{1}}) {
        for (const std::size_t length : {std::size_t{14}, std::size_t{24}, std::size_t{40}}) {
            SCOPED_TRACE(testing::Message() << "pill " << pill << ", " << length << " letters");
            frame().start_rename(pill);
            ASSERT_NE(frame().rename_box(), nullptr);
            frame().rename_box()->set_text(std::string(length, 'W'));
            frame().place_rename();
            const QRectF box = frame().rename_box()->frame();
            std::vector<const QWidget*> others{frame().bar()->add_pill(), frame().bar()->done()};
            for (std::size_t i = 0; i < frame().bar()->pills().size(); ++i)
                if (i != pill)
                    others.push_back(frame().bar()->pills()[i]);
            for (const QWidget* other : others) {
                const auto* view = dynamic_cast<const design::views::View*>(other);
                ASSERT_NE(view, nullptr);
                EXPECT_FALSE(box.intersects(view->frame()))
                    << "box " << box.x() << "," << box.y() << " " << box.width() << " over "
                    << view->frame().x() << "," << view->frame().y() << " "
                    << view->frame().width();
            }
            frame().end_rename(std::nullopt);
        }
    }
    EXPECT_EQ(frame().bar()->add_pill()->frame(), add_before) << "back in place";
}

// A name in other scripts stands whole in the box: the box is as wide as
// its text view draws the name (whose faces for other scripts measure
// wider than the pill's), so none of it scrolls out of sight.
TEST_F(FrameTest, ANameInOtherScriptsStandsWholeInTheBox) {
    begin();
    for (const char* name :
         {"Привет, мир こんにちは مرحبا", "مرحبا Привет, мир", "こんにちは世界 👩\u200d💻 🇫🇷"}) {
        SCOPED_TRACE(name);
        frame().start_rename(0);
        ASSERT_NE(frame().rename_box(), nullptr);
        frame().rename_box()->set_text(name);
        frame().place_rename();
        const auto* view = frame().rename_box()->text_view();
        EXPECT_LE(view->document()->idealWidth(), view->width());
        frame().end_rename(std::nullopt);
    }
}

// The tag of a choice tile reaches up over the grip of the card above it: a
// press anywhere on the grip's face still lands on the grip.
TEST_F(FrameTest, AGripStaysWithinReachUnderTheTagOfTheCardBelow) {
    begin(pocket_of({1, 2}, mp::GridMode::Free, {{"timer", {0, 0}}, {"pocket", {0, 1}}}));
    ASSERT_EQ(frame().marks().size(), 2U);
    const Marks* above = nullptr;
    const Marks* below = nullptr;
    for (const Marks& m : frame().marks()) {
        (m.tag != nullptr ? below : above) = &m;
    }
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    const QRectF grip = above->resize->frame();
    const QRectF tag = below->tag->frame();
    ASSERT_TRUE(grip.intersects(tag)) << "the marks no longer meet";
    QWidget* window = frame().over()->window();
    const auto press = [&](QPointF at) {
        const QPoint in_window = frame().over()->mapTo(window, at.toPoint());
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, in_window);
        QApplication::processEvents();
        const std::pair taken{above->resize->state().pressed != 0,
                              below->tag->state().pressed != 0};
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, in_window);
        QApplication::processEvents();
        return taken;
    };
    // Points on the grip's face, the lower ones where the tag lies too.
    const QPointF c = grip.center();
    for (const QPointF at : {c, c + QPointF(0, 8), c + QPointF(6, 6), c + QPointF(-6, 6)}) {
        EXPECT_EQ(press(at), std::pair(true, false)) << at.x() << ", " << at.y();
    }
    // The tag keeps most of its face.
    EXPECT_EQ(press(tag.center()), std::pair(false, true));
}

TEST_F(FrameTest, UndoLeavesAModuleTheUserSwitchedOnAfterwards) {
    Pocket pocket = three_cards();
    const mp::CardId radio("radio/radio");
    pocket.data.catalogue.available = {
        {radio, "Radio", "Radio", "", "radio", {1, 1}, false, false}};
    pocket.data.switches = {{"radio", module::ControlKey{"radio_on", 0}}};
    begin(pocket);
    const auto with_radio = [&](bool on) {
        EditData d = frame().data();
        d.catalogue.available[0].on = on;
        return d;
    };
    const auto undo_inputs = [&] {
        inputs_.clear();
        clock_->advance(1);
        frame().undo();
        return inputs_;
    };
    // Added while its module is off: undoing switches it off again.
    ASSERT_TRUE(frame().send_with(E::Put{0, radio, {2, 0}, {5, 4}, mp::place::Grow::None}, true));
    clock_->advance(1);
    frame().update(with_radio(true));
    EXPECT_EQ(undo_inputs(), std::vector<std::string>{"radio"});

    // Added again once off; the user then switched it off and on themselves: theirs.
    clock_->advance(1);
    frame().update(with_radio(false));
    ASSERT_TRUE(frame().send_with(E::Put{0, radio, {2, 0}, {5, 4}, mp::place::Grow::None}, true));
    ASSERT_EQ(frame().model().switched_on(), std::vector<std::string>{"radio"});
    clock_->advance(1);
    frame().update(with_radio(false));
    EXPECT_EQ(frame().model().switched_on(), std::vector<std::string>{"radio"})
        << "still off is no sign of the user";
    for (const bool on : {true, false, true}) {
        clock_->advance(1);
        frame().update(with_radio(on));
    }
    EXPECT_TRUE(undo_inputs().empty()) << "no undo switches off what the user switched on";
}

TEST_F(FrameTest, TheEndTrimsOnlyAFreeGridsEmptyEdges) {
    begin();  // free 3 x 2, column 2 empty
    sent_.clear();
    shell_->end_edit();
    ASSERT_EQ(sent_.size(), 1U);
    EXPECT_EQ(sent_[0], E(E::Trim{0}));
    EXPECT_EQ(done_, 1);

    begin(three_cards(mp::GridMode::Fixed));
    sent_.clear();
    shell_->end_edit();
    EXPECT_TRUE(sent_.empty()) << "a fixed grid keeps its cells";
}

}  // namespace
}  // namespace quenlo::ui::pocket::edit
