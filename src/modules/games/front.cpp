/*
 * Names the app behind the active window and tells whether it counts as a game or a video player
 * by itself. `read` gathers the window, its executable and its control group's app id, `entry_of`
 * looks for a matching desktop entry, and `classify` turns the two into a `Front`. The entries and
 * the last record are kept per thread, so they need no lock. `frontmost` serves callers that want
 * just the id.
 */
#include "modules/games/front.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "base/app_id.hpp"
#include "base/outside_text.hpp"
#include "platform/procfs.hpp"

namespace quenlo::modules::games::front {

namespace {

namespace entries = platform::desktop_entries;

// This program, and the shells, panels, launchers, lock screens and
// authentication prompts of the Linux desktops, by desktop id or program.
constexpr std::array<std::string_view, 35> PASSING{
    "quenlo",
    APP_ID,
    "org.gnome.Shell",
    "gnome-shell",
    "org.gnome.Shell.Extensions.GSConnect",
    "org.kde.plasmashell",
    "plasmashell",
    "org.kde.krunner",
    "krunner",
    "org.kde.polkit-kde-authentication-agent-1",
    "polkit-kde-authentication-agent-1",
    "polkit-gnome-authentication-agent-1",
    "lxpolkit",
    "xfce4-panel",
    "xfdesktop",
    "xfce4-notifyd",
    "xfce4-appfinder",
    "xfce4-screensaver",
    "cinnamon",
    "cinnamon-screensaver",
    "mate-panel",
    "mate-screensaver",
    "lxpanel",
    "lxqt-panel",
    "budgie-panel",
    "gnome-screensaver",
    "xscreensaver",
    "light-locker",
    "ulauncher",
    "albert",
    "rofi",
    "dmenu",
    "synapse",
    "plank",
    "docky",
};

// "/usr/bin/mpv" gives "mpv". A path ending in a slash gives an empty name, which `classify` tests
// for.
std::string_view file_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string without_suffix(std::string id) {
    // The suffix is 8 characters long: "mpv.desktop" has 11 and keeps the first 3.
    if (id.ends_with(".desktop"))
        id.resize(id.size() - 8);
    return id;
}

// The desktop's entries, read again when their folders change (looked at
// at most every 10 s).
class Entries {
  public:
    // The index behind the returned reference is replaced when a later call finds new stamps, so
    // don't keep entry pointers from it across calls.
    const entries::Index& get() {
        const auto now = std::chrono::steady_clock::now();
        if (checked_ && now - *checked_ < std::chrono::seconds(10))
            return index_;
        checked_ = now;
        // A list of folders, once found, is kept for the life of the thread; an empty one is asked
        // for again at the next due look.
        if (folders_.empty())
            folders_ = entries::application_folders();
        auto stamps = entries::stamps(folders_);
        if (stamps != stamps_) {
            index_ = entries::Index::read(folders_, "");
            stamps_ = std::move(stamps);
        }
        return index_;
    }

  private:
    std::vector<std::filesystem::path> folders_;
    std::vector<std::int64_t> stamps_;
    std::optional<std::chrono::steady_clock::time_point> checked_;
    entries::Index index_;
};

}  // namespace

const entries::Entry* entry_of(const Facts& facts, const entries::Index& index) {
    // The first source that finds an entry wins and the later ones are not asked, so the order of
    // these steps decides which app is named when the facts disagree.
    for (const std::string& id : facts.window.app_ids) {
        if (const auto* entry = index.by_id(id))
            return entry;
    }
    if (facts.group_app) {
        if (const auto* entry = index.by_id(*facts.group_app))
            return entry;
    }
    for (const std::string* wm_class : {&facts.window.wm_class, &facts.window.instance}) {
        if (const auto* entry = index.by_wm_class(*wm_class))
            return entry;
    }
    if (facts.executable) {
        if (const auto* entry = index.by_program(file_name(*facts.executable)))
            return entry;
    }
    return nullptr;
}

bool in_steam(std::string_view path) {
    std::string lower(path);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // The slash after "common" means the path must go on beneath that folder:
    // "/data/SteamApps/common/x/run" counts, "/data/steamapps/common" does not.
    return lower.find("/steamapps/common/") != std::string::npos;
}

std::optional<Front> classify(const Facts& facts, const entries::Index& index) {
    Front front;
    const entries::Entry* entry = entry_of(facts, index);
    if (entry != nullptr) {
        front.id = without_suffix(entry->id);
        front.has_bundle_id = true;
        front.name = entry->name;
    } else if (facts.executable && !file_name(*facts.executable).empty()) {
        // `has_bundle_id` stays false on this path and the next, which tells callers that the id
        // is not a desktop id.
        front.id = file_name(*facts.executable);
    } else if (!facts.window.wm_class.empty()) {
        front.id = facts.window.wm_class;
    } else {
        return std::nullopt;
    }
    if (front.name.empty())
        front.name = facts.window.wm_class;
    // A program's and a window's names are outside text, shown and kept as
    // ids: no control may make them read other than they show.
    front.id = base::without_controls(front.id, base::Breaks::ToSpace);
    front.name = base::without_controls(front.name, base::Breaks::ToSpace);
    front.path = facts.executable;
    front.pid = facts.window.pid.value_or(0);
    // The entry is asked first, so a game that has a "Game" entry and also lies in a Steam library
    // gets `Says`. If neither holds, `why` stays empty and the app is no game by itself.
    if (entry != nullptr && entry->in("Game"))
        front.why = Why::Says;
    else if (facts.executable && in_steam(*facts.executable))
        front.why = Why::Steam;
    front.player = entry != nullptr && entry->in("Video") && entry->in("Player");
    return front;
}

std::optional<Front> read() {
    thread_local Entries known;
    thread_local std::optional<std::pair<std::pair<std::uint32_t, int>, Front>> last;
    auto window = platform::front_window::active();
    if (!window || window->surface)
        return std::nullopt;
    const std::pair<std::uint32_t, int> key{window->id, window->pid.value_or(0)};
    // The key is just the window id and process, so a window that changes its class or app ids
    // later keeps the record made first.
    if (last && last->first == key)
        return last->second;
    Facts facts;
    // Without a pid the executable and group stay empty, and the window's own app ids and class
    // have to name the app.
    if (window->pid) {
        const platform::procfs::Root proc;
        facts.executable = platform::procfs::executable(*window->pid, proc);
        if (const auto group = platform::procfs::control_group(*window->pid, proc))
            facts.group_app = entries::app_of_group(*group);
    }
    // The window is moved from here, so the pid has to be used before this step.
    facts.window = std::move(*window);
    auto front = classify(facts, known.get());
    if (!front)
        return std::nullopt;
    // A window that could not be classified is not recorded, so the next read tries it afresh.
    last.emplace(key, *front);
    return front;
}

bool passing(std::string_view id) {
    // Case matters here, unlike with the video players: "rofi" is found, "Rofi" is not.
    return std::find(PASSING.begin(), PASSING.end(), id) != PASSING.end();
}

std::optional<std::string> frontmost() {
    auto front = read();
    if (!front || front->id.empty())
        return std::nullopt;
    // `front` is a copy of the thread's record, so moving the id out leaves that record whole.
    return std::move(front->id);
}

}  // namespace quenlo::modules::games::front
