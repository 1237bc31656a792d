// The detail window's plain rules: places, and the side navigation's lines,
// selection, steps and picks.
#include "ui/detail/flow.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenlo::ui::detail::flow {
namespace {

using design::icons::Icon;

// Casts the number without a range check, so the table below can also pass values no place has,
// such as 24 and 200.
Place byte(std::uint8_t b) {
    return static_cast<Place>(b);
}

// One request byte with the place it makes current and the settings page it opens, if it names
// one.
struct ResolveCase {
    std::uint8_t asked;
    Resolved got;
};
class Resolving : public testing::TestWithParam<ResolveCase> {};

TEST_P(Resolving, ARequestMakesTalkSettingsOrWelcomeCurrent) {
    EXPECT_EQ(resolve(byte(GetParam().asked)), GetParam().got);
}

// Bytes 1, 5 and 21 name a page, so they give the settings together with that page. 0 and 22 both
// give the conversation, while 23 gives the settings with no page chosen.
INSTANTIATE_TEST_SUITE_P(Bytes, Resolving,
                         testing::Values(ResolveCase{0, {Place::Conversation, std::nullopt}},
                                         ResolveCase{1, {Place::Settings, Page::Looks}},
                                         ResolveCase{5, {Place::Settings, Page::Layout}},
                                         ResolveCase{21, {Place::Settings, Page::Licences}},
                                         ResolveCase{22, {Place::Conversation, std::nullopt}},
                                         ResolveCase{23, {Place::Settings, std::nullopt}},
                                         ResolveCase{25, {Place::Welcome, std::nullopt}},
                                         // No place has these: the settings show.
                                         ResolveCase{24, {Place::Settings, std::nullopt}},
                                         ResolveCase{200, {Place::Settings, std::nullopt}}));

TEST(Places, TheCurrentPlaceStaysOnlyWhileOffered) {
    const std::vector<Place> both{Place::Conversation, Place::Settings};
    const std::vector<Place> welcome{Place::Welcome};
    EXPECT_EQ(kept_place(both, Place::Settings), Place::Settings);
    // The settings are not offered here, so the first place on offer takes over. The check after
    // it tells first from last: with both offered and Welcome current, Conversation wins.
    EXPECT_EQ(kept_place(welcome, Place::Settings), Place::Welcome);
    EXPECT_EQ(kept_place(both, Place::Welcome), Place::Conversation);
    // With nothing offered the answer is Settings, even though Conversation was current.
    EXPECT_EQ(kept_place({}, Place::Conversation), Place::Settings);
}

TEST(Places, TheNavigationShowsWithTheSettingsOutsideTheWelcome) {
    const std::vector<Place> settings{Place::Settings};
    const std::vector<Place> welcome{Place::Welcome};
    // Two conditions have to hold together: the settings are among the offered places and they are
    // the current one. Each of the three false cases breaks at least one, and the last has
    // Settings current but not offered.
    EXPECT_TRUE(nav_shows(settings, Place::Settings));
    EXPECT_FALSE(nav_shows(settings, Place::Welcome));
    EXPECT_FALSE(nav_shows(welcome, Place::Welcome));
    EXPECT_FALSE(nav_shows(welcome, Place::Settings));
}

TEST(Groups, EveryPageBelongsToItsGroupAndTwoPagesToAnother) {
    // Pairs of page number and group number, taken at the edges of the groups: 1 and 4 both fall
    // in group 1, 5 already in group 2, and 16 to 21 in group 6. A page inserted in the middle
    // shifts these numbers.
    const std::vector<std::pair<int, int>> table{{0, 0},  {1, 1},  {4, 1},  {5, 2},
                                                 {7, 2},  {8, 3},  {9, 4},  {12, 4},
                                                 {13, 5}, {15, 5}, {16, 6}, {21, 6}};
    for (const auto& [page, group] : table) {
        EXPECT_EQ(group_of(static_cast<Page>(page)), group) << page;
    }
    EXPECT_EQ(alias(Page::Memories), Page::Memory);
    EXPECT_EQ(alias(Page::Licences), Page::About);
    EXPECT_EQ(alias(Page::Captures), Page::Captures);
}

// The habitat's kind counts for group 1 alone; group 0 gets the chat icon whatever the kind is.
TEST(Groups, TheCreatureGroupShowsTheHabitatsKind) {
    EXPECT_EQ(icon(0, "jelly"), Icon::Chat);
    EXPECT_EQ(icon(1, "jelly"), Icon::Quenlo);
    EXPECT_EQ(icon(1, "verazuv"), Icon::Verazuv);
    EXPECT_EQ(icon(1, "vuvev"), Icon::Vuvev);
    EXPECT_EQ(icon(1, "zerov"), Icon::Zerov);
    EXPECT_EQ(icon(1, "zuvur"), Icon::Zuvur);
    // Kinds are matched case-sensitively, so the upper-case spelling gets the same fallback as the
    // unknown "jelly".
    EXPECT_EQ(icon(1, "ZUVUR"), Icon::Quenlo);
    EXPECT_EQ(icon(2, ""), Icon::Pocket);
    EXPECT_EQ(icon(3, ""), Icon::Services);
    EXPECT_EQ(icon(4, ""), Icon::Processor);
    EXPECT_EQ(icon(5, ""), Icon::Privacy);
    EXPECT_EQ(icon(6, ""), Icon::Settings);
    // No page belongs to a group 9; such a number falls back to the settings icon.
    EXPECT_EQ(icon(9, ""), Icon::Settings);
}

class Navigation : public testing::Test {
  protected:
    // Groups 2 and 5 are absent, so a group's number is not its index: group 3 stands at index 2.
    // Groups 0 and 3 hold one page each, the case in which a group does not open. Memories,
    // Licences and Captures are not listed at all, which the alias and fallback cases below depend
    // on.
    std::vector<NavGroup> groups{
        {{Page::Talk}, 0},
        {{Page::Looks, Page::Character, Page::Reactions, Page::Hiding}, 1},
        {{Page::Services}, 3},
        {{Page::Mind, Page::Memory, Page::Conversations}, 4},
        {{Page::Language, Page::About}, 6},
    };
};

TEST_F(Navigation, TheSelectedPagesGroupOpensIntoItsPages) {
    // Five group rows plus the four pages of group 1 make nine lines. The open group keeps its own
    // row, and its pages follow directly under it.
    const std::vector<Line> want{Line::group(0),
                                 Line::group(1),
                                 Line::page(Page::Looks),
                                 Line::page(Page::Character),
                                 Line::page(Page::Reactions),
                                 Line::page(Page::Hiding),
                                 Line::group(3),
                                 Line::group(4),
                                 Line::group(6)};
    EXPECT_EQ(lines(groups, Page::Character), want);
    EXPECT_EQ(selected(groups, Page::Character), Line::page(Page::Character));
}

TEST_F(Navigation, AOnePageGroupStaysClosedAndIsSelectedItself) {
    EXPECT_EQ(lines(groups, Page::Services),
              (std::vector<Line>{Line::group(0), Line::group(1), Line::group(3), Line::group(4),
                                 Line::group(6)}));
    EXPECT_EQ(selected(groups, Page::Services), Line::group(3));
    EXPECT_EQ(selected(groups, Page::Talk), Line::group(0));
    // With no page selected no group opens, which leaves one line per group.
    EXPECT_EQ(lines(groups, std::nullopt).size(), groups.size());
}

TEST_F(Navigation, MemoriesAndLicencesShowTheirNeighbourSelected) {
    EXPECT_EQ(selected(groups, Page::Memories), Line::page(Page::Memory));
    EXPECT_EQ(selected(groups, Page::Licences), Line::page(Page::About));
    // A group the groups lack is selected as its group line.
    EXPECT_EQ(selected(groups, Page::Captures), Line::group(5));
}

struct StepCase {
    std::optional<Page> from;
    int by;
    std::optional<Page> picks;
};
// Takes the parameter through WithParamInterface because Navigation already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class Stepping : public Navigation, public testing::WithParamInterface<StepCase> {};

TEST_P(Stepping, ArrowsMoveThroughEveryPageHeldAtTheEnds) {
    EXPECT_EQ(step(groups, GetParam().from, GetParam().by), GetParam().picks);
}

// Steps run over the pages of all groups in one row, so Hiding leads on to Services across the
// missing group 2. Memories counts as Memory, which makes Conversations the next page. With no
// page to start from, nothing is picked.
INSTANTIATE_TEST_SUITE_P(
    Arrows, Stepping,
    testing::Values(StepCase{Page::Character, 1, Page::Reactions},
                    StepCase{Page::Character, -1, Page::Looks},
                    StepCase{Page::Looks, -1, Page::Talk},
                    StepCase{Page::Hiding, 1, Page::Services},
                    StepCase{Page::Talk, -1, std::nullopt},     // the first: nothing
                    StepCase{Page::About, 1, std::nullopt},     // the last: nothing
                    StepCase{Page::Licences, 1, std::nullopt},  // as About
                    StepCase{Page::Licences, -1, Page::Language},
                    StepCase{Page::Memories, 1, Page::Conversations},
                    StepCase{Page::Captures, 1, Page::Talk},  // not listed: the first
                    StepCase{std::nullopt, 1, std::nullopt}));

// From the row the keyboard is on, which Tab may have taken away from the
// selected one: the next row that way, the open group's own row passed over.
TEST_F(Navigation, ArrowsStepFromTheFocusedRow) {
    struct Case {
        const char* what;
        Page selected;
        Line from;
        int by;
        std::optional<Line> reaches;
    };
    // With Character selected the rows are group 0, group 1, Looks, Character, Reactions, Hiding,
    // then groups 3, 4 and 6. Up from Looks therefore skips group 1 and reaches group 0, while up
    // from group 3 reaches Hiding. Mind has no row while group 4 is closed, so a step from it
    // reaches nothing.
    const std::vector<Case> cases{
        {"the selected page, down", Page::Character, Line::page(Page::Character), 1,
         Line::page(Page::Reactions)},
        {"the selected page, up", Page::Character, Line::page(Page::Character), -1,
         Line::page(Page::Looks)},
        {"over the open group's row", Page::Character, Line::page(Page::Looks), -1, Line::group(0)},
        {"from the open group's row", Page::Character, Line::group(1), 1, Line::page(Page::Looks)},
        {"a closed group below the open one", Page::Character, Line::group(4), 1, Line::group(6)},
        {"a closed group, up", Page::Character, Line::group(4), -1, Line::group(3)},
        {"up into the open group's last page", Page::Character, Line::group(3), -1,
         Line::page(Page::Hiding)},
        {"no group open", Page::Services, Line::group(4), -1, Line::group(3)},
        {"the first row", Page::Character, Line::group(0), -1, std::nullopt},
        {"the last row", Page::Character, Line::group(6), 1, std::nullopt},
        {"a row not shown", Page::Character, Line::page(Page::Mind), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step_line(groups, c.selected, c.from, c.by), c.reaches) << c.what;
    }
}

// Up from a group's first page lands on the last page of the group above,
// so that Up visits each page Down visits, in the other order.
TEST_F(Navigation, UpAndDownVisitEveryPage) {
    struct Case {
        const char* what;
        Page selected;
        Line from;
        int by;
        std::optional<Page> picks;
    };
    // These cases expect the page picked, not the row reached. Going up from Services, the row
    // above is the closed group 1, and the pick is its last page, Hiding, where a click on that
    // row would give Looks.
    const std::vector<Case> cases{
        {"up from a first page", Page::Mind, Line::page(Page::Mind), -1, Page::Services},
        {"up into a closed group", Page::Services, Line::group(3), -1, Page::Hiding},
        {"up from the open group's first page", Page::Language, Line::page(Page::Language), -1,
         Page::Conversations},
        {"down into a closed group", Page::Hiding, Line::page(Page::Hiding), 1, Page::Services},
        {"down into a group's first page", Page::Services, Line::group(3), 1, Page::Mind},
        {"within the open group", Page::Memory, Line::page(Page::Memory), -1, Page::Mind},
        {"the first row", Page::Talk, Line::group(0), -1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step_from(groups, c.selected, c.from, c.by), c.picks) << c.what;
    }
    // Up from the last page walks back through every page Down walked.
    std::vector<Page> down{Page::Talk};
    // Each picked page becomes the selected one, so a different group may be open at the next step
    // and the starting row is worked out anew. The walk ends when the last row gives no further
    // page.
    while (const auto next = step_from(groups, down.back(), selected(groups, down.back()), 1))
        down.push_back(*next);
    std::vector<Page> up{down.back()};
    while (const auto next = step_from(groups, up.back(), selected(groups, up.back()), -1))
        up.push_back(*next);
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, down);
    // Equal walks alone would not show a page that both directions skip; comparing with the full
    // list does, and it fixes the order too.
    EXPECT_EQ(down, pages(groups));
}

TEST_F(Navigation, AClickPicksTheLinesPageOrItsGroupsFirst) {
    EXPECT_EQ(pick_line(groups, Line::page(Page::Reactions)), Page::Reactions);
    EXPECT_EQ(pick_line(groups, Line::group(4)), Page::Mind);
    EXPECT_EQ(pick_line(groups, Line::group(5)), std::nullopt);
    // Number 255 matches no listed page, so a page line is checked against the groups before it is
    // picked.
    EXPECT_EQ(pick_line(groups, Line{Line::Kind::Page, 255}), std::nullopt);
    // This group is present but has no pages, unlike group 5 above, which is missing: there is no
    // first page to pick, and none for a step to fall back on.
    const std::vector<NavGroup> empty{{{}, 2}};
    EXPECT_EQ(pick_line(empty, Line::group(2)), std::nullopt);
    EXPECT_TRUE(pages(empty).empty());
    EXPECT_EQ(step(empty, Page::Layout, 1), std::nullopt);
}

}  // namespace
}  // namespace quenlo::ui::detail::flow
