/*
 * Turns the layered shader values of a draw item into the plain colours, strengths and textures
 * needed to draw it. Colour, float and texture lookups share one template that tries the item's
 * own property block, then its material, the material's shader defaults and the globals. The
 * particle, wheel, gloss and surface code builds on those lookups and adds fallbacks and clamps,
 * while the projector code reads the globals directly. Property ids are mostly held in
 * function-local statics, so the locked name table is asked once for each of those.
 */
#include <algorithm>
#include <cmath>

#include "platform/material.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"

namespace {

// The first layer holding the property in a usable type wins, since find gives an empty optional
// both for an absent value and for one it can't convert. A stored zero or null texture still
// counts as found and ends the search: with 0 in the block and 0.7 in the material, the result is
// 0.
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
    // Globals come last, so a default declared by the shader hides a global of the same name.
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

// The result has one colour per particle, in particle order, and is empty when there are no
// particles to draw. The tint is resolved once, since it is the same for the whole item.
std::vector<Color> ResolveParticleColors(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId tintId = PropertyToID("_Tint");
    std::vector<Color> colors;
    if (!item.particles || item.particleCount <= 0) return colors;
    const Color tint = ResolveColor(item, globals, tintId).value_or(Color::white());
    colors.reserve(static_cast<std::size_t>(item.particleCount));
    for (int i = 0; i < item.particleCount; ++i) {
        const Particle& particle = item.particles[i];
        // Without a particle system there is nothing to work out the colour at the particle's
        // present age, so its start colour stands in.
        const Color own = item.particleSystem ? item.particleSystem->CurrentColor(particle) : Color(particle.startColor);
        colors.push_back(own * tint);
    }
    return colors;
}

// Without globals the look keeps its default values. A strength is zero whenever its texture is
// missing, so a leftover attenuation value can't switch on a projector that has nothing to
// project.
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
    // The attenuation works inversely: x = 0.25 gives a shadow strength of 0.75, and x of 1 or
    // more gives none.
    look.shadowStrength = look.shadowTexture ? Mathf::Clamp01(1.0f - weights.x) : 0.0f;
    look.lightTexture = globals->GetGlobalTexture(lightTexture);
    look.lightMatrix = globals->GetGlobalMatrix(lightMatrix);
    // Here y dims the light and z scales it: y = 0.5 with z = 3 gives 1.5. Only the lower end is
    // limited, so the light may exceed 1.
    look.lightStrength = look.lightTexture ? std::max(0.0f, (1.0f - weights.y) * weights.z) : 0.0f;
    look.shadowTint = globals->GetGlobalColor(tint);
    look.tintExposure = globals->GetGlobalFloat(exposure);
    return look;
}

namespace {
// The wheel program's one colour from its three tint channels.
std::optional<Color> WheelTint(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId red = PropertyToID("_ColorR");
    static const PropertyId green = PropertyToID("_ColorG");
    static const PropertyId blue = PropertyToID("_ColorB");
    const std::optional<Color> g = ResolveColor(item, globals, green);
    // Green decides whether the item counts as a wheel at all; a missing red or blue channel
    // merely borrows the green one's colour.
    if (!g) return std::nullopt;
    const Color r = ResolveColor(item, globals, red).value_or(*g);
    const Color b = ResolveColor(item, globals, blue).value_or(*g);
    // The weights add up to 1, so three equal channels give back that same colour.
    return r * 0.2f + *g * 0.5f + b * 0.3f;
}

// Glossiness from the specular values: above 0.5 the program draws highlights, sharper with more shininess.
std::optional<float> SpecularGloss(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId body = PropertyToID("_SpecSmoothnes");
    static const PropertyId glass = PropertyToID("_SpecSmoothness");
    static const PropertyId shininess = PropertyToID("_SpecShininess");
    // The choice goes by presence, not size: a "_SpecSmoothnes" of 0 still wins over
    // "_SpecSmoothness".
    const std::optional<float> smooth = ResolveFloat(item, globals, body).has_value() ? ResolveFloat(item, globals, body)
                                                                                      : ResolveFloat(item, globals, glass);
    if (!smooth) return std::nullopt;
    // A missing shininess counts as 40, which is full sharpness; 20 gives 0.5, and values above 40
    // add nothing.
    const float sharpness = Mathf::Clamp01(ResolveFloat(item, globals, shininess).value_or(40.0f) / 40.0f);
    // The result stays within 0.5 to 1: smoothness 0.8 with sharpness 0.5 gives 0.5 + 0.5 * 0.8 *
    // 0.5 = 0.7.
    return 0.5f + 0.5f * Mathf::Clamp01(*smooth) * sharpness;
}
}  // namespace

// Order matters here: the base colour is settled first, the second tone may be derived from it,
// and only then may the common colour replace it. Values absent from all layers leave the look's
// own defaults or take the fallback given on their line.
SurfaceLook ResolveSurface(const DrawItem& item, const ShaderGlobals* globals)
{
    static const PropertyId colorA = PropertyToID("_ColorA");
    static const PropertyId colorB = PropertyToID("_ColorB");
    static const PropertyId autoColorB = PropertyToID("_Auto_ColorB");
    static const PropertyId colorLerp = PropertyToID("_ColorLerp");
    static const PropertyId metallic = PropertyToID("_MetallicAmount");
    static const PropertyId commonColor = PropertyToID("_CommonColor");
    static const PropertyId commonAmount = PropertyToID("_CommonAmount");
    static const PropertyId neon = PropertyToID("_Tint_Neon");
    static const PropertyId glass = PropertyToID("_GlassTransparency");
    static const PropertyId shatter = PropertyToID("_ShatterOpacity");
    static const PropertyId inGameShadow = PropertyToID("_InGameShadow");
    static const PropertyId fresnelSurface = PropertyToID("_Fresnel_S");
    static const PropertyId fresnelIntensity = PropertyToID("_Fresnel_I");
    static const PropertyId reflection = PropertyToID("_ReflectionTex");
    static const PropertyId skyA = PropertyToID("_CubeA");
    SurfaceLook look;
    const std::optional<Color> bodyColor = ResolveColor(item, globals, colorA);
    // "_ColorA" takes precedence, so the wheel channels are considered only for items without it.
    const std::optional<Color> wheel = bodyColor ? std::nullopt : WheelTint(item, globals);
    look.color = bodyColor.value_or(wheel.value_or(ResolveColor(item, globals, PropertyToID("_Color")).value_or(Color::white())));
    if (wheel) {
        // The wheel's channels are all in its colour; "_ColorB" is no second tone there.
    } else if (ResolveFloat(item, globals, autoColorB).value_or(0.0f) > 0.5f) {
        // The automatic second tone is a darkened inverse of the base: a red of 0.25 becomes 0.75
        // * 0.4 = 0.3. The absolute value keeps a channel brighter than 1 from turning negative.
        const Color& a = look.color;
        look.twoTone = true;
        look.colorB = Color(std::abs(1.0f - a.r) * 0.4f, std::abs(1.0f - a.g) * 0.4f, std::abs(1.0f - a.b) * 0.4f, 1.0f);
    } else if (const auto second = ResolveColor(item, globals, colorB)) {
        look.twoTone = true;
        look.colorB = *second;
    }
    if (const auto lerp = ResolveFloat(item, globals, colorLerp)) look.colorBWeight = Mathf::Clamp01(*lerp);
    look.glossiness = SpecularGloss(item, globals);
    if (const auto amount = ResolveFloat(item, globals, metallic)) look.metallic = Mathf::Clamp01(*amount);
    // Merely having "_CommonAmount" makes the surface blended, even at 0, where the alpha becomes
    // 0. The amount replaces the alpha of the tint, and without "_CommonColor" the base colour
    // keeps its red, green and blue.
    if (const auto amount = ResolveFloat(item, globals, commonAmount)) {
        const Color tint = ResolveColor(item, globals, commonColor).value_or(look.color);
        look.color = Color(tint.r, tint.g, tint.b, Mathf::Clamp01(*amount));
        look.blended = true;
    }
    look.glow = ResolveColor(item, globals, neon);
    look.glassTransparency = Mathf::Clamp01(ResolveFloat(item, globals, glass).value_or(0.0f));
    look.shatterOpacity = Mathf::Clamp01(ResolveFloat(item, globals, shatter).value_or(0.0f));
    // An absent value means full shadow, 1, and larger values pass through; only negative ones are
    // cut off.
    look.inGameShadow = std::max(0.0f, ResolveFloat(item, globals, inGameShadow).value_or(1.0f));
    look.fresnelSurface = Mathf::Clamp01(ResolveFloat(item, globals, fresnelSurface).value_or(0.0f));
    look.fresnelIntensity = std::max(0.0f, ResolveFloat(item, globals, fresnelIntensity).value_or(0.0f));
    // Water mirrors the sky pair it was handed as "_CubeA" when it has no reflection of its own.
    auto cube = ResolveTexture(item, globals, reflection);
    // The inner pointer needs its own test, because a texture property declared without a picture
    // is found as a null texture.
    if (!cube || !*cube) cube = ResolveTexture(item, globals, skyA);
    // A texture that is not a cubemap yields null here. Only a raw pointer is taken from the
    // shared one, so the texture must stay owned elsewhere for as long as the look is used.
    if (cube) look.reflection = dynamic_cast<const Cubemap*>(cube->get());
    return look;
}
