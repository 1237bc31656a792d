/*
 * Decides from window geometry, display holds and app ids whether the app in front is showing a
 * film. `full_screen` and `keeps_display_for` answer the two questions about the screen, and
 * `Films::film` weighs such answers against the list of known players. `Films` alone keeps state:
 * a bounded memory of apps seen with a hold, which later makes a missing hold count against a
 * player.
 */
#include "modules/games/film.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace quenlo::modules::games::film {

namespace {

// Video players on Linux, by their desktop ids and program names.
constexpr std::array<std::string_view, 24> PLAYERS{
    "org.videolan.VLC",
    "vlc",
    "io.mpv.Mpv",
    "mpv",
    "org.gnome.Totem",
    "totem",
    "io.github.celluloid_player.Celluloid",
    "celluloid",
    "smplayer",
    "info.smplayer.SMPlayer",
    "mplayer",
    "org.kde.haruna",
    "org.kde.dragonplayer",
    "dragon",
    "org.xfce.Parole",
    "parole",
    "com.github.rafostar.Clapper",
    "org.gnome.Showtime",
    "kodi",
    "org.xbmc.kodi",
    "tv.plex.PlexDesktop",
    "plexmediaplayer",
    "com.github.iwalton3.jellyfin-media-player",
    "io.github.mpc_qt.mpc-qt",
};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool close(double a, double b) {
    return std::fabs(a - b) <= 1;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const Area& r, const Display& d) {
    return r.height > 0 && r.y < d.y + d.height && r.x < d.x + d.width && d.x < r.x + r.width &&
           d.y < r.y + r.height;
}

}  // namespace

bool full_screen(const Area& w, const std::vector<Display>& displays,
                 const std::vector<Area>& desktop) {
    const double right = w.x + w.width;
    const double bottom = w.y + w.height;
    for (const Display& d : displays) {
        if (!close(w.x, d.x) || !close(right, d.x + d.width) || !close(bottom, d.y + d.height))
            continue;
        // Left, right and bottom edges match by now, so what remains is how far the window's top
        // lies beneath the display's.
        const double gap = w.y - d.y;
        if (!(gap >= -1))
            continue;
        const bool sized = d.width > 0 && d.height > 0;
        if (gap <= 1 && sized)
            return true;
        // With a 1920x1080 display at 0,0 and an inset of 32, a window at y 32 with height 1048
        // has a gap of 32, within 33, and passes if no desktop window overlaps the display. A NaN
        // or negative inset counts as 0.
        const double inset = std::isnan(d.top_inset) ? 0 : std::max(d.top_inset, 0.0);
        if (sized && gap <= inset + 1 &&
            std::none_of(desktop.begin(), desktop.end(),
                         [&](const Area& r) { return overlaps(r, d); }))
            return true;
    }
    return false;
}

bool keeps_display_for(const std::vector<Held>& held, const front::Front& front, int own_pid,
                       const Within& within) {
    // A front pid of 0 matches no process, which leaves the app id as the last way to match.
    auto belongs = [&](int pid) {
        return front.pid >= 1 && (pid == front.pid || (within && within(front.pid, pid)));
    };
    for (const Held& h : held) {
        if (!h.on || h.kind != KEEPS_DISPLAY)
            continue;
        // The whole hold is passed over, its app id included. An untold holder (0) is exempt from
        // this test.
        if (h.pid != 0 && h.pid == own_pid)
            continue;
        if (h.pid >= 1 && belongs(h.pid))
            return true;
        if (h.on_behalf && *h.on_behalf >= 1 && *h.on_behalf != own_pid && belongs(*h.on_behalf))
            return true;
        if (h.app && !front.id.empty() && *h.app == front.id)
            return true;
    }
    return false;
}

// "MPV" and "mpv.x" match "mpv", but "mpvx" does not. The size tests come first, so the character
// after the prefix is read just when there is one.
bool known_player(std::string_view id) {
    return std::any_of(PLAYERS.begin(), PLAYERS.end(), [&](std::string_view player) {
        return id.size() >= player.size() &&
               equal_ignoring_case(id.substr(0, player.size()), player) &&
               (id.size() == player.size() || id[player.size()] == '.');
    });
}

bool Films::film(std::string_view id, bool player, bool full, std::optional<bool> kept) {
    if (!full)
        return false;
    const bool listed = player || known_player(id);
    // With no answer about holds the list decides alone, and nothing is learned.
    if (!kept)
        return listed;
    const bool learned = std::find(learned_.begin(), learned_.end(), id) != learned_.end();
    if (*kept) {
        // An app already learned keeps its place, so the order is that of first sight; a 17th app
        // pushes out the oldest.
        if (!learned) {
            if (learned_.size() >= MOST)
                learned_.pop_front();
            learned_.emplace_back(id);
        }
        return true;
    }
    return listed && !learned;
}

}  // namespace quenlo::modules::games::film
