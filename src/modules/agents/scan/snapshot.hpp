#pragma once
// What the agents' sampler hands the module each time something changed:
// per account of each agent, its tokens of the day and of the last days, its
// sessions, its last reply and the quota windows it knows of.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "module/watch.hpp"
#include "modules/agents/scan/lines.hpp"
#include "modules/agents/scan/roots.hpp"

namespace quenlo::modules::agents::scan {

// Days kept for the week's counts, today last.
inline constexpr std::size_t days_kept = 7;

// One quota window.
struct Window {
    module::watch::Window kind = module::watch::Window::FiveHours;
    float used = 0;  // percent, 0 to 100
    std::optional<std::uint64_t> resets_at;
    std::uint32_t minutes = 0;  // the window's length
    std::uint64_t told_at = 0;  // when the agent last reported it

    friend bool operator==(const Window&, const Window&) = default;
};

struct Account {
    Root root;
    Tokens today;
    std::array<std::uint64_t, days_kept> days{};  // all tokens per day, oldest first
    std::uint32_t sessions_today = 0;
    std::optional<std::uint64_t> last_reply;  // seconds since 1970
    std::string model;                        // of the last reply
    // Claude Code: the five hours of use the last replies fall in, as its
    // plans count them: from the hour of the first reply after a pause of
    // five hours; none once it has ended.
    std::optional<std::uint64_t> block_ends;
    std::vector<Window> windows;

    friend bool operator==(const Account&, const Account&) = default;
};

struct Snapshot {
    std::vector<Account> accounts;
    std::uint64_t files = 0;       // log files followed
    std::uint64_t read_bytes = 0;  // read since the sampler started

    friend bool operator==(const Snapshot& a, const Snapshot& b) {
        return a.accounts == b.accounts && a.files == b.files;
    }
};

}  // namespace quenlo::modules::agents::scan
