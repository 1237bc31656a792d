#include "base/prefs.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <mutex>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/paths.hpp"

namespace quenlo::prefs {

namespace fs = std::filesystem;

namespace {

// A settings file larger than this is not read (it counts as broken content).
constexpr std::size_t max_file_bytes = 64u << 20;

constexpr std::string_view file_name = "settings.json";

// Holds the one warning that settings are not kept, whoever opens them.
void warn_not_kept() {
    static std::once_flag once;
    std::call_once(once, [] {
        log::warn("settings: there is no support folder, so settings will not be kept");
    });
}

// `text` indented one level further (JSON text holds no raw line feed inside
// its strings, so every line feed starts a line).
std::string indented(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        if (c == '\n')
            out += "  ";
    }
    return out;
}

// The pretty text without its final line feed.
[[nodiscard]] std::expected<std::string, std::string> pretty_inline(const json::Value& value) {
    auto text = json::pretty(value);
    if (text)
        text->pop_back();
    return text;
}

}  // namespace

Read read_file(const fs::path& path) {
    // A pipe or a device in the file's place is refused by the read, left
    // alone like any file that cannot be read.
    auto bytes = base::read_file(path, max_file_bytes);
    if (!bytes) {
        switch (bytes.error().failure) {
            case base::ReadFailure::Missing:
                return Read{Read::Missing{}};
            case base::ReadFailure::TooLarge:
                return Read{Read::Broken{"larger than 64 MiB", Read::Broken::Fault::Content}};
            case base::ReadFailure::Other:
                break;
        }
        return Read{Read::Broken{bytes.error().reason, Read::Broken::Fault::Access}};
    }
    auto parsed = json::parse_with(*bytes, json::Options{.duplicates = json::Duplicates::Note});
    if (!parsed)
        return Read{Read::Broken{parsed.error().text, Read::Broken::Fault::Content}};
    if (!parsed->value.is_object()) {
        return Read{Read::Broken{"not a JSON object", Read::Broken::Fault::Content}};
    }
    Read::Found found{std::move(parsed->value), {}, {}};
    for (const json::Duplicate& duplicate : parsed->duplicates) {
        const std::string& section = duplicate.top.empty() ? duplicate.key : duplicate.top;
        found.flawed.emplace(section, "duplicate field `" + duplicate.key + "`");
    }
    for (const json::Span& member : parsed->members) {
        if (found.flawed.contains(member.key)) {
            found.kept[member.key].push_back(
                bytes->substr(member.begin, member.end - member.begin));
        }
    }
    return Read{std::move(found)};
}

std::expected<void, std::string> save(const fs::path& path, std::string_view text) {
    return base::write_file(path, text, base::Access::Private, ".tmp");
}

std::string PrefsError::display() const {
    switch (kind) {
        case Kind::Unreadable:
            return std::string(file_name) + " cannot be read: " + text;
        case Kind::Misfit:
            return "the " + key + " settings do not fit: " + text;
        case Kind::Unsaved:
            break;
    }
    return std::string(file_name) + " cannot be saved: " + text;
}

Prefs Prefs::open(const std::optional<fs::path>& support_folder) {
    Prefs prefs;
    if (!support_folder) {
        warn_not_kept();
        return prefs;
    }
    prefs.path_ = *support_folder / file_name;
    Read read = read_file(*prefs.path_);
    if (auto* found = std::get_if<Read::Found>(&read.outcome)) {
        prefs.map_ = std::move(found->object);
        prefs.flawed_ = std::move(found->flawed);
    } else if (auto* broken = std::get_if<Read::Broken>(&read.outcome)) {
        prefs.error_ = PrefsError{PrefsError::Kind::Unreadable, {}, std::move(broken->text)};
    }
    return prefs;
}

Prefs Prefs::open() {
    return open(paths::support_dir());
}

std::expected<const json::Value*, PrefsError> Prefs::section(std::string_view key) const {
    if (const auto flaw = flawed_.find(std::string(key)); flaw != flawed_.end()) {
        return std::unexpected(
            PrefsError{PrefsError::Kind::Misfit, std::string(key), flaw->second});
    }
    const auto found = map_.find(key);
    if (found == map_.end())
        return nullptr;
    return &*found;
}

std::expected<void, PrefsError> Prefs::write(std::string_view key, const json::Value& value) {
    auto unsaved = [](std::string text) {
        return std::unexpected(PrefsError{PrefsError::Kind::Unsaved, {}, std::move(text)});
    };
    if (!path_) {
        map_[std::string(key)] = value;
        flawed_.erase(std::string(key));
        return {};
    }
    // The file as it is now is the base, not the memory: another writer or a
    // hand edit since the last write is kept.
    Read::Found base{json::Value::object(), {}, {}};
    Read read = read_file(*path_);
    if (auto* found = std::get_if<Read::Found>(&read.outcome)) {
        base = std::move(*found);
    } else if (auto* broken = std::get_if<Read::Broken>(&read.outcome)) {
        // A file we could not read may be perfectly good: never replace it.
        if (broken->fault == Read::Broken::Fault::Access) {
            return unsaved("the file cannot be read: " + broken->text);
        }
        auto aside = base::set_aside(*path_);
        if (!aside)
            return unsaved(aside.error());
        log::warn("settings: {} could not be read ({}), so it was set aside as {}", file_name,
                  broken->text, aside->string());
    }
    json::Value object = std::move(base.object);
    object[std::string(key)] = value;
    auto text = render(object, base, key);
    if (!text)
        return unsaved(text.error());
    if (auto saved = save(*path_, *text); !saved)
        return unsaved(saved.error());
    map_ = std::move(object);
    flawed_ = std::move(base.flawed);
    flawed_.erase(std::string(key));
    error_.reset();
    return {};
}

std::expected<std::string, std::string> Prefs::render(const json::Value& object,
                                                      const Read::Found& base,
                                                      std::string_view written) const {
    bool keeps_any = false;
    for (const auto& [key, texts] : base.kept)
        keeps_any = keeps_any || key != written;
    if (!keeps_any)
        return json::pretty(object);
    // A section holding a key given twice is written back as it was, so that
    // its module still finds it unreadable and the user's text is not folded.
    std::string out = "{";
    bool first = true;
    auto member = [&](const std::string& key,
                      std::string_view text) -> std::expected<void, std::string> {
        auto name = pretty_inline(json::Value(key));
        if (!name)
            return std::unexpected(name.error());
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += *name;
        out += ": ";
        out += text;
        return {};
    };
    for (const auto& [key, value] : object.items()) {
        const auto kept = base.kept.find(key);
        if (kept != base.kept.end() && key != written) {
            for (const std::string& text : kept->second) {
                if (auto done = member(key, text); !done)
                    return std::unexpected(done.error());
            }
            continue;
        }
        auto text = pretty_inline(value);
        if (!text)
            return std::unexpected(text.error());
        if (auto done = member(key, indented(*text)); !done)
            return std::unexpected(done.error());
    }
    out += "\n}\n";
    return out;
}

ModulePrefs Prefs::module(std::string_view id) {
    return ModulePrefs(*this, id);
}

std::expected<void, std::string> ModulePrefs::write_raw(const json::Value& value) {
    auto written = prefs_->write(id_, value);
    if (!written)
        return std::unexpected(written.error().display());
    return {};
}

}  // namespace quenlo::prefs
