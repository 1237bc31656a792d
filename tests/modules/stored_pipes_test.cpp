// A pipe in place of each file the modules read (any program of the user may
// make one): each reader gives its own "cannot be read" at once instead of
// waiting for a writer that never comes. Each read runs in a child, so that
// a reader that blocks fails its case instead of hanging the tests.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/prefs.hpp"
#include "modules/agents/scan/tail.hpp"
#include "modules/brain/history.hpp"
#include "modules/brain/memory/file.hpp"
#include "modules/claude_accounts/claude_accounts.hpp"
#include "modules/focus/state.hpp"
#include "modules/shelf/item.hpp"
#include "test_support/in_child.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::modules {
namespace {

namespace fs = std::filesystem;

struct Reader {
    std::string file;                                      // the pipe's name in the support folder
    std::function<bool(const fs::path& support)> refused;  // true when the read refused it
};

const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"settings.json",
         [](const fs::path& support) {
             const auto read = prefs::read_file(support / "settings.json");
             return std::holds_alternative<prefs::Read::Broken>(read.outcome);
         }},
        {"memory.json",
         [](const fs::path& support) { return !brain::memory::Memory(support).read(0); }},
        {"memory.txt",
         [](const fs::path& support) { return !brain::memory::Memory(support).read(0); }},
        {"conversations.json",
         [](const fs::path& support) { return !brain::history::Shelf(support).read(); }},
        {"claude-accounts.json",
         [](const fs::path& support) {
             return claude_accounts::load(support) == claude_accounts::Names{};
         }},
        {"shelf.json",
         [](const fs::path& support) {
             return shelf::read_list(support / "shelf.json").trouble.has_value();
         }},
        {"focus",
         [](const fs::path& support) {
             return !focus::state::system_sources(support / "focus").marker().has_value();
         }},
        {"session.jsonl",
         [](const fs::path& support) {
             agents::scan::Cursor cursor;
             std::uint64_t bytes = 0;
             return agents::scan::read_new(support / "session.jsonl", cursor, {}, bytes) ==
                    agents::scan::Look::Gone;
         }},
    };
    return all;
}

TEST(StoredPipes, EveryReaderRefusesAPipeAtOnce) {
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.file);
        test_support::TempFolder support;
        ASSERT_EQ(::mkfifo((support.path() / reader.file).c_str(), 0600), 0);
        const int status =
            test_support::in_child([&] { return reader.refused(support.path()) ? 0 : 1; });
        EXPECT_EQ(test_support::exit_code(status), 0)
            << (status == 0 ? "" : "the reader blocked or took the pipe for a file");
    }
}

}  // namespace
}  // namespace quenlo::modules
