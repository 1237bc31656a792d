#pragma once
// The icons of the applications a share line names. An application is named
// by its desktop entry (an id such as "org.gnome.Nautilus", with or without
// ".desktop", or the entry file's path), by an icon file's path, or by an
// icon name of the desktop's theme. Each name is looked up once for the life
// of the program; a name without an icon is remembered as having none.

#include <QImage>
#include <optional>
#include <string_view>

namespace quenlo::ui::pocket::blocks {

// The application's icon, drawn 22 points square at twice the resolution.
[[nodiscard]] std::optional<QImage> app_icon(std::string_view app);

// The Icon key of a desktop entry's text ("Icon=..." in its main group).
[[nodiscard]] std::optional<std::string> entry_icon(std::string_view entry);

}  // namespace quenlo::ui::pocket::blocks
