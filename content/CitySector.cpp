#include "content/CitySector.h"

#include <memory>
#include <string>

#include "content/SectorDressing.h"
#include "content/lighting/DayNightLooks.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/mesh_builder.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
constexpr float kRoadStartZ = CitySector::kSpawnPosition.z - 40.0f;   // a little road behind the spawn too
constexpr float kDashLength = 3.0f;
constexpr float kDashGap = 6.0f;
constexpr float kKerbLength = 2.0f;
constexpr float kKerbWidth = 0.4f;
constexpr float kKerbHeight = 0.12f;
// Surfaces sit a few millimetres apart so no two are drawn in the same depth.
constexpr float kGrassTop = -0.01f;
constexpr float kRoadTop = 0.004f;
constexpr float kMarkTop = 0.008f;

std::shared_ptr<Material> Surface(const Color& color, float glossiness = 0.0f)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetColor(color);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

GameObject& Drawn(Engine& engine, const std::string& name, const MeshBuilder& shape,
                  const std::shared_ptr<Material>& material)
{
    GameObject& object = engine.CreateGameObject(name);
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// A flat rectangle at height y, from x0 to x1 and z0 to z1, facing up.
void AddFlat(MeshBuilder& shape, float x0, float x1, float z0, float z1, float y)
{
    const Vector3 corners[] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    shape.AddPolygon(corners, Vector3::up());
}

void BuildSurfaceLooks(Engine& engine)
{
    using TestTrack::kHalfLength;
    using TestTrack::kHalfWidth;
    MeshBuilder grass;
    AddFlat(grass, -kHalfWidth, kHalfWidth, -kHalfLength, kHalfLength, kGrassTop);
    Drawn(engine, "Grass", grass, Surface(Color(0.27f, 0.45f, 0.18f, 1.0f)));

    MeshBuilder road;
    AddFlat(road, -CitySector::kRoadHalfWidth, CitySector::kRoadHalfWidth, kRoadStartZ, CitySector::kEndWallZ, kRoadTop);
    Drawn(engine, "Road", road, Surface(Color(0.2f, 0.2f, 0.22f, 1.0f), 0.2f));
}

// A dashed centre line and a solid edge line each side.
void BuildLaneMarkings(Engine& engine)
{
    MeshBuilder marks;
    for (float z = kRoadStartZ; z + kDashLength < CitySector::kEndWallZ; z += kDashLength + kDashGap)
        AddFlat(marks, -0.075f, 0.075f, z, z + kDashLength, kMarkTop);
    const float edge = CitySector::kRoadHalfWidth - 0.4f;
    AddFlat(marks, -edge - 0.15f, -edge, kRoadStartZ, CitySector::kEndWallZ, kMarkTop);
    AddFlat(marks, edge, edge + 0.15f, kRoadStartZ, CitySector::kEndWallZ, kMarkTop);
    Drawn(engine, "LaneMarkings", marks, Surface(Color(0.95f, 0.95f, 0.92f, 1.0f)));
}

// Red and white blocks in turn along both road edges; drawn only, so the car rides over them.
void BuildKerbs(Engine& engine)
{
    MeshBuilder red;
    MeshBuilder white;
    int index = 0;
    for (float z = kRoadStartZ; z + kKerbLength <= CitySector::kEndWallZ; z += kKerbLength, ++index) {
        MeshBuilder& shape = index % 2 == 0 ? red : white;
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * (CitySector::kRoadHalfWidth + kKerbWidth * 0.5f);
            shape.AddBeveledBox({x, kKerbHeight * 0.5f, z + kKerbLength * 0.5f}, {kKerbWidth, kKerbHeight, kKerbLength},
                                0.03f);
        }
    }
    Drawn(engine, "KerbsRed", red, Surface(Color(0.75f, 0.12f, 0.1f, 1.0f)));
    Drawn(engine, "KerbsWhite", white, Surface(Color(0.92f, 0.92f, 0.92f, 1.0f)));
}

void Obstacle(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
              const std::shared_ptr<Material>& material)
{
    MeshBuilder shape;
    shape.AddBeveledBox(Vector3::zero(), size, 0.05f);
    GameObject& object = Drawn(engine, name, shape, material);
    object.SetLayer(TestTrack::kObstacleLayer);
    object.transform().SetPosition(centre);
    object.AddComponent<BoxCollider>().SetSize(size);
}

// Blocks of houses and offices every 60 m on both sides, set back from the kerb; sizes and colours step
// through short cycles so neighbours differ.
void BuildBuildings(Engine& engine)
{
    const Color colours[] = {{0.78f, 0.74f, 0.66f, 1.0f}, {0.6f, 0.62f, 0.66f, 1.0f}, {0.72f, 0.58f, 0.48f, 1.0f},
                             {0.85f, 0.83f, 0.78f, 1.0f}, {0.5f, 0.54f, 0.6f, 1.0f}};
    int index = 0;
    for (float z = CitySector::kSpawnPosition.z + 30.0f; z < CitySector::kEndWallZ - 30.0f; z += 60.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 size{14.0f + 4.0f * static_cast<float>(index % 3), 8.0f + 6.0f * static_cast<float>(index % 4),
                               20.0f + 5.0f * static_cast<float>(index % 2)};
            const Vector3 centre{side * (CitySector::kRoadHalfWidth + 12.0f + size.x * 0.5f), size.y * 0.5f, z};
            Obstacle(engine, "Building " + std::to_string(index), centre, size, Surface(colours[index % 5], 0.1f));
            ++index;
        }
    }
}

void BuildEndWall(Engine& engine)
{
    const Vector3 size{2.0f * TestTrack::kHalfWidth + 2.0f, 3.0f, 1.0f};
    Obstacle(engine, "EndWall", {0.0f, size.y * 0.5f, CitySector::kEndWallZ + size.z * 0.5f}, size,
             Surface(Color(0.55f, 0.55f, 0.55f, 1.0f)));
}

// The sun, the sky and the ambient light; the renderer's scene look is left alone when there is no renderer.
void BuildSky(Engine& engine)
{
    GameObject& sunObject = engine.CreateGameObject("Sun");
    sunObject.transform().SetRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
    Light& sun = sunObject.AddComponent<Light>();
    sunObject.AddComponent<LightMapGlobalSwitcherHD>().realTimeEnvironmetLight = sun;
    sun.SetType(LightType::Directional);
    sun.SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    sun.SetIntensity(1.0f);
    sun.SetShadows(LightShadows::Soft);
    RenderWorld* world = RenderWorld::Of(engine);
    if (!world) return;
    RenderSettings& look = world->settings();
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetColor("_TopColor", Color(0.32f, 0.55f, 0.9f, 1.0f));
    sky->SetColor("_BottomColor", Color(0.82f, 0.88f, 0.95f, 1.0f));
    look.skybox = sky;
    look.ambientLight = Color(0.42f, 0.45f, 0.5f, 1.0f);
    look.sun = sun;
}
}  // namespace

void CitySector::BuildCity(Engine& engine)
{
    TestTrack::BuildGround(engine);
    TestTrack::BuildWalls(engine);
    BuildSurfaceLooks(engine);
    BuildLaneMarkings(engine);
    BuildKerbs(engine);
    BuildBuildings(engine);
    BuildEndWall(engine);
    BuildSky(engine);
    SectorDressing::Build(engine);
    DayNightLooks::Build(engine);
}
