/*
 * Starts the updates module on a bench, for a given seat of the running program, and checks what
 * it shows and how it treats a bad section. It offers no menu, only one settings section whose
 * second control is worded by the seat. Each test starts the module before it looks at the views,
 * the problems or the stored section.
 */
#include "modules/updates/updates.hpp"

#include <gtest/gtest.h>

#include "base/log.hpp"
#include "modules/module_bench.hpp"

namespace quenlo::modules::updates {
namespace {

using Bench = testing::ModuleBench<Updates>;

install::Running seated(install::Seat seat) {
    install::Running running;
    running.seat = seat;
    return running;
}

TEST(Updates, ShowsTheVersionAndWhereUpdatesComeFromWithNoMenu) {
    struct Case {
        install::Seat seat;
        std::string_view words;
    };
    const Case cases[] = {
        {install::Seat::InApplications, "package manager"},
        {install::Seat::NoBundle, "built"},
        {install::Seat::Elsewhere, "not installed by a package manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.seat));
        Bench bench(std::nullopt, seated(c.seat));
        bench.start();
        EXPECT_TRUE(bench.module->menu(*bench.tr).empty());
        const auto sections = bench.module->settings(*bench.tr);
        ASSERT_EQ(sections.size(), 1u);
        EXPECT_EQ(sections[0].page, module::ui::Page::Updates);
        // The counts are asserted before the indexing below, which would otherwise read past the
        // end.
        ASSERT_EQ(sections[0].controls.size(), 2u);
        const auto& version = std::get<module::ui::control::Line>(sections[0].controls[0]);
        EXPECT_EQ(version.value, log::version());
        const auto& road = std::get<module::ui::control::Say>(sections[0].controls[1]);
        // Only a fragment of the sentence is matched, so the rest can be reworded freely.
        EXPECT_NE(road.text.find(c.words), std::string::npos) << road.text;
    }
}

TEST(Updates, ASectionOfTheWrongShapeIsToldAndLeftInTheFile) {
    Bench bench(R"({"updates": 3})", seated(install::Seat::InApplications));
    bench.start();
    ASSERT_EQ(bench.host->problems.size(), 1u);
    // The number 3 is still there after the start: defaults were not written over it.
    EXPECT_EQ(bench.section(), 3);
}

}  // namespace
}  // namespace quenlo::modules::updates
