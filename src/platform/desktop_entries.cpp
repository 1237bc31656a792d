#include "platform/desktop_entries.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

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

std::string_view file_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The words of an Exec line, with double quotes and backslash escapes undone.
std::vector<std::string> words_of(std::string_view exec) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ' ' || c == '\t') {
            if (any || !word.empty())
                words.push_back(std::move(word));
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty())
        words.push_back(std::move(word));
    return words;
}

// Programs that start other programs: their name says nothing of the app.
constexpr std::array<std::string_view, 9> LAUNCHERS{
    "sh", "bash", "dash", "zsh", "env", "flatpak", "snap", "xdg-open", "gtk-launch"};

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

Fields parse(std::string_view text, std::string_view lang) {
    Fields out;
    std::string local_name;
    bool in_main = false;
    bool exact = false;  // a "Name[fr]" wins over a "Name[fr_CA]"
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            in_main = line == "[Desktop Entry]";
            continue;
        }
        if (!in_main)
            continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trim(line.substr(0, equals));
        std::string_view value = trim(line.substr(equals + 1));
        if (key == "Name") {
            out.name = value;
        } else if (!lang.empty() && key.starts_with("Name[") && key.ends_with(']')) {
            const std::string_view tag = key.substr(5, key.size() - 6);
            if (tag == lang) {
                local_name = value;
                exact = true;
            } else if (!exact && tag.size() > lang.size() && tag.starts_with(lang) &&
                       tag[lang.size()] == '_') {
                local_name = value;
            }
        } else if (key == "Exec") {
            out.exec = value;
        } else if (key == "TryExec") {
            out.try_exec = value;
        } else if (key == "Categories") {
            while (!value.empty()) {
                const auto semicolon = value.find(';');
                if (const auto word = trim(value.substr(0, semicolon)); !word.empty())
                    out.categories.emplace_back(word);
                value.remove_prefix(semicolon == std::string_view::npos ? value.size()
                                                                        : semicolon + 1);
            }
        } else if (key == "StartupWMClass") {
            out.wm_class = value;
        } else if (key == "Type") {
            out.application = value == "Application";
        } else if (key == "Hidden") {
            out.hidden = value == "true";
        } else if (key == "X-GNOME-Autostart-enabled") {
            out.autostart_off = value == "false";
        }
    }
    if (!local_name.empty())
        out.name = std::move(local_name);
    return out;
}

namespace {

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
    if (data_home != nullptr && data_home[0] == '/')
        out.emplace_back(data_home);
    else if (home != nullptr && home[0] == '/')
        out.emplace_back(fs::path(home) / ".local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list =
        dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share";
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

std::optional<std::string> program_of(std::string_view exec) {
    const std::vector<std::string> words = words_of(exec);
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

Index Index::read(const std::vector<fs::path>& folders, std::string_view lang) {
    Index index;
    for (const fs::path& folder : folders) {
        std::vector<fs::path> files;
        list_entries(folder, folder, files, 0);
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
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
            if (!parsed.wm_class.empty())
                index.classes_.emplace(parsed.wm_class, at);
            index.lower_ids_.emplace(lower(key), at);
            index.ids_.emplace(std::move(key), at);
            for (const std::string& line : {parsed.exec, parsed.try_exec}) {
                if (auto program = program_of(line))
                    index.programs_.emplace(*program, at);
            }
        }
    }
    return index;
}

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
            if (unit[i] == '\\' && i + 3 < unit.size() && unit[i + 1] == 'x') {
                const std::string hex(unit.substr(i + 2, 2));
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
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
