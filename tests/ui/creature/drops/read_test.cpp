/*
 * Exercises how the mime data of a Qt drag becomes carried things, and how dropped things are
 * looked over before they are kept. Most tests fill a QMimeData by hand and pass it to read,
 * acceptable or item_count together with a Catching level, which decides whether links and text
 * count beside files and pictures. The fixture gives each test its own temporary folder, under
 * which read may write a picture. The long test near the end leaves mime data aside: it makes real
 * files, a folder and a pipe, and passes their paths to looked_at with a function that reports the
 * free room.
 */
#include "ui/creature/drops/read.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "base/files.hpp"
#include "platform/volume.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::ui::drag {
namespace {

using module::carry::File;
using module::carry::Link;
using module::carry::Text;

// Gives the text as UTF-16 units in the machine's byte order, without a terminator. size() counts
// 16-bit units, so the byte length is twice that. The QByteArray constructor copies, so the result
// does not depend on the text living on.
QByteArray moz_url(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Encodes a 3 by 2 picture in memory. The buffer writes straight into `bytes` through a pointer,
// so `bytes` is declared first and outlives it.
QByteArray png_of(QColor colour) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class DragRead : public testing::Test {
  protected:
    test_support::TempFolder folder;
    // Only a path: the fixture does not create the folder, so a test can tell from its existence
    // whether read wrote anything.
    std::filesystem::path pictures() const { return folder.path() / "pictures"; }
};

TEST_F(DragRead, FilesKeepTheirOrderAndBytes) {
    QMimeData data;
    // A name that is not UTF-8 survives, percent-encoded in the list.
    data.setData(
        QStringLiteral("text/uri-list"),
        "file:///home/a/one.txt\r\n# a comment\r\nfile:///tmp/two%20words\r\n"
        "file:///tmp/caf%E9\r\nhttps://example.org/page\r\nfile://elsewhere.example/x\r\n");
    // Six lines go in and three things come out. The comment line, the https address and the file
    // URL that names another host yield nothing at this level, and the rest keep their order.
    const auto things = read(data, Catching::Files, pictures());
    ASSERT_EQ(things.size(), 3u);
    EXPECT_EQ(std::get<File>(things[0]).path, "/home/a/one.txt");
    EXPECT_EQ(std::get<File>(things[1]).path, "/tmp/two words");
    // %E9 becomes the single byte 0xE9, which is not valid UTF-8. Decoding the list to a QString
    // as UTF-8 would replace that byte and name a different file, so paths have to stay raw bytes.
    EXPECT_EQ(std::get<File>(things[2]).path, std::string("/tmp/caf\xE9"));
    // The count has to agree with what read returns; it is given no folder, since counting needs
    // no picture stored.
    EXPECT_EQ(item_count(data, Catching::Files), 3);
}

TEST_F(DragRead, FilesWinOverPicturesLinksAndText) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    data.setData(QStringLiteral("image/png"), png_of(Qt::red));
    data.setText(QStringLiteral("some words"));
    // Links is a level that also takes text, so it is not the level that keeps the picture and the
    // words out here: the presence of a file does.
    const auto things = read(data, Catching::Links, pictures());
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(std::get<File>(things[0]).path, "/tmp/a.png");
    // The picture is not just missing from the result: it was never stored, as the folder for it
    // was not even made.
    EXPECT_FALSE(std::filesystem::exists(pictures()));
}

TEST_F(DragRead, PictureBecomesAPrivatePngFile) {
    struct Case {
        const char* name;
        bool as_png;
    };
    // A picture can arrive in two ways: as encoded image/png bytes, or as a QImage set on the data
    // with no PNG bytes beside it. Both have to end as one PNG file on disk.
    for (const Case& c : {Case{"png bytes", true}, Case{"decoded image", false}}) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        if (c.as_png) {
            data.setData(QStringLiteral("image/png"), png_of(Qt::blue));
        } else {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::green);
            data.setImageData(image);
        }
        const auto things = read(data, Catching::Files, pictures());
        ASSERT_EQ(things.size(), 1u);
        const auto path = std::get<File>(things[0]).path;
        const auto bytes = base::read_file(path);
        ASSERT_TRUE(bytes.has_value());
        QImage back;
        // Naming the format makes Qt use its PNG reader, so a file stored in another picture
        // format would fail here.
        ASSERT_TRUE(back.loadFromData(QByteArray::fromStdString(*bytes), "PNG"));
        EXPECT_FALSE(back.isNull());
        const auto mode = std::filesystem::status(path).permissions();
        // The mask drops the set-id and sticky bits, then the comparison is exact: owner read and
        // write (0600) and nothing for group or others.
        EXPECT_EQ(mode & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

TEST_F(DragRead, APictureThatCannotBeWrittenIsToldAsUnkept) {
    // A file stands where the pictures' folder goes.
    const auto blocked = folder.path() / "blocked";
    ASSERT_TRUE(base::write_file(blocked, "x", base::Access::Private));
    QMimeData data;
    data.setData(QStringLiteral("image/png"), png_of(Qt::blue));
    // The folder cannot be made because its parent is a regular file. That fails for every user,
    // root included, which a folder closed by permissions would not.
    const auto things = read(data, Catching::Files, blocked / "pictures");
    // The failure takes the picture's place in the result, so the caller still sees one thing and
    // can say what became of it.
    ASSERT_EQ(things.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<module::carry::Unkept>(things[0]));
}

TEST_F(DragRead, LinksAndTextOnlyWhenAllowed) {
    struct Case {
        const char* name;
        QString moz;       // text/x-moz-url, empty for none
        QString uri_list;  // text/uri-list, empty for none
        QString plain;     // text/plain, empty for none
        // Each case sets exactly one of these two. The last branch of the loop relies on it,
        // reading `text` without a check when `link` is empty.
        std::optional<Link> link;
        std::optional<std::string> text;
    };
    // In the first case all three formats are present and the title comes from the second line of
    // text/x-moz-url. Without that format the plain text serves as the title, unless it only
    // repeats the address.
    const std::vector<Case> cases = {
        {"browser link with title", QStringLiteral("https://example.org/\nExample"),
         QStringLiteral("https://example.org/"), QStringLiteral("https://example.org/"),
         Link{"https://example.org/", "Example"}, std::nullopt},
        {"plain text equal to the link gives no title",
         {},
         QStringLiteral("https://a.example/b"),
         QStringLiteral("https://a.example/b"),
         Link{"https://a.example/b", ""},
         std::nullopt},
        {"plain text differing from the link is its title",
         {},
         QStringLiteral("https://a.example/"),
         QStringLiteral("A page"),
         Link{"https://a.example/", "A page"},
         std::nullopt},
        {"plain text alone, kept untrimmed",
         {},
         {},
         QStringLiteral("  two\nlines "),
         std::nullopt,
         std::string("  two\nlines ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        // An empty field leaves its format out of the data altogether, which is not the same as
        // offering the format with an empty value.
        if (!c.moz.isEmpty()) {
            data.setData(QStringLiteral("text/x-moz-url"), moz_url(c.moz));
        }
        if (!c.uri_list.isEmpty()) {
            // Lines of a text/uri-list end in CR LF.
            data.setData(QStringLiteral("text/uri-list"), c.uri_list.toUtf8() + "\r\n");
        }
        if (!c.plain.isEmpty()) {
            data.setText(c.plain);
        }
        // The same data is first tried at the lower level, where neither a link nor text counts:
        // read and acceptable have to agree on refusing it.
        EXPECT_TRUE(read(data, Catching::Files, pictures()).empty());
        EXPECT_FALSE(acceptable(data, Catching::Files));
        EXPECT_TRUE(acceptable(data, Catching::Links));
        const auto things = read(data, Catching::Links, pictures());
        // However many formats describe the drag, they make one thing, not one thing per format.
        ASSERT_EQ(things.size(), 1u);
        if (c.link) {
            const auto& link = std::get<Link>(things[0]);
            EXPECT_EQ(link.url, c.link->url);
            EXPECT_EQ(link.title, c.link->title);
        } else {
            EXPECT_EQ(std::get<Text>(things[0]).text, *c.text);
        }
    }
}

TEST_F(DragRead, NothingUsableGivesNothing) {
    QMimeData data;
    data.setData(QStringLiteral("application/octet-stream"), "xx");
    EXPECT_TRUE(read(data, Catching::Links, pictures()).empty());
    EXPECT_EQ(item_count(data, Catching::Links), 0);
    QMimeData broken;
    // The format is named but its bytes do not decode, so there is no picture at all and the
    // result is empty. Compare the picture that decodes but cannot be stored, which comes back as
    // Unkept.
    broken.setData(QStringLiteral("image/png"), "not a picture");
    EXPECT_TRUE(read(broken, Catching::Files, pictures()).empty());
}

TEST_F(DragRead, NothingCaughtRefusesEveryDrop) {
    QMimeData data;
    // A local file would be taken at the Files level, so the refusal below can only come from
    // Catching::Nothing. The four functions have to agree on it.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    data.setText(QStringLiteral("some words"));
    EXPECT_FALSE(acceptable(data, Catching::Nothing));
    EXPECT_TRUE(read(data, Catching::Nothing, pictures()).empty());
    EXPECT_EQ(item_count(data, Catching::Nothing), 0);
    EXPECT_TRUE(dragged_types(Catching::Nothing).isEmpty());
}

// Each dropped file as it stands on the disk when it is dropped, and the
// room its copy needs beside those before it, the disk's margin kept.
TEST_F(DragRead, WhatCannotBeKeptIsToldWhyBeforeTheDropIsAnswered) {
    using module::carry::Thing;
    using module::carry::Unkept;
    using Why = Unkept::Why;
    namespace fs = std::filesystem;
    // Writes a file of the given size in the test's folder and returns its path. It uses EXPECT
    // because ASSERT returns without a value, which a lambda returning a string does not allow.
    const auto made = [&](const std::string& name, std::size_t bytes) {
        const fs::path path = folder.path() / name;
        EXPECT_TRUE(base::write_file(path, std::string(bytes, 'x'), base::Access::Private));
        return path.string();
    };
    const std::string small = made("small.txt", 10);
    const std::string big = made("big.bin", 64 * 1024);
    const std::string tree = (folder.path() / "a folder").string();
    fs::create_directory(tree);
    const std::string pipe = (folder.path() / "a pipe").string();
    // A plain open for reading on a pipe waits until a writer comes, so a pipe has to be told by
    // its type and not by trying to read it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string gone = (folder.path() / "gone.txt").string();
    // `small` is a regular file, so looking up a name below it fails with "not a directory" and
    // not with "no such file". Both count as Gone.
    const std::string below_a_file = small + "/inside";
    const std::uint64_t margin = platform::volume::kept_free;
    // Makes a measure that reports the given free bytes, or an error when there are none to give.
    // `free` is captured by value because the measure is called after this lambda has returned.
    const auto room = [](std::optional<std::uint64_t> free) -> Room {
        return [free]() -> std::expected<std::uint64_t, std::string> {
            if (!free)
                return std::unexpected(std::string("not measured"));
            return *free;
        };
    };
    struct Case {
        const char* what;
        std::vector<Thing> dropped;
        Room room;
        // One entry for each dropped thing, in the order dropped.
        std::vector<std::optional<Why>> told;  // none: kept
        // False for the text cases, whose Unkept has no file to name.
        bool files = true;                     // the refused name their file
    };
    const auto files = [](std::initializer_list<std::string> paths) {
        std::vector<Thing> out;
        for (const auto& path : paths)
            out.emplace_back(File{path});
        return out;
    };
    const auto texts = [](std::initializer_list<const char*> words) {
        std::vector<Thing> out;
        for (const char* w : words)
            out.emplace_back(Text{w});
        return out;
    };
    // Room is used up in order. In the third case 65,536 + 20 bytes lie above the margin: the
    // first big file leaves 20, the small one leaves 10, and the second big file no longer fits.
    // In the last case the five bytes of "words" meet only 2 free ones.
    Case cases[] = {
        {"files and a folder with room",
         files({small, big, tree}),
         room(margin + 1'000'000),
         {std::nullopt, std::nullopt, std::nullopt}},
        {"gone, under a file, a pipe",
         files({gone, below_a_file, pipe}),
         room(std::nullopt),
         {Why::Gone, Why::Gone, Why::Special}},
        {"room for the first file only",
         files({big, small, big}),
         room(margin + 64 * 1024 + 20),
         {std::nullopt, std::nullopt, Why::Room}},
        {"a full disk keeps even a folder out", files({tree}), room(margin - 1), {Why::Room}},
        {"room not measured stops nothing", files({big}), room(std::nullopt), {std::nullopt}},
        {"no measure at all stops nothing", files({big}), Room{}, {std::nullopt}},
        {"blank texts",
         texts({"", " \n ", "words"}),
         Room{},
         {Why::Empty, Why::Empty, std::nullopt},
         false},
        {"a text on a full disk", texts({"words"}), room(margin + 2), {Why::Room}, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto looked = looked_at(std::move(c.dropped), c.room);
        // Flattens the result to one reason per thing, with nullopt for a kept one, so that a
        // single comparison checks the number, the order and the reasons.
        std::vector<std::optional<Why>> told;
        for (const Thing& thing : looked) {
            const auto* unkept = std::get_if<Unkept>(&thing);
            told.push_back(unkept ? std::optional(unkept->why) : std::nullopt);
            if (unkept != nullptr && c.files) {
                EXPECT_FALSE(unkept->path.empty()) << "the file it is about";
            }
        }
        EXPECT_EQ(told, c.told);
    }
    // Only an unprivileged user meets a file it may not read.
    if (::geteuid() != 0) {
        // Done last, because the cases above need this file to be readable.
        fs::permissions(small, fs::perms::none);
        const auto looked = looked_at(files({small}), Room{});
        ASSERT_EQ(looked.size(), 1u);
        EXPECT_EQ(std::get<Unkept>(looked[0]).why, Why::Unreadable);
    }
}

// No folder is needed here, as dragged_types depends only on the level. Plain text has to be
// missing at the Files level, or a drag of mere words would be offered.
TEST(DragTypes, LinksAddTheirTypes) {
    const QStringList files = dragged_types(Catching::Files);
    const QStringList all = dragged_types(Catching::Links);
    EXPECT_TRUE(files.contains(QStringLiteral("text/uri-list")));
    EXPECT_TRUE(files.contains(QStringLiteral("image/png")));
    EXPECT_FALSE(files.contains(QStringLiteral("text/plain")));
    EXPECT_TRUE(all.contains(QStringLiteral("text/x-moz-url")));
    EXPECT_TRUE(all.contains(QStringLiteral("text/plain")));
}

}  // namespace
}  // namespace quenlo::ui::drag
