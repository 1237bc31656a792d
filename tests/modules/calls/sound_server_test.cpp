// The calls module's microphone against a real sound server: a private
// PulseAudio daemon (a speaker with its monitor, a microphone that records
// silence) and parecord as the app that records.

#include "platform/sound_server.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "modules/calls/devices.hpp"
#include "test_support/captured_stderr.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace quenlo::modules::calls {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::sound::Server;
using platform::sound::Streams;

// A child process ended (and reaped) with its owner.
class Child {
  public:
    explicit Child(std::vector<std::string> argv, std::vector<std::string> extra_env = {}) {
        std::vector<std::string> env_texts = std::move(extra_env);
        for (char** entry = environ; *entry; ++entry)
            env_texts.emplace_back(*entry);
        std::vector<char*> env;
        for (auto& text : env_texts)
            env.push_back(text.data());
        env.push_back(nullptr);
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }
    bool started() const { return pid_ > 0; }
    void stop() {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

bool installed(const char* program) {
    return fs::exists(fs::path("/usr/bin") / program);
}

// Waits for `done`, 10 s at most: the daemon and the library answer on
// their own threads.
template <typename F>
bool eventually(F done) {
    for (int i = 0; i < 500 && !done(); ++i)
        std::this_thread::sleep_for(20ms);
    return done();
}

class SoundServer : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!installed("pulseaudio"))
            GTEST_SKIP() << "no PulseAudio daemon here to test against (a PipeWire desktop)";
        ASSERT_TRUE(installed("parecord"));
        address_ = "unix:" + (folder_.path() / "native").string();
        start_daemon();
    }

    void start_daemon() {
        const fs::path root = folder_.path();
        // The daemon's own folders, so that the user's sound server and its
        // settings are never touched, and no bus.
        daemon_ = std::make_unique<Child>(
            std::vector<std::string>{
                "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                "--disallow-module-loading", "-L",
                "module-native-protocol-unix auth-anonymous=1 socket=" + (root / "native").string(),
                "-L", "module-null-sink sink_name=speaker", "-L",
                "module-null-source source_name=mic"},
            std::vector<std::string>{
                "PULSE_RUNTIME_PATH=" + (root / "runtime").string(),
                "PULSE_STATE_PATH=" + (root / "state").string(),
                // Off the session bus: a daemon that finds another one's name
                // there (the next test's, run beside it) ends at once.
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root / "no-bus").string()});
        ASSERT_TRUE(daemon_->started());
    }

    std::unique_ptr<Child> record(const std::string& device, const std::string& id,
                                  const std::string& name = "Recorder") {
        return std::make_unique<Child>(std::vector<std::string>{
            "parecord", "--server=" + address_, "--device=" + device, "--client-name=" + name,
            "--property=application.id=" + id, "/dev/null"});
    }

    std::unique_ptr<Server> client() { return Server::start({.server = address_, .retry = 100ms}); }

    static devices::Sources sources_of(const Server& server) {
        devices::Sources sources;
        sources.streams = [&server] { return server.streams(); };
        return sources;
    }

    test_support::TempFolder folder_;
    std::string address_;
    std::unique_ptr<Child> daemon_;
};

TEST_F(SoundServer, AnAppRecordingFromAMicrophoneIsSeenAndItsEndTold) {
    auto server = client();
    ASSERT_TRUE(server);
    std::atomic<int> changes{0};
    server->follow([&] { ++changes; });
    ASSERT_TRUE(eventually([&] { return server->streams().has_value(); }));
    const Streams first = *server->streams();
    EXPECT_TRUE(first.recordings.empty());
    EXPECT_EQ(first.monitors.size(), 1u);  // the speaker's, not the microphone

    const int before = changes.load();
    auto recorder = record("mic", "org.example.Recorder");
    ASSERT_TRUE(eventually([&] {
        const auto mic = devices::microphone(sources_of(*server));
        return mic && mic->running && !mic->users.empty();
    }));
    EXPECT_GT(changes.load(), before);  // told, not found by asking again
    const auto mic = devices::microphone(sources_of(*server));
    ASSERT_EQ(mic->users.size(), 1u);
    EXPECT_EQ(mic->users[0].id, "org.example.Recorder");
    EXPECT_EQ(mic->users[0].name, "Recorder");

    recorder->stop();
    ASSERT_TRUE(eventually([&] { return server->streams()->recordings.empty(); }));
    const auto after = devices::microphone(sources_of(*server));
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->running);
}

// An app's name is its own: one that would read other than it shows (RLO
// "gnp.exe" shows as "exe.png" on the settings' button) loses its direction
// controls.
TEST_F(SoundServer, AnAppsNameLosesItsDirectionControls) {
    auto server = client();
    ASSERT_TRUE(server);
    // The daemon answers once its devices are made; a recorder started
    // before would find none.
    ASSERT_TRUE(eventually([&] { return server->streams().has_value(); }));
    auto recorder = record("mic", "org.example.Meeting", "Meeting\u202Egnp.exe\u200B");
    ASSERT_TRUE(eventually([&] {
        const auto mic = devices::microphone(sources_of(*server));
        return mic && !mic->users.empty();
    }));
    const auto mic = devices::microphone(sources_of(*server));
    ASSERT_EQ(mic->users.size(), 1u);
    EXPECT_EQ(mic->users[0].name, "Meetinggnp.exe");
}

TEST_F(SoundServer, RecordingWhatIsPlayedIsNoMicrophone) {
    auto server = client();
    ASSERT_TRUE(server);
    // The daemon answers once its devices are made; a recorder started
    // before would find none.
    ASSERT_TRUE(eventually([&] { return server->streams().has_value(); }));
    auto recorder = record("speaker.monitor", "org.example.Screencast");
    ASSERT_TRUE(eventually([&] {
        const auto streams = server->streams();
        return streams && streams->recordings.size() == 1;
    }));
    const auto mic = devices::microphone(sources_of(*server));
    ASSERT_TRUE(mic);
    EXPECT_FALSE(mic->running);
    EXPECT_TRUE(mic->users.empty());
}

TEST_F(SoundServer, AServerThatGoesAwayIsToldAndFoundAgain) {
    auto server = client();
    ASSERT_TRUE(server);
    ASSERT_TRUE(eventually([&] { return server->streams().has_value(); }));
    std::atomic<int> changes{0};
    server->follow([&] { ++changes; });

    test_support::CapturedStderr said;
    daemon_->stop();
    ASSERT_TRUE(eventually([&] { return !server->streams().has_value(); }));
    EXPECT_GE(changes.load(), 1);
    // With no sound server the microphone is the ALSA state's, here unknown.
    EXPECT_EQ(devices::microphone(sources_of(*server)), std::nullopt);
    std::this_thread::sleep_for(500ms);  // several tries to find it again

    start_daemon();
    EXPECT_TRUE(eventually([&] { return server->streams().has_value(); }));
    // Its going is said once, not at each try.
    const std::string text = said.text();
    std::size_t lines = 0;
    for (auto at = text.find("sound server went away"); at != std::string::npos;
         at = text.find("sound server went away", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << text;
}

TEST(SoundServerAbsent, NoServerGivesNoStreamsAndNoneIsStarted) {
    test_support::TempFolder folder;
    const std::string address = "unix:" + (folder.path() / "nothing").string();
    auto server = Server::start({.server = address, .retry = 20ms});
    ASSERT_TRUE(server);
    std::this_thread::sleep_for(200ms);  // several tries
    EXPECT_EQ(server->streams(), std::nullopt);
    EXPECT_FALSE(fs::exists(folder.path() / "nothing"));
}

}  // namespace
}  // namespace quenlo::modules::calls
