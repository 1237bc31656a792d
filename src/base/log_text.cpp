// The texts of the log: time stamps, the computer's line, scrubbing and the
// crash record.

#include <sys/utsname.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <chrono>
#include <cstdlib>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/text.hpp"

namespace quenlo::log {

namespace {

// Unset and invalid UTF-8 both give an empty string, which `scrub_home` and `scrub_user` take as
// nothing to look for.
std::string env_text(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !base::valid_utf8(value))
        return {};
    return value;
}

// The code point at `at` and its length in bytes; an invalid byte is U+FFFD of length 1.
struct Cp {
    UChar32 c;
    std::size_t size;
};

// `at` must lie inside `text`. After a malformed sequence only one byte is skipped, whatever
// U8_NEXT consumed, so the bytes after it are examined again. A U+FFFD really present in the text
// has length 3, which is how `lossy_utf8` tells the two apart.
Cp cp_at(std::string_view text, std::size_t at) {
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<std::int32_t>(text.size()), c);
    if (c < 0)
        return {0xFFFD, 1};
    return {c, static_cast<std::size_t>(i) - at};
}

// The code point that ends text[0, at), or -1 at the start.
UChar32 cp_before(std::string_view text, std::size_t at) {
    if (at == 0)
        return -1;
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_PREV(text.data(), 0, i, c);
    return c < 0 ? 0xFFFD : c;
}

// The -1 that `cp_before` gives at the start of the text is neither, so the start counts as a word
// boundary.
bool letter_or_digit(UChar32 c) {
    return c >= 0 && (u_isalpha(c) || u_isdigit(c));
}

// Counts code points, with each invalid byte counting as one, so the result can be smaller than
// the size in bytes.
std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += cp_at(text, i).size)
        ++count;
    return count;
}

// The first `n` characters of `text`.
std::string_view first_chars(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    for (; i < text.size() && n > 0; --n)
        i += cp_at(text, i).size;
    return text.substr(0, i);
}

// Ends the name of a user's folder: white space, a quote, ")", ",", "/", ":" or "`".
bool ends_user_name(UChar32 c) {
    return u_isUWhiteSpace(c) || c == '"' || c == '\'' || c == ')' || c == ',' || c == '/' ||
           c == ':' || c == '`';
}

// Ends a volume name; spaces belong to it.
bool ends_volume_name(UChar32 c) {
    return c == '"' || c == '/' || c == '`' || c == '\n';
}

// Where a path may start: the text's start, or after something that is not
// part of a path component (so "/mnt/home/bob" is not "/home/bob").
bool path_may_start_after(UChar32 c) {
    return c < 0 || !(letter_or_digit(c) || c == '/' || c == '.' || c == '_' || c == '-' ||
                      c == '~' || c == '+' || c == '@' || c == '%');
}

// The end of the run of characters from `from` that `ends` does not stop.
template <class Ends>
std::size_t run_end(std::string_view text, std::size_t from, Ends ends) {
    std::size_t i = from;
    while (i < text.size()) {
        const Cp cp = cp_at(text, i);
        if (ends(cp.c))
            break;
        i += cp.size;
    }
    return i;
}

// Replaces the home folder where it stands as whole components.
std::string scrub_home(std::string_view text, std::string_view home) {
    while (home.size() > 1 && home.back() == '/')
        home.remove_suffix(1);
    // An empty home would match at every position without moving `from` on, and the loop would
    // never end. A home of "/" would match the slashes of any path.
    if (home.size() < 2)
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(home, from);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = at + home.size();
        // With home "/home/ann", "/home/ann/x" becomes "~/x". "/home/anna/x" stays because an "a"
        // follows the match, and "/mnt/home/ann" stays because a "t" precedes it.
        const bool whole = path_may_start_after(cp_before(text, at)) &&
                           (end == text.size() || ends_user_name(cp_at(text, end).c));
        out.append(text.substr(from, at - from));
        out.append(whole ? std::string_view("~") : home);
        from = end;
    }
    out.append(text.substr(from));
    return out;
}

// Every `lead` followed by a name (up to `ends`) becomes `becomes`; with
// `then_volume`, the name is a user's and the volume name after its "/" goes too.
template <class Ends>
std::string scrub_folder(std::string_view text, std::string_view lead, std::string_view becomes,
                         Ends ends, bool then_volume) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(lead, from);
        if (at == std::string_view::npos)
            break;
        out.append(text.substr(from, at - from));
        // A lead in the middle of a longer path is copied as it stands, and the search goes on
        // behind it.
        if (!path_may_start_after(cp_before(text, at))) {
            out.append(lead);
            from = at + lead.size();
            continue;
        }
        // For "/run/media/ann/My Disk/a.txt" the first run ends at the slash after "ann" and the
        // second at the slash after "My Disk". The output is "/run/media/…/a.txt": the slash that
        // ends the volume name is kept, as `from` points at it.
        std::size_t end = run_end(text, at + lead.size(), ends);
        if (then_volume && end < text.size() && text[end] == '/') {
            end = run_end(text, end + 1, ends_volume_name);
        }
        out.append(becomes);
        from = end;
    }
    out.append(text.substr(from));
    return out;
}

bool email_char(UChar32 c) {
    return letter_or_digit(c) || c == '%' || c == '+' || c == '-' || c == '.' || c == '_';
}

// Looks for each "@" and widens the match from there, backwards over the local part and forwards
// over the domain. Text is copied to `out` only when an address is found or at the end, so a
// rejected "@" costs nothing but a step.
std::string scrub_emails(std::string_view text) {
    std::string out;
    std::size_t copied = 0;  // text[0, copied) is in `out`
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '@') {
            i += cp_at(text, i).size;
            continue;
        }
        std::size_t local = i;
        // Stopping at `copied` keeps the walk out of text that an earlier address has already used
        // up.
        while (local > copied) {
            const UChar32 c = cp_before(text, local);
            if (!email_char(c))
                break;
            // The length computed from the code point is right here because `email_char` refuses
            // U+FFFD, so an invalid byte, whose real length is 1, has already ended the loop.
            local -= static_cast<std::size_t>(U8_LENGTH(c));
        }
        const std::size_t domain_end =
            run_end(text, i + 1, [](UChar32 c) { return !email_char(c); });
        std::string_view domain = text.substr(i + 1, domain_end - i - 1);
        while (!domain.empty() && domain.back() == '.')
            domain.remove_suffix(1);
        if (local < i && domain.find('.') != std::string_view::npos) {
            out.append(text.substr(copied, local - copied));
            out.append("<email>");
            copied = domain_end;
            i = domain_end;
        } else {
            i += 1;
        }
    }
    out.append(text.substr(copied));
    return out;
}

std::string scrub_user(std::string_view text, std::string_view user) {
    // A name this short would also match many ordinary words and abbreviations.
    if (char_count(user) < 3)
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    std::size_t search = 0;
    for (;;) {
        const auto at = text.find(user, search);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = at + user.size();
        // The name must stand free of letters and digits: "ann" is replaced in "ann_old" but not
        // in "planning".
        const bool alone = !letter_or_digit(cp_before(text, at)) &&
                           (end == text.size() || !letter_or_digit(cp_at(text, end).c));
        if (alone) {
            out.append(text.substr(from, at - from));
            out.append("<user>");
            from = end;
            search = end;
        } else {
            // Only `search` moves, by one whole character, so an overlapping match is still found.
            // `from` stays, which leaves the skipped text to be copied later.
            search = at + cp_at(text, at).size;
        }
    }
    out.append(text.substr(from));
    return out;
}

// Trailing white space of a line.
std::string_view trim_end(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' ||
                             line.back() == '\n' || line.back() == '\v' || line.back() == '\f')) {
        line.remove_suffix(1);
    }
    return line;
}

std::string read_small(const std::filesystem::path& path) {
    auto text = base::read_file(path, 64 * 1024);
    return text ? *text : std::string();
}

// Chosen at compile time, so it names what the program was built for, not the kernel it runs on: a
// 32-bit x86 build on a 64-bit kernel still says "i686".
std::string_view built_arch() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i686";
#elif defined(__arm__)
    return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
    return "riscv64";
#else
    return "";
#endif
}

}  // namespace

std::string_view version() {
    return QUENLO_VERSION;
}

std::string lossy_utf8(std::string_view bytes) {
    if (base::valid_utf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Cp cp = cp_at(bytes, i);
        // Size 1 marks a bad byte, which is replaced by the three bytes of U+FFFD; everything else
        // is copied unchanged.
        if (cp.c == 0xFFFD && cp.size == 1) {
            out.append("\xEF\xBF\xBD");
        } else {
            out.append(bytes.substr(i, cp.size));
        }
        i += cp.size;
    }
    return out;
}

Who Who::here() {
    return Who{env_text("HOME"), env_text("USER")};
}

// Goes through the lines until the first PRETTY_NAME and returns its value without the surrounding
// quotes. An empty result means that there is no such line or that its value is empty.
std::string pretty_name(std::string_view os_release) {
    while (!os_release.empty()) {
        const auto newline = os_release.find('\n');
        std::string_view line = base::trim(os_release.substr(0, newline));
        os_release =
            newline == std::string_view::npos ? std::string_view() : os_release.substr(newline + 1);
        if (!line.starts_with("PRETTY_NAME="))
            continue;
        std::string_view value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A backslash is dropped and the character after it kept literally, so \" gives a
            // plain quote. A backslash at the very end has nothing to escape and is kept.
            if (value[i] == '\\' && i + 1 < value.size())
                ++i;
            out.push_back(value[i]);
        }
        return out;
    }
    return {};
}

// `root` goes before every file path, but `uname` describes the running kernel whatever `root` is.
// A fact that can't be read or isn't valid UTF-8 is left empty, and `line` shows it as "?".
Machine Machine::read_under(const std::filesystem::path& root) {
    Machine machine;
    std::string os = read_small(root / "etc/os-release");
    if (os.empty())
        os = read_small(root / "usr/lib/os-release");
    machine.product = base::valid_utf8(os) ? pretty_name(os) : std::string();
    const std::string product = read_small(root / "sys/class/dmi/id/product_name");
    machine.model = base::valid_utf8(product) ? std::string(base::trim(product)) : std::string();
    struct utsname names {};
    if (::uname(&names) == 0 && base::valid_utf8(names.release))
        machine.build = names.release;
    machine.arch = std::string(built_arch());
    return machine;
}

Machine Machine::here() {
    return read_under("/");
}

std::string Machine::line() const {
    auto or_unknown = [](const std::string& fact) -> std::string_view {
        return fact.empty() ? std::string_view("?") : std::string_view(fact);
    };
    return fmt::format("{} ({}), {}, {}", or_unknown(product), or_unknown(build), or_unknown(model),
                       or_unknown(arch));
}

// Gives UTC. Times before 1970 are shown as its first second, which also keeps the divisions below
// free of negative operands.
std::string stamp(std::int64_t secs) {
    if (secs < 0)
        secs = 0;
    const std::int64_t days = secs / 86400;
    const std::int64_t rest = secs % 86400;
    // Civil date from days since 1970-01-01, proleptic Gregorian calendar.
    const std::int64_t z = days + 719468;
    // Years are counted from 1 March, so a leap day is the last day of its year, and 146097 days
    // make one 400-year era. For day 11016, z is 730484, era 4, doe 146096, yoe 399 and doy 365.
    // Then mp is 11, which gives day 29, month 2 and year 399 + 1600 + 1: 2000-02-29.
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", year, month, day, rest / 3600,
                       rest % 3600 / 60, rest % 60);
}

std::string now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return stamp(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

std::string scrub(std::string_view text, const Who& who) {
    std::string out = scrub_home(text, who.home);
    out = scrub_folder(out, "/home/", "~", ends_user_name, false);
    out = scrub_folder(out, "/run/media/", "/run/media/…", ends_user_name, true);
    out = scrub_folder(out, "/media/", "/media/…", ends_user_name, true);
    out = scrub_emails(out);
    return scrub_user(out, who.user);
}

// Keeps the quote marks but decides by kind what may stay between them. Double quotes keep only
// empty text and text starting with "/" or "~"; backquotes keep up to 24 characters. The other
// kind of mark inside an open pair is ordinary content.
std::string unquote(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char open = 0;
    std::size_t held_from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (open == 0) {
            out.push_back(c);
            if (c == '"' || c == '`') {
                open = c;
                held_from = i + 1;
            }
            continue;
        }
        if (c != open)
            continue;
        const std::string_view held = text.substr(held_from, i - held_from);
        if (open == '"') {
            if (held.empty() || held.front() == '/' || held.front() == '~') {
                out.append(held);
            } else {
                out.append("…");
            }
        } else {
            out.append(char_count(held) <= 24 ? held : std::string_view("…"));
        }
        out.push_back(c);
        open = 0;
    }
    // The text after an unclosed mark was never copied, so the ellipsis stands for all of it.
    if (open != 0)
        out.append("…");
    return out;
}

// Puts the message on one line, which keeps it within its single entry in the crash record, then
// cuts out quoted content and limits the length.
std::string hush(std::string_view message) {
    std::string text;
    bool space = false;
    for (std::size_t i = 0; i < message.size();) {
        const Cp cp = cp_at(message, i);
        if (u_isUWhiteSpace(cp.c)) {
            space = true;
        } else {
            // A space is written only once a further character follows, so none is left at either
            // end.
            if (space && !text.empty())
                text.push_back(' ');
            space = false;
            text.append(message.substr(i, cp.size));
        }
        i += cp.size;
    }
    // Must come before `unquote`, which would let a short backquoted text through. "index 9 of
    // `abc`" becomes "index 9 (text left out)", and all that followed the marker is gone.
    for (std::string_view marker : {" of `", " slicing `"}) {
        if (const auto at = text.find(marker); at != std::string::npos) {
            text.resize(at);
            text.append(" (text left out)");
        }
    }
    text = unquote(text);
    // Counted in characters, so the cut can't split one; the ellipsis comes on top of the 200.
    if (char_count(text) > 200) {
        text = std::string(first_chars(text, 200));
        text.append("…");
    }
    return text;
}

std::string crash_text(std::string_view time, const Machine& machine, const Failure& failure,
                       const Who& who) {
    std::string text = fmt::format("{} crash  Quenlo {}, {}\n", time, version(), machine.line());
    text += fmt::format("  thread: {}\n", failure.thread.empty() ? "unnamed" : failure.thread);
    text += fmt::format("  at: {}:{}\n", failure.file, failure.line);
    text += fmt::format("  message: {}\n", hush(failure.message));
    constexpr std::size_t kMaxLines = 60;
    std::size_t lines = 0;
    std::string_view rest = failure.backtrace;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        const std::string_view line = trim_end(rest.substr(0, newline));
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        // Lines beyond the limit are still counted, so that the closing note can give their
        // number: 75 lines print 60 and "(15 more lines)".
        if (lines < kMaxLines) {
            text += fmt::format("  {}\n", line);
        }
        ++lines;
    }
    if (lines > kMaxLines)
        text += fmt::format("  ({} more lines)\n", lines - kMaxLines);
    // Scrubbing the finished text covers the thread name, source path and backtrace as well as the
    // message.
    return scrub(text, who);
}

}  // namespace quenlo::log
