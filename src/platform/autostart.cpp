#include "platform/autostart.hpp"

#include <fmt/format.h>

#include <system_error>

#include "base/app_id.hpp"
#include "base/files.hpp"
#include "platform/desktop_entries.hpp"

namespace quenlo::platform::autostart {

namespace fs = std::filesystem;

namespace {

// Characters an Exec argument may hold without quotes.
bool plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':' || c == '@';
}

// A value of the entry's string type: backslash, line ends and tab escaped,
// and a space that starts it (which the reader would drop).
std::string string_value(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == ' ' && out.empty()) {
            out += "\\s";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<fs::path> entry_path(const env::Environment& environment) {
    if (const auto config = environment("XDG_CONFIG_HOME");
        config && fs::path(*config).is_absolute())
        return fs::path(*config) / "autostart" / "quenlo.desktop";
    const auto home = environment("HOME");
    if (!home || !fs::path(*home).is_absolute())
        return std::nullopt;
    return fs::path(*home) / ".config" / "autostart" / "quenlo.desktop";
}

std::string exec_of(const fs::path& program) {
    const std::string& path = program.native();
    bool quoted = path.empty();
    for (const char c : path)
        quoted = quoted || !plain(c);
    std::string out;
    if (quoted)
        out += '"';
    for (const char c : path) {
        if (c == '%') {
            out += "%%";  // a field code otherwise
        } else if (c == '\n' || c == '\r' || c == '\t') {
            // The entry's string escapes: the line must not end inside the value.
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (c == '"' || c == '`' || c == '$' || c == '\\') {
            // Escaped with a backslash inside the quotes, and that backslash
            // doubled by the entry's string rules (only a quoted path holds
            // these, none of them being plain).
            out += "\\\\";
            out += c == '\\' ? "\\\\" : std::string(1, c);
        } else {
            out += c;
        }
    }
    if (quoted)
        out += '"';
    return out;
}

std::string entry_text(const fs::path& program) {
    // TryExec: once the program is removed, the session passes the entry
    // over instead of trying to start it at every login.
    return fmt::format(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Quenlo\n"
        "Comment=A small creature that lives on the desktop\n"
        "Exec={}\n"
        "TryExec={}\n"
        "Icon={}\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n",
        exec_of(program), string_value(program.native()), APP_ID);
}

State read(const fs::path& path, const fs::path& program) {
    const auto text = base::read_file(path, 1u << 16);
    if (!text)
        return State::Absent;
    const desktop_entries::Fields fields = desktop_entries::parse(*text, "");
    if (fields.hidden || fields.autostart_off)
        return State::Disabled;
    const auto words = desktop_entries::exec_words(fields.exec);
    if (!words || words->empty() || (*words)[0] != program.native())
        return State::Other;
    return State::Enabled;
}

std::expected<void, std::string> write(const fs::path& path, const fs::path& program) {
    // A missing config folder (and its autostart folder) is made 0700, as the
    // XDG base directory rules ask; the entry itself is an ordinary 0644 file.
    if (auto made = base::make_folders(path.parent_path(), base::Access::Private); !made)
        return std::unexpected(
            fmt::format("could not make {}: {}", path.parent_path().string(), made.error()));
    return base::write_file(path, entry_text(program), base::Access::Shared);
}

bool bring_up_to_date(const fs::path& path, const fs::path& program) {
    if (read(path, program) != State::Enabled)
        return false;
    const auto text = base::read_file(path, 1u << 16);
    if (!text || !desktop_entries::parse(*text, "").try_exec.empty())
        return false;
    return write(path, program).has_value();
}

std::expected<void, std::string> remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error)
        return std::unexpected(
            fmt::format("could not remove {}: {}", path.string(), error.message()));
    return {};
}

}  // namespace quenlo::platform::autostart
