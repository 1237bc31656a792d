// Put before every source of a target that takes a Qt set of headers but
// builds without a precompiled header (QUENLO_PCH off): Qt's macros first,
// then "slots" dropped, so that its sources see what they see after the
// precompiled header.
#include <QtCore/qtmetamacros.h>

#include <quenlo_pch_after_qt.hpp>
