#include "module/pocket/template.hpp"

#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::templates {
namespace {

using testing::at;
using testing::cell;
using testing::grid;
using testing::ids;
using testing::loose;
using testing::size;

TEST(TemplateTest, Of) {
    ASSERT_TRUE(Template::of(" chat_top "));
    EXPECT_EQ(Template::of(" chat_top ")->code, "chat_top");
    EXPECT_FALSE(Template::of("Chat_top"));
    EXPECT_FALSE(Template::of("5x4"));
    for (const Template& t : ALL)
        EXPECT_EQ(Template::of(t.code), t);
}

TEST(TemplateTest, Names) {
    static constexpr i18n::Pair en[] = {{"core.pocket.template.chat_top", "Chat on top"}};
    static constexpr i18n::Pair fr[] = {{"core.pocket.template.chat_top", "Discussion en haut"}};
    const i18n::Strings table{en, fr};
    const i18n::Tr english(i18n::Lang::En, {table});
    const i18n::Tr french(i18n::Lang::Fr, {table});
    EXPECT_EQ(Template::of("4x3")->name(english), "4 \u00D7 3");
    EXPECT_EQ(Template::of("4x3")->name(french), "4 \u00D7 3");
    EXPECT_EQ(Template::of("chat_top")->name(french), "Discussion en haut");
}

TEST(PlanTest, Cases) {
    const struct {
        const char* name;
        Profile profile;
        const char* code;
        std::vector<std::pair<std::string, At>> placed;
        std::vector<std::string> left;
    } cases[] = {
        {"chat alone over three cards",
         grid(3, 1, {at("a/a", 0, 0), at("b/b", 1, 0), at("c/c", 2, 0)}),
         "chat_alone",
         {{"pocket/chat", cell(0, 0)}},
         {"a/a", "b/b", "c/c"}},
        {"a plain grid lays the chat card last",
         grid(3, 3, {at("pocket/chat", 0, 1, 3, 2), at("a/a", 0, 0), at("b/b", 1, 0)}),
         "2x2",
         {{"a/a", cell(0, 0)}, {"b/b", cell(1, 0)}},
         {"pocket/chat"}},
        {"placed cards first, then the loose ones",
         grid(5, 1, {at("w/w", 4, 0, 2, 1), loose("x/x")}),
         "3x2",
         {{"w/w", cell(0, 0)}, {"x/x", cell(2, 0)}},
         {}},
        {"the chat place comes first, then reading order",
         grid(3, 2, {at("b/b", 0, 1), at("a/a", 2, 0), at("pocket/chat", 0, 0)}),
         "chat_right",
         {{"pocket/chat", cell(2, 0)}, {"a/a", cell(0, 0)}, {"b/b", cell(1, 0)}},
         {}},
        {"cards too big shrink to the minimum",
         grid(2, 2, {at("big/big", 0, 0, 2, 2), at("a/a", 0, 0)}),
         "2x1",
         {{"big/big", cell(0, 0)}, {"a/a", cell(1, 0)}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [placed, left] = plan(c.profile, *Template::of(c.code));
        ASSERT_EQ(placed.size(), c.placed.size()) << ::testing::PrintToString(ids(placed));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].card.text, c.placed[i].first);
            EXPECT_EQ(placed[i].at, c.placed[i].second);
        }
        EXPECT_EQ(ids(left), c.left);
    }
    const auto [chat, none] = plan(grid(1, 1, {}), *Template::of("chat_top"));
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_EQ(chat[0].size, size(3, 2));
    // Left slots are unchanged.
    const Profile p = grid(3, 1, {at("a/a", 1, 0), at("b/b", 2, 0, 3, 1)});
    const auto [fit, out] = plan(p, *Template::of("chat_alone"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], p.slots[1]);
}

}  // namespace
}  // namespace quenlo::module::pocket::templates
