/*
 * Carries out a direct save: save picks a free name in the folder, tells the drag's source that
 * address, and only then asks for the data, which is the source's cue to write. The one-letter
 * reply decides whether the file is looked for on disk or its bytes are requested and written
 * here. The source is reached only through the functions in Source, so the exchange itself does
 * not depend on X11.
 */
#include "ui/creature/drops/direct_save.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <QMimeData>
#include <QUrl>

#include "base/files.hpp"
#include "base/log.hpp"
#include "platform/volume.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::drag::direct_save {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t longest_name = 200;

// The host part of our file URLs: a source checks the file is on its machine.
QString machine_name() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return QString::fromLocal8Bit(name);
}

// Looks at the entry itself without following links, so a dangling link also counts as taken.
bool taken(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

void remove_left(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Whether `bytes` fit in `folder` with the disk's margin left over. Room that
// cannot be measured does not stop the save: a full disk still fails the write.
bool fits(const Source& source, const fs::path& folder, std::uint64_t bytes) {
    if (!source.free_bytes)
        return true;
    const auto free = source.free_bytes(folder);
    // The margin is compared first so that the unsigned subtraction cannot wrap. With a margin of
    // 100 and 150 free, 50 bytes fit and 51 do not.
    return !free ||
           (*free >= platform::volume::kept_free && *free - platform::volume::kept_free >= bytes);
}

}  // namespace

// The result refers to `data`, so it must not outlive the drop's mime data.
Source x11_source(const QMimeData& data) {
    return Source{
        [] { return x11::drag_source_text(TYPE); },
        [](const std::string& url) { return x11::set_drag_source_text(TYPE, url); },
        [&data](const QString& type) { return data.data(type); },
        [](const fs::path& folder) -> std::expected<std::uint64_t, std::string> {
            auto space = platform::volume::measure(folder);
            if (!space)
                return std::unexpected(std::move(space.error()));
            return space->available;
        },
    };
}

// "a/../.notes.txt" becomes "notes.txt"; "..", or a name ending in a slash, leaves nothing and
// gets the fallback.
std::string safe_name(std::string_view offered) {
    if (const auto slash = offered.rfind('/'); slash != std::string_view::npos) {
        offered.remove_prefix(slash + 1);
    }
    std::string kept;
    for (const char c : offered) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            kept.push_back(c);
        }
    }
    // Made valid before the cut, because stepping back below relies on well-formed characters.
    kept = log::lossy_utf8(kept);
    const auto first = kept.find_first_not_of(". ");
    kept = first == std::string::npos ? std::string() : kept.substr(first);
    if (kept.size() > longest_name) {
        std::size_t cut = longest_name;
        // If a two-byte character starts at byte 199, byte 200 is its second half, so the cut
        // moves back to 199.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) {
            --cut;  // not inside a character
        }
        kept.resize(cut);
    }
    return kept.empty() ? std::string("Dropped file") : kept;
}

fs::path free_path(const fs::path& folder, const std::string& name) {
    const fs::path wanted = folder / name;
    if (!taken(wanted)) {
        return wanted;
    }
    // The number goes before the last extension: "a.tar.gz" becomes "a.tar 2.gz", "README" becomes
    // "README 2", and a name like ".profile" counts as having no extension.
    const fs::path as_path(name);
    const std::string extension =
        as_path.has_stem() && as_path.stem() != as_path ? as_path.extension().string() : "";
    const std::string stem = name.substr(0, name.size() - extension.size());
    for (unsigned n = 2;; ++n) {
        fs::path candidate = folder / (stem + " " + std::to_string(n) + extension);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

std::expected<fs::path, std::string> save(const Source& source, const fs::path& folder) {
    if (auto made = base::make_folders(folder, base::Access::Private); !made) {
        return std::unexpected(std::move(made.error()));
    }
    const std::optional<std::string> offered =
        source.offered_name ? source.offered_name() : std::nullopt;
    const fs::path path = free_path(folder, safe_name(offered.value_or("")));
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    url.setHost(machine_name());
    if (!source.aim || !source.aim(url.toEncoded().toStdString())) {
        return std::unexpected("the drag's source cannot be told where to save");
    }
    // One letter, some sources adding a NUL.
    const QByteArray reply = source.ask ? source.ask(QString::fromLatin1(TYPE)) : QByteArray();
    const char answer = reply.isEmpty() ? '\0' : reply.front();
    if (answer == 'S') {
        struct stat info {};
        // The source's word is checked: lstat does not follow a link, so only a regular file at
        // that very path is accepted.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return path;
        }
        remove_left(path);  // a link or a folder in its place is not what was dropped
        return std::unexpected("the drag's source said it saved the file, but none is there");
    }
    if (answer == 'F' && source.ask) {
        // The source could not write there: it gives the bytes instead.
        const QByteArray bytes = source.ask(QStringLiteral("application/octet-stream"));
        if (!fits(source, folder, static_cast<std::uint64_t>(bytes.size()))) {
            return std::unexpected(std::string(NO_ROOM));
        }
        // No bytes counts as a failure and falls through to the same end as "E", an empty reply or
        // an unknown letter.
        if (!bytes.isEmpty()) {
            auto written = base::write_file(
                path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                base::Access::Private);
            if (!written) {
                return std::unexpected(std::move(written.error()));
            }
            return path;
        }
    }
    remove_left(path);  // whatever the source began
    return std::unexpected("the drag's source could not save the file");
}

}  // namespace quenlo::ui::drag::direct_save
