/*
 * Drives the creature's look with one input at a time and checks three things that must agree: the
 * record in memory, the settings file, and the ordered events the bench's host has noted. A table
 * covers the accepted, refused and unchanged inputs, with a fresh bench for each case. The later
 * tests make the disk refuse a save and follow the change until it is written, by a later change,
 * by `poll` or by `quit`. Time is passed to `poll` as made-up instants, so the waits take no real
 * time. Where saves are written behind, the test itself settles the store and passes each outcome
 * to `Look::saved`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/json.hpp"
#include "fixture.hpp"
#include "module/pocket/edit.hpp"
#include "test_support/full_disk.hpp"

namespace quenlo::modules::creature {
namespace {

using testing::Bench;
using Events = std::vector<std::string>;

// What an accepted change asks of the host, in order; `menus` adds the menu mark.
Events saved(bool menus) {
    // The lists are compared whole, so order counts as much as content. With `menus` true the
    // result is "prefs", "problem none", "changed 0", "changed 1", "setup"; the menu mark has to
    // come before the setup.
    Events out{"prefs", "problem none", "changed 0"};
    if (menus)
        out.push_back("changed 1");
    out.push_back("setup");
    return out;
}

TEST(LookInput, EachKeyThroughTheHost) {
    using module::Choose;
    using module::Press;
    using module::Text;
    using module::Toggle;
    // One row of the table. `before` changes the bench directly, without going through an input,
    // so it leaves no event behind. An empty `events` means the host hears nothing at all.
    struct Case {
        std::string_view what;
        module::Input input;
        std::function<void(Bench&)> before;
        Events events;
        std::function<void(const LookPrefs&)> check;
    };
    auto nothing = [](Bench&) {};
    // Compares with a default record, so it fits only the cases whose `before` leaves the record
    // at its defaults.
    auto no_change = [](const LookPrefs& p) { EXPECT_EQ(p, LookPrefs{}); };
    const std::vector<Case> cases{
        {"kind among offered kinds",
         {{"kind", 0}, Choose{1}},
         [](Bench& b) {
             // With these three missing, jelly and zerov are left, so index 1 means zerov. Were
             // the index taken over all the kinds, 1 would be verazuv and the check would fail.
             b.missing = {"verazuv", "zuvur", "vuvev"};
         },
         saved(true),
         [](const LookPrefs& p) { EXPECT_EQ(p.kind, "zerov"); }},
        {"kind already stored", {{"kind", 0}, Choose{0}}, nothing, {}, no_change},
        {"kind past the offered ones", {{"kind", 0}, Choose{5}}, nothing, {}, no_change},
        {"theme of another kind",
         {{"theme", 0}, Choose{1}},
         [](Bench& b) { b.look->prefs.kind = "zerov"; },
         saved(true),
         [](const LookPrefs& p) {
             // A kind other than jelly keeps its colour in `variants`, under its own key. Choosing
             // row 1 while zerov is shown therefore adds one entry with the key of zerov's variant
             // 1.
             EXPECT_EQ(p.variants, (std::map<std::string, std::string>{
                                       {"zerov", std::string(kinds::zerov.variants[1].key)}}));
             // `theme` belongs to jelly alone and has to survive a colour chosen for another kind.
             EXPECT_EQ(p.theme, "periwinkle");
         }},
        {"jelly's theme, saved though unchanged",
         {{"theme", 0}, Choose{0}},
         nothing,
         saved(true),
         [](const LookPrefs& p) { EXPECT_EQ(p.theme, "periwinkle"); }},
        {"theme past the last", {{"theme", 0}, Choose{4}}, nothing, {}, no_change},
        {"size",
         {{"size", 0}, Choose{3}},
         nothing,
         saved(true),
         [](const LookPrefs& p) { EXPECT_EQ(p.size, 1.3); }},
        {"size past huge", {{"size", 0}, Choose{5}}, nothing, {}, no_change},
        {"size as a switch", {{"size", 0}, Toggle{true}}, nothing, {}, no_change},
        {"size on another item", {{"size", 1}, Choose{1}}, nothing, {}, no_change},
        {"quality",
         {{"quality", 0}, Choose{2}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.quality, "effects"); }},
        {"low power",
         {{"low_power", 0}, Toggle{false}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_FALSE(p.battery_on_low_power); }},
        {"pointer play",
         {{"pointer_play", 0}, Choose{0}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.pointer_play, "off"); }},
        {"lively",
         {{"lively", 0}, Choose{2}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.lively, "very_lively"); }},
        {"lively past the last", {{"lively", 0}, Choose{3}}, nothing, {}, no_change},
        {"tell from a derived pill",
         {{"tell", 0}, Choose{0}},
         [](Bench& b) { b.look->prefs.talk = "never"; },
         saved(false),
         [](const LookPrefs& p) {
             // The record holds no `tell` here, so it is derived: quiet glances with talk "never"
             // give a pill. Row 0 then stores a bubble.
             EXPECT_EQ(p.tell, "bubble");
             // A bubble with talk "never" would stay silent, so talk moves up from "never" to
             // "rarely" along with the choice.
             EXPECT_EQ(p.talk, "rarely");
         }},
        {"tell in row order",
         {{"tell", 0}, Choose{2}},
         nothing,
         saved(false),
         [](const LookPrefs& p) {
             // Rows run bubble, pill, never, so index 2 is "never".
             EXPECT_EQ(p.tell, "never");
             // Talk is left as it was: only the choice of a bubble over a silent talk touches it.
             EXPECT_EQ(p.talk, "rarely");
         }},
        {"talk keeps a derived pill",
         {{"talk", 0}, Choose{2}},
         [](Bench& b) { b.look->prefs.talk = "never"; },
         saved(false),
         [](const LookPrefs& p) {
             // The derived pill has to be stored at the moment talk changes. If `tell` stayed
             // empty, quiet glances with talk "often" would derive a bubble, and changing one row
             // would silently change the other.
             EXPECT_EQ(p.tell, "pill");
             EXPECT_EQ(p.talk, "often");
         }},
        {"talk with a stored tell",
         {{"talk", 0}, Choose{0}},
         [](Bench& b) { b.look->prefs.tell = "bubble"; },
         saved(false),
         [](const LookPrefs& p) {
             // A `tell` that is already stored is not derived again. Talk may then become "never"
             // beside a stored bubble, though the same word with no stored `tell` would read as a
             // pill.
             EXPECT_EQ(p.tell, "bubble");
             EXPECT_EQ(p.talk, "never");
         }},
        {"hide how",
         {{"hide_how", 0}, Choose{0}},
         nothing,
         saved(true),
         [](const LookPrefs& p) { EXPECT_EQ(p.hide_how, "peek"); }},
        {"hide how past whole", {{"hide_how", 0}, Choose{2}}, nothing, {}, no_change},
        {"hide for",
         {{"hide_for", 0}, Choose{2}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.hide_for, "until_called"); }},
        {"edge hiding",
         {{"edge_hiding", 0}, Toggle{false}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_FALSE(p.edge_hiding); }},
        {"shielded",
         {{"shielded", 0}, Toggle{true}},
         nothing,
         saved(true),
         [](const LookPrefs& p) { EXPECT_TRUE(p.shielded); }},
        {"visible in screenshots",
         {{"in_screenshots", 0}, Toggle{true}},
         [](Bench& b) { b.look->prefs.shielded = true; },
         saved(true),
         [](const LookPrefs& p) { EXPECT_FALSE(p.shielded); }},
        {"visible in screenshots pressed",
         {{"in_screenshots", 0}, Press{}},
         nothing,
         {},
         no_change},
        {"lang",
         {{"lang", 0}, Choose{2}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.lang, "fr"); }},
        {"address",
         {{"address", 0}, Choose{1}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.address, "vous"); }},
        {"menu bar",
         {{"menu_bar", 0}, Toggle{false}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_FALSE(p.menu_bar); }},
        {"name tidied",
         {{"name", 0}, Text{"  Olive \n Green "}},
         nothing,
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.name, "Olive Green"); }},
        {"name of spaces only",
         {{"name", 0}, Text{"   "}},
         [](Bench& b) { b.look->prefs.name = "Olive"; },
         saved(false),
         [](const LookPrefs& p) { EXPECT_EQ(p.name, ""); }},
        {"name unchanged",
         {{"name", 0}, Text{" Olive"}},
         [](Bench& b) { b.look->prefs.name = "Olive"; },
         {"changed 0"},
         [](const LookPrefs& p) { EXPECT_EQ(p.name, "Olive"); }},
        {"name pressed", {{"name", 0}, Press{}}, nothing, {"changed 0"}, no_change},
        {"welcome again", {{"welcome_again", 0}, Press{}}, nothing, {}, no_change},
        {"unknown key", {{"colour", 0}, Choose{1}}, nothing, {}, no_change},
        {"pocket edit over the older settings",
         module::pocket::edit::PocketEdit{module::pocket::edit::PocketEdit::FollowFocus{true}}
             .input(),
         [](Bench& b) { b.look->prefs.pocket_cards = 6; }, saved(false),
         [](const LookPrefs& p) {
             // No pocket is stored yet, so the edit has to start from the one migrated from the
             // older settings, here 6 cards. An edit applied to a fresh pocket would lose that
             // number.
             auto expected = module::pocket::Pocket::migrated(6, true);
             // The same edit is applied by hand to build the expected pocket. It must report a
             // change, or the comparison below would prove nothing about the edit. A failed ASSERT
             // leaves only this lambda, so the loop goes on with the next case.
             ASSERT_TRUE(module::pocket::edit::PocketEdit{
                 module::pocket::edit::PocketEdit::FollowFocus{
                     true}}.apply(expected));
             EXPECT_EQ(p.pocket, expected);
         }},
        {"pocket edit that changes nothing",
         module::pocket::edit::PocketEdit{module::pocket::edit::PocketEdit::FollowFocus{false}}
             .input(),
         nothing,
         {},
         no_change},
    };
    // Each case gets its own bench, so neither the record, the file nor the noted events carry
    // over from one row to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench bench("{}");
        c.before(bench);
        const LookPrefs before = bench.look->prefs;
        // Taken after `before` has run and ahead of the input, so that a refused input can be
        // shown to leave the file's text untouched.
        const std::string file_before = bench.text();
        bench.look->input(c.input, *bench.host);
        EXPECT_EQ(bench.host->events, c.events);
        c.check(bench.look->prefs);
        // "prefs" comes first whenever a save was asked for. A name that tidies to the stored one
        // gives just "changed 0": the page is told, but the file must stay the same, as it must
        // for a refused input.
        if (c.events.empty() || c.events.front() != "prefs") {
            EXPECT_EQ(bench.text(), file_before);
            continue;
        }
        // What was saved is the record in memory, and the setup is its own.
        auto file = json::parse(bench.text());
        // A failed ASSERT here ends the whole test, not just the case, since it stands in the test
        // body.
        ASSERT_TRUE(file);
        // The read result is compared directly with the record, so a file that cannot be read back
        // also counts as unequal.
        EXPECT_EQ(LookPrefs::deserialize((*file)["creature"]), bench.look->prefs);
        ASSERT_EQ(bench.host->setups.size(), 1u);
        EXPECT_EQ(bench.host->setups[0], bench.look->setup());
    }
}

TEST(LookInput, AFailedSaveKeepsTheChangeAndSaysSo) {
    // The change must stand in memory, and reach the host's setup, even though the file refuses
    // it. The host gets the problem text, and the pocket, "changed 2", is told when the problem
    // appears and once more when it goes.
    Bench bench;
    // A folder in the file's place: the file cannot be read, so it is never replaced.
    std::filesystem::create_directory(bench.settings());
    bench.look->input({{"size", 0}, module::Choose{0}}, *bench.host);
    EXPECT_EQ(bench.look->prefs.size, 0.6);
    // The pocket is told too: its editor says so.
    EXPECT_EQ(bench.host->events,
              Events({"prefs", "problem", "changed 0", "changed 2", "changed 1", "setup"}));
    ASSERT_TRUE(bench.host->problems[0]);
    // Only the start is compared, because the reason after the colon depends on the system.
    EXPECT_TRUE(bench.host->problems[0]->starts_with(
        "A change could not be saved (settings.json cannot be saved: "))
        << *bench.host->problems[0];
    EXPECT_EQ(bench.host->setups[0].scale, 0.6);

    // The next good save clears the problem, and tells the pocket.
    std::filesystem::remove(bench.settings());
    // Only the events are cleared. `problems` and `setups` keep growing, so index 0 in them still
    // means the first save.
    bench.host->events.clear();
    bench.look->input({{"size", 0}, module::Choose{1}}, *bench.host);
    EXPECT_EQ(bench.host->events,
              Events({"prefs", "problem none", "changed 0", "changed 2", "changed 1", "setup"}));
    bench.host->events.clear();
    // A second good save in a row. No problem was showing, so "changed 2" is absent and the list
    // is the plain one.
    bench.look->input({{"size", 0}, module::Choose{2}}, *bench.host);
    EXPECT_EQ(bench.host->events, saved(true)) << "the pocket heard already";
}

module::Input rename_first_pocket(std::string name) {
    using module::pocket::edit::PocketEdit;
    // The edit is turned into an ordinary input, so a rename takes the same path through
    // `Look::input` as a choice or a typed name. Index 0 is the first pocket.
    return PocketEdit(PocketEdit::Rename{0, std::move(name)}).input();
}

// A pocket renamed on a full disk is tried again while the disk is full,
// and written, the problem cleared, as soon as there is room: no other
// change is needed.
TEST(LookInput, APocketRenamedOnAFullDiskIsTriedAgainUntilItIsWritten) {
    Bench bench;
    // An arbitrary zero point: the test only ever adds multiples of `RETRY_AFTER` to it.
    const module::Instant start{};
    const module::Input rename = rename_first_pocket("Focus");
    {
        // The disk is full for as long as this object lives. The inner block ends that before the
        // later polls.
        const test_support::FullDisk full;
        bench.look->input(rename, *bench.host);
        ASSERT_FALSE(bench.host->problems.empty());
        ASSERT_TRUE(bench.host->problems.back());
        // `input` carries no time, so this poll is the first moment the look learns of. The next
        // one, a full `RETRY_AFTER` later, tries again and fails while the disk is still full.
        bench.look->poll(*bench.host, start);
        bench.look->poll(*bench.host, start + Look::RETRY_AFTER);
        ASSERT_TRUE(bench.host->problems.back()) << "still full";
    }
    EXPECT_EQ(bench.text().find("\"Focus\""), std::string::npos) << "nothing written yet";
    // Another try would report its outcome and add an entry, so an unchanged count shows that none
    // was made.
    const std::size_t told = bench.host->problems.size();
    // The wait runs anew from the last failed try, at one `RETRY_AFTER`. The next is due at
    // exactly two: one second earlier must do nothing, and the exact instant must write.
    bench.look->poll(*bench.host, start + 2 * Look::RETRY_AFTER - std::chrono::seconds(1));
    EXPECT_EQ(bench.host->problems.size(), told) << "not tried before its time";
    bench.look->poll(*bench.host, start + 2 * Look::RETRY_AFTER);
    EXPECT_NE(bench.text().find("\"Focus\""), std::string::npos) << bench.text();
    ASSERT_FALSE(bench.host->problems.empty());
    EXPECT_FALSE(bench.host->problems.back()) << "the problem goes";
}

// Where saves are written behind, a rename on a full disk is said once its
// save ends, tried again while the disk stays full without the pocket hearing
// it again, and written, the problem gone and the pocket told, once there is
// room.
TEST(LookInput, ARenameWrittenBehindFollowsHowItsSavesWent) {
    // Assigned through the pointer, so the store object stays where it is and only its content
    // changes to one that writes behind.
    Bench bench;
    *bench.file_prefs = prefs::Prefs::open(bench.folder.path(), prefs::Saving::Behind);
    ASSERT_TRUE(bench.file_prefs->behind());
    // Plays the part of the host's loop: waits for the queued saves to end, then hands each
    // outcome to the look, as a text on failure and as nothing on success. It has to follow every
    // poll whose save should count, because until then neither the file nor the look shows how it
    // went.
    const auto tell = [&] {
        bench.file_prefs->settle();
        for (const prefs::Saved& saved : bench.file_prefs->poll()) {
            const auto failure =
                saved.failure ? std::optional<std::string>(saved.failure->display()) : std::nullopt;
            bench.look->saved(failure, *bench.host);
        }
    };
    // Counts over the whole test, since the events are never cleared here: 0 while queued, 1 after
    // the first failure, still 1 after the second, and 2 once the problem is gone.
    const auto pocket_told = [&] {
        return std::ranges::count(bench.host->events, std::string("changed 2"));
    };
    const module::Instant start{};
    const module::Input rename = rename_first_pocket("Focus");
    {
        const test_support::FullDisk full;
        bench.look->input(rename, *bench.host);
        EXPECT_EQ(pocket_told(), 0) << "queued, not failed yet";
        tell();
        ASSERT_FALSE(bench.host->problems.empty());
        ASSERT_TRUE(bench.host->problems.back());
        EXPECT_EQ(pocket_told(), 1);
        bench.look->poll(*bench.host, start);
        bench.look->poll(*bench.host, start + Look::RETRY_AFTER);
        tell();
        ASSERT_TRUE(bench.host->problems.back()) << "still full";
        EXPECT_EQ(pocket_told(), 1) << "the pocket heard already";
    }
    EXPECT_EQ(bench.text().find("\"Focus\""), std::string::npos) << "nothing written yet";
    bench.look->poll(*bench.host, start + 2 * Look::RETRY_AFTER - std::chrono::seconds(1));
    tell();
    EXPECT_EQ(bench.text().find("\"Focus\""), std::string::npos) << "not tried before its time";
    bench.look->poll(*bench.host, start + 2 * Look::RETRY_AFTER);
    tell();
    EXPECT_NE(bench.text().find("\"Focus\""), std::string::npos) << bench.text();
    EXPECT_FALSE(bench.host->problems.back()) << "the problem goes";
    EXPECT_EQ(pocket_told(), 2);
    // After the good save nothing waits to be tried again, so a poll long past the next due time
    // must add no event of any kind.
    const std::size_t asked = bench.host->events.size();
    bench.look->poll(*bench.host, start + 4 * Look::RETRY_AFTER);
    EXPECT_EQ(bench.host->events.size(), asked) << "nothing is owed any more";
}

// A name typed while the disk refused it is written at quit, once the disk
// takes it again; a quit with nothing unsaved writes nothing.
TEST(LookInput, ANameASaveFailedOnIsWrittenAtQuit) {
    // Replaces the settings folder with a plain file, so no save can succeed, then puts the folder
    // back before quitting. No poll runs in between, which leaves `quit` as the only chance to
    // write the name.
    Bench bench;
    const std::filesystem::path support = bench.folder.path();
    std::filesystem::remove_all(support);
    ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    bench.look->input({{"name", 0}, module::Text{"Olive"}}, *bench.host);
    EXPECT_EQ(bench.look->prefs.name, "Olive");
    std::filesystem::remove(support);
    std::filesystem::create_directories(support);
    bench.look->quit(*bench.host);
    EXPECT_NE(bench.text().find("\"Olive\""), std::string::npos) << bench.text();

    // With the file gone, a second `quit` would bring it back if it wrote regardless. That it
    // stays gone shows the first one had settled the debt.
    std::filesystem::remove(bench.settings());
    bench.look->quit(*bench.host);
    EXPECT_FALSE(std::filesystem::exists(bench.settings()));
}

}  // namespace
}  // namespace quenlo::modules::creature
