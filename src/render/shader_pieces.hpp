#pragma once
// Which pieces of the shader text a stage function needs. The compiler parses
// all the text it is given (the nine pieces are some 100 KB) before it drops
// what the function never reaches, and on a software renderer without a
// shader cache that parse would be most of each program's compile. So a stage
// gets the first piece (the blocks, varyings and shared helpers), the piece
// defining its function, and every piece declaring a name those use, in their
// order: the same program, from a fraction of the text.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::render::shaders {

// The names a piece declares at its top level: functions, constants,
// structures, blocks and their members, varyings, macros.
std::vector<std::string> declared_names(std::string_view piece);

// Of `pieces` (the first is always taken), those a stage calling `function`
// needs, by index in order; empty when no piece defines the function.
std::vector<std::size_t> pieces_for(std::span<const std::string_view> pieces,
                                    std::string_view function);

}  // namespace quenlo::render::shaders
