#pragma once
// The problem-report sheet: a floating key panel that shows the report for
// the user to read and copy (and to save, when the build names no address
// to send it to), with a button that shows the log file. The app core makes
// it, places it on the creature's screen and keeps it until the next report
// replaces it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/displays.hpp"

namespace quenlo::ui::report_sheet {

// The sheet's texts, in this order.
struct Words {
    std::string title;
    std::string intro;
    std::string none;
    std::string to;
    std::string copy;
    std::string copied;
    std::string show_log;
    std::string close;
    std::string text_label;
    std::string unshown;  // the log button's word when no file manager showed the log
    // The save button's title; empty: the sheet offers no save (it names an
    // address to send the report to).
    std::string save;
    std::string saved;  // its word once saved, with "{folder}"
    std::string save_failed;
    friend bool operator==(const Words&, const Words&) = default;
};

class ReportSheet {
  public:
    ReportSheet() = default;
    ReportSheet(const ReportSheet&) = delete;
    ReportSheet& operator=(const ReportSheet&) = delete;
    virtual ~ReportSheet() = default;  // orders the sheet out

    // The sheet's size in points.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Keeps its height within `most_height` points where it can (its report
    // scrolls in a shorter box), for a screen shorter than the sheet.
    virtual void fit(double most_height) { (void)most_height; }
    // Moves its bottom-left corner to a screen point.
    virtual void place(double x, double y) = 0;
    // Makes it the key window in front of every other, even while another
    // program is active.
    virtual void show() = 0;
    // Run when the user closes it (its button, Escape), not when a new
    // report replaces it.
    virtual void on_close(std::function<void()> closed) { (void)closed; }
};

// Builds a sheet without showing it; `log` is the log file to show (its
// button is disabled without one).
using Maker = std::function<std::unique_ptr<ReportSheet>(Words words, std::string text,
                                                         std::optional<std::filesystem::path> log)>;

}  // namespace quenlo::ui::report_sheet
