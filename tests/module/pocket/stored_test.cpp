/*
 * Checks how stored JSON becomes a pocket and how a pocket is written back. The reading tests pass
 * short texts through the whole reader, or hand a single profile, slot, cell or grid to its own
 * reader, and pin down how much a fault costs: a value, a slot, a profile or everything. The
 * writing tests fix the keys and which fields are left out. The round trips send builtin and
 * random pockets through both directions and expect equality, which needs tidied pockets, because
 * reading tidies its result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "module/pocket/pocket.hpp"
#include "module/pocket/read.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket {
namespace {

using nlohmann::json;
using testing::cell;
using testing::ids;

// json::parse throws on malformed text, so the texts here must be valid JSON, however wrong their
// shape.
Pocket read(const char* text) {
    return pocket_from_json(json::parse(text));
}

TEST(StoredTest, EmptyObjectGivesTheBuiltinPocket) {
    EXPECT_EQ(read("{}"), Pocket{});
    EXPECT_EQ(read("null"), Pocket{});
    EXPECT_EQ(read("[]"), Pocket{});
    EXPECT_EQ(read("\"pocket\""), Pocket{});
}

// A stored pocket with two custom profiles, to see what a fault costs.
constexpr const char* TWO = R"({
  "active": "b",
  "follow_focus": true,
  "profiles": [
    {"v": 3, "id": "a", "grid": "3x1", "slots": [{"card": "note/note", "at": "0,0"}]},
    {"v": 3, "id": "b", "name": "Bee", "slots": []}
  ],
  "shortcut": {"on": false, "keys": "control+option+k"}
})";

TEST(StoredTest, ReadsEveryTopLevelField) {
    const Pocket p = read(TWO);
    ASSERT_EQ(p.profiles.size(), 2u);
    EXPECT_EQ(p.profiles[0].grid, (Grid{3, 1}));
    EXPECT_EQ(p.profiles[0].slots[0].at, cell(0, 0));
    EXPECT_EQ(p.profiles[1].name, "Bee");
    EXPECT_EQ(p.active, "b");
    EXPECT_TRUE(p.follow_focus);
    EXPECT_FALSE(p.shortcut.on);
    EXPECT_EQ(p.shortcut.keys.code(), "control+option+k");
}

TEST(StoredTest, AWronglyTypedTopLevelFieldCostsOnlyItself) {
    // Each case overwrites one field of TWO and expects the others to keep their stored values. A
    // bad active falls back to the first profile, a. A bad shortcut goes back to on, although TWO
    // stores it as off. Unreadable profiles bring back the builtin ones, so the stored active b
    // names nothing and becomes everyday.
    const struct {
        const char* key;
        json value;
        bool keeps_profiles;
        std::string active;
        bool follow_focus;
        bool shortcut_on;
    } cases[] = {
        {"active", 3, true, "a", true, false},
        {"active", nullptr, true, "a", true, false},
        {"follow_focus", "yes", true, "b", false, false},
        {"shortcut", 7, true, "b", true, true},
        {"shortcut", json{{"on", "no"}}, true, "b", true, true},
        {"profiles", json{{"v", 3}}, false, "everyday", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        json stored = json::parse(TWO);
        stored[c.key] = c.value;
        const Pocket p = pocket_from_json(stored);
        // Two booleans are compared, so the case that loses its profiles passes with whatever
        // count of builtin ones, as long as it is not 2.
        EXPECT_EQ(p.profiles.size() == 2, c.keeps_profiles);
        EXPECT_EQ(p.active, c.active);
        EXPECT_EQ(p.follow_focus, c.follow_focus);
        EXPECT_EQ(p.shortcut.on, c.shortcut_on);
    }
}

TEST(StoredTest, PositionalForms) {
    // A positional pocket holds profiles, active, follow_focus and shortcut in this order, and a
    // positional shortcut holds on and keys. Key names are brought to one form: ctrl+alt+j reads
    // as control+option+j.
    const Pocket p = read(R"([[{"v": 3, "id": "x"}], "x", true, [false, "ctrl+alt+j"]])");
    ASSERT_EQ(p.profiles.size(), 1u);
    EXPECT_EQ(p.active, "x");
    EXPECT_TRUE(p.follow_focus);
    EXPECT_FALSE(p.shortcut.on);
    EXPECT_EQ(p.shortcut.keys.code(), "control+option+j");
    // Trailing values may be missing; more values than keys make it unreadable.
    EXPECT_EQ(read(R"([[{"v": 3, "id": "x"}]])").profiles[0].id, "x");
    // Five values for four keys: the whole array is refused, even though its first values are well
    // formed.
    EXPECT_EQ(read(R"([[{"v": 3, "id": "x"}], "x", true, null, 5])"), Pocket{});
    // The same rule one level down: three values for the two keys of a shortcut give the default
    // shortcut, which is on.
    EXPECT_TRUE(read(R"({"shortcut": [true, "ctrl+alt+j", 3]})").shortcut.on);
    EXPECT_EQ(read(R"({"shortcut": [true, "ctrl+alt+j", 3]})").shortcut.keys, keys::Keys{});
    // A profile must be an object.
    EXPECT_EQ(read(R"({"profiles": [["x"]]})"), Pocket{});
}

TEST(StoredTest, ProfileRules) {
    // A wrong type in most fields refuses the whole profile, and so does a v of 256, which does
    // not fit a byte, or 3.5, which is no integer. open may be null, name may not. mode, grid,
    // density, position and ask_at are lenient instead: a wrong type or an unknown word costs that
    // value alone.
    const struct {
        const char* profile;
        bool readable;
    } cases[] = {
        {R"({"v": 3})", true},
        {R"({"v": "3"})", false},
        {R"({"v": 3.5})", false},
        {R"({"v": 256})", false},
        {R"({"v": 3, "id": 4})", false},
        {R"({"v": 3, "name": null})", false},
        {R"({"v": 3, "urgency": -1})", false},
        {R"({"v": 3, "ask_field": 1})", false},
        {R"({"v": 3, "open": 3})", false},
        {R"({"v": 3, "open": null})", true},
        {R"({"v": 3, "focus": "Work"})", false},
        {R"({"v": 3, "focus": ["Work", 1]})", false},
        {R"({"v": 3, "slots": {}})", false},
        {R"({"v": 3, "mode": 1, "grid": 5, "density": [], "position": "up", "ask_at": null})",
         true},
        {R"("everyday")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        EXPECT_EQ(Profile::from_saved(json::parse(c.profile)).has_value(), c.readable);
    }
    const Profile defaults = *Profile::from_saved(json::parse(
        R"({"v": 3, "mode": 1, "grid": 5, "density": [], "position": "up", "ask_at": null})"));
    EXPECT_EQ(defaults, Profile{}) << "unknown code words and bad texts give the defaults";
}

TEST(StoredTest, AnOverLongStoredNameIsCutNotRefused) {
    // The second name needs its length of 7 spelled out, since a string built from the bare
    // literal would end at the null byte. After reading, B is all that remains of it.
    const std::string stored = nlohmann::json{
        {"profiles",
         {{{"v", 3},
           {"id", "a"},
           {"name", std::string(100'000, 'n')},
           {"slots", {{{"card", "a/a"}}}}},
          {{"v", 3}, {"id", "b"}, {"name", std::string("B\0\x1b[31m", 7)}}}},
        {"active", "a"}}.dump();
    // dump escapes control characters, so the text holds no raw null byte and c_str() passes it on
    // whole.
    const Pocket p = read(stored.c_str());
    ASSERT_EQ(p.profiles.size(), 2u);
    EXPECT_EQ(p.profiles[0].id, "a");
    EXPECT_EQ(p.profiles[0].name, std::string(NAME_LIMIT, 'n'));
    EXPECT_EQ(ids(p.profiles[0].slots), (std::vector<std::string>{"a/a"})) << "kept whole";
    EXPECT_EQ(p.profiles[1].name, "B");
    EXPECT_EQ(p.active, "a");
}

TEST(StoredTest, AnUnreadableSlotIsDroppedAlone) {
    // The slot with a text for icon and the bare 7 are dropped, while b/b between them and the
    // profile after them stay.
    const Pocket p = read(R"({"profiles": [
        {"v": 3, "id": "a", "slots": [{"card": "a/a", "icon": "yes"}, {"card": "b/b"}, 7]},
        {"v": 3, "id": "b", "slots": [{"card": "c/c"}]}]})");
    ASSERT_EQ(p.profiles.size(), 2u);
    EXPECT_EQ(ids(p.profiles[0].slots), (std::vector<std::string>{"b/b"}));
    EXPECT_EQ(ids(p.profiles[1].slots), (std::vector<std::string>{"c/c"}));
}

TEST(StoredTest, OlderProfilesGoToTheMigration) {
    // A profile without v counts as an older one and comes out of the migration with v 2. A v of
    // the wrong type is not taken for an old profile: that one is refused, which leaves a single
    // profile.
    const Pocket p = read(R"({"profiles": [{"id": "old", "grid": "2x1"}, {"v": "3", "id": "x"}]})");
    ASSERT_EQ(p.profiles.size(), 1u);
    EXPECT_EQ(p.profiles[0].id, "old");
    EXPECT_EQ(p.profiles[0].v, 2);
}

TEST(SlotReaderTest, Fields) {
    // Flags and the card are strict, and a wrong type there refuses the slot; an unknown tint or
    // an unreadable size falls back to its default. An empty object is readable at this level and
    // gives an empty card.
    const struct {
        const char* slot;
        bool readable;
        std::function<bool(const Slot&)> check;
    } cases[] = {
        {R"({"card": "a/a", "tint": "purple"})", true,
         [](const Slot& s) { return s.tint == Tint::Plain; }},
        {R"({"card": "a/a", "lead": " WORDS "})", true,
         [](const Slot& s) { return s.lead == Lead::Words; }},
        {R"({"card": "a/a", "icon": "yes"})", false, nullptr},
        {R"({"card": "a/a", "gauge": 0})", false, nullptr},
        {R"({"card": "a/a", "urgent": null})", false, nullptr},
        {R"({"card": "a/a", "only_urgent": "true"})", false, nullptr},
        {R"({"card": 5})", false, nullptr},
        {R"({})", true, [](const Slot& s) { return s.card.empty(); }},
        {R"({"card": "a/a", "size": "0x2"})", true,
         [](const Slot& s) {
             // A zero side gives 1x1, the same as an unreadable text, and not 1x2. Sides that are
             // too large are capped instead, so 9x9 gives 5x4.
             return s.size == Size{1, 1};
         }},
        {R"({"card": "a/a", "size": "2"})", true,
         [](const Slot& s) {
             return s.size == Size{1, 1};
         }},
        {R"({"card": "a/a", "size": "9x9"})", true,
         [](const Slot& s) {
             return s.size == Size{5, 4};
         }},
        {R"(["a/a", "1,0", "2x1", "words", false, "moss", false, true, true])", true,
         [](const Slot& s) {
             // Position decides the field: card, at, size, lead, icon, tint, gauge, urgent,
             // only_urgent. A shorter array leaves the rest at their defaults, while a tenth value
             // refuses the slot.
             return s.at == At{1, 0} && s.size == Size{2, 1} && s.lead == Lead::Words && !s.icon &&
                    s.tint == Tint::Moss && !s.gauge && s.urgent && s.only_urgent;
         }},
        {R"(["a/a"])", true, [](const Slot& s) { return s.icon && s.gauge && !s.at; }},
        {R"(["a/a", null, null, null, true, null, true, false, false, 1])", false, nullptr},
        {R"("a/a")", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto slot = slot_from_json(json::parse(c.slot));
        // This has to stop the test on a mismatch: a slot read against expectation would reach a
        // null check below, and calling that throws.
        ASSERT_EQ(slot.has_value(), c.readable);
        if (slot) {
            EXPECT_TRUE(c.check(*slot));
        } else {
            EXPECT_FALSE(slot.error().empty());
        }
    }
}

TEST(SlotReaderTest, Cells) {
    // Spaces around the numbers and extra keys do no harm. Anything else gives no cell: a
    // positional array, a negative number, 256, which is beyond a byte, or 1.0, which JSON parsing
    // keeps as a floating-point number although it is whole.
    const struct {
        const char* at;
        std::optional<At> cell;
    } cases[] = {
        {R"("1,0")", cell(1, 0)},
        {R"(" 1 , 0 ")", cell(1, 0)},
        {R"({"column": 1, "row": 0, "other": 2})", cell(1, 0)},
        {R"([1, 0])", std::nullopt},
        {R"("1;0")", std::nullopt},
        {R"("1,-1")", std::nullopt},
        {R"({"column": 1})", std::nullopt},
        {R"({"column": 1.0, "row": 0})", std::nullopt},
        {R"({"column": -1, "row": 0})", std::nullopt},
        {R"({"column": 256, "row": 0})", std::nullopt},
        {R"(null)", std::nullopt},
        {R"(true)", std::nullopt},
        {R"(3)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(lenient_at(json::parse(c.at)), c.cell);
    }
}

TEST(SlotReaderTest, Grids) {
    // Numbers out of bounds are capped: 7x9 gives 5x4 and 0x0 gives 1x1. Text that is not two
    // plain numbers gives the default 2x2, and so does -1x2, whose sign makes it unreadable rather
    // than too small. A capital X and the multiplication sign separate like x.
    const struct {
        json grid;
        Grid expected;
    } cases[] = {{"7x9", {5, 4}}, {"0x0", {1, 1}},   {"3 \u00D7 2", {3, 2}},
                 {"3X2", {3, 2}}, {"-1x2", {2, 2}},  {"3x", {2, 2}},
                 {"x2", {2, 2}},  {"3x2x1", {2, 2}}, {3, {2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid.dump());
        EXPECT_EQ(grid_of(c.grid), c.expected);
    }
}

TEST(WriterTest, KeysAndOmittedFields) {
    Pocket p;
    // An unset cell leaves the key out of the slot, whereas an unset open is written as null in
    // the profile.
    p.profiles[0].slots[0].at.reset();
    const json out = to_json(p);
    const std::string text = out.dump();
    EXPECT_EQ(text.find("\"active\""), 1u) << "keys in ascending order";
    const json& slot0 = out["profiles"][0]["slots"][0];
    EXPECT_FALSE(slot0.contains("at"));
    EXPECT_FALSE(slot0.contains("urgent"));
    EXPECT_FALSE(slot0.contains("only_urgent"));
    EXPECT_EQ(slot0["size"], "1x1");
    // This slot is urgent in the builtin profile, so the flag is written; a false one, as in slot
    // 0, is omitted.
    const json& tile = out["profiles"][0]["slots"][3];
    EXPECT_EQ(tile["urgent"], true);
    EXPECT_EQ(tile["at"], "1,1");
    EXPECT_EQ(out["profiles"][0]["open"], nullptr);
    EXPECT_EQ(out["profiles"][0]["v"], 3);
    EXPECT_EQ(out["shortcut"], (json{{"keys", "control+option+space"}, {"on", true}}));
    EXPECT_EQ(to_json(std::optional<Pocket>{}), nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : out["profiles"][0].items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ask_at", "ask_field", "density", "focus", "grid",
                                              "id", "mode", "name", "open", "position", "slots",
                                              "urgency", "v"}));
}

TEST(RoundTripTest, BuiltinProfiles) {
    for (const Profile& profile : builtin_profiles()) {
        SCOPED_TRACE(profile.id);
        Pocket p;
        p.profiles = {profile};
        // active has to name the one profile here. Reading replaces an id that names none, and the
        // comparison would fail.
        p.active = profile.id;
        EXPECT_EQ(pocket_from_json(json::parse(to_json(p).dump())), p);
    }
    EXPECT_EQ(pocket_from_json(to_json(Pocket::fresh(false))), Pocket::fresh(false));
    // Reading returns a tidied pocket, so the migrated one is tidied before it is written and
    // compared.
    EXPECT_EQ(pocket_from_json(to_json(Pocket::migrated(3, true).tidied())),
              Pocket::migrated(3, true).tidied());
}

// A random pocket over the whole range of every field.
Pocket random_pocket(std::mt19937& rng) {
    // Draws from 0 to n - 1, so pick(2) is a coin toss. In the enum casts below, n must not exceed
    // the number of values the enum has.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Both ends are included. The draw is made as int and then narrowed, because the standard does
    // not define uniform_int_distribution for byte types.
    const auto byte = [&](int lo, int hi) {
        return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    const char* cards[] = {
        "note/note",       "pocket/chat", "pocket/choice", "pocket/choice#2",
        "agents/claude#7", "a/b/c",       "x/y",           "\u00E9t\u00E9/\u00E9"};
    Pocket p;
    p.profiles.clear();
    const int n = 1 + pick(4);
    for (int i = 0; i < n; ++i) {
        Profile f;
        f.id = "profile-" + std::to_string(i);
        f.name = pick(2) ? "" : " Name " + std::to_string(pick(100));
        f.v = pick(2) ? 3 : 2;
        f.mode = static_cast<GridMode>(pick(2));
        f.grid = Grid{byte(1, 5), byte(1, 4)};
        f.density = static_cast<Density>(pick(2));
        f.position = static_cast<Position>(pick(4));
        // Zero is left out, since a tidy profile has an urgency of at least 1.
        f.urgency = byte(1, 255);
        f.ask_field = pick(2);
        f.ask_at = static_cast<AskAt>(pick(2));
        if (pick(2))
            f.open = CardId(cards[pick(8)]);
        for (int k = pick(3); k > 0; --k)
            f.focus.push_back("Focus " + std::to_string(k));
        for (int k = pick(7); k > 0; --k) {
            // Up to six slots draw from eight texts, with #9 added half the time, so a card can
            // turn up twice in a profile.
            Slot s = Slot::of(CardId(cards[pick(8)] + std::string(pick(2) ? "" : "#9")));
            if (pick(3))
                s.at = At{byte(0, 255), byte(0, 255)};
            s.size = Size{byte(1, 5), byte(1, 4)};
            s.lead = static_cast<Lead>(pick(2));
            s.icon = pick(2);
            s.tint = static_cast<Tint>(pick(5));
            s.gauge = pick(2);
            s.urgent = pick(2);
            s.only_urgent = pick(2);
            f.slots.push_back(s);
        }
        p.profiles.push_back(f);
    }
    // The draw can reach n, one past the last profile: with two profiles, profile-2 names none,
    // and tidying has to settle the active id.
    p.active = "profile-" + std::to_string(pick(n + 1));
    p.follow_focus = pick(2);
    p.shortcut.on = pick(2);
    const char* keys[] = {"control+option+space", "control+shift+option+k", "option+command+5"};
    // Dereferenced directly, so every text in keys must be a code that from_code accepts.
    p.shortcut.keys = *keys::Keys::from_code(keys[pick(3)]);
    // The draws above can give repeated cards, several urgent slots or only_urgent without urgent.
    // Reading would change those, so without tidying the round trip would not come out equal.
    return p.tidied();
}

TEST(RoundTripTest, RandomPockets) {
    // The fixed seed repeats the same pockets on the next run, so a failing round can be
    // reproduced.
    std::mt19937 rng(20261218);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const Pocket p = random_pocket(rng);
        const std::string text = to_json(p).dump(2);
        ASSERT_EQ(pocket_from_json(json::parse(text)), p) << text;
    }
}

}  // namespace
}  // namespace quenlo::module::pocket

namespace quenlo::module::pocket {
namespace {

TEST(StoredTest, WarnsWhenSomethingIsDropped) {
    ::testing::internal::CaptureStderr();
    (void)read(TWO);
    (void)read("null");
    // Fetching the text also ends the capture. gtest allows one stderr capture at a time, so this
    // must come before the next one starts.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "nothing lost, nothing said";

    ::testing::internal::CaptureStderr();
    (void)read(R"({"profiles": [{"v": 3, "id": "a", "slots": [{"card": "a/a", "icon": "yes"}]}]})");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("pocket:"), std::string::npos) << said;
    // The warning counts slots from 0, as the stored array does.
    EXPECT_NE(said.find("slot 0"), std::string::npos) << said;
}

}  // namespace
}  // namespace quenlo::module::pocket
