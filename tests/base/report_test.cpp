/*
 * Pins the exact text that compose builds from a set of Facts, since a changed space or line break
 * fails the comparison. One shared sample exercises the cleaning steps (trimming, dropping crash
 * lines, scrubbing personal details), and the other tests start from empty facts or alter a copy
 * of the sample.
 */
#include "base/report.hpp"

#include <gtest/gtest.h>

namespace quenlo::report {
namespace {

const log::Who kBob{"/home/bob", "bob"};

Facts sample() {
    Facts facts;
    facts.version = "0.1.7";
    // The third field is empty on purpose, and the report shows "?" in its place.
    facts.machine = log::Machine{"Debian GNU/Linux 12 (bookworm)", "6.1.0-18-amd64", "", "x86_64"};
    facts.runs_from = "the checkout";
    facts.choices = {{"Kind", "jelly"}, {"Language", "en"}};
    facts.on = {"battery", "disk"};
    facts.off = {"agenda"};
    // Four lines go in and two come out. The crash line and the indented line after it are
    // dropped, as the crash has its own section, and the count in the heading is taken after that.
    facts.log = {
        "2026-12-17 07:39:34Z warn   disk: /home/bob/x cannot be read   ",
        "2026-12-17 07:39:35Z crash  Quenlo 0.1.7, x",
        "    thread: main  ",
        "2026-12-17 07:39:36Z note   mail bob@example.org",
    };
    // The mixed line ends, the blank line and the trailing spaces test the clean-up: "\r\n"
    // becomes one line break, and the blank line stays as a bare two-space indent.
    facts.crash =
        "2026-12-17 07:39:35Z crash  Quenlo 0.1.7, x\r\n  thread: main\n\n  at: a.cpp:3  ";
    return facts;
}

TEST(Report, WholeText) {
    EXPECT_EQ(compose(sample(), kBob),
              "Quenlo problem report\n"
              "\n"
              "Quenlo: 0.1.7\n"
              "Computer: Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64), ?, x86_64\n"
              "Runs from: the checkout\n"
              "Safe boot: no\n"
              "Kind: jelly\n"
              "Language: en\n"
              "Services on: battery, disk\n"
              "Services off: agenda\n"
              "\n"
              "Last crash:\n"
              "  2026-12-17 07:39:35Z crash  Quenlo 0.1.7, x\n"
              "    thread: main\n"
              "  \n"
              "    at: a.cpp:3\n"
              "\n"
              "Log, last 2 lines:\n"
              "  2026-12-17 07:39:34Z warn   disk: ~/x cannot be read\n"
              "  2026-12-17 07:39:36Z note   mail <email>\n");
}

TEST(Report, EmptyFacts) {
    Facts facts;
    facts.version = "0.1.7";
    facts.runs_from = "Applications";
    facts.safe_boot = true;
    EXPECT_EQ(compose(facts, log::Who{}),
              "Quenlo problem report\n"
              "\n"
              "Quenlo: 0.1.7\n"
              "Computer: ? (?), ?, ?\n"
              "Runs from: Applications\n"
              "Safe boot: yes\n"
              "Services on: none\n"
              "Services off: none\n"
              "\n"
              "Last crash: none kept\n"
              "\n"
              "Log: empty\n");
}

TEST(Report, ALogOfCrashLinesOnlyReadsEmpty) {
    Facts facts = sample();
    // Here the crash line is indented and its follower is not, the reverse of the sample, yet both
    // must still be left out.
    facts.log = {"  2026-12-17 07:39:35Z crash  Quenlo 0.1.7, x", "thread: main"};
    const std::string text = compose(facts, kBob);
    EXPECT_TRUE(text.ends_with("\n\nLog: empty\n"));
    // The user's name is scrubbed wherever it stands.
    facts.runs_from = "bob's folder";
    EXPECT_NE(compose(facts, kBob).find("Runs from: <user>'s folder\n"), std::string::npos);
}

}  // namespace
}  // namespace quenlo::report
