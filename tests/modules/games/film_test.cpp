// What tells a game and a full-screen film: the front app's facts, its
// windows and the display's holds.
#include "modules/games/film.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "modules/games/front.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules::games {
namespace {

TEST(GamesFront, TheDesktopEntryTellsGamesAndVideoPlayers) {
    test_support::TempFolder data;
    // The stream is a temporary, closed at the end of the statement, so each file is complete on
    // disk before the index reads the folder.
    auto entry = [&](const char* id, const char* text) {
        std::ofstream(data.path() / id) << "[Desktop Entry]\nType=Application\n" << text;
    };
    entry("org.gnome.Mines.desktop", "Name=Mines\nExec=gnome-mines\nCategories=GNOME;Game;\n");
    entry("vlc.desktop",
          "Name=VLC\nExec=/usr/bin/vlc %U\nCategories=AudioVideo;Player;Video;\n"
          "StartupWMClass=vlc\n");
    entry("org.gnome.Terminal.desktop", "Name=Terminal\nExec=gnome-terminal\n");
    const auto index = platform::desktop_entries::Index::read({data.path()}, "");

    front::Facts mines;
    mines.window.pid = 40;
    mines.window.app_ids = {"org.gnome.Mines"};
    // The window's app id matches the entry's file name without its ending, and the Game category
    // gives the reason.
    const auto game = front::classify(mines, index);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->id, "org.gnome.Mines");
    EXPECT_EQ(game->name, "Mines");
    EXPECT_EQ(game->why, front::Why::Says);

    front::Facts vlc;
    vlc.window.pid = 41;
    vlc.window.wm_class = "vlc";
    // Found by window class this time. A video player is reported as an app, but without a reason
    // to call it a game.
    const auto player = front::classify(vlc, index);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->id, "vlc");
    EXPECT_TRUE(player->player);
    EXPECT_FALSE(player->why);

    front::Facts steam;
    steam.window.pid = 42;
    steam.window.wm_class = "Hades";
    steam.executable = "/home/o/.local/share/Steam/steamapps/common/Hades/Hades.bin";
    // No entry exists for this app: the steamapps folder in the executable's path is enough. The
    // name must match as a whole folder, so "steamapps-ish" below does not count.
    const auto from_steam = front::classify(steam, index);
    ASSERT_TRUE(from_steam);
    EXPECT_EQ(from_steam->why, front::Why::Steam);
    EXPECT_FALSE(front::in_steam("/usr/games/steamapps-ish"));

    EXPECT_FALSE(front::classify(front::Facts{}, index));  // nothing names an app
}

TEST(GamesFilm, AWindowFillsADisplayOnlyToTheEdges) {
    // Two displays side by side; the first keeps 27 pixels for a top bar. A window starting at 27
    // with a height of 1053 reaches 1080, the bottom edge, and so fills it. One 20 pixels too
    // narrow does not, nor does one spanning both displays.
    const std::vector<film::Display> displays{{0, 0, 1920, 1080, 27}, {1920, 0, 1280, 1024, 0}};
    struct Case {
        film::Area window;
        bool full;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1080}, true},  {{1920, 0, 1280, 1024}, true},
        {{0, 27, 1920, 1053}, true},  // below the top bar the desktop keeps
        {{0, 0, 1900, 1080}, false}, {{0, 0, 3200, 1080}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(film::full_screen(c.window, displays, {}), c.full) << c.window.width;
    // A desktop window on that display: the top bar is no excuse.
    EXPECT_FALSE(film::full_screen({0, 27, 1920, 1053}, displays, {{0, 0, 1920, 1080}}));
}

// The last two arguments are whether the app is full screen and whether it holds the display, with
// nullopt for not known. A hold in full screen makes the app learned, and from then on the lack of
// a hold means no film. A known player passes when the hold is unknown, but still has to be full
// screen.
TEST(GamesFilm, FullScreenAloneIsNoFilmButAHoldOnTheDisplayIs) {
    film::Films films;
    EXPECT_FALSE(films.film("org.gnome.Terminal", false, true, false));
    EXPECT_TRUE(films.film("firefox-esr", false, true, true));  // learned
    EXPECT_EQ(films.learned().size(), 1u);
    EXPECT_FALSE(films.film("firefox-esr", false, true, false));  // learned, holding none now
    EXPECT_TRUE(films.film("org.videolan.VLC", false, true, std::nullopt));  // a known player
    EXPECT_FALSE(films.film("org.videolan.VLC", false, false, true));        // not full screen
    // Case is ignored, but the name must match whole.
    EXPECT_TRUE(film::known_player("MPV"));
    EXPECT_FALSE(film::known_player("mpvx"));

    const front::Front front{"firefox-esr", "Firefox", std::nullopt, 100};
    // Stands in for the process tree: 101 counts as part of the front app 100.
    auto within = [](int front_pid, int pid) { return pid == front_pid || pid == 101; };
    const film::Held idle{"idle", std::nullopt, 101};
    const film::Held own{"idle", std::nullopt, 7};
    const film::Held sleep{"sleep", std::nullopt, 100};
    EXPECT_TRUE(film::keeps_display_for({idle}, front, 7, within));
    // Neither hold counts: pid 7 is the one passed as the caller's own, and a hold on sleep says
    // nothing about the display, even from the front app itself.
    EXPECT_FALSE(film::keeps_display_for({own, sleep}, front, 7, within));
}

}  // namespace
}  // namespace quenlo::modules::games
