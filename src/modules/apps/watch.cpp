/*
 * Decides from a stream of front app ids whether a switch deserves a look. Each call to
 * `Watch::read` first brings the memory up to date and only then applies the refusals, so an app
 * that was refused still counts as seen.
 */
#include "modules/apps/watch.hpp"

#include <algorithm>
#include <array>

#include "modules/games/front.hpp"

namespace quenlo::modules::apps {

namespace {

// Calls, slides and videos.
constexpr std::array<std::string_view, 30> NEVER{
    // calls
    "teams-for-linux",
    "com.github.IsmaelMartinez.teams_for_linux",
    "teams",
    "Zoom",
    "zoom",
    "us.zoom.Zoom",
    "skypeforlinux",
    "com.skype.Client",
    "webex",
    "org.jitsi.jitsi-meet",
    // slides
    "libreoffice-impress",
    "org.libreoffice.LibreOffice.impress",
    "pdfpc",
    // videos
    "vlc",
    "org.videolan.VLC",
    "mpv",
    "io.mpv.Mpv",
    "org.gnome.Totem",
    "io.github.celluloid_player.Celluloid",
    "smplayer",
    "org.kde.haruna",
    "org.kde.dragonplayer",
    "parole",
    "org.xfce.Parole",
    "com.github.rafostar.Clapper",
    "org.gnome.Showtime",
    // the camera's own booths
    "org.gnome.Cheese",
    "cheese",
    "org.gnome.Snapshot",
    "org.kde.kamoso",
};

constexpr std::uint64_t AWAY = 1800;
constexpr std::uint64_t SPACING = 180;

// A clock set back gives 0 instead of wrapping round to a huge age.
std::uint64_t since(std::uint64_t t, std::uint64_t then) {
    return t > then ? t - then : 0;
}

}  // namespace

bool never_looked_up(std::string_view id) {
    return std::find(NEVER.begin(), NEVER.end(), id) != NEVER.end();
}

namespace watch {

bool Watch::read(const std::string& id, std::uint64_t t) {
    if (games::front::passing(id))
        return false;
    bool switched = false;
    if (last) {
        // The app being left is stamped now, so its half hour runs from when it was last in front,
        // not from when it came.
        seen[*last] = t;
        if (*last == id)
            return false;
        switched = true;
    }
    last = id;
    const auto found = seen.find(id);
    const bool away = found == seen.end() || since(t, found->second) >= AWAY;
    seen[id] = t;
    // Dropping old entries changes no answer, as a missing app counts as away too, and it keeps
    // the map small.
    std::erase_if(seen, [t](const auto& entry) { return since(t, entry.second) >= AWAY; });
    if (!switched || !away)
        return false;
    if (looked_at && since(t, *looked_at) < SPACING)
        return false;
    if (never_looked_up(id))
        return false;
    // Set only for a look that happens, so a refused app does not use up the 180 seconds.
    looked_at = t;
    return true;
}

}  // namespace watch

}  // namespace quenlo::modules::apps
