// Builds the city of CityPlan into the loaded scene: ground colliders under every street and block, one
// mesh per street and per block (plain surfaces, facades, lamp heads), a collider per building so a car
// crashes into it, the city's edge, and the avenue's straight out east to the wall that closes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/sectors/WorldLayout.h"

class Engine;
class Material;
class PhysicMaterial;
class Texture2D;
struct CityBlock;
struct CityPond;

struct CityLamp;
class GameObject;

class CityBuilder {
public:
    // Where the avenue's straight out of the city ends, a wall across it.
    static constexpr float kAvenueEndX = WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength;

    // The two city materials the "hd_assets" pack has HD twins of ("MT_" in place of "MTL_").
    static constexpr const char* kPlainMaterial = "MTL_CityPlain";
    static constexpr const char* kFacadesMaterial = "MTL_CityFacades";
    // The facades' window bay, one texture for the city and its HD twin.
    static const std::shared_ptr<Texture2D>& WindowTexture();

    explicit CityBuilder(Engine& target);
    void Build();
    // The materials with HD twins, for the scene's HD material swapper.
    std::vector<std::shared_ptr<Material>> LowMaterials() const { return {plain, facades}; }

private:
    void BuildGround();
    void BuildStreets();
    void BuildBlock(const CityBlock& block);
    void BuildPond(const CityPond& pond, const std::string& name);
    void BuildEdge();
    void BuildAvenueOut();
    void BuildNightLook();
    void AddLampLight(const CityLamp& lamp);

    Engine& engine;
    std::shared_ptr<Material> plain;
    std::shared_ptr<Material> facades;
    std::shared_ptr<Material> glow;
    std::shared_ptr<Material> litWindows;
    GameObject* lampLights = nullptr;     // the lamps' real-time lights, shown by night
    GameObject* nightWindows = nullptr;   // the lit panes, shown by night
    std::shared_ptr<PhysicMaterial> asphalt;
    std::shared_ptr<PhysicMaterial> grass;
};
