// GIO comes first: its headers use the word Qt defines as "signals".
#include "platform/desktop_entries.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include "base/outside_text.hpp"
#include "platform/sysfs.hpp"

namespace quenlo::platform::desktop_entries {

namespace {

namespace fs = std::filesystem;

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A path that ends in a slash gives an empty name, which `program_of` and Index::read test for:
// "/usr/bin/tool" gives "tool", "/usr/bin/" gives "". The view points into `path`.
std::string_view file_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Programs that start other programs: their name says nothing of the app.
constexpr std::array<std::string_view, 9> LAUNCHERS{
    "sh", "bash", "dash", "zsh", "env", "flatpak", "snap", "xdg-open", "gtk-launch"};

// Folds ASCII letters only, whatever the process's locale; the bytes of UTF-8 sequences stay as
// they are.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

bool Entry::in(std::string_view category) const {
    return std::find(categories.begin(), categories.end(), category) != categories.end();
}

namespace {

// One key of the main group as a string; empty when missing.
std::string string_of(GKeyFile* file, const char* key) {
    gchar* value = g_key_file_get_string(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr);
    std::string out = value != nullptr ? value : "";
    g_free(value);
    return out;
}

// A missing key and a value that is no boolean both read as false; a caller that must tell absence
// from false has to ask for the key first.
bool boolean_of(GKeyFile* file, const char* key) {
    return g_key_file_get_boolean(file, G_KEY_FILE_DESKTOP_GROUP, key, nullptr) != FALSE;
}

// Whether the desktop shows the entry here, by GIO's own rule. The programs
// of TryExec and Exec are not looked for (GIO refuses an entry whose program
// is not on this program's PATH): a process of the app may be running from
// a folder this program's PATH lacks.
bool shown_here(GKeyFile* file) {
    g_key_file_remove_key(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr);
    g_key_file_remove_key(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
    GDesktopAppInfo* info = g_desktop_app_info_new_from_keyfile(file);
    if (info == nullptr)
        return false;
    const bool shown = g_app_info_should_show(G_APP_INFO(info)) != FALSE;
    g_object_unref(info);
    return shown;
}

// Matches only a whole word of two characters: "%U" counts, but "--file=%f" and "%%" do not and
// stay in the command.
bool field_code(std::string_view word) {
    return word.size() == 2 && word[0] == '%' &&
           std::string_view("fFuUdDnNickvm").find(word[1]) != std::string_view::npos;
}

}  // namespace

Fields parse(std::string_view text, std::string_view lang) {
    Fields out;
    GKeyFile* file = g_key_file_new();
    // Every language's name is kept: the one asked for need not be the process's.
    if (!g_key_file_load_from_data(file, text.data(), text.size(), G_KEY_FILE_KEEP_TRANSLATIONS,
                                   nullptr) ||
        !g_key_file_has_group(file, G_KEY_FILE_DESKTOP_GROUP)) {
        // Every field keeps its default, so `application` is false and Index::read passes the text
        // over.
        g_key_file_free(file);
        return out;
    }
    if (lang.empty()) {
        out.name = string_of(file, G_KEY_FILE_DESKTOP_KEY_NAME);
    } else {
        // GLib needs a null-terminated string, which a view does not promise. It also tries less
        // specific forms: "fr_CA" falls back to "fr", then to the plain Name.
        const std::string locale(lang);
        gchar* name = g_key_file_get_locale_string(
            file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_NAME, locale.c_str(), nullptr);
        out.name = name != nullptr ? name : "";
        g_free(name);
    }
    // An entry's name is outside text: no control may make it read other than it shows.
    out.name = base::without_controls(out.name);
    out.exec = string_of(file, G_KEY_FILE_DESKTOP_KEY_EXEC);
    out.try_exec = string_of(file, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC);
    // The view from `trim` points into a temporary string that ends with this statement, so it is
    // copied here.
    out.icon = std::string(trim(string_of(file, G_KEY_FILE_DESKTOP_KEY_ICON)));
    out.wm_class = string_of(file, G_KEY_FILE_DESKTOP_KEY_STARTUP_WM_CLASS);
    gsize count = 0;
    if (gchar** list = g_key_file_get_string_list(
            file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_CATEGORIES, &count, nullptr)) {
        for (gsize i = 0; i < count; ++i) {
            if (list[i][0] != '\0')
                out.categories.emplace_back(list[i]);
        }
        g_strfreev(list);
    }
    out.application = string_of(file, G_KEY_FILE_DESKTOP_KEY_TYPE) == "Application";
    out.hidden = boolean_of(file, G_KEY_FILE_DESKTOP_KEY_HIDDEN);
    // `boolean_of` gives false for a missing key too; the presence test keeps an entry without the
    // key from being marked off.
    out.autostart_off =
        g_key_file_has_key(file, G_KEY_FILE_DESKTOP_GROUP, "X-GNOME-Autostart-enabled", nullptr) &&
        !boolean_of(file, "X-GNOME-Autostart-enabled");
    // Has to come after Exec and TryExec are stored above, because `shown_here` deletes both from
    // `file`.
    out.shown = out.application && shown_here(file);
    g_key_file_free(file);
    return out;
}

std::optional<std::vector<std::string>> exec_words(std::string_view exec) {
    const std::string line(exec);
    gint count = 0;
    gchar** argv = nullptr;
    // GLib's parser reports a blank line as an error; this test turns it into an empty list, so
    // that none can mean broken quoting.
    if (line.find_first_not_of(" \t") == std::string::npos)
        return std::vector<std::string>{};
    if (!g_shell_parse_argv(line.c_str(), &count, &argv, nullptr))
        return std::nullopt;
    std::vector<std::string> words;
    for (gint i = 0; i < count; ++i) {
        std::string word = argv[i];
        // Tested before "%%" is shortened: in the other order a literal "%%f" would become "%f"
        // and be dropped as a field code.
        if (field_code(word))
            continue;
        // The search goes on after the percent sign that was kept, so it is not paired again:
        // "%%%%" loses one at 0, then one at 1, and ends as "%%".
        for (auto at = word.find("%%"); at != std::string::npos; at = word.find("%%", at + 1))
            word.erase(at, 1);
        words.push_back(std::move(word));
    }
    g_strfreev(argv);
    return words;
}

namespace {

// Walks down at most three levels of subfolders, which also ends a walk through links that form a
// loop. A folder that is missing or cannot be opened adds nothing.
void list_entries(const fs::path& folder, const fs::path& base, std::vector<fs::path>& out,
                  int depth) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code kind_error;
        if (entry.is_directory(kind_error)) {
            if (depth < 3)
                list_entries(entry.path(), base, out, depth + 1);
        } else if (entry.path().extension() == ".desktop") {
            out.push_back(entry.path());
        }
    }
}

}  // namespace

std::vector<fs::path> data_folders() {
    std::vector<fs::path> out;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative paths are ignored in these variables; a relative XDG_DATA_HOME falls back to HOME
    // as if it were unset.
    if (data_home != nullptr && data_home[0] == '/')
        out.emplace_back(data_home);
    else if (home != nullptr && home[0] == '/')
        out.emplace_back(fs::path(home) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list =
        dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
    // Takes one part per pass: "/a::b:/c" gives "/a" and "/c", as the empty part and the relative
    // one are skipped. Without a colon the whole rest is taken and the loop ends.
    while (!list.empty()) {
        const auto colon = list.find(':');
        const std::string_view dir = list.substr(0, colon);
        if (!dir.empty() && dir.front() == '/')
            out.emplace_back(dir);
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return out;
}

std::vector<fs::path> application_folders() {
    std::vector<fs::path> out = data_folders();
    for (fs::path& folder : out)
        folder /= "applications";
    return out;
}

// For "env LANG=C /opt/bin/tool %U", `exec_words` gives "env", "LANG=C" and "/opt/bin/tool"; `at`
// goes from 0 past the assignment to 2, and the result is "tool". An empty line, or "env" with
// nothing after it, gives none.
std::optional<std::string> program_of(std::string_view exec) {
    const auto parsed = exec_words(exec);
    if (!parsed)
        return std::nullopt;
    const std::vector<std::string>& words = *parsed;
    std::size_t at = 0;
    if (at < words.size() && file_name(words[at]) == "env") {
        ++at;
        while (at < words.size() &&
               (words[at].find('=') != std::string::npos || words[at].starts_with('-')))
            ++at;
    }
    if (at >= words.size())
        return std::nullopt;
    const std::string_view name = file_name(words[at]);
    if (name.empty() || std::find(LAUNCHERS.begin(), LAUNCHERS.end(), name) != LAUNCHERS.end())
        return std::nullopt;
    return std::string(name);
}

// Each accepted entry is stored once in `entries_`; the maps hold its position, not a pointer,
// since the vector moves its entries as it grows. `emplace` leaves an existing key alone, which is
// how the first entry keeps a shared program or class.
Index Index::read(const std::vector<fs::path>& folders, std::string_view lang) {
    Index index;
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        list_entries(folder, folder, files, 0);
        // The order of a directory walk is unspecified; sorting makes the winner of a shared
        // program or class the same on each read.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            // The id is the path below the folder with dashes for slashes: "kde/konsole.desktop"
            // becomes "kde-konsole.desktop", and its key "kde-konsole".
            std::string id = file.lexically_relative(folder).string();
            std::replace(id.begin(), id.end(), '/', '-');
            std::string key = id.substr(0, id.size() - 8);  // without ".desktop"
            if (index.ids_.contains(key))
                continue;  // an earlier folder's entry hides this one
            const auto text = sysfs::slurp(file, 1u << 16);
            if (!text)
                continue;
            const Fields parsed = parse(*text, lang);
            if (!parsed.application || parsed.hidden || parsed.name.empty())
                continue;
            index.entries_.push_back(Entry{id, parsed.name, parsed.categories, parsed.wm_class});
            const std::size_t at = index.entries_.size() - 1;
            if (parsed.shown) {
                if (!parsed.wm_class.empty())
                    index.classes_.emplace(parsed.wm_class, at);
                index.lower_ids_.emplace(lower(key), at);
                if (auto program = program_of(parsed.exec))
                    index.programs_.emplace(*program, at);
                // TryExec names a program file, not an Exec line.
                if (const std::string_view name = file_name(parsed.try_exec);
                    !name.empty() &&
                    std::find(LAUNCHERS.begin(), LAUNCHERS.end(), name) == LAUNCHERS.end())
                    index.programs_.emplace(std::string(name), at);
            }
            index.ids_.emplace(std::move(key), at);
        }
    }
    return index;
}

// The pointer leads into `entries_`, so it must not be kept after this index is destroyed or
// assigned anew.
const Entry* Index::by_id(std::string_view id) const {
    if (id.ends_with(".desktop"))
        id.remove_suffix(8);
    const auto found = ids_.find(std::string(id));
    return found == ids_.end() ? nullptr : &entries_[found->second];
}

const Entry* Index::by_program(std::string_view name) const {
    const auto found = programs_.find(std::string(name));
    return found == programs_.end() ? nullptr : &entries_[found->second];
}

const Entry* Index::by_wm_class(std::string_view wm_class) const {
    if (wm_class.empty())
        return nullptr;
    if (const auto found = classes_.find(std::string(wm_class)); found != classes_.end())
        return &entries_[found->second];
    const auto found = lower_ids_.find(lower(wm_class));
    return found == lower_ids_.end() ? nullptr : &entries_[found->second];
}

// Goes through the path from the outermost unit to the innermost and keeps the last id found, so a
// nested app unit wins. Traced: "app-gnome-firefox\x2desr-1234.scope" loses "app-" and ".scope",
// then "-1234", then "gnome-", and "firefox\x2desr" is unescaped to "firefox-esr".
std::optional<std::string> app_of_group(std::string_view group) {
    std::optional<std::string> found;
    while (!group.empty()) {
        const auto slash = group.find('/');
        std::string_view unit = group.substr(0, slash);
        group.remove_prefix(slash == std::string_view::npos ? group.size() : slash + 1);
        if (!unit.starts_with("app-"))
            continue;
        unit.remove_prefix(4);
        bool scope = false;
        if (unit.ends_with(".scope")) {
            unit.remove_suffix(6);
            scope = true;
        } else if (unit.ends_with(".service")) {
            unit.remove_suffix(8);
        } else if (unit.ends_with(".slice")) {
            unit.remove_suffix(6);
        } else {
            continue;
        }
        if (const auto at = unit.find('@'); at != std::string_view::npos)
            unit = unit.substr(0, at);
        // A scope ends in a number or random text of its own.
        if (scope) {
            const auto dash = unit.rfind('-');
            if (dash == std::string_view::npos)
                continue;
            unit = unit.substr(0, dash);
        }
        // A dash left is the launcher's ("gnome-", "flatpak-"): the app id's
        // own dashes are written "\x2d".
        if (const auto dash = unit.find('-'); dash != std::string_view::npos)
            unit.remove_prefix(dash + 1);
        std::string id;
        for (std::size_t i = 0; i < unit.size(); ++i) {
            // Unescaping has to come after the cuts at dashes, or an id's own dash would be taken
            // for a separator. The bound makes sure two characters follow the "x".
            if (unit[i] == '\\' && i + 3 < unit.size() && unit[i + 1] == 'x') {
                const std::string hex(unit.substr(i + 2, 2));
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
                // Unless both characters were read as a number, the backslash is kept as it
                // stands. Skipping 3 here and 1 in the loop passes the four characters of "\x2d".
                if (end == hex.c_str() + 2) {
                    id += static_cast<char>(value);
                    i += 3;
                    continue;
                }
            }
            id += unit[i];
        }
        if (!id.empty())
            found = std::move(id);
    }
    return found;
}

// Gives one value per folder in the same order, so two results can be compared directly; -1 marks
// a folder that cannot be looked at, so its later creation shows as a change.
std::vector<std::int64_t> stamps(const std::vector<fs::path>& folders) {
    std::vector<std::int64_t> out;
    out.reserve(folders.size());
    for (const fs::path& folder : folders) {
        struct stat info {};
        out.push_back(::stat(folder.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime)
                                                         : -1);
    }
    return out;
}

}  // namespace quenlo::platform::desktop_entries
