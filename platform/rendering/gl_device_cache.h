// Finds or makes the device copy of a model resource, re-uploading when the resource changed since.
#pragma once

#include <memory>

#include "platform/render_settings.h"
#include "platform/rendering/gl_device.h"

class Cubemap;
class Mesh;
class RenderTexture;
class Texture;
class Texture2D;

namespace gl {

class DeviceCache {
public:
    explicit DeviceCache(ContextToken token);
    ~DeviceCache();
    DeviceCache(const DeviceCache&) = delete;
    DeviceCache& operator=(const DeviceCache&) = delete;

    // The texture to sample for a model texture (2-D or render texture); white for none, a cube map or a
    // render texture never drawn.
    GLuint Sampled(const Texture* texture);
    GLuint White() const { return white; }
    // Zero when the cube map cannot be used.
    GLuint Cube(const Cubemap& cube);
    // Null when the mesh has nothing the device can draw.
    const MeshCopy* MeshFor(const Mesh& mesh);
    // The framebuffer of a render texture, made (cleared) on first use and remade when its size changed.
    TargetCopy& Target(RenderTexture& texture);
    // Null when the render texture has no framebuffer yet (never drawn, released or discarded).
    const TargetCopy* ExistingTarget(const RenderTexture& texture) const;
    // The screen's own framebuffer: everything is drawn off-screen, so read-back works hidden and under Xvfb.
    TargetCopy& Screen(int width, int height);
    // How sampled textures are drawn from now on: mipmapped textures start at mip level masterTextureLimit (at
    // most their last level), and anisotropic filtering follows the mode (gl_quality.cpp).
    void SetTextureQuality(int masterTextureLimit, AnisotropicFiltering mode);

private:
    void ApplySampling(TextureCopy& copy, const Texture2D& texture);

    void MakeTarget(TargetCopy& copy, int width, int height, int depthBits, bool hdr);

    ContextToken token;
    GLuint white = 0;
    std::unique_ptr<TargetCopy> screen;
    int textureLimit = 0;
    AnisotropicFiltering anisotropicMode = AnisotropicFiltering::Enable;
    float maxAnisotropy = -1.0f;   // not asked yet; 0 when the device has no anisotropic filtering
};

}  // namespace gl
