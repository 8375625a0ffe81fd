/*
 * Holds a render texture's description and whether it counts as created. Values are brought into
 * range on the way in, and size and sample count can change only while the texture is not created,
 * so Release has to come before a resize.
 */
#include "platform/render_texture.h"

#include <algorithm>

namespace {

RenderTextureDescriptor Checked(RenderTextureDescriptor descriptor)
{
    // Sizes are at least 1, and the other values snap down to a supported step: 20 depth bits
    // become 16, 6 samples become 4, and 0 samples become 1.
    descriptor.width = std::max(1, descriptor.width);
    descriptor.height = std::max(1, descriptor.height);
    descriptor.depthBufferBits = descriptor.depthBufferBits >= 24 ? 24 : (descriptor.depthBufferBits >= 16 ? 16 : 0);
    const int samples = descriptor.antiAliasing;
    descriptor.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    return descriptor;
}

}  // namespace

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(descriptor.width, descriptor.height), desc(Checked(descriptor))
{
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor{width, height, depthBits, format})
{
}

bool RenderTexture::SetSize(int width, int height)
{
    if (created) return false;
    desc.width = std::max(1, width);
    desc.height = std::max(1, height);
    Resize(desc.width, desc.height);
    return true;
}

bool RenderTexture::SetAntiAliasing(int samples)
{
    if (created) return false;
    desc.antiAliasing = samples;
    desc = Checked(desc);
    return true;
}

bool RenderTexture::Create()
{
    created = true;
    return true;
}

void RenderTexture::Release()
{
    created = false;
    // The description is kept, so a later Create starts from the same settings.
    SetDevice(nullptr);
    MarkChanged();
}

void RenderTexture::DiscardContents()
{
    // Unlike Release, this leaves the texture created, so its size and sample count stay locked.
    SetDevice(nullptr);
    MarkWritten();
}
