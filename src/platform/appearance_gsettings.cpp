// GNOME's interface and accessibility settings through GIO.
// GIO comes first: its headers use the word Qt defines as "signals".
#include <gio/gio.h>

#include "platform/appearance.hpp"

namespace quenlo::platform::appearance {

namespace {

// g_settings_new aborts on a schema that is not installed, so every schema is
// looked up first and a missing one simply offers nothing.
GSettings* open_schema(const char* id, const char* key) {
    // Null when no compiled schemas are found at all.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return nullptr;
    }
    // TRUE also searches the parent sources, such as the system-wide directories. The lookup
    // returns a reference that is released below.
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, id, TRUE);
    if (schema == nullptr) {
        return nullptr;
    }
    GSettings* settings = nullptr;
    // Reading a key the schema lacks aborts just as a missing schema does, so the key is checked
    // before the settings object is made.
    if (g_settings_schema_has_key(schema, key)) {
        settings = g_settings_new_full(schema, nullptr, nullptr);
    }
    // The settings object holds its own reference to the schema, so this one can go on both paths.
    g_settings_schema_unref(schema);
    return settings;
}

// Either pointer may be null on its own; read() then leaves that setting empty for the next
// fallback to decide.
class GSettingsSource final : public Source {
  public:
    GSettingsSource()
        : interface_(open_schema("org.gnome.desktop.interface", "enable-animations")),
          a11y_(open_schema("org.gnome.desktop.a11y.interface", "high-contrast")) {
        if (interface_ != nullptr) {
            // The detail after "changed::" limits the signal to this one key.
            g_signal_connect(interface_, "changed::enable-animations",
                             G_CALLBACK(&GSettingsSource::changed), this);
        }
        if (a11y_ != nullptr) {
            g_signal_connect(a11y_, "changed::high-contrast", G_CALLBACK(&GSettingsSource::changed),
                             this);
        }
    }

    ~GSettingsSource() override {
        for (GSettings* settings : {interface_, a11y_}) {
            if (settings != nullptr) {
                // Disconnected before the unref, because someone else's reference could keep the
                // settings object alive and let it call into a destroyed source.
                g_signal_handlers_disconnect_by_data(settings, this);
                g_object_unref(settings);
            }
        }
    }

    [[nodiscard]] bool empty() const { return interface_ == nullptr && a11y_ == nullptr; }

    Reading read() const override {
        Reading reading;
        if (interface_ != nullptr) {
            // The key has the opposite sense: animations off (FALSE) gives reduce_motion true.
            // Animations on gives a definite false, not an empty value. Dark is never filled in
            // here.
            reading.reduce_motion =
                g_settings_get_boolean(interface_, "enable-animations") == FALSE;
        }
        if (a11y_ != nullptr) {
            reading.increase_contrast = g_settings_get_boolean(a11y_, "high-contrast") != FALSE;
        }
        return reading;
    }

  private:
    static void changed(GSettings*, gchar*, gpointer self) {
        auto* source = static_cast<GSettingsSource*>(self);
        // Empty until a Desktop takes the source and sets it.
        if (source->on_change) {
            source->on_change();
        }
    }

    GSettings* interface_;
    GSettings* a11y_;
};

}  // namespace

std::unique_ptr<Source> gsettings_source() {
    auto source = std::make_unique<GSettingsSource>();
    if (source->empty()) {
        return nullptr;
    }
    return source;
}

}  // namespace quenlo::platform::appearance
