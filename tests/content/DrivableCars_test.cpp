// The two templates of every catalogue car (the garage's display car and the drivable one), the car template library that names them, and the front
// lights the driving car object makes from the resource "FrontLights".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/ZAV_DisableOnUI.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/CarTuning.h"
#include "content/cars/DrivableCarTemplates.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/light.h"
#include "platform/physics.h"
#include "platform/physics_joint.h"
#include "platform/rendering.h"
#include "vehicle/camera/VehicleCameraValues.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/physics/FloatingElasticAxis.h"
#include "vehicle/physics/PitchStabilizer.h"
#include "vehicle/physics/VehicleTireEffects.h"
#include "vehicle/physics/ZAV_QuillonsAdjustments.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv2Suspensions.h"
#include "vehicle/physics/ZAV_QuillonsAdjustmentsv3.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace {
// Builds cars from their registered templates and inspects the resulting objects, mostly without
// running frames. DrivableCarsScope registers physics, display templates and drivable ones, after
// which a test finds a car's template path in the car library, or names it, and instantiates it.
// The tests that go through the whole catalogue destroy each car before making the next, so no car
// is left to affect another. The front light tests switch the lights on through the car's status,
// once with the light resource registered and once without it.
struct DrivableCarsScope {
    DrivableCarsScope()
    {
        AddPhysics(game.engine());
        RegisterCarTemplates(game.engine());
        RegisterDrivableCars(game.engine());
    }
    // The library is registered through a static call and would otherwise carry this test's
    // registration into the next one.
    ~DrivableCarsScope() { PrefabLibraryManager::RegisterResource(nullptr); }
    GameHarness game;
};

// Keeps the order of the car's camera list, so one comparison covers which views exist and where
// each stands.
std::vector<GameplayCameraView> Views(const CarStatus_ActionPhase& car)
{
    std::vector<GameplayCameraView> views;
    for (const CamerasConfiguration& camera : car.GameplayCameras) views.push_back(camera.cameraView);
    return views;
}

// The marker counts only when it sits on the same object as a trigger collider on layer 13; a
// marker on a solid collider or another layer is passed over. Inactive children are searched too,
// and null means the car has no such trigger.
const PlayerTrigger* PlayerTriggerOf(const GameObject& car)
{
    for (const Collider* collider : car.GetComponentsInChildren<Collider>(true)) {
        const PlayerTrigger* marker = collider->GetComponent<PlayerTrigger>();
        if (marker && collider->isTrigger() && collider->gameObject().layer() == 13) return marker;
    }
    return nullptr;
}
}  // namespace

TEST(DrivableCars, EveryCatalogueCarHasADrivableTemplateWithWhatDrivingNeeds)
{
    DrivableCarsScope scope;
    // PlayerTriggerOf compares with the bare number 13, so the name and the number have to agree.
    EXPECT_EQ(scope.game->layers().NameToLayer("Player"), 13);
    EXPECT_EQ(scope.game->layers().NameToLayer("DetectPlayer"), 12);
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        const CarItem* item = PrefabLibraryManager::CarLibrary().FindItem(data.carID);
        // The ASSERT checks stand before values that are dereferenced next. A failing one ends the
        // whole test, so later cars go unchecked, while a failing EXPECT lets the loop go on.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->dummyPrefab.path, data.templateName) << "the display template stays the garage's";
        GameObject* display = scope.game->Instantiate(data.templateName);
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->GetComponent<CarStatus>(), nullptr);
        EXPECT_EQ(display->GetComponent<CarStatus>()->carID, data.carID);
        // The display car must not carry the driving status, which tells the two templates apart
        // even though both answer to the same car ID.
        EXPECT_EQ(display->GetComponent<CarStatus_ActionPhase>(), nullptr);
        // Removes the display car at once, before the drivable one of the same ID is made.
        scope.game->DestroyImmediate(*display);
        GameObject* car = scope.game->Instantiate(item->mainPrefab.path);
        ASSERT_NE(car, nullptr);
        const auto* status = car->GetComponent<CarStatus_ActionPhase>();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->carID, data.carID);
        const Rigidbody* body = car->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(status->wheelCollidersToWatch.size(), 4u);
        EXPECT_NE(car->GetComponent<Tarmic::ZAV_VehicleControllerCustom>(), nullptr);
        EXPECT_NE(car->GetComponent<ZAV_CarInput_Quillons>(), nullptr);
        EXPECT_NE(car->GetComponent<VehicleTireEffects>(), nullptr);
        ASSERT_TRUE(status->cameraTarget);
        EXPECT_NE(status->cameraTarget->GetComponent<VehicleCameraValues>(), nullptr);
        // The order matters as well as the set: the next lines take entry 1 as the interior
        // camera.
        EXPECT_EQ(Views(*status), (std::vector<GameplayCameraView>{GameplayCameraView::exterior,
                                                                   GameplayCameraView::NewInteriorCamera,
                                                                   GameplayCameraView::Exterior_Effects}));
        const GameObject& interior = *status->GameplayCameras[1].cameraRef;
        EXPECT_NE(interior.GetComponent<Camera>(), nullptr);
        ASSERT_TRUE(status->interiorCameraJoint);
        // The joint must hold on to this car's own body, otherwise the interior camera would not
        // be tied to the car it belongs to.
        EXPECT_EQ(status->interiorCameraJoint->connectedBody(), body);
        ASSERT_FALSE(status->references.body.empty());
        EXPECT_NE(status->references.body.front()->gameObject().name().find("Body"), std::string::npos);
        EXPECT_NE(PlayerTriggerOf(*car), nullptr);
        scope.game->DestroyImmediate(*car);
    }
}

// The tuning components rewrite the same controller settings every step, so a car carries exactly one, bound to
// its own controller.
TEST(DrivableCars, EachCarCarriesOneTuningComponentAsItsHandlingAsksAndThePitchStabiliser)
{
    DrivableCarsScope scope;
    // The kinds are for this test alone; they turn the car ID into the one component that should
    // be present.
    enum Kind { Drift, TwoState, PedalGrip, BySpeed };
    for (const CarTemplateData& data : AllCarTemplates()) {
        SCOPED_TRACE(data.templateName);
        GameObject* car = scope.game->Instantiate(PrefabLibraryManager::CarLibrary().FindItem(data.carID)->mainPrefab.path);
        ASSERT_NE(car, nullptr);
        const auto* controller = car->GetComponent<Tarmic::VehicleController>();
        const auto* drift = car->GetComponent<Tarmic::ZAV_QuillonsAdjustments>();
        const auto* twoState = car->GetComponent<Tarmic::ZAV_QuillonsAdjustmentsv2>();
        const auto* pedalGrip = car->GetComponent<Tarmic::ZAV_QuillonsAdjustmentsv2Suspensions>();
        const auto* bySpeed = car->GetComponent<Tarmic::ZAV_QuillonsAdjustmentsv3>();
        // Three cars are singled out by ID and every other car falls through to BySpeed. For
        // kTwoStateCar the second condition matches, so twoState must be found and the other three
        // must be null.
        const Kind expected = data.carID == CarTuning::kDriftCar      ? Drift
                              : data.carID == CarTuning::kTwoStateCar ? TwoState
                              : data.carID == CarTuning::kPedalGripCar ? PedalGrip
                                                                       : BySpeed;
        // Comparing presence with expectation on both sides catches a missing component and a
        // surplus one alike.
        EXPECT_EQ(drift != nullptr, expected == Drift);
        EXPECT_EQ(twoState != nullptr, expected == TwoState);
        EXPECT_EQ(pedalGrip != nullptr, expected == PedalGrip);
        EXPECT_EQ(bySpeed != nullptr, expected == BySpeed);
        // On the drift car a missing component has already been reported above, so the guard only
        // avoids following a null pointer.
        if (drift) {
            EXPECT_EQ(drift->vehicleController.get(), controller) << "it captures its values only when bound";
        }
        EXPECT_NE(car->GetComponent<Tarmic::PitchStabilizer>(), nullptr);
        // The floating axes belong to the pedal grip car alone, and the other cars must have none,
        // not even inactive ones.
        EXPECT_EQ(car->GetComponentsInChildren<FloatingElasticAxis>(true).size(), expected == PedalGrip ? 1u : 0u);
        EXPECT_EQ(car->GetComponentsInChildren<FloatingAxis>(true).size(), expected == PedalGrip ? 2u : 0u)
            << "the strut's rod and its rigid housing";
        scope.game->DestroyImmediate(*car);
    }
}

TEST(DrivableCars, LightsOnPutsTwoSpotBeamsWithTheirLampsOnTheCar)
{
    DrivableCarsScope scope;
    GameObject* car = scope.game->Instantiate("Car_003_Drive");
    ASSERT_NE(car, nullptr);
    auto& status = *car->GetComponent<CarStatus_ActionPhase>();
    // The light object is looked at only after this call, as the car makes it from the resource
    // when the lights are asked for.
    status.SetLightsOperationMode(CarLightsMode::lights_on);
    ASSERT_TRUE(status.frontLights);
    EXPECT_TRUE(status.frontLights->activeInHierarchy());
    // The lights must hang directly under the car's root so that they move with it.
    EXPECT_EQ(status.frontLights->transform().parent(), &car->transform());
    const auto lights = status.frontLights->GetComponentsInChildren<Light>();
    ASSERT_EQ(lights.size(), 2u);
    for (const Light* light : lights) EXPECT_EQ(light->type(), LightType::Spot);
    // Two beams with two renderers each give four.
    EXPECT_EQ(status.frontLights->GetComponentsInChildren<MeshRenderer>().size(), 4u) << "a lamp and a flare per beam";
}

// Uses a bare harness instead of DrivableCarsScope, because the scope's registrations include the
// "FrontLights" resource. Only the one car template is registered by hand.
TEST(DrivableCars, WithoutTheFrontLightsResourceTheCarStaysUnlitAndTheMissingResourceIsLogged)
{
    GameHarness game;
    AddPhysics(game.engine());
    const CarTemplateData& data = AllCarTemplates()[3];
    // The lambda captures data by value, so the stored builder owns a copy of the template data
    // and does not depend on the local reference.
    game->RegisterTemplate("Car_003_Drive", [data](GameObject& root) { DrivableCars::BuildDrivableCar(root, data); });
    GameObject* car = game->Instantiate("Car_003_Drive");
    ASSERT_NE(car, nullptr);
    auto& status = *car->GetComponent<CarStatus_ActionPhase>();
    status.SetLightsOperationMode(CarLightsMode::lights_on);
    // Asks a second time by the other route, so neither setting the mode nor toggling may leave
    // lights behind, and the two frames after it give the car's updates a chance to run as well.
    status.ToggleFrontLights();
    game.frames(2);
    EXPECT_FALSE(status.frontLights);
    EXPECT_TRUE(car->GetComponentsInChildren<Light>(true).empty());
    // The failure must be reported in the log, not just passed over.
    EXPECT_TRUE(game->log().Contains("The resource 'FrontLights' could not be found"));
}

// A drivable car shows its world-only parts when it comes into the world, and a car that keeps none of them (a
// networked one) loses them all at once.
TEST(DrivableCars, TheWorldOnlyPartsShowOnArrivalAndGoTogether)
{
    CarsScope scope;
    GameObject* car = scope.game->Instantiate("Car_003_Drive");
    ASSERT_NE(car, nullptr);
    auto* parts = car->GetComponent<ZAV_DisableOnUI>();
    ASSERT_NE(parts, nullptr);
    std::vector<std::string> names;
    // Names are gathered in list order, so the comparison below fixes the order of the parts as
    // well as their number.
    for (const Ref<GameObject>& part : parts->enviroObjects) {
        names.push_back(part->name());
        EXPECT_TRUE(part->activeSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PropSphereDetection", "ShadowProjector", "LightProjector"}));
    // A frame passes before the search, so parts whose removal completes only with the frame are
    // gone too. Find then returns null for each name.
    parts->RemoveAllElements();
    scope.game.frames(1);
    for (const char* name : {"PropSphereDetection", "ShadowProjector", "LightProjector"}) {
        EXPECT_EQ(car->transform().Find(name), nullptr) << name;
    }
}
