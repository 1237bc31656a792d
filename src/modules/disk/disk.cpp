#include "modules/disk/disk.hpp"

namespace quenlo::modules::disk {

namespace {
constexpr i18n::Pair en[] = {{"disk.title", "Disk space"}};
constexpr i18n::Pair fr[] = {{"disk.title", "Espace disque"}};
}  // namespace

Disk::Disk() : StandIn("disk", "disk.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::disk
