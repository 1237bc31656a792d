#include "base/leftovers.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "base/files.hpp"

namespace quenlo::base {

namespace {

// The letters mkostemps puts in place of "XXXXXX".
bool random_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr std::size_t RANDOM_LETTERS = 6;

struct CloseDir {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool leftover_name(std::string_view name) {
    for (const std::string_view suffix : LEFTOVER_SUFFIXES) {
        if (!name.starts_with('.') || !name.ends_with(suffix))
            continue;
        std::string_view rest = name.substr(1, name.size() - 1 - suffix.size());
        // "{file}-XXXXXX", with a file name of at least one byte.
        if (rest.size() < RANDOM_LETTERS + 2)
            continue;
        const std::string_view letters = rest.substr(rest.size() - RANDOM_LETTERS);
        if (rest[rest.size() - RANDOM_LETTERS - 1] != '-')
            continue;
        bool random = true;
        for (const char c : letters)
            random = random && random_letter(c);
        if (random)
            return true;
    }
    return false;
}

std::expected<Cleared, std::string> clear_leftovers(const std::filesystem::path& folder) {
    Cleared cleared;
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0) {
        if (errno == ENOENT)
            return cleared;
        return std::unexpected(reason_of_errno(errno));
    }
    // The listing reads its own descriptor; the look and the removal go
    // through `dir`, so both name entries of the one folder opened.
    const int listed = ::fcntl(dir.fd, F_DUPFD_CLOEXEC, 0);
    if (listed < 0)
        return std::unexpected(reason_of_errno(errno));
    std::unique_ptr<DIR, CloseDir> entries(::fdopendir(listed));
    if (!entries) {
        const int saved = errno;
        ::close(listed);
        return std::unexpected(reason_of_errno(saved));
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (leftover_name(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(dir.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // gone meanwhile
        if (!S_ISREG(info.st_mode))
            continue;  // a link, a folder, a pipe: not ours to remove
        // Should the entry be swapped for a link or a folder since the look,
        // unlinkat removes the link itself or refuses the folder: nothing
        // beyond the entry is ever touched.
        if (::unlinkat(dir.fd, name.c_str(), 0) == 0)
            cleared.removed.push_back(name);
        else if (errno != ENOENT)
            cleared.troubles.push_back(name + ": " + reason_of_errno(errno));
    }
    return cleared;
}

}  // namespace quenlo::base
