/*
 * Hangs extras on a car that is already built: lamp plates, particle effects with their sound
 * source, a painter for the body and a rig of trigger spheres. Add runs four steps on one root,
 * and none takes a result from another. Two of them search the root's children, so the
 * PlayerTrigger and the body's renderers must be there before the call. The small helpers make a
 * material, a plate or a stopped particle system, which the steps then place and adjust.
 */
#include "content/cars/DrivableCarWorld.h"

#include <memory>
#include <string>

#include "actionphase/driving/PlayerTrigger.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/props/PropLibrary.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics_collider.h"
#include "platform/rendering.h"
#include "world/lighting/FrontFlareLight.h"
#include "world/lighting/InteriorLight.h"
#include "world/props/VertexPropPainter.h"
#include "world/props/ZAV_Crashable_PlayerCar_SFX.h"
#include "world/props/ZAV_Crashable_PlayerCar_VFX.h"
#include "world/props/ZAV_DarknesMesh.h"
#include "world/props/ZAV_Water_VFX.h"
#include "world/quality/LodDetectors.h"

namespace {

std::shared_ptr<Material> Tinted(const char* shader, const Color& color)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find(shader));
    material->SetColor(color);
    return material;
}

// The plate is a cube flattened by its scale. It takes the parent's layer as it stands at this
// moment, so the parent's layer has to be set first.
GameObject& Quad(GameObject& parent, const std::string& name, const Vector3& at, const Vector3& size,
                 const std::shared_ptr<Material>& material)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.SetLayer(parent.layer());
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalScale(size);
    object.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// The default is a steady stream: 40 particles a second living 0.8 seconds keep about 32 alive,
// well under the cap of 120. A caller that wants a single burst has to turn off the loop and zero
// the rate.
ParticleSystem& Effect(GameObject& parent, const std::string& name, const Vector3& at, const Color& color)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.transform().SetLocalPosition(at);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = true;
    system.main.startLifetime = MinMaxCurve(0.8f);
    system.main.startSpeed = MinMaxCurve(1.5f, 3.0f);
    system.main.startSize = MinMaxCurve(0.3f);
    system.main.startColor = color;
    system.main.gravityModifier = 0.6f;
    system.main.maxParticles = 120;
    // In world space the particles stay where they were emitted while the car drives on; in local
    // space they would be carried along with it.
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    system.emission.rateOverTime = MinMaxCurve(40.0f);
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    return system;
}

// Flares on the head lamps and the rear lamps; the interior lamp follows the head lamps.
void AddNightLights(GameObject& root, const CarTemplateData& car)
{
    // The extra 0.02 keeps the plates off the car's end: at length 4 the centre lies at 2.02, and
    // a plate 0.01 deep begins at 2.015, just beyond 2.0.
    const float front = car.length * 0.5f + 0.02f;
    const float back = -car.length * 0.5f - 0.02f;
    const float y = CarBodyBuilder::kGroundClearance + car.height * 0.6f;
    const auto head = Tinted("Unlit/Transparent", Color(1.0f, 0.95f, 0.8f, 0.6f));
    const auto brake = Tinted("Unlit/Transparent", Color(1.0f, 0.05f, 0.05f, 0.8f));
    const auto reverse = Tinted("Unlit/Transparent", Color(1.0f, 1.0f, 1.0f, 0.8f));
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * car.width * 0.35f;
        Quad(root, "FrontFlare", {x, y, front}, {0.5f, 0.22f, 0.01f}, head).AddComponent<FrontFlareLight>();
        Quad(root, "BrakeLight", {x, y, back}, {0.3f, 0.12f, 0.01f}, brake).AddComponent<BrakeLight>().isBack = true;
        Quad(root, "ReverseLight", {x * 0.6f, y - 0.1f, back}, {0.12f, 0.08f, 0.01f}, reverse)
            .AddComponent<ReverseLight>()
            .isBack = true;
    }
    const auto cabin = Tinted("Unlit/Color", Color(1.0f, 0.9f, 0.7f, 1.0f));
    Quad(root, "InteriorLight", {0.0f, CarBodyBuilder::kGroundClearance + car.height + 0.55f, 0.0f}, {0.2f, 0.02f, 0.1f}, cabin)
        .AddComponent<InteriorLight>();
}

// The burst, splash and water effects listen on the player trigger, whose volume meets plants and water.
void AddBodyEffects(GameObject& root, const CarTemplateData& car)
{
    // Inactive children are searched too. A car without the trigger silently gets no leaves, no
    // sound source and no water effects.
    PlayerTrigger* marker = root.GetComponentInChildren<PlayerTrigger>(true);
    if (!marker) return;
    GameObject& trigger = marker->gameObject();

    auto& leaves = trigger.AddComponent<ZAV_Crashable_PlayerCar_VFX>();
    const Color green(0.25f, 0.45f, 0.15f, 1.0f);
    // Each vegetation type gets its own emitter. With the loop off and the rate at zero, one play
    // gives a single burst of 30 leaves.
    for (CrashableParticleVfxType type : PropLibrary::VegetationEffects()) {
        PlayerCar_VFX entry;
        entry.VFX_Type = type;
        ParticleSystem& burst = Effect(trigger, "Leaves", {}, green);
        burst.main.loop = false;
        burst.emission.bursts = {{0.0f, 30}};
        burst.emission.rateOverTime = MinMaxCurve(0.0f);
        entry.VFX.emplace_back(&burst);
        entry.changeParticleSizeWithCollisionSpeed = true;
        leaves.car_Crashable_VFX.push_back(entry);
    }

    // The sound component sits on the root, not on the trigger, and is made before the water
    // effect because that one keeps a reference to it.
    auto& sounds = root.AddComponent<ZAV_Crashable_PlayerCar_SFX>();
    AudioSource& source = root.AddComponent<AudioSource>();
    source.playOnAwake = false;
    sounds.PlayerCrashableAudioSource = source;

    auto& water = trigger.AddComponent<ZAV_Water_VFX>();
    water.allowedLayers = 1u << DrivableCarWorld::kWaterLayer;
    water.Crashable_PlayerCar_SFX = sounds;
    const Color foam(0.85f, 0.9f, 0.95f, 0.8f);
    const float halfWidth = car.width * 0.5f;
    const float halfLength = car.length * 0.35f;
    // The spray points come from the car's size, not from its wheels: a car 2 wide and 4 long gets
    // them 1 to each side and 1.4 ahead of and behind the trigger's origin.
    for (const Vector3 at : {Vector3{-halfWidth, 0.0f, halfLength}, Vector3{halfWidth, 0.0f, halfLength},
                             Vector3{-halfWidth, 0.0f, -halfLength}, Vector3{halfWidth, 0.0f, -halfLength}}) {
        GameObject& pivot = root.engine().CreateGameObject("WheelSprayPivot", trigger.transform());
        pivot.transform().SetLocalPosition(at);
        water.water_WheelVFX.emplace_back(&Effect(pivot, "WheelSpray", {}, foam));
    }
    water.water_TrailVFX.emplace_back(&Effect(trigger, "WaterTrail", {0.0f, 0.0f, -car.length * 0.5f}, foam));
    ParticleSystem& splash = Effect(trigger, "WaterSplash", {}, foam);
    splash.main.loop = false;
    splash.emission.bursts = {{0.0f, 60}};
    splash.emission.rateOverTime = MinMaxCurve(0.0f);
    water.water_BodySplash.emplace_back(&splash);
}

// Under a bridge the body darkens through the alpha of its vertex colours.
void AddDarkness(GameObject& root)
{
    auto& painter = root.AddComponent<VertexPropPainter>();
    painter.AutoPaint = false;
    // Renderers are picked by name, case-sensitively and anywhere in the name. A body mesh whose
    // object lacks "Body" is left undarkened, and a lamp given that word would be painted too.
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        if (renderer->gameObject().name().find("Body") != std::string::npos) painter.meshesToPaint.emplace_back(renderer);
    }
    root.AddComponent<ZAV_DarknesMesh>().painter = &painter;
}

// Three level-of-detail spheres and a visibility sphere; the rig hangs itself under the camera in use.
void AddLodDetectors(GameObject& root)
{
    GameObject& rig = root.engine().CreateGameObject("LodDetectors", root.transform());
    // The rig stays inactive while its table and colliders are filled in, and is switched on only
    // when all four slots are set.
    rig.SetActive(false);
    auto& detectors = rig.AddComponent<LodDetectors>();
    using P = LodDetectors::PerfomanceProfiles;
    detectors.perfomanceConfig = {{P::Low, 60.0f, 30.0f, 15.0f},
                                  {P::Medium, 90.0f, 50.0f, 25.0f},
                                  {P::High, 120.0f, 70.0f, 35.0f},
                                  {P::Ultra, 160.0f, 90.0f, 45.0f}};
    // Names and slots are matched by index, so both arrays must keep the same order. The first
    // three go on the detector layer and the last, index 3, on the visibility layer.
    const char* names[] = {"LowDetector", "Lod1Detector", "Lod0Detector", "VisibilityDetector"};
    Ref<SphereCollider>* slots[] = {&detectors.low_Collider, &detectors.lod1_Collider, &detectors.lod0_Collider,
                                    &detectors.visibilityTrigger};
    for (int i = 0; i < 4; ++i) {
        GameObject& sphere = root.engine().CreateGameObject(names[i], rig.transform());
        sphere.SetLayer(i < 3 ? DrivableCarWorld::kLodDetectorLayer : DrivableCarWorld::kVisibilityLayer);
        SphereCollider& collider = sphere.AddComponent<SphereCollider>();
        collider.SetIsTrigger(true);
        *slots[i] = &collider;
    }
    rig.SetActive(true);
}
}  // namespace

// Meant to run once per root: nothing checks for an earlier call, so a second one would add
// another set of lamps and detectors.
void DrivableCarWorld::Add(GameObject& root, const CarTemplateData& car)
{
    AddNightLights(root, car);
    AddBodyEffects(root, car);
    AddDarkness(root);
    AddLodDetectors(root);
}
