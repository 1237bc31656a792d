#pragma once
// GPU objects that every renderer of one share group holds together: the
// device, the shader library, buffers and textures. The last holder deletes
// them with a context of the group current.

#include <cstddef>
#include <memory>
#include <vector>

#include "render/gl.hpp"
#include "render/program_plan.hpp"
#include "render/shaders.hpp"

namespace quenlo::render {

struct GpuStore {
    std::shared_ptr<Device> device;
    shaders::Library library;
    ProgramPlan plan;  // what the library compiles, in which order
    std::vector<GLuint> buffers;
    std::vector<GLuint> textures;
    std::vector<GLuint> samplers;

    explicit GpuStore(std::shared_ptr<Device> d) : device(std::move(d)) {}
    GpuStore(const GpuStore&) = delete;
    GpuStore& operator=(const GpuStore&) = delete;
    ~GpuStore();

    // A buffer of these bytes (an empty span gives 16 zero bytes).
    GLuint buffer(GLenum target, const void* data, std::size_t size);
};

// One uploaded mesh: 88-byte vertices and 32-bit indices.
struct GpuMesh {
    GLuint vertices = 0;
    GLuint indices = 0;
    std::size_t count = 0;
};

}  // namespace quenlo::render
