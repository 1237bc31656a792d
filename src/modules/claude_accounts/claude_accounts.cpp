/*
 * Finds the account folders, gives each a number and a text to show, and reads and writes the
 * user's own labels and folders as JSON. Paths are compared in two ways: by their written
 * components when an id or a place below home is worked out, and by their canonical form when
 * duplicates are dropped from the list of folders. Reading goes from the file's bytes through
 * parsing to a checked record, and a failure there ends in an empty record and a logged warning,
 * while saving hands its error back to the caller.
 */
#include "modules/claude_accounts/claude_accounts.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/files.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::claude_accounts {

namespace {

namespace fs = std::filesystem;
namespace chars = module::talk::chars;

// The largest file read.
constexpr std::size_t kMostBytes = 4u << 20;

// Splits a path by its writing alone, without asking the disk: "/home/u//x/./" gives "/", "home",
// "u", "x". A trailing separator yields an empty part, which is dropped. A leading "." is kept, so
// "./x" and "x" differ, and ".." is not resolved.
std::vector<std::string> components(const fs::path& path) {
    std::vector<std::string> parts;
    for (const fs::path& part : path) {
        const std::string text = part.string();
        if (text.empty() || (text == "." && !parts.empty()))
            continue;
        parts.push_back(text);
    }
    return parts;
}

// Follows symbolic links; a path that cannot be examined counts as no folder instead of throwing.
bool is_folder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// Looks at the entry itself and not at what it links to, so a symbolic link whose target is gone
// still counts.
bool is_entry(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// A path that cannot be resolved, such as one that does not exist, stands for itself.
fs::path canonical_or_given(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical;
}

std::string last_part(const fs::path& folder) {
    const auto parts = components(folder);
    return parts.empty() ? std::string() : log::lossy_utf8(parts.back());
}

// Builds the record from the two JSON values, where null means the part is absent and leaves it
// empty. The first bad key or value fails the whole reading, so no half-filled record gets out.
[[nodiscard]] std::expected<Names, std::string> names_of(const json::Value& labels,
                                                         const json::Value& folders) {
    Names names;
    if (!labels.is_null()) {
        if (!labels.is_object())
            return std::unexpected(json::invalid_type(labels, "a map"));
        for (const auto& [key, value] : labels.items()) {
            std::uint64_t n = 0;
            // Read as 64 bits so that 4294967296, one past the largest id, still parses and is
            // then refused by the range check; a longer number fails in from_chars itself.
            // Comparing `end` refuses trailing text such as "12a", and a sign is refused too.
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
            if (key.empty() || error != std::errc() || end != key.data() + key.size() ||
                n > 0xFFFFFFFFu) {
                return std::unexpected("invalid value: string \"" + key + "\", expected u32");
            }
            auto label = json::as<std::string>(value);
            if (!label)
                return std::unexpected(label.error());
            names.labels[static_cast<std::uint32_t>(n)] = std::move(*label);
        }
    }
    if (!folders.is_null()) {
        auto list = json::as<std::vector<std::string>>(folders);
        if (!list)
            return std::unexpected(list.error());
        for (std::string& folder : *list)
            names.folders.emplace_back(std::move(folder));
    }
    return names;
}

}  // namespace

bool same_folder(const fs::path& a, const fs::path& b) {
    return components(a) == components(b);
}

// Comparing whole components keeps "/home/anna" from passing as below "/home/ann", which a
// comparison of characters would allow.
std::optional<std::string> below(const fs::path& home, const fs::path& path) {
    const auto base = components(home);
    const auto parts = components(path);
    if (parts.size() < base.size() || !std::equal(base.begin(), base.end(), parts.begin()))
        return std::nullopt;
    std::string rest;
    for (std::size_t i = base.size(); i < parts.size(); ++i) {
        if (!rest.empty())
            rest += '/';
        rest += parts[i];
    }
    return rest;
}

// The order of gathering matters: when two paths lead to the same folder, the earlier one is kept.
std::vector<fs::path> dirs(const fs::path& home, const std::optional<fs::path>& config_dir,
                           const std::vector<fs::path>& added) {
    std::vector<fs::path> found;
    if (is_folder(home / ".claude"))
        found.push_back(home / ".claude");
    if (config_dir && is_folder(*config_dir))
        found.push_back(*config_dir);
    std::vector<fs::path> others;
    std::error_code error;
    fs::directory_iterator it(home, error);
    // A home folder that cannot be listed adds nothing here, and a failure midway keeps the
    // entries found so far; the other sources still count.
    if (!error) {
        for (const fs::directory_iterator end; it != end; it.increment(error)) {
            if (error)
                break;
            const fs::path& entry = it->path();
            if (!log::lossy_utf8(entry.filename().string()).starts_with(".claude-"))
                continue;
            if (is_folder(entry) &&
                (is_folder(entry / "projects") || is_entry(entry / "settings.json")))
                others.push_back(entry);
        }
    }
    // A directory is listed in no particular order, so sorting keeps the result the same from run
    // to run.
    std::sort(others.begin(), others.end());
    found.insert(found.end(), others.begin(), others.end());
    for (const fs::path& folder : added) {
        if (is_folder(folder))
            found.push_back(folder);
    }
    std::vector<fs::path> unique;
    std::vector<fs::path> seen;
    for (const fs::path& folder : found) {
        // Duplicates are recognised by the resolved path, but the path as found is what is
        // returned. If ~/.claude-work is a link to ~/.claude, only ~/.claude remains.
        const fs::path key = canonical_or_given(folder);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        unique.push_back(folder);
    }
    return unique;
}

// Works on the path as written, so a link to a folder and the folder itself can have different
// ids.
std::uint32_t id_of(const fs::path& home, const fs::path& folder) {
    if (same_folder(folder, home / ".claude"))
        return 0;
    const auto rest = below(home, folder);
    const std::string text = rest ? "~/" + *rest : log::lossy_utf8(folder.string());
    std::uint32_t hash = 2166136261u;
    for (const char byte : text) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would change the hash; the product below wraps at 32 bits, as unsigned arithmetic
        // defines.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    // 0 is taken by ~/.claude, so no other folder may get it.
    return hash <= 1 ? 1 : hash;
}

// The numbers 8 and 7 are the lengths of the two prefixes. A name that ends at its dash, such as
// ".claude-", leaves nothing and gives none.
std::optional<std::string> folder_label(const fs::path& folder) {
    const std::string name = last_part(folder);
    std::string_view rest;
    if (name.starts_with(".claude-"))
        rest = std::string_view(name).substr(8);
    else if (name.starts_with("claude-"))
        rest = std::string_view(name).substr(7);
    if (rest.empty())
        return std::nullopt;
    return std::string(rest);
}

std::string capitalized(std::string_view text) {
    if (text.empty())
        return {};
    const chars::Char first = chars::at(text, 0);
    // Only the bytes of the first character go through ICU. The result may be longer than what it
    // replaces, as "ß" becomes "SS", so the text is rebuilt and not changed in place.
    icu::UnicodeString upper = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(first.end)));
    // The root locale keeps the result independent of the user's language: under Turkish rules "i"
    // would become a dotted capital.
    upper.toUpper(icu::Locale::getRoot());
    std::string out;
    upper.toUTF8String(out);
    out.append(text.substr(first.end));
    return out;
}

std::optional<std::string> name_of(const Names& names, std::uint32_t id,
                                   const std::optional<fs::path>& folder) {
    if (const auto found = names.labels.find(id); found != names.labels.end()) {
        // A label of nothing but blanks counts as no label, and the folder's name is tried next.
        const std::string_view label = chars::trim(found->second);
        if (!label.empty())
            return std::string(label);
    }
    if (folder) {
        if (const auto label = folder_label(*folder))
            return capitalized(*label);
    }
    return std::nullopt;
}

// The ids become decimal strings because JSON keys are text. The library throws on strings that
// are not UTF-8, which a folder's path may be; the catch turns that into an error value.
std::expected<std::string, std::string> to_text(const Names& names) {
    try {
        nlohmann::ordered_json labels = nlohmann::ordered_json::object();
        for (const auto& [id, label] : names.labels)
            labels[std::to_string(id)] = label;
        nlohmann::ordered_json folders = nlohmann::ordered_json::array();
        for (const fs::path& folder : names.folders)
            folders.push_back(folder.string());
        nlohmann::ordered_json file = nlohmann::ordered_json::object();
        file["labels"] = std::move(labels);
        file["folders"] = std::move(folders);
        return file.dump(2);
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

std::expected<Names, std::string> from_text(std::string_view text) {
    auto parsed = json::parse(text);
    if (!parsed)
        return std::unexpected(parsed.error());
    const json::Value& file = *parsed;
    // The record may also be written as an array, labels first and folders second. Elements left
    // out count as null, so [] gives an empty record, while a third element is an error.
    if (file.is_array()) {
        if (file.size() > 2)
            return std::unexpected("invalid length " + std::to_string(file.size()) +
                                   ", expected fewer elements in array");
        const json::Value none;
        return names_of(file.size() > 0 ? file[0] : none, file.size() > 1 ? file[1] : none);
    }
    if (!file.is_object())
        return std::unexpected(json::invalid_type(file, "struct Names"));
    // Stands in for a missing key, so that an absent part and an explicit null read alike. Other
    // keys in the object are passed over.
    const json::Value none;
    const auto labels = file.find("labels");
    const auto folders = file.find("folders");
    return names_of(labels == file.end() ? none : *labels, folders == file.end() ? none : *folders);
}

Names load(const fs::path& support) {
    const fs::path file = support / FILE_NAME;
    const auto bytes = base::read_file(file, kMostBytes);
    if (!bytes) {
        if (bytes.error().failure == base::ReadFailure::Missing)
            return {};
        // A folder, a pipe or a file the user may not read: nothing of it to
        // set aside, it stays as it is and is said once.
        if (bytes.error().failure == base::ReadFailure::Other) {
            log::warn_once("claude accounts: {} cannot be read ({}); it is left as it is",
                           file.string(), bytes.error().reason);
            return {};
        }
    }
    // Missing and unreadable files have returned above, so a failure still left here is reported
    // as the size limit, 4 << 20 = 4194304 bytes.
    auto names = bytes ? from_text(*bytes) : std::unexpected(std::string("larger than 4 MiB"));
    if (names)
        return std::move(*names);
    if (const auto aside = base::set_aside(file)) {
        log::warn("claude accounts: {} cannot be read ({}), it was set aside as {}", file.string(),
                  names.error(), aside->filename().string());
    } else {
        log::warn("claude accounts: {} cannot be read ({}) nor set aside: {}", file.string(),
                  names.error(), aside.error());
    }
    return {};
}

std::expected<void, std::string> save(const fs::path& support, const Names& names) {
    if (auto made = base::make_folders(support, base::Access::Private); !made)
        return std::unexpected(made.error());
    // The text is made before the file is touched, so names that cannot be written as JSON leave
    // the stored file as it was.
    const auto text = to_text(names);
    if (!text)
        return std::unexpected(text.error());
    return base::write_file(support / FILE_NAME, *text, base::Access::Private, ".tmp");
}

}  // namespace quenlo::modules::claude_accounts
