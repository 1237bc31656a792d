#include <gtest/gtest.h>

#include <string>

#include "modules/brain/memory/secret.hpp"
#include "modules/brain/memory/store.hpp"

namespace quenlo::modules::brain::memory {
namespace {

constexpr std::uint64_t DAY = 86400;
constexpr std::uint64_t NOW = 1'800'000'000;

TEST(MemoryText, Cleaning) {
    struct Case {
        const char* text;
        std::optional<std::string> cleaned;
    };
    const Case cases[] = {
        {"\"the cat is called Miso...\"", "The cat is called Miso"},
        {"  likes \t green\n tea .  ", "Likes green tea"},
        {"« élodie aime le thé »", "Élodie aime le thé"},
        {"“ \"x\" ”", "\"x\""},  // a space between two marks stops the removal
        {"straße", "Straße"},
        {"ßtraße", "SStraße"},  // the full upper-case form
        {"  \" .  \"  ", std::nullopt},
        {" \" . \"... ", ". \""},  // only marks at the ends go
        {"", std::nullopt},
        {"it's 'quoted'", "It's 'quoted'"},
        {"likes\x01 tea\x1b[31m now\x7f", "Likes tea now"},
        {"a\x1b]0;title\x07"
         "b",
         "Ab"},
        {"\x01\x02\x03", std::nullopt},
        {"tab\tand\nline", "Tab and line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clean(c.text), c.cleaned);
    }
    const std::string long_text(200, 'a');
    EXPECT_EQ(clean(long_text)->size(), TEXT_CHARS);
    // Characters, not bytes.
    std::string accents;
    for (int i = 0; i < 170; ++i)
        accents += "é";
    EXPECT_EQ(clean(accents)->size(), TEXT_CHARS * 2);
}

TEST(MemoryText, TokensAndSimilarity) {
    using List = std::vector<std::string>;
    EXPECT_EQ(tokens("My sister's garden"), (List{"garden", "sister"}));
    EXPECT_EQ(tokens("The meetings on Tuesdays are at 9:30"), (List{"meetin", "tuesda"}));
    EXPECT_EQ(tokens("Ma sœur préférée habite à Genève"),
              (List{"geneve", "habite", "prefer", "sœur"}));
    EXPECT_EQ(tokens("likes"), (List{"like"}));  // the plural "s" goes after the stop-word test
    EXPECT_EQ(fold(U'Á'), U'á');                 // not one of the folded letters
    EXPECT_EQ(fold(U'É'), U'e');

    struct Case {
        const char* a;
        const char* b;
        bool similar;
    };
    const Case cases[] = {
        {"I work at the bakery", "Works at a bakery", true},
        {"My sister's garden", "My sister's garden grows in Lyon", true},
        {"My sister's garden is small", "My sister's garden grows in Lyon", false},
        {"Has two cats", "Has three cats", false},
        {"", "anything", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(similar(c.a, c.b), c.similar);
    }
}

TEST(MemoryText, RequestsKindsAndInline) {
    EXPECT_TRUE(asks_to_remember("Remember that my sister lives in Lyon"));
    EXPECT_TRUE(asks_to_remember("Souviens-toi que j’ai un chat"));
    EXPECT_TRUE(asks_to_remember("please don’t forget that I start at 9"));
    EXPECT_FALSE(asks_to_remember("Do you remember my sister?"));
    EXPECT_FALSE(asks_to_remember("Tu te souviens de ma sœur ?"));
    EXPECT_FALSE(asks_to_remember("what a day"));

    EXPECT_EQ(guess("I really dislike mornings"), Kind::Likes);
    EXPECT_EQ(guess("unlikely"), Kind::Likes);  // parts of words count
    EXPECT_EQ(guess("Lives in Lyon"), Kind::About);
    EXPECT_EQ(named(" Preferences "), Kind::Likes);
    EXPECT_EQ(named("project"), Kind::Ongoing);
    EXPECT_EQ(named("plans"), Kind::About);

    EXPECT_EQ(inline_text("Likes green tea"), "likes green tea");
    EXPECT_EQ(inline_text("I like tea"), "I like tea");
    EXPECT_EQ(inline_text("NASA launches"), "NASA launches");
    EXPECT_EQ(inline_text("Élodie"), "élodie");
}

TEST(MemoryText, CandidatesOfAnAnswer) {
    const auto one =
        found(R"(Here: [{"kind": "likes", "text": "Likes tea", "replaces": "  Likes coffee "},
        "Plays chess", {"text": "  "}, 5, {"kind": "plan"}] and done.)");
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0], (Found{"Likes tea", Kind::Likes, "Likes coffee"}));
    EXPECT_EQ(one[1], (Found{"Plays chess", Kind::About, std::nullopt}));
    // Two arrays with prose between them do not read as one.
    EXPECT_TRUE(found(R"(["a"] and ["b"])").empty());
    EXPECT_TRUE(found("no brackets").empty());
    EXPECT_EQ(found(R"(["a", "b", "c", "d"])").size(), 3u);
}

TEST(MemoryStore, AddingFindsDuplicatesRefusesSecretsAndCountsIds) {
    Store store;
    EXPECT_EQ(store.add("Works at a bakery", Kind::About, Source::Written, NOW),
              (Added{Added::What::New, 1}));
    const Store before = store;
    EXPECT_EQ(store.add("I work at the bakery", Kind::About, Source::Talk, NOW),
              (Added{Added::What::Known, 1}));
    EXPECT_EQ(store.add(" \" . ", Kind::About, Source::Talk, NOW).what, Added::What::Empty);
    EXPECT_EQ(store.add("My password is hunter2", Kind::About, Source::Talk, NOW).what,
              Added::What::Secret);
    EXPECT_EQ(store, before);

    store.items.push_back(Item{7, "Seven", Kind::About, NOW, Source::Written, 0});
    EXPECT_EQ(store.add("Plays the violin", Kind::About, Source::Talk, NOW).id, 8u);
    EXPECT_TRUE(store.remove(8));
    EXPECT_EQ(store.add("Plays the cello", Kind::About, Source::Talk, NOW).id, 8u);

    EXPECT_FALSE(store.edit(1, "card 4111 1111 1111 1111"));
    EXPECT_EQ(store.items[0].text, "Works at a bakery");
    EXPECT_TRUE(store.edit(1, "works at the mill."));
    EXPECT_EQ(store.items[0].text, "Works at the mill");
    EXPECT_EQ(store.items[0].added, NOW);
    EXPECT_TRUE(store.edit(1, "   "));
    EXPECT_EQ(store.items.size(), 2u);
}

TEST(MemoryStore, EvictionSparesTheNewAndTheEarlier) {
    Store store;
    store.items.push_back(Item{1, "Earliest import", Kind::About, 10, Source::Earlier, 0});
    for (std::uint32_t i = 2; i <= MOST_ITEMS; ++i)
        store.items.push_back(Item{i, "Fact number " + std::to_string(i * 1000), Kind::About,
                                   1000 + i, Source::Talk, i == 2 ? 5000u : 0u});
    // Items 3 and 4 share their time: the first in the list goes.
    store.items[3].added = store.items[2].added = 500;
    const auto added = store.add("Something altogether new", Kind::About, Source::Talk, NOW);
    ASSERT_EQ(added.what, Added::What::New);
    EXPECT_EQ(store.items.size(), MOST_ITEMS);
    EXPECT_EQ(store.items.front().id, 1u);  // the earlier file's item stays
    EXPECT_EQ(store.items[1].id, 2u);       // used recently
    EXPECT_EQ(store.items[2].id, 4u);       // 3 went
    EXPECT_EQ(store.items.back().id, added.id);
}

TEST(MemoryStore, ProposalsWaitAtMostFiveAndExpire) {
    Store store;
    store.add("Lives in Lyon", Kind::About, Source::Talk, NOW);
    EXPECT_FALSE(store.propose("lives in lyon", Kind::About, NOW, std::nullopt));
    const char* five[] = {"Plays chess", "Grows tomatoes", "Reads thrillers", "Sings in a choir",
                          "Collects stamps"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(store.propose(five[i], Kind::About, NOW - i * DAY, std::nullopt));
    EXPECT_FALSE(store.propose("Plays tennis on weekends", Kind::About, NOW, std::nullopt));
    store.proposed.pop_back();
    EXPECT_FALSE(store.propose("plays chess.", Kind::About, NOW, std::nullopt));
    // Ids stay with their proposal as others go.
    const std::uint32_t third = store.proposed[2].id;
    store.proposed.erase(store.proposed.begin());
    EXPECT_EQ(store.proposal(third)->text, "Reads thrillers");
    // Adding a memory drops the proposals like it.
    store.add("Grows tomatoes", Kind::About, Source::Written, NOW);
    EXPECT_EQ(store.proposed.size(), 2u);

    Store aging;
    aging.propose("Plays chess", Kind::About, NOW - PROPOSAL_LIFE + 1, std::nullopt);
    aging.propose("Runs marathons", Kind::About, NOW - PROPOSAL_LIFE, std::nullopt);
    aging.propose("Sings in a choir", Kind::About, NOW + DAY, std::nullopt);
    EXPECT_TRUE(aging.expire(NOW));
    ASSERT_EQ(aging.proposed.size(), 2u);
    EXPECT_EQ(aging.proposed[0].text, "Plays chess");
    EXPECT_FALSE(aging.expire(NOW));
}

TEST(MemoryStore, SupersedingNeverTouchesWhatTheUserWrote) {
    Store store;
    store.items = {Item{1, "Plays Zelda", Kind::About, NOW, Source::Written, 0},
                   Item{2, "Plays Zelda", Kind::About, NOW, Source::Earlier, 0},
                   Item{3, "Plays Zelda now", Kind::About, NOW, Source::Talk, 0},
                   Item{4, "Plays Mario", Kind::About, NOW, Source::Talk, 0}};
    EXPECT_FALSE(store.supersede("Plays Mario", 4));
    EXPECT_TRUE(store.supersede("plays zelda", 4));
    ASSERT_EQ(store.items.size(), 3u);
    EXPECT_EQ(store.items[2].id, 4u);
    EXPECT_FALSE(store.supersede("  ", 4));
}

TEST(MemoryStore, RelevantMemoriesFitTheQuestionAndTheBudget) {
    Store store;
    for (std::uint32_t i = 1; i <= 7; ++i)
        store.items.push_back(Item{i, std::string(49, 'a' + static_cast<char>(i)) + "!",
                                   Kind::Likes, NOW - 10 * DAY, Source::Talk, 0});
    EXPECT_EQ(store.relevant("unrelated words", "", NOW),
              (std::vector<std::uint32_t>{7, 6, 5, 4, 3, 2}));

    Store mixed;
    mixed.items = {
        Item{1, "Works as a nurse at the hospital", Kind::About, NOW - 30 * DAY, Source::Talk, 0},
        Item{2, "Moving house in June", Kind::Ongoing, NOW - 20 * DAY, Source::Talk, 0},
        Item{3, "Moving house in June", Kind::Ongoing, NOW - DAY, Source::Talk, 0},
        Item{4, std::string(481, 'x'), Kind::Likes, NOW, Source::Talk, 0},
        Item{5, std::string(470, 'y'), Kind::Likes, NOW - 10 * DAY, Source::Talk, 0},
        Item{6, "Likes jazz", Kind::Likes, NOW - 10 * DAY, Source::Talk, 0},
    };
    const auto ids = mixed.relevant("Any news from the hospital?", "", NOW);
    // The nurse by a shared word, the recent plan alone; the long item never
    // fits; the 470-character one fits first and the short one still after it.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 3, 6}));
}

TEST(MemoryStore, LinesAndUse) {
    setenv("TZ", "UTC", 1);
    tzset();
    Store store;
    store.items = {Item{1, "Likes tea", Kind::Likes, 1'765'000'000, Source::Talk, 0}};
    EXPECT_EQ(store.lines({1, 9}), "- Likes tea (noted 2025-12-06)");
    EXPECT_EQ(store.lines({9}), "");
    store.used({1}, NOW);
    EXPECT_EQ(store.items[0].used, NOW);
}

TEST(MemorySecret, Table) {
    struct Case {
        const char* text;
        bool secret;
    };
    const Case cases[] = {
        {"my mot de passe is 1234", true},
        {"My PIN is 0000", true},
        {"password: hunter2", true},
        {"passwords", false},
        {"the token", true},
        {"Mon code de sécurité", true},
        {"clé d’api: x", true},
        {"-----BEGIN OPENSSH PRIVATE KEY-----", true},
        {"my key sk-ant-api03-abcdefghij", true},
        {"sk-short", false},
        {"stripe sk_live_abcdefghijkl", true},
        {"hf_abcdefghijklmnop", true},
        {"ghp_abcdefghijklmn", true},
        {"github_pat_11ABCDEFGHIJKLMNOP", true},
        {"glpat-abcdefghijklm", true},
        {"xoxb-123456789012", true},
        {"AKIAIOSFODNN7EXAMPLE", true},
        {"AIzaSyA-abcdefghijk", true},
        {"ya29.a0AfH6SMBabc", true},
        {"eyJhbGciOiJIUzI1NiJ9", true},
        {"abc123def456ghi789jkl0", true},                   // 20 letters and digits mixed
        {"https://example.com/abc123def456ghi789", false},  // an address
        {"call me at 0612345678", false},
        {"4111 1111 1111 1111", true},
        {"4111-1111-1111-1111", true},
        {"4111 1111 1111 1112", false},   // fails the Luhn check
        {"4111  1111 1111 1111", false},  // two separators end the run
        {"I like green tea", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(secret(c.text), c.secret);
    }
}

}  // namespace
}  // namespace quenlo::modules::brain::memory
