#pragma once
// The program's application id, the one name the desktop knows it by: its
// desktop entry's file name (without ".desktop"), its metainfo's id, its
// icon's name, its well-known name on the session bus and what Qt reports as
// the desktop file name. The program's own files keep the name "quenlo"
// (support folder, logs, settings, keyring items): a user's files are found
// whatever the id is.

#include <string_view>

namespace quenlo {

inline constexpr std::string_view APP_ID = "io.github.quenlo.Quenlo";

}  // namespace quenlo
