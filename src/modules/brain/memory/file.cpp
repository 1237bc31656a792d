/*
 * Turns the memory store into JSON and back, and decides which file on disk counts as the memory.
 * Reading goes from the file's text through the JSON parser to one small reader per kind of entry,
 * and the first error travels back up as text instead of leaving a half-filled store. Writing
 * builds the same members in a fixed order. The import of the earlier file depends on its order of
 * steps: the new file is written before the old one is moved away. Memory holds only its folder,
 * so a caller keeps the store between calls.
 */
#include "modules/brain/memory/file.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "base/daytime.hpp"
#include "base/files.hpp"
#include "base/log.hpp"
#include "base/outside_text.hpp"

namespace quenlo::modules::brain::memory {

namespace fs = std::filesystem;

namespace {

using Ordered = nlohmann::ordered_json;

// Matches a stored word exactly, case included, and gives nothing otherwise, so that the caller
// picks the default. Both "likes" and {"likes": null} match, while {"likes": 1} and an object with
// two members do not.
template <class E>
std::optional<E> exact(const json::Value& value,
                       std::initializer_list<std::pair<std::string_view, E>> words) {
    const json::Value* word = &value;
    if (value.is_object()) {
        // The size is tested first because an empty object has no first member to look at.
        if (value.size() != 1 || !value.begin().value().is_null())
            return std::nullopt;
        for (const auto& [code, variant] : words)
            if (value.begin().key() == code)
                return variant;
        return std::nullopt;
    }
    if (!word->is_string())
        return std::nullopt;
    for (const auto& [code, variant] : words)
        if (word->get_ref<const std::string&>() == code)
            return variant;
    return std::nullopt;
}

// Never returns an error: the expected type is there to fit the record reader, and an unknown word
// becomes the default kind instead of failing the whole file.
[[nodiscard]] std::expected<Kind, std::string> read_kind(const json::Value& value) {
    return lenient_kind(value);
}

[[nodiscard]] std::expected<Source, std::string> read_source(const json::Value& value) {
    return lenient_source(value);
}

[[nodiscard]] std::expected<std::optional<std::string>, std::string> read_replaces(
    const json::Value& value) {
    return json::as<std::optional<std::string>>(value);
}

[[nodiscard]] std::expected<Item, std::string> read_item(const json::Value& value) {
    Item item;
    json::Record record(value, "Item");
    record.required("id", item.id)
        .required("text", item.text)
        .field("kind", item.kind, read_kind)
        .field("added", item.added)
        .field("source", item.source, read_source)
        .field("used", item.used);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    // A file written by hand or by an older version may hold control
    // characters; a memory goes into prompts.
    item.text = base::without_controls(item.text, base::Breaks::ToSpace);
    return item;
}

[[nodiscard]] std::expected<Proposed, std::string> read_proposal(const json::Value& value) {
    Proposed proposal;
    json::Record record(value, "Proposed");
    record.required("text", proposal.text)
        .field("kind", proposal.kind, read_kind)
        .field("at", proposal.at)
        .field("replaces", proposal.replaces, read_replaces);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    // Cleaned in the same way as an item's text.
    proposal.text = base::without_controls(proposal.text, base::Breaks::ToSpace);
    return proposal;
}

[[nodiscard]] std::expected<Checks, std::string> read_checks(const json::Value& value) {
    Checks checks;
    json::Record record(value, "Checks");
    record.field("day", checks.day).field("count", checks.count);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return checks;
}

// Reads an array entry by entry, keeping its order. The first entry that fails ends the reading
// with its error and the entries before it are dropped, so one broken item makes the whole file
// unreadable. An empty array gives an empty list, but null is an error.
template <class T, class F>
[[nodiscard]] std::expected<std::vector<T>, std::string> read_all(const json::Value& value,
                                                                  F&& read) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<T> out;
    for (const auto& entry : value) {
        auto one = read(entry);
        if (!one)
            return std::unexpected(std::move(one.error()));
        out.push_back(std::move(*one));
    }
    return out;
}

std::string error_text(const std::error_code& error) {
    return base::reason_of(error);
}

}  // namespace

Kind lenient_kind(const json::Value& value) {
    // Anything that matches no word falls back to About; the next save then writes that word in
    // place of the unknown one.
    return exact<Kind>(value,
                       {{"about", Kind::About}, {"likes", Kind::Likes}, {"ongoing", Kind::Ongoing}})
        .value_or(Kind::About);
}

Source lenient_source(const json::Value& value) {
    return exact<Source>(value, {{"asked", Source::Asked},
                                 {"talk", Source::Talk},
                                 {"written", Source::Written},
                                 {"earlier", Source::Earlier}})
        .value_or(Source::Written);
}

std::string to_text(const Store& store) {
    Ordered out = Ordered::object();
    Ordered items = Ordered::array();
    for (const auto& item : store.items) {
        Ordered entry = Ordered::object();
        entry["id"] = item.id;
        entry["text"] = item.text;
        entry["kind"] = word(item.kind);
        entry["added"] = item.added;
        entry["source"] = word(item.source);
        entry["used"] = item.used;
        items.push_back(std::move(entry));
    }
    Ordered proposed = Ordered::array();
    for (const auto& proposal : store.proposed) {
        Ordered entry = Ordered::object();
        entry["text"] = proposal.text;
        entry["kind"] = word(proposal.kind);
        entry["at"] = proposal.at;
        // A proposal that replaces nothing gets no such member at all, rather than a null.
        if (proposal.replaces)
            entry["replaces"] = *proposal.replaces;
        proposed.push_back(std::move(entry));
    }
    Ordered checks = Ordered::object();
    checks["day"] = store.checks.day;
    checks["count"] = store.checks.count;
    out["items"] = std::move(items);
    out["proposed"] = std::move(proposed);
    out["checks"] = std::move(checks);
    // Two spaces of indent, with non-ASCII letters written as they are. The replace handler turns
    // invalid UTF-8 into U+FFFD; the library's default would throw, and the save would be lost
    // over one bad byte.
    return out.dump(2, ' ', false, Ordered::error_handler_t::replace) + "\n";
}

std::expected<Store, std::string> from_text(std::string_view text) {
    auto value = json::parse(text);
    if (!value)
        return std::unexpected(std::move(value.error()));
    if (!value->is_object())
        return std::unexpected(json::invalid_type(*value, "struct Store"));
    Store store;
    // A missing member leaves its part of the store at its default, so "{}" reads as an empty
    // store. Members other than the three looked up here are ignored, and the next save drops
    // them.
    if (const auto items = value->find("items"); items != value->end()) {
        auto read = read_all<Item>(*items, read_item);
        if (!read)
            return std::unexpected(std::move(read.error()));
        store.items = std::move(*read);
    }
    if (const auto proposed = value->find("proposed"); proposed != value->end()) {
        auto read = read_all<Proposed>(*proposed, read_proposal);
        if (!read)
            return std::unexpected(std::move(read.error()));
        store.proposed = std::move(*read);
        // An empty string means the same as no replacement, so later code needs to test only
        // whether the optional is set.
        for (auto& proposal : store.proposed)
            if (proposal.replaces && proposal.replaces->empty())
                proposal.replaces.reset();
    }
    if (const auto checks = value->find("checks"); checks != value->end()) {
        auto read = read_checks(*checks);
        if (!read)
            return std::unexpected(std::move(read.error()));
        store.checks = *read;
    }
    // The proposals' numbers are not in the file, so they are given anew once the list is
    // complete.
    store.number_proposals();
    return store;
}

std::optional<fs::path> Memory::path() const {
    if (!folder_)
        return std::nullopt;
    return *folder_ / FILE_NAME;
}

namespace {

// A memory file that cannot be read is kept as it is (set aside at the next
// save), and the log names it.
std::unexpected<std::string> unreadable(const fs::path& file, std::string why) {
    log::warn("the memories in {} cannot be read ({}); the file is kept", file.string(), why);
    return std::unexpected(std::move(why));
}

}  // namespace

std::expected<Store, std::string> Memory::read(std::uint64_t now) const {
    if (!folder_)
        return Store{};
    const fs::path file = *folder_ / FILE_NAME;
    auto text = base::read_file(file);
    if (text) {
        // Once memory.json could be read, its content decides: a parse error is returned, and the
        // earlier file is not tried in its place.
        auto store = from_text(*text);
        if (!store)
            return unreadable(file, std::move(store.error()));
        return store;
    }
    // Only a missing file leads on to the import. After any other failure the memories may still
    // be there, and importing would write a new file over them.
    if (text.error().failure != base::ReadFailure::Missing)
        return unreadable(file, std::move(text.error().reason));
    // The older text file is read only as itself: a link in its place could
    // hand any file of the user's to the memory, and so to an AI.
    const fs::path earlier = *folder_ / EARLIER_NAME;
    auto old = base::read_file(earlier, 64u << 20, base::Links::Refuse);
    if (!old) {
        if (old.error().failure == base::ReadFailure::Missing)
            return Store{};
        return unreadable(earlier, std::move(old.error().reason));
    }
    Store store;
    std::string_view rest = *old;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        // Without a line feed, end is npos and substr takes all that is left. For "a\r\nb" the
        // lines are "a" and "b"; a final line feed leaves rest empty, so no extra blank line is
        // imported.
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        store.import_earlier(line, now);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // Written before the old file is moved: if this fails, memory.txt is still in place and the
    // next read can import it again.
    if (auto written = write(store); !written)
        return std::unexpected(std::move(written.error()));
    std::error_code ignored;
    // A failed move does no harm to the import, since memory.json now exists and is read first.
    // When the import yielded nothing worth keeping, write has already removed memory.txt and
    // there is nothing left to move.
    fs::rename(earlier, untaken(*folder_ / "memory.txt.old"), ignored);
    return store;
}

std::expected<void, std::string> Memory::write(const Store& store) const {
    if (!folder_)
        return {};
    // A day with a count of zero is not worth a file.
    const bool worth = !store.items.empty() || !store.proposed.empty() || store.checks.count != 0;
    if (worth)
        return base::write_file(*folder_ / FILE_NAME, to_text(store), base::Access::Private,
                                ".new");
    std::error_code ignored;
    // With memory.json gone, the next read would import memory.txt again and bring back what was
    // just emptied, so it goes too.
    fs::remove(*folder_ / EARLIER_NAME, ignored);
    std::error_code error;
    // Removing a file that isn't there sets no error, so writing an empty store twice succeeds
    // both times.
    fs::remove(*folder_ / FILE_NAME, error);
    if (error)
        return std::unexpected(error_text(error));
    return {};
}

void Memory::forget_earlier() const {
    if (!folder_)
        return;
    std::error_code ignored;
    fs::remove(*folder_ / EARLIER_NAME, ignored);
    fs::remove(*folder_ / "memory.txt.old", ignored);
}

fs::path untaken(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken.
    if (!fs::exists(fs::symlink_status(path, error)))
        return path;
    const std::string name = path.filename().string();
    // Splitting at the first dot keeps the whole ending together: when "memory.txt.old" is taken,
    // the next tries are "memory-2.txt.old" and "memory-3.txt.old".
    const auto dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : name.substr(dot);
    for (std::uint64_t n = 2;; ++n) {
        fs::path candidate = path.parent_path() / fmt::format("{}-{}{}", base, n, rest);
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
}

std::expected<void, std::string> set_aside(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        return {};
    const std::string stem = path.has_filename() ? path.stem().string() : std::string();
    // For "memory.json" at second 1000 this gives "memory.unreadable-1000.json"; a second file set
    // aside within that second becomes "memory-2.unreadable-1000.json", so neither overwrites the
    // other.
    const fs::path target = untaken(
        path.parent_path() / fmt::format("{}.unreadable-{}.json", stem, daytime::now_secs()));
    fs::rename(path, target, error);
    // The failure is reported rather than ignored, because the unreadable file is then still at
    // its path and a save would overwrite it.
    if (error)
        return std::unexpected(error_text(error));
    return {};
}

}  // namespace quenlo::modules::brain::memory
