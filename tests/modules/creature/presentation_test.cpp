/*
 * Checks what the creature's look puts on show, its menu and its settings page, for given stored
 * settings, offered kinds, environment variables and language. Each test sets the bench's record
 * directly, asks for the menu or the sections, and inspects the plain data that comes back. Many
 * controls are found by their position, so a row added or left out shifts the indices used here.
 * Several tests check what is shown when a stored value cannot be used as it stands, because its
 * kind is not offered, its word is unknown or a variable overrides it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/log.hpp"
#include "fixture.hpp"

namespace quenlo::modules::creature {
namespace {

using testing::Bench;
namespace menu = module::ui::menu;
namespace control = module::ui::control;
using module::ui::MenuItem;
using module::ui::MenuKind;
using module::ui::Page;
using module::ui::Section;

// The pointers lead into the caller's vector, so that vector must be a named object that outlives
// them. A menu passed as a temporary would leave them dangling. One key may belong to several
// items, which come back in menu order.
std::vector<const MenuItem*> items_of(const std::vector<MenuItem>& items, std::string_view key) {
    std::vector<const MenuItem*> out;
    for (const MenuItem& item : items) {
        if (item.key.id == key)
            out.push_back(&item);
    }
    return out;
}

std::size_t gaps_in(const std::vector<MenuItem>& items) {
    return static_cast<std::size_t>(std::count_if(
        items.begin(), items.end(),
        [](const MenuItem& item) { return std::holds_alternative<menu::Gap>(item.kind); }));
}

TEST(LookMenu, AllKindsOffered) {
    Bench bench;
    bench.look->prefs.kind = "zerov";
    // Variant 3 of zerov is stored by its key, and the menu must turn that key back into the index
    // 3 for its swatches.
    bench.look->prefs.variants["zerov"] = std::string(kinds::zerov.variants[3].key);
    const auto items = bench.look->menu(*bench.tr);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), (MenuItem{"Edit the pocket",
                                       menu::Press{},
                                       module::ui::Glyph{0, 36},
                                       {"pocket_edit_mode", 0},
                                       3}));
    const auto kind_items = items_of(items, "kind");
    ASSERT_EQ(kind_items.size(), 5u);
    const std::vector<std::string> names{"Jelly", "Verazuv", "Zerov", "Zuvur", "Vuvev"};
    // Given in menu order, not in numeric order: Vuvev comes last but has 42.
    const std::vector<std::uint8_t> icons{40, 41, 43, 44, 42};
    for (std::size_t i = 0; i < kind_items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kind_items[i]->label, names[i]);
        // The first value says whether the item is selected and the second is its index. Only i =
        // 2, Zerov, is selected, while the indices run from 0 to 4.
        EXPECT_EQ(kind_items[i]->kind, (MenuKind{menu::Choose{i == 2, i}}));
        EXPECT_EQ(kind_items[i]->glyph, (module::ui::Glyph{0, icons[i]}));
        EXPECT_EQ(kind_items[i]->place, 6);
    }
    const auto theme = items_of(items, "theme");
    // One key, two items: a heading note, then a single item that holds all the swatches.
    ASSERT_EQ(theme.size(), 2u);
    EXPECT_EQ(theme[0]->kind, MenuKind{menu::Note{}});
    EXPECT_EQ(theme[1]->kind, (MenuKind{menu::Swatches{"zerov", 3}}));
    EXPECT_EQ(theme[1]->label, "Colour");
    const auto screenshots = items_of(items, "in_screenshots");
    ASSERT_EQ(screenshots.size(), 1u);
    // The switch says "visible", the opposite of the stored `shielded`. A default record is not
    // shielded, so it is on; the next test sets `shielded` and expects it off.
    EXPECT_EQ(screenshots[0]->kind, MenuKind{menu::Switch{true}});
    EXPECT_EQ(screenshots[0]->glyph, (module::ui::Glyph{16, 0}));
    EXPECT_EQ(screenshots[0]->place, 4);
    EXPECT_EQ(gaps_in(items), 2u) << "one after the kinds, one after the colours";
}

TEST(LookMenu, OnlyJellyGivesNoKindItems) {
    Bench bench;
    // Leaves jelly alone on offer. A choice of one is no choice, so the kind items go, and the gap
    // that would follow them goes too.
    bench.missing = {"verazuv", "vuvev", "zerov", "zuvur"};
    bench.look->prefs.kind = "zerov";  // not offered: jelly is shown
    bench.look->prefs.shielded = true;
    const auto items = bench.look->menu(*bench.tr);
    EXPECT_TRUE(items_of(items, "kind").empty());
    const auto theme = items_of(items, "theme");
    ASSERT_EQ(theme.size(), 2u);
    // The stored zerov is not offered, so the colours shown are jelly's, with its default theme at
    // index 0.
    EXPECT_EQ(theme[1]->kind, (MenuKind{menu::Swatches{"jelly", 0}}));
    EXPECT_EQ(items_of(items, "in_screenshots")[0]->kind, MenuKind{menu::Switch{false}});
    EXPECT_EQ(gaps_in(items), 1u) << "no gap after kind items that are not there";
}

TEST(LookMenu, MarksTheStandardSizeNearest) {
    struct Case {
        double size;
        std::optional<std::string> variable;
        std::optional<std::size_t> marked;
    };
    // A size is marked only when it lies very close to a standard one: 1.305 is near enough to
    // 1.3, but 1.29 is not. A value in QUENLO_SIZE counts in place of the stored one, so "0.8"
    // marks row 1 though 1.1 is stored, and "2.5" marks nothing though 0.6 is a standard size.
    const std::vector<Case> cases{{1.0, std::nullopt, 2},    {1.29, std::nullopt, std::nullopt},
                                  {1.305, std::nullopt, 3},  {0.2, std::nullopt, std::nullopt},
                                  {1.7, std::nullopt, 4},    {1.1, "0.8", 1},
                                  {0.6, "2.5", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Bench bench(std::nullopt, testing::variable("QUENLO_SIZE", c.variable));
        bench.look->prefs.size = c.size;
        const auto menu_items = bench.look->menu(*bench.tr);  // the pointers below point into it
        const auto sizes = items_of(menu_items, "size");
        // A heading note and five sizes. The note takes position 0, so the size at position i has
        // the index i - 1.
        ASSERT_EQ(sizes.size(), 6u);
        EXPECT_EQ(sizes[0]->kind, MenuKind{menu::Note{}});
        std::optional<std::size_t> marked;
        for (std::size_t i = 1; i < sizes.size(); ++i) {
            const auto& choose = std::get<menu::Choose>(sizes[i]->kind);
            EXPECT_EQ(choose.index, i - 1);
            if (choose.selected)
                marked = i - 1;
        }
        EXPECT_EQ(marked, c.marked);
    }
}

// Returns a reference into `sections`. Callers that pass the result of `settings` directly must
// copy the section, as the tests here do with `const Section`, because the temporary vector is
// gone at the end of that statement. A missing page throws, which fails the test.
const Section& on_page(const std::vector<Section>& sections, Page page) {
    for (const Section& section : sections) {
        if (section.page == page)
            return section;
    }
    throw std::logic_error("no section on that page");
}

// Both steps are checked: an index past the end and a control of another type each throw, which
// fails the test instead of reading the wrong thing. The reference points into the section, so the
// section has to outlive it.
template <class T>
const T& control_at(const Section& section, std::size_t index) {
    return std::get<T>(section.controls.at(index));
}

TEST(LookSettings, ElevenSectionsInTheirOrder) {
    Bench bench;
    const auto sections = bench.look->settings(*bench.tr);
    const std::vector<Page> pages{Page::Looks,   Page::Character, Page::Hiding,   Page::Layout,
                                  Page::Pockets, Page::Shortcut,  Page::Captures, Page::Language,
                                  Page::Startup, Page::Energy,    Page::About};
    // Has to hold before the loop, which indexes `sections` by the length of `pages`.
    ASSERT_EQ(sections.size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[i].page, pages[i]);
        EXPECT_TRUE(sections[i].bubbles.empty());
        EXPECT_FALSE(sections[i].note);
        EXPECT_FALSE(sections[i].anchor);
        for (const auto& control : sections[i].all_controls()) {
            std::visit(
                [](const auto& c) {
                    // Some controls have no key, and this compiles the check only for those that
                    // do. A look's control stands alone under its key, so its item is 0.
                    if constexpr (requires { c.key; }) {
                        EXPECT_EQ(c.key.item, 0u);
                    }
                },
                static_cast<const module::ui::ControlVariant&>(control.get()));
        }
    }
    // Positions 3, 4 and 5 are Layout, Pockets and Shortcut. Each holds just one code-drawn
    // control, numbered 0, 1 and 2 in that order.
    for (std::uint8_t pane = 0; pane < 3; ++pane) {
        SCOPED_TRACE(int(pane));
        ASSERT_EQ(sections[3 + pane].controls.size(), 1u);
        EXPECT_EQ(control_at<control::Code>(sections[3 + pane], 0).code, pane);
    }
    EXPECT_EQ(control_at<control::Say>(sections[10], 0).text,
              "Version " + std::string(quenlo::log::version()) + ".");
    EXPECT_EQ(control_at<control::Press>(sections[10], 1).key.id, "welcome_again");
    EXPECT_EQ(control_at<control::Mark>(sections[6], 0), (control::Mark{"jelly", 0}));
}

TEST(LookSettings, AStoredNameEditedByHandIsUsedAndShownTidied) {
    // NUL, a colour escape and a page of letters, as a hand edit could leave them.
    Bench bench(R"({"creature": {"name": "Ol\u0000ive\u001b[31m )" + std::string(200, 'x') +
                R"("}})");
    // The name goes to the host with the setup, so the look has to be started before there is one
    // to inspect.
    bench.look->start(*bench.host);
    // The NUL goes without a trace, joining "Ol" and "ive". The colour escape goes too, but the
    // space after it stays. "Olive " takes 6 characters, so the letters fill the remaining
    // `name_limit` - 6.
    const std::string tidied = "Olive " + std::string(module::Setup::name_limit - 6, 'x');
    ASSERT_FALSE(bench.host->setups.empty());
    EXPECT_EQ(bench.host->setups.back().name, tidied);
    const Section looks = on_page(bench.look->settings(*bench.tr), Page::Looks);
    // Found by its key, since the field's position depends on whether a picker of kinds stands
    // before it.
    const auto field =
        std::find_if(looks.controls.begin(), looks.controls.end(), [](const auto& c) {
            const auto* f = std::get_if<control::Field>(&c);
            return f && f->key.id == "name";
        });
    ASSERT_NE(field, looks.controls.end());
    EXPECT_EQ(std::get<control::Field>(*field).text, tidied);
}

TEST(LookSettings, LooksFollowTheOfferedKinds) {
    Bench bench;
    bench.missing = {"verazuv", "vuvev", "zerov", "zuvur"};
    const Section looks = on_page(bench.look->settings(*bench.tr), Page::Looks);
    // With a single kind there is no picker, so the name field moves up to position 0 and the
    // theme to 1.
    const auto& name = control_at<control::Field>(looks, 0);
    EXPECT_EQ(name.hint, "Quenlo");
    EXPECT_EQ(name.key.id, "name");
    EXPECT_EQ(name.limit, module::Setup::name_limit);
    const auto& theme = control_at<control::Pick>(looks, 1);
    EXPECT_EQ(theme.style, 3);
    EXPECT_EQ(theme.options,
              (std::vector<std::string>{"Periwinkle", "Matcha", "Apricot", "Midnight"}));
    EXPECT_EQ(theme.chosen, std::size_t{0});

    Bench missing_jelly;
    missing_jelly.missing = {"jelly"};
    const Section fallback = on_page(missing_jelly.look->settings(*missing_jelly.tr), Page::Looks);
    const auto& picker = control_at<control::Kinds>(fallback, 0);
    EXPECT_EQ(picker.kinds.size(), 4u);
    EXPECT_EQ(picker.kinds[0], (module::ui::KindOption{"verazuv", "Verazuv", "Shy and clumsy"}));
    // The default record stores jelly, which is the missing kind here. The picker offers the other
    // four and marks none of them as chosen.
    EXPECT_FALSE(picker.chosen);
}

TEST(LookSettings, SizeRowShowsTheOverride) {
    struct Case {
        double size;
        std::optional<std::string> variable;
        std::optional<std::size_t> chosen;
        std::optional<std::string> about;
    };
    for (const Case& c :
         {Case{1.1, std::nullopt, std::nullopt, std::nullopt},
          Case{1.0, "0.8", 1, "QUENLO_SIZE is set: it decides the size until it is removed."}}) {
        SCOPED_TRACE(c.size);
        Bench bench(std::nullopt, testing::variable("QUENLO_SIZE", c.variable));
        bench.look->prefs.size = c.size;
        const Section looks = on_page(bench.look->settings(*bench.tr), Page::Looks);
        // All kinds are offered here, so the picker takes position 0 and the size row sits at 3.
        const auto& size = control_at<control::Pick>(looks, 3);
        EXPECT_EQ(size.key.id, "size");
        EXPECT_EQ(size.style, 1);
        // The row shows the size in force: with "0.8" set it marks row 1, though the stored 1.0
        // would be row 2. The note under it explains why.
        EXPECT_EQ(size.chosen, c.chosen);
        EXPECT_EQ(size.about, c.about);
    }
}

TEST(LookSettings, CharacterRowsFollowTheWayOfTelling) {
    struct Case {
        std::string_view what;
        std::optional<std::string> tell;
        std::string glances, talk;
        std::size_t tell_row;
        bool talk_row;
    };
    // The first two rows store no `tell` and derive it from glances and talk. The third stores a
    // bubble, which wins over glances "off", from which "never" would be derived. The talk row
    // appears only with a bubble, so the section has four controls there and three otherwise.
    for (const Case& c : {Case{"derived never", std::nullopt, "off", "often", 2, false},
                          Case{"derived pill", std::nullopt, "quiet", "never", 1, false},
                          Case{"stored bubble", "bubble", "off", "often", 0, true}}) {
        SCOPED_TRACE(c.what);
        Bench bench;
        bench.look->prefs.tell = c.tell;
        bench.look->prefs.glances = c.glances;
        bench.look->prefs.talk = c.talk;
        const Section character = on_page(bench.look->settings(*bench.tr), Page::Character);
        ASSERT_EQ(character.controls.size(), c.talk_row ? 4u : 3u);
        const auto& tell = control_at<control::Pick>(character, 2);
        // The middle option is the pill of the record, shown under the label "Pebble".
        EXPECT_EQ(tell.options, (std::vector<std::string>{"Bubble", "Pebble", "Never"}));
        EXPECT_EQ(tell.chosen, c.tell_row);
        if (c.talk_row) {
            const auto& talk = control_at<control::Pick>(character, 3);
            EXPECT_EQ(talk.chosen, std::size_t{2});
            EXPECT_EQ(talk.about, bench.tr->with("creature.talk_about.often"));
        }
    }
    Bench bench;
    bench.look->prefs.pointer_play = "off";
    const Section character = on_page(bench.look->settings(*bench.tr), Page::Character);
    EXPECT_EQ(control_at<control::Pick>(character, 1).about, "Quenlo leaves the pointer alone.");
}

TEST(LookSettings, HidingAboutTextsFollowTheWay) {
    for (const std::string how : {"whole", "peek"}) {
        SCOPED_TRACE(how);
        Bench bench;
        bench.look->prefs.hide_how = how;
        bench.look->prefs.hide_for = "until_called";
        const Section hiding = on_page(bench.look->settings(*bench.tr), Page::Hiding);
        const auto& hide_how = control_at<control::Pick>(hiding, 0);
        const auto& hide_for = control_at<control::Pick>(hiding, 1);
        EXPECT_EQ(hide_for.chosen, std::size_t{2});
        // The explaining text moves with the way of hiding. Hidden whole, it stands under the
        // first row; when something still peeks out, it stands under the second and says how to
        // call the creature back.
        if (how == "whole") {
            EXPECT_EQ(hide_how.chosen, std::size_t{1});
            EXPECT_TRUE(hide_how.about);
            EXPECT_FALSE(hide_for.about);
        } else {
            EXPECT_EQ(hide_how.chosen, std::size_t{0});
            EXPECT_FALSE(hide_how.about);
            EXPECT_EQ(hide_for.about, "Click what peeks out to call it back.");
        }
    }
}

TEST(LookSettings, MenuBarSwitchSaysWhenTheDesktopShowsNoTrayIcons) {
    struct Case {
        bool tray;
        std::string_view about;
    };
    const Case cases[] = {
        {true, "An icon in the desktop’s panel to find Quenlo. Without it: right click Quenlo."},
        {false,
         "This desktop shows no panel icons, so the icon cannot appear. To find Quenlo: right "
         "click Quenlo, or press the pocket’s keyboard shortcut."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tray);
        Bench bench;
        // Has to be set before `start`, since the text under the switch is expected to follow what
        // the host offers.
        bench.host->tray = c.tray;
        bench.look->start(*bench.host);
        const Section startup = on_page(bench.look->settings(*bench.tr), Page::Startup);
        const auto& menu_bar = control_at<control::Toggle>(startup, 0);
        EXPECT_EQ(menu_bar.key, (module::ControlKey{"menu_bar", 0}));
        EXPECT_EQ(menu_bar.about, c.about);
    }
}

TEST(LookSettings, LanguageRows) {
    struct Case {
        i18n::Lang lang;
        std::string stored_lang, address;
        std::optional<std::string> variable;
        std::size_t lang_chosen;
        std::optional<std::size_t> address_chosen;  // none: no address row
    };
    // The stored word picks the row after case and outer spaces are dropped, so " EN " is row 1.
    // An unknown word falls back to row 0: "de" shows as the system's language and "toi" as "tu".
    // The variable changes only the note; with "fr" set, the row still shows the stored English.
    // In English there is no address row.
    const std::vector<Case> cases{
        {i18n::Lang::En, "fr", "vous", std::nullopt, 2, std::nullopt},
        {i18n::Lang::Fr, "system", "TU", std::nullopt, 0, 0},
        {i18n::Lang::Fr, "de", "toi", std::nullopt, 0, 0},
        {i18n::Lang::Fr, " EN ", " vous", "fr", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored_lang + " " + c.address);
        Bench bench(std::nullopt, testing::variable("QUENLO_LANG", c.variable), c.lang);
        bench.look->prefs.lang = c.stored_lang;
        bench.look->prefs.address = c.address;
        const Section language = on_page(bench.look->settings(*bench.tr), Page::Language);
        const auto& lang = control_at<control::Pick>(language, 0);
        EXPECT_EQ(lang.chosen, c.lang_chosen);
        EXPECT_EQ(lang.about,
                  bench.tr->with(c.variable ? "creature.lang_env" : "creature.lang_about"));
        ASSERT_EQ(language.controls.size(), c.address_chosen ? 2u : 1u);
        if (c.address_chosen) {
            const auto& address = control_at<control::Pick>(language, 1);
            EXPECT_EQ(address.style, 2);
            EXPECT_EQ(address.chosen, c.address_chosen);
            EXPECT_EQ(address.options,
                      (std::vector<std::string>{"Quenlo dit tu", "Quenlo dit vous"}));
            EXPECT_FALSE(address.about);
        }
    }
}

TEST(LookSettings, QualityRowShowsTheStoredChoiceWithTheOverridesNote) {
    // Unlike the size row, this one keeps showing the stored choice, battery at row 0, while the
    // variable decides what `setup` uses. Both halves are checked, because a row that followed the
    // variable would hide what applies once it is removed.
    Bench bench(std::nullopt, {{"QUENLO_QUALITY", "effects"}});
    bench.look->prefs.quality = "battery";
    const Section energy = on_page(bench.look->settings(*bench.tr), Page::Energy);
    const auto& quality = control_at<control::Pick>(energy, 0);
    EXPECT_EQ(quality.chosen, std::size_t{0});
    EXPECT_EQ(quality.about, "QUENLO_QUALITY is set: it decides the quality until it is removed.");
    EXPECT_EQ(bench.look->setup().quality, render::Quality::Effects);

    Bench plain;
    // An unknown word is shown as Balanced, row 1, together with that row's own description.
    plain.look->prefs.quality = "turbo";
    const Section shown_energy = on_page(plain.look->settings(*plain.tr), Page::Energy);
    const auto& shown = control_at<control::Pick>(shown_energy, 0);
    EXPECT_EQ(shown.chosen, std::size_t{1});
    EXPECT_EQ(shown.about, "Balanced: Quenlo in full, idle effects at a calm rate.");
}

}  // namespace
}  // namespace quenlo::modules::creature
