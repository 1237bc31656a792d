// The GLB model loader: any bytes give an error or a model whose parts point
// only inside it: parents, sockets and channels at joints of its skeleton,
// indices at vertices of their primitive, key times in order.

#include <cmath>
#include <span>

#include "creature/asset.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quenlo::fuzz::require;
    const auto asset = quenlo::creature::asset::CreatureAsset::from_glb(std::span(data, size));
    if (!asset)
        return 0;
    const std::size_t joints = asset->skeleton.joints.size();
    require(asset->skeleton.order.size() == joints, "the parent-first order misses joints");
    for (const auto& joint : asset->skeleton.joints) {
        if (joint.parent)
            require(*joint.parent < joints, "a joint's parent outside the skeleton");
    }
    for (const auto& socket : asset->sockets)
        require(socket.bone < joints, "a socket on a joint outside the skeleton");
    for (const auto& primitive : asset->primitives) {
        for (const std::uint32_t index : primitive.indices)
            require(index < primitive.positions.size(), "an index past its primitive's vertices");
    }
    for (const auto& clip : asset->clips) {
        for (const auto& channel : clip.channels) {
            require(channel.joint < joints, "a channel on a joint outside the skeleton");
            for (std::size_t i = 0; i < channel.times.size(); ++i) {
                require(std::isfinite(channel.times[i]) &&
                            (i == 0 || channel.times[i - 1] <= channel.times[i]),
                        "key times out of order");
            }
        }
    }
    return 0;
}
