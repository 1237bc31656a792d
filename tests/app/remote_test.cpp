// Requests to the running copy without a session bus: `quenlo --pocket`
// reaches the copy that listens, and nothing else a stranger writes to its
// socket does anything.

#include "app/remote.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstring>
#include <thread>

#include "test_support/captured_stderr.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::app::remote {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` holds, 5 s at most.
template <typename F>
bool pumped_until(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A client that writes `bytes` to the socket and hangs up.
void write_raw(const fs::path& socket, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

class Remote : public ::testing::Test {
  protected:
    // The listener hears through the event loop of the test's own application.
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
    fs::path socket() const { return folder.path() / "quenlo.socket"; }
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
    struct stat info {};
    ASSERT_EQ(::stat(socket().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the user's own
    std::expected<void, std::string> sent = std::unexpected("not sent");
    std::atomic<bool> over{false};
    // From another thread: the sender waits for the copy, whose loop runs here.
    std::thread sender([&] {
        sent = send(socket(), Request::Pocket);
        over = true;
    });
    EXPECT_TRUE(pumped_until([&] { return over.load(); }));
    sender.join();
    EXPECT_TRUE(sent) << (sent ? "" : sent.error());
    EXPECT_EQ(heard, std::vector<Request>{Request::Pocket});
}

TEST_F(Remote, WithoutARunningCopyTheSenderIsToldAtOnce) {
    const auto sent = send(socket(), Request::Pocket);
    ASSERT_FALSE(sent);
    EXPECT_NE(sent.error().find("no running copy"), std::string::npos) << sent.error();
    const auto too_long = send(folder.path() / std::string(120, 'x'), Request::Pocket);
    EXPECT_FALSE(too_long);
}

TEST_F(Remote, ACopyThatTakesNoRequestsLeavesTheSenderNotWaitingForEver) {
    // A copy that hangs: its socket listens but nothing is ever accepted,
    // and earlier callers fill its queue.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket().c_str());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 0), 0);
    std::vector<int> waiting;
    for (int i = 0; i < 16; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    const auto sent = send(socket(), Request::Pocket);
    EXPECT_FALSE(sent);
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

TEST_F(Remote, AnotherUsersRequestIsRefusedEvenWhereTheSocketLetsThemIn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can send as another user here";
    const auto listener = listening();
    ASSERT_TRUE(listener);
    // A socket others can reach (a support folder of lax modes, the moment
    // before its mode is narrowed): only the peer's own user counts.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(socket().c_str(), 0666), 0);
    test_support::CapturedStderr said;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As "nobody": only plain calls between fork and exit.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket().c_str());
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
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

TEST_F(Remote, ASocketLeftByACopyThatEndedIsReplacedAndRemovedAtTheEnd) {
    {
        // A copy that was killed leaves its socket file behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket().c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    auto listener = listening();
    ASSERT_TRUE(listener);
    write_raw(socket(), "pocket\n");
    EXPECT_TRUE(pumped_until([&] { return !heard.empty(); }));
    listener.reset();
    EXPECT_FALSE(fs::exists(socket()));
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
