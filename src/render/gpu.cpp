#include "render/gpu.hpp"

#include <array>
#include <cstdint>

namespace quenlo::render {

GpuStore::~GpuStore() {
    // Objects belong to the share group: delete them with this store's own
    // context, never with whichever context happens to be current (it may
    // belong to another group, whose objects of the same names would go).
    // When the context is busy on another thread they are left to its end.
    CurrentScope scope(*device);
    if (!scope.ok())
        return;
    library.release();
    if (!buffers.empty())
        glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    if (!textures.empty())
        glDeleteTextures(GLsizei(textures.size()), textures.data());
    if (!samplers.empty())
        glDeleteSamplers(GLsizei(samplers.size()), samplers.data());
}

GLuint GpuStore::buffer(GLenum target, const void* data, std::size_t size) {
    static const std::array<std::uint8_t, 16> zeros{};
    if (size == 0) {
        data = zeros.data();
        size = zeros.size();
    }
    GLuint id = 0;
    glGenBuffers(1, &id);
    if (id == 0)
        return 0;
    glBindBuffer(target, id);
    glBufferData(target, GLsizeiptr(size), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    buffers.push_back(id);
    return id;
}

}  // namespace quenlo::render
