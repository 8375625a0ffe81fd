/*
 * Builds a walled test scene from plain colliders and couples its surfaces to the tyre effects.
 * RegisterTestTrack hands the scene registry a builder that lays the ground first and then the
 * walls, ramp and bumps. The link between a collider and its driving behaviour is the physic
 * material: BuildSurfaces gives the same shared pointer to the blocks and to a GroundMaterial
 * entry, which adds grip, drag, marks and particles. Replacing the pointer on one side only would
 * break that link.
 */
#include "content/TestTrack.h"

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"
#include "vehicle/physics/GroundMaterialManager.h"
#include "vehicle/physics/ParticleEmitterData.h"
#include "vehicle/physics/TireMarksRenderer.h"
#include "vehicle/physics/TireParticleEmitter.h"
#include "vehicle/physics/ZAV_TireAdditionalVFX.h"
#include "vehicle/physics/ZAV_TireSmoke.h"

namespace {
// With a physics world the material comes from it by name; without one a fresh object is made.
// Friction is written to whichever came back, so this call also overwrites values the named
// material already had.
std::shared_ptr<PhysicMaterial> Material(Engine& engine, const std::string& name, float friction)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    auto material = world ? world->SharedMaterial(name) : std::make_shared<PhysicMaterial>(name);
    material->dynamicFriction = friction;
    material->staticFriction = friction;
    return material;
}

// The size goes on the collider and not into the transform's scale, and `centre` is the middle of
// the box, so callers work out half-heights themselves. No mesh is added.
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

// A null parent puts the emitter at the top level of the scene; otherwise it hangs under `parent`
// and moves with it.
ParticleEmitterData& Emitter(Engine& engine, std::string name, Transform* parent = nullptr)
{
    GameObject& object = parent ? engine.CreateGameObject(std::move(name), *parent) : engine.CreateGameObject(std::move(name));
    return object.AddComponent<ParticleEmitterData>();
}

TireMarksRenderer& Marks(Engine& engine, std::string name, int maxMarks)
{
    GameObject& object = engine.CreateGameObject(std::move(name));
    TireMarksRenderer& marks = object.AddComponent<TireMarksRenderer>();
    marks.maxMarks = maxMarks;
    marks.material = "TireMarks";
    return marks;
}

void BuildSurfaces(Engine& engine)
{
    using TestTrack::kGroundLayer;
    using TestTrack::kHalfLength;
    using TestTrack::kHalfWidth;
    const auto asphalt = Material(engine, "Asphalt", 0.8f);
    const auto grass = Material(engine, "Grass", 0.5f);

    // Tiles rather than one 2.4 km box: general convex tests lose precision on shapes that large.
    for (float x = -kHalfWidth; x < kHalfWidth; x += TestTrack::kTileSize) {
        // A tile is laid as long as its lower edge is inside the track, so a tile size that does
        // not divide the track's length or width evenly makes the last row reach past the edge.
        for (float z = -kHalfLength; z < kHalfLength; z += TestTrack::kTileSize) {
            const float half = TestTrack::kTileSize * 0.5f;
            // A box 1 m thick centred at -0.5 has its top face exactly at height 0.
            Block(engine, "Asphalt", {x + half, -0.5f, z + half}, {TestTrack::kTileSize, 1.0f, TestTrack::kTileSize},
                  kGroundLayer, asphalt);
        }
    }
    // The height of kGrassCentre is ignored. Half the thickness is subtracted from 0.002, so the
    // top lies 2 mm above the asphalt whatever the thickness, and a ray or wheel coming from above
    // meets the grass before the tile beneath it.
    const Vector3 grassCentre(TestTrack::kGrassCentre.x, 0.002f - TestTrack::kGrassSize.y * 0.5f, TestTrack::kGrassCentre.z);
    Block(engine, "Grass", grassCentre, TestTrack::kGrassSize, kGroundLayer, grass);

    GameObject& managerObject = engine.CreateGameObject("GroundMaterialManager");
    GroundMaterialManager& manager = managerObject.AddComponent<GroundMaterialManager>();

    auto onAsphalt = std::make_shared<GroundMaterial>();
    // The very object the tiles were given, not another one with equal values.
    onAsphalt->physicMaterial = asphalt;
    onAsphalt->grip = 1.0f;
    onAsphalt->drag = 0.02f;   // rolling drag only
    onAsphalt->surfaceType = GroundMaterial::SurfaceType::Asphalt;
    onAsphalt->marksRenderer = &Marks(engine, "Marks Asphalt", 1024);
    onAsphalt->marksRenderer_extra = &Marks(engine, "Marks Asphalt Centre", 256);
    GameObject& smokeObject = engine.CreateGameObject("Tire Smoke");
    smokeObject.AddComponent<ParticleEmitterData>();
    ZAV_TireSmoke& smoke = smokeObject.AddComponent<ZAV_TireSmoke>();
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
    onGrass->marksRenderer = &Marks(engine, "Marks Grass", 512);
    GameObject& dustObject = engine.CreateGameObject("Grass Particles");
    dustObject.AddComponent<ParticleEmitterData>();
    TireParticleEmitter& dust = dustObject.AddComponent<TireParticleEmitter>();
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
    // The four emitters are children of the debris object, and the list keeps them in the order of
    // their number.
    for (int i = 0; i < 4; ++i) {
        debris.AdditionalWheelVFX.emplace_back(&Emitter(engine, "Grass Debris " + std::to_string(i), &debrisObject.transform()));
    }
    onGrass->tireDebryVFX_01 = &debris;

    // The concrete of the ramp and the bumps has no entry in this list, although both are on the
    // ground layer.
    manager.groundMaterials = {onAsphalt, onGrass};
    manager.defaultGroundMaterial = onAsphalt;
}

void BuildObstacles(Engine& engine)
{
    using TestTrack::kHalfLength;
    using TestTrack::kHalfWidth;
    using TestTrack::kObstacleLayer;
    const auto concrete = Material(engine, "Concrete", 0.7f);
    const float height = 2.0f;
    // Each wall is 1 m thick and centred half a metre outside the track, so its inner face stands
    // on the edge. The north and south walls are 2 m longer than the track is wide, which carries
    // them to the outer faces of the side walls and closes the corners.
    Block(engine, "Wall North", {0, height * 0.5f, kHalfLength + 0.5f}, {2 * kHalfWidth + 2, height, 1}, kObstacleLayer, concrete);
    Block(engine, "Wall South", {0, height * 0.5f, -kHalfLength - 0.5f}, {2 * kHalfWidth + 2, height, 1}, kObstacleLayer, concrete);
    Block(engine, "Wall East", {kHalfWidth + 0.5f, height * 0.5f, 0}, {1, height, 2 * kHalfLength}, kObstacleLayer, concrete);
    Block(engine, "Wall West", {-kHalfWidth - 0.5f, height * 0.5f, 0}, {1, height, 2 * kHalfLength}, kObstacleLayer, concrete);

    // A 12 m ramp rising 10 degrees towards +z, its foot at kRampFoot.
    const float angle = 10.0f;
    const float length = 12.0f;
    const float rise = length * Mathf::Sin(angle * Mathf::Deg2Rad);
    const Vector3 foot = TestTrack::kRampFoot;
    // The pitch is negative because a positive turn about x would dip the +z end.
    const Quaternion tilt = Quaternion::Euler(-angle, 0.0f, 0.0f);
    // Starts halfway up the slope and drops by half the slab's thickness, so the driving surface
    // and not the slab's middle begins at the foot. With 10 degrees and 12 m the rise is 2.08, the
    // centre lies 0.79 up and 5.91 along, and the lower front edge of the surface ends about 4 mm
    // below the foot, leaving no step to hit.
    const Vector3 centre = foot + Vector3(0.0f, rise * 0.5f - 0.25f, length * 0.5f * Mathf::Cos(angle * Mathf::Deg2Rad));
    Block(engine, "Ramp", centre, {8.0f, 0.5f, length}, TestTrack::kGroundLayer, concrete, tilt);

    for (int i = 0; i < 6; ++i) {
        GameObject& bump = engine.CreateGameObject("Bump " + std::to_string(i));
        bump.SetLayer(TestTrack::kGroundLayer);
        // With a radius of 0.2 and its axis 0.1 below the ground, each capsule shows as a rounded
        // ridge 0.1 m high and about 0.35 m wide. The ridges share the ramp's x and follow one
        // another every 10 m.
        bump.transform().SetPosition({TestTrack::kRampFoot.x, -0.1f, TestTrack::kBumpsStartZ + 10.0f * static_cast<float>(i)});
        CapsuleCollider& capsule = bump.AddComponent<CapsuleCollider>();
        capsule.SetDirection(CapsuleCollider::Direction::X);
        capsule.SetRadius(0.2f);
        capsule.SetHeight(8.0f);
        capsule.SetSharedMaterial(concrete);
    }
}
}   // namespace

void RegisterTestTrack(Engine& engine)
{
    engine.scenes().RegisterScene(TestTrack::kSceneName, TestTrack::kBuildIndex, [](Engine& e) {
        BuildSurfaces(e);
        BuildObstacles(e);
    });
}
