/*
 * Cuts a shader text down to the pieces one stage function needs, with a light scan by line and
 * word instead of a GLSL parser. pieces_for finds the piece that defines the function, then grows
 * the chosen set by matching the words of chosen pieces against the names that declared_names
 * reads from the others. A chance match only makes the text longer, while a missed declaration
 * leaves a name undefined when the stage compiles.
 */
#include "render/shader_pieces.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace quenlo::render::shaders {

namespace {

// The cast is needed because isalnum is undefined for a negative char, which a byte above 127 can
// be.
bool word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The identifiers of a text, comments left out.
std::set<std::string, std::less<>> identifiers(std::string_view text) {
    std::set<std::string, std::less<>> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // The jump stops on the newline itself, which the next turn skips as an ordinary
        // character. A comment on the last line has no newline and ends the scan.
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        if (!word_char(text[i]) || std::isdigit(static_cast<unsigned char>(text[i])) != 0) {
            // A number's letters (1e5, 2.0f) are no name.
            while (i < text.size() && word_char(text[i]))
                ++i;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && word_char(text[i]))
            ++i;
        out.emplace(text.substr(start, i - start));
    }
    return out;
}

// The last identifier of `text`.
std::string_view last_word(std::string_view text) {
    // Skips trailing characters that cannot be in a word, then walks back over the word: "uniform
    // DrawBlock " gives "DrawBlock". The result is a view into the caller's text, empty when there
    // is no word at all.
    std::size_t end = text.size();
    while (end > 0 && !word_char(text[end - 1]))
        --end;
    std::size_t start = end;
    while (start > 0 && word_char(text[start - 1]))
        --start;
    return text.substr(start, end - start);
}

// The names one top-level line declares.
void declare_line(std::string_view line, std::vector<std::string>& names) {
    if (line.starts_with("#define")) {
        std::string_view rest = line.substr(7);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // Stopping at the first character outside a word leaves out a macro's parameters: "#define
        // SQ(x) ((x)*(x))" declares SQ.
        std::size_t n = 0;
        while (n < rest.size() && word_char(rest[n]))
            ++n;
        if (n > 0)
            names.emplace_back(rest.substr(0, n));
        return;
    }
    // Top level is judged by the first column alone, so indented lines, closing braces and other
    // preprocessor lines declare nothing. A declaration in a piece has to start at column zero to
    // be found.
    if (line.empty() || !word_char(line.front()))
        return;
    if (line.starts_with("layout")) {
        // The qualifier's own parentheses must go first, or the search below would take them for a
        // function's parameter list.
        const std::size_t close = line.find(')');
        if (close == std::string_view::npos)
            return;
        line.remove_prefix(close + 1);
    }
    const std::size_t brace = line.find('{');
    const std::size_t paren = line.find('(');
    if (paren != std::string_view::npos && (brace == std::string_view::npos || paren < brace)) {
        // A function, or a constant made by a constructor: the name before
        // the parenthesis, or before the equals sign.
        const std::size_t equals = line.find('=');
        // "float wave(vec2 p) {" is cut at the parenthesis and gives wave; "const vec3 up =
        // vec3(0.0);" is cut at the equals sign and gives up.
        const std::size_t at = equals != std::string_view::npos && equals < paren ? equals : paren;
        names.emplace_back(last_word(line.substr(0, at)));
        return;
    }
    if (brace != std::string_view::npos) {
        // A structure or a block; a block's members are read by their own
        // names, so those on its line count too (a structure's go with a
        // value of it).
        names.emplace_back(last_word(line.substr(0, brace)));
        if (line.substr(0, brace).find("uniform") == std::string_view::npos)
            return;
        const std::size_t end = line.find('}', brace);
        std::string_view members = line.substr(
            brace + 1, end == std::string_view::npos ? std::string_view::npos : end - brace - 1);
        while (!members.empty()) {
            // With " vec4 a; vec4 b[4]; " the turns add a, then b with its array size cut off, and
            // the blank rest adds nothing.
            const std::size_t semicolon = members.find(';');
            std::string_view member = members.substr(0, semicolon);
            if (const std::size_t bracket = member.find('['); bracket != std::string_view::npos)
                member = member.substr(0, bracket);
            if (const auto name = last_word(member); !name.empty())
                names.emplace_back(name);
            if (semicolon == std::string_view::npos)
                break;
            members.remove_prefix(semicolon + 1);
        }
        return;
    }
    // find gives npos, the largest value, for a missing character, so min picks whichever comes
    // first, and the whole line when neither is there.
    std::string_view head = line.substr(0, std::min(line.find('='), line.find(';')));
    if (const std::size_t bracket = head.find('['); bracket != std::string_view::npos)
        head = head.substr(0, bracket);
    if (const auto name = last_word(head); !name.empty())
        names.emplace_back(name);
}

}  // namespace

std::vector<std::string> declared_names(std::string_view piece) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < piece.size()) {
        std::size_t end = piece.find('\n', at);
        if (end == std::string_view::npos)
            end = piece.size();
        std::string_view line = piece.substr(at, end - at);
        // Comments are cut before the line is read, so words and brackets inside them cannot pass
        // for a declaration.
        if (const std::size_t comment = line.find("//"); comment != std::string_view::npos)
            line = line.substr(0, comment);
        declare_line(line, names);
        at = end + 1;
    }
    return names;
}

std::vector<std::size_t> pieces_for(std::span<const std::string_view> pieces,
                                    std::string_view function) {
    // The match is on exact text: a stage function has to be written with this spacing and empty
    // parentheses to be found.
    const std::string signature = fmt::format("void {}()", function);
    const auto home = std::find_if(pieces.begin(), pieces.end(), [&](std::string_view piece) {
        return piece.find(signature) != std::string_view::npos;
    });
    // This return also covers an empty span, so setting the first element below is always in
    // range.
    if (home == pieces.end())
        return {};
    std::vector<bool> taken(pieces.size(), false);
    taken[0] = true;
    taken[std::size_t(home - pieces.begin())] = true;
    std::vector<std::vector<std::string>> declares;
    declares.reserve(pieces.size());
    for (const auto piece : pieces)
        declares.push_back(declared_names(piece));
    // Until nothing more is wanted: a piece is taken when a taken one uses a
    // name it declares.
    std::set<std::string, std::less<>> used;
    // Marks pieces whose words are already in the used set, so each piece is scanned at most once.
    std::vector<bool> read(pieces.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (taken[i] && !read[i]) {
                read[i] = true;
                used.merge(identifiers(pieces[i]));
            }
        }
        // Words of a piece taken here count from the next round on. If piece 3 uses a name from
        // piece 2, and that one a name from piece 1, the first round takes 2, the second takes 1
        // and the third adds nothing and ends the loop.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (taken[i])
                continue;
            const bool wanted =
                std::any_of(declares[i].begin(), declares[i].end(),
                            [&](const std::string& name) { return used.contains(name); });
            if (wanted) {
                taken[i] = true;
                grew = true;
            }
        }
    }
    // Collecting by index restores the text's order, whatever order the pieces were taken in; GLSL
    // needs a declaration before its use.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (taken[i])
            out.push_back(i);
    }
    return out;
}

}  // namespace quenlo::render::shaders
