#pragma once
// The third-party notices: the file the build writes beside the program's
// other resources ("THIRD-PARTY-NOTICES.txt"), made from the libraries the
// program links and loads and the fonts it embeds, each with its copyright
// and licence text. The file is one text; each part begins with a header
// between two rules of 78 "=":
//
//   ==============================================================================
//   Library: qt6-base
//   Version: 6.4.2+dfsg-21.1
//   Licence: LGPL-3 or GPL-2+
//   Packages: libqt6core6, libqt6gui6
//   ==============================================================================
//
// ("Font:" in place of "Library:" for a font family), then its texts.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::modules::licences {

// The notices file's name among the program's resources.
inline constexpr std::string_view file_name = "THIRD-PARTY-NOTICES.txt";

// The most bytes of the notices file that are read.
inline constexpr std::size_t max_bytes = 32u << 20;

// What one part of the notices is.
enum class Kind : std::uint8_t { Library, Font };

// One part of the notices, as its header says.
struct Component {
    Kind kind = Kind::Library;
    std::string name;
    std::string version;
    std::string licence;  // the licences its texts name, as one line
    std::vector<std::string> packages;

    friend bool operator==(const Component&, const Component&) = default;
};

// The parts of a notices text, in their order. A header without a name is
// skipped; header lines of other keys are ignored; carriage returns are
// dropped. Never fails: a text with no header gives nothing.
std::vector<Component> components(std::string_view text);

// The notices file of this copy of the program: in the install's own folder
// (`install::data_of`, `<prefix>/share/quenlo` as a rule) for an installed
// program, beside its other resources (the documentation
// folder may be left out of an install, and only links there), else the build
// tree's share folder; none when neither holds the file.
std::optional<std::filesystem::path> file();

// The same search with the places given: the install prefix (none in the
// build tree) and the build tree's share folder (empty for none).
std::optional<std::filesystem::path> file_in(const std::optional<std::filesystem::path>& prefix,
                                             const std::filesystem::path& build_share);

}  // namespace quenlo::modules::licences
