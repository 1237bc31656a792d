/*
 * Merges up to two sources and the app's overrides into one effective boolean per setting.
 * Readings are cached: get() consults only the stored values, and reread() refreshes both sources
 * when either reports a change. Signals follow the effective value, not the raw one, so a change
 * hidden by a stronger source stays silent. The shared instance sits in a function-local static
 * that instance() fills on demand and install() swaps.
 */
#include "platform/appearance.hpp"

namespace quenlo::platform::appearance {

namespace {
std::unique_ptr<Desktop>& installed() {
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}

// Returns a reference into the reading, so one switch serves both Reading::get and the write in
// set_override.
std::optional<bool>& field(Reading& reading, Setting setting) {
    switch (setting) {
        case Setting::dark:
            return reading.dark;
        case Setting::increase_contrast:
            return reading.increase_contrast;
        case Setting::reduce_motion:
            break;
    }
    return reading.reduce_motion;
}

bool fallback_of(Setting) {
    // Light, normal contrast and full motion are what every desktop starts from.
    return false;
}
}  // namespace

std::optional<bool> Reading::get(Setting setting) const {
    // The cast only satisfies field's mutable parameter; the optional is copied out and nothing is
    // written.
    return field(const_cast<Reading&>(*this), setting);
}

std::optional<bool> dark_from_color_scheme(std::uint32_t value) {
    if (value == 1) {
        return true;
    }
    if (value == 2) {
        return false;
    }
    return std::nullopt;
}

std::optional<bool> from_preference(std::uint32_t value) {
    if (value == 1) {
        return true;
    }
    return std::nullopt;
}

bool resolve(std::optional<bool> override_value, std::optional<bool> portal,
             std::optional<bool> gsettings, bool fallback) {
    // Tests presence, not the value: an override of false beats a portal that says true.
    if (override_value) {
        return *override_value;
    }
    if (portal) {
        return *portal;
    }
    if (gsettings) {
        return *gsettings;
    }
    return fallback;
}

Desktop::Desktop(std::unique_ptr<Source> portal, std::unique_ptr<Source> gsettings)
    : portal_(std::move(portal)), gsettings_(std::move(gsettings)) {
    // The callbacks capture this, which holds because Desktop owns both sources.
    for (Source* source : {portal_.get(), gsettings_.get()}) {
        if (source != nullptr) {
            source->on_change = [this] { reread(); };
        }
    }
    if (portal_) {
        portal_reading_ = portal_->read();
    }
    if (gsettings_) {
        gsettings_reading_ = gsettings_->read();
    }
}

Desktop::~Desktop() = default;

Desktop& Desktop::instance() {
    auto& desktop = installed();
    if (!desktop) {
        desktop = std::make_unique<Desktop>(portal_source(), gsettings_source());
    }
    return *desktop;
}

void Desktop::install(std::unique_ptr<Desktop> desktop) {
    // Destroys the previous Desktop, so references from instance() must not be kept across this
    // call.
    installed() = std::move(desktop);
}

bool Desktop::get(Setting setting) const {
    return resolve(overrides_.get(setting), portal_reading_.get(setting),
                   gsettings_reading_.get(setting), fallback_of(setting));
}

std::optional<bool> Desktop::override_of(Setting setting) const {
    return overrides_.get(setting);
}

void Desktop::set_override(Setting setting, std::optional<bool> value) {
    const bool before = get(setting);
    field(overrides_, setting) = value;
    // The override is stored even when nothing is emitted: forcing dark on a desktop already dark
    // changes no effective value.
    if (get(setting) == before) {
        return;
    }
    if (setting == Setting::dark) {
        emit appearance_changed();
    } else {
        emit display_options_changed();
    }
}

void Desktop::reread() {
    const bool dark_before = dark();
    const bool contrast_before = increase_contrast();
    const bool motion_before = reduce_motion();
    if (portal_) {
        portal_reading_ = portal_->read();
    }
    if (gsettings_) {
        gsettings_reading_ = gsettings_->read();
    }
    // Emitted only after both readings are stored, so slots see the new state throughout.
    if (dark() != dark_before) {
        emit appearance_changed();
    }
    if (increase_contrast() != contrast_before || reduce_motion() != motion_before) {
        emit display_options_changed();
    }
}

}  // namespace quenlo::platform::appearance
