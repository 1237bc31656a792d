/*
 * Builds the line in one pass: hosts a and b under label L give "L a · b", and a repeated host is
 * repeated.
 */
#include "ui/talk_page/sources.hpp"

namespace quenlo::ui::talk_page {

std::string sources_line(const std::string& label,
                         const std::vector<module::talk::Source>& sources) {
    std::string line = label;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        line += i == 0 ? " " : " · ";
        line += sources[i].host();
    }
    return line;
}

}  // namespace quenlo::ui::talk_page
