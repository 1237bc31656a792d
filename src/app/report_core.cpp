// A problem-report request: the facts gathered afresh, the text composed and
// the sheet opened on the creature's screen, replacing any open one.

#include "app/core.hpp"
#include "app/report.hpp"
#include "base/install.hpp"
#include "base/log.hpp"
#include "base/report.hpp"
#include "base/safe_boot.hpp"

namespace quenlo::app::core {

namespace {

// Where the detail window stood when a report opened over it: the sheet
// takes the keyboard, which puts the window away, and closing the sheet
// goes back there. None when it stood elsewhere or was not shown.
std::optional<ui::detail::Place> place_under(const ui::detail::DetailWindow& detail, bool shown) {
    using ui::detail::Place;
    if (!shown || detail.closing() || detail.place() == Place::Welcome) {
        return std::nullopt;
    }
    if (detail.place() == Place::Conversation) {
        return Place::Conversation;
    }
    const auto page = detail.current_page();
    return page ? ui::detail::place_of(*page) : detail.place();
}

}  // namespace

quenlo::report::Facts Core::report_facts() const {
    std::vector<report::ModuleSections> sections;
    for (const host::Slot& slot : modules.slots) {
        sections.emplace_back(slot.module->id(), slot.module->settings(*texts.tr));
    }
    report::Services services = report::services(sections);

    quenlo::report::Facts facts;
    facts.version = std::string(log::version());
    facts.machine = log::Machine::here();
    facts.runs_from = std::string(report::runs_from(install::running().seat));
    facts.safe_boot = safe_boot::enabled(parts.environment);
    facts.choices = report::choices(settings.setup, i18n::code(texts.tr->lang()));
    facts.on = std::move(services.on);
    facts.off = std::move(services.off);
    if (const auto& crash = log::last_crash()) {
        facts.crash = crash->text;
    }
    if (const auto folder = log::current_dir()) {
        facts.log = log::tail(*folder, 60);
    }
    return facts;
}

void Core::open_report() {
    const std::string text = quenlo::report::compose(report_facts(), log::Who::here());
    std::optional<std::filesystem::path> file;
    if (const auto folder = log::current_dir()) {
        file = *folder / "quenlo.log";
    }
    std::unique_ptr<ui::report_sheet::ReportSheet> sheet =
        parts.report_sheet(report::words(*texts.tr), text, std::move(file));
    const auto [x, y] = point_over_creature();
    const auto [list, count] = displays();
    const auto home = ui::displays::home_of(*list, x, y);
    if (!sheet || !home) {
        return;
    }
    if (const auto under = place_under(*windows.detail, detail_shown())) {
        sheet->on_close([sender = channel.sender, place = *under] {
            sender.send(signals::Signal(signals::signal::OpenDetail{place}));
        });
    }
    windows.report_sheet.reset();
    windows.pocket->hide();
    expression.end();
    sheet->fit(home->visible.height);
    const auto [at_x, at_y] = report::sheet_at(home->visible, sheet->width(), sheet->height());
    sheet->place(at_x, at_y);
    sheet->show();
    windows.report_sheet = std::move(sheet);
}

}  // namespace quenlo::app::core
