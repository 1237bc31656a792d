// quenlo-render-png --kind KEY [--theme KEY|INDEX] [--time SECONDS] [--size N]
//                   [--quality battery|balanced|effects] [--dark] [--model FILE] --out FILE
//
// The kind's model (or --model) is animated from rest for the given time in
// steps of 1/30 s and the frame drawn at twice the window's points, with the
// shaders' clock at that time.

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "creature/footprint.hpp"
#include "creature/kind.hpp"
#include "motion/animator.hpp"
#include "render/offscreen.hpp"
#include "render/png.hpp"

namespace {

using namespace quenlo;

struct Options {
    std::string kind = "jelly";
    std::string theme;
    float time = 2.0f;
    float size = 1.0f;
    render::Quality quality = render::Quality::Balanced;
    bool dark = false;
    std::optional<std::string> model;
    std::string out;
};

int usage(std::string_view problem) {
    std::fprintf(
        stderr,
        "quenlo-render-png: %.*s\n"
        "usage: quenlo-render-png --kind KEY [--theme KEY|INDEX] [--time SECONDS] "
        "[--size N] [--quality battery|balanced|effects] [--dark] [--model FILE] --out FILE\n",
        int(problem.size()), problem.data());
    return 2;
}

std::optional<float> number(std::string_view text) {
    float value = 0;
    const auto end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int run(const Options& o) {
    const auto* kind = creature::kind::of(o.kind);
    if (!kind)
        return usage(fmt::format("no creature kind `{}`", o.kind));
    const creature::kind::Variant* variant = &kind->variants[0];
    if (!o.theme.empty()) {
        variant = nullptr;
        for (std::size_t i = 0; i < kind->variants.size(); ++i) {
            if (kind->variants[i].key == o.theme || o.theme == std::to_string(i))
                variant = &kind->variants[i];
        }
        if (!variant)
            return usage(fmt::format("no theme `{}` for {}", o.theme, kind->key));
    }
    std::optional<std::filesystem::path> path;
    if (o.model)
        path = *o.model;
    else
        path = kind->asset_path();
    if (!path)
        return usage(fmt::format("no model file for {}", kind->key));
    auto asset = creature::asset::CreatureAsset::load(*path);
    if (!asset) {
        std::fprintf(stderr, "quenlo-render-png: %s\n", asset.error().c_str());
        return 1;
    }
    const auto f = creature::footprint::Footprint::of(*kind->shape, o.size);
    const auto width = std::uint32_t(std::lround(2.0 * f.panel.width));
    const auto height = std::uint32_t(std::lround(2.0 * (f.panel.height + f.margin)));
    auto device = render::Device::surfaceless();
    if (!device) {
        std::fprintf(stderr, "quenlo-render-png: %s\n", device.error().c_str());
        return 1;
    }
    auto target = render::Offscreen::on(*device, width, height);
    if (!target) {
        std::fprintf(stderr, "quenlo-render-png: %s\n", target.error().c_str());
        return 1;
    }
    auto renderer = render::Renderer::make(*device, *asset);
    if (!renderer) {
        std::fprintf(stderr, "quenlo-render-png: renderer: %s\n", renderer.error().c_str());
        return 1;
    }
    (*renderer)->offset = {0.0f, float(f.margin)};
    auto animator = motion::Animator::make(*asset);
    creature::scene::Scene scene;
    scene.size = o.size;
    creature::frame::CreatureFrame frame;
    const int steps = std::max(1, int(std::lround(o.time * 30.0f)));
    for (int i = 0; i < steps; ++i)
        animator.update_into(scene, frame, 1.0f / 30.0f);
    render::DrawSettings settings;
    settings.size = o.size;
    settings.time = o.time;
    settings.palette = variant->palette;
    settings.dark = o.dark;
    settings.quality = o.quality;
    auto pixels = (*target)->render(**renderer, frame, settings);
    if (!pixels) {
        std::fprintf(stderr, "quenlo-render-png: %s\n", pixels.error().c_str());
        return 1;
    }
    if (auto written = render::write_png(o.out, *pixels); !written) {
        std::fprintf(stderr, "quenlo-render-png: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (arg == "--dark") {
            o.dark = true;
            continue;
        }
        const auto v = value();
        if (!v)
            return usage(fmt::format("`{}` wants a value", arg));
        if (arg == "--kind") {
            o.kind = *v;
        } else if (arg == "--theme") {
            o.theme = *v;
        } else if (arg == "--time" || arg == "--size") {
            const auto n = number(*v);
            if (!n || *n < 0.0f || (arg == "--size" && *n <= 0.0f))
                return usage(fmt::format("`{}` is not a usable {}", *v, arg.substr(2)));
            (arg == "--time" ? o.time : o.size) = *n;
        } else if (arg == "--quality") {
            const auto q = render::from_code(*v);
            if (!q)
                return usage(fmt::format("no quality `{}`", *v));
            o.quality = *q;
        } else if (arg == "--model") {
            o.model = std::string(*v);
        } else if (arg == "--out") {
            o.out = *v;
        } else {
            return usage(fmt::format("unknown option `{}`", arg));
        }
    }
    if (o.out.empty())
        return usage("--out FILE is required");
    return run(o);
}
