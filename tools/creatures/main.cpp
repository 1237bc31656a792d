// quenlo-creatures FOLDER: writes every creature kind's files into
// FOLDER/<kind>/. A file whose bytes do not change is only touched, so the
// build sees it up to date without its content being written again.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "kinds/kinds.hpp"

namespace {

// A file that cannot be opened counts as different, so on a first run each missing file goes on to
// be written.
bool same(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Stream buffer iterators take the bytes raw, whitespace included; the extra parentheses keep
    // this from being parsed as a function declaration.
    const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    return old == bytes;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is the program name, so 2 means exactly one argument; a wrong count exits with 2, a
    // failed run with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: quenlo-creatures FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    try {
        for (const auto& folder : quenlo::maker::all_folders()) {
            const auto dir = root / folder.name;
            std::filesystem::create_directories(dir);
            for (const auto& file : folder.files) {
                const auto path = dir / file.name;
                if (same(path, file.bytes)) {
                    std::filesystem::last_write_time(path,
                                                     std::filesystem::file_time_type::clock::now());
                    continue;
                }
                // The new bytes go to a sibling in the same folder, so a write that throws here
                // leaves the previous file as it was.
                const auto temporary = dir / (file.name + ".part");
                {
                    // The inner block closes the stream before the rename below.
                    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                    out.write(reinterpret_cast<const char*>(file.bytes.data()),
                              std::streamsize(file.bytes.size()));
                    if (!out)
                        throw std::runtime_error(temporary.string() + " cannot be written");
                }
                // Replaces any older file of that name.
                std::filesystem::rename(temporary, path);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quenlo-creatures: %s\n", error.what());
        return 1;
    }
    return 0;
}
