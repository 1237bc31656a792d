// A plan's programs linked on several threads at once: each linked once,
// held by the store's library and recorded in the plan as its own, a program
// that fails named as when linked alone, and no helper left after.

#include "render/parallel_link.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "render/renderer.hpp"
#include "scene_fixture.hpp"

namespace quenlo::render {
namespace {

// The recipes a renderer of the test creature plans, all of the first
// frame's need, with an unknown function's recipe among them when asked.
std::vector<ProgramRecipe> recipes_of(const std::shared_ptr<Device>& device, bool broken) {
    std::vector<ProgramRecipe> out;
    auto r = Renderer::make(device, test::disc_creature(), mesh_programs_for(*device),
                            Compile::FirstFrameFirst);
    EXPECT_TRUE(r.has_value()) << r.error();
    if (r)
        out = (*r)->plan().recipes();
    if (broken)
        out.insert(out.begin() + std::ptrdiff_t(out.size() / 2),
                   {"creature_vertex", "no_such_fragment", "", Need::FirstFrame});
    for (auto& recipe : out)
        recipe.need = Need::FirstFrame;
    return out;
}

void fill(ProgramPlan& plan, const std::vector<ProgramRecipe>& recipes) {
    for (const auto& recipe : recipes)
        plan.add(recipe);
}

TEST(LinkUpTo, EachProgramOnceInTheStoresLibraryAndNoHelperLeft) {
    QUENLO_DEVICE_OR_SKIP(device);
    for (const std::size_t helpers : {std::size_t(0), std::size_t(1), std::size_t(3)}) {
        SCOPED_TRACE(helpers);
        ProgramPlan plan;
        fill(plan, recipes_of(device, false));
        const auto slots = plan.uncompiled_up_to(Need::FirstFrame);
        ASSERT_GE(slots.size(), 4u);
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        shaders::Library library;
        auto linked = link_up_to(plan, Need::FirstFrame, library, *device, helpers);
        ASSERT_TRUE(linked.has_value()) << linked.error();
        EXPECT_EQ(linked->helpers, helpers);
        EXPECT_EQ(linked->linked, helpers > 0 ? slots.size() : 0u);
        EXPECT_EQ(test::threads_left("link"), 0u) << "every helper has ended";
        EXPECT_TRUE(plan.uncompiled_up_to(Need::FirstFrame).empty());
        EXPECT_EQ(plan.history().size(), slots.size()) << "each linked once";
        std::set<GLuint> programs;
        for (const auto slot : slots) {
            const GLuint program = plan.compiled(slot);
            GLint ok = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &ok);
            EXPECT_EQ(ok, GL_TRUE) << "slot " << slot;
            programs.insert(program);
        }
        EXPECT_EQ(programs.size(), slots.size()) << "a program of its own for each";
        // The store's library deletes them all, the helpers' ones with its own.
        library.release();
        for (const GLuint program : programs)
            EXPECT_FALSE(glIsProgram(program)) << program;
    }
}

TEST(LinkUpTo, AProgramThatFailsIsNamedAsWhenLinkedAlone) {
    QUENLO_DEVICE_OR_SKIP(device);
    std::string alone;
    for (const std::size_t helpers : {std::size_t(0), std::size_t(2)}) {
        SCOPED_TRACE(helpers);
        ProgramPlan plan;
        fill(plan, recipes_of(device, true));
        CurrentScope scope(*device);
        ASSERT_TRUE(scope.ok()) << scope.error();
        shaders::Library library;
        auto linked = link_up_to(plan, Need::FirstFrame, library, *device, helpers);
        ASSERT_FALSE(linked.has_value());
        EXPECT_NE(linked.error().find("no_such_fragment"), std::string::npos) << linked.error();
        if (helpers == 0)
            alone = linked.error();
        else
            EXPECT_EQ(linked.error(), alone);
        EXPECT_EQ(test::threads_left("link"), 0u);
        library.release();
    }
}

}  // namespace
}  // namespace quenlo::render
