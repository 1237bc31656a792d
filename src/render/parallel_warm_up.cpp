#include "render/parallel_warm_up.hpp"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <thread>

#include "base/log.hpp"
#include "base/text.hpp"
#include "base/thread.hpp"
#include "render/offscreen.hpp"

namespace quenlo::render {

namespace {

// Mesa's own reading of a boolean switch.
bool switched_on(const std::optional<std::string>& value) {
    if (!value)
        return false;
    const std::string v = base::ascii_lower(*value);
    return v == "1" || v == "true" || v == "y" || v == "yes";
}

// One participant's draw of the frame: its own share of the renderer and a
// target of the frame's size, both gone (with the context current) on return.
std::expected<void, std::string> draw_share(const FirstFrame& first,
                                            const std::shared_ptr<Device>& device,
                                            const std::shared_ptr<DrawClaims>& claims,
                                            std::unique_ptr<Renderer>& share) {
    share->offset = first.offset;
    share->share_draws(claims);
    auto target = Offscreen::on(device, first.width, first.height);
    if (!target)
        return std::unexpected(target.error());
    std::vector<std::uint8_t> pixels(std::size_t(first.width) * first.height * 4);
    auto drawn = (*target)->render_into(*share, *first.frame, first.settings, first.window,
                                        pixels.data(), std::size_t(first.width) * 4);
    glFinish();
    share.reset();
    target->reset();
    if (!drawn)
        return std::unexpected(drawn.error());
    return {};
}

}  // namespace

Linked linked_from(std::span<const CompiledProgram> history) {
    if (history.empty())
        return Linked::FromSource;
    float total = 0.0f;
    for (const auto& compiled : history)
        total += compiled.seconds;
    return total / float(history.size()) < 0.020f ? Linked::FromCache : Linked::FromSource;
}

std::size_t warm_up_helpers(bool software, unsigned cores, Linked linked,
                            const env::Environment& environment) {
    if (!software || cores < 2 || linked == Linked::FromCache)
        return 0;
    for (const std::string_view off : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        if (switched_on(environment(off)))
            return 0;
    }
    return std::min<std::size_t>(4, cores - 1);
}

std::expected<ParallelWarmUp, std::string> warm_in_parallel(const Renderer& renderer,
                                                            const std::shared_ptr<Device>& here,
                                                            const FirstFrame& first,
                                                            std::size_t helpers) {
    if (!first.frame)
        return std::unexpected("no frame to warm up with");
    const auto& group = renderer.device();
    auto claims = std::make_shared<DrawClaims>();
    // The shares are made here, the renderer read by this thread alone; each
    // participant then touches its own alone, and lets it go with its
    // context current.
    std::vector<std::unique_ptr<Renderer>> shares;
    for (std::size_t i = 0; i <= helpers; ++i)
        shares.push_back(renderer.share());
    std::vector<const Renderer*> owners;
    for (const auto& s : shares)
        owners.push_back(s.get());

    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i <= helpers; ++i) {
        try {
            threads.push_back(base::spawn("warm", [&, i](std::stop_token) {
                auto device = current_beside(*group);
                if (!device) {
                    log::warn("renderer: the warm-up beside: {}", device.error());
                    return;
                }
                if (auto ok = draw_share(first, *device, claims, shares[i]); !ok)
                    log::warn("renderer: the warm-up beside: {}", ok.error());
                Device::release_current();
            }));
        } catch (const std::system_error& error) {
            log::warn("renderer: no thread to warm up on: {}", error.what());
            break;
        }
    }
    const std::size_t started = threads.size();
    // The calling thread draws its share in its own context meanwhile: that
    // code needs no disk cache to reach the frame.
    auto ok = draw_share(first, here, claims, shares[0]);
    for (auto& t : threads)
        t.join();
    if (!ok)
        return std::unexpected(ok.error());
    ParallelWarmUp out;
    out.helpers = started;
    for (const auto& [slot, owner] : claims->taken()) {
        const auto at = std::find(owners.begin(), owners.end(), owner);
        out.drawn_by.emplace_back(slot, std::size_t(at - owners.begin()));
    }
    return out;
}

}  // namespace quenlo::render
