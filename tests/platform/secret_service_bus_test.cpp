// The Secret Service adapter against a real gnome-keyring, on a private
// session bus of the test's own, with a fresh keyring unlocked in a
// temporary home folder: the user's own keyring is never touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libsecret/secret.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/secret_service.hpp"
#include "test_support/bus_config.hpp"
#include "test_support/temp_folder.hpp"

extern char** environ;

namespace quenlo::platform::secret_service {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view SERVICE = "quenlo-test";

// A session bus with no activatable services: only what the test starts.
class PrivateBus {
  public:
    explicit PrivateBus(const fs::path& folder) {
        const fs::path config = folder / "bus.conf";
        std::ofstream(config) << test_support::bus_without_services("unix:dir=" + folder.string());
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const std::string config_arg = "--config-file=" + config.string();
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(config_arg.c_str()),
                        const_cast<char*>("--nofork"), const_cast<char*>("--print-address=1"),
                        nullptr};
        const int spawned = ::posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(ends[0]);
            return;
        }
        FILE* out = ::fdopen(ends[0], "r");
        char line[512] = {};
        if (std::fgets(line, sizeof line, out) != nullptr) {
            address_ = line;
            while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r'))
                address_.pop_back();
        }
        std::fclose(out);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

// What a read gives, as one text.
std::string read_key(std::string_view service, std::string_view account) {
    const auto read = get(service, account);
    if (!read)
        return "error: " + read.error();
    return read->value_or("(none)");
}

// libsecret and GDBus keep their first connection for the life of the
// process, so each test needs a process of its own (as ctest runs them).
bool first_to_take_the_bus() {
    static bool bus_taken = false;
    return !std::exchange(bus_taken, true);
}

class SecretService : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!first_to_take_the_bus())
            GTEST_SKIP() << "each of these tests runs in a process of its own";
        bus_.emplace(temp_.path());
        ASSERT_FALSE(bus_->address().empty()) << "dbus-daemon did not start";
        const fs::path home = temp_.path() / "home";
        fs::create_directories(home / "run");
        fs::permissions(home / "run", fs::perms::owner_all);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    }
    void TearDown() override {
        if (keyring_ > 0) {
            ::kill(keyring_, SIGTERM);
            ::waitpid(keyring_, nullptr, 0);
        }
    }
    // Starts gnome-keyring with a fresh login keyring, unlocked by its password.
    void start_keyring() {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("gnome-keyring-daemon"),
                        const_cast<char*>("--foreground"), const_cast<char*>("--unlock"),
                        const_cast<char*>("--components=secrets"), nullptr};
        const int spawned =
            ::posix_spawnp(&keyring_, "gnome-keyring-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
        ASSERT_EQ(spawned, 0) << "gnome-keyring-daemon did not start";
        constexpr std::string_view password = "test-password";
        ASSERT_EQ(::write(ends[1], password.data(), password.size()),
                  static_cast<ssize_t>(password.size()));
        ::close(ends[1]);
        // The daemon claims its name on the bus a moment after it starts.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!get(SERVICE, "probe") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(get(SERVICE, "probe")) << "the keyring does not answer";
    }

    test_support::TempFolder temp_;
    std::optional<PrivateBus> bus_;
    pid_t keyring_ = -1;
};

TEST_F(SecretService, KeysAreKeptReplacedAndForgotten) {
    start_keyring();
    EXPECT_EQ(read_key(SERVICE, "openai"), "(none)");
    // Forgetting a key never saved is no error.
    EXPECT_TRUE(remove(SERVICE, "openai"));

    ASSERT_TRUE(set(SERVICE, "openai", "Quenlo: the openai API key", "sk-first"));
    ASSERT_TRUE(set(SERVICE, "openai", "Quenlo: the openai API key", "sk-second"));
    ASSERT_TRUE(set(SERVICE, "anthropic", "Quenlo: the anthropic API key", "sk-ant"));
    EXPECT_EQ(read_key(SERVICE, "openai"), "sk-second");
    EXPECT_EQ(read_key(SERVICE, "anthropic"), "sk-ant");
    // Another program's items under the same account name stay apart.
    EXPECT_EQ(read_key("another-program", "openai"), "(none)");

    // One item holds the second value.
    GError* error = nullptr;
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>("quenlo-test"));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("openai"));
    GList* items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL,
                                              nullptr, &error);
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(g_list_length(items), 1u);
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(attributes);

    ASSERT_TRUE(remove(SERVICE, "openai"));
    EXPECT_EQ(read_key(SERVICE, "openai"), "(none)");
    EXPECT_EQ(read_key(SERVICE, "anthropic"), "sk-ant");
}

TEST_F(SecretService, ASecretThatIsNotTextReadsAsNothing) {
    start_keyring();
    const SecretSchema schema = {
        "quenlo.Key",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
    };
    SecretValue* bytes = secret_value_new("\xff\xfe", 2, "application/octet-stream");
    GError* error = nullptr;
    ASSERT_TRUE(secret_password_store_binary_sync(&schema, SECRET_COLLECTION_DEFAULT, "odd", bytes,
                                                  nullptr, &error, "service", "quenlo-test",
                                                  "account", "odd", nullptr))
        << (error != nullptr ? error->message : "");
    secret_value_unref(bytes);
    EXPECT_EQ(read_key(SERVICE, "odd"), "(none)");
}

// A key a copy stored before the desktop application id changed, with the
// attributes the keyring holds for it, is found, replaced and forgotten.
TEST_F(SecretService, AKeyStoredByAnEarlierCopyIsFound) {
    start_keyring();
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("xdg:schema"),
                        const_cast<char*>("quenlo.Key"));
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>("quenlo"));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("openai"));
    SecretValue* value = secret_value_new("sk-earlier", -1, "text/plain");
    GError* error = nullptr;
    ASSERT_TRUE(secret_service_store_sync(nullptr, nullptr, attributes, SECRET_COLLECTION_DEFAULT,
                                          "Quenlo: the openai API key", value, nullptr, &error))
        << (error != nullptr ? error->message : "");
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    EXPECT_EQ(read_key("quenlo", "openai"), "sk-earlier");
    ASSERT_TRUE(set("quenlo", "openai", "Quenlo: the openai API key", "sk-later"));
    EXPECT_EQ(read_key("quenlo", "openai"), "sk-later");
    ASSERT_TRUE(remove("quenlo", "openai"));
    EXPECT_EQ(read_key("quenlo", "openai"), "(none)");
}

TEST_F(SecretService, WithoutAKeyringEveryCallSaysWhy) {
    // The bus has no Secret Service and cannot start one.
    const auto read = get(SERVICE, "openai");
    ASSERT_FALSE(read);
    // Each error says that no keyring answers, which the brain tells at the
    // key's row with how to get one.
    const std::string none = ": " + std::string(NO_KEYRING) + " (";
    EXPECT_TRUE(read.error().starts_with("reading the key" + none)) << read.error();
    const auto saved = set(SERVICE, "openai", "label", "sk-x");
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().starts_with("saving the key" + none)) << saved.error();
    const auto forgot = remove(SERVICE, "openai");
    ASSERT_FALSE(forgot);
    EXPECT_TRUE(forgot.error().starts_with("forgetting the key" + none)) << forgot.error();
    EXPECT_EQ(read.error().find("sk-x"), std::string::npos);
}

// Without any session bus (none set, one switched off, one that is gone) no
// keyring can answer either: the error says so as it does for a bus without
// a keyring, so the key's row tells what is missing instead of GDBus's words.
TEST(SecretServiceWithoutABus, EveryCallSaysNoKeyringAnswers) {
    if (!first_to_take_the_bus())
        GTEST_SKIP() << "each of these tests runs in a process of its own";
    test_support::TempFolder temp;
    // Nor a bus to find another way: X11's autolaunch or the runtime folder's.
    ::unsetenv("DISPLAY");
    ::setenv("XDG_RUNTIME_DIR", temp.path().c_str(), 1);
    const struct {
        const char* what;
        std::optional<std::string> address;
    } cases[] = {
        {"no bus set", std::nullopt},
        {"the bus switched off", "disabled:"},
        {"a bus that is gone", "unix:path=" + (temp.path() / "gone").string()},
    };
    const std::string none = ": " + std::string(NO_KEYRING) + " (";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.address)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        const auto saved = set(SERVICE, "openai", "label", "sk-x");
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().starts_with("saving the key" + none)) << saved.error();
        const auto read = get(SERVICE, "openai");
        ASSERT_FALSE(read);
        EXPECT_TRUE(read.error().starts_with("reading the key" + none)) << read.error();
    }
}

}  // namespace
}  // namespace quenlo::platform::secret_service
