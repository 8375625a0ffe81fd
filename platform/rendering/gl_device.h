// The OpenGL backend's own copies of the model's resources, hung on the resources (Asset::SetDevice). Each copy
// remembers the context that made it: one whose context is gone frees nothing (the driver dropped it already),
// and a backend that finds a copy of another context's makes its own.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/asset.h"

namespace gl {

// Shared by every copy a context made; false once the context is gone.
using ContextToken = std::shared_ptr<bool>;

class DeviceCopy : public DeviceResource {
public:
    explicit DeviceCopy(ContextToken token) : context(std::move(token)) {}
    bool MadeBy(const ContextToken& token) const { return context == token; }
    bool contextAlive() const { return context && *context; }
    std::uint64_t version = ~std::uint64_t{0};   // the asset version the copy holds

private:
    ContextToken context;
};

class TextureCopy final : public DeviceCopy {
public:
    using DeviceCopy::DeviceCopy;
    ~TextureCopy() override
    {
        if (contextAlive() && id) glDeleteTextures(1, &id);
    }
    GLuint id = 0;
    GLenum target = GL_TEXTURE_2D;
    int baseLevel = 0;          // the first mip level drawn from
    float anisotropy = 1.0f;
};

struct SubMeshRange {
    GLsizei indexCount = 0;
    std::size_t firstIndex = 0;
};

class MeshCopy final : public DeviceCopy {
public:
    using DeviceCopy::DeviceCopy;
    ~MeshCopy() override
    {
        if (!contextAlive()) return;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vertices) glDeleteBuffers(1, &vertices);
        if (indices) glDeleteBuffers(1, &indices);
    }
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    std::vector<SubMeshRange> submeshes;
    bool hasColors = false;
    bool hasNormals = false;
    bool drawable = false;   // false when the mesh names vertices it does not have
};

// A render texture on the device: a colour texture and, with depth bits, a depth buffer, in one framebuffer.
class TargetCopy final : public DeviceCopy {
public:
    using DeviceCopy::DeviceCopy;
    ~TargetCopy() override
    {
        if (!contextAlive()) return;
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
    }
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    GLint filter = GL_LINEAR;
};

}  // namespace gl
