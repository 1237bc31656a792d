#pragma once
// The problem report's text: a few facts about the program, the computer and
// the recent log, in English whatever the app's language, scrubbed as the log
// is so that it is safe to send. The app only shows and copies it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/log.hpp"

namespace quenlo::report {

struct Facts {
    std::string version;  // log::version()
    log::Machine machine;
    std::string runs_from;                                     // a short English phrase
    std::vector<std::pair<std::string, std::string>> choices;  // (label, value), in order
    std::vector<std::string> on;                               // module ids, in module order
    std::vector<std::string> off;
    std::vector<std::string> log;      // log::tail, at most 60 lines
    std::optional<std::string> crash;  // the kept crash record's text
    bool safe_boot = false;
};

// The whole report; never fails and reads nothing but its arguments.
std::string compose(const Facts& facts, const log::Who& who);

}  // namespace quenlo::report
