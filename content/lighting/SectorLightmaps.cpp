#include "content/lighting/SectorLightmaps.h"

#include <memory>
#include <string>
#include <vector>

#include "content/lighting/SceneLightmapBlock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_rigidbody.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/lighting/SetLightmapsManually.h"

namespace {

// Baked light on open flat ground per look: the sky plus the sun at its height.
struct BakedLook {
    const char* name;
    Color light;
};
const BakedLook kSectorLightmapsLooks[4] = {
    {"Day", {1.0f, 0.97f, 0.92f, 1.0f}},
    {"Afternoon", {0.92f, 0.78f, 0.62f, 1.0f}},
    {"Night", {0.08f, 0.10f, 0.16f, 1.0f}},
    {"Sunrise", {0.88f, 0.74f, 0.70f, 1.0f}},
};
// The ground's map and the roads' map: sizes of the two lightmaps of every set.
constexpr int kSizes[2] = {32, 16};
// Thinner than this (metres, half height) a renderer counts as flat ground.
constexpr float kFlatHalfHeight = 0.5f;

// Brighter towards the middle of the map, as open ground away from the sector's edges is.
std::shared_ptr<Texture2D> BakedMap(const std::string& sector, const BakedLook& look, int size)
{
    auto map = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
    map->SetName(sector + " Lightmap " + look.name + " " + std::to_string(size));
    const float half = static_cast<float>(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - half) / half, dy = (static_cast<float>(y) - half) / half;
            const float open = 1.0f - 0.12f * std::min(1.0f, (dx * dx + dy * dy) * 0.5f);
            map->SetPixel(x, y, {look.light.r * open, look.light.g * open, look.light.b * open, 1.0f});
        }
    }
    map->Apply(false);
    return map;
}

LightMapGlobalSwitcherHD::LightmapSet BakedSet(const std::string& sector, const BakedLook& look)
{
    return {BakedMap(sector, look, kSizes[0]), BakedMap(sector, look, kSizes[1])};
}

// The sector's static flat renderers: nothing that moves, nothing tall.
std::vector<MeshRenderer*> FlatGround(Engine& engine, const Scene& scene)
{
    std::vector<MeshRenderer*> found;
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        const GameObject& object = renderer->gameObject();
        if (!(object.scene() == scene) || renderer->GetComponentInParent<Rigidbody>()) continue;
        if (renderer->bounds().extents.y > kFlatHalfHeight) continue;
        found.push_back(renderer);
    }
    return found;
}

}  // namespace

void SectorLightmaps::Build(Engine& engine)
{
    RenderWorld* world = RenderWorld::Of(engine);
    if (!world) return;
    GameObject& holder = engine.CreateGameObject("SectorLightmaps");
    const Scene scene = holder.scene();
    const std::string sector = scene.name;
    const LightMapGlobalSwitcherHD::LightmapSet day = BakedSet(sector, kSectorLightmapsLooks[0]);
    const int first = world->lightmaps().Append(scene.handle, {{day[0], nullptr}, {day[1], nullptr}});
    holder.AddComponent<SceneLightmapBlock>().sceneHandle = scene.handle;
    for (MeshRenderer* renderer : FlatGround(engine, scene)) {
        // The widest surface (the ground) takes the larger map; roads and markings the smaller one.
        const bool ground = renderer->bounds().extents.x > 200.0f || renderer->bounds().extents.z > 200.0f;
        renderer->SetLightmapIndex(first + (ground ? 0 : 1));
        renderer->SetLightmapScaleOffset({1.0f, 1.0f, 0.0f, 0.0f});
        renderer->gameObject().AddComponent<SetLightmapsManually>();
    }
    // Built inactive so the switcher knows it is additive when it wakes.
    GameObject& looks = engine.CreateGameObject("LightMapGlobalSwitcherHD_Sector", holder.transform());
    looks.SetActive(false);
    LightMapGlobalSwitcherHD& switcher = looks.AddComponent<LightMapGlobalSwitcherHD>();
    switcher.sceneIsAdditive = true;
    switcher.afternoon_LightmapColor = BakedSet(sector, kSectorLightmapsLooks[1]);
    switcher.nightLightmapColor = BakedSet(sector, kSectorLightmapsLooks[2]);
    switcher.sunrise_LightmapColor = BakedSet(sector, kSectorLightmapsLooks[3]);
    looks.SetActive(true);
}
