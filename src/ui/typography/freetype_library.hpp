#pragma once
// The calling thread's FreeType library: faces are opened and drawn on the
// thread that made them, so every face of a thread comes from this one.

#include <ft2build.h>
#include FT_FREETYPE_H

namespace quenlo::ui::typography {

[[nodiscard]] inline FT_Library freetype_library() {
    thread_local FT_Library lib = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return lib;
}

}  // namespace quenlo::ui::typography
