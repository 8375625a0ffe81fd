/*
 * Defines shaders as data (declared properties with defaults, tags and a queue) and fills the
 * library with the built-in ones. The small helpers build property lists, Make turns a list into a
 * shader, and the library stores it under its name for Find. No shader program is compiled here;
 * other code reads the declared names and defaults.
 */
#include "platform/shader.h"

#include <algorithm>

namespace {

// GetTag returns a reference, so its answer for a missing tag needs a string that outlives the
// call.
const std::string kEmpty;

ShaderPropertyInfo ColorProperty(std::string name, Color value = Color::white())
{
    return {std::move(name), ShaderPropertyType::Color, value};
}
ShaderPropertyInfo FloatProperty(std::string name, float value)
{
    return {std::move(name), ShaderPropertyType::Float, value};
}
// The default is a typed null, not an absent value: the shader's default sheet holds an entry for
// the name, and a lookup there succeeds with a null texture.
ShaderPropertyInfo TextureProperty(std::string name)
{
    return {std::move(name), ShaderPropertyType::Texture, std::shared_ptr<Texture>()};
}

std::shared_ptr<Shader> Make(std::string name, std::vector<ShaderPropertyInfo> properties, std::string renderType,
                             int queue)
{
    return std::make_shared<Shader>(std::move(name), std::move(properties),
                                    std::map<std::string, std::string, std::less<>>{{"RenderType", renderType}},
                                    queue);
}

}  // namespace

// The defaults are copied into a property sheet, so they can be searched by id just like a
// material's values. If a name is declared twice, the later default replaces the earlier one.
Shader::Shader(std::string name, std::vector<ShaderPropertyInfo> properties,
               std::map<std::string, std::string, std::less<>> tags, int renderQueue)
    : Asset(std::move(name)), declared(std::move(properties)), tagValues(std::move(tags)), queue(renderQueue)
{
    for (const ShaderPropertyInfo& property : declared) defaultValues.Set(property.name, property.defaultValue);
}

// An unknown key gives an empty string. The reference points into the tag map, so a later SetTag
// on the same key changes the text it refers to.
const std::string& Shader::GetTag(std::string_view key) const
{
    const auto found = tagValues.find(key);
    return found == tagValues.end() ? kEmpty : found->second;
}

void Shader::SetTag(std::string key, std::string value)
{
    tagValues[std::move(key)] = std::move(value);
    MarkChanged();
}

// Names come back in the order of declaration, which the other property types do not interrupt.
std::vector<std::string> Shader::GetTexturePropertyNames() const
{
    std::vector<std::string> names;
    for (const ShaderPropertyInfo& property : declared) {
        if (property.type == ShaderPropertyType::Texture) names.push_back(property.name);
    }
    return names;
}

// Shaders that draw the same inputs share one property list; Make takes it by value, so each
// shader still gets its own copy. The queue is given separately from the "RenderType" tag, so both
// must be chosen to match when a shader is added.
ShaderLibrary::ShaderLibrary()
{
    using Q = std::vector<ShaderPropertyInfo>;
    const Q standard{ColorProperty("_Color"), TextureProperty("_MainTex"), FloatProperty("_Glossiness", 0.5f),
                     FloatProperty("_Metallic", 0.0f), ColorProperty("_EmissionColor", Color::black())};
    Add(Make("Standard", standard, "Opaque", RenderQueue::Geometry));
    Add(Make("Unlit/Color", Q{ColorProperty("_Color")}, "Opaque", RenderQueue::Geometry));
    Add(Make("Unlit/Texture", Q{TextureProperty("_MainTex")}, "Opaque", RenderQueue::Geometry));
    const Q tinted{TextureProperty("_MainTex"), ColorProperty("_Color")};
    Add(Make("Unlit/Transparent", tinted, "Transparent", RenderQueue::Transparent));
    Add(Make("Sprites/Default", tinted, "Transparent", RenderQueue::Transparent));
    Add(Make("UI/Default", tinted, "Transparent", RenderQueue::Transparent));
    Add(Make("Particles/Standard Unlit", tinted, "Transparent", RenderQueue::Transparent));
    const Q sky{TextureProperty("_Tex"), ColorProperty("_Tint", {0.5f, 0.5f, 0.5f, 0.5f}),
                FloatProperty("_Exposure", 1.0f)};
    Add(Make("Skybox/Cubemap", sky, "Background", RenderQueue::Background));
    Add(Make("Hidden/BlitCopy", Q{TextureProperty("_MainTex")}, "Opaque", RenderQueue::Overlay));
    Add(Make("Hidden/Blur", Q{TextureProperty("_MainTex"), FloatProperty("_BlurSize", 1.0f)}, "Opaque",
             RenderQueue::Overlay));
    // The miniature camera's chain: pass 0 draws into a target half the size, pass 1 into one twice the size; the
    // taps sit "_Offset" source texels apart.
    Add(Make("Hidden/ThumbnailBlur", Q{TextureProperty("_MainTex"), FloatProperty("_Offset", 1.0f)}, "Opaque",
             RenderQueue::Overlay));
    // Clear replaces the helper's usual white default, so a fade whose colour was never set does
    // not start as a white cover.
    Add(Make("Hidden/Fade", Q{ColorProperty("_Color", Color::clear())}, "Transparent", RenderQueue::Overlay));
    // The cameras' screen fade (respawns, checkpoints, cinematics): a full-screen quad of "fadeColor".
    std::shared_ptr<Shader> screenFade =
        Make("ZAV/ZAV_Fade", Q{ColorProperty("fadeColor", Color::clear())}, "Transparent", RenderQueue::Overlay);
    // This shader has no "_Color", so the property serving as its tint has to be named explicitly.
    // It is done before Add, which takes over the pointer.
    screenFade->SetTintProperty("fadeColor");
    Add(std::move(screenFade));
}

// A shader with a name already present replaces the earlier one for later lookups; holders of the
// old pointer keep the old shader. Null is ignored.
void ShaderLibrary::Add(std::shared_ptr<Shader> shader)
{
    if (!shader) return;
    const std::string key = shader->name();
    shaders[key] = std::move(shader);
}

// An unknown name gives null, with no substitute shader and no log entry.
std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name) const
{
    const auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Shader>> ShaderLibrary::all() const
{
    std::vector<std::shared_ptr<Shader>> list;
    for (const auto& [name, shader] : shaders) list.push_back(shader);
    return list;
}
