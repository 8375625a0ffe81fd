// What the quality settings change in the OpenGL backend's drawing: the screen's anti-aliasing samples, the first
// mip level textures are drawn from and their anisotropic filtering. The level-of-detail bias is the world's
// (it picks the levels before the backend sees the items).
#include <algorithm>

#include "platform/rendering/gl_backend.h"
#include "platform/texture.h"

namespace gl {

namespace {
constexpr int kForcedAnisotropy = 9;    // the least a forced filter uses
constexpr int kHighestAnisotropy = 16;

float AskMaxAnisotropy()
{
    const bool supported = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                           epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
    if (!supported) return 0.0f;
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    return std::max(1.0f, most);
}
}  // namespace

void DeviceCache::SetTextureQuality(int masterTextureLimit, AnisotropicFiltering mode)
{
    textureLimit = std::max(0, masterTextureLimit);
    anisotropicMode = mode;
}

void DeviceCache::ApplySampling(TextureCopy& copy, const Texture2D& texture)
{
    const int lastLevel = std::max(0, texture.mipmapCount() - 1);
    const int baseLevel = std::min(textureLimit, lastLevel);
    int level = std::max(1, texture.anisoLevel());
    if (anisotropicMode == AnisotropicFiltering::Disable) level = 1;
    if (anisotropicMode == AnisotropicFiltering::ForceEnable) level = std::clamp(level, kForcedAnisotropy, kHighestAnisotropy);
    if (maxAnisotropy < 0.0f) maxAnisotropy = AskMaxAnisotropy();
    const float anisotropy = maxAnisotropy > 0.0f ? std::min(static_cast<float>(level), maxAnisotropy) : 1.0f;
    if (copy.baseLevel == baseLevel && copy.anisotropy == anisotropy) return;
    glBindTexture(GL_TEXTURE_2D, copy.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, baseLevel);
    if (maxAnisotropy > 0.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    copy.baseLevel = baseLevel;
    copy.anisotropy = anisotropy;
}

void GlRenderBackend::ApplyQuality(const CameraView& view)
{
    if (view.quality) cache->SetTextureQuality(view.quality->masterTextureLimit, view.quality->anisotropicFiltering);
    if (view.target || screenViewSeen) return;
    screenViewSeen = true;
    if (screenDrawn || !view.allowMSAA || !view.quality) return;
    const int samples = std::min(view.quality->antiAliasing, MultisampleTarget::MaxSamples());
    if (samples <= 1) return;
    multisample.BindCleared(screenWidth, screenHeight, samples);
    frameSamples = samples;
}

void GlRenderBackend::ResolveScreen()
{
    if (frameSamples <= 1 || !multisampleDirty) return;
    multisample.ResolveInto(cache->Screen(screenWidth, screenHeight).framebuffer);
    multisampleDirty = false;
}

}  // namespace gl
