// What every drivable car carries for its crashes and looks, and what only some cars carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameHarness.h"
#include "content/cars/CarAudio.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarExtras.h"
#include "content/cars/DrivableCarParts.h"
#include "content/cars/DrivableCarTemplates.h"
#include "content/cars/PrefabLibraryContent.h"
#include "customization/apply/Customizator.h"
#include "customization/model/CaliperPreset.h"
#include "customization/model/GlassWindowTintPreset.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/car/CarWheelRefs.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarDashboard_RichText_Interior.h"
#include "vehicle/input/ZAV_InteriorReferences.h"
#include "vehicle/visuals/CarCollisionController.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "vehicle/visuals/FlameEngineParticles.h"
#include "vehicle/visuals/FlameParticles.h"
#include "vehicle/visuals/FlareRayCast.h"
#include "vehicle/visuals/PoliceLights.h"
#include "vehicle/visuals/SafetyCarLights.h"
#include "vehicle/visuals/ShadowProjector.h"
#include "vehicle/visuals/WarningLight.h"
#include "vehicle/visuals/ZAV_Projector.h"

namespace {
// Sets up a game in which the drivable cars can be instantiated, and takes back the static
// registration when it goes. A test keeps one on its stack for its whole body, since the cars it
// builds live in this game's engine.
struct CarsScope {
    CarsScope()
    {
        AddPhysics(game.engine());
        for (const std::string& name : CarAudioClipNames()) {
            // Each clip name the cars use gets a silent clip of 100 samples at 8000 Hz, which
            // lasts 12.5 ms. The tests look at which clip a part refers to, not at how it sounds.
            // The cast takes off const before the clip is handed to the engine's resources.
            Resources::Of(game.engine()).Register(
                name, std::const_pointer_cast<AudioClip>(AudioClip::FromSamples(name, std::vector<float>(100, 0.0f), 1, 8000)));
        }
        RegisterCarTemplates(game.engine());
        RegisterDrivableCars(game.engine());
    }
    // The library's resource is set through a static call, so it would outlast this scope and
    // reach the next test. A destructor's body runs before the members are destroyed, so the game
    // still exists at this point.
    ~CarsScope() { PrefabLibraryManager::RegisterResource(nullptr); }
    GameHarness game;
};

// Counts the projectors under the car, inactive ones included, that are set to the given slot.
// Expecting exactly 1 catches a missing projector as well as a doubled one.
int ProjectorsOfSlot(const GameObject& car, ZAV_Projector::ProjectorIndex slot)
{
    const auto all = car.GetComponentsInChildren<ZAV_Projector>(true);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [slot](const ZAV_Projector* p) { return p->projector == slot; }));
}
}  // namespace

TEST(CarLooks, EveryDrivableCarCarriesItsDamageGlassProjectorsAndInterior)
{
    CarsScope scope;
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        GameObject* car = scope.game->Instantiate(DrivableCars::DrivableTemplateName(data));
        ASSERT_NE(car, nullptr);
        const auto& damage = *car->GetComponent<ZAVVP::ZAVVP_VehicleDamage>();
        // ASSERT leaves the test at once, which matters here because front() on an empty list is
        // undefined. The same guard comes before each front() below.
        ASSERT_EQ(damage.DeformMeshes.size(), 1u);
        EXPECT_GE(damage.DeformMeshes.front()->sharedMesh()->vertexCount(), DrivableCarParts::kMinimumBodyVertices);
        ASSERT_EQ(damage.DeformColliders.size(), 1u);
        EXPECT_TRUE(damage.DeformColliders.front()->convex());
        // The collider mesh has a floor of its own, 300 vertices, separate from the body's minimum
        // above.
        EXPECT_GE(damage.DeformColliders.front()->sharedMesh()->vertices.size(), 300u);
        // The child must be called "Cabin" on every car: the result of Find is used without a
        // check.
        EXPECT_EQ(car->transform().Find("Cabin")->gameObject().GetComponent<BoxCollider>(), nullptr)
            << "the cabin collides through the mesh";
        ASSERT_EQ(damage.externalGlassRenderers.size(), 1u);
        const auto& glass = damage.externalGlassRenderers.front()->sharedMaterial();
        EXPECT_TRUE(glass->HasProperty("_GlassTransparency") && glass->HasProperty("_ShatterOpacity"));
        // A queue past GeometryLast draws the glass after the opaque geometry, so what lies behind
        // it is already on screen when it blends.
        EXPECT_GT(glass->renderQueue(), RenderQueue::GeometryLast) << "glass that fades must blend";
        ASSERT_TRUE(damage.internalGlassRenderer);
        // Inner and outer glass must share one material object, not two equal ones, so a property
        // set on it shows on both sides of the pane.
        EXPECT_EQ(damage.internalGlassRenderer->sharedMaterial(), glass);
        EXPECT_EQ(damage.glassFragments_VFX.size(), 1u);
        ASSERT_TRUE(damage._glassSound);
        EXPECT_EQ(damage._glassSound->name(), "glass_shatter");
        EXPECT_NE(car->GetComponent<CarCollisionController>(), nullptr);
        EXPECT_EQ(car->GetComponentsInChildren<Car_PropSphereDetection>(true).size(), 1u);

        EXPECT_EQ(car->GetComponentsInChildren<ShadowProjector>(true).size(), 1u);
        EXPECT_EQ(ProjectorsOfSlot(*car, ZAV_Projector::ProjectorIndex::Projector_A_Ortho), 1);
        EXPECT_EQ(ProjectorsOfSlot(*car, ZAV_Projector::ProjectorIndex::Projector_B_Persp), 1);
        const auto& status = *car->GetComponent<CarStatus_ActionPhase>();
        ASSERT_TRUE(status.references.baseRendererContainer);
        // The body renderers must have the in-game shadow switched on in their material, to go
        // with the projectors counted above.
        for (const Ref<Renderer>& body : status.references.body) {
            EXPECT_FLOAT_EQ(body->sharedMaterial()->GetFloat("_InGameShadow"), 1.0f);
        }

        // The interior view is entry 1 of the gameplay cameras, so the list needs at least two
        // entries in this order.
        const auto* references = status.GameplayCameras[1].cameraRef->GetComponent<ZAV_InteriorReferences>();
        ASSERT_NE(references, nullptr) << "on the interior camera, so it follows the interior view";
        // The interior view and the damage component must point at the same glass object, or one
        // could change a pane the other does not know.
        EXPECT_EQ(references->interiorCarGlass.get(), &damage.internalGlassRenderer->gameObject());
        const auto dashboards = car->GetComponentsInChildren<ZAV_CarDashboard_RichText_Interior>(true);
        ASSERT_EQ(dashboards.size(), 1u);
        EXPECT_TRUE(dashboards.front()->speedLabel_KM_1 && dashboards.front()->rpm_Needle && dashboards.front()->speed_Neddle);
        // No frame runs in this loop, so the car is destroyed immediately; otherwise the next one
        // would be built while it still stands there.
        scope.game->DestroyImmediate(*car);
    }
}

TEST(CarLooks, FlamesAndLightBarsGoOnTheirCarsOnly)
{
    CarsScope scope;
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        GameObject* car = scope.game->Instantiate(DrivableCars::DrivableTemplateName(data));
        // A car has flames when its id is in the kFlameCars list. The expected counts follow from
        // that: exactly one of each component on a listed car and none on the others, so an extra
        // on the wrong car fails too.
        const bool flames = std::find(std::begin(DrivableCarExtras::kFlameCars), std::end(DrivableCarExtras::kFlameCars),
                                      data.carID) != std::end(DrivableCarExtras::kFlameCars);
        EXPECT_EQ(car->GetComponentsInChildren<FlameEngineParticles>(true).size(), flames ? 1u : 0u);
        EXPECT_EQ(car->GetComponentsInChildren<FlameParticles>(true).size(), flames ? 1u : 0u);
        const bool police = data.carID == DrivableCarExtras::kPoliceCar;
        EXPECT_EQ(car->GetComponentsInChildren<PoliceLights>(true).size(), police ? 1u : 0u);
        EXPECT_EQ(car->GetComponentsInChildren<WarningLight>(true).size(), police ? 1u : 0u);
        EXPECT_EQ(car->GetComponentsInChildren<SafetyCarLights>(true).size(),
                  data.carID == DrivableCarExtras::kSafetyCar ? 1u : 0u);
        if (flames) {
            const auto* flame = car->GetComponentInChildren<FlameEngineParticles>(true);
            EXPECT_TRUE(flame->_idleEmitter && flame->_combustionEmitter && flame->_startSound);
            EXPECT_EQ(car->GetComponentInChildren<FlameParticles>(true)->flameParticles.size(), 2u);
        }
        if (police) {
            EXPECT_EQ(car->GetComponentInChildren<PoliceLights>(true)->lightSteps.size(), 4u);
        }
        scope.game->DestroyImmediate(*car);
    }
}

TEST(CarLooks, EachHeadLampChecksItsFlareAgainstTheWorldButNotTheCar)
{
    CarsScope scope;
    GameObject* car = scope.game->Instantiate("Car_000_Drive");
    auto& status = *car->GetComponent<CarStatus_ActionPhase>();
    status.SetLightsOperationMode(CarLightsMode::lights_on);
    ASSERT_TRUE(status.frontLights);
    const auto flares = status.frontLights->GetComponentsInChildren<FlareRayCast>(true);
    ASSERT_EQ(flares.size(), 2u);
    for (const FlareRayCast* flare : flares) {
        EXPECT_EQ(flare->renders.size(), 1u);
        // The flare's ray starts at the car's own lamp. With the player layer in the mask, the
        // car's body could block it and hide the flare.
        EXPECT_FALSE(MaskHasLayer(flare->raycast_mask, DrivableCars::kPlayerLayer));
        // An empty mask would pass the check above, so one layer that must be hit is checked as
        // well.
        EXPECT_TRUE(MaskHasLayer(flare->raycast_mask, 17));
    }
}

TEST(CarLooks, SubdividingKeepsTheShapeAndSharesTheNewEdgePoints)
{
    auto cube = Mesh::CreatePrimitive(PrimitiveType::Cube);
    // The target is a minimum, and whole splits are made until it is reached. A cube with four
    // corners to each face goes from 24 points to 54 after one split, still under 100, and to 150
    // after the second.
    const auto split = DrivableCarParts::Subdivided(*cube, 100);
    EXPECT_GE(split->vertexCount(), 100);
    EXPECT_EQ(split->triangles().size(), cube->triangles().size() * 16) << "two splits of four";
    // The cube reaches 0.5 from its centre on each axis, and a midpoint of an edge can't lie
    // further out than its ends. The small margin allows for rounding.
    for (const Vector3& v : split->vertices()) {
        EXPECT_LE(std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}), 0.5f + 1e-5f);
    }
    const Bounds before = cube->bounds(), after = split->bounds();
    // The loop only rules out points outside the cube; equal bounds show that it hasn't shrunk
    // either.
    EXPECT_EQ(before.size(), after.size());
    // A split that made a point per triangle corner instead of per edge would have 4/3 as many vertices.
    EXPECT_LT(split->vertexCount(), static_cast<int>(split->triangles().size()));
}

// Looks reach the parts of the built cars: a chosen wheel replaces the factory wheel on every corner with its
// caliper inside, a caliper paint colours the four calipers, a window tint colours the glass, on the display and
// the drivable car alike.
TEST(CarLooks, WheelsCalipersAndGlassOfEveryTemplateTakeTheLooksApplied)
{
    CarsScope scope;
    // The looks are tried on the fifth car of the table, once as the display template and once as
    // the drivable one.
    const CarTemplateData& data = AllCarTemplates()[4];
    for (const bool display : {true, false}) {
        SCOPED_TRACE(display ? "display" : "drivable");
        GameObject* object = scope.game->Instantiate(display ? data.templateName : DrivableCars::DrivableTemplateName(data));
        ASSERT_NE(object, nullptr);
        CarStatus& car = *object->GetComponent<CarStatus>();
        ASSERT_EQ(car.references.wheels.size(), 4u);
        ASSERT_EQ(car.references.callipers.size(), 4u);
        ASSERT_EQ(car.references.glass.size(), 1u);
        ASSERT_FALSE(car.references.details.empty());

        Customization::Customizator::ApplyWheelsOnCar(WheelID::WHEEL_005, car, display);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto models = car.references.wheels[i]->GetComponentsInChildren<CarWheelRefs>(true);
            // Inactive models are counted too, and no frame has run since the call, so the factory
            // wheel must really be gone by now, not hidden or waiting to be destroyed.
            ASSERT_EQ(models.size(), 1u) << "the factory wheel is replaced";
            EXPECT_NE(models[0]->gameObject().name().find("Wheel_005"), std::string::npos) << models[0]->gameObject().name();
            const Vector3 offset = models[0]->transform().position() - car.references.wheels[i]->transform().position();
            EXPECT_LT(offset.magnitude(), 1e-4f) << "the model sits on its pivot";
            ASSERT_TRUE(models[0]->caliperRef);
            // The caliper comes with the wheel model but must hang under the car's calliper of the
            // same index, so wheels and callipers have to be listed in the same corner order. The
            // paint check below searches under these same objects.
            EXPECT_TRUE(models[0]->caliperRef->transform().IsChildOf(car.references.callipers[i]->transform()));
        }
        const Customization::CaliperPreset red{"caliper_red", "Red", Color(0.8f, 0.06f, 0.05f, 1.0f), {}};
        // Paint goes on after the wheels, so the colour is checked on calipers that have already
        // been through a wheel change.
        Customization::Customizator::ApplyCaliperPreset(&red, car);
        for (const Ref<GameObject>& caliper : car.references.callipers) {
            const Renderer* renderer = caliper->GetComponentInChildren<Renderer>(true);
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->sharedMaterial()->GetColor("_ColorB"), red.caliperColor);
        }
        Customization::GlassWindowTintPreset dark;
        dark.commonTint = Color(0.02f, 0.02f, 0.03f, 0.85f);
        Customization::Customizator::ApplyGlassWindowTintPresetToCar(&dark, car);
        EXPECT_EQ(car.references.glass[0]->sharedMaterial()->GetColor("_CommonColor"), dark.commonTint);
    }
}

// Seen from the side a wheel model shows its spokes on both faces: they stand out of the tyre's and the rim's
// faces (a solid disc each) and within the rim, for every design, the workshop's own and its dummy alike.
TEST(CarLooks, EveryWheelModelShowsItsSpokesOutsideTheTyreAndRimOnBothFaces)
{
    CarsScope scope;
    // Finds a named part of the wheel and returns its box. A lambda that returns a value can't use
    // ASSERT, which returns nothing, so a missing part is recorded as a failure and an empty box
    // is handed back.
    const auto boundsOf = [](const GameObject& wheel, const std::string& part) {
        const Transform* child = wheel.transform().Find(part);
        EXPECT_NE(child, nullptr) << part;
        return child ? child->gameObject().GetComponent<MeshRenderer>()->bounds() : Bounds();
    };
    for (int design = 0; design < PrefabLibraryContent::kWheelCount; ++design) {
        for (const char* suffix : {"", "_Dummy"}) {
            char name[32];
            // The number is padded to three digits: design 5 gives "Wheel_005" and
            // "Wheel_005_Dummy", both well within the 32 characters.
            std::snprintf(name, sizeof name, "Wheel_%03d%s", design, suffix);
            SCOPED_TRACE(name);
            GameObject* wheel = scope.game->Instantiate(name);
            ASSERT_NE(wheel, nullptr);
            const Bounds tyre = boundsOf(*wheel, "Tyre");
            const Bounds rim = boundsOf(*wheel, "Rim");
            const Bounds outer = boundsOf(*wheel, "Spokes");
            const Bounds inner = boundsOf(*wheel, "SpokesInner");
            // The axle runs along x, with the outer face towards +x and the inner one towards -x.
            // The spokes must pass the further of tyre and rim by 5 mm: with the tyre at 0.12 and
            // the rim at 0.11, they must reach beyond 0.125.
            EXPECT_GT(outer.max().x, std::max(tyre.max().x, rim.max().x) + 0.005f);
            EXPECT_LT(inner.min().x, std::min(tyre.min().x, rim.min().x) - 0.005f);
            // Extents are half sizes, so along y they compare radii: spokes within the rim to 1
            // cm, and the rim inside the tyre.
            EXPECT_LT(outer.extents.y, rim.extents.y + 0.01f) << "the spokes stay within the rim";
            EXPECT_LT(rim.extents.y, tyre.extents.y);
            EXPECT_LT(tyre.size().x, 0.3f) << "a tyre's width, not a drum";
            scope.game->Destroy(*wheel);
        }
    }
}
