#include "modules/shelf/hands.hpp"

#include "base/daytime.hpp"
#include "platform/clipboard.hpp"
#include "platform/file_manager.hpp"
#include "platform/thumbnail.hpp"
#include "platform/trash.hpp"

namespace quenlo::modules::shelf {

Hands Hands::real() {
    return Hands{
        .reveal = platform::file_manager::show,
        .put_files = platform::clipboard::put_files,
        .put_text = platform::clipboard::put_text,
        .now = daytime::now_secs,
        .trash = platform::trash::move,
        .thumbnail = platform::thumbnail::make,
    };
}

}  // namespace quenlo::modules::shelf
