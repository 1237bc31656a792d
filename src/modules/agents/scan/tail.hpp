#pragma once
// Reading a growing log file a little at a time: each look reads only the
// bytes written since the last one. The cursor remembers how far the file
// was read, its size, its change time and its inode; a line not finished
// yet (a writer in the middle of it) is kept until its end arrives. A file
// that shrank or was replaced by another is read again from its start.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quenlo::modules::agents::scan {

// The longest line kept while waiting for its end; a longer one is skipped.
inline constexpr std::size_t max_line = 64u << 20;

struct Cursor {
    std::uint64_t offset = 0;  // bytes read
    std::uint64_t size = 0;    // the size when last looked at
    std::int64_t mtime_ns = 0;
    std::uint64_t inode = 0;
    std::string partial;    // the start of a line whose end has not come yet
    bool skipping = false;  // inside a line longer than `max_line`
};

enum class Look : std::uint8_t {
    Same,       // nothing new
    Grown,      // new bytes were read
    Restarted,  // the file shrank or is another one: read from its start
    Gone,       // the file is not there (or cannot be read)
};

// What a reader is told while it reads.
struct Reading {
    std::function<void(std::string_view)> line;  // each whole line, without its line feed
    std::function<void()> restarted;             // before a file is read again from its start
};

// Reads what was added since `cursor` and hands each whole line over (a
// carriage return before the line feed is dropped). Adds the bytes read to
// `read_bytes`.
Look read_new(const std::filesystem::path& path, Cursor& cursor, const Reading& reading,
              std::uint64_t& read_bytes);

// Marks the file as read to its end without reading it (for old files
// whose contents cannot matter any more). Gives false when it is not there.
bool skip_to_end(const std::filesystem::path& path, Cursor& cursor);

}  // namespace quenlo::modules::agents::scan
