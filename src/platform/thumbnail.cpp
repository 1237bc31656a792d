/*
 * Turns a picture file into a small PNG through one QImageReader, encoding it in memory before
 * anything goes to the target path. Both entry points first check for a regular file, then let the
 * content, not the file extension, choose the decoder.
 */
#include "platform/thumbnail.hpp"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "base/files.hpp"

namespace quenlo::platform::thumbnail {

namespace {

QString name_of(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

// Pictures are read only from regular files: a pipe in a picture's place
// would keep the reader waiting for good.
bool regular(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code overload a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool is_picture(const std::filesystem::path& path) {
    if (!regular(path))
        return false;
    QImageReader reader(name_of(path));
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

std::expected<void, std::string> make(const std::filesystem::path& source,
                                      const std::filesystem::path& target, int size) {
    if (!regular(source))
        return std::unexpected(std::string("not a regular file"));
    QImageReader reader(name_of(source));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Lets the decoder produce the small picture itself: 4000 x 3000 at size 256 is read as 256 x
    // 192. Width and height may still swap under the orientation, which a square limit allows.
    if (full.isValid() && (full.width() > size || full.height() > size))
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return std::unexpected(reader.errorString().toStdString());
    // Still needed when the reader could not tell the size before decoding.
    if (image.width() > size || image.height() > size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::unexpected(std::string("the picture cannot be written as PNG"));
    return base::write_file(
        target, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        base::Access::Private);
}

}  // namespace quenlo::platform::thumbnail
