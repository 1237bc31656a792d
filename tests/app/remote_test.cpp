// Requests to the running copy without a session bus: `quenlo --pocket`
// reaches the copy that listens, nothing else a stranger writes to its
// socket does anything, and nothing of another user's is sent to.

#include "app/remote.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <thread>

#include "test_support/captured_stderr.hpp"
#include "test_support/pumped.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app::remote {
namespace {

namespace fs = std::filesystem;

using test_support::pumped_until;

// The socket address of a name in the abstract namespace, and its length.
struct Raw {
    sockaddr_un address{};
    socklen_t size = 0;
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
};
Raw raw_of(const Address& at) {
    Raw raw;
    raw.address.sun_family = AF_UNIX;
    std::memcpy(raw.address.sun_path + 1, at.name.data(), at.name.size());
    raw.size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + at.name.size());
    return raw;
}

// A client that writes `bytes` to the socket and hangs up.
void write_raw(const Address& at, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const Raw raw = raw_of(at);
    ASSERT_EQ(::connect(fd, raw.get(), raw.size), 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// A name of the test's own, that no other test process uses.
Address test_address(std::string_view what) {
    return Address{"quenlo-test/" + std::to_string(::getpid()) + "/" + std::string(what)};
}

class Remote : public ::testing::Test {
  protected:
    // The listener hears through the event loop of the test's own application.
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    Address socket() const { return test_address("remote"); }
    std::unique_ptr<Listener> listening() {
        auto made = Listener::listen(socket(), [this](Request r) { heard.push_back(r); });
        EXPECT_TRUE(made) << (made ? "" : made.error());
        return made ? std::move(*made) : nullptr;
    }
    test_support::TempFolder folder;
    std::vector<Request> heard;
};

TEST_F(Remote, TheRunningCopyHearsThePocketRequestAndTheSenderWaitsForIt) {
    const auto listener = listening();
    ASSERT_TRUE(listener);
    std::expected<void, NotSent> sent = std::unexpected(NotSent{});
    std::atomic<bool> over{false};
    // From another thread: the sender waits for the copy, whose loop runs here.
    std::thread sender([&] {
        sent = send(socket(), Request::Pocket);
        over = true;
    });
    EXPECT_TRUE(pumped_until([&] { return over.load(); }));
    sender.join();
    EXPECT_TRUE(sent) << (sent ? "" : sent.error().text);
    EXPECT_EQ(heard, std::vector<Request>{Request::Pocket});
}

// The name is held from the moment it is bound, before the copy hears on
// it: a start meanwhile cannot take it, and what it sends is heard once the
// copy serves.
TEST_F(Remote, ABoundNameIsHeldBeforeTheCopyServesIt) {
    auto bound = bind(socket());
    ASSERT_TRUE(bound) << bound.error().text;
    const auto again = bind(socket());
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().taken) << again.error().text;
    std::expected<void, NotSent> sent = std::unexpected(NotSent{});
    std::atomic<bool> over{false};
    std::thread sender([&] {
        sent = send(socket(), Request::Settings);
        over = true;
    });
    const auto listener =
        Listener::serve(std::move(*bound), [this](Request r) { heard.push_back(r); });
    EXPECT_TRUE(pumped_until([&] { return over.load(); }));
    sender.join();
    EXPECT_TRUE(sent) << (sent ? "" : sent.error().text);
    EXPECT_EQ(heard, std::vector<Request>{Request::Settings});
}

TEST_F(Remote, WithoutARunningCopyTheSenderIsToldAtOnce) {
    const auto sent = send(socket(), Request::Pocket);
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error().why, Unsent::Nobody);
    EXPECT_NE(sent.error().text.find("no running copy"), std::string::npos) << sent.error().text;
    const auto too_long = send(Address{std::string(120, 'x')}, Request::Pocket);
    EXPECT_FALSE(too_long);
}

TEST_F(Remote, ACopyThatTakesNoRequestsLeavesTheSenderNotWaitingForEver) {
    // A copy that hangs: its socket listens but nothing is ever accepted,
    // and earlier callers fill its queue.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const Raw address = raw_of(socket());
    ASSERT_EQ(::bind(listening, address.get(), address.size), 0);
    ASSERT_EQ(::listen(listening, 0), 0);
    std::vector<int> waiting;
    for (int i = 0; i < 16; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::connect(fd, address.get(), address.size) != 0) {
            ::close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    const auto sent = send(socket(), Request::Pocket);
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error().why, Unsent::Untaken) << "a copy runs there, hung";
    for (const int fd : waiting)
        ::close(fd);
    ::close(listening);
}

TEST_F(Remote, WhatAStrangerWritesDoesNothingButALogLine) {
    const auto listener = listening();
    ASSERT_TRUE(listener);
    test_support::CapturedStderr said;
    for (const std::string& bytes : {std::string("rm -rf ~\n"), std::string("pocketpocket\n"),
                                     std::string(500, 'p'), std::string("pock")}) {
        write_raw(socket(), bytes);
    }
    write_raw(socket(), "pocket\n");  // after them, a real request still gets through
    EXPECT_TRUE(pumped_until([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<Request>{Request::Pocket});
    const std::string text = said.text();
    std::size_t warned = 0;
    for (auto at = text.find("was not understood"); at != std::string::npos;
         at = text.find("was not understood", at + 1))
        ++warned;
    EXPECT_EQ(warned, 4u) << text;
    EXPECT_EQ(text.find("rm -rf"), std::string::npos);
}

TEST_F(Remote, AnotherUsersRequestIsRefusedThoughTheSocketLetsThemIn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can send as another user here";
    const auto listener = listening();
    ASSERT_TRUE(listener);
    // Any user reaches a name of the abstract namespace: only the peer's
    // own user counts.
    test_support::CapturedStderr said;
    const Raw address = raw_of(socket());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As "nobody": only plain calls between fork and exit.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, address.get(), address.size) != 0)
            ::_exit(3);
        const char line[] = "pocket\n";
        ::_exit(::write(fd, line, sizeof line - 1) == sizeof line - 1 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    write_raw(socket(), "pocket\n");  // the user's own still gets through
    EXPECT_TRUE(pumped_until([&] { return !heard.empty(); }));
    EXPECT_EQ(heard, std::vector<Request>{Request::Pocket});
    EXPECT_NE(said.text().find("came from another user and was refused"), std::string::npos)
        << said.text();
}

// Another process listening under a name and never answering, until it
// is killed; as "nobody" when asked (root only).
class ListeningProcess {
  public:
    ListeningProcess(const Address& at, bool as_nobody) {
        const Raw address = raw_of(at);
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only plain calls between fork and exit.
            if (as_nobody && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(fd, address.get(), address.size) != 0 || ::listen(fd, 4) != 0)
                ::_exit(3);
            const char one = 1;
            if (::write(ready[1], &one, 1) != 1)
                ::_exit(4);
            while (true)
                ::pause();
        }
        ::close(ready[1]);
        char one = 0;
        listening_ = pid_ > 0 && ::read(ready[0], &one, 1) == 1;
        ::close(ready[0]);
    }
    ~ListeningProcess() { kill(); }
    ListeningProcess(const ListeningProcess&) = delete;
    ListeningProcess& operator=(const ListeningProcess&) = delete;

    [[nodiscard]] bool listening() const { return listening_; }
    // Ends it at once, as a kill -9 does, its socket still open.
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    bool listening_ = false;
};

// What another user listens on under the name is not told the request: a
// name of the abstract namespace may be taken by anyone first.
TEST_F(Remote, ANameAnotherUserHoldsIsNotSentTo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another user here";
    ListeningProcess squatter(socket(), true);
    ASSERT_TRUE(squatter.listening());
    const auto sent = send(socket(), Request::Settings);
    squatter.kill();
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error().why, Unsent::Stranger);
    EXPECT_NE(sent.error().text.find("another user"), std::string::npos) << sent.error().text;
}

// A copy killed with its socket open leaves nothing that keeps the next
// copy from listening.
TEST_F(Remote, TheNameOfACopyThatWasKilledIsFreeForTheNext) {
    ListeningProcess killed(socket(), false);
    ASSERT_TRUE(killed.listening());
    EXPECT_FALSE(Listener::listen(socket(), [](Request) {})) << "the name was free while held";
    killed.kill();
    auto listener = listening();
    ASSERT_TRUE(listener);
    write_raw(socket(), "pocket\n");
    EXPECT_TRUE(pumped_until([&] { return !heard.empty(); }));
}

// The address follows the lock file, not the path that leads to it: a start
// through a link to the support folder reaches the same copy, and another
// folder's lock has another address.
TEST(RemoteAddress, OneLockFileOneAddressWhateverThePath) {
    test_support::TempFolder folder;
    fs::create_directories(folder.path() / "support");
    fs::create_directories(folder.path() / "other");
    std::ofstream(folder.path() / "support" / "quenlo.lock").put('\n');
    std::ofstream(folder.path() / "other" / "quenlo.lock").put('\n');
    fs::create_directory_symlink(folder.path() / "support", folder.path() / "link");
    const auto direct = address_of_lock(folder.path() / "support" / "quenlo.lock");
    const auto linked = address_of_lock(folder.path() / "link" / "quenlo.lock");
    const auto other = address_of_lock(folder.path() / "other" / "quenlo.lock");
    ASSERT_TRUE(direct && linked && other);
    EXPECT_EQ(*direct, *linked);
    EXPECT_NE(*direct, *other);
    EXPECT_LT(direct->name.size(), 100u) << "a socket's name has at most 107 bytes";
    EXPECT_FALSE(address_of_lock(folder.path() / "none" / "quenlo.lock"));
}

// Where there is no lock file, and none can be made, the address follows
// the folder and the file's name: the same through a link to the folder.
TEST(RemoteAddress, WithoutALockFileTheFolderNamesTheAddress) {
    test_support::TempFolder folder;
    fs::create_directories(folder.path() / "support");
    fs::create_directories(folder.path() / "other");
    fs::create_directory_symlink(folder.path() / "support", folder.path() / "link");
    const auto direct = address_of_place(folder.path() / "support" / "quenlo.lock");
    const auto linked = address_of_place(folder.path() / "link" / "quenlo.lock");
    const auto other = address_of_place(folder.path() / "other" / "quenlo.lock");
    const auto another_name = address_of_place(folder.path() / "support" / "other.lock");
    ASSERT_TRUE(direct && linked && other && another_name);
    EXPECT_EQ(*direct, *linked);
    EXPECT_NE(*direct, *other);
    EXPECT_NE(*direct, *another_name);
    EXPECT_LT(direct->name.size(), 100u) << "a socket's name has at most 107 bytes";
    EXPECT_FALSE(address_of_place(folder.path() / "none" / "quenlo.lock"));
}

TEST(RemoteWords, EachRequestHasItsLine) {
    for (const Request request : {Request::Activate, Request::Pocket, Request::Settings}) {
        SCOPED_TRACE(line_of(request));
        EXPECT_EQ(parse(line_of(request)), request);
    }
    EXPECT_EQ(line_of(Request::Pocket), "pocket\n");  // what earlier copies wrote
    EXPECT_EQ(parse("settings"), Request::Settings);
    EXPECT_EQ(parse("Pocket\n"), std::nullopt);
    EXPECT_EQ(parse("show"), std::nullopt);
    EXPECT_EQ(parse(""), std::nullopt);
}

}  // namespace
}  // namespace quenlo::app::remote
