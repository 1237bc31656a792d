#pragma once
// How the desktop wants things to look: dark or light, increased contrast,
// reduced motion. Read from the XDG desktop portal (org.freedesktop.appearance)
// and from GSettings (org.gnome.desktop.interface enable-animations,
// org.gnome.desktop.a11y.interface high-contrast); each setting falls back to
// its default when the desktop offers neither, and the app's own override wins
// over both. Main thread only. The portal is followed through its
// SettingChanged signal; GSettings' changes arrive through GLib's main
// context, which Qt's event loop runs on Linux. Tests install a Desktop made
// from fixed sources.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace quenlo::platform::appearance {

enum class Setting { dark, increase_contrast, reduce_motion };

// What one source says; a setting it does not offer stays empty.
struct Reading {
    std::optional<bool> dark;
    std::optional<bool> increase_contrast;
    std::optional<bool> reduce_motion;

    [[nodiscard]] std::optional<bool> get(Setting setting) const;
    bool operator==(const Reading&) const = default;
};

// The portal's "color-scheme": 1 prefers dark, 2 prefers light, 0 (no
// preference) and unknown numbers say nothing.
[[nodiscard]] std::optional<bool> dark_from_color_scheme(std::uint32_t value);
// The portal's "contrast" and "reduced-motion": 1 asks for it; 0 (no
// preference) says nothing, so that GSettings can still decide.
[[nodiscard]] std::optional<bool> from_preference(std::uint32_t value);

// The override when set, else the portal, else GSettings, else the default.
[[nodiscard]] bool resolve(std::optional<bool> override_value, std::optional<bool> portal,
                           std::optional<bool> gsettings, bool fallback);

// A source of readings that says when it changed (tests give fixed ones).
class Source {
  public:
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    virtual ~Source() = default;
    [[nodiscard]] virtual Reading read() const = 0;
    // Called on the main thread whenever the reading may have changed.
    std::function<void()> on_change;
};

// The portal through the session bus; empty without a bus or a portal.
std::unique_ptr<Source> portal_source();
// GSettings; empty where the schemas are not installed.
std::unique_ptr<Source> gsettings_source();

// The merged settings of the desktop, with the app's overrides.
class Desktop : public QObject {
    Q_OBJECT
  public:
    // Takes the two sources (either may be null).
    Desktop(std::unique_ptr<Source> portal, std::unique_ptr<Source> gsettings);
    ~Desktop() override;

    // The one instance of the program, made on first use from the live sources.
    static Desktop& instance();
    // Replaces the instance (tests); null goes back to the live sources.
    static void install(std::unique_ptr<Desktop> desktop);

    [[nodiscard]] bool get(Setting setting) const;
    [[nodiscard]] bool dark() const { return get(Setting::dark); }
    [[nodiscard]] bool increase_contrast() const { return get(Setting::increase_contrast); }
    [[nodiscard]] bool reduce_motion() const { return get(Setting::reduce_motion); }

    void set_override(Setting setting, std::optional<bool> value);
    [[nodiscard]] std::optional<bool> override_of(Setting setting) const;

  signals:
    // The appearance (dark or light) changed.
    void appearance_changed();
    // Reduced motion or increased contrast changed.
    void display_options_changed();

  private:
    void reread();

    std::unique_ptr<Source> portal_;
    std::unique_ptr<Source> gsettings_;
    Reading portal_reading_;
    Reading gsettings_reading_;
    Reading overrides_;
};

}  // namespace quenlo::platform::appearance
