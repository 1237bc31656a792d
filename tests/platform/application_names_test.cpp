// The names of the running copy on the session bus: one per support folder,
// and the object path the D-Bus rules derive from each.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/application_bus.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::platform::application_bus {
namespace {

namespace fs = std::filesystem;

TEST(ApplicationBus, EachSupportFolderHasANameOfItsOwn) {
    EXPECT_EQ(bus_name(std::nullopt), "io.github.quenlo.Quenlo");
    test_support::TempFolder folder;
    const fs::path one = folder.path() / "one";
    const fs::path two = folder.path() / "two";
    fs::create_directories(one);
    fs::create_directories(two);
    fs::create_symlink(one, folder.path() / "link");
    const std::string name = bus_name(one);
    EXPECT_TRUE(name.starts_with("io.github.quenlo.Quenlo.Folder_")) << name;
    EXPECT_EQ(name.size(), std::string("io.github.quenlo.Quenlo.Folder_").size() + 16);
    EXPECT_NE(bus_name(two), name);
    // The same folder however it is written.
    EXPECT_EQ(bus_name(folder.path() / "one/"), name);
    EXPECT_EQ(bus_name(folder.path() / "two" / ".." / "one"), name);
    EXPECT_EQ(bus_name(folder.path() / "link"), name);
    // A folder not made yet keeps its name once it is.
    const std::string later = bus_name(folder.path() / "later");
    fs::create_directories(folder.path() / "later");
    EXPECT_EQ(bus_name(folder.path() / "later"), later);
}

TEST(ApplicationBus, TheObjectPathOfAName) {
    EXPECT_EQ(object_path("io.github.quenlo.Quenlo"), "/io/github/quenlo/Quenlo");
    EXPECT_EQ(object_path("io.github.quenlo.Quenlo.Folder_0a1b"),
              "/io/github/quenlo/Quenlo/Folder_0a1b");
    EXPECT_EQ(object_path("org.example.my-app"), "/org/example/my_app");
}

TEST(ApplicationBus, TheActionsAreTheDesktopEntrys) {
    EXPECT_EQ(action_of(Request::Activate), std::nullopt);
    EXPECT_EQ(action_of(Request::Pocket), "pocket");
    EXPECT_EQ(action_of(Request::Settings), "settings");
    EXPECT_EQ(request_of("pocket"), Request::Pocket);
    EXPECT_EQ(request_of("settings"), Request::Settings);
    EXPECT_EQ(request_of("Pocket"), std::nullopt);
    EXPECT_EQ(request_of(""), std::nullopt);
}

}  // namespace
}  // namespace quenlo::platform::application_bus
