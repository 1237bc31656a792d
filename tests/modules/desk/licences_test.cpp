/*
 * Checks three things in turn: how a notices text is read into components, where the notices file
 * is looked for, and how the module lists those components and opens the file. The module tests
 * write the notices() text into a temporary folder and hand its path to a bench together with an
 * opener that records calls instead of starting a viewer. Opened is the state shared between test
 * and opener: the test sets whether opening fails and reads back which paths were asked for.
 * Presses go in through the bench, and results are read from the sections that settings() returns.
 */
#include "modules/licences/licences.hpp"

#include <gtest/gtest.h>

#include "modules/module_bench.hpp"

namespace quenlo::modules::licences {
namespace {

const std::string rule(78, '=');

// Mixes CRLF and LF line ends and surrounds two good headers with near misses: a header with an
// empty Library name and a Colour line the reader does not know. The Packages line ends in " ," so
// that a stray space and an empty last entry have to be dropped.
std::string notices() {
    return "Third-party notices of Quenlo\r\n\r\n" + rule + "\r\nLibrary: qt6-base\r\n" +
           "Version: 6.4.2\r\nLicence: LGPL-3 or GPL-2\r\nPackages: libqt6core6, libqt6gui6 ,\r\n" +
           rule + "\r\nFiles: *\r\nCopyright: The Qt Company\r\n" +
           // A rule inside a licence text is no header.
           rule + "\nLicense: LGPL-3\n" + rule + "\n\n" + rule + "\nLibrary:\nVersion: 1\n" + rule +
           "\nno name\n" + rule + "\nFont: Lora\nLicence: OFL-1.1\nColour: blue\n" + rule +
           "\nSIL OPEN FONT LICENSE\n";
}

TEST(Notices, ReadsTheHeadersOfEachPart) {
    const auto parts = components(notices());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(
        parts[0],
        (Component{
            Kind::Library, "qt6-base", "6.4.2", "LGPL-3 or GPL-2", {"libqt6core6", "libqt6gui6"}}));
    // The Font header has no Version or Packages line, so those stay empty and the part is still
    // kept.
    EXPECT_EQ(parts[1], (Component{Kind::Font, "Lora", "", "OFL-1.1", {}}));
    EXPECT_TRUE(components("").empty());
    // A header counts only once a second rule closes it; text that ends inside one yields nothing.
    EXPECT_TRUE(components(rule + "\nLibrary: cut off").empty());
}

TEST(Notices, TheFileIsFoundInstalledOrInTheBuildTree) {
    test_support::TempFolder folder;
    const auto prefix = folder.path() / "usr";
    const auto share = folder.path() / "build" / "share" / "quenlo";
    EXPECT_FALSE(file_in(prefix, share));
    ASSERT_TRUE(base::write_file(share / file_name, "x", base::Access::Shared));
    // Without an install prefix the search goes straight to the build tree. With a prefix that
    // holds no file, as on the next line, it falls back to the same place.
    EXPECT_EQ(file_in(std::nullopt, share), share / file_name);
    EXPECT_EQ(file_in(prefix, share), share / file_name);
    // The documentation folder only links to the notices and may be left out
    // of an install (dpkg's path-exclude): never read there.
    ASSERT_TRUE(base::write_file(prefix / "share" / "doc" / "quenlo" / file_name, "x",
                                 base::Access::Shared));
    // No build folder is given here, so the copy under share/doc is the sole one that could be
    // found, and it must not be.
    EXPECT_FALSE(file_in(prefix, {}));
    const auto installed = prefix / "share" / "quenlo" / file_name;
    ASSERT_TRUE(base::write_file(installed, "x", base::Access::Shared));
    // Both copies exist by now, so this fixes the order: the installed one wins over the build
    // tree.
    EXPECT_EQ(file_in(prefix, share), installed);
    EXPECT_EQ(file_in(prefix, {}), installed);
}

struct Opened {
    std::vector<std::filesystem::path> paths;
    bool fails = false;
};

// The returned function keeps a reference to opened, so opened has to outlive the module holding
// it. The tests declare it before the bench for that reason.
Licences::Opener opener(Opened& opened) {
    return [&opened](const std::filesystem::path& path) -> std::expected<void, std::string> {
        // Recorded before the failure is decided, so a refused attempt shows up in paths too.
        opened.paths.push_back(path);
        if (opened.fails)
            return std::unexpected(std::string("no viewer"));
        return {};
    };
}

// The Licences page is out of the navigation: About holds the one way there.
void expect_link_on_about(const module::ui::Section& section) {
    EXPECT_EQ(section.page, module::ui::Page::About);
    // An ASSERT leaves just this helper; the calling test carries on after it.
    ASSERT_EQ(section.controls.size(), 1u);
    const auto* link = std::get_if<module::ui::control::Link>(&section.controls[0]);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->label, "Free software and fonts");
    EXPECT_EQ(link->link, module::ui::Link(module::ui::link::Page{module::ui::Page::Licences}));
}

// The Open row of the Licences page.
module::ui::control::Press open_row(const Licences& module, const i18n::Tr& tr) {
    const auto sections = module.settings(tr);
    for (const auto& control : sections.front().controls)
        if (const auto* press = std::get_if<module::ui::control::Press>(&control))
            return *press;
    // ADD_FAILURE marks the test failed without returning, which a function with a return value
    // needs: the ASSERT macros compile only in void functions.
    ADD_FAILURE() << "no Open row";
    return {};
}

TEST(Licences, ListsTheLibrariesAndFontsAndOpensTheFile) {
    test_support::TempFolder folder;
    const auto path = folder.path() / file_name;
    ASSERT_TRUE(base::write_file(path, notices(), base::Access::Shared));
    Opened opened;
    testing::ModuleBench<Licences> bench(std::nullopt, path, opener(opened));
    bench.start();
    const auto sections = bench.module->settings(*bench.tr);
    // Three sections for the Licences page, then the link that stands on About.
    ASSERT_EQ(sections.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sections[i].page, module::ui::Page::Licences);
    expect_link_on_about(sections.back());
    EXPECT_EQ(sections[1].title, "Libraries");
    ASSERT_EQ(sections[1].controls.size(), 1u);
    // Name and version are joined into one label, while the package names from the header are not
    // part of the row.
    EXPECT_EQ(std::get<module::ui::control::Pair>(sections[1].controls[0]),
              (module::ui::control::Pair{"qt6-base 6.4.2", "LGPL-3 or GPL-2"}));
    EXPECT_EQ(sections[2].title, "Fonts");

    bench.input("open", module::Press{});
    EXPECT_EQ(opened.paths, std::vector<std::filesystem::path>{path});
    EXPECT_EQ(open_row(*bench.module, *bench.tr).about, std::nullopt);
}

// A failed open is said on the Open row of the Licences page, and only
// there: a module problem would stand on About as well, where the link is.
// A later open that works takes it away.
TEST(Licences, AFailedOpenIsSaidOnItsRowUntilAnOpenWorks) {
    test_support::TempFolder folder;
    const auto path = folder.path() / file_name;
    ASSERT_TRUE(base::write_file(path, notices(), base::Access::Shared));
    Opened opened;
    opened.fails = true;
    testing::ModuleBench<Licences> bench(std::nullopt, path, opener(opened));
    bench.start();
    bench.input("open", module::Press{});
    // The row carries the module's own sentence; the opener's "no viewer" is not in it.
    EXPECT_EQ(open_row(*bench.module, *bench.tr).about, "The notices file could not be opened.");
    EXPECT_TRUE(bench.host->problems.empty());
    expect_link_on_about(bench.module->settings(*bench.tr).back());
    opened.fails = false;
    bench.input("open", module::Press{});
    EXPECT_EQ(open_row(*bench.module, *bench.tr).about, std::nullopt);
}

TEST(Licences, WithoutAFileItSaysSoAndOffersNothingToOpen) {
    Opened opened;
    testing::ModuleBench<Licences> bench(std::nullopt, std::nullopt, opener(opened));
    bench.start();
    const auto sections = bench.module->settings(*bench.tr);
    ASSERT_EQ(sections.size(), 2u);
    expect_link_on_about(sections.back());
    const auto& last = std::get<module::ui::control::Say>(sections[0].controls.back());
    EXPECT_NE(last.text.find("no notices file"), std::string::npos);
    // The press is sent although no row offers it: without a path the module must ignore it and
    // leave the opener alone.
    bench.input("open", module::Press{});
    EXPECT_TRUE(opened.paths.empty());
}

}  // namespace
}  // namespace quenlo::modules::licences
