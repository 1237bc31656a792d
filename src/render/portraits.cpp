/*
 * Draws creature portraits on a worker thread and hands them to the thread that collects them. A
 * request filters out what is drawn, taken or failed and starts one thread, which runs draw for
 * each key and sends the result through a channel. collect empties the channel into the map that
 * get and take read. The maps and lists belong to the calling side and have no lock; the worker
 * touches just its own copy of the list and its sender.
 */
#include "render/portraits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/log.hpp"
#include "base/thread.hpp"
#include "creature/footprint.hpp"
#include "motion/animator.hpp"

namespace quenlo::render::portraits {

std::pair<std::uint32_t, std::uint32_t> size_of(const creature::kind::Kind& kind) {
    const auto f = creature::footprint::Footprint::of(*kind.shape, 1.0);
    // Adding a half before the floor rounds to the nearest pixel: 100.6 gives 101.
    const float w = std::floor(2.0f * float(f.panel.width) + 0.5f);
    const float h = std::floor(2.0f * float(f.panel.height + f.margin) + 0.5f);
    return {std::uint32_t(w), std::uint32_t(h)};
}

Still trim(const Still& picture) {
    // The box starts inside out, so that the first counted pixel sets all four sides; right stays
    // -1 when none counts.
    std::int64_t left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            if (picture.at(x, y)[3] < 9)
                continue;
            left = std::min<std::int64_t>(left, x);
            right = std::max<std::int64_t>(right, x);
            top = std::min<std::int64_t>(top, y);
            bottom = std::max<std::int64_t>(bottom, y);
        }
    }
    if (right < 0)
        return picture;
    // Columns 5 to 14 and a lesser height give a side of 10 + 12 = 22, and dx = 11 - 10 = 1. The
    // box lands on columns 6 to 15, with 6 clear on either side.
    const std::int64_t side = std::max(right - left + 1, bottom - top + 1) + 12;
    Still out;
    out.width = out.height = std::uint32_t(side);
    out.rgba.assign(std::size_t(side * side * 4), 0);
    // The box's centre onto the square's centre, in whole pixels.
    const std::int64_t dx = side / 2 - (left + right + 1) / 2;
    const std::int64_t dy = side / 2 - (top + bottom + 1) / 2;
    for (std::int64_t y = 0; y < side; ++y) {
        // Looks back from the square to the picture; what falls outside the picture keeps the
        // zeroes of the assign. Faint pixels inside it are copied too.
        const std::int64_t sy = y - dy;
        if (sy < 0 || sy >= picture.height)
            continue;
        for (std::int64_t x = 0; x < side; ++x) {
            const std::int64_t sx = x - dx;
            if (sx < 0 || sx >= picture.width)
                continue;
            std::memcpy(out.rgba.data() + std::size_t((y * side + x) * 4),
                        picture.at(std::uint32_t(sx), std::uint32_t(sy)), 4);
        }
    }
    return out;
}

std::expected<std::optional<Still>, std::string> draw(const creature::kind::Kind& kind,
                                                      std::size_t theme) {
    const auto path = kind.asset_path();
    if (!path)
        return std::nullopt;
    auto asset = creature::asset::CreatureAsset::load(*path);
    if (!asset)
        return std::unexpected(asset.error());
    const auto& palette = kind.variants[theme < kind.variants.size() ? theme : 0].palette;
    const auto [width, height] = size_of(kind);
    auto device = Device::surfaceless();
    if (!device)
        return std::unexpected(fmt::format("no OpenGL device: {}", device.error()));
    auto target = Offscreen::on(*device, width, height);
    if (!target)
        return std::unexpected(target.error());
    auto renderer = Renderer::make((*target)->device(), *asset);
    if (!renderer)
        return std::unexpected(renderer.error());
    const auto f = creature::footprint::Footprint::of(*kind.shape, 1.0);
    (*renderer)->offset = {0.0f, float(f.margin)};

    auto animator = motion::Animator::make(*asset);
    creature::scene::Scene scene;
    scene.state = creature::scene::State::Stand;
    scene.lean = 1.0f;
    scene.size = 1.0f;
    creature::frame::CreatureFrame frame;
    // Lets the pose run for 37 steps of a thirtieth, about 1.23 seconds, from a fresh animator, so
    // the same model is drawn in the same pose.
    for (int i = 0; i < 37; ++i)
        animator.update_into(scene, frame, 1.0f / 30.0f);

    DrawSettings settings;
    settings.size = 1.0f;
    settings.time = 2.0f;
    settings.palette = palette;
    settings.dark = false;
    settings.quality = Quality::Balanced;
    auto pixels = (*target)->render(**renderer, frame, settings);
    // Destroys the renderer while the target and the device it was made from are still alive.
    renderer->reset();
    if (!pixels)
        return std::unexpected(pixels.error());
    return trim(*pixels);
}

Portraits::~Portraits() {
    // Closing the channel makes the worker's next send fail, and the stop ends it before its next
    // kind. The jthread then joins as it is destroyed, which can wait for the picture in hand.
    if (pending_) {
        pending_->receiver.close();
        pending_->thread.request_stop();
    }
}

void Portraits::request(std::span<const creature::kind::Kind* const> kinds) {
    std::vector<Wanted> wanted;
    for (const auto* kind : kinds)
        wanted.push_back({kind, 0});
    request(std::span<const Wanted>(wanted));
}

void Portraits::request(std::span<const Wanted> asked) {
    // The call is dropped, not queued: a caller asks again once collect returns false.
    if (pending_)
        return;
    std::vector<std::pair<Wanted, std::string>> wanted;
    for (const Wanted& w : asked) {
        if (!w.kind)
            continue;
        std::string key = key_of(*w.kind, w.theme);
        // Themes past the last share the first one's key, so two requests can name one picture.
        const bool listed =
            std::ranges::any_of(wanted, [&](const auto& p) { return p.second == key; });
        const bool drawn =
            portraits_.contains(key) || std::ranges::find(taken_, key) != taken_.end();
        if (listed || drawn || failed(key))
            continue;
        wanted.emplace_back(w, std::move(key));
    }
    if (wanted.empty())
        return;
    auto [sender, receiver] = base::channel<Message>();
    try {
        // The worker owns a copy of the list but holds plain pointers to the kinds, which must
        // outlive it. The sender goes with the lambda, and that is what collect sees as
        // disconnected.
        auto thread =
            base::spawn("portraits", [wanted, sender = std::move(sender)](std::stop_token stop) {
                for (const auto& [w, key] : wanted) {
                    if (stop.stop_requested())
                        return;
                    std::optional<Still> still;
                    auto drawn = draw(*w.kind, w.theme);
                    if (!drawn)
                        log::warn("portrait of {}: {}", key, drawn.error());
                    else
                        still = std::move(*drawn);
                    if (!sender.send({key, std::move(still)}))
                        return;
                }
            });
        pending_ = Pending{std::move(receiver), std::move(thread)};
    } catch (const std::system_error& error) {
        // No key is marked failed here, so a later request tries them again.
        log::warn("portraits: no thread to draw on: {}", error.what());
    }
}

bool Portraits::collect(bool* stored) {
    if (stored)
        *stored = false;
    if (!pending_)
        return false;
    std::vector<Message> messages;
    pending_->receiver.drain([&](Message m) { messages.push_back(std::move(m)); });
    if (pending_->receiver.disconnected()) {
        pending_->thread.join();
        pending_.reset();
    }
    for (auto& [key, still] : messages) {
        if (still && still->width > 0 && still->height > 0) {
            portraits_.insert_or_assign(key, std::move(*still));
            if (stored)
                *stored = true;
        } else if (!failed(key)) {
            // A kind without a model file arrives as an empty picture and is listed here too,
            // which keeps request from asking for it again.
            failed_.push_back(key);
        }
    }
    return pending_.has_value();
}

std::string Portraits::full_key(std::string_view key) {
    if (key.find('/') == std::string_view::npos)
        if (const creature::kind::Kind* kind = creature::kind::of(key))
            return key_of(*kind, 0);
    return std::string(key);
}

// The pointer stays good until take removes the picture: the map does not move its nodes when
// others are added.
const Still* Portraits::get(std::string_view key) const {
    const auto it = portraits_.find(full_key(key));
    return it == portraits_.end() ? nullptr : &it->second;
}

std::optional<Still> Portraits::take(std::string_view key) {
    const auto it = portraits_.find(full_key(key));
    if (it == portraits_.end())
        return std::nullopt;
    Still still = std::move(it->second);
    // The key is copied before the erase, which destroys it.
    taken_.push_back(it->first);
    portraits_.erase(it);
    return still;
}

bool Portraits::failed(std::string_view key) const {
    return std::find(failed_.begin(), failed_.end(), full_key(key)) != failed_.end();
}

}  // namespace quenlo::render::portraits
