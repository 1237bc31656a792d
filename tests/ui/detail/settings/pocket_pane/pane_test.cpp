// The pocket pane as the settings page hosts it and the app core renders
// it: what each control sends, what the pane shows before the core answers,
// the questions before a pocket is deleted or reset, and the recorder.

#include "ui/detail/settings/pocket_pane/pane.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include "ui/controls_fixture.hpp"
#include "ui/cut_words_fixture.hpp"
#include "ui/ink_fixture.hpp"

// clang-format off
#include "base/i18n/core.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/settings_row.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/top_down_view.hpp"
// clang-format on

namespace quenlo::ui::pocket_editor {
namespace {

using E = module::pocket::edit::PocketEdit;

class PocketPaneTest : public test_support::ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        pane = std::make_unique<PocketEditor>(window());
        pane->set_hooks({.choose = [this](Choose c) { asked.push_back(std::move(c)); }});
        pane->set_resized([this] { ++resized; });
    }
    void TearDown() override {
        pane.reset();
        ControlsTest::TearDown();
    }
    EditorData data_with(std::size_t profiles, i18n::Lang lang = i18n::Lang::En) {
        i18n::Tr tr(lang, {i18n::core::STRINGS});
        EditorData d;
        d.pocket.profiles.resize(profiles);
        for (std::size_t i = 0; i < profiles; ++i) {
            d.pocket.profiles[i].id = i == 0 ? "everyday" : "profile-" + std::to_string(i + 1);
            d.pocket.profiles[i].name = i == 0 ? "" : "Mine " + std::to_string(i + 1);
        }
        d.pocket.active = "everyday";
        for (const auto& p : d.pocket.profiles)
            d.names.push_back(p.display_name(tr));
        d.words = std::make_shared<const words::Words>(words::Words::make(tr));
        d.brain = true;
        return d;
    }
    void render(EditorData d) {
        pane->render(
            std::move(d), [this](E e) { sent.push_back(std::move(e)); }, [this] { ++edits; },
            std::nullopt);
        pane->inner()->root->show();
        settle();
    }
    Inner& in() { return *pane->inner(); }

    std::unique_ptr<PocketEditor> pane;
    std::vector<E> sent;
    std::vector<Choose> asked;
    int resized = 0;
    int edits = 0;
};

TEST_F(PocketPaneTest, BeforeAnyRenderItIsZeroHigh) {
    EXPECT_EQ(in().fit(400), 0);
    // The root's widget reaches past the pane on every side, for the rings
    // of the controls along its edges.
    const QPoint spill = design::views::View::child_origin();
    EXPECT_EQ(in().root->height(), 2 * spill.y());
    EXPECT_EQ(in().root->width(), 400 + 2 * spill.x());
}

TEST_F(PocketPaneTest, NewWithThreePocketsSendsPocketFourThenChoosesIt) {
    render(data_with(3));
    pane->show_part(Part::Pockets);
    ASSERT_EQ(in().pockets.vignettes.size(), 4U);
    in().pockets.vignettes.back()->fire();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0], E(E::AddProfile{"Pocket 4"}));
    EXPECT_EQ(sent[1], E(E::Profile{3}));
    // Shown at once, before the core answers: the new pocket, ringed.
    ASSERT_EQ(in().pockets.vignettes.size(), 5U);
    const auto& shown = std::get<vignette::Pocket>(in().pockets.vignettes[3]->shows());
    EXPECT_EQ(shown.name, "Pocket 4");
    EXPECT_TRUE(shown.chosen);
    // The built-in keeps its localised name.
    EXPECT_EQ(std::get<vignette::Pocket>(in().pockets.vignettes[0]->shows()).name, "Every day");
}

// The vignettes are made again when a pocket comes or goes: the keyboard
// on one of them stays on the chosen pocket's, never going along the
// window's chain out of the pane.
TEST_F(PocketPaneTest, TheKeyboardOnTheVignettesFollowsTheChosenPocketWhenTheyAreMadeAgain) {
    render(data_with(3));
    pane->show_part(Part::Pockets);
    window()->activateWindow();
    QApplication::setActiveWindow(window());
    ASSERT_EQ(in().pockets.vignettes.size(), 4U);
    in().pockets.vignettes.back()->take_keyboard();
    ASSERT_TRUE(in().pockets.vignettes.back()->hasFocus());
    in().pockets.vignettes.back()->fire();
    settle();
    ASSERT_EQ(in().pockets.vignettes.size(), 5U);
    EXPECT_EQ(QApplication::focusWidget(), in().pockets.vignettes[3])
        << "the new pocket's vignette should hold the keyboard";
}

// The settings window makes its sidebar before the pane and its close
// button after; the vignettes come with the pocket's data, later still.
// Tab from the close button reads the page as the eye does, the pockets in
// their row, then the buttons under them, before going on to the sidebar;
// also once the vignettes are made again for a new pocket after the
// sidebar's entries were made again (as a group opens).
TEST_F(PocketPaneTest, TabReadsThePocketsRowThenTheButtonsUnderIt) {
    pane.reset();
    auto sidebar = std::make_unique<QPushButton>(window());
    sidebar->show();
    pane = std::make_unique<PocketEditor>(window());
    QPushButton close(window());
    close.show();
    render(data_with(2));
    pane->show_part(Part::Pockets);
    settle();
    struct Case {
        const char* name;
        bool add_pocket;
        std::size_t vignettes;
    };
    for (const Case& c : {Case{"first made", false, 3}, Case{"made again", true, 4}}) {
        SCOPED_TRACE(c.name);
        if (c.add_pocket) {
            sidebar = std::make_unique<QPushButton>(window());
            sidebar->show();
            in().pockets.vignettes.back()->fire();
            settle();
        }
        ASSERT_EQ(in().pockets.vignettes.size(), c.vignettes);
        // Each stop by what it is, so that a wrong order reads plainly.
        std::vector<std::pair<const QWidget*, std::string>> named;
        for (std::size_t i = 0; i < in().pockets.vignettes.size(); ++i)
            named.emplace_back(in().pockets.vignettes[i], "pocket " + std::to_string(i + 1));
        named.emplace_back(in().pockets.rename, "Rename");
        named.emplace_back(in().pockets.reset, "Reset");
        named.emplace_back(in().pockets.remove, "Delete");
        named.emplace_back(sidebar.get(), "sidebar");
        const auto name_of = [&](const QWidget* w) {
            for (const auto& [widget, name] : named)
                if (widget == w)
                    return name;
            return std::string("another");
        };
        std::vector<std::string> expected;
        for (const auto& one : named)
            expected.push_back(one.second);
        std::vector<std::string> stops;
        QWidget* at = close.nextInFocusChain();
        for (int i = 0; at != &close && i < 5000; ++i, at = at->nextInFocusChain())
            if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled() &&
                at->isVisibleTo(window()))
                stops.push_back(name_of(at));
        EXPECT_EQ(stops, expected);
    }
}

TEST_F(PocketPaneTest, DeleteAsksNamingThePocketAndOnlyAYesDeletes) {
    EditorData d = data_with(2);
    d.pocket.active = "profile-2";
    render(std::move(d));
    pane->show_part(Part::Pockets);
    EXPECT_TRUE(in().pockets.remove->isEnabled());
    in().pockets.remove->fire();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_TRUE(sent.empty()) << "nothing goes before the answer";
    EXPECT_EQ(asked[0].title, "Delete “Mine 2”?");
    ASSERT_EQ(asked[0].options.size(), 2U);
    (*asked[0].picked)(1);
    EXPECT_TRUE(sent.empty()) << "keeping it deletes nothing";
    in().pockets.remove->fire();
    (*asked[1].picked)(0);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::RemoveProfile{1}));
    // One pocket left: Delete cannot be pressed any more.
    EXPECT_FALSE(in().pockets.remove->isEnabled());
}

TEST_F(PocketPaneTest, AnAnswerAfterThePocketsMovedActsOnThePocketThatWasAsked) {
    EditorData d = data_with(3);
    d.pocket.active = "profile-3";
    render(d);
    pane->show_part(Part::Pockets);
    in().pockets.reset->fire();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Reset “Mine 3”?");
    // Meanwhile the second pocket went away: the asked one is now second.
    d.pocket.profiles.erase(d.pocket.profiles.begin() + 1);
    d.names.erase(d.names.begin() + 1);
    render(d);
    (*asked[0].picked)(0);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::Reset{1}));
    // Gone altogether: nothing is sent.
    in().pockets.remove->fire();
    d.pocket.profiles.pop_back();
    d.names.pop_back();
    render(d);
    (*asked[1].picked)(0);
    EXPECT_EQ(sent.size(), 1U);
}

TEST_F(PocketPaneTest, ARenameTypedIsSentBeforeTheChoiceOfAnotherPocket) {
    render(data_with(2));
    pane->show_part(Part::Pockets);
    in().start_renaming();
    settle();
    ASSERT_TRUE(in().pockets.name_box->isVisible());
    ASSERT_TRUE(in().pockets.name_box->focused());
    in().pockets.name_box->set_text("Days");
    in().pockets.vignettes[1]->fire();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0], E(E::Rename{0, "Days"}));
    EXPECT_EQ(sent[1], E(E::Profile{1}));
    EXPECT_FALSE(in().pockets.renaming);
}

TEST_F(PocketPaneTest, LeavingThePocketsPartWhileRenamingCommitsTheName) {
    render(data_with(2));
    pane->show_part(Part::Pockets);
    in().start_renaming();
    settle();
    in().pockets.name_box->set_text("  Days  ");
    pane->show_part(Part::Layout);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::Rename{0, "  Days  "}));
    EXPECT_FALSE(in().pockets.renaming);
    EXPECT_FALSE(in().pockets.name_box->isVisible());
    // Shown trimmed before the core answers.
    EXPECT_EQ(in().data->names[0], "Days");
}

// A pasted name cut to a name's room is said under the name box, in each
// language; the line goes with the next edit, and with the box when the
// name is kept.
TEST_F(PocketPaneTest, APastedNameCutToFitIsSaidUnderTheBox) {
    for (const auto& c : test_support::cut_words(40)) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        render(data_with(2, c.lang));
        pane->show_part(Part::Pockets);
        const auto& note = *in().pockets.cut_note;
        const auto paste = [&](const QString& text) {
            in().start_renaming();
            settle();
            QApplication::clipboard()->setText(text);
            in().pockets.name_box->text_view()->paste();
            settle();
        };
        paste(QString(40, QChar(u'W')));
        EXPECT_FALSE(note.isVisible()) << "a paste that fits is not said";
        const double plain = pane->inner()->fit(400);
        paste(QString(500, QChar(u'W')));
        EXPECT_EQ(in().pockets.name_box->text(), std::string(40, 'W'));
        ASSERT_TRUE(note.isVisible());
        EXPECT_EQ(note.text(), c.said);
        EXPECT_GT(pane->inner()->fit(400), plain) << "the line takes its room";
        EXPECT_GE(note.frame().top(), in().pockets.name_box->frame().bottom());
        QTest::keyClick(in().pockets.name_box->text_view(), Qt::Key_Backspace);
        EXPECT_FALSE(note.isVisible()) << "the next edit takes it back";
        paste(QString(500, QChar(u'W')));
        in().pockets.name_box->end_edit();
        settle();
        EXPECT_FALSE(in().pockets.name_box->isVisible());
        EXPECT_FALSE(note.isVisible()) << "it goes with the box";
        paste(QString(500, QChar(u'W')));
        ASSERT_TRUE(note.isVisible());
        in().start_renaming();
        EXPECT_FALSE(note.isVisible()) << "the next rename takes it back";
        in().pockets.name_box->end_edit();
        settle();
    }
}

// Typing past a name's room is said under the name box as a cut paste is,
// in each language; the next edit takes it back.
TEST_F(PocketPaneTest, TypingPastANamesRoomIsSaidUnderTheBox) {
    for (const auto& c : test_support::full_words(40)) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        render(data_with(2, c.lang));
        pane->show_part(Part::Pockets);
        const auto& note = *in().pockets.cut_note;
        in().start_renaming();
        settle();
        QTest::keyClicks(in().pockets.name_box->text_view(), QString(40, QChar(u'W')));
        settle();
        EXPECT_EQ(in().pockets.name_box->text(), std::string(40, 'W'));
        EXPECT_FALSE(note.isVisible()) << "typing that fits is not said";
        QTest::keyClick(in().pockets.name_box->text_view(), Qt::Key_X);
        settle();
        EXPECT_EQ(in().pockets.name_box->text(), std::string(40, 'W'));
        ASSERT_TRUE(note.isVisible());
        EXPECT_EQ(note.text(), c.said);
        QTest::keyClick(in().pockets.name_box->text_view(), Qt::Key_Backspace);
        EXPECT_FALSE(note.isVisible()) << "the next edit takes it back";
        in().pockets.name_box->end_edit();
        settle();
    }
}

// Built in one habitat and shown again in another, whose faces are wider,
// the buttons are measured again: their words are drawn whole in the new
// face, never cut by the width the old face gave them.
TEST_F(PocketPaneTest, ANewHabitatMeasuresTheButtonsAgain) {
    render(data_with(2));
    pane->show_part(Part::Pockets);
    (void)in().fit(400);
    design::habitat::set_current(design::habitat::of("zerov"));
    design::palette::redraw();
    pane->show_part(Part::Pockets);
    (void)in().fit(400);
    settle();
    const QImage drawn = test_support::drawn(*in().root);
    for (auto* button : {in().pockets.rename, in().pockets.reset, in().pockets.remove}) {
        SCOPED_TRACE(button->title().text().toStdString());
        EXPECT_EQ(button->title().shown(), button->title().text()) << "drawn whole";
        EXPECT_GE(button->size().width(), button->fitting_width());
        const QRect words = test_support::ink_of(
            drawn, test_support::frame_in(*button, *in().root),
            design::palette::for_view(button).color(design::palette::Token::Ink), 90);
        EXPECT_GE(words.width(), 0.9 * button->title().natural().width()) << "its words whole";
    }
    design::habitat::set_current(design::habitat::of("jelly"));
    design::palette::redraw();
}

TEST_F(PocketPaneTest, AStaleDensityIndexSendsNothing) {
    render(data_with(1));
    (*in().live.density->picked)(2);
    EXPECT_TRUE(sent.empty());
    (*in().live.density->picked)(0);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::Density{0, module::pocket::Density::Compact}));
    EXPECT_EQ(in().live.density->chosen, 0U) << "shown before the core answers";
}

TEST_F(PocketPaneTest, WithTheAIOffBothAskTogglesAreOffAndDisabled) {
    EditorData d = data_with(1);
    d.brain = false;
    d.ask_opens = true;
    d.pocket.profiles[0].ask_field = true;
    render(d);
    for (auto* toggle : {in().live.ask_field.data(), in().live.ask_opens.data()}) {
        EXPECT_FALSE(toggle->on());
        EXPECT_FALSE(toggle->isEnabled());
    }
    EXPECT_EQ(in().live.ask_field_row->explanation_label().text(), "With the AI on.");
    d.brain = true;
    render(d);
    EXPECT_TRUE(in().live.ask_field->on());
    EXPECT_TRUE(in().live.ask_opens->on());
    EXPECT_TRUE(in().live.ask_opens->isEnabled());
}

TEST_F(PocketPaneTest, TurningTheShortcutOffHidesTheKeysRowAndShrinksTheCard) {
    render(data_with(1));
    pane->show_part(Part::Shortcut);
    const double with_keys = in().fit(400);
    EXPECT_TRUE(in().live.keys_row->isVisible());
    in().live.shortcut->flip();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::Shortcut{false}));
    EXPECT_FALSE(in().live.keys_row->isVisible());
    EXPECT_LT(in().fit(400), with_keys);
}

TEST_F(PocketPaneTest, KeysAnotherProgramHoldsAreToldUnderTheSwitch) {
    EditorData d = data_with(1);
    render(d);
    EXPECT_EQ(in().live.shortcut_row->explanation_label().text(), "Opens the pocket from any app.");
    d.taken = true;
    render(d);
    EXPECT_EQ(in().live.shortcut_row->explanation_label().text(),
              "Another app holds these keys: choose others.");
    d.denied = true;  // the desktop refused them instead
    render(d);
    EXPECT_EQ(in().live.shortcut_row->explanation_label().text(),
              "The desktop did not allow these keys: bind the command quenlo --pocket to a key in "
              "its keyboard settings, or choose others.");
    // Off, nothing is held: the switch says what it does again.
    d.pocket.shortcut.on = false;
    render(d);
    EXPECT_EQ(in().live.shortcut_row->explanation_label().text(), "Opens the pocket from any app.");
}

TEST_F(PocketPaneTest, ARefusedCombinationIsExplainedAndEscapeTakesTheExplanationAway) {
    render(data_with(1));
    pane->show_part(Part::Shortcut);
    in().recorder->listen();
    EXPECT_TRUE(pane->is_listening());
    recorder::KeysCatcher* catcher = in().recorder->catcher();
    key_down(catcher, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(in().refused) << "a modifier alone is no combination";
    key_down(catcher, Qt::Key_K, Qt::MetaModifier);
    EXPECT_TRUE(in().refused);
    EXPECT_TRUE(pane->is_listening());
    EXPECT_NE(in().live.keys_row->explanation_label().text().find("Super"), std::string::npos);
    key_down(catcher, Qt::Key_Escape);
    EXPECT_FALSE(in().refused);
    EXPECT_FALSE(pane->is_listening());
    EXPECT_EQ(in().live.keys_row->explanation_label().text(), "");
    EXPECT_TRUE(sent.empty());
    // Once it stopped listening, keys mean nothing to it.
    key_down(catcher, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(sent.empty());
}

TEST_F(PocketPaneTest, ControlAltKBecomesTheShortcutsKeys) {
    render(data_with(1));
    pane->show_part(Part::Shortcut);
    in().recorder->button()->fire();
    ASSERT_TRUE(pane->is_listening());
    EXPECT_EQ(in().recorder->button()->button_content().title, "Type the new keys");
    key_down(in().recorder->catcher(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(pane->is_listening());
    ASSERT_EQ(sent.size(), 1U);
    const auto& keys = std::get<E::ShortcutKeys>(sent[0].what).keys;
    EXPECT_EQ(keys.code(), "control+option+k");
    EXPECT_EQ(in().recorder->button()->button_content().title, keys.label("Space"));
}

// Pressed, the recorder reads "Type the new keys", wider than the keys it
// showed; read off the card's picture, its button and words stand whole
// inside the card (once they ran past its edge, the row not laid out again).
TEST_F(PocketPaneTest, TheListeningRecordersWordsAreDrawnWholeInsideItsCard) {
    render(data_with(1));
    pane->show_part(Part::Shortcut);
    (void)in().fit(400);
    auto* content = static_cast<design::views::card::CardContent*>(in().opening_block->content());
    design::views::button::PebbleButton* button = in().recorder->button();
    const double idle = button->size().width();
    const int before = resized;
    button->fire();
    settle();
    ASSERT_EQ(button->button_content().title, "Type the new keys");
    ASSERT_GT(button->size().width(), idle);
    EXPECT_GT(resized, before) << "the page hears the pane laid out again";

    const QImage drawn = test_support::drawn(*content);
    const QRect frame = test_support::frame_in(*button, *content);
    const QRect row(0, frame.y(), content->width(), frame.height());
    const auto palette = design::palette::for_view(button);
    const QRect fill =
        test_support::ink_of(drawn, row, palette.color(design::palette::Token::AccentFixed), 40);
    // The words, light on that fill.
    const QRect words =
        test_support::ink_of(drawn, fill, palette.color(design::palette::Token::OnAccentFixed), 90);
    const QRect place = content->place();
    EXPECT_LE(fill.right(), place.x() + place.width()) << "the button inside the card";
    EXPECT_GE(fill.width(), button->size().width() - 6) << "the button drawn whole";
    EXPECT_GE(words.width(), 0.9 * button->title().size().width()) << "its words drawn whole";
}

TEST_F(PocketPaneTest, StopListeningCancelsOnceAndLeavesItIdle) {
    render(data_with(1));
    pane->show_part(Part::Shortcut);
    int cancels = 0;
    auto recorder = in().recorder;
    recorder->set_heard([&cancels](const recorder::Typed& t) {
        cancels += std::holds_alternative<recorder::Cancelled>(t) ? 1 : 0;
    });
    pane->stop_listening();
    EXPECT_EQ(cancels, 0);
    recorder->listen();
    pane->stop_listening();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(pane->is_listening());
}

TEST_F(PocketPaneTest, TheSameTextsKeepTheControlsAnotherLanguageRebuildsThem) {
    render(data_with(2));
    const QPointer<design::views::toggle::Toggle> shortcut = in().live.shortcut;
    const QPointer<vignette::Vignette> first = in().pockets.vignettes[0];
    const int laid_out = resized;
    render(data_with(2));
    EXPECT_EQ(in().live.shortcut, shortcut);
    EXPECT_EQ(resized, laid_out) << "the same data again lays nothing out";
    render(data_with(2, i18n::Lang::Fr));
    EXPECT_NE(in().live.shortcut, shortcut);
    EXPECT_EQ(in().pockets.vignettes[0], first) << "vignettes are updated in place";
    EXPECT_EQ(std::get<vignette::New>(in().pockets.vignettes[2]->shows()).label, "Nouvelle");
    EXPECT_EQ(in().pockets.rename->button_content().title, "Renommer");
}

TEST_F(PocketPaneTest, OpensOnOffersTheProfilesCardsAndFallsBackToItsCards) {
    EditorData d = data_with(1);
    auto& profile = d.pocket.profiles[0];
    profile.slots = {module::pocket::Slot::of(module::pocket::CardId("battery/charge")),
                     module::pocket::Slot::of(module::pocket::CardId::chat()),
                     module::pocket::Slot::of(module::pocket::CardId("pocket/choice#1")),
                     module::pocket::Slot::of(module::pocket::CardId("disk/space"))};
    d.offers.push_back({module::pocket::CardId("disk/space"), "Disk", "", 0});
    profile.open = module::pocket::CardId("music/now");
    render(d);
    const auto& opens = *in().live.opens_on;
    ASSERT_EQ(opens.options.size(), 3U);
    EXPECT_EQ(opens.options[1].title, "battery/charge");
    EXPECT_EQ(opens.options[2].title, "Disk");
    EXPECT_EQ(opens.chosen, 0U);
    (*opens.picked)(2);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], E(E::Open{0, module::pocket::CardId("disk/space")}));
    (*in().live.opens_on->picked)(7);
    EXPECT_EQ(sent.size(), 1U);
}

TEST_F(PocketPaneTest, AChoiceButtonAsksThePageForItsSheet) {
    render(data_with(1));
    in().live.position->button->fire();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].title, "Where it opens");
    EXPECT_EQ(asked[0].options.size(), 4U);
    EXPECT_TRUE(asked[0].options[0].glyph.has_value());
    EXPECT_EQ(asked[0].from.data(), in().live.position->button.data());
    (*asked[0].picked)(1);
    EXPECT_EQ(sent.back(), E(E::Position{0, module::pocket::Position::Left}));
}

// The layout card's choices and switch stand at its inner right edge, where
// they always stood, and its content leaves room for their focus rings.
TEST_F(PocketPaneTest, TheLayoutCardsControlsKeepTheirPlaceAndTheirRingsRoom) {
    render(data_with(3));
    (void)in().fit(400);
    auto* content = static_cast<design::views::card::CardContent*>(in().layout_block->content());
    const QRect place = content->place();
    int at_edge = 0;
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        const auto* control = dynamic_cast<design::views::focusable::Focusable*>(widget);
        if (control == nullptr || !control->isVisibleTo(content))
            continue;
        const QRectF frame(
            QPointF(control->parentWidget()->mapTo(content, control->frame().topLeft().toPoint())),
            control->frame().size());
        SCOPED_TRACE(control->accessibleName().toStdString());
        // The ring's outer line reaches 5 points past the frame.
        EXPECT_TRUE(QRectF(content->rect()).contains(frame.adjusted(-5, -5, 5, 5)));
        EXPECT_TRUE(QRectF(place).contains(frame));
        at_edge += frame.right() == place.x() + place.width() ? 1 : 0;
    }
    EXPECT_GE(at_edge, 3) << "Density, Where it opens and the ask switch";
}

// The Pockets part's controls along the pane's edges (Rename on its left,
// the pockets' vignettes) keep room for their focus rings in every widget
// that holds them, up to the pane's own.
TEST_F(PocketPaneTest, ThePocketsControlsKeepTheirRingsRoomUpToThePanesWidget) {
    render(data_with(3));
    pane->show_part(Part::Pockets);
    (void)in().fit(400);
    QWidget* root = in().root;
    int checked = 0;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const auto* control = dynamic_cast<design::views::focusable::Focusable*>(widget);
        if (control == nullptr || !control->isVisibleTo(root))
            continue;
        SCOPED_TRACE(control->accessibleName().toStdString());
        // The ring's outer line reaches 5 points past the frame.
        const QRectF ring = control->frame().adjusted(-5, -5, 5, 5);
        for (QWidget* holder = control->parentWidget(); holder != nullptr;
             holder = holder == root ? nullptr : holder->parentWidget()) {
            const QPointF at = control->parentWidget()->mapTo(holder, QPoint(0, 0));
            EXPECT_TRUE(QRectF(holder->rect()).contains(ring.translated(at)))
                << "cut by " << holder->metaObject()->className();
        }
        ++checked;
    }
    EXPECT_GE(checked, 4) << "Rename, Reset, Delete and the vignettes";
}

}  // namespace
}  // namespace quenlo::ui::pocket_editor
