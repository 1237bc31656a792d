#pragma once
// Sources cited in answers: an answer that drew on web pages is kept as one
// text ending with a list of them,
//
//   {answer}\n\nSources:\n- [{title}]({address})\n- ...
//
// and taken apart again into the answer and `module::talk::Source` values.
// The reading accepts the forms models write; at most 5 sources, no address
// twice. Pure functions.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/talk.hpp"

namespace quenlo::modules::brain::sources {

using module::talk::Source;

inline constexpr std::size_t MOST = 5;

// The web address a text holds (an http or https URL by QUrl's strict
// reading, with a host, nothing that could break out of a link), or none.
[[nodiscard]] std::optional<std::string> web_address(std::string_view text);

// Appends a source when the address is a web address, the list holds fewer
// than 5 and none with the same address; the title is kept trimmed.
void add(std::vector<Source>& list, std::string_view title, std::string_view address);

// The written form; the answer unchanged when there are no sources.
[[nodiscard]] std::string join(std::string_view answer, const std::vector<Source>& list);

// Whether a line is a sources header ("Sources:", "## **Sources**", ...).
[[nodiscard]] bool is_header(std::string_view line);

// The byte offset of the last sources header line, or none.
[[nodiscard]] std::optional<std::size_t> header_at(std::string_view text);

// The answer and its sources; a text not in the form stays whole.
[[nodiscard]] std::pair<std::string, std::vector<Source>> split(std::string_view text);

}  // namespace quenlo::modules::brain::sources
