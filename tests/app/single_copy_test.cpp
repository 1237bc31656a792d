// One copy per support folder without a session bus, whatever the folder
// lets this user do: the first start holds the lock, or where no lock can be
// had the socket's name; a later start passes its request to it and ends;
// once the first has gone, the next start runs.

#include "app/single_copy.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "test_support/plain_user.hpp"
#include "test_support/pumped.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app::single_copy {
namespace {

namespace fs = std::filesystem;

using test_support::pumped_until;

void make_file(const fs::path& path, fs::perms mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
    fs::permissions(path, mode);
}

class SingleCopy : public ::testing::Test {
  public:
    ~SingleCopy() override {
        // Writable again, so that the folder can be removed by any user.
        std::error_code ignored;
        fs::permissions(support, fs::perms::owner_all, ignored);
        fs::permissions(support / "quenlo.lock", fs::perms::owner_read | fs::perms::owner_write,
                        ignored);
    }

  protected:
    // A start on the support folder, without a session bus.
    Outcome start(Request request) const {
        return settle(request, Session{false, support, true, env::process()});
    }

    // A later start, from another thread while this one serves the copy
    // that runs.
    std::optional<Passed> later_start(Request request) {
        std::optional<Outcome> outcome;
        std::atomic<bool> over{false};
        std::thread starting([&] {
            outcome.emplace(start(request));
            over = true;
        });
        EXPECT_TRUE(pumped_until([&] { return over.load(); }));
        starting.join();
        if (const auto* passed = std::get_if<Passed>(&*outcome))
            return *passed;
        return std::nullopt;
    }

    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    test_support::TempFolder folder;
    const fs::path support = folder.path() / "support";
    std::vector<Request> heard;
};

TEST_F(SingleCopy, OneCopyRunsWhateverTheFolderLetsThisUserDo) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> made;  // the support folder as the start finds it
        bool locked;                                // the first copy holds the lock
    };
    const auto read_only = [](const fs::path& at) {
        fs::permissions(at, fs::perms::owner_read | fs::perms::owner_exec);
    };
    const std::vector<Case> cases = {
        {"a folder of its own", [](const fs::path&) {}, true},
        {"a lock file it may read but not write",
         [](const fs::path& at) { make_file(at / "quenlo.lock", fs::perms::owner_read); }, true},
        {"a read-only folder that holds its lock file",
         [&](const fs::path& at) {
             make_file(at / "quenlo.lock", fs::perms::owner_read);
             read_only(at);
         },
         true},
        {"a read-only folder without a lock file", read_only, false},
        {"a lock file it can neither read nor write (a run as another user left it)",
         [](const fs::path& at) { make_file(at / "quenlo.lock", fs::perms::none); }, false},
    };
    const test_support::PlainUser plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::error_code ignored;
            fs::permissions(support, fs::perms::owner_all, ignored);
            fs::remove_all(support, ignored);
        }
        fs::create_directories(support);
        c.made(support);
        heard.clear();
        {
            Outcome first = start(Request::Activate);
            auto* held = std::get_if<Held>(&first);
            ASSERT_NE(held, nullptr) << std::get<Passed>(first).said;
            EXPECT_EQ(held->lock.has_value(), c.locked);
            EXPECT_FALSE(held->trouble) << *held->trouble;
            EXPECT_EQ(held->aside.has_value(), !c.locked);
            held->serve([this](Request r) { heard.push_back(r); });

            const auto second = later_start(Request::Settings);
            ASSERT_TRUE(second) << "a second copy ran";
            EXPECT_EQ(second->status, 0) << second->said;
            EXPECT_TRUE(pumped_until([&] { return !heard.empty(); }));
            EXPECT_EQ(heard, std::vector<Request>{Request::Settings});
        }
        Outcome next = start(Request::Activate);
        EXPECT_TRUE(std::holds_alternative<Held>(next)) << "the first copy's guard outlived it";
    }
}

// A copy started while no lock file could be made holds the name of the
// lock's place; once the folder can be written again, a later start that
// makes the lock file, and one that finds it made, still find that copy.
TEST_F(SingleCopy, ALockFileMadeAfterACopyRanByItsNameFindsThatCopy) {
    const test_support::PlainUser plain;
    fs::create_directories(support);
    fs::permissions(support, fs::perms::owner_read | fs::perms::owner_exec);
    Outcome first = start(Request::Activate);
    auto* held = std::get_if<Held>(&first);
    ASSERT_NE(held, nullptr);
    ASSERT_FALSE(held->lock);
    held->serve([this](Request r) { heard.push_back(r); });

    fs::permissions(support, fs::perms::owner_all);
    for (const Request request : {Request::Pocket, Request::Settings}) {
        const auto later = later_start(request);
        ASSERT_TRUE(later) << "a second copy ran";
        EXPECT_EQ(later->status, 0) << later->said;
        EXPECT_TRUE(fs::exists(support / "quenlo.lock"));
    }
    EXPECT_TRUE(pumped_until([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<Request>{Request::Pocket, Request::Settings}));
}

}  // namespace
}  // namespace quenlo::app::single_copy
