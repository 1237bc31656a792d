/*
 * Drives the note module against a real settings file in a temporary folder, from typing and
 * clearing to failed saves, retries and quitting. Text enters through bench.input(), and the tests
 * then compare what was stored with what the card, the sheet and the host's problem list say. An
 * empty entry at the end of that list means the last save went well. Saves happen at once by
 * default; two tests switch to saves written behind, where the outcome reaches the module only
 * when tell_saves() passes it on.
 */
#include "modules/note/note.hpp"

#include <gtest/gtest.h>

#include "modules/module_bench.hpp"

namespace quenlo::modules::note {
namespace {

using Bench = testing::ModuleBench<Note>;

// Returns a reference into the vector it was given, so the result lasts only as long as that
// vector. An empty vector fails the expectation and then throws from at().
const module::ui::block::Note& sheet_of(const std::vector<module::ui::Block>& blocks) {
    EXPECT_EQ(blocks.size(), 1u);
    return std::get<module::ui::block::Note>(blocks.at(0));
}

// What the note's sheet says of its saves, if anything.
std::optional<std::string> problem_of_sheet(const Bench& bench) {
    // Needs a note that is switched on, since panel() returns nothing for one that is off. The
    // problem is returned as a copy because the panel ends with this function.
    const auto panel = bench.module->panel(*bench.tr);
    return std::get<module::ui::block::Note>(panel->blocks.at(0)).problem;
}

// Hands the note how each save written behind went, once all have ended,
// as the core does.
void tell_saves(Bench& bench) {
    // Waiting comes first: poll() can then hand over the outcome of saves that were still queued.
    bench.file_prefs->settle();
    for (const prefs::Saved& saved : bench.file_prefs->poll()) {
        const auto failure =
            saved.failure ? std::optional<std::string>(saved.failure->display()) : std::nullopt;
        bench.module->saved(failure, *bench.host);
    }
}

TEST(Note, KeepsTheTextItIsGivenInItsSettingsSection) {
    Bench bench(std::nullopt);
    bench.start();
    bench.input("text", module::Text{"Call Olive back\nabout the tiles"});
    EXPECT_EQ(bench.section()["text"], "Call Olive back\nabout the tiles");
    // A save that worked is reported as an empty problem, which clears an earlier one.
    EXPECT_EQ(bench.host->problems.back(), std::nullopt);

    // A module of the next start, reading the same file, finds the note again.
    Bench again(base::read_file(bench.settings()).value());
    again.start();
    EXPECT_EQ(again.module->prefs().text, "Call Olive back\nabout the tiles");

    const auto cards = again.module->cards(*again.tr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].value, "Call Olive back");
    // Counted over the whole text, line break included: 15 + 1 + 15 = 31 characters of the 280
    // allowed.
    EXPECT_EQ(cards[0].note, "31 / 280");
    EXPECT_EQ(sheet_of(again.module->card_more({"note", 0}, *again.tr)).text,
              "Call Olive back\nabout the tiles");
}

TEST(Note, CutsATextAtTheLimitCountingCharactersNotBytes) {
    Bench bench(std::nullopt);
    bench.start();
    std::string long_text;
    for (int i = 0; i < 300; ++i)
        long_text += "é";  // two bytes each
    bench.input("text", module::Text{long_text});
    const std::string kept_text = bench.module->prefs().text;
    // The input is 300 characters in 600 bytes. Cut at 280 characters it keeps 560 bytes; a cut at
    // 280 bytes would have left 140 characters.
    EXPECT_EQ(kept_text.size(), 2u * limit);
    EXPECT_EQ(kept(long_text), kept_text);
    EXPECT_EQ(kept("short"), "short");
}

TEST(Note, ClearingOrTheSameTextAgainSavesOnlyWhenSomethingChanged) {
    Bench bench(std::nullopt);
    bench.start();
    bench.input("clear", module::Press{});
    EXPECT_FALSE(std::filesystem::exists(bench.settings()));  // nothing to clear
    bench.input("text", module::Text{"milk"});
    // A save adds an entry to problems whether it works or not, so the length of the list serves
    // as a count of saves.
    const auto saves = bench.host->problems.size();
    bench.input("text", module::Text{"milk"});
    EXPECT_EQ(bench.host->problems.size(), saves);
    bench.input("clear", module::Press{});
    EXPECT_EQ(bench.section()["text"], "");
    const auto cards = bench.module->cards(*bench.tr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].value, "Nothing written yet");
    // An empty note shows no "0 / 280" counter.
    EXPECT_FALSE(cards[0].note);
}

TEST(Note, TheSheetIsThePanelsOnlyBlockAtItsSize) {
    Bench bench(R"({"note": {"text": "tiles"}})");
    bench.start();
    const auto panel = bench.module->panel(*bench.tr);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->width, 296.0);
    EXPECT_EQ(panel->height, 280.0);
    const auto& sheet = sheet_of(panel->blocks);
    EXPECT_EQ(sheet.limit, 280u);
    EXPECT_EQ(sheet.text, "tiles");
    // The same key that bench.input("text", ...) uses, so what is typed on the sheet arrives as
    // the note's text.
    EXPECT_EQ(sheet.key, (module::ControlKey{"text", 0}));
    EXPECT_EQ(sheet.footer, "Clear");
    EXPECT_TRUE(bench.module->card_more({"other", 0}, *bench.tr).empty());
}

TEST(Note, SwitchedOffItShowsNoCardButStaysInTheCatalogue) {
    Bench bench(R"({"note": {"on": false, "text": "tiles"}})");
    bench.start();
    EXPECT_TRUE(bench.module->cards(*bench.tr).empty());
    EXPECT_FALSE(bench.module->panel(*bench.tr));
    ASSERT_EQ(bench.module->catalogue(*bench.tr).size(), 1u);
    EXPECT_EQ(bench.module->catalogue(*bench.tr)[0].card, "note");
    const auto sections = bench.module->settings(*bench.tr);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].anchor, (module::ControlKey{"on", 0}));
    bench.input("on", module::Toggle{true});
    EXPECT_EQ(bench.section()["on"], true);
    // Switching on rewrites the section, and the text stored while the note was off has to survive
    // that.
    EXPECT_EQ(bench.section()["text"], "tiles");
    EXPECT_EQ(bench.module->cards(*bench.tr).size(), 1u);
}

TEST(Note, AnUnreadableSectionLeavesAnEmptyNoteAndSaysWhy) {
    Bench bench(R"({"note": {"text": 12}})");
    bench.start();
    // A number where text belongs makes the section unreadable, and the module falls back to
    // default preferences instead of failing to start.
    EXPECT_EQ(bench.module->prefs(), NotePrefs{});
    ASSERT_EQ(bench.host->problems.size(), 1u);
    EXPECT_NE(bench.host->problems[0]->find("could not be read"), std::string::npos);
}

// A disk that refuses the settings file (full, or its folder gone), then
// takes it again: the note typed meanwhile is saved with the next change, or
// at quit when none comes.
TEST(Note, ASaveThatFailedIsTriedAgainWithTheNextChangeAndAtQuit) {
    Bench bench(std::nullopt);
    bench.start();
    const std::filesystem::path support = bench.folder.path();
    // Puts a plain file where the settings folder was, so that writes below that path fail.
    // Whatever had been saved there is gone as well.
    const auto refuse = [&] {
        std::filesystem::remove_all(support);
        ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    };
    // The blocking file has to go first, as create_directories cannot make a folder where a file
    // stands. The folder comes back empty, so what is read from it later was written after this
    // point.
    const auto take = [&] {
        std::filesystem::remove(support);
        std::filesystem::create_directories(support);
    };

    refuse();
    bench.input("text", module::Text{"Call Olive back"});
    EXPECT_TRUE(bench.module->unsaved());
    ASSERT_FALSE(bench.host->problems.empty());
    ASSERT_TRUE(bench.host->problems.back());
    EXPECT_NE(bench.host->problems.back()->find("could not be saved"), std::string::npos);
    take();
    // The sheet hands the same text over again: saved this time.
    bench.input("text", module::Text{"Call Olive back"});
    // Typing the same text again normally saves nothing; here it does, because the earlier change
    // is still owed.
    EXPECT_FALSE(bench.module->unsaved());
    EXPECT_EQ(bench.section()["text"], "Call Olive back");
    EXPECT_EQ(bench.host->problems.back(), std::nullopt);

    refuse();
    bench.input("text", module::Text{"Call Olive back about the tiles"});
    EXPECT_TRUE(bench.module->unsaved());
    take();
    // No input follows the failed save this time, so quit() alone has to write the pending text.
    bench.module->quit(*bench.host);
    EXPECT_FALSE(bench.module->unsaved());
    EXPECT_EQ(bench.section()["text"], "Call Olive back about the tiles");

    // Nothing unsaved: quitting writes nothing.
    std::filesystem::remove(bench.settings());
    // The file was removed so that any write by this second quit() would be seen as its return.
    bench.module->quit(*bench.host);
    EXPECT_FALSE(std::filesystem::exists(bench.settings()));
}

// A note that cannot be saved says so where it is, on its card and its
// sheet, not only in the settings, until a save succeeds.
TEST(Note, ItsCardAndSheetSayWhileAChangeIsNotSaved) {
    Bench bench(std::nullopt);
    bench.start();
    const std::filesystem::path support = bench.folder.path();
    std::filesystem::remove_all(support);
    ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    bench.input("text", module::Text{"Call Olive back"});
    const auto card = bench.module->cards(*bench.tr).at(0);
    ASSERT_TRUE(card.note.has_value());
    EXPECT_NE(card.note->find("could not be saved"), std::string::npos) << *card.note;
    // The card is raised to urgent 1 while the save is owed and drops back to 0 once it succeeds.
    EXPECT_EQ(card.urgent, 1);
    EXPECT_EQ(card.value, "Call Olive back") << "the note still shows what was typed";
    ASSERT_TRUE(problem_of_sheet(bench).has_value());
    EXPECT_EQ(*problem_of_sheet(bench), *bench.host->problems.back()) << "the settings' words";

    std::filesystem::remove(support);
    std::filesystem::create_directories(support);
    bench.input("text", module::Text{"Call Olive back"});
    EXPECT_EQ(bench.module->cards(*bench.tr).at(0).urgent, 0);
    EXPECT_EQ(problem_of_sheet(bench), std::nullopt);
}

// Saves written behind: a queued save changes nothing of what the note
// says; how each save went, as the core hands it over, does.
TEST(Note, SavesWrittenBehindSayHowTheyWentWhenTheyEnd) {
    Bench bench(std::nullopt);
    const std::filesystem::path support = bench.folder.path();
    *bench.file_prefs = prefs::Prefs::open(support, prefs::Saving::Behind);
    ASSERT_TRUE(bench.file_prefs->behind());
    // The preferences are swapped before start(), so the module runs with queued saves from its
    // first step.
    bench.start();
    std::filesystem::remove_all(support);
    ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    bench.input("text", module::Text{"Call Olive"});
    EXPECT_EQ(problem_of_sheet(bench), std::nullopt) << "queued, not failed yet";
    tell_saves(bench);
    ASSERT_TRUE(problem_of_sheet(bench).has_value());
    EXPECT_NE(problem_of_sheet(bench)->find("could not be saved"), std::string::npos);
    EXPECT_TRUE(bench.module->unsaved());

    std::filesystem::remove(support);
    std::filesystem::create_directories(support);
    bench.input("text", module::Text{"Call Olive back"});
    // The second save is only queued here. Clearing the line now would make it vanish and come
    // back if that save failed too.
    EXPECT_TRUE(problem_of_sheet(bench).has_value()) << "kept until a save holds, never blinking";
    tell_saves(bench);
    EXPECT_EQ(problem_of_sheet(bench), std::nullopt);
    EXPECT_FALSE(bench.module->unsaved());
    EXPECT_EQ(bench.host->problems.back(), std::nullopt);
    EXPECT_EQ(bench.section()["text"], "Call Olive back");
}

// A note typed while the disk refuses it is tried again every few seconds,
// with no other keystroke, and written once there is room: the sheet's line
// goes, and nothing more is owed.
TEST(Note, ANoteASaveFailedOnIsTriedAgainUntilItIsWritten) {
    Bench bench(std::nullopt);
    const std::filesystem::path support = bench.folder.path();
    *bench.file_prefs = prefs::Prefs::open(support, prefs::Saving::Behind);
    bench.start();
    const auto holds_note = [&] {
        // A file that is missing or cannot be read counts as empty text, so the answer is false
        // while the disk refuses.
        return base::read_file(bench.settings(), 1 << 20).value_or("").find("Call Olive") !=
               std::string::npos;
    };
    // Time is passed into poll() as a value, so the test moves through the waits without sleeping.
    const module::Instant start{};
    std::filesystem::remove_all(support);
    ASSERT_TRUE(base::write_file(support, "not a folder", base::Access::Private));
    bench.input("text", module::Text{"Call Olive"});
    tell_saves(bench);
    ASSERT_TRUE(problem_of_sheet(bench).has_value());
    struct Step {
        const char* what;
        module::Instant at;
        bool room;
        bool written;
    };
    // With R for RETRY_AFTER: the poll at 0 starts the wait, the one at R tries and fails, and
    // that restarts the wait from R. At 2R less one second there is room but nothing is tried; at
    // 2R the text is written.
    const Step steps[] = {
        {"the first poll starts the wait", start, false, false},
        {"tried again, still refused", start + Note::RETRY_AFTER, false, false},
        {"room again, not yet its time", start + 2 * Note::RETRY_AFTER - std::chrono::seconds(1),
         true, false},
        {"its time: written", start + 2 * Note::RETRY_AFTER, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Makes room once. In the last step the folder already exists and is left as it is.
        if (step.room && !std::filesystem::is_directory(support)) {
            std::filesystem::remove(support);
            std::filesystem::create_directories(support);
        }
        bench.module->poll(*bench.host, step.at);
        // Lets a save queued by this poll end and reports it, so the checks below see its outcome
        // and not a queued state.
        tell_saves(bench);
        EXPECT_EQ(holds_note(), step.written);
        EXPECT_EQ(problem_of_sheet(bench).has_value(), !step.written);
        EXPECT_EQ(bench.module->unsaved(), !step.written);
    }
    EXPECT_EQ(bench.host->problems.back(), std::nullopt);
    // Nothing owed: later polls write nothing.
    std::filesystem::remove(bench.settings());
    bench.module->poll(*bench.host, start + 4 * Note::RETRY_AFTER);
    bench.module->poll(*bench.host, start + 6 * Note::RETRY_AFTER);
    // A write queued by mistake would land here, before the check that no file came back.
    bench.file_prefs->settle();
    EXPECT_FALSE(std::filesystem::exists(bench.settings()));
}

TEST(NoteFirstLine, SkipsBlankLinesTidiesAndShortens) {
    EXPECT_EQ(first_line("", 10), "");
    EXPECT_EQ(first_line("\n  \n  buy   tiles \nmore", 20), "buy tiles");
    // The ellipsis counts towards the limit: five letters and "…" make 6 characters. A text of
    // exactly 6, as below, stays whole.
    EXPECT_EQ(first_line("abcdefghijkl", 6), "abcde…");
    EXPECT_EQ(first_line("abcdef", 6), "abcdef");
}

}  // namespace
}  // namespace quenlo::modules::note
