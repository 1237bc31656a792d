// Where this computer is set to be: the system's time zone and the region
// of its locale, named in English, for the data of a question.

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

#include "modules/brain/brain.hpp"

namespace quenlo::modules::brain {

std::string computer_place() {
    std::string zone;
    if (std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createDefault()); tz) {
        icu::UnicodeString id;
        tz->getID(id);
        id.toUTF8String(zone);
        // ICU's name for a zone it could not work out.
        if (zone == "Etc/Unknown")
            zone.clear();
    }
    std::string region;
    const char* country = icu::Locale::getDefault().getCountry();
    if (country != nullptr && *country != '\0') {
        icu::UnicodeString name;
        icu::Locale("", country).getDisplayCountry(icu::Locale("en", "US"), name);
        name.toUTF8String(region);
        if (region.empty())
            region = country;
    }
    return prompt::place_words(zone, region);
}

}  // namespace quenlo::modules::brain
