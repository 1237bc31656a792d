/*
 * Exercises the log from its pure text steps up to whole process lifetimes. The first tests call
 * the folding, scrubbing, hushing, stamping, rotating and crash-taking functions directly, on
 * literal text or in temporary folders. Later ones run start_in inside a child, because a process
 * can start its log once and several of these children are meant to die. The parent then judges
 * the wait status and the files left behind, since nothing else comes back from the child. Crash
 * tests often run a second child on the same folder, as the record written by one start is picked
 * up by the next.
 */
#include "base/log.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "base/files.hpp"
#include "base/thread.hpp"
#include "test_support/in_child.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::log {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// A file that cannot be read comes back as "<missing>", so a comparison fails with readable text
// instead of dereferencing an empty result.
std::string read(const fs::path& path) {
    auto text = base::read_file(path);
    return text ? *text : std::string("<missing>");
}

// Replaces what the file held, and binary mode keeps "\r\n" and sizes as given. The parent folder
// must exist already, for a failed open goes unreported here.
void put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A closing newline adds no empty last line, but blank lines inside are kept: "a\n\nb\n" gives
// "a", "" and "b". The line counts checked below rely on this.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        lines.emplace_back(text.substr(0, newline));
        // Leaving here is needed for text without a closing newline: npos + 1 wraps to 0, so
        // remove_prefix would take nothing away and the loop would never end.
        if (newline == std::string_view::npos)
            break;
        text.remove_prefix(newline + 1);
    }
    return lines;
}

// The log's state is once per process: a test that starts it runs in a child.
using test_support::in_child;

// A repeat returns nothing and is only counted; the count comes out in front of the next different
// warning. The second "network: gone" is therefore still pending when the log is first compared,
// and it shows up as "(said 1 more times)" in the second comparison.
TEST(Log, WarningsFoldAndStopAtTheCap) {
    Sink sink{"/nowhere", Who{"/home/bob", "bob"}, {}, 0, 0};
    std::string log;
    auto warn = [&](std::string_view text) { log += sink.take(text, "T"); };
    warn("disk: full");
    warn("disk: full");
    warn("disk: full");
    warn("network: gone");
    warn("network: gone");
    EXPECT_EQ(log,
              "T warn   disk: full\n"
              "T warn   (said 2 more times)\n"
              "T warn   network: gone\n");
    // The warning is kept scrubbed and unquoted.
    log.clear();
    warn("cannot read \"my plan\" in /home/bob/notes");
    EXPECT_EQ(log, "T warn   (said 1 more times)\nT warn   cannot read \"…\" in ~/notes\n");
}

// Notes that others can make the program write fold as warnings do, never
// into a warning of the same words; the count stands before the next line.
TEST(Log, FoldedNotesCountTheirRepeats) {
    // Of 10,000 equal notes the first is written and 9,999 are folded. The warning has the same
    // words but another kind, so it ends the run, and the count is labelled "note" after the line
    // it belongs to.
    Sink sink{"/nowhere", Who{}, {}, 0, 0};
    std::string log;
    auto note = [&](std::string_view text) { log += sink.take(text, "T", Line::Note); };
    for (int i = 0; i < 10'000; ++i)
        note("asked to show itself");
    log += sink.take("asked to show itself", "T");
    note("asked to open the pocket");
    // repeated() writes out a pending count without waiting for another line. Here the last note
    // was said once, so it adds nothing; after the next note it gives "(said 1 more times)".
    log += sink.repeated("T");  // nothing folded since
    note("asked to open the pocket");
    log += sink.repeated("T");
    EXPECT_EQ(log,
              "T note   asked to show itself\n"
              "T note   (said 9999 more times)\n"
              "T warn   asked to show itself\n"
              "T note   asked to open the pocket\n"
              "T note   (said 1 more times)\n");
}

TEST(Log, TheCapLineComesOnceAfterFiveHundredWarnings) {
    Sink sink{"/nowhere", Who{}, {}, 0, 0};
    // Each text differs from the one before, so nothing folds and all 500 count towards the cap.
    // Warning 501 is replaced by the closing line, and later ones give empty text.
    for (int i = 1; i <= 500; ++i) {
        ASSERT_EQ(sink.take(fmt::format("w{}", i), "T"), fmt::format("T warn   w{}\n", i));
    }
    EXPECT_EQ(sink.take("w501", "T"), "T warn   (no more warnings are kept for this launch)\n");
    EXPECT_EQ(sink.take("w502", "T"), "");
    EXPECT_EQ(sink.take("w503", "T"), "");
}

TEST(Log, ScrubbingHidesWhoTheUserIs) {
    const Who bob{"/home/bob", "bob"};
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // These cases fix the order and the bounds of the replacements. Another user's home also
    // becomes "~", but only where the path begins with it: in "/mnt/home/bob/x" just the name is
    // hidden. Under /media and /run/media the user's folder and the disk's name go together,
    // spaces included. An address needs text before the "@" and a dot in its domain, so "a@b"
    // stays, while a full stop right after an address is swallowed with it.
    const Case cases[] = {
        {"/home/bob/.config/x", "~/.config/x"},
        {"/home/alice/Documents", "~/Documents"},
        {"bob's report", "<user>'s report"},
        {"bobby stays", "bobby stays"},
        // Whole components only: bob's home is not part of bobby's.
        {"/home/bobby/x", "~/x"},
        {"/mnt/home/bob/x", "/mnt/home/<user>/x"},
        {"/media/bob/My Disk/a.txt", "/media/…/a.txt"},
        {"/run/media/bob/USB KEY/a.txt", "/run/media/…/a.txt"},
        {"open \"/media/bob/Stick\" failed", "open \"/media/…\" failed"},
        {"write to bob@example.org.", "write to <email>"},
        {"a@b and @example.org and x@localhost", "a@b and @example.org and x@localhost"},
        {"two a.b@c.de,e_f@g.hi", "two <email>,<email>"},
        {"élan@exemple.fr", "<email>"},
        {"home is /home/bob", "home is ~"},
        {"(/home/bob)", "(~)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(scrub(c.text, bob), c.expected);
    }
    // A short user name or a one-character home is never replaced.
    EXPECT_EQ(scrub("al went to /x", Who{"/", "al"}), "al went to /x");
}

TEST(Log, UnquoteAndHush) {
    struct Case {
        std::string_view text;
        std::string_view expected;
    };
    // Double-quoted text is hidden unless it is empty or begins like a path, with "/" or "~".
    // Backquoted text stays up to 24 characters and is hidden from 25 on. The outer quote decides:
    // `a "b"` style nesting is taken as one piece, and a quote that never closes hides all that
    // follows.
    const Case unquoted[] = {
        {"read \"my plan\" now", "read \"…\" now"},
        {"read \"/etc/x\" and \"~/y\"", "read \"/etc/x\" and \"~/y\""},
        {"empty \"\"", "empty \"\""},
        {"`123456789012345678901234`", "`123456789012345678901234`"},
        {"`1234567890123456789012345`", "`…`"},
        {"open \"never closed", "open \"…"},
        {"\"a `b` c\"", "\"…\""},
        {"`say \"hi\"`", "`say \"hi\"`"},
    };
    for (const Case& c : unquoted) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(unquote(c.text), c.expected);
    }
    // Hushing goes further than unquoting, because failure messages may carry the very text being
    // handled. Runs of white space become one space, and from "of `" or "slicing `" onward the
    // rest is dropped, even words after the closing backquote. Plain double quotes are still
    // treated as in unquote.
    const Case hushed[] = {
        {"  index  out\tof\nrange ", "index out of range"},
        {"byte index 4 is out of bounds of `secret text`",
         "byte index 4 is out of bounds (text left out)"},
        {"failed slicing `abc` here", "failed (text left out)"},
        {"bad \"words\"", "bad \"…\""},
    };
    for (const Case& c : hushed) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(hush(c.text), c.expected);
    }
    // The cut comes after 200 characters and the ellipsis is added on top, so the result is longer
    // than 200.
    EXPECT_EQ(hush(std::string(250, 'x')), std::string(200, 'x') + "…");
}

TEST(Log, TimeStampsAreUtc) {
    struct Case {
        std::int64_t secs;
        std::string_view expected;
    };
    // Times before the epoch are held at zero. The other values sit on calendar edges: the last
    // second of a leap day, and the first of March in a century year that has no leap day.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00Z"},          {-5, "1970-01-01 00:00:00Z"},
        {1797493174, "2026-12-17 07:39:34Z"}, {1709251199, "2024-02-29 23:59:59Z"},
        {4107542400, "2100-03-01 00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secs);
        EXPECT_EQ(stamp(c.secs), c.expected);
    }
    // The form has a fixed width: ten for the date, a space, eight for the time and the "Z" make
    // 20.
    EXPECT_EQ(now().size(), 20u);
}

TEST(Log, ComputerFacts) {
    EXPECT_EQ(pretty_name("NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Single quotes around the value are stripped as double ones are, and a backslash before a
    // quote inside it is taken away.
    EXPECT_EQ(pretty_name("PRETTY_NAME='Say \\\"hi\\\"'"), "Say \"hi\"");
    EXPECT_EQ(pretty_name("PRETTY_NAME=Plain"), "Plain");
    EXPECT_EQ(pretty_name("NAME=x"), "");
    // The fields are product, build, model and arch, while the line puts the build in brackets
    // behind the product. An empty field is shown as "?", so the line keeps its shape when a fact
    // is unknown.
    EXPECT_EQ((Machine{"Debian 12", "6.1.0", "", "x86_64"}.line()), "Debian 12 (6.1.0), ?, x86_64");
    EXPECT_EQ(Machine{}.line(), "? (?), ?, ?");

    TempFolder root;
    fs::create_directories(root.path() / "etc");
    fs::create_directories(root.path() / "sys/class/dmi/id");
    put(root.path() / "etc/os-release", "ID=debian\nPRETTY_NAME=\"Debian GNU/Linux 12\"\n");
    put(root.path() / "sys/class/dmi/id/product_name", "Test Box 3000\n");
    // Only the product and the model are planted under this root. The build and the arch must be
    // found without it, so the test can ask no more than that they are not empty.
    const Machine machine = Machine::read_under(root.path());
    EXPECT_EQ(machine.product, "Debian GNU/Linux 12");
    EXPECT_EQ(machine.model, "Test Box 3000");
    EXPECT_FALSE(machine.build.empty());
    EXPECT_FALSE(machine.arch.empty());
}

TEST(Log, AppendRotatesAtTheLimit) {
    TempFolder folder;
    const fs::path log = folder.path() / "quenlo.log";
    // These 262,100 bytes and the entry's 100 together pass the limit. The whole old file moves to
    // quenlo.1.log and the entry starts a new log, so an entry is not split over two files.
    put(log, std::string(262'100, 'a'));
    ASSERT_TRUE(append(folder.path(), std::string(99, 'b') + "\n"));
    EXPECT_EQ(read(log), std::string(99, 'b') + "\n");
    EXPECT_EQ(fs::file_size(folder.path() / "quenlo.1.log"), 262'100u);

    // An empty log is never rotated, whatever the entry's size.
    TempFolder empty;
    put(empty.path() / "quenlo.log", "");
    ASSERT_TRUE(append(empty.path(), std::string(300'000, 'c')));
    EXPECT_FALSE(fs::exists(empty.path() / "quenlo.1.log"));

    // A new log is the user's alone; the folder is made when missing.
    TempFolder fresh;
    ASSERT_TRUE(append(fresh.path() / "Logs", "x\n"));
    struct stat info {};
    ASSERT_EQ(::stat((fresh.path() / "Logs/quenlo.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Log, TailReachesIntoThePreviousFile) {
    TempFolder folder;
    std::string old;
    for (int i = 0; i < 100; ++i)
        old += fmt::format("old {}\n", i);
    // The current log has "\r\n" endings and blank lines between its entries. The tail must drop
    // both, or the ten entries would take up more than ten of the lines asked for.
    std::string current;
    for (int i = 0; i < 10; ++i)
        current += fmt::format("new {}\r\n\n", i);
    put(folder.path() / "quenlo.1.log", old);
    put(folder.path() / "quenlo.log", current);
    // Ten lines come from the current log and the other 50 from the end of the previous one, in
    // order of age: "old 50" to "old 99" fill places 0 to 49, and the new ones follow.
    const auto lines = tail(folder.path(), 60);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines.front(), "old 50");
    EXPECT_EQ(lines[49], "old 99");
    EXPECT_EQ(lines.back(), "new 9");
    EXPECT_EQ(tail(folder.path(), 2), (std::vector<std::string>{"new 8", "new 9"}));
    TempFolder none;
    EXPECT_TRUE(tail(none.path(), 60).empty());
}

TEST(Log, CrashRecordText) {
    std::string trace;
    // The trace has 65 frames, five more than are kept. The trailing spaces and the home path in
    // each must be gone from the record, so cleaning works on trace lines as well as on the
    // message.
    for (int i = 0; i < 65; ++i)
        trace += fmt::format("frame {} in /home/bob/app   \n", i);
    const std::string text =
        crash_text("T", Machine{"Debian", "6.1", "Box", "x86_64"},
                   Failure{"", "src/a.cpp", 12, "index out of range of `bob's secret`", trace},
                   Who{"/home/bob", "bob"});
    const auto lines = lines_of(text);
    // One heading, three lines for thread, place and message, 60 frames and the line that counts
    // the rest. Frame n therefore stands at index n + 4, and the last one kept, frame 59, at 63.
    ASSERT_EQ(lines.size(), 1u + 3u + 60u + 1u);
    EXPECT_EQ(lines[0], fmt::format("T crash  Quenlo {}, Debian (6.1), Box, x86_64", version()));
    EXPECT_EQ(lines[1], "  thread: unnamed");
    EXPECT_EQ(lines[2], "  at: src/a.cpp:12");
    EXPECT_EQ(lines[3], "  message: index out of range (text left out)");
    EXPECT_EQ(lines[4], "  frame 0 in ~/app");
    EXPECT_EQ(lines[63], "  frame 59 in ~/app");
    EXPECT_EQ(lines[64], "  (5 more lines)");
}

TEST(Log, TakingTheCrashRecord) {
    {
        SCOPED_TRACE("signal alone");
        TempFolder folder;
        // A signal line alone carries no time, so the heading is stamped with the file's
        // modification time. That time is set by hand below to make the expected text exact.
        put(folder.path() / "crashed", "-- stopped on signal 11\n");
        ::utimensat(
            AT_FDCWD, (folder.path() / "crashed").c_str(),
            std::array<timespec, 2>{timespec{1797493174, 0}, timespec{1797493174, 0}}.data(), 0);
        const auto crash = take_crash(folder.path()).crash;
        ASSERT_TRUE(crash);
        EXPECT_TRUE(crash->fresh);
        EXPECT_EQ(
            crash->text,
            "2026-12-17 07:39:34Z crash  no panic, the signal alone\n-- stopped on signal 11");
        // The text is trimmed in memory, and last-crash gets it with one closing newline. Taking
        // the record moves it there and clears "crashed", so the next start does not call it fresh
        // again.
        EXPECT_EQ(read(folder.path() / "last-crash"), crash->text + "\n");
        EXPECT_FALSE(fs::exists(folder.path() / "crashed"));
    }
    {
        SCOPED_TRACE("older record only");
        TempFolder folder;
        put(folder.path() / "last-crash", "  T crash  old\n");
        const auto crash = take_crash(folder.path()).crash;
        ASSERT_TRUE(crash);
        // A record found only in last-crash was reported before, so it is returned as not fresh.
        EXPECT_FALSE(crash->fresh);
        EXPECT_EQ(crash->text, "T crash  old");
        EXPECT_FALSE(fs::exists(folder.path() / "crashed"));
    }
    {
        SCOPED_TRACE("empty crashed file");
        TempFolder folder;
        // White space alone is no crash, yet the file is still removed.
        put(folder.path() / "crashed", " \n");
        EXPECT_FALSE(take_crash(folder.path()).crash);
        EXPECT_FALSE(fs::exists(folder.path() / "crashed"));
    }
    {
        SCOPED_TRACE("last-crash cannot be written: crashed stays for the next start");
        TempFolder folder;
        put(folder.path() / "crashed", "T crash  whole record\n");
        // A folder with something in it can be neither written as a file nor replaced by a rename.
        // The record is still returned, and "crashed" must stay, for it is the only copy.
        fs::create_directory(folder.path() / "last-crash");
        put(folder.path() / "last-crash" / "inside", "x");
        const auto crash = take_crash(folder.path()).crash;
        ASSERT_TRUE(crash);
        EXPECT_EQ(crash->text, "T crash  whole record");
        EXPECT_TRUE(fs::exists(folder.path() / "crashed"));
    }
}

// A second start finds the crash record the first one left.
int start_and_report(const fs::path& folder, std::string_view expect_start, bool expect_fresh) {
    if (!start_in(folder))
        return 10;
    const auto& crash = last_crash();
    if (!crash)
        return 11;
    if (crash->fresh != expect_fresh)
        return 12;
    if (!crash->text.starts_with(expect_start) &&
        crash->text.find(expect_start) == std::string::npos)
        return 13;
    if (fs::exists(folder / "crashed"))
        return 14;
    return 0;
}

// Recurses until the stack runs out (the bound is never reached).
volatile int overflow_bound = 1 << 30;
// The bound is volatile, so the compiler cannot work out how the recursion ends. The volatile pad
// makes each frame take up stack, and reading it after the inner call keeps that call from being
// turned into a loop.
int overflow(int depth) {
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    if (depth >= overflow_bound)
        return pad[0];
    return overflow(depth + 1) + pad[0];
}

TEST(LogCrash, AFatalSignalIsRecordedAndTakenAtTheNextStart) {
    TempFolder folder;
    const fs::path logs = folder.path() / "Logs";
    const int status = in_child([&] {
        if (!start_in(logs))
            return 1;
        // The handler must record the signal and still let the process die of it. A normal exit
        // with 2 would fail the WIFSIGNALED check in the parent.
        std::raise(SIGSEGV);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(read(logs / "crashed"), "-- stopped on signal 11\n");
    // The signal line goes to the log as well as to "crashed". The newline in front shows that it
    // starts a line of its own after the heading.
    EXPECT_NE(read(logs / "quenlo.log").find("\n-- stopped on signal 11\n"), std::string::npos);

    const int next =
        in_child([&] { return start_and_report(logs, "no panic, the signal alone", true); });
    ASSERT_TRUE(WIFEXITED(next));
    EXPECT_EQ(WEXITSTATUS(next), 0);
    EXPECT_NE(read(logs / "last-crash").find("-- stopped on signal 11"), std::string::npos);
}

TEST(LogCrash, AStackOverflowOnAWorkerIsRecorded) {
    TempFolder folder;
    const int status = in_child([&] {
        if (!start_in(folder.path()))
            return 1;
        // With its stack used up, a thread can run a signal handler only on an alternate stack,
        // and that is set per thread. The worker needs one of its own; without it the kernel would
        // end the process and leave no record.
        auto worker = base::spawn("overflow", [](std::stop_token) { (void)overflow(0); });
        worker.join();
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(read(folder.path() / "crashed"), "-- stopped on signal 11\n");
}

TEST(LogCrash, TerminateLeavesAFullRecord) {
    TempFolder folder;
    const int status = in_child([&] {
        if (!start_in(folder.path()))
            return 1;
        auto worker = base::spawn("thrower", [](std::stop_token) {
            // The exception leaves the thread's function, which ends in std::terminate and then
            // SIGABRT. The record is thus written in two steps: the full text first, then the
            // handler's line for signal 6.
            throw std::runtime_error("bad \"secret words\" in /home/x/y");
        });
        worker.join();
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const std::string crashed = read(folder.path() / "crashed");
    const auto lines = lines_of(crashed);
    // Guards the fixed indexes below: heading, thread, place and message, with at least the signal
    // line after them.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_NE(lines[0].find(" crash  Quenlo "), std::string::npos);
    EXPECT_EQ(lines[1], "  thread: quenlo-thrower");
    // The quoted words are hidden and another user's home is shortened, so a message from an
    // exception passes through both hushing and scrubbing.
    EXPECT_EQ(lines[3], "  message: bad \"…\" in ~/y");
    EXPECT_NE(crashed.find("\n-- stopped on signal 6\n"), std::string::npos);

    const int next =
        in_child([&] { return start_and_report(folder.path(), "  message: bad", true); });
    ASSERT_TRUE(WIFEXITED(next));
    EXPECT_EQ(WEXITSTATUS(next), 0);
    EXPECT_FALSE(read(folder.path() / "last-crash").starts_with("-"));
}

TEST(LogCrash, ABrokenInvariantIsRecorded) {
    TempFolder folder;
    const int status = in_child([&] {
        if (!start_in(folder.path()))
            return 1;
        const int cards = 3;
        // The macro puts the condition into the message as it is written, so the record says
        // "cards == 4" and not the value 3. The place is that of the check itself.
        QUENLO_ASSERT(cards == 4);
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string crashed = read(folder.path() / "crashed");
    EXPECT_NE(crashed.find("  message: assertion failed: cards == 4\n"), std::string::npos);
    EXPECT_NE(crashed.find("log_test.cpp:"), std::string::npos);
}

TEST(LogStart, HeaderWarningsAndNotesReachTheFile) {
    TempFolder folder;
    TempFolder other;
    const int status = in_child([&] {
        if (!start_in(folder.path()))
            return 1;
        warned("disk: full");
        // A plain note does not end the run of warnings. The two repeats after it still fold into
        // the "disk: full" before it and are counted when "network: gone" arrives.
        note("quit");
        warned("disk: full");
        warned("disk: full");
        warn("network: {}", "gone");
        // A second start changes nothing.
        if (!start_in(other.path()))
            return 2;
        if (current_dir() != folder.path())
            return 3;
        if (last_crash())
            return 4;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto lines = lines_of(read(folder.path() / "quenlo.log"));
    // The heading, the first warning, the note, the count of two and the last warning.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("== "));
    EXPECT_NE(lines[0].find(fmt::format(" Quenlo {}, ", version())), std::string::npos);
    EXPECT_TRUE(lines[0].ends_with(" =="));
    EXPECT_TRUE(lines[1].ends_with("Z warn   disk: full"));
    EXPECT_TRUE(lines[2].ends_with("Z note   quit"));
    EXPECT_TRUE(lines[3].ends_with("Z warn   (said 2 more times)"));
    EXPECT_TRUE(lines[4].ends_with("Z warn   network: gone"));
    EXPECT_FALSE(fs::exists(other.path() / "quenlo.log"));
    EXPECT_FALSE(fs::exists(folder.path() / "crashed"));
}

TEST(LogStart, AWarningGivenOnceIsWrittenOnce) {
    TempFolder folder;
    const int status = in_child([&] {
        if (!start_in(folder.path()))
            return 1;
        // Another warning stands between the two calls, so folding of neighbours could not hide
        // the second one. It also leaves no count, which is why the log ends at three lines with
        // the heading.
        warn_once("claude accounts: {} cannot be read", "/x");
        warned("network: gone");
        warn_once("claude accounts: {} cannot be read", "/x");
        return 0;
    });
    ASSERT_EQ(test_support::exit_code(status), 0);
    const auto lines = lines_of(read(folder.path() / "quenlo.log"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].ends_with("warn   claude accounts: /x cannot be read"));
    EXPECT_TRUE(lines[2].ends_with("warn   network: gone"));
}

TEST(LogStart, AFoldedWarningIsPrintedOnlyWhenTheLogKeepsIt) {
    for (const bool with_log : {true, false}) {
        SCOPED_TRACE(with_log ? "with a log" : "without a log");
        TempFolder folder;
        const fs::path errors = folder.path() / "stderr";
        const int status = in_child([&] {
            // Standard error is redirected before the log starts, so the file catches all that the
            // child prints from here on.
            const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            ::close(err);
            if (with_log && !start_in(folder.path() / "logs"))
                return 1;
            // A local program writing junk to the socket a thousand times.
            for (int i = 0; i < 1000; ++i)
                warned_folded("a request to the running copy was not understood");
            warned_folded("a request came from another user");
            // The warning between ended the run, so the same words are printed and logged anew.
            warned_folded("a request to the running copy was not understood");
            std::fflush(stderr);
            return 0;
        });
        ASSERT_EQ(test_support::exit_code(status), 0);
        const std::string printed = read(errors);
        if (!with_log) {
            // Nothing to fold by: every one is printed, as a plain warning is.
            EXPECT_EQ(printed.size(),
                      1001 * std::string_view("quenlo: a request to the running copy was not "
                                              "understood\n")
                                  .size() +
                          std::string_view("quenlo: a request came from another user\n").size());
            continue;
        }
        EXPECT_EQ(printed,
                  "quenlo: a request to the running copy was not understood\n"
                  "quenlo: a request came from another user\n"
                  "quenlo: a request to the running copy was not understood\n");
        const auto lines = lines_of(read(folder.path() / "logs" / "quenlo.log"));
        // The heading, the first of the thousand, the count of 999, the other user's warning and
        // the repeated text. The count is found only in the log, not in what was printed.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_TRUE(lines[1].ends_with("warn   a request to the running copy was not understood"));
        EXPECT_TRUE(lines[2].ends_with("warn   (said 999 more times)"));
        EXPECT_TRUE(lines[3].ends_with("warn   a request came from another user"));
    }
}

// What may stand in the place of a crash record or the log itself, made in `folder`.
struct Planted {
    std::string what;
    // Returns nothing because ASSERT_EQ, used in one of the makers, needs a void function. `place`
    // is the path to occupy, and `folder` lies outside the logs folder, so a link's target can be
    // checked apart.
    std::function<void(const fs::path& place, const fs::path& folder)> make;
};

// The big record is grown to one byte over the bound. The pipe has no other end, so a plain open
// of it would wait for ever. The link would lead a careless read or write to the user's own file.
const std::vector<Planted>& planted() {
    static const std::vector<Planted> all = {
        {"a record past 16 MiB",
         [](const fs::path& place, const fs::path&) {
             put(place, "T crash  big\n");
             fs::resize_file(place, MAX_RECORD_BYTES + 1);
         }},
        {"a pipe", [](const fs::path& place,
                      const fs::path&) { ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0); }},
        {"a link to another file",
         [](const fs::path& place, const fs::path& folder) {
             put(folder / "victim", "the user's own\n");
             fs::create_symlink(folder / "victim", place);
         }},
    };
    return all;
}

TEST(LogStart, ACrashRecordThatCannotBeReadIsSetAsideAndSaid) {
    for (const Planted& plant : planted()) {
        SCOPED_TRACE(plant.what);
        TempFolder home;
        const fs::path logs = home.path() / "Logs";
        fs::create_directory(logs);
        // The logs folder sits inside the child's HOME, which is why the warning below names the
        // place as "~/Logs/crashed".
        plant.make(logs / "crashed", home.path());
        const int status = in_child([&] {
            ::setenv("HOME", home.path().c_str(), 1);
            if (!start_in(logs))
                return 1;
            return last_crash() ? 2 : 0;
        });
        ASSERT_EQ(test_support::exit_code(status), 0) << "the start did not end at once";
        // symlink_status looks at the entry itself. Following a link would report on its target
        // and say nothing of whether the link was moved.
        EXPECT_FALSE(fs::exists(fs::symlink_status(logs / "crashed")));
        EXPECT_TRUE(fs::exists(fs::symlink_status(logs / "crashed.unreadable")));
        // Holds for the big record alone; its size shows that it was set aside whole and not cut.
        if (fs::is_regular_file(fs::symlink_status(logs / "crashed.unreadable"))) {
            EXPECT_EQ(fs::file_size(logs / "crashed.unreadable"), MAX_RECORD_BYTES + 1);
        }
        if (fs::exists(home.path() / "victim")) {
            EXPECT_EQ(read(home.path() / "victim"), "the user's own\n");
        }
        const auto lines = lines_of(read(logs / "quenlo.log"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[1].find("warn   the crash record ~/Logs/crashed cannot be read ("),
                  std::string::npos)
            << lines[1];
        EXPECT_TRUE(lines[1].ends_with("; it was set aside as crashed.unreadable")) << lines[1];
    }
}

TEST(Log, TheLogIsAppendedOnlyAsItself) {
    for (const Planted& plant : planted()) {
        // An ordinary file is a proper place for the log, whatever it holds, so just the pipe and
        // the link are tried.
        if (plant.what.starts_with("a record"))
            continue;
        SCOPED_TRACE(plant.what);
        TempFolder folder;
        const fs::path logs = folder.path() / "Logs";
        fs::create_directory(logs);
        plant.make(logs / "quenlo.log", folder.path());
        const int status = in_child([&] { return append(logs, "a line\n") ? 1 : 0; });
        EXPECT_EQ(test_support::exit_code(status), 0) << "refused at once";
        if (fs::exists(folder.path() / "victim")) {
            EXPECT_EQ(read(folder.path() / "victim"), "the user's own\n");
        }
        // The refused entry is also left in its place: it is still a pipe or a link, with no new
        // log put over it.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(logs / "quenlo.log")));
    }
}

TEST(LogStart, AFolderThatCannotBeMadeKeepsNoLog) {
    TempFolder folder;
    // A plain file as parent makes creating the folder fail for any user, root included, which
    // taking away permissions would not. A note after the failed start must then do nothing, and
    // no current folder is given.
    put(folder.path() / "file", "x");
    const int status = in_child([&] {
        if (start_in(folder.path() / "file" / "Logs"))
            return 1;
        note("nothing");
        return current_dir() ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LogStart, TheLogsFolderFollowsTheSupportFolder) {
    struct Case {
        const char* support;
        const char* state;
        const char* home;
        std::optional<fs::path> expected;
    };
    // The support folder comes first and gets "/Logs"; the state folder and then the home get
    // "quenlo". An empty variable counts as unset, and a relative state folder is passed over for
    // the home. With none of the three there is no folder at all.
    const Case cases[] = {
        {"/tmp/s", "/tmp/st", "/home/u", fs::path("/tmp/s/Logs")},
        {"", "/tmp/st", "/home/u", fs::path("/tmp/st/quenlo")},
        {nullptr, nullptr, "/home/u", fs::path("/home/u/.local/state/quenlo")},
        {nullptr, "relative", "/home/u", fs::path("/home/u/.local/state/quenlo")},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    const char* names[] = {"QUENLO_SUPPORT_DIR", "XDG_STATE_HOME", "HOME"};
    // The environment belongs to the whole test process, so it is put back at the end. The values
    // are copied because setenv may make a pointer from getenv invalid.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "no home");
        set(names[0], c.support);
        set(names[1], c.state);
        set(names[2], c.home);
        EXPECT_EQ(dir(), c.expected);
    }
    // A variable that was unset before is unset again, not left as empty text.
    for (std::size_t i = 0; i < saved.size(); ++i)
        set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
}  // namespace quenlo::log
