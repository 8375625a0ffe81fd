#include <algorithm>
#include <cmath>

#include "platform/material.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/shader_globals.h"

namespace {

template <class Find>
auto Resolve(const DrawItem& item, const ShaderGlobals* globals, Find find) -> decltype(find(PropertySheet{}))
{
    if (item.properties) {
        if (auto value = find(item.properties->properties())) return value;
    }
    if (item.material) {
        if (auto value = find(item.material->properties())) return value;
        if (const auto& shader = item.material->shader()) {
            if (auto value = find(shader->defaults())) return value;
        }
    }
    if (globals) return find(globals->values());
    return std::nullopt;
}

}  // namespace

std::optional<Color> ResolveColor(const DrawItem& item, const ShaderGlobals* globals, PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindColor(property); });
}

std::optional<float> ResolveFloat(const DrawItem& item, const ShaderGlobals* globals, PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindFloat(property); });
}

std::optional<std::shared_ptr<Texture>> ResolveTexture(const DrawItem& item, const ShaderGlobals* globals,
                                                       PropertyId property)
{
    return Resolve(item, globals, [property](const PropertySheet& sheet) { return sheet.FindTexture(property); });
}

std::vector<Color> ResolveParticleColors(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId tintId = PropertyToID("_Tint");
    std::vector<Color> colors;
    if (!item.particles || item.particleCount <= 0) return colors;
    const Color tint = ResolveColor(item, globals, tintId).value_or(Color::white());
    colors.reserve(static_cast<std::size_t>(item.particleCount));
    for (int i = 0; i < item.particleCount; ++i) {
        const Particle& particle = item.particles[i];
        const Color own = item.particleSystem ? item.particleSystem->CurrentColor(particle) : Color(particle.startColor);
        colors.push_back(own * tint);
    }
    return colors;
}

ProjectorLook ResolveProjectors(const ShaderGlobals* globals)
{
    ProjectorLook look;
    if (!globals) return look;
    static const PropertyId shadowTexture = PropertyToID("_ProjTex_Shadow");
    static const PropertyId shadowMatrix = PropertyToID("ProjMatrix_A");
    static const PropertyId lightTexture = PropertyToID("_ProjTex_Light_B");
    static const PropertyId lightMatrix = PropertyToID("ProjMatrix_B");
    static const PropertyId attenuation = PropertyToID("ProjAttenuation");
    static const PropertyId tint = PropertyToID("_Tint_ProjTex_Shadow");
    static const PropertyId exposure = PropertyToID("_Tint_Exposure");
    const Vector4 weights = globals->GetGlobalVector(attenuation);
    look.shadowTexture = globals->GetGlobalTexture(shadowTexture);
    look.shadowMatrix = globals->GetGlobalMatrix(shadowMatrix);
    look.shadowStrength = look.shadowTexture ? Mathf::Clamp01(1.0f - weights.x) : 0.0f;
    look.lightTexture = globals->GetGlobalTexture(lightTexture);
    look.lightMatrix = globals->GetGlobalMatrix(lightMatrix);
    look.lightStrength = look.lightTexture ? std::max(0.0f, (1.0f - weights.y) * weights.z) : 0.0f;
    look.shadowTint = globals->GetGlobalColor(tint);
    look.tintExposure = globals->GetGlobalFloat(exposure);
    return look;
}

SurfaceLook ResolveSurface(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId colorA = PropertyToID("_ColorA");
    static const PropertyId colorB = PropertyToID("_ColorB");
    static const PropertyId autoColorB = PropertyToID("_Auto_ColorB");
    static const PropertyId glass = PropertyToID("_GlassTransparency");
    static const PropertyId shatter = PropertyToID("_ShatterOpacity");
    static const PropertyId inGameShadow = PropertyToID("_InGameShadow");
    SurfaceLook look;
    look.color = ResolveColor(item, globals, colorA)
                     .value_or(ResolveColor(item, globals, PropertyToID("_Color")).value_or(Color::white()));
    if (ResolveFloat(item, globals, autoColorB).value_or(0.0f) > 0.5f) {
        const Color& a = look.color;
        look.twoTone = true;
        look.colorB = Color(std::abs(1.0f - a.r) * 0.4f, std::abs(1.0f - a.g) * 0.4f, std::abs(1.0f - a.b) * 0.4f, 1.0f);
    } else if (const auto second = ResolveColor(item, globals, colorB)) {
        look.twoTone = true;
        look.colorB = *second;
    }
    look.glassTransparency = Mathf::Clamp01(ResolveFloat(item, globals, glass).value_or(0.0f));
    look.shatterOpacity = Mathf::Clamp01(ResolveFloat(item, globals, shatter).value_or(0.0f));
    look.inGameShadow = std::max(0.0f, ResolveFloat(item, globals, inGameShadow).value_or(1.0f));
    return look;
}
