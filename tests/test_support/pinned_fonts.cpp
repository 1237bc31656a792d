// Linked into every test binary: before main, and so before Qt or the
// typography first asks fontconfig for a face, points fontconfig at the
// build's list of the fonts scripts/setup installs (tests/CMakeLists.txt),
// so a face that only some machines have never changes what a test draws.
// The programs the tests start inherit it. A FONTCONFIG_FILE the caller set
// wins.
#include <cstdlib>
#include <filesystem>

namespace {

[[maybe_unused]] const bool pinned = [] {
    std::error_code error;
    if (std::getenv("FONTCONFIG_FILE") == nullptr &&
        std::filesystem::exists(QUENLO_TEST_FONTS, error)) {
        setenv("FONTCONFIG_FILE", QUENLO_TEST_FONTS, 0);
    }
    return true;
}();

}  // namespace
