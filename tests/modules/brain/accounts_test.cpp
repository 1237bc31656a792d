/*
 * Checks which Claude config folders are offered as accounts, how a folder is shortened, saved and
 * read back, and how a look asks for the status of each one. An empty Candidate stands for the
 * default folder, .claude in the home. The tests of names and lists call plain functions, on
 * temporary folders where the disk matters. The last two run a whole look, which sends its
 * findings through a channel that drain empties until the sending side is gone. A Halt given to
 * the look ends running checks and keeps later ones from starting.
 */
#include "modules/brain/accounts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "modules/brain/fixture.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::brain::accounts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(ClaudeAccountsOffered, Candidates) {
    test_support::TempFolder temp;
    const fs::path home = temp.path() / "home";
    fs::create_directories(home / ".claude");
    EXPECT_EQ(candidates_with(home, std::nullopt, std::nullopt, {}),
              std::vector<Candidate>{std::nullopt});

    fs::create_directories(home / ".claude-b");
    fs::create_directories(home / ".claude-a");
    fs::create_directories(home / ".claude-");  // no name
    const fs::path elsewhere = temp.path() / "elsewhere";
    const fs::path other = temp.path() / "other";
    fs::create_directories(elsewhere);
    fs::create_directories(other);
    // The default comes first, then the named folders in the home by name, although .claude-b was
    // made before .claude-a, and then the folders from elsewhere.
    const std::vector<Candidate> expected{std::nullopt, home / ".claude-a", home / ".claude-b",
                                          elsewhere, other};
    // The relative path and the missing folder are dropped. "./.claude/" in the home is the
    // default under another spelling, and elsewhere, given three times and once with a trailing
    // slash, counts once.
    EXPECT_EQ(candidates_with(home, other, std::nullopt,
                              {elsewhere, "relative", temp.path() / "missing", home / "./.claude/",
                               elsewhere, fs::path(elsewhere.string() + "/")}),
              expected);
}

TEST(ClaudeAccountsOffered, AtMostEight) {
    test_support::TempFolder temp;
    for (int i = 0; i < 10; ++i)
        fs::create_directories(temp.path() / (".claude-" + std::to_string(i)));
    const auto candidates = candidates_with(temp.path(), std::nullopt, std::nullopt, {});
    // The default takes one of the eight places even though no .claude folder exists here, which
    // leaves seven for the ten named ones: 0 to 6 stay, 7 to 9 go. A directory listing has no
    // fixed order, so these picks hold only if the names are sorted before the cut. The size is
    // asserted because the lines below index up to 7.
    ASSERT_EQ(candidates.size(), MOST);
    EXPECT_EQ(candidates[0], std::nullopt);
    EXPECT_EQ(candidates[1], temp.path() / ".claude-0");
    EXPECT_EQ(candidates[7], temp.path() / ".claude-6");
}

TEST(ClaudeAccountsOffered, NamesAndSavedTexts) {
    const fs::path home = "/home/a";
    // A short name needs a folder directly in the home and at least one character after
    // ".claude-".
    EXPECT_EQ(short_name("/home/a/.claude-work", home), "work");
    EXPECT_EQ(short_name("/home/a/.claude-", home), std::nullopt);
    EXPECT_EQ(short_name("/home/a/x/.claude-work", home), std::nullopt);
    EXPECT_EQ(tilde("/home/a", home), "~");
    EXPECT_EQ(tilde("/home/a/.claude-w", home), "~/.claude-w");
    EXPECT_EQ(tilde("/srv/claude", home), "/srv/claude");
    // With no known home nothing can be shortened, and folder_of likewise leaves a "~" as it
    // stands.
    EXPECT_EQ(tilde("/home/a/x", std::nullopt), "/home/a/x");
    // The default is saved as an empty text, which folder_of reads back as the default;
    // "~/.claude-w" makes the same round trip.
    EXPECT_EQ(saved_as(std::nullopt, home), "");
    EXPECT_EQ(saved_as(fs::path("/home/a/.claude-w"), home), "~/.claude-w");

    struct Case {
        const char* text;
        Candidate candidate;
    };
    // Outer spaces, doubled slashes and a trailing slash do not matter, so each spelling of
    // ~/.claude becomes the default. A bare "word" is kept as a relative path: the reading does
    // not judge whether a folder is usable, and candidates_with is where a relative one drops out.
    const Case cases[] = {
        {"  ~/.claude  ", std::nullopt},
        {"~//.claude/", std::nullopt},
        {"", std::nullopt},
        {"~", fs::path("/home/a")},
        {"~/.claude-w", fs::path("/home/a/.claude-w")},
        {"word", fs::path("word")},
        {"/srv/claude", fs::path("/srv/claude")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(folder_of(c.text, home), c.candidate);
    }
    EXPECT_EQ(folder_of("~/x", std::nullopt), fs::path("~/x"));
}

// A later Folders message replaces the earlier one, while checks pile up in order of arrival. The
// tests therefore match a check by its candidate and not by its place.
struct Heard {
    std::vector<Candidate> folders;
    std::vector<Seen::Checked> checked;
};

// The loop ends when the sending side is gone, so the look must let go of its sender. The limit of
// 10 seconds turns a look that holds on to it into a failed expectation instead of a test that
// hangs.
Heard drain(base::Receiver<Seen>& seen) {
    Heard heard;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!seen.disconnected() && std::chrono::steady_clock::now() < until) {
        // The short wait brings the loop back to both of its conditions even when no message
        // comes.
        auto message = seen.recv_for(20ms);
        if (!message)
            continue;
        if (auto* folders = std::get_if<Seen::Folders>(&message->what))
            heard.folders = folders->candidates;
        else
            heard.checked.push_back(std::get<Seen::Checked>(message->what));
    }
    return heard;
}

TEST(ClaudeAccountsOffered, ALookChecksEveryCandidate) {
    test_support::TempFolder temp;
    fs::create_directories(temp.path() / ".claude-a");
    auto [sender, receiver] = base::channel<Seen>();
    // Checks can run side by side on different threads, so the count has to be atomic.
    std::atomic<int> asked = 0;
    Look look{temp.path(),
              std::nullopt,
              std::nullopt,
              {},
              fs::path("/bin/claude"),
              temp.path() / "brain",
              [&](const fs::path& program, const std::optional<fs::path>& config,
                  const fs::path& folder, const process::Stop&) -> std::optional<model::Status> {
                  ++asked;
                  EXPECT_EQ(program, "/bin/claude");
                  EXPECT_EQ(folder, temp.path() / "brain");
                  // The default candidate reaches the reader without a config folder. Answering
                  // only for the named account shows below that a check without a status is still
                  // reported, with an empty one.
                  if (config)
                      return model::Status{true, model::Plan::Max};
                  return std::nullopt;
              },
              Halt(),
              std::move(sender)};
    // The local variable look hides the function, so the call needs its namespace. The sender went
    // into the Look by move; one left behind here would keep the channel open and drain waiting.
    accounts::look(std::move(look));
    const Heard heard = drain(receiver);
    EXPECT_EQ(heard.folders, (std::vector<Candidate>{std::nullopt, temp.path() / ".claude-a"}));
    ASSERT_EQ(heard.checked.size(), 2u);
    EXPECT_EQ(asked, 2);
    for (const Seen::Checked& check : heard.checked) {
        if (check.candidate)
            EXPECT_EQ(check.status, (model::Status{true, model::Plan::Max}));
        else
            EXPECT_EQ(check.status, std::nullopt);
    }

    // Without a claude command only the candidates are told.
    auto [quiet_sender, quiet] = base::channel<Seen>();
    // The reader handed over here is empty as well, so this look has nothing it could call for a
    // check.
    accounts::look(Look{
        temp.path(), {}, {}, {}, std::nullopt, temp.path(), {}, Halt(), std::move(quiet_sender)});
    const Heard told = drain(quiet);
    EXPECT_EQ(told.folders.size(), 2u);
    EXPECT_TRUE(told.checked.empty());
}

TEST(ClaudeAccountsOffered, AHaltKillsTheRunningChecks) {
    test_support::TempFolder temp;
    fs::create_directories(temp.path() / ".claude-a");
    const fs::path pids = temp.path() / "pids";
    auto [sender, receiver] = base::channel<Seen>();
    Halt halt;
    // Each check runs a slow child under its stop.
    const StatusReader reader = [&](const fs::path&, const std::optional<fs::path>& config,
                                    const fs::path&,
                                    const process::Stop& stop) -> std::optional<model::Status> {
        process::Child child;
        child.program = "/bin/sh";
        // The shell writes one line and then exec turns it into the sleep itself, so no second
        // process is left behind when the child is killed.
        child.args = {"-c", "echo $$ >> '" + pids.string() + "'; exec sleep 30"};
        // The limit is longer than the sleep of 30 seconds, so it cannot be what ends a child
        // early: only the stop can.
        child.limit = 60s;
        (void)config;
        (void)process::run(child, stop, {});
        return std::nullopt;
    };
    // The look runs on a thread of its own because its checks block while this thread sends the
    // halt. The lambda is mutable so that the captured sender can be moved on into the Look.
    std::thread looking([&, sender = std::move(sender)]() mutable {
        accounts::look(Look{temp.path(),
                            {},
                            {},
                            {},
                            fs::path("/bin/claude"),
                            temp.path(),
                            reader,
                            halt,
                            std::move(sender)});
    });
    // Both children run, then the halt comes.
    const auto until = std::chrono::steady_clock::now() + 5s;
    auto started_children = [&] {
        const std::string text = test::read_text(pids);
        return std::count(text.begin(), text.end(), '\n');
    };
    // Halting sooner could catch a check that has not begun. Such a check reports nothing, and the
    // count of 2 below would fail.
    while (started_children() < 2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(10ms);
    }
    const auto started = std::chrono::steady_clock::now();
    halt.halt();
    looking.join();
    // Left alone, the children would sleep for 30 seconds, so returning within 2 shows that the
    // halt ended them.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // A check cut short is still reported, so whoever listens hears about both candidates.
    EXPECT_EQ(drain(receiver).checked.size(), 2u);

    // A look after the halt starts no check at all.
    auto [late_sender, late] = base::channel<Seen>();
    std::atomic<int> asked = 0;
    // The same halt is used again: once given it stays given, and does not wear off after the look
    // it ended.
    accounts::look(Look{temp.path(),
                        {},
                        {},
                        {},
                        fs::path("/bin/claude"),
                        temp.path(),
                        [&](const fs::path&, const std::optional<fs::path>&, const fs::path&,
                            const process::Stop&) -> std::optional<model::Status> {
                            ++asked;
                            return std::nullopt;
                        },
                        halt,
                        std::move(late_sender)});
    EXPECT_TRUE(drain(late).checked.empty());
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace quenlo::modules::brain::accounts
