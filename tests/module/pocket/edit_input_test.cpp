/*
 * Checks how edits travel as control inputs, that is, a key, an item number and a value.
 * from_input reads an input into an edit, or into nothing if it can't be read, and input writes an
 * edit out again. The tests go both ways: accepted inputs must come back as the same edit, and the
 * written texts are fixed character by character. A pocket is changed in just one test, to show
 * that text read from outside can be saved afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "module/pocket/edit.hpp"
#include "pocket_fixture.hpp"

namespace quenlo::module::pocket::edit {
namespace {

using E = PocketEdit;

Input in(std::string_view key, std::uint32_t item, Value value) {
    return Input{ControlKey{key, item}, std::move(value)};
}
Value text(std::string t) {
    return module::Text{std::move(t)};
}
Value choose(std::size_t i) {
    return Choose{i};
}
Value toggle(bool on) {
    return Toggle{on};
}
const Value press{Press{}};

// An edit of a slot packs two numbers into the item: the profile in the upper 16 bits and the slot
// in the lower 16. Profile 2, slot 3 is 2 * 65536 + 3 = 131075.
constexpr std::uint32_t P2S3 = 2u * 65536u + 3u;

TEST(EditInputTest, EveryKey) {
    // Reading doesn't tidy names: " Desk " keeps its spaces here, and they are trimmed when the
    // edit is applied. Grid sizes are different: text such as 9x0 is clamped to 5x1 while it is
    // read, and 3X2 is accepted with a capital. Template names and keys must match in case.
    const struct {
        const char* name;
        // For pocket_choice the number holds two flags: 1 stands for urgent and 2 for only urgent,
        // so 3 sets both and 4 is out of range. Edits of a whole profile take the item as it is,
        // which is why tidy with P2S3 aims at profile 131075 and is not split.
        Input input;
        // nullopt means that the input is refused. A missing or broken part is refused where the
        // edit can't do without it, such as the card or the place of a put. Otherwise it gets a
        // default: the whole room for a bad room, 1x1 for a bad size in an add. The parts of a put
        // are read by position, so "top" in the room's place is a bad room and not a growth.
        std::optional<E> edit;
    } cases[] = {
        {"profile", in("pocket_profile", 0, choose(7)), E{E::Profile{7}}},
        {"rename keeps spaces", in("pocket_rename", 1, text(" Desk ")), E{E::Rename{1, " Desk "}}},
        {"add profile", in("pocket_add_profile", 0, text("  New ")), E{E::AddProfile{"  New "}}},
        {"remove profile", in("pocket_remove_profile", 2, press), E{E::RemoveProfile{2}}},
        {"reset", in("pocket_reset", 1, press), E{E::Reset{1}}},
        {"grid by index", in("pocket_grid", 0, choose(3)), E{E::Grid{0, {3, 2}}}},
        {"grid index 6", in("pocket_grid", 0, choose(6)), E{E::Grid{0, {4, 3}}}},
        {"grid index 7", in("pocket_grid", 0, choose(7)), std::nullopt},
        {"grid text", in("pocket_grid", 1, text(" 3X2 ")), E{E::Grid{1, {3, 2}}}},
        {"grid text clamped", in("pocket_grid", 1, text("9x0")), E{E::Grid{1, {5, 1}}}},
        {"grid text unreadable", in("pocket_grid", 1, text("big")), std::nullopt},
        {"grid mode", in("pocket_grid_mode", 0, choose(1)), E{E::GridMode{0, GridMode::Fixed}}},
        {"grid mode 2", in("pocket_grid_mode", 0, choose(2)), std::nullopt},
        {"template", in("pocket_template", 0, text(" chat_top")),
         E{E::Template{0, *templates::Template::of("chat_top")}}},
        {"template unknown", in("pocket_template", 0, text("Chat_top")), std::nullopt},
        {"density", in("pocket_density", 0, choose(0)), E{E::Density{0, Density::Compact}}},
        {"position", in("pocket_position", 0, choose(3)), E{E::Position{0, Position::Auto}}},
        {"position 4", in("pocket_position", 0, choose(4)), std::nullopt},
        {"ask field", in("pocket_ask_field", 0, toggle(false)), E{E::AskField{0, false}}},
        {"bar for chat", in("pocket_bar_for_chat", 0, press), E{E::BarForChat{0}}},
        {"chat at, size alone", in("pocket_chat_at", 0, text("3x2")),
         E{E::ChatAt{0, {3, 2}, WHOLE_ROOM}}},
        {"chat at, bad room", in("pocket_chat_at", 0, text("3x2 wide")),
         E{E::ChatAt{0, {3, 2}, WHOLE_ROOM}}},
        {"chat at, room", in("pocket_chat_at", 0, text("3x2 4x3")),
         E{E::ChatAt{0, {3, 2}, {4, 3}}}},
        {"chat at, no size", in("pocket_chat_at", 0, text("")), std::nullopt},
        {"ask at", in("pocket_ask_at", 0, choose(1)), E{E::AskAt{0, AskAt::Top}}},
        {"add", in("pocket_add", 0, text("note/note 2x1")),
         E{E::Add{0, CardId("note/note"), {2, 1}}}},
        {"add, bad size", in("pocket_add", 0, text("note/note big")),
         E{E::Add{0, CardId("note/note"), {1, 1}}}},
        {"add, bad card", in("pocket_add", 0, text("note")), std::nullopt},
        {"add, nothing", in("pocket_add", 0, text("  ")), std::nullopt},
        {"put, card alone", in("pocket_put", 0, text("a/a")), std::nullopt},
        {"put, card and place", in("pocket_put", 0, text("a/a 1,0")),
         E{E::Put{0, CardId("a/a"), {1, 0}, WHOLE_ROOM, place::Grow::None}}},
        {"put, growth and extra", in("pocket_put", 0, text("a/a 1,0 3x2 top more")),
         E{E::Put{0, CardId("a/a"), {1, 0}, {3, 2}, place::Grow::Top}}},
        {"put, growth in the room's place", in("pocket_put", 0, text("a/a 1,0 top")),
         E{E::Put{0, CardId("a/a"), {1, 0}, WHOLE_ROOM, place::Grow::None}}},
        {"put, bad place", in("pocket_put", 0, text("a/a 1;0")), std::nullopt},
        {"remove", in("pocket_remove", P2S3, press), E{E::Remove{2, 3}}},
        {"remove as a toggle", in("pocket_remove", P2S3, toggle(true)), std::nullopt},
        {"place", in("pocket_place", P2S3, text("1,1 2x1")), E{E::Place{2, 3, {1, 1}, {2, 1}}}},
        {"place, no size", in("pocket_place", P2S3, text("1,1")), std::nullopt},
        {"size", in("pocket_size", P2S3, text("2x2")), E{E::Size{2, 3, {2, 2}, WHOLE_ROOM}}},
        {"size, room", in("pocket_size", P2S3, text("2x2 3x3")), E{E::Size{2, 3, {2, 2}, {3, 3}}}},
        {"lead", in("pocket_lead", P2S3, choose(1)), E{E::Lead{2, 3, Lead::Words}}},
        {"icon", in("pocket_icon", P2S3, toggle(false)), E{E::Icon{2, 3, false}}},
        {"icon as text", in("pocket_icon", P2S3, text("off")), std::nullopt},
        {"tint", in("pocket_tint", P2S3, choose(4)), E{E::Tint{2, 3, Tint::Soil}}},
        {"tint 5", in("pocket_tint", P2S3, choose(5)), std::nullopt},
        {"gauge", in("pocket_gauge", P2S3, toggle(true)), E{E::Gauge{2, 3, true}}},
        {"choice 2", in("pocket_choice", P2S3, choose(2)), E{E::Choice{2, 3, false, true}}},
        {"choice 3", in("pocket_choice", P2S3, choose(3)), E{E::Choice{2, 3, true, true}}},
        {"choice 4", in("pocket_choice", P2S3, choose(4)), std::nullopt},
        {"urgency", in("pocket_urgency", 1, choose(255)), E{E::Urgency{1, 255}}},
        {"urgency 256", in("pocket_urgency", 1, choose(256)), std::nullopt},
        {"tidy aims at the whole item", in("pocket_tidy", P2S3, press), E{E::Tidy{P2S3}}},
        {"trim", in("pocket_trim", 0, press), E{E::Trim{0}}},
        {"fold", in("pocket_fold", 0, text("1 0 2")), E{E::Fold{0, {1, 0, 2}}}},
        {"fold, short", in("pocket_fold", 0, text("1 0")), std::nullopt},
        {"fit", in("pocket_fit", 0, text("3x4")), E{E::Fit{0, {3, 4}}}},
        {"fit, bad", in("pocket_fit", 0, text("3")), std::nullopt},
        {"pin", in("pocket_pin", 0, text("a/a\n\nb/b\r\nnote\n c/c ")),
         E{E::Pin{{CardId("a/a"), CardId("b/b"), CardId("c/c")}}}},
        {"pin nothing", in("pocket_pin", 0, text("")), E{E::Pin{}}},
        {"open", in("pocket_open", 1, text(" note/note ")), E{E::Open{1, CardId("note/note")}}},
        {"open nothing", in("pocket_open", 1, text("")), E{E::Open{1, std::nullopt}}},
        {"open no slash", in("pocket_open", 1, text("note")), E{E::Open{1, std::nullopt}}},
        {"focus", in("pocket_focus", 0, text("Work, ,Sleep\nWork")),
         E{E::Focus{0, {"Work", "Sleep", "Work"}}}},
        {"follow focus", in("pocket_follow_focus", 0, toggle(true)), E{E::FollowFocus{true}}},
        {"shortcut", in("pocket_shortcut", 0, toggle(false)), E{E::Shortcut{false}}},
        {"shortcut keys", in("pocket_shortcut_keys", 0, text("ctrl+alt+k")),
         E{E::ShortcutKeys{*keys::Keys::from_code("control+option+k")}}},
        {"shortcut keys refused", in("pocket_shortcut_keys", 0, text("control+command+f")),
         std::nullopt},
        {"unknown key", in("pocket_nothing", 0, press), std::nullopt},
        {"key with a capital", in("Pocket_grid", 0, choose(1)), std::nullopt},
        {"not a pocket key", in("on", 0, toggle(true)), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = E::from_input(c.input);
        EXPECT_EQ(edit, c.edit);
        // A refused input has no edit to write out again.
        if (!edit)
            continue;
        // The input it makes reads back as the same edit.
        const Input back = edit->input();
        // The value isn't compared, because it may be written in another form: a grid sent as
        // choice 3 goes out as the text 3x2. The key and the edit that is read back have to stay
        // the same.
        EXPECT_EQ(back.key.id, c.input.key.id);
        EXPECT_EQ(E::from_input(back), edit);
    }
}

TEST(EditInputTest, WrittenForms) {
    // These texts are exact, blanks included: a put without growth still ends with the space that
    // comes before the growth word, and an open without a card is an empty text and not a missing
    // value.
    const struct {
        E edit;
        std::uint32_t item;
        Value value;
    } cases[] = {
        {E{E::Grid{1, {3, 2}}}, 1, text("3x2")},
        {E{E::Put{0, CardId("a/a"), {1, 0}, {5, 4}, place::Grow::None}}, 0, text("a/a 1,0 5x4 ")},
        {E{E::Put{0, CardId("a/a"), {1, 0}, {5, 4}, place::Grow::Right}}, 0,
         text("a/a 1,0 5x4 right")},
        {E{E::Place{2, 3, {1, 1}, {2, 1}}}, P2S3, text("1,1 2x1")},
        {E{E::Choice{2, 3, true, true}}, P2S3, choose(3)},
        {E{E::Pin{{CardId("a/a"), CardId("b/b")}}}, 0, text("a/a\nb/b")},
        {E{E::Focus{0, {"Work", "Sleep"}}}, 0, text("Work, Sleep")},
        {E{E::Open{4, std::nullopt}}, 4, text("")},
        {E{E::Fold{0, {1, 0, 2}}}, 0, text("1 0 2")},
        {E{E::ChatAt{0, {3, 2}, {5, 4}}}, 0, text("3x2 5x4")},
        {E{E::ShortcutKeys{keys::Keys{}}}, 0, text("control+option+space")},
        {E{E::Density{0, Density::Comfortable}}, 0, choose(1)},
    };
    for (const auto& c : cases) {
        const Input input = c.edit.input();
        SCOPED_TRACE(std::string(input.key.id));
        EXPECT_EQ(input.key.item, c.item);
        EXPECT_EQ(input.value, c.value);
    }
    EXPECT_EQ(E::keys().front(), "pocket_profile");
    EXPECT_EQ(E::keys().back(), "pocket_shortcut_keys");
    // The index is the place of ShortcutKeys in the variant. An alternative that is added or
    // removed before it shifts the number and fails here.
    EXPECT_EQ(E{E::ShortcutKeys{}}.what.index(), 35u);
}

TEST(EditInputTest, Restore) {
    // A small profile that can be read as it stands; the cases build their lists around it.
    const std::string good = R"({"v": 3, "id": "a", "slots": [{"card": "note/note"}]})";
    const struct {
        const char* name;
        std::string text;
        std::size_t profiles;  // 0: no edit
    } cases[] = {
        {"two profiles", R"({"profiles": [)" + good + R"(, {"v": 3, "id": "b"}], "active": "b"})",
         2},
        {"an unreadable one is dropped",
         R"({"profiles": [)" + good + R"(, {"v": "x"}], "active": "a"})", 1},
        {"an older one is migrated", R"({"profiles": [{"id": "old"}], "active": "old"})", 1},
        {"white space after", R"({"profiles": [)" + good + "], \"active\": \"a\"}\n\t ", 1},
        {"empty profiles", R"({"profiles": [], "active": "a"})", 0},
        {"no active", R"({"profiles": [)" + good + "]}", 0},
        {"active not a string", R"({"profiles": [)" + good + R"(], "active": 1})", 0},
        {"a repeated field", R"({"profiles": [)" + good + R"(], "active": "a", "active": "b"})", 0},
        {"something after", R"({"profiles": [)" + good + R"(], "active": "a"} x)", 0},
        {"not json", "profiles", 0},
        {"an array", "[]", 0},
        {"profiles not a list", R"({"profiles": {}, "active": "a"})", 0},
    };
    // A profile that can't be read is dropped by itself, but the object around the list is strict:
    // both fields, each once and of the right type, at least one profile, and nothing but white
    // space after the end. The repeated field has to be looked for, since a JSON parser such as
    // nlohmann's otherwise keeps one of the two values without an error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto edit = E::from_input(in("pocket_restore", 0, text(c.text)));
        ASSERT_EQ(edit.has_value(), c.profiles != 0);
        if (!edit)
            continue;
        const auto& restore = std::get<E::Restore>(edit->what);
        EXPECT_EQ(restore.profiles.size(), c.profiles);
        // This holds for the migrated case as well: what is written out is the profile after its
        // conversion, and reading it again changes nothing more.
        EXPECT_EQ(E::from_input(edit->input()), edit);
    }
    // The written form: compact, "profiles" first, then "active".
    E::Restore r{{Profile::first("minimal")}, "minimal"};
    const std::string written = std::get<module::Text>(E{r}.input().value).text;
    // rfind with position 0 can match just at the start, so this asks whether the text begins with
    // the list. A plain nlohmann object sorts its keys and would write "active" first.
    EXPECT_EQ(written.rfind("{\"profiles\":[{", 0), 0u) << written;
    EXPECT_NE(written.find("],\"active\":\"minimal\"}"), std::string::npos) << written;
    // This works because the minimal profile has no text with a space in it; one with a two-word
    // name would fail although the form is still compact.
    EXPECT_EQ(written.find(' '), std::string::npos);
}

TEST(EditInputTest, Names) {
    // Commas and line breaks both separate names. Blank entries are dropped, but a repeated name
    // is kept.
    EXPECT_EQ(names("Work, ,Sleep\nWork"), (std::vector<std::string>{"Work", "Sleep", "Work"}));
    // The no-break space U+00A0 is trimmed like a plain one, and so is the carriage return of a
    // Windows line end.
    EXPECT_EQ(names(" a\r\n b ,\u00A0c\u00A0"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(names("").empty());
    EXPECT_TRUE(names(",\n,").empty());
}

}  // namespace
}  // namespace quenlo::module::pocket::edit

namespace quenlo::module::pocket::edit {
namespace {

TEST(EditInputTest, BrokenUtf8IsMendedSoThatSavingWorks) {
    // The byte 0xff can't occur in UTF-8. Reading the input replaces it with U+FFFD, the bytes EF
    // BF BD, so the edit already holds valid text before it reaches a pocket.
    const auto edit = PocketEdit::from_input(
        Input{ControlKey{"pocket_rename", 0}, Value{module::Text{"Desk\xff"}}});
    ASSERT_TRUE(edit);
    const auto& rename = std::get<PocketEdit::Rename>(edit->what);
    EXPECT_EQ(rename.name, "Desk\xEF\xBF\xBD");
    Pocket pocket;
    edit->apply(pocket);
    // nlohmann's dump throws by default on a string that isn't valid UTF-8, so a single bad byte
    // in a name would keep the whole pocket from being written.
    EXPECT_NO_THROW((void)to_json(pocket).dump());
}

}  // namespace
}  // namespace quenlo::module::pocket::edit
