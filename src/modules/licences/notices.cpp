#include "modules/licences/notices.hpp"

#include "base/install.hpp"
#include "base/text.hpp"

namespace quenlo::modules::licences {

namespace {

constexpr std::size_t rule_width = 78;

bool is_rule(std::string_view line) {
    return line.size() == rule_width && line.find_first_not_of('=') == std::string_view::npos;
}

// Splits "Key: value" at the first ": ".
std::optional<std::pair<std::string_view, std::string_view>> header_line(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    return std::pair{base::trim(line.substr(0, colon)), base::trim(line.substr(colon + 1))};
}

std::vector<std::string> list_of(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = base::trim(text.substr(0, comma));
        if (!item.empty())
            out.emplace_back(item);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

bool regular_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::vector<Component> components(std::string_view text) {
    std::vector<Component> out;
    std::optional<Component> open;  // a header being read
    bool named = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (is_rule(line)) {
            if (open && named) {
                // The closing rule of a header.
                out.push_back(std::move(*open));
                open.reset();
            } else {
                // An opening rule; one met before any name was read (a rule
                // inside a licence text) starts afresh.
                open.emplace();
                named = false;
            }
            continue;
        }
        if (!open)
            continue;
        const auto pair = header_line(line);
        if (!pair)
            continue;
        const auto [key, value] = *pair;
        const bool first = key == "Library" || key == "Font";
        if (!named && !first) {
            // A rule inside a licence text, not a header.
            open.reset();
            continue;
        }
        if (first) {
            open->kind = key == "Font" ? Kind::Font : Kind::Library;
            open->name = std::string(value);
            named = !value.empty();
        } else if (key == "Version") {
            open->version = std::string(value);
        } else if (key == "Licence") {
            open->licence = std::string(value);
        } else if (key == "Packages") {
            open->packages = list_of(value);
        }
    }
    return out;
}

std::optional<std::filesystem::path> file_in(const std::optional<std::filesystem::path>& prefix,
                                             const std::filesystem::path& build_share) {
    if (prefix) {
        const auto installed = install::data_of(*prefix) / file_name;
        if (regular_file(installed))
            return installed;
    }
    if (!build_share.empty()) {
        const auto built = build_share / file_name;
        if (regular_file(built))
            return built;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> file() {
    return file_in(install::running().prefix,
                   install::build_share().value_or(std::filesystem::path()));
}

}  // namespace quenlo::modules::licences
