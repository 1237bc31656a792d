// Placeholder kinds while they are being made.
#include "kinds/kinds.hpp"

namespace quenlo::maker {

Kind make_caillou() { return make_jelly(); }
Kind make_tiggy() { return make_jelly(); }
Kind make_melow() { return make_jelly(); }
Kind make_sprig() { return make_jelly(); }
std::vector<std::pair<std::string, Prop>> props_of(std::string_view) { return {}; }

}  // namespace quenlo::maker
