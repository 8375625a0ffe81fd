// platform/shader.h: shaders as the model knows them: a name the backend maps to one of its built-in
// programs, tags ("RenderType"), a default render queue and the declared properties with their defaults.
// The library holds the shaders compiled into the app; content adds its own by name at start-up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/asset.h"
#include "platform/shader_properties.h"

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

struct ShaderPropertyInfo {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    ShaderValue defaultValue = 0.0f;
};

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;   // above this, drawn back to front
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader final : public Asset {
public:
    explicit Shader(std::string name, std::vector<ShaderPropertyInfo> properties = {},
                    std::map<std::string, std::string, std::less<>> tags = {},
                    int renderQueue = RenderQueue::Geometry);

    // Empty when the shader has no such tag.
    const std::string& GetTag(std::string_view key) const;
    void SetTag(std::string key, std::string value);
    int renderQueue() const { return queue; }
    bool isSupported() const { return true; }
    int maximumLOD() const { return maxLod; }
    void SetMaximumLOD(int lod) { maxLod = lod; }
    // The colour property a full-screen quad drawn with this shader is tinted by ("_Color" unless declared).
    const std::string& tintProperty() const { return tint; }
    void SetTintProperty(std::string property) { tint = std::move(property); }

    int GetPropertyCount() const { return static_cast<int>(declared.size()); }
    const ShaderPropertyInfo& GetProperty(int index) const { return declared.at(static_cast<std::size_t>(index)); }
    bool HasProperty(PropertyId property) const { return defaultValues.Has(property); }
    std::vector<std::string> GetTexturePropertyNames() const;
    const PropertySheet& defaults() const { return defaultValues; }

private:
    std::vector<ShaderPropertyInfo> declared;
    PropertySheet defaultValues;
    std::map<std::string, std::string, std::less<>> tagValues;
    int queue;
    int maxLod = 1 << 30;
    std::string tint = "_Color";
};

// The shaders compiled into the app, found by name. A fresh library holds the engine's own:
// "Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default", "UI/Default",
// "Particles/Standard Unlit", "Skybox/Cubemap", "Hidden/BlitCopy", "Hidden/Blur", "Hidden/ThumbnailBlur",
// "Hidden/Fade", "ZAV/ZAV_Fade".
class ShaderLibrary {
public:
    ShaderLibrary();
    // Replaces a shader of the same name.
    void Add(std::shared_ptr<Shader> shader);
    // Null when no shader has the name.
    std::shared_ptr<Shader> Find(std::string_view name) const;
    std::vector<std::shared_ptr<Shader>> all() const;

    // What the device offers, as its render backend reports it; the null backend reports a capable device.
    // These are settings, so a run on the null backend can stand for a weaker device, or for none at all.
    int graphicsShaderLevel() const { return shaderLevel; }
    void SetGraphicsShaderLevel(int level) { shaderLevel = level; }
    static constexpr int kTextureFormatAstc4x4 = 48;
    // True for the uncompressed formats and, where the device has it, ASTC 4x4.
    bool SupportsTextureFormat(int format) const { return format != kTextureFormatAstc4x4 || astc4x4; }
    void SetAstc4x4Supported(bool supported) { astc4x4 = supported; }
    // False when the frames are drawn on no graphics device (a headless run), so nothing can rate its speed.
    bool hasGraphicsDevice() const { return graphicsDevice; }
    void SetHasGraphicsDevice(bool present) { graphicsDevice = present; }

private:
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    int shaderLevel = 50;
    bool astc4x4 = true;
    bool graphicsDevice = true;
};

// A set of shader variants the game compiles ahead of time; the null backend warms up at once.
class ShaderVariantCollection final : public Asset {
public:
    bool isWarmedUp() const { return warmedUp; }
    void WarmUp() { warmedUp = true; }

private:
    bool warmedUp = false;
};
