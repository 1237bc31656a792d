/*
 * Chooses where a report goes, writes it under a dated name that is still free, and shortens a
 * folder's path for display. Failures come back as text in the result instead of a file.
 */
#include "ui/surroundings/report_sheet/save.hpp"

#include <fmt/format.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <system_error>

#include "base/daytime.hpp"
#include "base/files.hpp"

namespace quenlo::ui::report_sheet {

namespace fs = std::filesystem;

namespace {

fs::path path_of(const QString& folder) {
    return fs::path(QFile::encodeName(folder).toStdString());
}

}  // namespace

fs::path report_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With an error code a folder that can't be examined counts as missing and the home folder is
    // used; nothing is thrown.
    std::error_code error;
    if (!documents.isEmpty() && fs::is_directory(path_of(documents), error))
        return path_of(documents);
    return path_of(QDir::homePath());
}

std::expected<fs::path, std::string> save_report(const std::string& text, const fs::path& folder,
                                                 std::uint64_t unix_secs) {
    const auto local = daytime::local_time(unix_secs);
    if (!local)
        return std::unexpected(std::string("no local time"));
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    const std::string stem = fmt::format("quenlo-report-{:04}-{:02}-{:02}-{:02}{:02}{:02}",
                                         local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                                         local->tm_hour, local->tm_min, local->tm_sec);
    fs::path file = folder / (stem + ".txt");
    std::error_code error;
    // The link itself is examined, not its target, so a dangling link also counts as a taken name.
    // The plain name and then "-2" to "-99" are tried, 99 names in all.
    for (int n = 2; fs::exists(fs::symlink_status(file, error)); ++n) {
        if (n > 99)
            return std::unexpected(std::string("no free name"));
        file = folder / fmt::format("{}-{}.txt", stem, n);
    }
    if (auto written =
            base::write_file(file, text, base::Access::Private, ".tmp", base::Links::Refuse);
        !written)
        return std::unexpected(std::move(written.error()));
    return file;
}

std::string folder_name(const fs::path& folder, const fs::path& home) {
    // Without a trailing "/", which names the same folder.
    const auto bare = [](const fs::path& p) {
        std::string text = p.lexically_normal().string();
        // The length check keeps "/" itself from becoming empty.
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return fs::path(text);
    };
    const fs::path shown = bare(folder);
    if (shown == bare(home))
        return "~";
    // With home "/home/me", "/home/me/Documents/" gives "Documents", while "/home/me/a/b" is not
    // directly inside it and keeps its whole path.
    if (shown.parent_path() == bare(home))
        return shown.filename().string();
    return shown.string();
}

}  // namespace quenlo::ui::report_sheet
