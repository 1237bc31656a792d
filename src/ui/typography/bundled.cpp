#include "ui/typography/bundled.hpp"

#include <hb-ft.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/typography/embedded_fonts.hpp"
#include "ui/typography/fallback.hpp"
#include "ui/typography/freetype_library.hpp"

namespace quenlo::ui::typography::bundled {

namespace {

// The stand-ins by kind, the closest first: rounded and plain sans faces for
// the others, the two monospaced faces that carry Vietnamese.
constexpr std::array<std::string_view, 2> SANS{"nunito", "lexend"};
constexpr std::array<std::string_view, 2> MONO{"overpass-mono", "sono"};
constexpr std::string_view SUBSET = "vietnamese";

std::shared_ptr<const fallback::SystemFace> open(std::string_view family) {
    for (const embedded_fonts::Blob& blob : embedded_fonts::variable()) {
        if (blob.family != family || blob.subset != SUBSET) {
            continue;
        }
        FT_Face ft = nullptr;
        // FreeType reads from these bytes without copying them, so they must outlive the face.
        if (FT_New_Memory_Face(freetype_library(), blob.bytes.data(),
                               static_cast<FT_Long>(blob.bytes.size()), 0, &ft) != 0) {
            return nullptr;
        }
        // FreeType unpacks the woff2; HarfBuzz reads the tables through it.
        hb_face_t* hb = hb_ft_face_create_referenced(ft);
        // HarfBuzz took its own reference to the FT_Face, so the two releases in SystemFace's
        // destructor each give back one.
        return std::make_shared<const fallback::SystemFace>(
            ft, hb, "embedded " + std::string(family) + " " + std::string(SUBSET));
    }
    return nullptr;
}

struct Opened {
    std::vector<std::shared_ptr<const fallback::SystemFace>> sans;
    std::vector<std::shared_ptr<const fallback::SystemFace>> mono;
};

const Opened& opened() {
    // Kept per thread because an FT_Face may not be used by two threads at once.
    thread_local const Opened faces = [] {
        Opened o;
        for (const std::string_view family : SANS) {
            if (auto face = open(family)) {
                o.sans.push_back(std::move(face));
            }
        }
        for (const std::string_view family : MONO) {
            if (auto face = open(family)) {
                o.mono.push_back(std::move(face));
            }
        }
        return o;
    }();
    return faces;
}

}  // namespace

std::shared_ptr<const fallback::SystemFace> face_for(char32_t c, bool monospaced) {
    const Opened& o = opened();
    for (const auto& face : monospaced ? o.mono : o.sans) {
        if (face->has(c)) {
            return face;
        }
    }
    return nullptr;
}

}  // namespace quenlo::ui::typography::bundled
