/*
 * Checks how `Plays::parse` turns playbook JSON, with optional meta JSON for clip lengths, events
 * and sockets, into books of acts and timed cues, and which exact error each fault gives. Most
 * tests splice a fragment into a one-toy book with `marble` and parse it against the shared
 * `meta`. The rest cover the weighted choice in `PlayBook::pick` and the playbook that a kind
 * loads from beside its model file. That last test steers the model path through an environment
 * variable, which holds for the whole process until it is unset.
 */
#include "creature/play.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/files.hpp"
#include "creature/kind.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::creature::play {
namespace {

// Clips run at 30 frames a second in these tests, so `grab` lasts 1 s and `toss` 1.5 s. The event
// `odd` has text instead of a frame and the last socket has no position: neither may make the
// parse fail, and a cue that asks for `odd` is told there is no such event.
constexpr const char* meta = R"({
  "clips": [
    {"name": "grab", "frames": 30, "events": {"take": 12, "odd": "x"}},
    {"name": "toss", "frames": 45}
  ],
  "sockets": [
    {"name": "socket_mouth", "rest_position_gltf": [0.0, 0.5, 0.2]},
    {"name": "socket_grab", "rest_position_gltf": [0.2, 0.3, 0.0]},
    {"name": "socket_bare"}
  ]
})";

// A marble book around one act; `act` and `more` are spliced in.
std::string marble(const std::string& act, const std::string& more = "") {
    // `act` lands inside the acts array and `more` after it, within the marble object. That is why
    // `more` has to begin with a comma.
    return R"({"toys": {"marble": {"acts": [)" + act + "]" + more + "}}}";
}

TEST(Play, EmptyAndMissingToysGiveNoPlay) {
    for (const char* text : {"{}", R"({"toys": {}})", R"({"other": 1})"}) {
        SCOPED_TRACE(text);
        // `nullopt` stands for a missing meta file, which is no error by itself.
        const auto plays = Plays::parse(text, std::nullopt);
        ASSERT_TRUE(plays) << plays.error();
        EXPECT_TRUE(plays->books.empty());
    }
}

TEST(Play, ReadsABook) {
    const auto plays = Plays::parse(marble(R"({"clip": "grab", "weight": 2, "repeat": [1, 3],
        "needs": "free", "cues": [
          {"frame": 20, "release_m_s": [1, 2]},
          {"event": "take", "hold": ["socket_mouth", 3, "socket_grab"], "offset_m": [0, 0.1, 0]},
          {"frame": 12, "eat": true}
        ]})",
                                           R"(, "rounds": [2, 5], "approach": {"face": "away",
        "stand_m": 1.99}, "notice": {"clip": "toss"})"),
                                    meta);
    ASSERT_TRUE(plays) << plays.error();
    ASSERT_EQ(plays->books.size(), 1u);
    const PlayBook& book = plays->books[0];
    EXPECT_EQ(book.toy, scene::ToyLook::Marble);
    EXPECT_EQ(book.rounds, (Range8{2, 5}));
    EXPECT_EQ(book.face, Face::Away);
    // Just inside the limit: a distance of 2 is refused in the fault table below.
    EXPECT_EQ(book.stand_m, 1.99);
    ASSERT_TRUE(book.notice);
    EXPECT_EQ(book.notice->name, "notice");
    // `notice` names only a clip, so its length comes from meta: 45 frames / 30 = 1.5 s.
    EXPECT_DOUBLE_EQ(book.notice->length_s, 1.5);
    ASSERT_EQ(book.acts.size(), 1u);
    const Act& act = book.acts[0];
    EXPECT_EQ(act.beat.name, "act 0");
    EXPECT_EQ(act.weight, 2.0);
    EXPECT_EQ(act.needs, Needs::Free);
    EXPECT_DOUBLE_EQ(act.beat.length_s, 1.0);
    // Sorted by time; the hold and the eat share frame 12 and keep file order.
    const auto& cues = act.beat.cues;
    // In the file the order is release (frame 20), hold (event `take`, so frame 12) and eat (frame
    // 12). A sort that is not stable could swap the last two.
    ASSERT_EQ(cues.size(), 3u);
    const auto* hold = std::get_if<Hold>(&cues[0].action);
    ASSERT_TRUE(hold);
    // The 3 in the JSON list is not a name and is dropped without an error; only a hold that
    // leaves no socket at all is a fault.
    EXPECT_EQ(hold->sockets, (std::vector<std::string>{"socket_mouth", "socket_grab"}));
    EXPECT_DOUBLE_EQ(cues[0].time_s, 0.4);
    // x is (0 + 0.2) / 2 = 0.1, and y is (0.5 + 0.3) / 2 + 0.1 = 0.5.
    EXPECT_NEAR(cues[0].at.x, 0.1f, 1e-6f);  // mean of the sockets, plus the offset
    EXPECT_NEAR(cues[0].at.y, 0.5f, 1e-6f);
    EXPECT_TRUE(std::holds_alternative<Eat>(cues[1].action));
    EXPECT_EQ(cues[1].at, cues[0].at);  // an eat sits where the cue before it did
    const auto* release = std::get_if<Release>(&cues[2].action);
    ASSERT_TRUE(release);
    // Places are settled in file order, before the sort. Were it the other way round, this release
    // would come after the hold and the eat and no longer be the first cue.
    EXPECT_EQ(release->velocity, glm::vec2(1, 2));
    // The first cue in the file, a release without a place, sits at the default.
    EXPECT_EQ(cues[2].at, glm::vec3(0.0f, 0.4f, 0.12f));
}

TEST(Play, EachFaultGivesItsError) {
    struct Case {
        const char* name;
        std::string play;
        std::string error;
    };
    // Opens an act and its cue list without closing them, so each case built on it has to end with
    // `]}`.
    const std::string grab = R"({"clip": "grab", "cues": [)";
    // Each message leads from the toy through the act, by index or by its own name, to the cue,
    // and the whole text is compared. Where a case holds two faults it also fixes which is
    // reported: `kite` is unknown before its empty acts matter, and `feather` comes before `yarn`
    // although the file has them the other way round. In the last case the beat's own `frames` of
    // 0 overrides the 45 from meta, which leaves the length unknown.
    const std::vector<Case> cases = {
        {"no acts", R"({"toys": {"marble": {}}})", "play `marble`: no acts"},
        {"unknown toy", R"({"toys": {"kite": {"acts": []}}})", "play: no toy `kite`"},
        {"first in byte order", R"({"toys": {"yarn": {}, "feather": {"acts": [{"clip": ""}]}}})",
         "play `feather`: act 0: no clip"},
        {"rounds from zero", marble(R"({"clip": "grab"})", R"(, "rounds": [0, 2])"),
         "play `marble`: rounds"},
        {"rounds crossed", marble(R"({"clip": "grab"})", R"(, "rounds": [3, 2])"),
         "play `marble`: rounds"},
        {"stand at 2", marble(R"({"clip": "grab"})", R"(, "approach": {"stand_m": 2})"),
         "play `marble`: approach: stand_m"},
        {"stand below 0", marble(R"({"clip": "grab"})", R"(, "approach": {"stand_m": -0.1})"),
         "play `marble`: approach: stand_m"},
        {"face", marble(R"({"clip": "grab"})", R"(, "approach": {"face": "Away"})"),
         "play `marble`: approach: face `Away`"},
        {"negative weight", marble(R"({"clip": "grab", "weight": -1})"),
         "play `marble`: act 0: weight or repeat"},
        {"needs", marble(R"({"clip": "grab", "needs": "both"})"),
         "play `marble`: act 0: needs `both`"},
        {"unknown length", marble(R"({"clip": "wave"})"),
         "play `marble`: act 0: how long is `wave`?"},
        {"frame past the clip", marble(grab + R"({"frame": 31, "eat": true}]})"),
         "play `marble`: act 0: cue 0: frame 31 out of the clip"},
        {"half frame past", marble(grab + R"({"frame": 30.5, "eat": true}]})"),
         "play `marble`: act 0: cue 0: frame 30.5 out of the clip"},
        {"hold and eat", marble(grab + R"({"frame": 1, "hold": "socket_mouth", "eat": true}]})"),
         "play `marble`: act 0: cue 0: one of hold, release_m_s, eat"},
        {"eat false alone", marble(grab + R"({"frame": 1, "eat": false}]})"),
         "play `marble`: act 0: cue 0: one of hold, release_m_s, eat"},
        {"hold a number", marble(grab + R"({"frame": 1, "hold": 3}]})"),
         "play `marble`: act 0: cue 0: hold what?"},
        {"hold nothing", marble(grab + R"({"frame": 1, "hold": []}]})"),
         "play `marble`: act 0: cue 0: hold what?"},
        {"unknown event", marble(grab + R"({"event": "odd", "eat": true}]})"),
         "play `marble`: act 0: cue 0: no event `odd`"},
        {"no frame", marble(grab + R"({"eat": true}]})"),
         "play `marble`: act 0: cue 0: no frame or event"},
        {"offset too far", marble(grab + R"({"frame": 1, "hold": "x", "offset_m": [0, 2, 0]}]})"),
         "play `marble`: act 0: cue 0: offset_m"},
        {"spin too fast", marble(grab + R"({"frame": 1, "hold": "x", "spin_rad_s": 61}]})"),
         "play `marble`: act 0: cue 0: spin_rad_s"},
        {"release too fast", marble(grab + R"({"frame": 1, "release_m_s": [0, 11]}]})"),
         "play `marble`: act 0: cue 0: release_m_s"},
        {"named beat", marble(R"({"name": "bat", "clip": "toss", "frames": 0})"),
         "play `marble`: bat: how long is `toss`?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plays = Plays::parse(c.play, meta);
        // A case that parses by mistake ends the whole test here, so later cases are not run.
        ASSERT_FALSE(plays);
        EXPECT_EQ(plays.error(), c.error);
    }
    // Faults of JSON itself, and of a value's JSON type.
    EXPECT_TRUE(Plays::parse("{", meta).error().starts_with("bad play JSON: "));
    // Meta has to be valid JSON even when the playbook has no toys that would use it. Only the
    // start of the message is compared, which leaves the parser's own wording free.
    EXPECT_TRUE(Plays::parse("{}", "[1,").error().starts_with("bad meta JSON: "));
    EXPECT_TRUE(
        Plays::parse(marble(R"({"clip": "grab"})", R"(, "approach": {"stand_m": "x"})"), meta)
            .error()
            .starts_with("bad play JSON: "));
    // Without the meta file, events fail and beats need their own frames.
    EXPECT_EQ(Plays::parse(marble(R"({"clip": "grab"})"), std::nullopt).error(),
              "play `marble`: act 0: how long is `grab`?");
}

TEST(Play, EdgesThatAreAccepted) {
    for (const char* more :
         {R"(, "rounds": [1, 1])", R"(, "approach": {"stand_m": 0})", R"(, "rounds": null)"}) {
        SCOPED_TRACE(more);
        // A weight of 0 is allowed, unlike a negative one, and a null `rounds` counts as left out.
        EXPECT_TRUE(Plays::parse(marble(R"({"clip": "grab", "weight": 0})", more), meta));
    }
    // Both ends belong to the clip: frame 0 and frame 30 of 30 are accepted, where 30.5 is
    // refused.
    const auto ends = Plays::parse(
        marble(
            R"({"clip": "grab", "cues": [{"frame": 0, "eat": true}, {"frame": 30, "eat": true}]})"),
        meta);
    ASSERT_TRUE(ends) << ends.error();
    // With no `rounds` in the book, the range is 3 to 3.
    EXPECT_EQ(ends->books[0].rounds, (Range8{3, 3}));
    // The later of two books for one toy wins.
    const auto twice = Plays::parse(
        R"({"toys": {"marble": {"acts": [{"clip": ""}]}, "marble": {"acts": [{"clip": "toss"}]}}})",
        meta);
    ASSERT_TRUE(twice) << twice.error();
    EXPECT_EQ(twice->books[0].acts[0].beat.clip, "toss");
}

// `pick` scales its second argument by the total weight of the acts that may run and walks the
// list until that target is used up. With weights 1 and 3, 0.2 gives 0.8, inside the first act,
// and 0.3 gives 1.2, inside the second. An argument of exactly 1.0 must still give an act.
TEST(Play, PickByWeight) {
    PlayBook book;
    Act a;
    a.weight = 1;
    Act b;
    b.weight = 3;
    book.acts = {a, b};
    EXPECT_EQ(book.pick(false, 0.3), 1u);  // target 1.2
    EXPECT_EQ(book.pick(false, 0.2), 0u);
    EXPECT_EQ(book.pick(false, 1.0), 1u);
    // Acts that need the toy held drop out when the first argument is false. With none left there
    // is no pick, not index 0.
    book.acts[0].needs = Needs::Held;
    book.acts[1].needs = Needs::Held;
    EXPECT_FALSE(book.pick(false, 0.5));
    EXPECT_EQ(book.pick(true, 0.5), 1u);
    // A zero weight is only the fallback at the end of the walk.
    book.acts = {b, a};
    book.acts[1].weight = 0;
    // The target is 0.99 * 3 = 2.97, still inside the first act's 3.
    EXPECT_EQ(book.pick(false, 0.99), 0u);
}

TEST(Play, KindPlaybookIsReadOnceAndKept) {
    test_support::TempFolder folder;
    const auto model = folder.path() / "blob.glb";
    ASSERT_TRUE(base::write_file(model, "glTF", base::Access::Private));
    // The playbook and meta files are found by the model's name: `blob.glb` goes with
    // `blob.play.json` and `blob.meta.json` in the same folder.
    ASSERT_TRUE(base::write_file(folder.path() / "blob.play.json", marble(R"({"clip": "grab"})"),
                                 base::Access::Private));
    ASSERT_TRUE(base::write_file(folder.path() / "blob.meta.json", meta, base::Access::Private));
    ::setenv("QUENLO_CREATURE", model.c_str(), 1);
    const Plays& first = kind::jelly.own_play();
    ASSERT_EQ(first.books.size(), 1u);
    // Later changes to the file are not seen: the parsed playbook is kept.
    ASSERT_TRUE(base::write_file(folder.path() / "blob.play.json", "{", base::Access::Private));
    // The address is compared, not the content: the same object must come back, so references
    // handed out earlier stay good.
    EXPECT_EQ(&kind::jelly.own_play(), &first);

    // A faulty playbook gives no play, and is kept as such.
    const auto other = folder.path() / "other.glb";
    ASSERT_TRUE(base::write_file(other, "glTF", base::Access::Private));
    ASSERT_TRUE(base::write_file(folder.path() / "other.play.json", R"({"toys": {"marble": {}}})",
                                 base::Access::Private));
    ::setenv("QUENLO_CREATURE", other.c_str(), 1);
    // Capture has to begin before the first call for this model, as that call reads the file and
    // prints the fault.
    testing::internal::CaptureStderr();
    // Same kind, new path: the playbook kept for `blob.glb` must not be returned for `other.glb`.
    const Plays& faulty = kind::jelly.own_play();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(faulty.books.empty());
    EXPECT_EQ(said, "quenlo: " + (folder.path() / "other.play.json").string() +
                        ": play `marble`: no acts\n");
    ::unsetenv("QUENLO_CREATURE");
}

}  // namespace
}  // namespace quenlo::creature::play
