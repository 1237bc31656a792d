// The settings file: opening any file changes nothing; a section written
// over it reads back as written, and every other section reads as it did
// (one holding a key given twice stays unreadable, as it was written back);
// a file that could not be read is set aside whole.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "base/prefs.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo;
using fuzz::require;
namespace fs = std::filesystem;

// A folder of this process's own, on a memory file system where there is one
// (each write syncs the file), removed at exit.
struct Folder {
    Folder() {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("quenlo-fuzz-settings-" + std::to_string(::getpid()));
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& folder() {
    static const Folder made;
    return made.path;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);
    std::error_code ignored;
    fs::remove_all(folder(), ignored);
    fs::create_directories(folder());
    const fs::path file = folder() / "settings.json";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));

    prefs::Prefs first = prefs::Prefs::open(folder());
    require(contents(file) == bytes, "opening changed the file");
    const bool unreadable = first.error().has_value();
    std::map<std::string, std::expected<json::Value, prefs::PrefsError>> sections;
    for (const auto& [key, value] : first.map().items())
        sections.emplace(key, first.read<json::Value>(key));

    const json::Value written{{"n", 1}, {"words", {"a", "\u00e9"}}};
    require(first.write("fuzz", written).has_value(), "a section could not be written");
    require(!first.error(), "the write left the opening error");

    const prefs::Prefs again = prefs::Prefs::open(folder());
    require(!again.error(), "the file written does not read");
    require(again.read<json::Value>("fuzz") == written, "the section written reads otherwise");
    for (const auto& [key, read] : sections) {
        if (key != "fuzz")
            require(again.read<json::Value>(key) == read, "another section reads otherwise");
    }
    if (unreadable) {
        require(contents(folder() / "settings.unreadable.json") == bytes,
                "the file set aside is not the file given");
    }
    return 0;
}
