// The microphone and camera readers over fixtures of /proc/asound and /proc,
// and over the sound server's JSON.
#include "platform/capture.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_folder.hpp"

namespace quenlo::platform::capture {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(Capture, AlsaTellsARunningCaptureStream) {
    test_support::TempFolder asound;
    const fs::path& root = asound.path();
    EXPECT_EQ(alsa_recording(root.string()), std::nullopt);  // no capture stream at all
    // Playback streams and other files say nothing of the microphone.
    put(root / "card0/pcm0p/sub0/status", "state: RUNNING\n");
    put(root / "cards", "0 [PCH]\n");
    EXPECT_EQ(alsa_recording(root.string()), std::nullopt);
    put(root / "card0/pcm0c/sub0/status", "closed\n");
    EXPECT_EQ(alsa_recording(root.string()), false);
    put(root / "card1/pcm2c/sub0/status", "state: PREPARED\nowner_pid   : 77\n");
    EXPECT_EQ(alsa_recording(root.string()), false);
    put(root / "card1/pcm2c/sub1/status", "state: RUNNING\nowner_pid   : 78\n");
    EXPECT_EQ(alsa_recording(root.string()), true);
    EXPECT_EQ(alsa_recording((root / "missing").string()), std::nullopt);
}

TEST(Capture, TheCameraIsHeldByTheProcessesWithAVideoDeviceOpen) {
    test_support::TempFolder proc;
    const fs::path& root = proc.path();
    auto link = [&](const char* pid, const char* fd, const char* target) {
        fs::create_directories(root / pid / "fd");
        fs::create_symlink(target, root / pid / "fd" / fd);
    };
    link("12", "0", "/dev/null");
    link("12", "5", "socket:[1234]");
    link("340", "3", "/dev/pts/1");
    link("340", "19", "/dev/video0");
    link("5001", "7", "/dev/video2");
    fs::create_directories(root / "self");  // not a process number
    fs::create_directories(root / "77");    // a process whose descriptors are private
    auto holders = video_holders(root.string());
    ASSERT_TRUE(holders);
    std::sort(holders->begin(), holders->end());
    EXPECT_EQ(*holders, (std::vector<int>{340, 5001}));
    EXPECT_EQ(video_holders((root / "missing").string()), std::nullopt);
}

TEST(Capture, AVideoDeviceIsAVideoNumberedNode) {
    test_support::TempFolder dev;
    const fs::path& root = dev.path();
    EXPECT_FALSE(video_devices((root / "missing").string()));
    put(root / "null", "");
    put(root / "videodev", "");  // not a numbered node
    fs::create_directories(root / "v4l");
    EXPECT_FALSE(video_devices(root.string()));
    put(root / "video2", "");
    EXPECT_TRUE(video_devices(root.string()));
}

}  // namespace
}  // namespace quenlo::platform::capture
