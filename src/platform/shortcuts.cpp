// GIO comes first: its headers use the word Qt defines as "signals".
#include "platform/shortcuts.hpp"

#include <gio/gio.h>

#include <array>
#include <string_view>

namespace quenlo::platform::shortcuts {

namespace {

constexpr std::array<const char*, 5> SCHEMAS = {
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings",
    "org.gnome.shell.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
};
constexpr const char* MEDIA_KEYS = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char* CUSTOM = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";

void keep(std::vector<std::string>& out, const char* accelerator) {
    const std::string_view text = accelerator != nullptr ? accelerator : "";
    if (!text.empty() && text != "disabled") {
        out.emplace_back(text);
    }
}

// Each string and list of strings the settings hold (the bindings).
void read_all(GSettings* settings, GSettingsSchema* schema, std::vector<std::string>& out) {
    gchar** keys = g_settings_schema_list_keys(schema);
    for (gchar** key = keys; key != nullptr && *key != nullptr; ++key) {
        GVariant* value = g_settings_get_value(settings, *key);
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
            gsize n = 0;
            const gchar** items = g_variant_get_strv(value, &n);
            for (gsize i = 0; i < n; ++i) {
                keep(out, items[i]);
            }
            g_free(items);
        } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
            keep(out, g_variant_get_string(value, nullptr));
        }
        g_variant_unref(value);
    }
    g_strfreev(keys);
}

// A settings path as GSettings takes it: "/", then segments each ending in "/".
bool valid_path(std::string_view path) {
    return path.size() >= 2 && path.front() == '/' && path.back() == '/' &&
           path.find("//") == std::string_view::npos;
}

// g_settings_new aborts on a schema that is not installed: each is looked up first.
GSettingsSchema* schema_of(const char* id) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    return source != nullptr ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
}

}  // namespace

std::vector<std::string> bound() {
    std::vector<std::string> out;
    for (const char* id : SCHEMAS) {
        GSettingsSchema* schema = schema_of(id);
        if (schema == nullptr) {
            continue;
        }
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        read_all(settings, schema, out);
        if (std::string_view(id) == MEDIA_KEYS &&
            g_settings_schema_has_key(schema, "custom-keybindings")) {
            // The user's own shortcuts live at paths the list names.
            GSettingsSchema* custom = schema_of(CUSTOM);
            if (custom != nullptr && g_settings_schema_has_key(custom, "binding")) {
                gchar** paths = g_settings_get_strv(settings, "custom-keybindings");
                for (gchar** path = paths; path != nullptr && *path != nullptr; ++path) {
                    if (!valid_path(*path)) {
                        continue;
                    }
                    GSettings* one = g_settings_new_full(custom, nullptr, *path);
                    gchar* binding = g_settings_get_string(one, "binding");
                    keep(out, binding);
                    g_free(binding);
                    g_object_unref(one);
                }
                g_strfreev(paths);
            }
            if (custom != nullptr) {
                g_settings_schema_unref(custom);
            }
        }
        g_object_unref(settings);
        g_settings_schema_unref(schema);
    }
    return out;
}

}  // namespace quenlo::platform::shortcuts
