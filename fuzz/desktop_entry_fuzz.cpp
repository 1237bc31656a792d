// Desktop entries and control groups, which any program of the user can
// write: any text reads as an entry's fields, an Exec line gives a program's
// bare file name, and a control group gives an app id or none, without a crash.

#include "platform/desktop_entries.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::platform::desktop_entries;
    const std::string_view text = quenlo::fuzz::text_of(data, size);
    const Fields fields = parse(text, "fr");
    for (const std::string& exec : {fields.exec, fields.try_exec, std::string(text)}) {
        const auto program = program_of(exec);
        quenlo::fuzz::require(
            !program || (!program->empty() && program->find('/') == std::string::npos),
            "a program's name is empty or holds a folder");
    }
    const auto app = app_of_group(text);
    quenlo::fuzz::require(!app || !app->empty(), "an app id is empty");
    return 0;
}
