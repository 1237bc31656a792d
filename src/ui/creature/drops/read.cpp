/*
 * Turns a drag's mime data into the things to carry, and answers beforehand what a drag holds and
 * how many items it would give. holds sorts the data into kinds, and read takes the first that
 * applies: local files, a picture, a direct save, a link, then plain text; the last two need
 * Catching::Links. Pictures and direct saves become files on disk on the way, so read has effects
 * that acceptable and item_count do not. looked_at is a separate pass that swaps things that
 * cannot be kept for an Unkept with the reason.
 */
#include "ui/creature/drops/read.hpp"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <chrono>

#include "base/files.hpp"
#include "base/log.hpp"
#include "module/talk/chars.hpp"
#include "platform/volume.hpp"

namespace quenlo::ui::drag {
namespace {

const QString URI_LIST = QStringLiteral("text/uri-list");
const QString MOZ_URL = QStringLiteral("text/x-moz-url");
const QString PLAIN = QStringLiteral("text/plain");
const QString PLAIN_UTF8 = QStringLiteral("text/plain;charset=utf-8");
const QString PNG = QStringLiteral("image/png");

QString machine_name() {
    char name[256] = {};
    // A failed lookup gives an empty name, which can match only the empty host that local()
    // accepts anyway.
    if (gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return QString::fromLocal8Bit(name);
}

// A file URL names a file of this machine when its host is empty or ours.
bool local(const QUrl& url) {
    if (url.scheme() != QLatin1String("file")) {
        return false;
    }
    const QString host = url.host();
    return host.isEmpty() || host == QLatin1String("localhost") ||
           host.compare(machine_name(), Qt::CaseInsensitive) == 0;
}

// The path's own bytes: percent-decoded without a round trip through
// UTF-16, so a file name that is not UTF-8 stays intact.
std::string path_bytes(const QUrl& url) {
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and "%FF" comes out as the
    // single byte 0xFF.
    const QByteArray decoded =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return decoded.toStdString();
}

std::vector<std::string> file_paths(const QMimeData& data) {
    std::vector<std::string> paths;
    if (!data.hasFormat(URI_LIST)) {
        return paths;
    }
    for (const QUrl& url : data.urls()) {
        if (url.isValid() && local(url)) {
            std::string path = path_bytes(url);
            // A "%00" in the URL would decode to a NUL, and calls such as stat would then see a
            // shorter path than the one stored.
            if (!path.empty() && path.find('\0') == std::string::npos) {
                paths.push_back(std::move(path));
            }
        }
    }
    return paths;
}

// The first address of a web link: the first line of "text/x-moz-url"
// (UTF-16, "address\ntitle"), else the first URL of the list that is not a
// file, with its title when the link carries one.
struct WebLink {
    QString url;
    QString title;
};

std::optional<WebLink> web_link(const QMimeData& data) {
    if (data.hasFormat(MOZ_URL)) {
        const QByteArray raw = data.data(MOZ_URL);
        QString text;
        // UTF-16 needs an even number of bytes, so data of any other size is read as UTF-8
        // instead.
        if (raw.size() >= 2 && raw.size() % 2 == 0) {
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()),
                                      raw.size() / 2);
        } else {
            text = QString::fromUtf8(raw);
        }
        // Drops terminators, which would otherwise stay at the end of the address or title, as
        // trimming does not remove them.
        text.remove(QChar(0));
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QString url = lines.value(0).trimmed();
        // An empty or invalid address does not end the search: the URL list below is tried next. A
        // missing second line simply gives an empty title.
        if (!url.isEmpty() && QUrl(url).isValid()) {
            return WebLink{url, lines.value(1).trimmed()};
        }
    }
    if (data.hasFormat(URI_LIST)) {
        for (const QUrl& url : data.urls()) {
            // File URLs are skipped even when they name another machine, so such a drag counts
            // neither as a file nor as a link here.
            if (url.isValid() && url.scheme() != QLatin1String("file") && !url.scheme().isEmpty()) {
                return WebLink{url.toString(), {}};
            }
        }
    }
    return std::nullopt;
}

bool has_text(const QMimeData& data) {
    return data.hasFormat(PLAIN) || data.hasFormat(PLAIN_UTF8);
}

// PNG bytes that decode are passed on unchanged. Otherwise the picture is taken from the drag's
// image data and encoded again; an empty result means neither way worked.
QByteArray png_bytes(const QMimeData& data) {
    if (data.hasFormat(PNG)) {
        QByteArray bytes = data.data(PNG);
        // Only a picture that decodes is kept.
        if (QImage probe; probe.loadFromData(bytes, "PNG")) {
            return bytes;
        }
    }
    if (!data.hasImage()) {
        return {};
    }
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull()) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

// A fresh file name for a dropped picture: the time and a counter.
std::filesystem::path picture_path(const std::filesystem::path& folder) {
    // The counter keeps two pictures dropped within the same millisecond apart, and the time keeps
    // names from different runs apart.
    static std::atomic<unsigned> serial{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return folder / fmt::format("dropped-{}-{}.png", ms, serial.fetch_add(1));
}

}  // namespace

// Files, pictures and direct saves are wanted whenever anything is caught; link and text types are
// added only for Links. Keep this in step with what acceptable takes.
QStringList dragged_types(Catching catching) {
    if (catching == Catching::Nothing) {
        return {};
    }
    QStringList types{URI_LIST, PNG, QStringLiteral("application/x-qt-image"),
                      QString::fromLatin1(direct_save::TYPE)};
    if (catching == Catching::Links) {
        types << MOZ_URL << PLAIN << PLAIN_UTF8;
    }
    return types;
}

// Cheap for pictures: it only sees that an image is offered, without decoding it, so read may
// still find it unusable. `file` means at least one usable local path, not just that a URL list is
// present.
Holds holds(const QMimeData& data) {
    Holds held;
    held.file = !file_paths(data).empty();
    held.image = data.hasFormat(PNG) || data.hasImage();
    held.link = web_link(data).has_value();
    held.text = has_text(data);
    held.direct_save = data.hasFormat(QString::fromLatin1(direct_save::TYPE));
    return held;
}

bool acceptable(const QMimeData& data, Catching catching) {
    if (catching == Catching::Nothing) {
        return false;
    }
    const Holds held = holds(data);
    return held.file || held.image || held.direct_save ||
           (catching == Catching::Links && (held.link || held.text));
}

// Only files are counted one by one. Three files give 3, while a picture offered with a link and a
// text gives 1, since read takes just one of them.
long long item_count(const QMimeData& data, Catching catching) {
    if (catching == Catching::Nothing) {
        return 0;
    }
    const auto files = file_paths(data);
    if (!files.empty()) {
        return static_cast<long long>(files.size());
    }
    return acceptable(data, catching) ? 1 : 0;
}

std::vector<module::carry::Thing> read(const QMimeData& data, Catching catching,
                                       const std::filesystem::path& pictures) {
    return read(data, catching, pictures, direct_save::x11_source(data));
}

// Each kind that succeeds returns at once, so a drop offered in several forms is not carried
// twice. The source is passed in, which lets a direct save run without a real X11 drag.
std::vector<module::carry::Thing> read(const QMimeData& data, Catching catching,
                                       const std::filesystem::path& pictures,
                                       const direct_save::Source& source) {
    std::vector<module::carry::Thing> things;
    if (catching == Catching::Nothing) {
        return things;
    }
    const Holds held = holds(data);
    if (held.file) {
        for (std::string& path : file_paths(data)) {
            things.emplace_back(module::carry::File{std::move(path)});
        }
        return things;
    }
    if (held.image) {
        const QByteArray bytes = png_bytes(data);
        // A picture that cannot be decoded gives an empty list, whereas one that cannot be written
        // gives an Unkept.
        if (bytes.isEmpty()) {
            return things;
        }
        const auto path = picture_path(pictures);
        const auto written = base::write_file(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            base::Access::Private);
        if (!written) {
            log::warn("dropped picture: {}", written.error());
            things.emplace_back(module::carry::Unkept{module::carry::Unkept::Why::Unwritten, {}});
            return things;
        }
        things.emplace_back(module::carry::File{path.string()});
        return things;
    }
    if (held.direct_save) {
        // Has to run while the drop is still under way, because the source writes or hands over
        // its data during this call.
        auto saved = direct_save::save(source, pictures);
        if (saved) {
            things.emplace_back(module::carry::File{saved->string()});
            return things;
        }
        // Its reasons hold no file name; a link or a text may still be there.
        log::warn("dropped file: {}", saved.error());
        // The failure is reported only when nothing else can be taken; with Links and a link or
        // text present, control goes on to those below.
        if (catching != Catching::Links || (!held.link && !held.text)) {
            using Why = module::carry::Unkept::Why;
            things.emplace_back(module::carry::Unkept{
                saved.error() == direct_save::NO_ROOM ? Why::Room : Why::Empty, {}});
            return things;
        }
    }
    if (catching != Catching::Links) {
        return things;
    }
    if (held.link) {
        if (auto link = web_link(data)) {
            QString title = link->title;
            // A URL list carries no title, so the drag's plain text serves as one. Where that text
            // is just the address again, the title is cleared below.
            if (title.isEmpty() && has_text(data)) {
                title = data.text();
            }
            if (title == link->url) {
                title.clear();
            }
            things.emplace_back(module::carry::Link{link->url.toStdString(), title.toStdString()});
        }
        return things;
    }
    if (held.text) {
        things.emplace_back(module::carry::Text{data.text().toStdString()});
    }
    return things;
}

// Replaces entries in place, so the order and the number of things stay the same. Links and
// entries already Unkept pass through untouched.
std::vector<module::carry::Thing> looked_at(std::vector<module::carry::Thing> things,
                                            const Room& room) {
    using module::carry::Unkept;
    using Why = Unkept::Why;
    std::optional<std::uint64_t> free;  // measured at the first thing written, once
    bool measured = false;
    std::uint64_t taken = 0;  // what the things before need
    // Whether `needs` more bytes fit beside those before; room that cannot
    // be measured does not stop them.
    const auto fits = [&](std::uint64_t needs) {
        if (!measured) {
            // Set before the call, so a measurement that fails is not tried again for each thing.
            measured = true;
            if (room) {
                if (auto bytes = room()) {
                    free = *bytes;
                }
            }
        }
        const std::uint64_t margin = platform::volume::kept_free;
        // Each test guards the subtraction in the next, so nothing wraps. With 100 bytes free
        // above the margin, a need of 60 fits; then 50 does not, as only 40 are left; a later 40
        // still fits, because a refused thing adds nothing to `taken`.
        if (free && (*free < margin || *free - margin < taken || *free - margin - taken < needs)) {
            return false;
        }
        taken += needs;
        return true;
    };
    for (module::carry::Thing& thing : things) {
        if (const auto* text = std::get_if<module::carry::Text>(&thing)) {
            if (module::talk::chars::is_blank(text->text)) {
                thing = Unkept{Why::Empty, {}};
            } else if (!fits(text->text.size())) {
                thing = Unkept{Why::Room, {}};
            }
            continue;
        }
        const auto* file = std::get_if<module::carry::File>(&thing);
        if (file == nullptr) {
            continue;
        }
        // A copy, since assigning to `thing` destroys the File that `file` points to.
        const std::string path = file->path;
        struct stat info {};
        // stat follows links, so a link is judged by its target, and one whose target is missing
        // counts as Gone.
        if (::stat(path.c_str(), &info) != 0) {
            thing = Unkept{errno == ENOENT || errno == ENOTDIR ? Why::Gone : Why::Unreadable, path};
            continue;
        }
        const bool folder = S_ISDIR(info.st_mode);
        if (!folder && !S_ISREG(info.st_mode)) {
            thing = Unkept{Why::Special, path};
            continue;
        }
        // A folder needs both rights: read to list it and execute to reach what is inside.
        if (::access(path.c_str(), folder ? R_OK | X_OK : R_OK) != 0) {
            thing = Unkept{Why::Unreadable, path};
            continue;
        }
        // What its copy takes on the disk: its data, not its length.
        const std::uint64_t needs =
            folder ? 0
                   : std::min(static_cast<std::uint64_t>(info.st_size),
                              static_cast<std::uint64_t>(info.st_blocks) * 512);
        // A sparse file of 1 GB with 8 blocks needs 4096 bytes; a 100-byte file with 8 blocks
        // needs 100. A folder counts as 0, its contents unmeasured, so it is refused only when
        // free space is already below the margin.
        if (!fits(needs)) {
            thing = Unkept{Why::Room, path};
        }
    }
    return things;
}

// The texts name no path, so the file's name does not leak into wherever they are shown.
std::string_view reason(module::carry::Unkept::Why why) {
    using Why = module::carry::Unkept::Why;
    switch (why) {
        case Why::Unwritten:
            return "a picture could not be written";
        case Why::Empty:
            return "nothing of it could be read";
        case Why::Gone:
            return "a file is gone";
        case Why::Unreadable:
            return "a file cannot be read";
        case Why::Special:
            return "not a file or a folder";
        case Why::Room:
            return "no room left on the disk";
    }
    // Reached only by a value outside the cases above. With no default in the switch, compilers
    // can warn when a new Why is left out.
    return "it cannot be kept";
}

}  // namespace quenlo::ui::drag
