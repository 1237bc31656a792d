#pragma once
// What a piece of code says in the log: `body` runs in a child process with
// the log kept in a folder of its own, and the warnings it wrote come back,
// without their time stamps. A child that does not end (a read that blocks)
// is ended by the alarm, and the answer says so.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "test_support/in_child.hpp"
#include "test_support/temp_folder.hpp"

namespace quenlo::test_support {

inline std::vector<std::string> warnings_of(const std::function<void()>& body) {
    const TempFolder logs;
    const int status = in_child([&] {
        if (!log::start_in(logs.path()))
            return 1;
        body();
        return 0;
    });
    if (exit_code(status) != 0)
        return {"(the child did not end well: status " + std::to_string(status) + ")"};
    std::ifstream in(logs.path() / "quenlo.log", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> warnings;
    static constexpr std::string_view mark = " warn   ";
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view line(text.data() + from, end - from);
        if (const auto at = line.find(mark); at != std::string_view::npos)
            warnings.emplace_back(line.substr(at + mark.size()));
        from = end + 1;
    }
    return warnings;
}

}  // namespace quenlo::test_support
