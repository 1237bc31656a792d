#pragma once
// What a piece of code warns of: `body` runs in a child process and the
// warnings it gave come back, as they went to standard error (every warning
// goes there as "quenlo: {}" before the log takes it). Standard error is
// read rather than the log file, since a test before may have started the
// process's one log elsewhere. A child that does not end (a read that
// blocks) is ended by the alarm, and the answer says so.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "test_support/in_child.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::test_support {

inline std::vector<std::string> warnings_of(const std::function<void()>& body) {
    const TempFolder folder;
    const std::filesystem::path said = folder.path() / "stderr";
    const int status = in_child([&] {
        const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0 || ::dup2(out, STDERR_FILENO) < 0)
            return 1;
        body();
        return 0;
    });
    if (exit_code(status) != 0)
        return {"(the child did not end well: status " + std::to_string(status) + ")"};
    std::ifstream in(said, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> warnings;
    static constexpr std::string_view mark = "quenlo: ";
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line(text.data() + from, end - from);
        if (line.starts_with(mark))
            warnings.emplace_back(line.substr(mark.size()));
        from = end + 1;
    }
    return warnings;
}

}  // namespace quenlo::test_support
