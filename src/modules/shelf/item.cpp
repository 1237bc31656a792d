/*
 * Turns shelf things into JSON and back, and reads and writes the list file that holds them.
 * Reading goes from read_list through list_of to Item::from_json: a file that is no list is
 * reported in Listed, while a bad entry is skipped and the rest are kept. Writing goes from
 * write_list through list_text to Item::to_json. The name checks keep a listed name inside the
 * shelf folder, and next_number picks a number that is not in use.
 */
#include "modules/shelf/item.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/text.hpp"

namespace quenlo::modules::shelf {

namespace {

namespace fs = std::filesystem;

constexpr std::array<json::Word<Kind>, 5> kind_words{{
    {"file", Kind::File},
    {"folder", Kind::Folder},
    {"image", Kind::Image},
    {"link", Kind::Link},
    {"text", Kind::Text},
}};

// The list's largest size: a list of thousands of things stays far below.
constexpr std::size_t max_list_bytes = 16u << 20;

}  // namespace

std::string_view code(Kind kind) {
    return json::code_of(kind, kind_words);
}

std::optional<Kind> kind_of_code(std::string_view text) {
    return json::word_of(text, kind_words);
}

bool is_plain_name(std::string_view name) {
    // The name is joined to the shelf folder's path, so "../x" or "a/b" would lead elsewhere, and
    // a zero byte would end the path early in a system call.
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           base::valid_utf8(name);
}

bool is_part_name(std::string_view name) {
    return name.starts_with(".") && name.ends_with(".part");
}

bool is_own_name(std::string_view name) {
    return name == thumbs_name || name == incoming_name || is_part_name(name);
}

json::Value Item::to_json() const {
    json::Value out = json::Value::object();
    out["number"] = number;
    out["kind"] = std::string(code(kind));
    out["name"] = name;
    out["url"] = url;
    out["title"] = title;
    out["added"] = added;
    out["bytes"] = bytes;
    return out;
}

std::expected<Item, std::string> Item::from_json(const json::Value& value) {
    Item item;
    std::string kind = "file";
    json::Record record(value, "Item");
    record.field("number", item.number)
        .field("kind", kind)
        .field("name", item.name)
        .field("url", item.url)
        .field("title", item.title)
        .field("added", item.added)
        .field("bytes", item.bytes);
    // The kind is read as a word that starts out as "file", so an entry without a kind becomes a
    // File, while a word that is not in kind_words fails below.
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    const auto known = kind_of_code(kind);
    if (!known)
        return std::unexpected("unknown kind `" + kind + "`");
    item.kind = *known;
    if (item.number == 0)
        return std::unexpected(std::string("no number"));
    if (item.has_file() && !is_plain_name(item.name))
        return std::unexpected("not a name of the shelf folder: `" + item.name + "`");
    if (item.kind == Kind::Link && item.url.empty())
        return std::unexpected(std::string("a link without an address"));
    return item;
}

std::expected<std::vector<Item>, std::string> list_of(std::string_view text) {
    auto value = json::parse(text);
    if (!value)
        return std::unexpected(std::move(value.error()));
    if (!value->is_object() || !value->contains("items") || !(*value)["items"].is_array())
        return std::unexpected(std::string("not a list of things"));
    std::vector<Item> items;
    std::set<std::uint16_t> numbers;
    std::set<std::string> names;
    for (const json::Value& entry : (*value)["items"]) {
        auto item = Item::from_json(entry);
        if (!item)
            continue;
        // The first entry wins. Of 1 "a.pdf", 1 "b.pdf" and 2 "a.pdf" only the first stays: the
        // second repeats its number, the third its name.
        if (!numbers.insert(item->number).second)
            continue;
        // Links are left out of the name check, as their names are empty and would all count as
        // equal.
        if (item->has_file() && !names.insert(item->name).second)
            continue;
        items.push_back(std::move(*item));
    }
    return items;
}

std::expected<std::string, std::string> list_text(std::span<const Item> items) {
    json::Value list = json::Value::array();
    for (const Item& item : items)
        list.push_back(item.to_json());
    json::Value out = json::Value::object();
    out["version"] = 1;
    out["items"] = std::move(list);
    return json::pretty(out);
}

Listed read_list(const fs::path& file) {
    Listed listed;
    auto text = base::read_file(file, max_list_bytes);
    if (!text) {
        // A missing file is the normal first start: no trouble, not locked, so a new list may be
        // written there.
        if (text.error().failure != base::ReadFailure::Missing) {
            listed.trouble = text.error().reason;
            listed.locked = true;
        }
        // A list that cannot be read at all is left where it is.
        return listed;
    }
    auto items = list_of(*text);
    if (!items) {
        listed.trouble = std::move(items.error());
        // The text was read but is no list. Once it has been moved aside, its path is free for a
        // new list, so locked stays false.
        if (auto aside = base::set_aside(file); !aside) {
            log::warn("shelf: the unreadable list cannot be set aside: {}", aside.error());
            // Left in place, it must not be replaced either.
            listed.locked = true;
        }
        return listed;
    }
    listed.items = std::move(*items);
    return listed;
}

std::expected<void, std::string> write_list(const fs::path& file, std::span<const Item> items) {
    auto text = list_text(items);
    if (!text)
        return std::unexpected(std::move(text.error()));
    return base::write_file(file, *text, base::Access::Private);
}

std::uint16_t next_number(std::span<const std::uint16_t> used) {
    if (used.empty())
        return 1;
    const std::uint16_t highest = *std::max_element(used.begin(), used.end());
    // Counting on from the highest avoids handing out a number freed in the middle: 1 and 3 in use
    // give 4, not 2. Only when 65535 is in use does the search below fill gaps, so 1 and 65535
    // give 2.
    if (highest < UINT16_MAX)
        return static_cast<std::uint16_t>(highest + 1);
    const std::set<std::uint16_t> taken(used.begin(), used.end());
    // The counter is wider than the numbers: a 16-bit one would wrap from 65535 to 0 and the loop
    // would never end.
    for (std::uint32_t n = 1; n <= UINT16_MAX; ++n) {
        if (!taken.contains(static_cast<std::uint16_t>(n)))
            return static_cast<std::uint16_t>(n);
    }
    return 0;
}

}  // namespace quenlo::modules::shelf
