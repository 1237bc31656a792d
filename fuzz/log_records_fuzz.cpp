// What a start reads back of the runs before: a crash record ("crashed" or
// "last-crash", which a crash may leave cut or any program of the user may
// write), the log's last lines and the problem report made of them. Any
// bytes give text that is valid UTF-8, a record that is set aside or taken
// whole, and a report that names no user's folder.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/report.hpp"
#include "base/text.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo;
using fuzz::require;
namespace fs = std::filesystem;

// One folder for the whole run, emptied before each input and removed at exit.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quenlo-fuzz-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& folder() {
    static const Folder made;
    return made.path;
}

void put(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A path in the user's home folder, as a warning may quote it.
constexpr std::string_view HOME_PATH = " /home/fuzz/Documents";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);
    const log::Who who{"/home/fuzz", "fuzz"};

    // The texts every record and warning go through.
    const std::string text = log::lossy_utf8(bytes);
    require(base::valid_utf8(text), "lossy text is UTF-8");
    require(base::valid_utf8(log::scrub(text, who)), "scrubbed text is UTF-8");
    require(!log::scrub(std::string(HOME_PATH) + text, who).starts_with(HOME_PATH),
            "the home folder is scrubbed whatever follows it");
    require(base::valid_utf8(log::unquote(text)), "unquoted text is UTF-8");
    require(base::valid_utf8(log::hush(text)), "a hushed message is UTF-8");
    (void)log::pretty_name(bytes);

    // The record as the next start takes it, then the log's tail.
    const fs::path logs = folder();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(logs, ignored))
        fs::remove_all(entry.path(), ignored);
    put(logs / "crashed", bytes);
    put(logs / "quenlo.log", bytes);
    const log::Taken taken = log::take_crash(logs);
    require(!taken.trouble, "a record within the cap reads");
    if (taken.crash) {
        require(taken.crash->fresh, "the record taken is this start's");
        require(base::valid_utf8(taken.crash->text), "a crash record is UTF-8");
        require(!fs::exists(logs / "crashed"), "a record taken is not taken again");
    }
    const std::vector<std::string> tail = log::tail(logs, 60);
    require(tail.size() <= 60, "at most the lines asked for");

    report::Facts facts;
    facts.log = tail;
    facts.log.emplace_back(HOME_PATH);
    facts.crash = taken.crash ? std::optional(taken.crash->text) : std::nullopt;
    const std::string composed = report::compose(facts, who);
    require(base::valid_utf8(composed), "the report is UTF-8");
    require(composed.find(HOME_PATH) == std::string::npos, "the report names no home folder");
    return 0;
}
