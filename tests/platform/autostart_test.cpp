// The autostart entry in a temporary XDG_CONFIG_HOME.
#include "platform/autostart.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/files.hpp"
#include "platform/desktop_entries.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::platform::autostart {
namespace {

namespace fs = std::filesystem;

TEST(Autostart, TheEntryLivesInTheConfigFolderOrBesideHome) {
    EXPECT_EQ(entry_path(env::fixed({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
              fs::path("/c/autostart/quenlo.desktop"));
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, so the path
    // falls back to .config under HOME.
    EXPECT_EQ(entry_path(env::fixed({{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}})),
              fs::path("/h/.config/autostart/quenlo.desktop"));
    // With neither variable set there is no folder to build on, so callers must check the result
    // before dereferencing it.
    EXPECT_EQ(entry_path(env::fixed({})), std::nullopt);
}

TEST(Autostart, WritingReadingAndRemovingTheEntry) {
    test_support::TempFolder config;
    // Pointing XDG_CONFIG_HOME at the temporary folder keeps the test away from the real user's
    // autostart entry.
    const fs::path entry = *entry_path(env::fixed({{"XDG_CONFIG_HOME", config.path().string()}}));
    const fs::path program = "/usr/local/bin/quenlo";
    EXPECT_EQ(read(entry, program), State::Absent);
    ASSERT_TRUE(write(entry, program));
    EXPECT_EQ(read(entry, program), State::Enabled);
    // The same file reads as Other when asked about a different program path: the state depends on
    // whom the entry starts, not only on its presence.
    EXPECT_EQ(read(entry, "/opt/quenlo/bin/quenlo"), State::Other);
    const auto fields = desktop_entries::parse(*base::read_file(entry), "");
    EXPECT_TRUE(fields.application);
    EXPECT_EQ(fields.exec, "/usr/local/bin/quenlo");
    EXPECT_EQ(fields.try_exec, "/usr/local/bin/quenlo");
    // That is 0644: the owner may write, everyone may read, and nobody has the execute bit.
    EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // Switched off by the user in the desktop's startup settings.
    ASSERT_TRUE(
        base::write_file(entry, entry_text(program) + "Hidden=true\n", base::Access::Shared));
    // The text still holds X-GNOME-Autostart-enabled=true here, so Hidden=true alone is enough to
    // read as Disabled.
    EXPECT_EQ(read(entry, program), State::Disabled);
    std::string off = entry_text(program);
    // The count 30 is the length of "X-GNOME-Autostart-enabled=true" and must change with that
    // string. This time there is no Hidden line, so the GNOME key alone switches the entry off.
    off.replace(off.find("X-GNOME-Autostart-enabled=true"), 30, "X-GNOME-Autostart-enabled=false");
    ASSERT_TRUE(base::write_file(entry, off, base::Access::Shared));
    EXPECT_EQ(read(entry, program), State::Disabled);

    // Qualified because the fs::path argument would otherwise also bring in
    // std::filesystem::remove through argument-dependent lookup.
    ASSERT_TRUE(autostart::remove(entry));
    EXPECT_EQ(read(entry, program), State::Absent);
    EXPECT_TRUE(autostart::remove(entry));  // already gone
}

// An entry an earlier copy wrote, without TryExec, gains it; the user's
// own choices and other programs' entries stay as they are.
TEST(Autostart, AMissingConfigFolderIsMadePrivate) {
    test_support::TempFolder folder;
    const fs::path config = folder.path() / "config";
    const fs::path entry = config / "autostart" / "quenlo.desktop";
    // Neither config nor autostart exists yet, so write has to make both levels.
    ASSERT_TRUE(write(entry, "/usr/bin/quenlo"));
    for (const fs::path& made : {config, config / "autostart"}) {
        SCOPED_TRACE(made.string());
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        // The mask 07777 also covers the setuid, setgid and sticky bits, so the folder must be
        // exactly 0700 with none of them set.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
    }
    struct stat info {};
    ASSERT_EQ(::stat(entry.c_str(), &info), 0);
    // The entry itself stays readable to all; the privacy comes from the folders above it.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(Autostart, AnEarlierEntryOfThisProgramGainsItsTryExec) {
    test_support::TempFolder config;
    const fs::path entry = config.path() / "autostart" / "quenlo.desktop";
    const fs::path program = "/usr/bin/quenlo";
    // This differs from a current entry by its missing TryExec line, while its Exec names the same
    // program.
    const std::string earlier =
        "[Desktop Entry]\nType=Application\nName=Quenlo\nExec=/usr/bin/quenlo\nIcon=quenlo\n"
        "Terminal=false\nX-GNOME-Autostart-enabled=true\n";
    fs::create_directories(entry.parent_path());
    ASSERT_TRUE(base::write_file(entry, earlier, base::Access::Shared));
    EXPECT_TRUE(bring_up_to_date(entry, program));
    // The result is compared with the whole of entry_text, so an upgraded entry cannot be told
    // from one freshly written.
    EXPECT_EQ(*base::read_file(entry), entry_text(program));
    EXPECT_EQ(read(entry, program), State::Enabled);
    // The return value says whether the file was rewritten, so a second run on a current entry
    // gives false.
    EXPECT_FALSE(bring_up_to_date(entry, program)) << "rewritten again";
    // Both variants also lack TryExec, yet must survive byte for byte: one was switched off with
    // Hidden=true, the other has "/usr/bin" (8 characters) replaced in its Exec line, giving
    // /opt/quenlo.
    for (const std::string& kept :
         {earlier + "Hidden=true\n",
          std::string(earlier).replace(earlier.find("/usr/bin"), 8, "/opt")}) {
        ASSERT_TRUE(base::write_file(entry, kept, base::Access::Shared));
        EXPECT_FALSE(bring_up_to_date(entry, program));
        EXPECT_EQ(*base::read_file(entry), kept);
    }
    fs::remove(entry);
    // With no entry there is nothing to update, and creating one here would turn autostart on for
    // a user who had not asked for it.
    EXPECT_FALSE(bring_up_to_date(entry, program));
    EXPECT_FALSE(fs::exists(entry));
}

TEST(Autostart, AProgramPathWithReservedCharactersIsQuoted) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping meet here. Inside a quoted Exec argument a backslash goes before $, "
    // and \, and the desktop file's own string rules then double every backslash. So a\b becomes
    // a\\b and then a\\\\b in the file. A percent sign is doubled because Exec reads a single one
    // as the start of a field code.
    const Case cases[] = {
        {"/usr/bin/quenlo", "/usr/bin/quenlo"},
        {"/home/o/my apps/bin/quenlo", R"("/home/o/my apps/bin/quenlo")"},
        {"/home/o/100%/bin/quenlo", R"("/home/o/100%%/bin/quenlo")"},
        {"/home/o/$x/bin/quenlo", R"("/home/o/\\$x/bin/quenlo")"},
        {"/home/o/a\"b/bin/quenlo", R"("/home/o/a\\"b/bin/quenlo")"},
        {"/home/o/a\\b/bin/quenlo", R"("/home/o/a\\\\b/bin/quenlo")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exec_of(c.path), c.exec) << c.path;
}

// What the desktop's session makes of the entry, through GIO as GNOME's
// session reads autostart entries: the program starts while it is there,
// and once it is removed (`apt remove`) the entry is passed over. (GIO
// looks for the Exec program before "%%" becomes "%", so a path holding
// "%" is left to the table of Exec values above.)
TEST(Autostart, TheSessionPassesTheEntryOverOnceTheProgramIsGone) {
    // The slash in the later names puts the program in a subfolder, so the space, backslash,
    // quotes, dollar and backtick all sit in a folder name.
    for (const char* name : {"quenlo", "my apps/quenlo", "odd\\ \"name\"/quenlo", "a$b`c/quenlo"}) {
        SCOPED_TRACE(name);
        test_support::TempFolder folder;
        const fs::path program = folder.path() / name;
        fs::create_directories(program.parent_path());
        ASSERT_TRUE(base::write_file(program, "#!/bin/sh\n", base::Access::Shared));
        // The execute bit is needed because GIO passes over an entry whose TryExec is not an
        // executable file.
        fs::permissions(program, fs::perms::owner_all);
        const fs::path entry = folder.path() / "autostart" / "quenlo.desktop";
        ASSERT_TRUE(write(entry, program));
        EXPECT_EQ(read(entry, program), State::Enabled);
        // Unlike Exec, TryExec holds a bare path with no argument quoting, so once parsed it must
        // equal the path exactly, spaces and quotes included.
        EXPECT_EQ(desktop_entries::parse(*base::read_file(entry), "").try_exec, program.native());

        GDesktopAppInfo* there = g_desktop_app_info_new_from_filename(entry.c_str());
        ASSERT_NE(there, nullptr) << *base::read_file(entry);
        gchar** argv = nullptr;
        // GIO has already undone the desktop file's string escapes; splitting the command line as
        // a shell would undoes the remaining quoting, so argv[0] must be the path on disk.
        ASSERT_TRUE(g_shell_parse_argv(g_app_info_get_commandline(G_APP_INFO(there)), nullptr,
                                       &argv, nullptr));
        EXPECT_STREQ(argv[0], program.c_str()) << "the session starts another program";
        g_strfreev(argv);
        g_object_unref(there);

        // Only the program goes; the entry file stays, so a null result below comes from the
        // missing program and not from a missing entry.
        fs::remove(program);
        GDesktopAppInfo* gone = g_desktop_app_info_new_from_filename(entry.c_str());
        EXPECT_EQ(gone, nullptr) << "the session would still try the removed program";
        // Null is the expected outcome, and g_object_unref must not be given null.
        if (gone != nullptr)
            g_object_unref(gone);
    }
}

}  // namespace
}  // namespace quenlo::platform::autostart
