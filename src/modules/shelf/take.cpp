/*
 * Turns a dropped thing into an `Item`, and builds items back from what already lies in the shelf
 * folder. A copied file or folder passes through `name_for` and `unique_name` for its name, is
 * written under the hidden part name, and appears under its real name through one rename in
 * `settle`. `unique_name` only looks and reserves nothing, so a name stays free only while no one
 * else writes to the folder. Errors from the file system are gathered in `std::error_code` and
 * handed back as a `Missed`, told apart by whether the source or the shelf failed.
 */
#include "modules/shelf/take.hpp"

#include <errno.h>

#include <set>
#include <vector>

#include "base/files.hpp"
#include "base/text.hpp"
#include "module/talk/chars.hpp"
#include "platform/thumbnail.hpp"

namespace quenlo::modules::shelf {

namespace {

namespace fs = std::filesystem;
namespace chars = module::talk::chars;

// The first words a text file is named by, characters.
constexpr std::size_t text_name_length = 40;
// Cuts a link's title as well as a text's.
constexpr std::size_t title_length = 80;

// `reading` tells which side of a copy broke, so the same error number can be put down to the
// source or to the shelf folder.
Missed failed(const std::error_code& error, bool reading) {
    return reading ? reading_failed(error.value()) : writing_failed(error.value());
}

// Copies a folder tree into the new folder `to`; gives its files' bytes.
[[nodiscard]] std::expected<std::uint64_t, Missed> copy_tree(const fs::path& from,
                                                             const fs::path& to,
                                                             const FreeSpace& free,
                                                             std::stop_token stop,
                                                             const Copied& copied) {
    std::error_code error;
    // `create_directory` gives false without an error when the folder is already there. That
    // counts as a failure too, so a tree is never merged into an existing folder.
    if (!fs::create_directory(to, error) || error)
        return std::unexpected(error ? failed(error, false) : Missed{Miss::Other, "already there"});
    // Sets owner-only access whatever the umask gave. A failure here does not end the copy, as the
    // iterator below sets `error` anew.
    fs::permissions(to, fs::perms::owner_all, error);
    std::uint64_t total = 0;
    fs::recursive_directory_iterator it(from, fs::directory_options::none, error);
    if (error)
        return std::unexpected(failed(error, true));
    for (; it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            return std::unexpected(failed(error, true));
        // Looked at once for each entry; `copy_file` gets the same token for a stop in the middle
        // of a file.
        if (stop.stop_requested())
            return std::unexpected(Missed{Miss::Other, "stopped"});
        // Lexically: `fs::relative` would follow a link to what it points at.
        const fs::path target = to / it->path().lexically_relative(from);
        // The entry itself is judged, not its target: with plain `status` a link would be copied
        // as the file or folder it points at.
        const fs::file_status status = it->symlink_status(error);
        if (error)
            return std::unexpected(failed(error, true));
        // Names the side that the last call touched. It is true only while a link is being read,
        // so an unreadable link is blamed on the source and a folder or link that cannot be made
        // on the shelf.
        bool reading = false;
        if (fs::is_symlink(status)) {
            reading = true;
            const fs::path points = fs::read_symlink(it->path(), error);
            if (!error) {
                reading = false;
                fs::create_symlink(points, target, error);
            }
        } else if (fs::is_directory(status)) {
            // The iterator gives a folder before its contents, so the parent of a later target is
            // already made.
            fs::create_directory(target, error);
        } else if (fs::is_regular_file(status)) {
            // `copy_file` counts from zero for each file, so the bytes of the files before it are
            // added. After files of 300 and 200 bytes, a report of 50 is passed on as 550.
            const std::uint64_t before = total;
            auto file = copy_file(
                it->path(), target, free, stop,
                copied ? Copied([&](std::uint64_t bytes) { copied(before + bytes); }) : Copied());
            if (!file)
                return std::unexpected(std::move(file.error()));
            total += *file;
        }
        // Sockets, pipes and devices are no things to keep.
        if (error)
            return std::unexpected(failed(error, reading));
    }
    return total;
}

// The bytes of a folder tree's plain files, links not followed; what cannot
// be read counts nothing (its copy will say why).
std::uint64_t tree_bytes(const fs::path& from) {
    std::uint64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(from, fs::directory_options::none, error), end;
         !error && it != end; it.increment(error)) {
        // Kept apart from `error`, which ends the loop: an entry that cannot be looked at is
        // passed over and the walk goes on.
        std::error_code ignored;
        if (fs::is_regular_file(it->symlink_status(ignored))) {
            const auto size = it->file_size(ignored);
            if (!ignored)
                total += size;
        }
    }
    return total;
}

// "notes.txt" is made as ".notes.txt.part". It lies in the same folder as the final name, so
// `settle` can rename it without copying again.
fs::path part_name(const fs::path& folder, const std::string& name) {
    return folder / ("." + name + ".part");
}

[[nodiscard]] std::expected<void, Missed> settle(const fs::path& part, const fs::path& target) {
    std::error_code error;
    fs::rename(part, target, error);
    if (error) {
        // Taken before the cleanup, since `remove_all` overwrites `error`.
        const Missed missed = failed(error, false);
        fs::remove_all(part, error);
        return std::unexpected(missed);
    }
    return {};
}

// A reason the shelf's own writing gave as text.
Missed written_failed(std::string text) {
    // Only the text of the error is left here, so it is compared with the texts of the two errors
    // that mean no room: a full disk and a used up quota.
    for (const int no_room : {ENOSPC, EDQUOT}) {
        if (text == base::reason_of_errno(no_room))
            return Missed{Miss::Room, std::move(text)};
    }
    return Missed{Miss::Other, std::move(text)};
}

// "name" without characters a file name should not hold.
std::string file_safe(std::string_view text) {
    std::string out;
    // Characters are judged by code point but copied as their original bytes, so letters of
    // several bytes stay whole. "a/b" becomes "a b".
    for (const chars::Char& c : chars::decode(text)) {
        if (c.cp == '/' || c.cp < 0x20 || c.cp == 0x7f)
            out.push_back(' ');
        else
            out.append(text.substr(c.begin, c.end - c.begin));
    }
    return out;
}

}  // namespace

std::string name_for(const fs::path& source) {
    // A path that ends in a slash has an empty file name, so the parent's is used: "photos/" gives
    // "photos".
    const std::string raw = source.lexically_normal().filename().string().empty()
                                ? source.lexically_normal().parent_path().filename().string()
                                : source.filename().string();
    std::string name;
    for (const chars::Char& c : chars::decode(raw)) {
        // Bytes that do not decode come as U+FFFD and are written as its three UTF-8 bytes;
        // copying the raw bytes would bring the broken ones back.
        if (c.cp == 0xFFFD)
            name.append("\xEF\xBF\xBD");
        else
            name.append(raw.substr(c.begin, c.end - c.begin));
    }
    // The fallback can repeat from drop to drop; `unique_name` then numbers it, as in "Dropped 2".
    if (!is_plain_name(name))
        return "Dropped";
    return name;
}

std::string what_of(const module::carry::Thing& thing) {
    if (const auto* file = std::get_if<module::carry::File>(&thing))
        return name_for(file->path);
    if (const auto* link = std::get_if<module::carry::Link>(&thing))
        return link->title.empty() ? link->url : link->title;
    if (const auto* text = std::get_if<module::carry::Text>(&thing))
        return text_title(text->text);
    if (const auto* unkept = std::get_if<module::carry::Unkept>(&thing))
        return unkept->path.empty() ? std::string() : name_for(unkept->path);
    // Other kinds, such as a promise, give an empty name.
    return {};
}

std::string unique_name(const fs::path& folder, const std::string& wanted) {
    // Only the last extension is split off: "notes.txt" goes on to "notes 2.txt", and
    // "archive.tar.gz" to "archive.tar 2.gz". For ".profile" the stem is the whole name, so the
    // number goes at the end: ".profile 2".
    const fs::path as_path(wanted);
    // A folder's name or a name with no stem keeps its whole self as the stem.
    const std::string extension =
        as_path.has_stem() && as_path.stem() != as_path ? as_path.extension().string() : "";
    const std::string stem = wanted.substr(0, wanted.size() - extension.size());
    // A link whose target is missing still holds its name, hence `symlink_status`. The part name
    // has to be free as well, or a new copy would run into a leftover one.
    auto free = [&](const std::string& name) {
        std::error_code error;
        return !is_own_name(name) && !fs::exists(fs::symlink_status(folder / name, error)) &&
               !fs::exists(fs::symlink_status(part_name(folder, name), error));
    };
    if (free(wanted))
        return wanted;
    for (unsigned n = 2;; ++n) {
        std::string candidate = stem + " " + std::to_string(n) + extension;
        if (free(candidate))
            return candidate;
    }
}

Taking take_path(const fs::path& source, const fs::path& folder, const FreeSpace& free,
                 std::stop_token stop, const Progress& progress) {
    std::error_code error;
    // Follows links, so a dropped link is taken as what it points at. A missing source is let
    // through this first check, to be reported below as `Miss::Gone` and not as a read error.
    const fs::file_status status = fs::status(source, error);
    if (error && error != std::errc::no_such_file_or_directory)
        return std::unexpected(failed(error, true));
    if (!fs::exists(status))
        return std::unexpected(Missed{Miss::Gone, "it is gone"});
    if (!fs::is_directory(status) && !fs::is_regular_file(status))
        return std::unexpected(Missed{Miss::Special, "not a file or a folder"});
    if (auto made = base::make_folders(folder, base::Access::Private); !made)
        return std::unexpected(written_failed(std::move(made.error())));
    const bool tree = fs::is_directory(status);
    std::error_code unsized;
    const std::uint64_t size = tree ? tree_bytes(source) : fs::file_size(source, unsized);
    // `file_size` gives the largest number on failure, so the error code decides and the total
    // becomes 0. For a single file the total serves only the progress.
    const std::uint64_t total = unsized ? 0 : size;
    // A folder that cannot fit is refused before its first file is copied.
    if (tree) {
        if (auto room = room_for(folder, total, free); !room)
            return std::unexpected(std::move(room.error()));
    }
    Item item;
    item.name = unique_name(folder, name_for(source));
    const fs::path part = part_name(folder, item.name);
    // A source that grows during the copy could pass the total measured before, so with a total of
    // 1000 a report of 1200 is told as 1000.
    const Copied copied =
        progress ? Copied([&](std::uint64_t done) { progress(std::min(done, total), total); })
                 : Copied();
    auto copied_bytes = tree ? copy_tree(source, part, free, stop, copied)
                             : copy_file(source, part, free, stop, copied);
    if (!copied_bytes) {
        // A stop asked during the copy ends here too. `remove_all` clears a half file and a half
        // tree alike, and finding nothing is no error for it.
        fs::remove_all(part, error);
        return std::unexpected(std::move(copied_bytes.error()));
    }
    if (auto settled = settle(part, folder / item.name); !settled)
        return std::unexpected(std::move(settled.error()));
    item.bytes = *copied_bytes;
    if (tree)
        item.kind = Kind::Folder;
    else
        item.kind = platform::thumbnail::is_picture(folder / item.name) ? Kind::Image : Kind::File;
    return item;
}

Taking take_own(const fs::path& source, const fs::path& folder, const FreeSpace& free,
                std::stop_token stop, const Progress& progress) {
    if (auto made = base::make_folders(folder, base::Access::Private); !made)
        return std::unexpected(written_failed(std::move(made.error())));
    // On POSIX a rename silently replaces an existing file, so the name must be free first.
    const std::string name = unique_name(folder, name_for(source));
    std::error_code error;
    fs::rename(source, folder / name, error);
    if (error) {
        // A rename fails between file systems, for one. `take_path` then chooses the name again
        // and copies; the source is removed only once the copy is whole, and a failed removal does
        // not undo the take.
        auto copied = take_path(source, folder, free, stop, progress);
        if (copied)
            fs::remove(source, error);
        return copied;
    }
    auto adopted = adopt(folder / name);
    if (!adopted)
        return std::unexpected(Missed{Miss::Other, std::move(adopted.error())});
    return std::move(*adopted);
}

std::string text_title(std::string_view text) {
    return chars::tidy(text, title_length);
}

Taking take_text(std::string_view text, const fs::path& folder, const FreeSpace& free) {
    Item item;
    item.kind = Kind::Text;
    item.title = text_title(text);
    // Trimming comes last because `file_safe` can leave spaces at the ends: "/etc" becomes " etc",
    // then "etc".
    std::string words(chars::trim(file_safe(chars::tidy(text, text_name_length))));
    // A leading dot would hide the file. ".env" is kept as "Text.env.txt", and a text with no
    // usable words as "Text.txt".
    if (words.empty() || words.starts_with("."))
        words = "Text" + words;
    item.name = unique_name(folder, words + ".txt");
    if (auto room = room_for(folder, text.size(), free); !room)
        return std::unexpected(std::move(room.error()));
    auto written = base::write_file(folder / item.name, text, base::Access::Private, ".part");
    if (!written)
        return std::unexpected(written_failed(std::move(written.error())));
    item.bytes = text.size();
    return item;
}

Item take_link(std::string_view url, std::string_view title) {
    Item item;
    item.kind = Kind::Link;
    item.url = std::string(base::trim(url));
    const std::string tidy = chars::tidy(title, title_length);
    // A title that only repeats the address is left empty.
    if (tidy != item.url)
        item.title = tidy;
    return item;
}

std::expected<Item, std::string> adopt(const fs::path& path) {
    std::error_code error;
    // The path itself is judged, so a symbolic link is refused here, unlike in `take_path`. The
    // item leaves without number and time, which the caller sets.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error)
        return std::unexpected(base::reason_of(error));
    Item item;
    item.name = path.filename().string();
    if (fs::is_directory(status)) {
        item.kind = Kind::Folder;
        for (fs::recursive_directory_iterator it(path, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code size_error;
            // `is_regular_file` follows links, so the second test keeps linked files out of the
            // sum, as `copy_tree` does.
            if (it->is_regular_file(size_error) && !it->is_symlink(size_error))
                item.bytes += it->file_size(size_error);
        }
        return item;
    }
    if (!fs::is_regular_file(status))
        return std::unexpected(std::string("not a file or a folder"));
    item.bytes = fs::file_size(path, error);
    item.kind = platform::thumbnail::is_picture(path) ? Kind::Image : Kind::File;
    return item;
}

std::vector<Item> reconciled(std::vector<Item> items, const fs::path& folder, std::uint64_t now) {
    std::error_code error;
    std::set<std::string> present;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Must not run while a copy is under way, whose part would be removed here. The worker
        // runs both on one thread, so they cannot overlap.
        if (is_part_name(name)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
            continue;
        }
        present.insert(name);
    }
    // Items without a file stay, whatever the folder holds.
    std::erase_if(
        items, [&](const Item& item) { return item.has_file() && !present.contains(item.name); });
    std::set<std::string> listed;
    std::vector<std::uint16_t> numbers;
    for (const Item& item : items) {
        listed.insert(item.name);
        numbers.push_back(item.number);
    }
    // The set is sorted, so new items are numbered by name and not in the order the directory
    // happens to give.
    for (const std::string& name : present) {
        if (listed.contains(name) || !is_plain_name(name) || is_own_name(name))
            continue;
        const std::uint16_t number = next_number(numbers);
        // 0 means that no number could be given; the remaining files stay in the folder but off
        // the list.
        if (number == 0)
            break;
        auto item = adopt(folder / name);
        // An entry that cannot be adopted, such as a link, uses up no number, as numbers are
        // recorded only below.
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
