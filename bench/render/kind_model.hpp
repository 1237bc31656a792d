#pragma once
// A kind's own model from the build tree, for the render benchmarks.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "creature/asset.hpp"
#include "creature/kind.hpp"

namespace quenlo::render {

// The model of the kind the benchmark's first argument numbers, the kind's
// key as the label; none when its files are not built (the benchmark is
// then skipped).
inline std::optional<creature::asset::CreatureAsset> kind_model_or_skip(benchmark::State& state) {
    const auto& kind = *creature::kind::KINDS[std::size_t(state.range(0))];
    state.SetLabel(std::string(kind.key));
    const auto path = kind.asset_path();
    if (!path) {
        state.SkipWithError("not built");
        return std::nullopt;
    }
    auto asset = creature::asset::CreatureAsset::load(*path);
    if (!asset) {
        state.SkipWithError(asset.error().c_str());
        return std::nullopt;
    }
    return std::move(*asset);
}

}  // namespace quenlo::render
