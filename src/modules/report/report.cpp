#include "modules/report/report.hpp"

namespace quenlo::modules::report {

namespace {
constexpr i18n::Pair en[] = {{"report.title", "Report a problem"}};
constexpr i18n::Pair fr[] = {{"report.title", "Signaler un problème"}};
}  // namespace

Report::Report(bool fresh_crash)
    : StandIn("report", "report.title", i18n::Strings{en, fr}), fresh_crash_(fresh_crash) {}

}  // namespace quenlo::modules::report
