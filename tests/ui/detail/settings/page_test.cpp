// The settings page over every real module's settings: each page shows its
// pane, every kind of control posts its module's input, a typed text goes
// out before a toggle that follows it, a choice sheet answers the keyboard,
// an unchanged render paints nothing, and the selection stays valid as
// modules come and go.

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "ui/detail/settings/page_fixture.hpp"
// clang-format on

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <map>

#include "base/i18n/core.hpp"
#include "test_support/paint_count.hpp"
#include "ui/design/portraits.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/card.hpp"
#include "ui/design/views/list_row.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/design/views/toggle.hpp"
#include "ui/detail/settings/portrait/portrait.hpp"
#include "ui/detail/settings/swatches/swatches.hpp"
#include "ui/detail/settings/tile/tile.hpp"

namespace quenlo::ui::settings_page {
namespace {

using module::ui::Page;
using test_support::Found;

class SettingsPageViews : public test_support::SettingsPageTest {
  protected:
    design::views::text_box::TextBox& box_at(const Found& at) const {
        return static_cast<design::views::text_box::TextBox&>(*row_at(at).control);
    }
    // Types into a text box as the user does, leaving it focused.
    void type_into(design::views::text_box::TextBox& box, const QString& text) {
        box.focus();
        QApplication::processEvents();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box.text_view(), &typed);
        QApplication::processEvents();
    }
};

TEST_F(SettingsPageViews, EveryEntryShowsItsOwnPane) {
    std::size_t entries = 0;
    for (const EntryGroup& group : inner().entries)
        for (const Entry& entry : group.entries) {
            SCOPED_TRACE(entry.name);
            ++entries;
            inner().select(id_of(entry));
            settle();
            EXPECT_EQ(inner().shown, id_of(entry));
            EXPECT_EQ(inner().title->text(), entry.pane.title);
            const CardPlans plans = plan_cards(entry.pane.sections);
            ASSERT_EQ(inner().cards.size(), plans.cards.size());
            for (std::size_t c = 0; c < plans.cards.size(); ++c)
                EXPECT_EQ(inner().cards[c].rows.size(), plans.cards[c].rows.size());
            // The cards stand one under the other, inside the document.
            double bottom = 0;
            for (const CardViews& card : inner().cards) {
                EXPECT_GE(card.card->frame().top(), bottom);
                bottom = card.card->frame().bottom();
            }
            EXPECT_GE(inner().scroll->document()->height(), bottom);
            EXPECT_EQ(inner().back->isVisible(), entry.back.has_value());
            std::size_t tiles = 0;
            for (const ShelfViews& shelf : inner().shelves)
                tiles += shelf.tiles.size();
            std::size_t items = 0;
            for (const ShelfItems& shelf : entry.shelves)
                items += shelf.tiles.size();
            EXPECT_EQ(tiles, items);
        }
    EXPECT_GT(entries, 30u);
}

TEST_F(SettingsPageViews, AClickOnASwitchPostsItsModulesToggle) {
    const auto at = show_row_with<body::Switch>();
    ASSERT_TRUE(at);
    const RowViews& row = row_at(*at);
    const auto& body = std::get<body::Switch>(row.row.body);
    auto* toggle = static_cast<design::views::toggle::Toggle*>(row.control.data());
    posted_.clear();
    click(toggle);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].module, row.row.module);
    EXPECT_EQ(posted_[0].input.key, body.key);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Toggle{!body.on}));
}

// A switch and a choice beside their texts end at the card's inner right
// edge, where they always stood, and the card's content leaves room for
// their focus rings there.
TEST_F(SettingsPageViews, ControlsAtTheCardsRightEdgeKeepTheirPlaceAndTheirRingsRoom) {
    // Each row is looked at while its page shows: showing the next one's page
    // takes the cards of this one away.
    const std::function<std::optional<Found>()> shows[] = {
        [this] { return show_row_with<body::Switch>(); },
        [this] { return show_row_with<body::Choice>(); }};
    for (const auto& show : shows) {
        const std::optional<Found> at = show();
        ASSERT_TRUE(at);
        const RowViews& row = row_at(*at);
        SCOPED_TRACE(row.row.label);
        auto* content = static_cast<design::views::card::CardContent*>(
            inner().cards.at(at->card).content.data());
        const auto* control = static_cast<design::views::View*>(row.control.data());
        ASSERT_FALSE(row.under);
        const QRectF frame(
            QPointF(control->parentWidget()->mapTo(content, control->frame().topLeft().toPoint())),
            control->frame().size());
        const QRect place = content->place();
        EXPECT_EQ(frame.right(), place.x() + place.width());
        // The ring's outer line reaches 5 points past the frame.
        EXPECT_TRUE(QRectF(content->rect()).contains(frame.adjusted(-5, -5, 5, 5)));
    }
}

TEST_F(SettingsPageViews, AnActionAndAButtonPostTheirPress) {
    const auto at = show_row_with<body::Action>();
    ASSERT_TRUE(at);
    const RowViews& row = row_at(*at);
    posted_.clear();
    click(row.control);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].module, row.row.module);
    EXPECT_EQ(posted_[0].input.key, std::get<body::Action>(row.row.body).key);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Press{}));

    given("creature")
        .sections.front()
        .controls.push_back(
            module::ui::control::Button{{}, "Run the welcome again", {}, {"welcome_again", 0}});
    render();
    const auto with_button = show_row([](const Row& r) { return !r.buttons.empty(); });
    ASSERT_TRUE(with_button);
    const RowViews& buttons = row_at(*with_button);
    posted_.clear();
    click(buttons.buttons.front());
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].input.key, buttons.row.buttons.front().first);
}

TEST_F(SettingsPageViews, ATypedTextIsPostedBeforeTheToggleThatFollows) {
    // A page holding both a text box and a switch: the creature's name box,
    // with a switch of its module beside it.
    for (auto& section : given("creature").sections)
        if (std::any_of(section.controls.begin(), section.controls.end(), [](const auto& c) {
                return std::holds_alternative<module::ui::control::Field>(c);
            }))
            section.controls.push_back(
                module::ui::control::Toggle{"Sounds", std::nullopt, {"sounds", 0}, false});
    render();
    std::optional<Found> box_row;
    std::optional<Found> switch_row;
    for (const EntryGroup& group : inner().entries) {
        for (const Entry& entry : group.entries) {
            inner().select(id_of(entry));
            settle();
            box_row.reset();
            switch_row.reset();
            for (std::size_t c = 0; c < inner().cards.size(); ++c)
                for (std::size_t r = 0; r < inner().cards[c].rows.size(); ++r) {
                    const RowViews& v = inner().cards[c].rows[r];
                    if (!v.control || !v.control->isVisible())
                        continue;
                    const auto* write = std::get_if<body::Write>(&v.row.body);
                    if (write != nullptr && !write->secret && !box_row)
                        box_row = Found{id_of(entry), c, r};
                    if (std::holds_alternative<body::Switch>(v.row.body) && !switch_row)
                        switch_row = Found{id_of(entry), c, r};
                }
            if (box_row && switch_row)
                break;
        }
        if (box_row && switch_row)
            break;
    }
    ASSERT_TRUE(box_row && switch_row);
    design::views::text_box::TextBox& box = box_at(*box_row);
    const auto& write = std::get<body::Write>(row_at(*box_row).row.body);
    type_into(box, QStringLiteral(" é🌧"));
    EXPECT_TRUE(page_->is_editing());
    posted_.clear();
    const RowViews& toggle_row = row_at(*switch_row);
    click(toggle_row.control);
    ASSERT_EQ(posted_.size(), 2u);
    EXPECT_EQ(posted_[0].input.key, write.key);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Text{write.value + " é🌧"}));
    EXPECT_EQ(posted_[1].input.key, std::get<body::Switch>(toggle_row.row.body).key);
    EXPECT_FALSE(page_->is_editing());
}

// In the drawn sheet a focused row's ring goes all round it: its left end
// and the top of the first row's are not cut off by the list holding them.
TEST_F(SettingsPageViews, ASheetRowsFocusRingIsDrawnWhole) {
    const auto at = show_row([](const Row& row) {
        const auto* choice = std::get_if<body::Choice>(&row.body);
        return choice != nullptr && choice->options.size() >= 3;
    });
    ASSERT_TRUE(at);
    const RowViews& row = row_at(*at);
    const std::size_t chosen = std::get<body::Choice>(row.row.body).selected.value_or(0);
    click(row.control);
    ASSERT_TRUE(page_->sheet_open());
    const sheet::Sheet& open = *inner().sheet;
    QWidget* body = open.body();
    const auto& rows = open.list().rows();
    for (auto* r : rows)
        r->show_as({.focused = 1});
    settle();
    const QImage shown = body->grab().toImage();
    const double scale = shown.devicePixelRatio();
    const QColor paper = design::palette::current().color(design::palette::Token::Paper);
    const auto ring_at = [&](QPointF p) {
        const QPoint at(static_cast<int>(p.x() * scale), static_cast<int>(p.y() * scale));
        if (!shown.valid(at))
            return false;
        const QColor c = shown.pixelColor(at);
        return std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                   std::abs(c.blue() - paper.blue()) >
               60;
    };
    // Whether the ring shows within 5 points outside the row, stepping out
    // from a point of its edge.
    const auto shows = [&](QPointF from, QPointF step) {
        for (int i = 1; i <= 5; ++i)
            if (ring_at(from + step * i))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == chosen)
            continue;
        SCOPED_TRACE(i);
        const QRectF frame(rows[i]->mapTo(body, design::views::View::child_origin()),
                           rows[i]->size());
        const double middle = frame.center().y();
        EXPECT_TRUE(shows({frame.left(), middle}, {-1, 0})) << "the ring's left end";
        EXPECT_TRUE(shows({frame.right(), middle}, {1, 0})) << "the ring's right end";
        if (i == 0) {
            EXPECT_TRUE(shows({frame.center().x(), frame.top()}, {0, -1})) << "its top";
        }
    }
}

// A row whose box holds one line of plain (not secret) text.
bool one_line_plain_write(const Row& row) {
    const auto* write = std::get_if<body::Write>(&row.body);
    return write != nullptr && !write->secret && write->lines <= 1;
}

// Keys that reach a text box without the focus (a window Qt does not count
// as active) still make an edit: the page counts it as one, a render keeps
// the text, and Return posts it.
TEST_F(SettingsPageViews, ATextTypedWithoutTheFocusSurvivesARenderAndReturnPostsIt) {
    render();
    const auto at = show_row(one_line_plain_write);
    ASSERT_TRUE(at);
    design::views::text_box::TextBox& box = box_at(*at);
    const auto write = std::get<body::Write>(row_at(*at).row.body);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("zz"));
    QApplication::sendEvent(box.text_view(), &typed);
    ASSERT_FALSE(box.focused());
    EXPECT_TRUE(page_->is_editing());
    // The core renders nothing while an edit is open; a render that comes
    // all the same (the window opened again) keeps the text.
    page_->render(givens_, poster());
    inner().refresh();
    settle();
    const std::string kept = box_at(*at).text();
    EXPECT_EQ(kept, write.value + "zz");
    posted_.clear();
    QTest::keyClick(box_at(*at).text_view(), Qt::Key_Return);
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].input.key, write.key);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Text{write.value + "zz"}));
    EXPECT_FALSE(page_->is_editing());
}

// A box with a room says under it when typing meets the room, as it says a
// paste cut to fit.
TEST_F(SettingsPageViews, TypingPastABoxsRoomIsSaidUnderIt) {
    render();
    const auto at = show_row([](const Row& row) {
        const auto* write = std::get_if<body::Write>(&row.body);
        return write != nullptr && !write->secret && write->limit > 0 && write->limit <= 4000;
    });
    ASSERT_TRUE(at);
    const auto write = std::get<body::Write>(row_at(*at).row.body);
    design::views::text_box::TextBox& box = box_at(*at);
    box.focus();
    box.set_text(std::string(write.limit, 'w'));
    QTest::keyClick(box.text_view(), Qt::Key_End);
    QTest::keyClick(box.text_view(), Qt::Key_X);
    settle();
    EXPECT_EQ(box_at(*at).text(), std::string(write.limit, 'w'));
    const auto& note = row_at(*at).note;
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "Too long: " + std::to_string(write.limit) + " characters at most");
}

// Return commits a box and leaves it the keyboard; what it holds is then
// committed, so the core's renders (the module's answer at the row) no
// longer wait for the user to leave the box.
TEST_F(SettingsPageViews, ReturnKeepsTheKeyboardAndLetsRendersThrough) {
    render();
    const auto at = show_row(one_line_plain_write);
    ASSERT_TRUE(at);
    design::views::text_box::TextBox& box = box_at(*at);
    type_into(box, QStringLiteral("zz"));
    ASSERT_TRUE(box.focused());
    EXPECT_TRUE(page_->is_editing());
    posted_.clear();
    QTest::keyClick(box.text_view(), Qt::Key_Return);
    EXPECT_EQ(posted_.size(), 1u);
    EXPECT_TRUE(box_at(*at).focused());
    EXPECT_FALSE(page_->is_editing());
}

TEST_F(SettingsPageViews, AChoiceSheetMovesWithTheArrowsPicksWithReturnAndClosesWithEscape) {
    const auto at = show_row([](const Row& row) {
        const auto* choice = std::get_if<body::Choice>(&row.body);
        return choice != nullptr && choice->options.size() >= 3;
    });
    ASSERT_TRUE(at);
    const RowViews& row = row_at(*at);
    const auto choice = std::get<body::Choice>(row.row.body);
    const std::size_t start = choice.selected.value_or(0);
    click(row.control);
    ASSERT_TRUE(page_->sheet_open());
    const sheet::Sheet& open = *inner().sheet;
    EXPECT_EQ(open.title(), row.row.label);
    ASSERT_EQ(open.list().rows().size(), choice.options.size());
    // The card stands inside the page's width, never above its top.
    const QRect body = open.body()->geometry();
    EXPECT_GE(body.left(), 0);
    EXPECT_LE(body.right(), page_->root()->rect().right());
    EXPECT_GE(body.top(), 0);
    EXPECT_EQ(open.backdrop()->focused_row(), start);

    key_down(QApplication::focusWidget(), Qt::Key_Down);
    const std::size_t next = (start + 1) % choice.options.size();
    EXPECT_EQ(open.backdrop()->focused_row(), next);
    key_down(QApplication::focusWidget(), Qt::Key_Up);
    key_down(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(open.backdrop()->focused_row(),
              (start + choice.options.size() - 1) % choice.options.size());
    key_down(QApplication::focusWidget(), Qt::Key_Down);
    key_down(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(open.backdrop()->focused_row(), next);

    posted_.clear();
    key_down(QApplication::focusWidget(), Qt::Key_Return);
    key_up(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].module, row.row.module);
    EXPECT_EQ(posted_[0].input.key, choice.key);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Choose{next}));
    EXPECT_FALSE(page_->sheet_open());
    // The keyboard goes back to the button that opened it.
    EXPECT_EQ(QApplication::focusWidget(), row.control.data());

    // Escape closes a sheet and sends nothing.
    click(row.control);
    ASSERT_TRUE(page_->sheet_open());
    posted_.clear();
    key_down(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(page_->sheet_open());
    EXPECT_TRUE(posted_.empty());
    // So does a click outside the card; a click inside it does not.
    click(row.control);
    ASSERT_TRUE(page_->sheet_open());
    QTest::mouseClick(inner().sheet->body(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(page_->sheet_open());
    QTest::mouseClick(inner().sheet->backdrop(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(page_->sheet_open());
    EXPECT_TRUE(posted_.empty());
}

TEST_F(SettingsPageViews, AnUnchangedRenderBuildsAndPaintsNothing) {
    const auto at = show_row_with<body::Switch>();
    ASSERT_TRUE(at);
    settle();
    const int refreshes = inner().refreshes;
    test_support::PaintCount paints(window());
    for (int tick = 0; tick < 20; ++tick) {
        render();
        page_->set_frame({0, 0, 640, 480});
        QApplication::processEvents();
        advance(1.0 / 60);
    }
    settle();
    EXPECT_EQ(inner().refreshes, refreshes);
    EXPECT_EQ(paints.count, 0);

    // A switch turned by its module keeps its card and moves its knob.
    const RowViews& row = row_at(*at);
    const QPointer<QWidget> card(inner().cards[at->card].card.data());
    const QPointer<QWidget> control = row.control;
    const auto key = std::get<body::Switch>(row.row.body).key;
    bool turned = false;
    for (auto& section : given(row.row.module).sections)
        for (auto& control_of : section.controls)
            if (auto* toggle = std::get_if<module::ui::control::Toggle>(&control_of))
                if (toggle->key == key && !turned) {
                    toggle->on = !toggle->on;
                    turned = true;
                }
    ASSERT_TRUE(turned);
    render();
    settle();
    EXPECT_EQ(inner().refreshes, refreshes + 1);
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(static_cast<QWidget*>(inner().cards[at->card].card.data()), card.data());
    ASSERT_EQ(row_at(*at).control.data(), control.data());
}

// The kinds' page at rest: the portrait breathes five times a second (its
// slow motion asks no more) on a widget of its own, and nothing else is
// painted again: not the views it stands on (the stage, the card, the
// page), nor any beside it; the page's edge fade is no mask over it.
TEST_F(SettingsPageViews, ThePortraitBreathesAloneAtItsOwnRate) {
    QImage drawn(96, 96, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::darkGreen);
    portraits::store("jelly", drawn);
    struct Forget {
        ~Forget() { portraits::clear(); }
    } forget;
    const auto at =
        show_row([](const Row& row) { return std::holds_alternative<body::Kinds>(row.body); });
    ASSERT_TRUE(at);
    ASSERT_TRUE(row_at(*at).kinds);
    const QWidget* portrait = &row_at(*at).kinds->stage()->portrait_view();
    ASSERT_TRUE(row_at(*at).kinds->stage()->breathing());
    settle();
    struct Paints final : QObject {
        std::map<const QWidget*, int> count;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                if (const auto* widget = qobject_cast<const QWidget*>(watched))
                    ++count[widget];
            return false;
        }
    } paints;
    QApplication::instance()->installEventFilter(&paints);
    for (int frame = 0; frame < 60; ++frame) {
        advance(1.0 / 60);
        QApplication::processEvents();
    }
    QApplication::instance()->removeEventFilter(&paints);
    EXPECT_GE(paints.count[portrait], 4);
    EXPECT_LE(paints.count[portrait], 6);
    for (const auto& [widget, count] : paints.count) {
        const QRect place(widget->mapTo(window(), QPoint(0, 0)), widget->size());
        if (widget->window() == window() && widget != portrait)
            ADD_FAILURE() << widget->metaObject()->className() << " " << place.x() << ","
                          << place.y() << " painted " << count << " times";
    }
}

TEST_F(SettingsPageViews, TheSelectionFallsBackWhenItsModuleGoes) {
    const Entry* services = find_entry(inner().entries, EntryId::of(Page::Services));
    ASSERT_TRUE(services);
    ASSERT_FALSE(services->shelves.empty());
    const std::string module = services->shelves.front().tiles.front().module;
    page_->select_module(module);
    settle();
    EXPECT_EQ(inner().selected, EntryId::of(Page::Services, module));
    EXPECT_TRUE(inner().back->isVisible());
    std::erase_if(givens_, [&](const Given& g) { return g.id == module; });
    render();
    settle();
    EXPECT_EQ(inner().selected, EntryId::of(Page::Services));
    EXPECT_EQ(inner().shown, EntryId::of(Page::Services));
    EXPECT_FALSE(inner().back->isVisible());

    // A page whose every module is gone gives way to the first listed page.
    page_->select(Page::Energy);
    settle();
    ASSERT_EQ(page_->selected(), Page::Energy);
    std::erase_if(givens_, [](const Given& g) {
        return std::any_of(g.sections.begin(), g.sections.end(),
                           [](const module::ui::Section& s) { return s.page == Page::Energy; });
    });
    render();
    settle();
    EXPECT_EQ(inner().selected, default_id(inner().entries));
    EXPECT_NE(page_->selected(), Page::Energy);
}

TEST_F(SettingsPageViews, BackFromAServicePaneLeadsToItsTile) {
    const Entry* services = find_entry(inner().entries, EntryId::of(Page::Services));
    ASSERT_TRUE(services);
    page_->select(Page::Services);
    settle();
    ASSERT_FALSE(inner().shelves.empty());
    auto* tile = inner().shelves.front().tiles.front().tile.data();
    const std::string module = inner().shelves.front().tiles.front().module;
    click(tile);
    EXPECT_EQ(inner().selected, EntryId::of(Page::Services, module));
    EXPECT_TRUE(page_->go_back());
    settle();
    EXPECT_EQ(inner().selected, EntryId::of(Page::Services));
    EXPECT_FALSE(page_->go_back());
}

// A click goes through the page to a tile and back without a focus ring:
// the click's focus lands on the page's scroller, which is not the keyboard.
// Return on a focused tile hands the keyboard on to the back button and back.
TEST_F(SettingsPageViews, OnlyTheKeyboardCarriesFocusThroughATileAndBack) {
    page_->select(Page::Services);
    settle();
    ASSERT_FALSE(inner().shelves.empty());
    const auto tile = inner().shelves.front().tiles.front().tile;
    click_routed(tile.data(), {30, 30});
    settle();
    ASSERT_NE(inner().selected, EntryId::of(Page::Services));
    ASSERT_TRUE(inner().back->isVisible());
    EXPECT_FALSE(inner().back->hasFocus());
    EXPECT_EQ(inner().back->flags().focused, 0);
    click_routed(inner().back, {20, 10});
    settle();
    ASSERT_EQ(inner().selected, EntryId::of(Page::Services));
    const auto again = inner().shelves.front().tiles.front().tile;
    EXPECT_FALSE(again->hasFocus());

    again->setFocus(Qt::TabFocusReason);
    key_down(again.data(), Qt::Key_Return);
    key_up(again.data(), Qt::Key_Return);
    settle();
    ASSERT_NE(inner().selected, EntryId::of(Page::Services));
    EXPECT_TRUE(inner().back->hasFocus());
    key_down(inner().back, Qt::Key_Return);
    key_up(inner().back, Qt::Key_Return);
    settle();
    EXPECT_TRUE(inner().shelves.front().tiles.front().tile->hasFocus());
}

TEST_F(SettingsPageViews, ATilesTurnOnButtonSwitchesItsServiceOn) {
    page_->select(Page::Services);
    settle();
    const Entry* services = find_entry(inner().entries, EntryId::of(Page::Services));
    ASSERT_TRUE(services);
    for (std::size_t s = 0; s < services->shelves.size(); ++s)
        for (std::size_t t = 0; t < services->shelves[s].tiles.size(); ++t) {
            const TileItem& item = services->shelves[s].tiles[t];
            const TileViews& views = inner().shelves.at(s).tiles.at(t);
            EXPECT_EQ(views.module, item.module);
            EXPECT_EQ(views.tile->turn_on_button() != nullptr, item.turn_on.has_value());
            if (!item.turn_on)
                continue;
            posted_.clear();
            click(views.tile->turn_on_button());
            ASSERT_EQ(posted_.size(), 1u);
            EXPECT_EQ(posted_[0].module, item.module);
            EXPECT_EQ(posted_[0].input, (module::Input{*item.turn_on, module::Toggle{true}}));
            // The tile itself stays where it is: the button took the click.
            EXPECT_EQ(inner().selected, EntryId::of(Page::Services));
            return;
        }
    FAIL() << "no service is off at a first start";
}

// "Saved." waits for the module to take the text; a refusal shows the
// module's own sentence instead.
TEST_F(SettingsPageViews, SavedShowsOnlyOnceTheModuleSaved) {
    const auto at = show_row([](const Row& row) {
        const auto* write = std::get_if<body::Write>(&row.body);
        return write != nullptr && !write->secret;
    });
    ASSERT_TRUE(at);
    const RowViews& row = row_at(*at);
    const auto write = std::get<body::Write>(row.row.body);
    const std::string module = row.row.module;
    type_into(box_at(*at), QStringLiteral("x"));
    page_->inner()->end_edit();
    settle();
    ASSERT_FALSE(posted_.empty());
    EXPECT_EQ(row_at(*at).note->text(), "");
    // The module takes it: its field now holds the text.
    bool set = false;
    for (auto& section : given(module).sections)
        for (auto& control : section.controls)
            if (auto* field = std::get_if<module::ui::control::Field>(&control))
                if (field->key == write.key) {
                    field->text = write.value + "x";
                    set = true;
                }
    ASSERT_TRUE(set);
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "Saved.");

    // A second commit the module refuses, telling why.
    type_into(box_at(*at), QStringLiteral("y"));
    page_->inner()->end_edit();
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "");
    given(module).problem = "That name is too long.";
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "That name is too long.");
}

// Written behind, "Saved." waits for the save that carries the text: none
// while it is on its way, the module's sentence when it failed (each time,
// the same sentence as before included), "Saved." once a save of the
// section holds.
TEST_F(SettingsPageViews, SavedWaitsForTheSaveThatCarriesTheText) {
    const auto at = show_row([](const Row& row) {
        const auto* write = std::get_if<body::Write>(&row.body);
        return write != nullptr && !write->secret;
    });
    ASSERT_TRUE(at);
    const auto write = std::get<body::Write>(row_at(*at).row.body);
    const std::string module = row_at(*at).row.module;
    const std::string refused = "A change could not be saved (no space left on device).";
    // The module takes the text, and its section's save number `asked` is
    // queued; the page hears how the saves up to `told` went.
    const auto module_takes = [&](const std::string& text, std::uint64_t asked) {
        for (auto& section : given(module).sections)
            for (auto& control : section.controls)
                if (auto* field = std::get_if<module::ui::control::Field>(&control))
                    if (field->key == write.key)
                        field->text = text;
        given(module).saves.asked = asked;
        render();
        settle();
    };
    const auto saves_come_back = [&](std::uint64_t told, std::optional<std::string> failure) {
        given(module).saves.told = told;
        given(module).saves.failure = failure;
        given(module).problem = failure ? std::optional(refused) : std::nullopt;
        render();
        settle();
    };
    const auto commit = [&](const QString& typed) {
        type_into(box_at(*at), typed);
        page_->inner()->end_edit();
        settle();
    };
    struct Step {
        const char* what;
        std::uint64_t told;
        std::optional<std::string> failure;
        const char* note;
    };
    // The first commit: an older save comes back first, then its own.
    commit(QStringLiteral("a"));
    module_takes(write.value + "a", 2);
    EXPECT_EQ(row_at(*at).note->text(), "") << "on its way";
    const Step first[] = {
        {"an older save held", 1, std::nullopt, ""},
        {"its own save held", 2, std::nullopt, "Saved."},
    };
    for (const Step& step : first) {
        SCOPED_TRACE(step.what);
        saves_come_back(step.told, step.failure);
        EXPECT_EQ(row_at(*at).note->text(), step.note);
    }
    // Two commits on a full disk: each says so, though the problem stays the same.
    struct Refused {
        const char* typed;
        const char* held;
        std::uint64_t asked;
    };
    for (const Refused& c : {Refused{"b", "ab", 3}, Refused{"c", "abc", 4}}) {
        SCOPED_TRACE(c.typed);
        commit(QString::fromLatin1(c.typed));
        module_takes(write.value + c.held, c.asked);
        EXPECT_EQ(row_at(*at).note->text(), "") << "on its way";
        saves_come_back(c.asked, "settings.json cannot be saved: full");
        EXPECT_EQ(row_at(*at).note->text(), refused);
    }
    // A retry that holds writes it: the note says so.
    saves_come_back(5, std::nullopt);
    EXPECT_EQ(row_at(*at).note->text(), "Saved.");
}

// "Saved." says what the file holds: a text its module tidies before
// keeping it gets the word once kept, though the box, which kept the
// keyboard after Return, still shows it as typed; the first key typed over
// it takes the word away, and Escape, putting the committed text back,
// brings it back.
TEST_F(SettingsPageViews, SavedShowsWhileTheBoxHoldsWhatWasKept) {
    using module::ui::Tidy;
    struct Case {
        const char* what;
        Tidy tidy;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"a name", Tidy::Name, "  Bob   Lee ", "Bob Lee"},
        {"an address", Tidy::Trim, "http://box:11434/\u00a0 ", "http://box:11434/"},
        {"kept as typed", Tidy::Verbatim, " x ", " x "},
    };
    for (std::uint32_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        Given& brain = given("brain");
        brain.sections.push_back(module::ui::Section{});
        module::ui::control::Field field{"Field", {}, "Type here", {}, {"tidied", i}, 0, 1};
        field.tidy = c.tidy;
        brain.sections.back().controls.push_back(field);
        brain.sections.back().page = Page::Mind;
        const std::size_t section = brain.sections.size() - 1;
        render();
        const auto at = show_row([i](const Row& row) {
            const auto* write = std::get_if<body::Write>(&row.body);
            return write != nullptr && write->key == module::ControlKey{"tidied", i};
        });
        ASSERT_TRUE(at);
        const auto note = [&] { return row_at(*at).note->text(); };

        type_into(box_at(*at), QString::fromUtf8(c.typed));
        posted_.clear();
        QTest::keyClick(box_at(*at).text_view(), Qt::Key_Return);
        ASSERT_EQ(posted_.size(), 1u);
        settle();
        EXPECT_EQ(note(), "") << "on its way";
        std::get<module::ui::control::Field>(given("brain").sections[section].controls[0]).text =
            c.kept;
        render();
        settle();
        EXPECT_EQ(note(), "Saved.");

        type_into(box_at(*at), QStringLiteral("z"));
        EXPECT_EQ(note(), "") << "the box no longer holds what was kept";
        QTest::keyClick(box_at(*at).text_view(), Qt::Key_Escape);
        EXPECT_EQ(note(), "Saved.") << "Escape puts the kept text back";
        page_->inner()->end_edit();
        given("brain").sections.pop_back();
        render();
    }
}

// Edit, clicked or pressed with Space, makes its module show a rewrite box
// in its row's place: the keyboard goes into the box, and no button of the
// card is drawn as the one Return would press (Return is the box's). The
// box's Return brings the row back with the keyboard on it.
TEST_F(SettingsPageViews, ABoxABrainButtonOpensTakesTheKeyboard) {
    namespace control = module::ui::control;
    const module::ControlKey edit{"mem_edit", 7};
    const module::ControlKey rewrite{"mem_item", 7};
    const auto listing = [&](bool editing) {
        module::ui::Section section;
        section.page = Page::Mind;
        if (editing) {
            section.controls.push_back(
                control::Field{"Rewriting", "Has a cat", "A memory", {}, rewrite, 0, 2});
        } else {
            section.controls.push_back(control::Say{"Has a cat"});
            section.controls.push_back(control::Button{{}, "Edit", {}, edit});
            section.controls.push_back(control::Button{{}, "Forget", {}, {"mem_forget", 7}});
        }
        section.controls.push_back(control::Say{"Erases every memory at once."});
        section.controls.push_back(control::Button{{}, "Forget everything", {}, {"forget", 0}});
        given("brain").sections.back() = section;
        render();
        settle();
    };
    const auto holds = [](const Row& row, const module::ControlKey& key) {
        return key_of(row.body) == key ||
               std::ranges::any_of(row.buttons, [&](const auto& b) { return b.first == key; });
    };
    // On the page shown, as the user sees it.
    const auto row_holding = [&](const module::ControlKey& key) -> std::optional<Found> {
        for (std::size_t c = 0; c < inner().cards.size(); ++c)
            for (std::size_t r = 0; r < inner().cards[c].rows.size(); ++r)
                if (holds(inner().cards[c].rows[r].row, key))
                    return Found{inner().selected, c, r};
        return std::nullopt;
    };
    const auto button_of = [&](const module::ControlKey& key) -> views::button::PebbleButton* {
        const auto at = row_holding(key);
        if (!at)
            return nullptr;
        const RowViews& row = row_at(*at);
        for (std::size_t i = 0; i < row.buttons.size(); ++i)
            if (row.row.buttons[i].first == key)
                return row.buttons[i];
        return nullptr;
    };
    given("brain").sections.push_back(module::ui::Section{});
    listing(false);
    ASSERT_TRUE(show_row([&](const Row& row) { return holds(row, edit); }));
    for (const bool by_keys : {false, true}) {
        SCOPED_TRACE(by_keys ? "Space" : "a click");
        listing(false);
        views::button::PebbleButton* edit_button = button_of(edit);
        ASSERT_NE(edit_button, nullptr);
        posted_.clear();
        if (by_keys) {
            edit_button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(edit_button, Qt::Key_Space);
        } else {
            click(edit_button);
        }
        ASSERT_EQ(posted_.size(), 1u);
        EXPECT_EQ(posted_[0].input, (module::Input{edit, module::Press{}}));
        listing(true);
        const auto at = row_holding(rewrite);
        ASSERT_TRUE(at);
        EXPECT_EQ(QApplication::focusWidget(), box_at(*at).text_view())
            << "the keyboard should be in the rewrite box";
        views::button::PebbleButton* forget = button_of({"forget", 0});
        ASSERT_NE(forget, nullptr);
        EXPECT_NE(forget->kind(), views::button::ButtonKind::Primary);

        // Return commits the rewrite and the module shows the memory again:
        // the keyboard stays on its row, on Edit.
        type_into(box_at(*at), QStringLiteral("!"));
        posted_.clear();
        QTest::keyClick(box_at(*at).text_view(), Qt::Key_Return);
        EXPECT_EQ(posted_.size(), 1u);
        listing(false);
        EXPECT_EQ(QApplication::focusWidget(), button_of(edit)) << "the keyboard stays on the row";
        page_->inner()->end_edit();
    }
}

// A key stays in its box, as bullets only, until the user leaves the box or
// the module has kept it: a key the module could not keep (no keyring) can
// be sent again once one runs, without pasting it again.
TEST_F(SettingsPageViews, AKeyTypedIntoASecretRowStaysUntilTheBoxIsLeftOrTheKeyKept) {
    // The brain's key row, shown once an API engine is chosen, and a field
    // beside it to go to.
    Given& brain = given("brain");
    brain.sections.push_back(module::ui::Section{});
    module::ui::control::Field key{"API key", {}, "Paste your key", {}, {"key", 0}, 0, 1};
    key.secret = true;
    brain.sections.back().controls.push_back(key);
    brain.sections.back().controls.push_back(
        module::ui::control::Field{"Model", "gpt", "A model", {}, {"model", 0}, 0, 1});
    brain.sections.back().page = Page::Mind;
    render();
    const auto at = show_row([](const Row& row) {
        const auto* write = std::get_if<body::Write>(&row.body);
        return write != nullptr && write->secret;
    });
    ASSERT_TRUE(at);
    auto field_of = [&]() -> module::ui::control::Field& {
        return std::get<module::ui::control::Field>(given("brain").sections.back().controls[0]);
    };
    auto model_box = [&]() -> design::views::text_box::TextBox& {
        const auto model = show_row([](const Row& row) {
            const auto* write = std::get_if<body::Write>(&row.body);
            return write != nullptr && write->key.id == "model";
        });
        EXPECT_TRUE(model);
        return box_at(*model);
    };

    // Committed and not kept (the module tells a problem): the key stays.
    type_into(box_at(*at), QStringLiteral("sk-test-123"));
    EXPECT_TRUE(box_at(*at).text_view()->toPlainText().indexOf("sk-test") < 0);
    posted_.clear();
    page_->inner()->end_edit();
    ASSERT_EQ(posted_.size(), 1u);
    EXPECT_EQ(posted_[0].input.value, module::Value(module::Text{"sk-test-123"}));
    given("brain").problem = "No keyring is running, so the key can't be kept.";
    render();
    settle();
    EXPECT_EQ(box_at(*at).text(), "sk-test-123");
    EXPECT_TRUE(box_at(*at).text_view()->toPlainText().indexOf("sk-test") < 0);

    // Another control takes the focus: the box forgets the key.
    type_into(model_box(), QStringLiteral("x"));
    EXPECT_EQ(box_at(*at).text(), "");

    // Kept by the module: the box forgets it at once.
    type_into(box_at(*at), QStringLiteral("sk-test-456"));
    page_->inner()->end_edit();
    render();
    settle();
    EXPECT_EQ(box_at(*at).text(), "sk-test-456");
    field_of().saves = 1;
    render();
    settle();
    EXPECT_EQ(box_at(*at).text(), "");
}

// A key saved over a saved key changes nothing the row shows but the
// module's count of stores: "Saved." waits for that count, and a failed
// store shows the module's own sentence.
TEST_F(SettingsPageViews, ResavingAKeyShowsSavedOnceTheModuleStoredIt) {
    Given& brain = given("brain");
    brain.sections.push_back(module::ui::Section{});
    module::ui::control::Field key{"API key", {}, "A key is saved", {}, {"key", 0}, 0, 1};
    key.secret = true;
    key.saves = 1;
    brain.sections.back().controls.push_back(key);
    brain.sections.back().page = Page::Mind;
    render();
    const auto at = show_row([](const Row& row) {
        const auto* write = std::get_if<body::Write>(&row.body);
        return write != nullptr && write->secret;
    });
    ASSERT_TRUE(at);
    auto field_of = [&]() -> module::ui::control::Field& {
        return std::get<module::ui::control::Field>(given("brain").sections.back().controls[0]);
    };
    type_into(box_at(*at), QStringLiteral("sk-same"));
    page_->inner()->end_edit();
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "");  // on its way to the keyring
    field_of().saves = 2;
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "Saved.");

    // A new key typed in the box is not the one kept.
    type_into(box_at(*at), QStringLiteral("sk-other"));
    EXPECT_EQ(row_at(*at).note->text(), "");
    page_->inner()->end_edit();
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "");
    given("brain").problem = "The key could not be saved: the keyring is locked.";
    render();
    settle();
    EXPECT_EQ(row_at(*at).note->text(), "The key could not be saved: the keyring is locked.");
}

// A list goes under its texts at its first layout: it leaves its settings
// row without being retired with it, so its view outlives the deletions
// that follow, and the next render reuses its card.
TEST_F(SettingsPageViews, AControlMovedUnderItsTextsLivesOn) {
    for (const auto& found : {show_row_with<body::Segments>(), show_row_with<body::Kinds>()}) {
        if (!found)
            continue;
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const RowViews& row = row_at(*found);
        EXPECT_TRUE(row.under);
        ASSERT_TRUE(row.control);
        const QPointer<QWidget> card(inner().cards[found->card].card.data());
        given(row.row.module).problem = "Something to show";
        render();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(static_cast<QWidget*>(inner().cards[found->card].card.data()), card.data())
            << "the card was rebuilt: its control had gone";
        EXPECT_TRUE(row_at(*found).control);
    }
}

// The window renders the settings while it shows another place (the
// conversation), so the page's first layout has no width and every control
// goes under its texts; shown at full width they go back beside them. The
// rows must keep their controls all along: a settings row handed another
// control retires the one it held, and a move that handed it none deleted
// the option lists' views under the page, which then updated the dead rows
// of a reused card (the crash on reopening the window after a
// conversation).
TEST_F(SettingsPageViews, AFirstRenderWithoutWidthKeepsEveryCardsControlsForTheNext) {
    const auto found = show_row_with<body::Kinds>();
    ASSERT_TRUE(found);
    // The pane built anew with no width.
    page_->set_frame({0, 0, 1, 480});
    page_->restring(*tr_);
    render();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QPointer<QWidget>> lists;
    std::vector<QPointer<QWidget>> cards;
    for (const CardViews& card : inner().cards) {
        cards.emplace_back(card.card.data());
        for (const RowViews& row : card.rows)
            if (row.kinds)
                lists.emplace_back(row.kinds->list().view());
    }
    ASSERT_FALSE(lists.empty());
    page_->set_frame({0, 0, 640, 480});
    inner().layout_pane();
    given(row_at(*found).row.module).problem = "Something to show";
    render();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(inner().cards.size(), cards.size());
    for (std::size_t c = 0; c < cards.size(); ++c)
        EXPECT_EQ(static_cast<QWidget*>(inner().cards[c].card.data()), cards[c].data())
            << "card " << c << " was rebuilt: its controls had gone";
    std::size_t l = 0;
    for (const CardViews& card : inner().cards)
        for (const RowViews& row : card.rows)
            if (row.kinds && l < lists.size()) {
                EXPECT_TRUE(lists[l]) << "list " << l << " lost its view";
                EXPECT_EQ(row.kinds->list().view(), lists[l].data());
                ++l;
            }
}

// Building a kinds row asks the renderer for every offered kind's portrait
// at once (an id no kind has is left out); updating it moves the stage to
// the chosen kind and asks for no list again.
TEST_F(SettingsPageViews, AKindsRowAsksForEveryOfferedPortraitOnce) {
    std::vector<std::vector<std::string>> asked;
    portraits::clear();  // none kept: every offered kind is asked for
    portraits::set_requester([&](const std::vector<std::string>& keys) { asked.push_back(keys); });
    struct Forget {
        ~Forget() { portraits::clear(); }
    } forget;
    Given& creature = given("creature");
    creature.sections.push_back(module::ui::Section{});
    creature.sections.back().controls.push_back(module::ui::control::Kinds{
        0,
        "Kind",
        {{"jelly", "Jelly", "Soft"}, {"zerov", "Zerov", "Calm"}, {"nobody", "Nobody", ""}},
        {"kind", 0}});
    creature.sections.back().page = Page::Looks;
    render();
    const auto at = show_row([](const Row& row) {
        const auto* kinds = std::get_if<body::Kinds>(&row.body);
        return kinds != nullptr && kinds->kinds.size() == 3;
    });
    ASSERT_TRUE(at);
    const std::vector<std::string> offered{"jelly", "zerov"};
    EXPECT_EQ(std::count(asked.begin(), asked.end(), offered), 1);
    ASSERT_TRUE(row_at(*at).kinds);
    EXPECT_EQ(row_at(*at).kinds->stage()->kind(), "jelly");

    std::get<module::ui::control::Kinds>(given("creature").sections.back().controls[0]).chosen = 1;
    render();
    settle();
    EXPECT_EQ(row_at(*at).kinds->stage()->kind(), "zerov");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), offered), 1);
}

TEST_F(SettingsPageViews, AFoldButtonOpensAndClosesItsGroup) {
    // A folded group of two switches after the creature's first controls.
    module::ui::control::Group group;
    group.title = "More about sounds";
    group.controls.push_back(
        module::ui::control::Toggle{"Chirps", std::nullopt, {"chirps", 0}, true});
    group.controls.push_back(
        module::ui::control::Toggle{"Purrs", std::nullopt, {"purrs", 0}, false});
    given("creature").sections.front().controls.push_back(group);
    render();
    const auto at = show_row_with<body::Fold>();
    ASSERT_TRUE(at);
    const std::uint8_t number = std::get<body::Fold>(row_at(*at).row.body).number;
    const auto members = [&] {
        std::vector<const RowViews*> out;
        for (const RowViews& row : inner().cards[at->card].rows)
            if (row.row.fold == number)
                out.push_back(&row);
        return out;
    };
    ASSERT_FALSE(members().empty());
    const double closed = inner().cards[at->card].card->frame().height();
    for (const RowViews* row : members())
        EXPECT_FALSE(row->head && row->head->isVisible());
    click(row_at(*at).control);
    settle();
    for (const RowViews* row : members()) {
        if (row->head) {
            EXPECT_TRUE(row->head->isVisible());
        }
    }
    EXPECT_GT(inner().cards[at->card].card->frame().height(), closed);
    click(row_at(*at).control);
    settle();
    EXPECT_EQ(inner().cards[at->card].card->frame().height(), closed);
}

TEST_F(SettingsPageViews, ANewLanguageRebuildsEveryTextAtTheNextRender) {
    page_->select(Page::Services);
    settle();
    const std::string english = inner().shelves.front().title->text();
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : modules_)
        tables.push_back(held->strings());
    i18n::Tr french(i18n::Lang::Fr, tables);
    french.name = "Olive";
    page_->restring(french);
    for (Given& one : givens_)
        for (const auto& held : modules_)
            if (held->id() == one.id)
                one.sections = held->settings(french);
    render();
    settle();
    EXPECT_EQ(page_->selected(), Page::Services);
    EXPECT_NE(inner().shelves.front().title->text(), english);
    EXPECT_FALSE(inner().shelves.empty());
    const Entry* services = find_entry(inner().entries, EntryId::of(Page::Services));
    ASSERT_TRUE(services);
    EXPECT_EQ(inner().shelves.front().title->text(), services->shelves.front().title);
    EXPECT_EQ(inner().title->text(), services->pane.title);
}

// Every control that chooses among options posts Choose with the picked
// index for its own module and key: segments and stated lists, the kinds'
// list and the theme swatches, each clicked on its second option.
TEST_F(SettingsPageViews, EveryOptionControlPostsTheIndexPicked) {
    namespace control = module::ui::control;
    Given& creature = given("creature");
    creature.sections.push_back(module::ui::Section{});
    module::ui::Section& section = creature.sections.back();
    section.page = Page::Looks;
    section.controls = {
        control::Pick{
            0, "Segments", {"One", "Two", "Three"}, std::nullopt, {"test_segments", 0}, 2},
        control::Options{
            0, "Stated", {{"One", "First", {}}, {"Two", {}, {}}}, {}, {"test_stated", 0}},
        control::Kinds{
            0, "Kinds", {{"jelly", "Jelly", ""}, {"zerov", "Zerov", ""}}, {"test_kinds", 0}},
        control::Pick{0, "Swatches", {"A", "B"}, std::nullopt, {"test_swatches", 0}, 3},
    };
    render();
    struct Case {
        const char* key;
        std::function<QWidget*(RowViews&)> second;
    };
    const Case cases[] = {
        {"test_segments", [](RowViews& r) { return r.list ? r.list->rows().at(1) : nullptr; }},
        {"test_stated", [](RowViews& r) { return r.list ? r.list->rows().at(1) : nullptr; }},
        {"test_kinds",
         [](RowViews& r) { return r.kinds ? r.kinds->list().rows().at(1) : nullptr; }},
        {"test_swatches",
         [](RowViews& r) -> QWidget* {
             auto* swatches = dynamic_cast<swatches::ThemeSwatches*>(r.control.data());
             return swatches ? swatches->items().at(1) : nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto at = show_row([&](const Row& row) {
            return row.label.size() > 0 && row.module == "creature" &&
                   row.shape().find(c.key) != std::string::npos;
        });
        ASSERT_TRUE(at);
        settle();
        QWidget* second = c.second(row_at(*at));
        ASSERT_TRUE(second);
        posted_.clear();
        click(second);
        QApplication::processEvents();
        ASSERT_EQ(posted_.size(), 1u);
        EXPECT_EQ(posted_[0].module, "creature");
        EXPECT_EQ(posted_[0].input.key, (module::ControlKey{c.key, 0}));
        EXPECT_EQ(posted_[0].input.value, module::Value(module::Choose{1}));
    }
}

}  // namespace
}  // namespace quenlo::ui::settings_page
