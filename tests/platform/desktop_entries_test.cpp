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

TEST(DesktopEntries, TheFormatsEscapesListsAndLocales) {
    const Fields fields = parse(
        "# a comment\n[Desktop Entry]\nType=Application\nName=\\sTwo\\tWords\\\\\n"
        "Name[fr_CA]=Québec\nName[fr]=France\nName[de]=Deutsch\n"
        "Exec=\"/opt/My App/run\" --name \"a \\\\\"b\\\\\"\" %U\n"
        "Categories=Game;Puzzle\\;Board;;\nIcon= puzzle \n",
        "fr_CA");
    EXPECT_EQ(fields.name, "Québec");
    EXPECT_EQ(parse("[Desktop Entry]\nName=A\\sB\nName[fr]=F\n", "fr_BE").name, "F");
    EXPECT_EQ(parse("[Desktop Entry]\nName=\\sTwo\\tWords\\\\\nName[fr]=F\n", "").name,
              " Two\tWords\\");
    EXPECT_EQ(fields.categories, (std::vector<std::string>{"Game", "Puzzle;Board"}));
    EXPECT_EQ(fields.icon, "puzzle");
    EXPECT_EQ(exec_words(fields.exec),
              (std::vector<std::string>{"/opt/My App/run", "--name", "a \"b\""}));
    EXPECT_EQ(exec_words("run 100%% %f"), (std::vector<std::string>{"run", "100%"}));
    EXPECT_EQ(exec_words("\"unclosed"), std::nullopt);
    // A line that is no key, group or comment: the desktop passes the file over.
    EXPECT_FALSE(parse("[Desktop Entry]\nType=Application\nName=X\nbroken\n", "").application);
    EXPECT_FALSE(parse("Name=before any group\n", "").application);
}

// A name that would read other than it shows ("Hog Maker " RLO "gnp.exe"
// shows as "Hog Maker exe.png") loses its direction controls, in every
// language the entry gives.
TEST(DesktopEntries, NamesLoseWhatWouldMakeThemReadOtherThanTheyShow) {
    struct Case {
        const char* name;
        std::string entry;
        const char* lang;
        std::string shown;
    };
    const Case cases[] = {
        {"override", "Name=Hog Maker \u202Egnp.exe", "", "Hog Maker gnp.exe"},
        {"isolates and embeddings", "Name=\u2067Meeting\u2069\u202Aexe\u202C", "", "Meetingexe"},
        {"zero width and BOM", "Name=\uFEFFMee\u200Bting", "", "Meeting"},
        {"localised", "Name=Plain\nName[fr]=R\u00E9union\u202E", "fr", "R\u00E9union"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse("[Desktop Entry]\nType=Application\n" + c.entry + "\n", c.lang).name,
                  c.shown);
    }
}

// Entries the desktop does not show here are no guess for a program or a
// window class; their own id, which a launcher wrote, still finds them.
TEST(DesktopEntries, EntriesTheDesktopDoesNotShowAreFoundByIdOnly) {
    Tree system;
    system.file("helper.desktop",
                "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\n"
                "Exec=python3 helper.py\nStartupWMClass=Python3\n");
    system.file("other-desk.desktop",
                "[Desktop Entry]\nType=Application\nName=Other desk\n"
                "OnlyShowIn=NoSuchDesktop;\nExec=python3\n");
    system.file("everywhere.desktop",
                "[Desktop Entry]\nType=Application\nName=Everywhere\n"
                "NotShowIn=NoSuchDesktop;\nExec=everywhere\n");
    const Index index = Index::read({system.path()}, "");
    ASSERT_NE(index.by_id("helper"), nullptr);
    ASSERT_NE(index.by_id("other-desk"), nullptr);
    EXPECT_EQ(index.by_program("python3"), nullptr);
    EXPECT_EQ(index.by_wm_class("Python3"), nullptr);
    EXPECT_EQ(index.by_wm_class("helper"), nullptr);
    ASSERT_NE(index.by_program("everywhere"), nullptr);
    EXPECT_EQ(index.by_program("everywhere")->name, "Everywhere");
    EXPECT_FALSE(parse("[Desktop Entry]\nType=Application\nName=H\nNoDisplay=true\n", "").shown);
    EXPECT_TRUE(parse("[Desktop Entry]\nType=Application\nName=H\n", "").shown);
}

}  // namespace
}  // namespace quenlo::platform::desktop_entries
