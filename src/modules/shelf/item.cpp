#include "modules/shelf/item.hpp"

#include <algorithm>
#include <array>
#include <set>

#include "base/files.hpp"
#include "base/log.hpp"
#include "modules/shelf/take.hpp"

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

Listed read_list(const fs::path& file) {
    Listed listed;
    auto text = base::read_file(file, max_list_bytes);
    if (!text) {
        if (text.error().failure != base::ReadFailure::Missing) {
            listed.trouble = text.error().reason;
            listed.locked = true;
        }
        // A list that cannot be read at all is left where it is.
        return listed;
    }
    auto value = json::parse(*text);
    std::string fault;
    if (!value) {
        fault = value.error();
    } else if (!value->is_object() || !value->contains("items") || !(*value)["items"].is_array()) {
        fault = "not a list of things";
    }
    if (!fault.empty()) {
        listed.trouble = fault;
        if (auto aside = base::set_aside(file); !aside) {
            log::warn("shelf: the unreadable list cannot be set aside: {}", aside.error());
            // Left in place, it must not be replaced either.
            listed.locked = true;
        }
        return listed;
    }
    std::set<std::uint16_t> numbers;
    std::set<std::string> names;
    for (const json::Value& entry : (*value)["items"]) {
        auto item = Item::from_json(entry);
        if (!item)
            continue;
        if (!numbers.insert(item->number).second)
            continue;
        if (item->has_file() && !names.insert(item->name).second)
            continue;
        listed.items.push_back(std::move(*item));
    }
    return listed;
}

std::expected<void, std::string> write_list(const fs::path& file, std::span<const Item> items) {
    json::Value list = json::Value::array();
    for (const Item& item : items)
        list.push_back(item.to_json());
    json::Value out = json::Value::object();
    out["version"] = 1;
    out["items"] = std::move(list);
    auto text = json::pretty(out);
    if (!text)
        return std::unexpected(std::move(text.error()));
    return base::write_file(file, *text, base::Access::Private);
}

std::uint16_t next_number(std::span<const std::uint16_t> used) {
    if (used.empty())
        return 1;
    const std::uint16_t highest = *std::max_element(used.begin(), used.end());
    if (highest < UINT16_MAX)
        return static_cast<std::uint16_t>(highest + 1);
    const std::set<std::uint16_t> taken(used.begin(), used.end());
    for (std::uint32_t n = 1; n <= UINT16_MAX; ++n) {
        if (!taken.contains(static_cast<std::uint16_t>(n)))
            return static_cast<std::uint16_t>(n);
    }
    return 0;
}

std::vector<Item> reconciled(std::vector<Item> items, const fs::path& folder, std::uint64_t now) {
    std::error_code error;
    std::set<std::string> present;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        present.insert(it->path().filename().string());
    }
    std::erase_if(
        items, [&](const Item& item) { return item.has_file() && !present.contains(item.name); });
    std::set<std::string> listed;
    std::vector<std::uint16_t> numbers;
    for (const Item& item : items) {
        listed.insert(item.name);
        numbers.push_back(item.number);
    }
    for (const std::string& name : present) {
        if (listed.contains(name) || !is_plain_name(name) || is_own_name(name))
            continue;
        const std::uint16_t number = next_number(numbers);
        if (number == 0)
            break;
        auto item = adopt(folder / name);
        if (!item)
            continue;
        item->number = number;
        item->added = now;
        numbers.push_back(number);
        items.push_back(std::move(*item));
    }
    return items;
}

}  // namespace quenlo::modules::shelf
