#pragma once
// The desktop's applications: their desktop entries ("firefox-esr.desktop"),
// which stand for an app's identity on Linux, with the name the desktop
// shows and the programs they start, so that a running process can be told
// by the app it belongs to.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quenlo::platform::desktop_entries {

struct Entry {
    std::string id;    // "org.gnome.Terminal.desktop"
    std::string name;  // "Terminal", in the language asked for when the entry has it
    std::vector<std::string> categories;  // "AudioVideo", "Video", "Game", ...
    std::string wm_class;                 // StartupWMClass: the class its windows carry

    // Whether `category` is among the entry's categories (exact).
    [[nodiscard]] bool in(std::string_view category) const;
};

// What the main group of one entry file says, read by GLib's key file
// reader (the format's escapes, lists and localised keys) and judged by
// GIO's GDesktopAppInfo (NoDisplay, OnlyShowIn, NotShowIn).
struct Fields {
    std::string name;  // in the language asked for when the entry has it, else its own
    std::string exec;  // the Exec value, its escapes undone (still quoted as Exec quotes)
    std::string try_exec;
    std::string icon;                     // Icon, trimmed
    std::vector<std::string> categories;  // Categories
    std::string wm_class;                 // StartupWMClass
    bool application = false;             // Type=Application
    bool hidden = false;                  // Hidden=true: the entry is deleted
    bool shown = false;  // the desktop shows it here: an application, not NoDisplay, for this
                         // desktop by OnlyShowIn and NotShowIn (XDG_CURRENT_DESKTOP)
    bool autostart_off = false;  // X-GNOME-Autostart-enabled=false
};

// Reads the "[Desktop Entry]" group of an entry's text; keys of other
// groups (its actions) are not the app's. `lang` ("fr", "fr_CA") picks the
// localised name; empty: the entry's own. A text the key file reader refuses
// (a line that is neither a group, a key nor a comment) is no entry: its
// fields stay empty, as the desktop passes it over too.
[[nodiscard]] Fields parse(std::string_view text, std::string_view lang);

// The words of an Exec value as the program gets them: quotes and
// backslashes undone, "%%" as "%", field codes ("%u", "%F", ...) left out;
// none when the quoting is broken.
[[nodiscard]] std::optional<std::vector<std::string>> exec_words(std::string_view exec);

// The desktop's data folders, most important first: $XDG_DATA_HOME
// (~/.local/share), then each of $XDG_DATA_DIRS (/usr/local/share:/usr/share).
[[nodiscard]] std::vector<std::filesystem::path> data_folders();

// The folders that hold desktop entries, most important first:
// $XDG_DATA_HOME/applications (~/.local/share), then each of $XDG_DATA_DIRS
// (/usr/local/share:/usr/share).
[[nodiscard]] std::vector<std::filesystem::path> application_folders();

class Index {
  public:
    Index() = default;

    // Reads every entry under `folders` (an earlier folder's entry wins over a
    // later one of the same id). Entries that are hidden, not applications,
    // or without a name are left out; those the desktop does not show here
    // (NoDisplay, OnlyShowIn, NotShowIn) are found by their id only, never
    // by a program or window class that only suggests them. `lang` ("fr")
    // picks localised names.
    [[nodiscard]] static Index read(const std::vector<std::filesystem::path>& folders,
                                    std::string_view lang);

    // The entry of a desktop id, with or without ".desktop".
    [[nodiscard]] const Entry* by_id(std::string_view id) const;

    // The entry whose program (Exec or TryExec) has this file name; a name
    // two entries share stays with the first.
    [[nodiscard]] const Entry* by_program(std::string_view file_name) const;

    // The entry whose StartupWMClass is this window class (exact), else the
    // entry whose id is the class in any ASCII case ("Firefox-esr" finds
    // "firefox-esr.desktop"); the first entry read wins.
    [[nodiscard]] const Entry* by_wm_class(std::string_view wm_class) const;

    [[nodiscard]] std::size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> ids_;        // id without ".desktop"
    std::unordered_map<std::string, std::size_t> programs_;   // file name of the program
    std::unordered_map<std::string, std::size_t> classes_;    // StartupWMClass
    std::unordered_map<std::string, std::size_t> lower_ids_;  // id in ASCII lower case
};

// What an entry's Exec line starts: the file name of its program, through an
// "env VAR=value" prefix; none for a launcher of other programs (a shell,
// flatpak, snap) whose name says nothing of the app.
[[nodiscard]] std::optional<std::string> program_of(std::string_view exec);

// The app id that a desktop's launcher wrote into a process's control group
// (systemd's "app-gnome-firefox\x2desr-1234.scope",
// "app-org.gnome.Terminal.slice", "app-flatpak-org.gimp.GIMP-5678.scope"),
// unescaped; none when the group names no app.
[[nodiscard]] std::optional<std::string> app_of_group(std::string_view group);

// Seconds of modification time of each folder, to tell when to read again.
[[nodiscard]] std::vector<std::int64_t> stamps(const std::vector<std::filesystem::path>& folders);

}  // namespace quenlo::platform::desktop_entries
