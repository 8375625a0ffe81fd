// platform/render_settings.h: the scene-wide look (fog, ambient light, skybox), the quality settings and the
// baked lightmaps of the loaded scenes. Plain data the world hands to the backend every frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/color.h"
#include "platform/object.h"

class Light;
class Material;
class Texture2D;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;   // metres, linear fog
    float fogEndDistance = 300.0f;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;
    // Cubemaps in "_Cube1".."_Cube4", "_CubeA", "_CubeB"; null draws no sky.
    std::shared_ptr<Material> skybox;
    Ref<Light> sun;
};

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowmaskMode { Shadowmask, DistanceShadowmask };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

struct QualitySettings {
    int antiAliasing = 1;          // samples: 1, 2, 4 or 8
    float lodBias = 1.0f;
    int masterTextureLimit = 0;    // 0 full, 1 half, 2 quarter, 3 eighth resolution
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowmaskMode shadowmaskMode = ShadowmaskMode::Shadowmask;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    float shadowDistance = 150.0f;   // metres
    int pixelLightCount = 4;
    int vSyncCount = 1;
    int maximumLODLevel = 0;
};

struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
};

// Baked lightmaps of every loaded scene in load order; renderer lightmap indices point into the list. Each
// scene's block is appended when it loads and removed when it unloads, shifting the later blocks down.
class LightmapTable {
public:
    // Returns the index of the block's first lightmap.
    int Append(int sceneHandle, std::vector<LightmapData> lightmaps);
    void RemoveScene(int sceneHandle);
    int FirstIndexOf(int sceneHandle) const;   // -1 when the scene has none
    const std::vector<LightmapData>& lightmaps() const { return all; }
    void SetLightmaps(std::vector<LightmapData> lightmaps);   // one block owned by no scene

private:
    struct Block {
        int sceneHandle;
        int count;
    };
    std::vector<LightmapData> all;
    std::vector<Block> blocks;
};
