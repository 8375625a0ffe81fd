/*
 * Turns sizes and colours into game objects for the sector builders. Surface makes the material,
 * Draw attaches mesh and renderer, and the other helpers add placement and, where needed, a
 * collider. Solid is built on Drawn, so both share the same placement rules. SunAndSky creates the
 * light first and then changes the renderer's scene settings, if there is a renderer.
 */
#include "content/sectors/SectorKit.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/rendering.h"
#include "platform/shader.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
// Without a physics world a new material is made at each call, so colliders still get one, but it
// is not shared between calls.
std::shared_ptr<PhysicMaterial> Physic(Engine& engine, const std::string& name)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world ? world->SharedMaterial(name) : std::make_shared<PhysicMaterial>(name);
}

// Call once per object, since each call adds another filter and renderer; the mesh takes the
// object's name.
void Draw(GameObject& object, const MeshBuilder& shape, const std::shared_ptr<Material>& material)
{
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(object.name()));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}
}  // namespace

// Each call returns a new material; to share one between objects, pass the same pointer on, as
// Ground does for its tiles.
std::shared_ptr<Material> SectorKit::Surface(const Color& colour, float glossiness)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetColor(colour);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

// An area with no width or depth produces no tiles.
void SectorKit::Ground(Engine& engine, const WorldLayout::Area& area, const std::string& surfaceName, const Color& colour)
{
    const auto physic = Physic(engine, surfaceName);
    const auto look = Surface(colour, 0.0f);
    for (float x = area.minX; x < area.maxX; x += kTileSize) {
        for (float z = area.minZ; z < area.maxZ; z += kTileSize) {
            // The last tile in a row is cut at the area's edge: 250 m gives tiles of 200 and 50 m.
            // The airport's 1200 by 1000 m divides evenly into 6 by 5.
            const float x1 = std::min(x + kTileSize, area.maxX);
            const float z1 = std::min(z + kTileSize, area.maxZ);
            const Vector3 size{x1 - x, 1.0f, z1 - z};
            GameObject& tile = engine.CreateGameObject(surfaceName);
            tile.SetLayer(kGroundLayer);
            // The collider is 1 m thick, so its centre at -0.5 puts the top at y = 0.
            tile.transform().SetPosition({(x + x1) * 0.5f, -0.5f, (z + z1) * 0.5f});
            BoxCollider& box = tile.AddComponent<BoxCollider>();
            box.SetSize(size);
            box.SetSharedMaterial(physic);
            MeshBuilder top;
            // Corners are relative to the tile's centre; 0.49 there is y = -0.01 in the world, 1
            // cm below the collider's top, so a surface drawn at y = 0 does not coincide with it.
            const Vector3 corners[] = {{-size.x * 0.5f, 0.49f, -size.z * 0.5f}, {size.x * 0.5f, 0.49f, -size.z * 0.5f},
                                       {size.x * 0.5f, 0.49f, size.z * 0.5f}, {-size.x * 0.5f, 0.49f, size.z * 0.5f}};
            top.AddPolygon(corners, Vector3::up());
            Draw(tile, top, look);
        }
    }
}

GameObject& SectorKit::Flat(Engine& engine, const std::string& name, float x0, float x1, float z0, float z1, float y,
                            const std::shared_ptr<Material>& material)
{
    // The corners carry the world position and the transform is not set, so moving the returned
    // object shifts the rectangle from there.
    GameObject& object = engine.CreateGameObject(name);
    MeshBuilder shape;
    const Vector3 corners[] = {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}};
    shape.AddPolygon(corners, Vector3::up());
    Draw(object, shape, material);
    return object;
}

GameObject& SectorKit::Drawn(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
                             const std::shared_ptr<Material>& material, Transform* parent, const Quaternion& rotation)
{
    GameObject& object = parent ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
    // With a parent, centre and rotation are in the parent's space; without one they are world
    // values.
    if (parent) {
        object.transform().SetLocalPosition(centre);
        object.transform().SetLocalRotation(rotation);
    } else {
        object.transform().SetPositionAndRotation(centre, rotation);
    }
    MeshBuilder shape;
    // The size goes into the mesh rather than the transform's scale, so Solid can give its
    // collider the same size unchanged.
    shape.AddBeveledBox(Vector3::zero(), size, 0.03f);
    Draw(object, shape, material);
    return object;
}

GameObject& SectorKit::Solid(Engine& engine, const std::string& name, const Vector3& centre, const Vector3& size,
                             const std::shared_ptr<Material>& material, int layer, const Quaternion& rotation,
                             Transform* parent)
{
    // Drawn takes parent before rotation, the reverse of this function's order.
    GameObject& object = Drawn(engine, name, centre, size, material, parent, rotation);
    object.SetLayer(layer);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
}

void SectorKit::SunAndSky(Engine& engine, const Quaternion& sunRotation, const Color& skyTop, const Color& skyBottom,
                          const Color& sunColor)
{
    GameObject& sunObject = engine.CreateGameObject("Sun");
    sunObject.transform().SetRotation(sunRotation);
    Light& sun = sunObject.AddComponent<Light>();
    sunObject.AddComponent<LightMapGlobalSwitcherHD>().realTimeEnvironmetLight = sun;
    sun.SetType(LightType::Directional);
    sun.SetColor(sunColor);
    sun.SetIntensity(1.0f);
    sun.SetShadows(LightShadows::Soft);
    RenderWorld* world = RenderWorld::Of(engine);
    // The sun and its lighting switcher exist by now, so only the sky, ambient light and sun
    // setting are skipped without a renderer.
    if (!world) return;
    RenderSettings& look = world->settings();
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Skybox/Gradient"));
    sky->SetColor("_TopColor", skyTop);
    sky->SetColor("_BottomColor", skyBottom);
    look.skybox = sky;
    // The ambient colour is fixed and does not follow the sky colours passed in.
    look.ambientLight = Color(0.42f, 0.45f, 0.5f, 1.0f);
    look.sun = sun;
}
