#include "modules/note/note.hpp"

namespace quenlo::modules::note {

namespace {
constexpr i18n::Pair en[] = {{"note.title", "Note"}};
constexpr i18n::Pair fr[] = {{"note.title", "Note"}};
}  // namespace

Note::Note() : StandIn("note", "note.title", i18n::Strings{en, fr}) {}

}  // namespace quenlo::modules::note
