/*
 * Builds the label and hosts as one text while noting the byte range of each linkable host. The
 * plain-text form runs the same builder and drops the ranges, so both give the same text.
 */
#include "ui/design/views/sources_line.hpp"

namespace quenlo::ui::design::views::sources_line {

namespace links = design::views::links;

LinkedLine linked_sources_line(const std::string& label,
                               const std::vector<module::talk::Source>& sources) {
    LinkedLine line{label, {}};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        line.text += i == 0 ? " " : " · ";
        const std::size_t start = line.text.size();
        line.text += sources[i].host();
        // An empty host would give an empty range, so it gets no link.
        if (line.text.size() > start && links::is_web(sources[i].url)) {
            line.links.push_back({start, line.text.size(), sources[i].url});
        }
    }
    return line;
}

std::string sources_line(const std::string& label,
                         const std::vector<module::talk::Source>& sources) {
    return linked_sources_line(label, sources).text;
}

}  // namespace quenlo::ui::design::views::sources_line
