// Direct-save drops against sources of each behaviour: one that writes the
// file where it is told, one that hands the bytes instead, one that fails,
// and ones that claim success falsely. Each leaves a file of the folder of
// dropped pictures, or nothing at all.

#include "ui/creature/drops/direct_save.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMimeData>
#include <QUrl>
#include <functional>

#include "base/files.hpp"
#include "platform/volume.hpp"
#include "test_support/temp_folder.hpp"
#include "ui/creature/drops/read.hpp"

namespace quenlo::ui::drag {
namespace {

namespace fs = std::filesystem;
using module::carry::Catching;
using module::carry::File;

// A folder that is missing or cannot be read gives an empty list instead of throwing, so the check
// for a refused drop holds whether or not the folder was ever made. Sorting is needed because
// directory order is unspecified.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_all(const fs::path& path) {
    auto text = base::read_file(path);
    // A failed read becomes a text no case expects, so the comparison fails with something
    // readable instead of dereferencing an empty result.
    return text ? *text : std::string("(unreadable)");
}

// A source offering `name`, which on the drop does `on_drop` with the path
// it was told and answers `reply`; "F" sources hand `bytes`.
struct FakeSource {
    std::optional<std::string> name = "report.pdf";
    std::function<void(const fs::path&)> on_drop;
    QByteArray reply = "S";
    QByteArray bytes;
    // The answer given when the source is told where to save; false stands for a source that
    // cannot take the place.
    bool can_aim = true;
    std::optional<std::uint64_t> free;  // the disk's free bytes, none for unmeasured
    std::string url;                    // what it was told

    // The callbacks capture `this`, so the fake must outlive the returned source and stay where it
    // is. Order matters too: the second callback stores the address that the third turns back into
    // a path, so the source has to be told the place before it is asked for the direct-save type.
    direct_save::Source source() {
        return {[this] { return name; },
                [this](const std::string& told) {
                    url = told;
                    return can_aim;
                },
                [this](const QString& type) -> QByteArray {
                    if (type == QLatin1String(direct_save::TYPE)) {
                        if (on_drop) {
                            // `path()` undoes the percent escapes, so a folder with a space in its
                            // name is found on the disk. The file is written before the reply is
                            // returned, as the reply reports on a save already tried.
                            on_drop(QUrl(QString::fromStdString(url)).path().toStdString());
                        }
                        return reply;
                    }
                    // The bytes are handed out under this one type; a request for another type
                    // gets nothing.
                    return type == QLatin1String("application/octet-stream") ? bytes : QByteArray();
                },
                [this](const fs::path&) -> std::expected<std::uint64_t, std::string> {
                    // Unmeasured is an error and not zero bytes free. The case that hands its
                    // bytes with `free` unset still expects its file, so a failed measurement must
                    // not refuse a drop.
                    if (!free)
                        return std::unexpected(std::string("not measured"));
                    return *free;
                }};
    }
};

// One object serves each call, and setting the same type again replaces its data. The data is
// empty because what the source does comes from FakeSource, not from here.
QMimeData& direct_save_drag() {
    static QMimeData data;
    data.setData(QString::fromLatin1(direct_save::TYPE), QByteArray());
    return data;
}

void write(const fs::path& path, std::string_view text) {
    // ASSERT_TRUE returns from this helper alone: the test is marked failed, but its caller runs
    // on.
    ASSERT_TRUE(base::write_file(path, text, base::Access::Private));
}

TEST(DirectSave, EachSourceLeavesItsFileOrNothing) {
    struct Case {
        std::string name;
        std::function<void(FakeSource&)> set;
        std::optional<std::string> kept;  // the file's text, none for no file
        // Why there is none, as the catcher hears it.
        module::carry::Unkept::Why why = module::carry::Unkept::Why::Empty;
    };
    const std::vector<Case> cases = {
        {"writes where it is told",
         [](FakeSource& s) { s.on_drop = [](const fs::path& at) { write(at, "pdf bytes"); }; },
         "pdf bytes"},
        {"hands the bytes instead",
         [](FakeSource& s) {
             // With "F" the source has written nothing itself, so the file must be made from the
             // bytes it hands over.
             s.reply = "F";
             s.bytes = "handed bytes";
         },
         "handed bytes"},
        {"a reply with a NUL after its letter",
         [](FakeSource& s) {
             s.on_drop = [](const fs::path& at) { write(at, "pdf bytes"); };
             // The explicit length keeps the NUL in the array; built from the bare literal it
             // would end at the "S". The reply must be judged by its letter, not by comparing the
             // whole.
             s.reply = QByteArray("S\0", 2);
         },
         "pdf bytes"},
        {"fails and leaves half a file",
         [](FakeSource& s) {
             // The half-written file has to be gone afterwards, since the folder is checked to be
             // empty.
             s.on_drop = [](const fs::path& at) { write(at, "half"); };
             s.reply = "E";
         },
         std::nullopt},
        {"says saved but wrote nothing", [](FakeSource&) {}, std::nullopt},
        {"says saved and put a link there",
         [](FakeSource& s) {
             // The link's target exists and can be read, so a check that followed the link would
             // find an ordinary file. The entry itself has to be examined, and the link must not
             // stay in the folder.
             s.on_drop = [](const fs::path& at) { fs::create_symlink("/etc/passwd", at); };
         },
         std::nullopt},
        {"hands no bytes", [](FakeSource& s) { s.reply = "F"; }, std::nullopt},
        {"hands bytes that would eat the disk's last margin",
         [](FakeSource& s) {
             s.reply = "F";
             s.bytes = "handed bytes";
             // The text is 12 bytes long and only 4 are free above the margin, so writing it would
             // take 8 bytes of the margin.
             s.free = platform::volume::kept_free + 4;
         },
         std::nullopt, module::carry::Unkept::Why::Room},
        {"hands bytes that fit beside the margin",
         [](FakeSource& s) {
             s.reply = "F";
             s.bytes = "handed bytes";
             // Exactly 12 bytes above the margin for 12 bytes of text: the limit itself still
             // fits.
             s.free = platform::volume::kept_free + 12;
         },
         "handed bytes"},
        {"cannot be told where", [](FakeSource& s) { s.can_aim = false; }, std::nullopt},
        {"never answers", [](FakeSource& s) { s.reply.clear(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps "report.pdf" free; a file left by an earlier case
        // would push the next one to another name.
        test_support::TempFolder folder;
        const fs::path pictures = folder.path() / "Dropped";
        FakeSource fake;
        c.set(fake);
        const auto things = read(direct_save_drag(), Catching::Files, pictures, fake.source());
        if (!c.kept) {
            // Refused, and said: there is no file to keep.
            ASSERT_EQ(things.size(), 1u);
            const auto* unkept = std::get_if<module::carry::Unkept>(&things[0]);
            ASSERT_NE(unkept, nullptr);
            EXPECT_EQ(unkept->why, c.why);
            EXPECT_TRUE(names_in(pictures).empty());
            continue;
        }
        ASSERT_EQ(things.size(), 1u);
        // `std::get` throws if the drop was refused, which fails the test here before a path is
        // used.
        const fs::path got = std::get<File>(things[0]).path;
        EXPECT_EQ(got, pictures / "report.pdf");
        EXPECT_EQ(read_all(got), *c.kept);
        struct stat info {};
        ASSERT_EQ(::stat(pictures.c_str(), &info), 0);
        // The folder did not exist before the drop, so this covers how it is created: open to its
        // owner alone. The mask drops the file type bits that `st_mode` also carries.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(DirectSave, TheSourceIsToldAFileUrlOfThisMachine) {
    test_support::TempFolder folder;
    // The space in the folder's name makes the address need escaping, which the last check looks
    // for.
    const fs::path pictures = folder.path() / "Dropped files";
    write(pictures / "report.pdf", "an earlier drop");
    FakeSource fake;
    fake.on_drop = [](const fs::path& at) { write(at, "new"); };
    const auto things = read(direct_save_drag(), Catching::Files, pictures, fake.source());
    ASSERT_EQ(things.size(), 1u);
    // The earlier drop's file is left as it was; the new one takes a free name.
    EXPECT_EQ(std::get<File>(things[0]).path, (pictures / "report 2.pdf").string());
    EXPECT_EQ(read_all(pictures / "report.pdf"), "an earlier drop");
    const QUrl url(QString::fromStdString(fake.url));
    EXPECT_EQ(url.scheme(), "file");
    char host[256] = {};
    // One byte is held back from the zeroed buffer, so the name stays terminated even if it fills
    // the rest.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    // QUrl keeps hosts in lower case, so the machine's name is lowered before comparing.
    EXPECT_EQ(url.host(), QString::fromLocal8Bit(host).toLower());
    // Searched in the raw text, since QUrl could show the spaces decoded. It also shows that the
    // free name "report 2.pdf" was settled before the source was told where to write.
    EXPECT_NE(fake.url.find("Dropped%20files/report%202.pdf"), std::string::npos) << fake.url;
}

TEST(DirectSave, OfferedNamesAreMadePlainFileNames) {
    // "é" takes two bytes in UTF-8, the 200th and 201st here. Cutting between them would leave a
    // broken letter, so the whole letter goes and 199 bytes remain, without the extension.
    const std::string long_name = std::string(199, 'a') + "é.txt";  // é straddles the cut
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"notes.txt", "notes.txt"},
        {"../../.ssh/authorized_keys", "authorized_keys"},
        {"/etc/passwd", "passwd"},
        {".bashrc", "bashrc"},
        {"..", "Dropped file"},
        {"", "Dropped file"},
        {"a/", "Dropped file"},
        {"two\nlines\t.txt", "twolines.txt"},
        {"caf\xe9.txt", "caf\xEF\xBF\xBD.txt"},
        {"Отчёт 📄.pdf", "Отчёт 📄.pdf"},
        {long_name, std::string(199, 'a')},
    };
    // Only the part after the last slash counts, and it loses its leading dots and control
    // characters; if nothing is left, "Dropped file" stands in. A byte that is not valid UTF-8
    // turns into the replacement character, EF BF BD.
    for (const auto& [offered, safe] : cases) {
        EXPECT_EQ(direct_save::safe_name(offered), safe) << offered;
    }
}

// Nothing is read from a source here: whether the drag is welcome, and that it counts as one item,
// must follow from the offered type alone, even with empty data.
TEST(DirectSave, ADragOfferingOnlyADirectSaveIsAcceptedAsAFile) {
    QMimeData data;
    data.setData(QString::fromLatin1(direct_save::TYPE), QByteArray());
    EXPECT_TRUE(holds(data).direct_save);
    EXPECT_TRUE(acceptable(data, Catching::Files));
    EXPECT_FALSE(acceptable(data, Catching::Nothing));
    EXPECT_EQ(item_count(data, Catching::Files), 1);
    EXPECT_TRUE(dragged_types(Catching::Files).contains(QString::fromLatin1(direct_save::TYPE)));
}

}  // namespace
}  // namespace quenlo::ui::drag
