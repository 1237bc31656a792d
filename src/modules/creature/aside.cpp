/*
 * Saves a section's text before it is lost: reads the settings file, takes the section, picks an
 * unused name and writes the text there. A section listed in `kept` is saved from its raw text
 * without asking `readable`; any other is judged by `readable` and, if refused, written from its
 * parsed value. Finding nothing to save is an empty success, while a failed format, name search or
 * write is an error.
 */
#include "modules/creature/aside.hpp"

#include <sys/stat.h>

#include <variant>

#include "base/files.hpp"
#include "base/prefs.hpp"

namespace quenlo::modules::creature::aside {

namespace fs = std::filesystem;

namespace {

// The first name beside the settings file that nothing holds yet.
std::optional<fs::path> free_name(const fs::path& folder, std::string_view key) {
    const std::string stem = "settings." + std::string(key) + ".unreadable";
    for (unsigned number = 1; number <= 100000; ++number) {
        const fs::path candidate =
            folder / (number == 1 ? stem + ".json" : stem + "-" + std::to_string(number) + ".json");
        // lstat looks at a link itself, so even a link whose target is gone counts as a taken
        // name.
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0)
            return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::expected<std::optional<fs::path>, std::string> keep(
    const fs::path& settings_file, std::string_view key,
    const std::function<bool(const json::Value&)>& readable) {
    const prefs::Read read = prefs::read_file(settings_file);
    const auto* found = std::get_if<prefs::Read::Found>(&read.outcome);
    if (!found)
        return std::nullopt;
    std::string text;
    if (const auto kept = found->kept.find(std::string(key)); kept != found->kept.end()) {
        // A key given twice: the texts as written, since the parsed value
        // holds only the later of the two.
        if (kept->second.size() == 1) {
            text = kept->second.front() + "\n";
        } else {
            // Texts a and b become one array holding both, in the order they are held, with a
            // comma after all but the last.
            text = "[\n";
            for (std::size_t i = 0; i < kept->second.size(); ++i)
                text += kept->second[i] + (i + 1 < kept->second.size() ? ",\n" : "\n");
            text += "]\n";
        }
    } else {
        const auto section = found->object.find(key);
        if (section == found->object.end() || readable(*section))
            return std::nullopt;
        auto pretty = json::pretty(*section);
        if (!pretty)
            return std::unexpected(pretty.error());
        text = std::move(*pretty);
    }
    const auto target = free_name(settings_file.parent_path(), key);
    if (!target)
        return std::unexpected(std::string("no free name to keep the section aside"));
    if (auto written = base::write_file(*target, text, base::Access::Private); !written)
        return std::unexpected(written.error());
    return target;
}

}  // namespace quenlo::modules::creature::aside
