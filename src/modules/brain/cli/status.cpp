/*
 * Asks the tool for its sign-in status as JSON and hands the object found in the output to the
 * model code, which turns it into a status. An empty result means that the status could not be
 * learned, which is not the same as being signed out. Reading the plan is the same run, reduced to
 * one field.
 */
#include "modules/brain/cli/status.hpp"

#include <system_error>

#include "module/talk/chars.hpp"
#include "modules/brain/cli/find.hpp"

namespace quenlo::modules::brain::cli {

namespace {
// The most of the status text kept.
constexpr std::size_t kStatusBytes = 16384;
}  // namespace

std::optional<model::Status> read_status(const std::filesystem::path& program,
                                         const std::optional<std::filesystem::path>& config,
                                         const std::filesystem::path& folder,
                                         const process::Stop& stop) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    process::Child child;
    child.program = program;
    child.args = {"auth", "status", "--json"};
    child.folder = folder;
    child.env = claude_env(program, config);
    child.limit = std::chrono::seconds(10);
    std::string text;
    const auto ended = process::run(child, stop, [&](std::string_view line) {
        // Keeps whole lines only, the added 1 being the newline. With 16000 bytes held, a line of
        // 382 fits and one of 383 is left out.
        if (text.size() + line.size() + 1 < kStatusBytes) {
            text += line;
            text += '\n';
        }
    });
    if (!ended || ended->timed_out || ended->stopped || ended->capped)
        return std::nullopt;
    const std::string_view trimmed = module::talk::chars::trim(text);
    // Cuts from the first "{" to the last "}", so text around the object does no harm: "Note
    // {"a":1} bye" gives {"a":1}.
    const std::size_t open = trimmed.find('{');
    const std::size_t close = trimmed.rfind('}');
    // Stays at its defaults when no object is found or it cannot be read.
    model::Said said;
    if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
        if (auto read = model::said_of(trimmed.substr(open, close - open + 1)))
            said = *read;
    }
    const model::Status status = model::status_of(said);
    // A signed-out account is told even when the tool ends with a failure.
    if (status.signed_in != std::optional<bool>(false) && !ended->ok)
        return std::nullopt;
    return status;
}

std::optional<model::Plan> read_plan(const std::filesystem::path& program,
                                     const std::optional<std::filesystem::path>& config,
                                     const std::filesystem::path& folder) {
    // Passes a fresh stop that nobody else holds, so only the 10 second limit cuts this run short.
    const auto status = read_status(program, config, folder, process::Stop());
    if (!status)
        return std::nullopt;
    return status->plan;
}

}  // namespace quenlo::modules::brain::cli
