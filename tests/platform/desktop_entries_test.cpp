// Telling a process's app from the desktop entries and control groups.
#include "platform/desktop_entries.hpp"

#include <gtest/gtest.h>

#include "test_support/tree.hpp"

namespace quenlo::platform::desktop_entries {
namespace {

using test_support::Tree;

TEST(DesktopEntries, TheProgramAnEntryStarts) {
    const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases = {
        {"/usr/lib/firefox-esr/firefox-esr %u", "firefox-esr"},
        {"gnome-terminal --window", "gnome-terminal"},
        {"\"/opt/My App/run\" --x", "run"},
        {"env GDK_BACKEND=x11 LANG=C /usr/bin/gimp %U", "gimp"},
        {"sh -c \"echo hi\"", std::nullopt},
        {"/usr/bin/flatpak run org.gimp.GIMP", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [exec, program] : cases) {
        SCOPED_TRACE(exec);
        EXPECT_EQ(program_of(exec), program);
    }
}

TEST(DesktopEntries, TheAppAControlGroupNames) {
    const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases = {
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-gnome-firefox\\x2desr-12345.scope",
         "firefox-esr"},
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/app-org.gnome.Terminal.slice/"
         "vte-spawn-4f1c.scope",
         "org.gnome.Terminal"},
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-flatpak-org.gimp.GIMP-5678.scope",
         "org.gimp.GIMP"},
        {"/user.slice/user-1000.slice/user@1000.service/app.slice/"
         "app-org.kde.konsole@4a5b.service",
         "org.kde.konsole"},
        {"/user.slice/user-1000.slice/session-2.scope", std::nullopt},
        {"/system.slice/cron.service", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& [group, app] : cases) {
        SCOPED_TRACE(group);
        EXPECT_EQ(app_of_group(group), app);
    }
}

TEST(DesktopEntries, AnIndexOfTheApplicationFolders) {
    Tree home;
    Tree system;
    home.file("firefox-esr.desktop",
              "[Desktop Entry]\nType=Application\nName=My Firefox\nExec=firefox-esr %u\n");
    system.file("firefox-esr.desktop",
                "[Desktop Entry]\nType=Application\nName=Firefox "
                "ESR\nExec=/usr/lib/firefox-esr/firefox-esr\n");
    system.file("org.gnome.Terminal.desktop",
                "[Desktop Entry]\nName=Terminal\nName[fr]=Terminal FR\nName[fr_CA]=Terminal CA\n"
                "Type=Application\nExec=gnome-terminal\nTryExec=gnome-terminal-server\n"
                "[Desktop Action new]\nName=New Window\nExec=other\n");
    system.file("kde4/kate.desktop", "[Desktop Entry]\nType=Application\nName=Kate\nExec=kate\n");
    system.file("hidden.desktop",
                "[Desktop Entry]\nType=Application\nName=H\nHidden=true\nExec=h\n");
    system.file("link.desktop", "[Desktop Entry]\nType=Link\nName=L\nURL=x\n");
    system.file("notes.txt", "not an entry");

    const Index index = Index::read({home.path(), system.path()}, "fr");
    ASSERT_NE(index.by_id("firefox-esr.desktop"), nullptr);
    EXPECT_EQ(index.by_id("firefox-esr")->name, "My Firefox");  // the home folder's wins
    const Entry* terminal = index.by_id("org.gnome.Terminal");
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(terminal->name, "Terminal FR");
    EXPECT_EQ(terminal->id, "org.gnome.Terminal.desktop");
    EXPECT_EQ(index.by_program("gnome-terminal-server"), terminal);
    EXPECT_EQ(index.by_program("gnome-terminal"), terminal);
    ASSERT_NE(index.by_id("kde4-kate"), nullptr);
    EXPECT_EQ(index.by_id("hidden"), nullptr);
    EXPECT_EQ(index.by_id("link"), nullptr);
    EXPECT_EQ(index.by_program("other"), nullptr);  // an action's program is not the app's
    EXPECT_EQ(index.size(), 3u);

    const Index english = Index::read({system.path()}, "");
    EXPECT_EQ(english.by_id("org.gnome.Terminal")->name, "Terminal");
    EXPECT_EQ(english.by_program("firefox-esr")->name, "Firefox ESR");
}

}  // namespace
}  // namespace quenlo::platform::desktop_entries
