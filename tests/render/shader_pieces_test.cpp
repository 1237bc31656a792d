// The pieces of the shader text a stage function is compiled from.

#include "render/shader_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render/shaders.hpp"

namespace quenlo::render::shaders {
namespace {

// Tests how the shader text is cut into pieces and put together again for one stage. First come
// the names a piece declares at its top level, then the choice of pieces for a stage function by
// following the names it uses, on a small made-up text. The last test takes the real text and
// checks that a small stage gets under half of it and still holds its own function.
TEST(ShaderPieces, ANameIsDeclaredByTheLineThatMakesIt) {
    const auto names = declared_names(
        "float helper(vec2 p, float r) {\n"
        "    float inner = p.x;  // not at the top level\n"
        "}\n"
        "const vec3 INK = vec3(0.0);\n"
        "const float RIB_N = 10.0;\n"
        "struct Ink { vec3 color; float a; };\n"
        "layout(std140) uniform ParticleBlock { vec4 sprites[96]; };\n"
        "uniform sampler2D mask_tex;\n"
        "VARY vec2 f_q;       // a comment\n"
        "#define VARY out\n"
        "// void commented() {\n");
    const std::vector<std::string> wanted = {"helper",  "INK",      "RIB_N", "Ink", "ParticleBlock",
                                             "sprites", "mask_tex", "f_q",   "VARY"};
    for (const auto& name : wanted)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // A uniform block's member such as sprites counts as declared, because code names it without a
    // prefix. A struct's member such as color is reached only through a value, so it must stay
    // out, as must parameters, locals and commented text.
    for (const char* not_declared : {"inner", "p", "r", "color", "commented", "vec3"})
        EXPECT_EQ(std::find(names.begin(), names.end(), not_declared), names.end()) << not_declared;
}

TEST(ShaderPieces, AStageTakesTheFirstPieceItsOwnAndThoseItUses) {
    const std::vector<std::string_view> pieces = {
        "float shared_helper() { return 1.0; }\n",
        "float tint() { return shared_helper(); }\n",
        "void fur_fragment() { frag = vec4(tint()); }\n",
        "layout(std140) uniform ParticleBlock { vec4 sprites[96]; };\n",
        "void spark_fragment() { frag = sprites[0]; }\n",
        "void lonely_fragment() { frag = vec4(0.0); }\n",
        "// tint() named in a comment only\nvoid quiet_fragment() {}\n",
    };
    struct Case {
        const char* function;
        std::vector<std::size_t> pieces;
    };
    // For fur_fragment, piece 2 uses tint from piece 1, which uses shared_helper from piece 0,
    // hence {0, 1, 2}. Piece 0 comes along even for lonely_fragment, which uses nothing from it.
    for (const Case& c : {Case{"fur_fragment", {0, 1, 2}},    // a helper of a helper
                          Case{"spark_fragment", {0, 3, 4}},  // a block's member
                          Case{"lonely_fragment", {0, 5}}, Case{"quiet_fragment", {0, 6}},
                          Case{"tint", {}},  // no stage function of that name
                          Case{"missing_fragment", {}}}) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(pieces_for(pieces, c.function), c.pieces);
    }
}

// Each stage of the real text is compiled from its pieces alone: far less
// text than the whole for the small stages.
TEST(ShaderPieces, TheSmallStagesLeaveMostOfTheTextOut) {
    for (const char* function : {"composite_fragment", "stretch_vertex", "shadow_fragment"}) {
        SCOPED_TRACE(function);
        EXPECT_LT(source_for(function).size(), source().size() / 2);
        // Guards the size check above: a text that is short because the stage itself was dropped
        // would pass that one.
        EXPECT_NE(source_for(function).find(std::string("void ") + function + "()"),
                  std::string::npos);
    }
    // pieces_for answers an unknown name with an empty list, but source_for answers it with the
    // whole text.
    EXPECT_EQ(source_for("no_such_function"), source());
}

}  // namespace
}  // namespace quenlo::render::shaders
