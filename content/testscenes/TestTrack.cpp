/*
 * Builds a driving surface from plain colliders and the table that tells the wheels how each
 * surface behaves. Colliders and table entries are tied together by physics material: both sides
 * ask SurfaceMaterial for the same name, so names and friction values have to agree between
 * BuildGround and BuildGroundMaterials. The registered scene runs ground, materials, walls, then
 * ramp and bumps, while other scenes can call the public pieces on their own.
 */
#include "content/testscenes/TestTrack.h"

#include <memory>
#include <string>

#include "content/cars/EffectQuality.h"
#include "content/cars/TireEffectLooks.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

namespace {
// Takes the named material from the physics world and writes its friction on every call, so the
// last caller's value stands. Without a physics world each call makes a separate material, and two
// requests for one name then give different objects.
std::shared_ptr<PhysicMaterial> SurfaceMaterial(Engine& engine, const std::string& name, float friction)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    auto material = world ? world->SharedMaterial(name) : std::make_shared<PhysicMaterial>(name);
    material->dynamicFriction = friction;
    material->staticFriction = friction;
    return material;
}

// Centre and size describe the whole box, so its top lies half the height above the centre when it
// is not rotated.
BoxCollider& Block(Engine& engine, std::string name, const Vector3& centre, const Vector3& size, int layer,
                   const std::shared_ptr<PhysicMaterial>& material, const Quaternion& rotation = Quaternion::identity())
{
    GameObject& object = engine.CreateGameObject(std::move(name));
    object.SetLayer(layer);
    object.transform().SetPositionAndRotation(centre, rotation);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetSharedMaterial(material);
    return box;
}

TireMarksRenderer& Marks(Engine& engine, std::string name, int maxMarks, const std::shared_ptr<Material>& material)
{
    GameObject& object = engine.CreateGameObject(std::move(name));
    TireMarksRenderer& marks = object.AddComponent<TireMarksRenderer>();
    marks.maxMarks = maxMarks;
    marks.material = material;
    return marks;
}

void BuildRampAndBumps(Engine& engine)
{
    const auto concrete = SurfaceMaterial(engine, "Concrete", 0.7f);
    // A 12 m ramp rising 10 degrees towards +z, its foot at kRampFoot.
    const float angle = 10.0f;
    const float length = 12.0f;
    // The rise is 12 * sin(10°), about 2.08 m.
    const float rise = length * Mathf::Sin(angle * Mathf::Deg2Rad);
    const Vector3 foot = TestTrack::kRampFoot;
    const Quaternion tilt = Quaternion::Euler(-angle, 0.0f, 0.0f);
    // The centre lies halfway up the slope and is lowered by half the box's 0.5 m thickness, which
    // brings the upper face down to the ground at the foot. With the numbers: y is 1.04 - 0.25 =
    // 0.79 and z is 5.91 past the foot, so the upper face starts about 4 mm below y = 0 and a
    // wheel meets no step.
    const Vector3 centre = foot + Vector3(0.0f, rise * 0.5f - 0.25f, length * 0.5f * Mathf::Cos(angle * Mathf::Deg2Rad));
    Block(engine, "Ramp", centre, {8.0f, 0.5f, length}, TestTrack::kGroundLayer, concrete, tilt);

    for (int i = 0; i < 6; ++i) {
        GameObject& bump = engine.CreateGameObject("Bump " + std::to_string(i));
        bump.SetLayer(TestTrack::kGroundLayer);
        // The capsule is mostly buried: radius 0.2 around y = -0.1 leaves 0.1 m above the asphalt,
        // about 0.35 m wide at ground level. The six bumps lie from z = -900 to -850, in line with
        // the ramp.
        bump.transform().SetPosition({TestTrack::kRampFoot.x, -0.1f, TestTrack::kBumpsStartZ + 10.0f * static_cast<float>(i)});
        CapsuleCollider& capsule = bump.AddComponent<CapsuleCollider>();
        capsule.SetDirection(CapsuleCollider::Direction::X);
        capsule.SetRadius(0.2f);
        capsule.SetHeight(8.0f);
        capsule.SetSharedMaterial(concrete);
    }
}
}   // namespace

void TestTrack::BuildGround(Engine& engine)
{
    const auto asphalt = SurfaceMaterial(engine, "Asphalt", 0.8f);
    const auto grass = SurfaceMaterial(engine, "Grass", 0.5f);
    // Tiles rather than one 2.4 km box: general convex tests lose precision on shapes that large.
    for (float x = -kHalfWidth; x < kHalfWidth; x += kTileSize) {
        for (float z = -kHalfLength; z < kHalfLength; z += kTileSize) {
            const float half = kTileSize * 0.5f;
            // The loops step over the tiles' lower corners, x from -300 to 200 and z from -1200 to
            // 1100, so half a tile is added to reach each centre. That gives 6 by 24 tiles. A 1 m
            // thick box centred at -0.5 has its top at y = 0.
            Block(engine, "Asphalt", {x + half, -0.5f, z + half}, {kTileSize, 1.0f, kTileSize}, kGroundLayer, asphalt);
        }
    }
    // The grass box overlaps the asphalt tiles, so its top has to be the higher one for a ray from
    // above to meet grass first. Its centre is at 0.002 - 0.1 = -0.098.
    const Vector3 grassCentre(kGrassCentre.x, 0.002f - kGrassSize.y * 0.5f, kGrassCentre.z);
    Block(engine, "Grass", grassCentre, kGrassSize, kGroundLayer, grass);
}

std::shared_ptr<PhysicMaterial> TestTrack::WaterSurface(Engine& engine)
{
    return SurfaceMaterial(engine, "Water", 0.6f);
}

ZAV_TireSmoke& TestTrack::BuildGroundMaterials(Engine& engine)
{
    // Same names and frictions as in BuildGround. A different number here would overwrite the
    // friction of a material the ground shares.
    const auto asphalt = SurfaceMaterial(engine, "Asphalt", 0.8f);
    const auto grass = SurfaceMaterial(engine, "Grass", 0.5f);
    GameObject& managerObject = engine.CreateGameObject("GroundMaterialManager");
    GroundMaterialManager& manager = managerObject.AddComponent<GroundMaterialManager>();
    manager.waterMaterial = WaterSurface(engine);

    auto onAsphalt = std::make_shared<GroundMaterial>();
    onAsphalt->physicMaterial = asphalt;
    onAsphalt->grip = 1.0f;
    onAsphalt->drag = 0.02f;   // rolling drag only
    onAsphalt->surfaceType = GroundMaterial::SurfaceType::Asphalt;
    const auto marks = TireEffectLooks::MarksMaterial();
    // Asphalt and grass marks share one look but have a renderer each, so marks on one surface do
    // not use up the other's 1024 or 512.
    onAsphalt->marksRenderer = &Marks(engine, "Marks Asphalt", 1024, marks);
    onAsphalt->marksRenderer_extra = &Marks(engine, "Marks Asphalt Centre", 256, TireEffectLooks::CentreMarksMaterial());
    ZAV_TireSmoke& smoke = TireEffectLooks::Puffs(engine, "Tire Smoke").gameObject().AddComponent<ZAV_TireSmoke>();
    smoke.minTimeSkidingForSmoke = 0.2f;
    smoke.maxTimeSkidingForSmoke = 1.5f;
    smoke.minSlipForSmoke = 2.0f;
    smoke.maxSlipForSmoke = 6.0f;
    smoke.minAngleForLateralSliping = 20.0f;
    smoke.smokeParticlePositionOffset = Vector3(0.0f, 0.2f, 0.0f);
    onAsphalt->tireSmokeEmitter = &smoke;

    auto onGrass = std::make_shared<GroundMaterial>();
    onGrass->physicMaterial = grass;
    onGrass->grip = 0.6f;
    onGrass->drag = 0.6f;
    onGrass->surfaceType = GroundMaterial::SurfaceType::Grass;
    onGrass->marksRenderer = &Marks(engine, "Marks Grass", 512, marks);
    TireParticleEmitter& dust =
        TireEffectLooks::Puffs(engine, "Grass Particles", 0.5f).gameObject().AddComponent<TireParticleEmitter>();
    dust.mode = TireParticleEmitter::Mode::PressureAndVelocity;
    dust.emissionRate = 20.0f;
    dust.maxLifetime = 3.0f;
    dust.Color1 = Vector4(0.35f, 0.5f, 0.2f, 1.0f);
    dust.Color2 = Vector4(0.45f, 0.35f, 0.2f, 1.0f);
    dust.randomColor = true;
    onGrass->particleEmitter = &dust;
    GameObject& debrisObject = engine.CreateGameObject("Grass Debris");
    ZAV_TireAdditionalVFX& debris = debrisObject.AddComponent<ZAV_TireAdditionalVFX>();
    debris.WheelPositionOffset = Vector3(0.05f, -0.25f, -0.2f);
    for (int i = 0; i < 4; ++i) {
        debris.AdditionalWheelVFX.emplace_back(&TireEffectLooks::Debris(engine, "Grass Debris " + std::to_string(i),
                                                                        debrisObject.transform(), {0.3f, 0.45f, 0.15f, 1.0f}));
    }
    onGrass->tireDebryVFX_01 = &debris;

    // Concrete, which the ramp, bumps and walls use, has no entry of its own; asphalt is the
    // default.
    manager.groundMaterials = {onAsphalt, onGrass};
    manager.defaultGroundMaterial = onAsphalt;
    // Trimming comes last because it is handed the renderers assigned above, with the centre marks
    // as a separate group.
    EffectQuality::TrimTireMarks(managerObject, {onAsphalt->marksRenderer.get(), onGrass->marksRenderer.get()},
                                 {onAsphalt->marksRenderer_extra.get()});
    EffectQuality::TrimTireSmoke(smoke);
    return smoke;
}

void TestTrack::BuildWalls(Engine& engine)
{
    const auto concrete = SurfaceMaterial(engine, "Concrete", 0.7f);
    const float height = 2.0f;
    // Each wall is 1 m thick and centred 0.5 m outside the edge, so its inner face stands exactly
    // on it. The north and south walls are 602 m long and cover the ends of the 2,400 m side
    // walls, which closes the corners.
    Block(engine, "Wall North", {0, height * 0.5f, kHalfLength + 0.5f}, {2 * kHalfWidth + 2, height, 1}, kObstacleLayer, concrete);
    Block(engine, "Wall South", {0, height * 0.5f, -kHalfLength - 0.5f}, {2 * kHalfWidth + 2, height, 1}, kObstacleLayer, concrete);
    Block(engine, "Wall East", {kHalfWidth + 0.5f, height * 0.5f, 0}, {1, height, 2 * kHalfLength}, kObstacleLayer, concrete);
    Block(engine, "Wall West", {-kHalfWidth - 0.5f, height * 0.5f, 0}, {1, height, 2 * kHalfLength}, kObstacleLayer, concrete);
}

void RegisterTestTrack(Engine& engine)
{
    // The returned smoke is not needed here; it is for callers that want to reach the emitter.
    engine.scenes().RegisterScene(TestTrack::kSceneName, TestTrack::kBuildIndex, [](Engine& e) {
        TestTrack::BuildGround(e);
        TestTrack::BuildGroundMaterials(e);
        TestTrack::BuildWalls(e);
        BuildRampAndBumps(e);
    });
}
