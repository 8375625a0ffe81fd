// platform/render_texture.h: textures a camera or a blit draws into. The pixels live on the device (the null
// backend keeps them in memory); they are read back through RenderWorld::ReadPixels. A render texture exists on
// the device between Create (or its first use) and Release; releasing it drops its pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/texture.h"

enum class RenderTextureFormat { ARGB32, Default, DefaultHDR, ARGBHalf, RGB565, R8, Depth };

struct RenderTextureDescriptor {
    int width = 256;
    int height = 256;
    int depthBufferBits = 24;   // 0, 16 or 24
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    int antiAliasing = 1;       // samples: 1, 2, 4 or 8
    bool useMipMap = false;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    RenderTexture(int width, int height, int depthBits = 24, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    const RenderTextureDescriptor& descriptor() const { return desc; }
    int depth() const { return desc.depthBufferBits; }
    RenderTextureFormat format() const { return desc.format; }
    int antiAliasing() const { return desc.antiAliasing; }
    // Only before Create; a created texture keeps its size and settings (false).
    bool SetSize(int width, int height);
    bool SetAntiAliasing(int samples);

    bool Create();
    void Release();
    bool IsCreated() const { return created; }
    // The pixels become undefined (the null backend clears them to clear black).
    void DiscardContents();

    // Counts the writes into this texture (draws, clears, blits); an effect that wrote nothing is skipped.
    std::uint64_t contentVersion() const { return writes; }
    void MarkWritten() { ++writes; }

private:
    RenderTextureDescriptor desc;
    bool created = false;
    std::uint64_t writes = 0;
};
