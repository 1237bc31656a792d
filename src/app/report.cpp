/*
 * These helpers turn values handed in by the caller into what the report and its sheet show, and
 * keep nothing between calls. Core::report_facts puts the choices, services and place of running
 * into the report's text. Core::open_report takes the sheet's words, then asks for its corner once
 * the sheet is fitted, since that needs the final size.
 */
#include "app/report.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/tick.hpp"
#include "base/render_quality.hpp"

namespace quenlo::app::report {

std::string_view contact() {
    return QUENLO_REPORT_ADDRESS;
}

ui::report_sheet::Words words(const i18n::Tr& tr, std::string_view address) {
    const auto get = [&tr](std::string_view key) { return std::string(tr.get(key)); };
    ui::report_sheet::Words w;
    w.title = get("report.sheet_title");
    w.intro = get("report.sheet_intro");
    w.none = get("report.sheet_none");
    // The save texts are set in this branch alone; with an address they keep their defaults.
    if (address.empty()) {
        w.to = tr.with("report.sheet_keep");
        w.save = get("report.save");
        w.saved = get("report.saved");
        w.save_failed = get("report.save_failed");
    } else {
        w.to = tr.with("report.sheet_to", {{"address", address}});
    }
    w.copy = get("report.copy");
    w.copied = get("report.copied");
    w.show_log = get("report.show_log");
    w.close = get("report.close");
    w.text_label = get("report.text_label");
    w.unshown = get("report.unshown");
    return w;
}

std::vector<std::pair<std::string, std::string>> choices(const module::Setup& setup,
                                                         std::string_view lang) {
    const auto yes_no = [](bool on) { return std::string(on ? "yes" : "no"); };
    // Labels and yes/no stay English whatever `lang` is; a scale of 1.5 reads "1.50".
    return {
        {"Kind", std::string(setup.kind)},
        {"Language", std::string(lang)},
        {"Quality", std::string(render::code(setup.quality))},
        {"Size", fmt::format("{:.2f}", setup.scale)},
        {"Hidden from captures", yes_no(setup.shielded)},
        {"Menu bar icon", yes_no(setup.menu_bar)},
    };
}

Services services(std::span<const ModuleSections> modules) {
    Services out;
    for (const auto& [id, sections] : modules) {
        bool any = false;
        bool on = false;
        for (const module::ui::Section& section : sections) {
            // Each section is asked by itself, so a later switch that is on still counts after one
            // that is off.
            if (const auto found = tick::switch_of(std::span(&section, 1))) {
                any = true;
                on = on || found->on;
            }
        }
        if (any) {
            (on ? out.on : out.off).emplace_back(id);
        }
    }
    return out;
}

std::string_view runs_from(install::Seat seat) {
    switch (seat) {
        case install::Seat::NoBundle:
            return "the checkout";
        case install::Seat::InApplications:
            return "Applications";
        case install::Seat::DiskImage:
            return "its disk image";
        case install::Seat::Translocated:
            return "a translocated copy";
        case install::Seat::Elsewhere:
            break;
    }
    return "a folder that is not Applications";
}

std::pair<double, double> sheet_at(const ui::displays::Rect& visible, double width, double height) {
    // A sheet wider than the frame keeps its left edge visible and overflows on the right.
    double x = std::max(visible.x + (visible.width - width) / 2.0, visible.x);
    double y = visible.y + 0.55 * visible.height - height / 2.0;
    // The lower bound is applied last, so a sheet too tall overflows at the top. In a frame from 0
    // to 1000, a height of 950 gives 75, lowered to 50; 1200 gives -200, raised to 0.
    y = std::max(std::min(y, visible.top() - height), visible.y);
    return {std::round(x), std::round(y)};
}

}  // namespace quenlo::app::report
