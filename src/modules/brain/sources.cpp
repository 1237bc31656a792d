/*
 * Turns an answer with a list of web sources into one text and reads such a text back into its two
 * parts. join writes the list under a "Sources:" line, in the link form that split parses. split
 * finds the last header line through header_at and is_header, then reads the lines below it as
 * addresses. add and split both pass addresses through web_address and drop repeats, so their
 * lists hold http or https links with a host. No state is kept between calls.
 */
#include "modules/brain/sources.hpp"

#include <QString>
#include <QUrl>
#include <algorithm>

#include "base/text.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::sources {

namespace {

namespace chars = module::talk::chars;

bool same_address(const Source& source, std::string_view address) {
    return source.url == address;
}

// Removes one list mark: "- ", "* ", "• ", or digits and ". " or ") ".
std::string_view without_list_mark(std::string_view line) {
    for (const std::string_view mark : {"- ", "* ", "• "}) {
        if (line.starts_with(mark))
            return line.substr(mark.size());
    }
    // "12. x" has two digits and a rest of ". x", which leaves "x"; "2024 report" has no ". " or
    // ") " after its digits and stays as it is.
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits > 0) {
        const std::string_view rest = line.substr(digits);
        if (rest.starts_with(". ") || rest.starts_with(") "))
            return rest.substr(2);
    }
    return line;
}

// The fallback of split: the trimmed text with any header still in it, and no sources.
std::pair<std::string, std::vector<Source>> whole(std::string_view text) {
    return {std::string(chars::trim(text)), {}};
}

}  // namespace

std::optional<std::string> web_address(std::string_view text) {
    std::string_view address = chars::trim(text);
    while (!address.empty() &&
           (address.back() == ';' || address.back() == ',' || address.back() == '.')) {
        address.remove_suffix(1);
    }
    // What could break out of a link, and white space QUrl would let through.
    for (const chars::Char c : chars::decode(address)) {
        const char32_t cp = c.cp;
        if (chars::is_space(cp) || cp < 32 || (cp >= 127 && cp <= 159) || cp == U'"' ||
            cp == U'<' || cp == U'>' || cp == U'`') {
            return std::nullopt;
        }
    }
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                   QUrl::StrictMode);
    const QString scheme = url.scheme();  // lower case
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))) {
        return std::nullopt;
    }
    return std::string(address);
}

// Drops the entry without a signal if the address is refused, the list is full or the address is
// already there; the first title given for an address stays.
void add(std::vector<Source>& list, std::string_view title, std::string_view address) {
    const auto web = web_address(address);
    if (!web || list.size() >= MOST)
        return;
    if (std::any_of(list.begin(), list.end(),
                    [&](const Source& source) { return same_address(source, *web); })) {
        return;
    }
    list.push_back(Source{std::string(chars::trim(title)), *web});
}

std::string join(std::string_view answer, const std::vector<Source>& list) {
    // Without sources the answer goes back untouched, not even trimmed.
    if (list.empty())
        return std::string(answer);
    std::string text(chars::trim_end(answer));
    text += "\n\nSources:";
    for (const Source& source : list) {
        std::string title = source.title;
        // split takes the first "](" in a line as the end of the title and reads one entry per
        // line, so brackets or a line break in a title would spoil the entry.
        std::replace_if(
            title.begin(), title.end(), [](char c) { return c == '\n' || c == '[' || c == ']'; },
            ' ');
        text += "\n- [";
        text += chars::trim(title);
        text += "](";
        text += source.url;
        text += ")";
    }
    return text;
}

// Accepts forms such as "## **Sources:**": the marks are dropped and the case is ignored before
// the word is compared.
bool is_header(std::string_view line) {
    std::string_view trimmed = chars::trim(line);
    while (trimmed.starts_with('#'))
        trimmed.remove_prefix(1);
    std::string kept;
    std::size_t letters = 0;
    for (std::size_t i = 0; i < trimmed.size();) {
        const chars::Char c = chars::at(trimmed, i);
        i = c.end;
        if (c.cp == U'*' || c.cp == U':' || c.cp == U'_' || c.cp == 0xA0)
            continue;
        // More than "sources" holds: no header (a long line of an answer is
        // read no further, on every look at the answer).
        if (!chars::is_space(c.cp) && ++letters > 7)
            return false;
        kept.append(trimmed.substr(c.begin, c.end - c.begin));
    }
    const std::string word = base::ascii_lower(chars::trim(kept));
    return word == "source" || word == "sources";
}

// Returns the byte offset where the last header line starts, so an earlier "Sources" line stays
// part of the answer. "A\nSources:\nB" gives 2.
std::optional<std::size_t> header_at(std::string_view text) {
    std::optional<std::size_t> found;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (is_header(line))
            found = start;
        if (end == std::string_view::npos)
            return found;
        start = end + 1;
    }
}

std::pair<std::string, std::vector<Source>> split(std::string_view text) {
    const auto header = header_at(text);
    if (!header)
        return whole(text);
    const std::size_t after = text.find('\n', *header);
    std::vector<Source> list;
    if (after != std::string_view::npos) {
        std::string_view rest = text.substr(after + 1);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            line = chars::trim(line);
            if (line.empty())
                continue;
            line = chars::trim(without_list_mark(line));
            std::string title;
            std::optional<std::string> address;
            const std::size_t link = line.find("](");
            if (line.starts_with('[') && link != std::string_view::npos && line.ends_with(')')) {
                title = std::string(chars::trim(line.substr(1, link - 1)));
                address = web_address(line.substr(link + 2, line.size() - link - 3));
            } else {
                while (line.starts_with('<'))
                    line.remove_prefix(1);
                while (line.ends_with('>'))
                    line.remove_suffix(1);
                address = web_address(line);
            }
            // An answer whose header is followed by ordinary prose keeps every word.
            if (!address)
                return whole(text);
            if (std::any_of(list.begin(), list.end(),
                            [&](const Source& source) { return same_address(source, *address); })) {
                continue;
            }
            list.push_back(Source{std::move(title), std::move(*address)});
        }
    }
    if (list.empty())
        return whole(text);
    // Cut only after all lines are read: repeats take up no places, and a line past the limit that
    // is no address still returns the text whole.
    if (list.size() > MOST)
        list.resize(MOST);
    return {std::string(chars::trim(text.substr(0, *header))), std::move(list)};
}

}  // namespace quenlo::modules::brain::sources
