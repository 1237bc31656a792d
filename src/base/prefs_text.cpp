/*
 * Turns settings members into text and joins such texts into the whole file. A member is its
 * quoted name followed by its value, rendered once and then held through a shared pointer to
 * const, so copying a map of members copies no text. Joining cannot fail; rendering can, and the
 * first error ends the work with no partial result.
 */
#include "base/prefs_text.hpp"

namespace quenlo::prefs::text {

namespace {

// `text` indented one level further (JSON text holds no raw line feed inside
// its strings, so every line feed starts a line).
std::string indented(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out += c;
        // The first line follows the name, so only later lines gain two spaces: `{\n  "a": 1\n}`
        // becomes `{\n    "a": 1\n  }`.
        if (c == '\n')
            out += "  ";
    }
    return out;
}

// The pretty text without its final line feed, written `outer` levels in.
[[nodiscard]] std::expected<std::string, std::string> pretty_inline(const json::Value& value,
                                                                    int outer) {
    auto text = json::pretty(value, outer);
    // Relies on the rendered text ending in a line feed: pop_back on an empty string is undefined.
    if (text)
        text->pop_back();
    return text;
}

// `"key": ` as the file writes it.
[[nodiscard]] std::expected<std::string, std::string> name_of(std::string_view key) {
    auto name = pretty_inline(json::Value(std::string(key)), 0);
    if (name)
        *name += ": ";
    return name;
}

constexpr std::string_view between = ",\n  ";

}  // namespace

std::expected<Member, std::string> member_of(std::string_view key, const json::Value& value) {
    auto name = name_of(key);
    if (!name)
        return std::unexpected(name.error());
    auto text = pretty_inline(value, 1);
    if (!text)
        return std::unexpected(text.error());
    *name += indented(*text);
    return std::make_shared<const std::string>(std::move(*name));
}

std::string assemble(const Members& members) {
    if (members.empty())
        return "{}\n";
    // Counting a separator for every member is one too many, which with these 4 bytes covers both
    // braces' lines: two members of 10 bytes reserve 32 and fill 31.
    std::size_t size = 4;
    for (const auto& [key, member] : members)
        size += member->size() + between.size();
    std::string out;
    out.reserve(size);
    out += "{\n  ";
    bool first = true;
    for (const auto& [key, member] : members) {
        if (!first)
            out += between;
        first = false;
        out += *member;
    }
    out += "\n}\n";
    return out;
}

std::expected<Members, std::string> members_of(
    const json::Value& object, const std::map<std::string, std::vector<std::string>>& kept) {
    Members members;
    for (const auto& [key, value] : object.items()) {
        if (const auto found = kept.find(key); found != kept.end()) {
            auto name = name_of(key);
            if (!name)
                return std::unexpected(name.error());
            std::string joined;
            // Each occurrence goes in as it stands, not indented again, under a repeated name: "1"
            // and "2" for `a` give `"a": 1,\n  "a": 2`.
            for (const std::string& occurrence : found->second) {
                if (!joined.empty())
                    joined += between;
                joined += *name;
                joined += occurrence;
            }
            members.emplace(key, std::make_shared<const std::string>(std::move(joined)));
            continue;
        }
        auto member = member_of(key, value);
        if (!member)
            return std::unexpected(member.error());
        members.emplace(key, std::move(*member));
    }
    return members;
}

}  // namespace quenlo::prefs::text
