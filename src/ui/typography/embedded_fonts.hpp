#pragma once
// The font files linked into the program (see src/ui/CMakeLists.txt).

#include <cstdint>
#include <span>
#include <string_view>

namespace quenlo::ui::typography::embedded_fonts {

// One woff2 file of a variable family: its npm family key ("karla"), its
// subset ("latin", "latin-ext" or "vietnamese") and its bytes, unchanged.
struct Blob {
    std::string_view family;
    std::string_view subset;
    std::span<const std::uint8_t> bytes;
};

// A static TrueType instance made at build time for Qt's text editors.
struct Editable {
    std::string_view family;
    std::string_view subset;
    std::span<const std::uint8_t> bytes;
    double weight = 400;
    // The family name the instance carries, unique to the program.
    std::string_view name;
};

// The fourteen families, latin then latin-ext for each, then vietnamese for
// those that have it.
std::span<const Blob> variable();
std::span<const Editable> editable();

}  // namespace quenlo::ui::typography::embedded_fonts
