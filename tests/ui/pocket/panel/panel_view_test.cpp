// A card's panel view: how its column stands in the sheet, how tall it asks
// to be, what an update keeps, where the keyboard goes, the note-only sheet,
// and "Saved" only once the module holds the saved text.

#include "ui/pocket/panel/panel_view.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTest>

#include "ui/controls_fixture.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/pocket/fade.hpp"
#include "ui/pocket/note/note_view.hpp"
#include "ui/pocket/panel/kinds.hpp"
#include "ui/pocket/turned.hpp"

namespace quenlo::ui::pocket::panel {
namespace {

namespace block = module::ui::block;
using module::ui::Block;
using module::ui::CardAction;
using module::ui::Panel;

CardAction act(std::string label, std::string_view id) {
    return {std::move(label), module::ui::menu::Press{}, {id, 0}, true, {}};
}

block::Rows rows(std::size_t n) {
    block::Rows r;
    for (std::size_t i = 0; i < n; ++i) {
        r.rows.push_back({"Row", {}, {}, {"row", static_cast<std::uint32_t>(i)}});
    }
    return r;
}

Panel panel_of(std::vector<Block> blocks) {
    Panel p;
    p.title = "Timer";
    p.blocks = std::move(blocks);
    return p;
}

class PanelViewTest : public test_support::ControlsTest {
  protected:
    void TearDown() override {
        view.reset();
        ControlsTest::TearDown();
    }
    PanelView& make(Panel panel, double w = 402, double h = 500) {
        view = std::make_unique<PanelView>(
            window(), "timer", std::move(panel), Words{"Back to the cards", "Settings", "Saved"},
            send(), [this] { ++backs; }, [this] { ++settings; });
        view->set_wanted({w, h});
        view->lay_out(w, h);
        view->pebble()->show();
        return *view;
    }
    Send send() {
        return std::make_shared<const std::function<void(std::string_view, module::Input)>>(
            [this](std::string_view, module::Input input) { sent.push_back(std::move(input)); });
    }
    // A block's frame in the document.
    QRectF at(std::size_t i) const { return view->blocks()[i].view()->frame(); }

    std::unique_ptr<PanelView> view;
    std::vector<module::Input> sent;
    int backs = 0;
    int settings = 0;
};

TEST_F(PanelViewTest, AFewWordsAreCentredAndRowsHoldTheColumnAtTheTop) {
    auto& v = make(panel_of({block::Heading{"Today"}, block::Text{"Nothing planned."}}));
    const double column = v.place_blocks(402, 0, 0);
    const double free = 500 - HEADER - FOOT - column;
    v.lay_out(402, 500);
    EXPECT_EQ(at(0).y(), std::round(free / 2));
    EXPECT_EQ(at(1).y(), at(0).bottom() + 4) << "4 points under a heading";
    EXPECT_EQ(at(0).x(), 16);
    v.update(panel_of({block::Heading{"Today"}, block::Text{"Nothing planned."}, rows(1)}), send());
    v.lay_out(402, 500);
    EXPECT_EQ(at(0).y(), 0);
    EXPECT_EQ(at(2).y(), at(1).bottom() + 12) << "12 points under any other block";
}

TEST_F(PanelViewTest, ATextBoxTakesTheFreeHeight) {
    auto& v = make(panel_of({block::TextBox{"Name", "", "Jo", {"name", 0}, {}, 2}}));
    v.lay_out(402, 400);
    EXPECT_EQ(at(0).height(), 400 - HEADER - FOOT);
    EXPECT_EQ(v.scroll().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A paste cut to a text box's limit is said under the box, in the room the
// box gave up; the next edit takes the line back.
TEST_F(PanelViewTest, APasteCutToATextBoxsLimitIsSaidUnderIt) {
    block::TextBox limited{"Text", "", "", {"text", 0}, 12, 1};
    limited.cut = "Pasted text cut to fit: 12 characters at most.";
    auto& v = make(panel_of({limited}), 402, 400);
    auto* block = v.blocks()[0].as<TextBoxBlock>();
    ASSERT_NE(block, nullptr);
    const double whole = at(0).height();
    const double box = block->box().frame().height();
    block->box().focus();
    QApplication::clipboard()->setText(QStringLiteral("a text far longer than twelve"));
    block->box().text_view()->paste();
    EXPECT_EQ(block->box().text(), "a text far l");
    const auto& note = block->cut_note();
    ASSERT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), limited.cut);
    EXPECT_EQ(at(0).height(), whole) << "the block keeps the panel's room";
    EXPECT_LT(block->box().frame().height(), box) << "the box gives the line its room";
    EXPECT_GE(note.frame().top(), block->box().frame().bottom());
    QTest::keyClick(block->box().text_view(), Qt::Key_Backspace);
    EXPECT_FALSE(note.isVisible());
    EXPECT_EQ(block->box().frame().height(), box);
}

// Typing past the limit is said in the same place, in the module's words
// for it; the next edit takes the line back.
TEST_F(PanelViewTest, TypingPastATextBoxsLimitIsSaidUnderIt) {
    block::TextBox limited{"Text", "", "", {"text", 0}, 12, 1};
    limited.cut = "Pasted text cut to fit: 12 characters at most.";
    limited.full = "Too long: 12 characters at most";
    auto& v = make(panel_of({limited}), 402, 400);
    auto* block = v.blocks()[0].as<TextBoxBlock>();
    ASSERT_NE(block, nullptr);
    block->box().focus();
    QTest::keyClicks(block->box().text_view(), QStringLiteral("twelve chars"));
    const auto& note = block->cut_note();
    EXPECT_FALSE(note.isVisible()) << "typing that fits is not said";
    QTest::keyClick(block->box().text_view(), Qt::Key_X);
    EXPECT_EQ(block->box().text(), "twelve chars");
    ASSERT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), limited.full);
    QTest::keyClick(block->box().text_view(), Qt::Key_Backspace);
    EXPECT_FALSE(note.isVisible());
}

TEST_F(PanelViewTest, APanelThatFitsKeepsItsMarginOneThatDoesNotScrolls) {
    auto& v = make(panel_of({rows(3)}));
    v.lay_out(402, 400);
    EXPECT_EQ(v.scroll().height(), 400 - HEADER - FOOT);
    EXPECT_EQ(v.scroll().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    v.lay_out(402, 150);
    EXPECT_EQ(v.scroll().height(), 150 - HEADER);
    EXPECT_EQ(v.scroll().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(v.scroll().y(), HEADER);
}

TEST_F(PanelViewTest, ATooSmallRoomCutsThePanelBelowALine) {
    // Rows 40 high and 6 apart end at 40, 86, 132 ...; a heading below them.
    auto& v = make(panel_of({rows(5), block::Heading{"More"}, rows(2)}));
    const double all = v.place_blocks(402, 0, 0) + HEADER + FOOT;
    EXPECT_EQ(v.fitted(402, 2000), all);
    struct Case {
        double room;
        double height;
    };
    const Case cases[] = {
        {52 + 132 + 34, 52 + 132 + 34},  // the third row's end, then a glimpse
        {52 + 132 + 33, 52 + 86 + 34},
        {52 + 40 + 33, 52 + 40 + 33},  // no line fits: the room
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.fitted(402, c.room), c.height) << c.room;
    }
    // Just above a heading the cut shows the heading whole and 20 points.
    const auto& ends = v.line_ends();
    const double last_row = ends[4];
    const double heading = v.heading_ends().front();
    ASSERT_LT(heading - last_row, 38);
    const double t = heading - last_row + 24;
    EXPECT_EQ(v.fitted(402, 52 + last_row + t), 52 + last_row + t);
}

TEST_F(PanelViewTest, ANoteAloneFillsASquareSheetWithoutItsHeader) {
    auto& v =
        make(panel_of({block::Note{"Note", "Write", "hi", "Clear", {"note", 0}, 280}}), 336, 336);
    EXPECT_TRUE(v.note_only());
    EXPECT_EQ(v.fitted(336, 1000), 336);
    EXPECT_TRUE(v.back_button().isHidden());
    EXPECT_TRUE(v.title().isHidden());
    EXPECT_TRUE(v.settings_button().isHidden());
    auto* note = v.blocks()[0].as<note_sheet::NoteView>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->frame(), QRectF(0, 0, 336, 336));
    EXPECT_EQ(v.pebble()->fill_token, design::palette::Token::Highlight);
    // A save of the note sends its text to its key.
    note->text_box().set_text("hello");
    note->text_box().done();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (module::Input{{"note", 0}, module::Text{"hello"}}));
    Panel tall = panel_of({block::Note{"Note", "Write", "hi", "Clear", {"note", 0}, 280}});
    tall.height = 420;
    EXPECT_EQ(make(tall).fitted(336, 1000), 420);
}

TEST_F(PanelViewTest, ANoteAloneSitsAskewAsOnePictureAndStraightensToBeWritten) {
    design::motion::forced() = false;
    auto& v =
        make(panel_of({block::Note{"Note", "Write", "hi", "Clear", {"note", 0}, 280}}), 336, 336);
    sheet::Step step;
    step.frame = {20, 20, 336, 336};
    step.content = 0.5;
    v.apply(step);
    EXPECT_DOUBLE_EQ(turned::degrees_of(v.pebble()), 0.6) << "turning with the opening";
    step.content = 1;
    step.opacity = 0.5;
    v.apply(step);
    EXPECT_DOUBLE_EQ(turned::degrees_of(v.pebble()), 1.2);
    EXPECT_EQ(fade::alpha(v.pebble()), 0.5) << "the turned picture keeps the sheet's opacity";
    // The whole sheet, its text too, is one picture: the effect is the sheet's.
    EXPECT_NE(dynamic_cast<turned::Turned*>(v.pebble()->graphicsEffect()), nullptr);
    step.opacity = 1;
    v.apply(step);

    // Written in, it stands straight; left, it goes back askew. The keyboard
    // alone (it goes to the note when the sheet opens) changes nothing.
    QApplication::setActiveWindow(window());
    auto* note = v.blocks()[0].as<note_sheet::NoteView>();
    note->text_box().focus();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(turned::degrees_of(v.pebble()), 1.2);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(note->text_box().text_view(), &typed);
    EXPECT_EQ(turned::degrees_of(v.pebble()), 0);
    EXPECT_EQ(v.pebble()->graphicsEffect(), nullptr) << "nothing in the way of the writing";
    QFocusEvent left(QEvent::FocusOut);
    QApplication::sendEvent(note->text_box().text_view(), &left);
    EXPECT_DOUBLE_EQ(turned::degrees_of(v.pebble()), 1.2);

    design::motion::forced() = true;
    v.apply(step);
    EXPECT_EQ(turned::degrees_of(v.pebble()), 0) << "never under reduced motion";
    design::motion::forced().reset();

    auto& plain = make(panel_of({block::Text{"One"}}));
    plain.apply(step);
    EXPECT_EQ(turned::degrees_of(plain.pebble()), 0) << "only a note alone";
}

// What is typed in the note reaches its module once typing pauses, and at
// once when the keyboard leaves it (as at quit), without the sheet closing.
TEST_F(PanelViewTest, TheNoteIsSentOnceTypingPausesAndWhenTheKeyboardLeaves) {
    auto& v =
        make(panel_of({block::Note{"Note", "Write", "", "Clear", {"note", 0}, 280}}), 336, 336);
    auto& box = v.blocks()[0].as<note_sheet::NoteView>()->text_box();
    window()->activateWindow();
    box.focus();
    ASSERT_TRUE(box.text_view()->hasFocus());
    // The pause is shortened so that the test need not wait for it.
    box.commit_after_pause(std::chrono::milliseconds(0));
    box.text_view()->insertPlainText("Call Olive");
    EXPECT_TRUE(sent.empty()) << "not while typing";
    for (int i = 0; i < 100 && sent.empty(); ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (module::Input{{"note", 0}, module::Text{"Call Olive"}}));
    EXPECT_TRUE(box.text_view()->hasFocus()) << "the sheet stays open";

    box.commit_after_pause(std::chrono::hours(1));
    box.text_view()->insertPlainText(" back");
    box.text_view()->clearFocus();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (module::Input{{"note", 0}, module::Text{"Call Olive back"}}));
}

// A typist who never pauses is still sent at the steady interval: a crash
// in the middle of typing loses only the last stretch. (The intervals are
// shortened; the note's own are 1 s and 5 s.)
TEST_F(PanelViewTest, ASteadyTypistsNoteIsSentWhileTypingGoesOn) {
    auto& v =
        make(panel_of({block::Note{"Note", "Write", "", "Clear", {"note", 0}, 280}}), 336, 336);
    auto& box = v.blocks()[0].as<note_sheet::NoteView>()->text_box();
    window()->activateWindow();
    box.focus();
    box.commit_after_pause(std::chrono::milliseconds(400), std::chrono::milliseconds(500));
    const std::string typed = "a steady typist writes on and on";
    for (const char c : typed) {
        QTest::qWait(60);  // never the 400 ms pause
        box.text_view()->insertPlainText(QString(QChar(c)));
    }
    ASSERT_GE(sent.size(), 2u) << "sent while typing went on";
    for (const module::Input& input : sent) {
        const auto& text = std::get<module::Text>(input.value).text;
        EXPECT_TRUE(typed.starts_with(text)) << text;
        EXPECT_LT(text.size(), typed.size()) << "before the last key";
    }
}

// The reason a change was not saved stands on the sheet, under the text,
// which makes room for it, and goes with the next save that succeeds.
TEST_F(PanelViewTest, TheNoteSaysOnItsSheetWhenItCannotBeSaved) {
    block::Note note{"Note", "Write", "Call Olive", "Clear", {"note", 0}, 280};
    auto& v = make(panel_of({note}), 336, 336);
    auto* sheet = v.blocks()[0].as<note_sheet::NoteView>();
    const double roomy = sheet->text_box().geometry().height();
    EXPECT_TRUE(sheet->problem().text().empty());

    note.problem = "The note could not be saved (no space left on device).";
    v.update(panel_of({note}), send());
    sheet = v.blocks()[0].as<note_sheet::NoteView>();
    EXPECT_EQ(sheet->problem().text(), *note.problem);
    EXPECT_LT(sheet->text_box().geometry().height(), roomy) << "the text makes room";
    const QRect box = sheet->text_box().geometry();
    EXPECT_EQ(sheet->text_box().text(), "Call Olive") << "what was typed stays";

    note.problem.reset();
    v.update(panel_of({note}), send());
    sheet = v.blocks()[0].as<note_sheet::NoteView>();
    EXPECT_TRUE(sheet->problem().text().empty());
    EXPECT_GT(sheet->text_box().geometry().height(), box.height());
}

TEST_F(PanelViewTest, AnUpdateKeepsTheViewsWhoseShapesStay) {
    auto& v = make(panel_of({block::Text{"One"}, rows(2)}));
    const blocks::BlockView* text = v.blocks()[0].view();
    const blocks::BlockView* list = v.blocks()[1].view();
    EXPECT_EQ(v.update(panel_of({block::Text{"One"}, rows(2)}), send()), Change::none) << "equal";
    // Texts only: every view stays.
    block::Rows renamed = rows(2);
    renamed.rows[0].text = "Renamed";
    EXPECT_EQ(v.update(panel_of({block::Text{"Two"}, renamed}), send()), Change::in_place);
    EXPECT_EQ(v.blocks()[0].view(), text);
    EXPECT_EQ(v.blocks()[1].view(), list);
    EXPECT_EQ(v.blocks()[1].as<RowsBlock>()->rows()[0].title->text(), "Renamed");
    // A new block of its own shape in front: the old views are all kept.
    EXPECT_EQ(v.update(panel_of({block::Hint{"New"}, block::Text{"Two"}, renamed}), send()),
              Change::moved);
    ASSERT_EQ(v.blocks().size(), 3u);
    EXPECT_EQ(v.blocks()[1].view(), text);
    EXPECT_EQ(v.blocks()[2].view(), list);
    // A rows block of another shape is made anew.
    EXPECT_EQ(v.update(panel_of({block::Hint{"New"}, block::Text{"Two"}, rows(3)}), send()),
              Change::moved);
    EXPECT_NE(v.blocks()[2].view(), list);
}

TEST_F(PanelViewTest, TheKeyboardGoesToTheFirstControlAndComesBackAfterARebuild) {
    block::Actions three{{act("Start", "a"), act("Pause", "b"), act("Reset", "c")}};
    auto& v = make(panel_of({block::Text{"Ready"}, three}));
    window()->activateWindow();
    v.focus(false);
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the pointer opened it";
    v.focus(true);
    const auto* actions = v.blocks()[1].as<ActionsBlock>();
    EXPECT_EQ(QApplication::focusWidget(), actions->buttons()[0]);
    actions->buttons()[2]->setFocus();
    EXPECT_EQ(v.keyboard_at(), (std::pair<std::size_t, std::size_t>{1, 2}));
    // Rebuilt with fewer actions: the keyboard lands on the last one.
    v.update(
        panel_of({block::Text{"Ready"}, block::Actions{{act("Start", "a"), act("Pause", "b")}}}),
        send());
    const auto* fewer = v.blocks()[1].as<ActionsBlock>();
    ASSERT_NE(fewer, actions);
    ASSERT_NE(fewer, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), fewer->buttons()[1]);
    // Without a button the keyboard goes to Back.
    auto& plain = make(panel_of({block::Text{"Ready"}}));
    plain.focus(true);
    EXPECT_EQ(QApplication::focusWidget(), &plain.back_button());
    // A text box takes the keyboard first, whoever opened the panel.
    auto& boxed = make(panel_of({three, block::TextBox{"Name", "", "", {"name", 0}, {}, 2}}));
    boxed.focus(true);
    EXPECT_TRUE(boxed.blocks()[1].as<TextBoxBlock>()->box().text_view()->hasFocus());
}

TEST_F(PanelViewTest, SavedShowsOnlyOnceTheModuleHoldsTheSavedText) {
    const auto panel = [](std::string text) {
        return panel_of({block::TextBox{"Name", "", std::move(text), {"name", 0}, {}, 2}});
    };
    auto& v = make(panel("Jo"));
    auto& box = v.blocks()[0].as<TextBoxBlock>()->box();
    box.set_text("Jojo");
    box.done();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (module::Input{{"name", 0}, module::Text{"Jojo"}}));
    EXPECT_TRUE(v.saved_note().isHidden()) << "not before the module took it";
    // A module that refuses keeps its text: still not saved.
    v.update(panel("Jo"), send());
    EXPECT_TRUE(v.saved_note().isHidden());
    v.update(panel_of({block::TextBox{"Name!", "", "Jo", {"name", 0}, {}, 2}}), send());
    EXPECT_TRUE(v.saved_note().isHidden());
    v.update(panel("Jojo"), send());
    EXPECT_FALSE(v.saved_note().isHidden());
    // Typing again hides it.
    box.set_text("Jojo!");
    box.text_view()->insertPlainText("x");
    EXPECT_TRUE(v.saved_note().isHidden());
    // Shown again, it goes with the text box when the module's next panel
    // has none.
    box.set_text("Jo");
    box.done();
    v.update(panel("Jo"), send());
    ASSERT_FALSE(v.saved_note().isHidden());
    v.update(panel_of({block::Text{"Set"}}), send());
    EXPECT_TRUE(v.saved_note().isHidden()) << "no text box is left to have been saved";
}

// Written behind, "Saved" waits for the save that carries the text: never
// while it is on its way nor when it failed, shown once a save of the
// module's section holds.
TEST_F(PanelViewTest, SavedWaitsForTheSaveThatCarriesTheText) {
    struct Step {
        const char* what;
        std::string text;
        prefs::Standing saves;
        bool shown;
    };
    const Step steps[] = {
        {"the module took it, its save is queued", "Jojo", {4, 3, std::nullopt}, false},
        {"the save failed", "Jojo", {4, 4, "settings.json cannot be saved: full"}, false},
        {"a retry failed too", "Jojo", {5, 5, "settings.json cannot be saved: full"}, false},
        {"a retry held", "Jojo", {6, 6, std::nullopt}, true},
    };
    const auto panel = [](std::string text, prefs::Standing saves) {
        auto out = panel_of({block::TextBox{"Name", "", std::move(text), {"name", 0}, {}, 2}});
        out.saves = std::move(saves);
        return out;
    };
    auto& v = make(panel("Jo", {3, 3, std::nullopt}));
    auto& box = v.blocks()[0].as<TextBoxBlock>()->box();
    box.set_text("Jojo");
    box.done();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        v.update(panel(step.text, step.saves), send());
        EXPECT_EQ(!v.saved_note().isHidden(), step.shown);
    }
}

TEST_F(PanelViewTest, BackAndSettingsCallTheirCallbacks) {
    auto& v = make(panel_of({block::Text{"Hello"}}));
    v.back_button().fire();
    v.settings_button().fire();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(v.back_button().spoken().label, QStringLiteral("Back to the cards"));
    v.restring({"Retour aux cartes", "Réglages", "Enregistré"});
    EXPECT_EQ(v.back_button().spoken().label, QStringLiteral("Retour aux cartes"));
    EXPECT_EQ(v.settings_button().button_content().title, "Réglages");
}

}  // namespace
}  // namespace quenlo::ui::pocket::panel
