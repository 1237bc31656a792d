#include "modules/clipboard/clipboard.hpp"

namespace quenlo::modules::clipboard {

namespace {
constexpr i18n::Pair en[] = {{"clipboard.title", "Clipboard history"}};
constexpr i18n::Pair fr[] = {{"clipboard.title", "Historique du presse-papiers"}};
}  // namespace

Clipboard::Clipboard() : StandIn("clipboard", "clipboard.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::clipboard
