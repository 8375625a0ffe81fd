/*
 * Runs car components inside a game harness and reads back what they did to materials, lights,
 * cameras, drag and the customization set. A car is built on an inactive object, given its id,
 * children and references, and woken with SetActive(true); what follows reaches it through direct
 * calls or through events raised by class name, such as GameLoaded or OnPerformanceProfileChanged.
 * Catalogue, inventory and preset data are put in place before the car that looks them up is made.
 * Some of this state, like currentView, belongs to a class and not to one car, so the order of
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerSaveGame.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "world/quality/PerformanceManager.h"
#include "world/lighting/DayNightManagerHD.h"

namespace {
using Customization::CustomizationModule;

// Counts the customization passes of a display car.
class CountingCarStatus : public CarStatus {
public:
    int customized = 0;
    void ApplyCustomization() override
    {
        // Counts first and then forwards to the base, so the real customization still runs and the
        // car behaves as a plain CarStatus would.
        ++customized;
        CarStatus::ApplyCustomization();
    }
};

// Builds a new material and shader on each call, so no two renderers share paint. The slots start
// black, which means a white or orange value read later must have been written by ApplyColor.
std::shared_ptr<Material> BodyPaint()
{
    auto material = std::make_shared<Material>(std::make_shared<Shader>("Car/Body"));
    material->SetColor("_Color", Color::black());
    material->SetColor("_ColorA", Color::black());
    material->SetColor("_ColorB", Color::black());
    return material;
}
}   // namespace

class CarObjects : public ::testing::Test {
protected:
    // Must stay the first member: members initialise in declaration order, and the two references
    // below point into things created through it.
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    ManagerCarInfo& catalogue = game->CreateGameObject("Managers").AddComponent<ManagerCarInfo>();

    // Appends without looking for a duplicate id. The record sits behind a unique_ptr, so the
    // returned reference stays valid when the list grows.
    CarInfo& CatalogueCar(CarID id)
    {
        catalogue.carInfoList.push_back(std::make_unique<CarInfo>(id));
        return *catalogue.carInfoList.back();
    }
    // A car object on an inactive object, so that its fields are set as on a template before it wakes.
    template <class T>
    T& MakeCar(CarID id, GameObject*& object)
    {
        // The object goes back through the out parameter because the caller has to finish the
        // setup: add children and references, then call SetActive(true).
        object = &game->CreateGameObject("Car");
        object->SetActive(false);
        T& car = object->template AddComponent<T>();
        car.carID = id;
        return car;
    }
    // Returns the object and not its Camera, since the entries in GameplayCameras point at
    // objects.
    GameObject& CameraObject(const char* name, Transform& parent)
    {
        GameObject& object = game->CreateGameObject(name, parent);
        object.AddComponent<Camera>();
        return object;
    }
};

// Covers both ways a waiting car stops listening for the load: by having been customized, and by
// being disabled.
TEST_F(CarObjects, ADisplayCarMadeBeforeTheSaveLoadsIsCustomizedOnceWhenItLoads)
{
    CatalogueCar(CarID::car_001);
    GameObject* object = nullptr;
    auto& car = MakeCar<CountingCarStatus>(CarID::car_001, object);
    object->SetActive(true);
    // The count is still zero after this, so Init alone must not customize while the save is
    // outstanding.
    car.Init();
    EXPECT_EQ(car.customized, 0) << "waits for the save game";
    ManagerSaveGame::GameLoaded.Raise();
    // The second raise checks that the first one ended the wait: a car still subscribed would
    // reach 2.
    ManagerSaveGame::GameLoaded.Raise();
    EXPECT_EQ(car.customized, 1);

    GameObject* other = nullptr;
    auto& disabled = MakeCar<CountingCarStatus>(CarID::car_001, other);
    other->SetActive(true);
    other->SetActive(false);
    // Waking again does not renew the wait. If it did, the raise below would customize this car
    // and the count would be 1.
    other->SetActive(true);
    ManagerSaveGame::GameLoaded.Raise();
    EXPECT_EQ(disabled.customized, 0) << "disabled before the load, it stopped waiting for it";
}

TEST_F(CarObjects, ApplyColorPaintsTheBodyAndDerivesTheSecondColour)
{
    CarInfo& info = CatalogueCar(CarID::car_002);
    info.defaultCarPaintColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    // Chosen so that it can't be mistaken for a derived colour: by the pattern of the other cases,
    // the paint above would give (0.32, 0.24, 0.16).
    info.defaultCarPaintColorB = Color(0.9f, 0.1f, 0.1f, 1.0f);
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus>(CarID::car_002, object);
    // The child and its material are in place before the car wakes, and its name contains the word
    // the body is looked up by.
    GameObject& body = game->CreateGameObject("Car_Body", object->transform());
    body.AddComponent<MeshFilter>();
    auto& renderer = body.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(BodyPaint());
    object->SetActive(true);

    struct Case { Color paint; Color colorB; float autoB; };
    // Each row gives the paint, the expected second colour and the expected _Auto_ColorB. The
    // first two second colours fit 0.4 * (1 - channel) with alpha 1: orange (1, 0.5, 0) gives (0,
    // 0.2, 0.4) and white gives black. The catalogue's default paint is the exception: it brings
    // its own second colour and switches the automatic flag to 0.
    for (const Case c : {Case{Color::white(), Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f},
                         Case{Color(1.0f, 0.5f, 0.0f, 1.0f), Color(0.0f, 0.2f, 0.4f, 1.0f), 1.0f},
                         Case{info.defaultCarPaintColor, info.defaultCarPaintColorB, 0.0f}}) {
        SCOPED_TRACE(c.paint.ToString());
        car.ApplyColor(c.paint);
        // Fetched again in each round, because a pointer kept from before ApplyColor could refer
        // to a material the renderer no longer uses.
        const std::shared_ptr<Material> paint = renderer.material();
        EXPECT_EQ(paint->GetColor("_Color"), c.paint);
        EXPECT_EQ(paint->GetColor("_ColorA"), c.paint);
        EXPECT_EQ(paint->GetColor("_ColorB"), c.colorB);
        EXPECT_EQ(paint->GetFloat("_Auto_ColorB"), c.autoB);
        EXPECT_EQ(car.selectedColor, c.paint);
    }

    GameObject* bare = nullptr;
    // Uses the same catalogue id as the painted car, so the absent body mesh is the only
    // difference. The call has to return normally and leave colorMesh empty.
    auto& unpainted = MakeCar<CarStatus>(CarID::car_002, bare);
    bare->SetActive(true);
    unpainted.ApplyColor(Color::red());
    EXPECT_FALSE(unpainted.colorMesh) << "nothing named Body: nothing painted";
}

// A look sent by a peer has to pass two checks, the car's inventory entry and the preset database.
// The three name endings cover passing both, failing the database and failing the inventory.
TEST_F(CarObjects, APeersSetKeepsOnlyLooksTheCarOffersAndThePresetDatabaseHolds)
{
    using namespace Customization;
    // Per kind: "<kind>_ok" is offered and held, "<kind>_gone" offered but missing from the database,
    // "<kind>_other" held but not offered to this car.
    CarInventoryItem entry(CarID::car_003);
    entry.bodyModule.AddItem(CarColor("body_ok", 0));
    entry.bodyModule.AddItem(CarColor("body_gone", 0));
    // Wheels are told apart by enum id and get no record in the database below, so only the
    // inventory decides. WHEEL_004 is offered; WHEEL_005 serves as the refused value in both
    // failing rounds.
    entry.wheelModule.AddItem(Wheel(WheelID::WHEEL_004, 0));
    entry.wheelColorModule.AddItem(WheelColor("rim_ok", 0));
    entry.wheelColorModule.AddItem(WheelColor("rim_gone", 0));
    entry.skinModule.AddItem(Skin("skin_ok", 0));
    entry.skinModule.AddItem(Skin("skin_gone", 0));
    entry.extraMeshModule.AddItem(ExtraMesh("kit_ok", 0));
    entry.extraMeshModule.AddItem(ExtraMesh("kit_gone", 0));
    entry.caliperModule.AddItem(Caliper("caliper_ok", 0));
    entry.caliperModule.AddItem(Caliper("caliper_gone", 0));
    entry.glassWindowTintModule.AddItem(GlassWindowTint("tint_ok", 0));
    entry.glassWindowTintModule.AddItem(GlassWindowTint("tint_gone", 0));
    entry.tireSmokeModule.AddItem(TireSmoke("smoke_ok", 0));
    entry.tireSmokeModule.AddItem(TireSmoke("smoke_gone", 0));
    entry.neonModule.AddItem(Neon("neon_ok", 0));
    entry.neonModule.AddItem(Neon("neon_gone", 0));
    // The factory captures the entry by value, so it does not depend on this function's local
    // variable when it is called.
    CarInventory::RegisterResource([entry] {
        CarInventory inventory;
        inventory.carCustomizationItems.push_back(entry);
        return inventory;
    });
    PresetDatabase::RegisterResource([] {
        PresetDatabase db;
        ColorsFile& file = db.colorsFile;
        // Adds an "_ok" and an "_other" record to one list, with the name and the id set to the
        // same string. The setter is passed in because each record type keeps its id under a
        // different member. No "_gone" record is made, which is what makes those looks missing.
        auto held = [](auto& list, const char* prefix, auto setId) {
            for (const char* suffix : {"_ok", "_other"}) {
                list.emplace_back();
                list.back().name = std::string(prefix) + suffix;
                setId(list.back(), list.back().name);
            }
        };
        held(file.bodyColorsSO, "body", [](auto& r, const std::string& id) { r.bodyColor.ID = id; });
        held(file.wheelColorsSO, "rim", [](auto& r, const std::string& id) { r.wheelColor.ID = id; });
        held(file.skinsSO, "skin", [](auto& r, const std::string& id) { r.skin.ID = id; });
        held(file.extraMeshes, "kit", [](auto& r, const std::string& id) { r.extraMesh.ID = id; });
        held(file.calipersSO, "caliper", [](auto& r, const std::string& id) { r.caliper.ID = id; });
        held(file.glassWindowTintsSO, "tint", [](auto& r, const std::string& id) { r.glassWindowTintPreset.ID = id; });
        held(file.tireSmokesSO, "smoke", [](auto& r, const std::string& id) { r.tireSmokePreset.ID = id; });
        held(file.neonPresetsSO, "neon", [](auto& r, const std::string& id) { r.neonPreset.ID = id; });
        return db;
    });
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_003, object);
    object->SetActive(true);

    // The fallback is what the set must hold once a value is refused: empty for these kinds,
    // except the skin, which becomes "CUSTOM_SKIN".
    struct Case { CustomizationModule kind; std::string prefix; std::string fallback; };
    const Case cases[] = {
        {CustomizationModule::BODY_COLOR, "body", ""},      {CustomizationModule::WHEEL_COLOR, "rim", ""},
        {CustomizationModule::SKIN, "skin", "CUSTOM_SKIN"}, {CustomizationModule::EXTRA_MESH, "kit", ""},
        {CustomizationModule::CALIPER, "caliper", ""},      {CustomizationModule::GLASS_WINDOW_TINT, "tint", ""},
        {CustomizationModule::TIRE_SMOKE, "smoke", ""},     {CustomizationModule::NEON, "neon", ""},
    };
    // One car takes all three sets in turn, starting with the accepted one. The later rounds
    // therefore also show that a refused value replaces the earlier look: after "body_ok",
    // "body_gone" must give an empty string and not "body_ok".
    for (const char* suffix : {"_ok", "_gone", "_other"}) {
        CarCustomizationSet peer;
        for (const Case& c : cases) peer[c.kind] = c.prefix + suffix;
        peer[CustomizationModule::WHEEL] = std::string(suffix) == "_ok" ? "WHEEL_004" : "WHEEL_005";
        car.SetCustomSetAndApply(peer);
        ASSERT_TRUE(car.customSet);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.prefix + suffix);
            const bool kept = std::string(suffix) == "_ok";
            EXPECT_EQ(car.customSet->GetValue(c.kind), kept ? c.prefix + suffix : c.fallback);
        }
        EXPECT_EQ(car.customSet->GetValue(CustomizationModule::WHEEL), std::string(suffix) == "_ok" ? "WHEEL_004" : "");
    }

    // Text that matches no offered look, whether an unknown wheel name, a path or 5000 characters,
    // must end in the same fallbacks as an ordinary refused name.
    CarCustomizationSet hostile;
    hostile[CustomizationModule::WHEEL] = "WHEEL_FROM_NOWHERE";
    hostile[CustomizationModule::SKIN] = "../../x";
    hostile[CustomizationModule::NEON] = std::string(5000, 'n');
    car.SetCustomSetAndApply(hostile);
    EXPECT_EQ(car.customSet->GetValue(CustomizationModule::WHEEL), "");
    EXPECT_EQ(car.customSet->GetValue(CustomizationModule::SKIN), "CUSTOM_SKIN");
    EXPECT_EQ(car.customSet->GetValue(CustomizationModule::NEON), "");
    // The fallback skin is in neither the inventory entry nor the database list, yet sending it by
    // name must give it back unchanged.
    hostile[CustomizationModule::SKIN] = "CUSTOM_SKIN";
    car.SetCustomSetAndApply(hostile);
    EXPECT_EQ(car.customSet->GetValue(CustomizationModule::SKIN), "CUSTOM_SKIN");
}

TEST_F(CarObjects, CyclingCamerasSkipsConfigurationsOfTheSameView)
{
    using View = GameplayCameraView;
    // The visits are the expected indices after successive calls, starting from 0. In the second
    // row index 1 shows the same exterior view as index 0, so the calls go 0 to 2, wrap to 0, then
    // 2 again, and index 1 is passed over. In the third row no other view exists, so the search
    // has to come back to 0 instead of running on.
    struct Case { std::vector<View> views; std::vector<int> visits; };
    const Case cases[] = {
        {{View::exterior, View::NewInteriorCamera, View::Exterior_Effects}, {1, 2, 0, 1}},
        {{View::exterior, View::exterior, View::NewInteriorCamera}, {2, 0, 2}},
        {{View::exterior, View::exterior}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.views.size() << " cameras");
        GameObject* object = nullptr;
        auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_001, object);
        for (std::size_t i = 0; i < c.views.size(); ++i) {
            car.GameplayCameras.push_back({c.views[i], c.views[i] == View::NewInteriorCamera,
                                           &CameraObject("Camera", object->transform())});
        }
        // Activated only after the list is complete, so the starting choice can take all the
        // cameras into account.
        object->SetActive(true);
        game.frames(1);
        ASSERT_EQ(car.cameraConfiguration, 0) << "starts on the first exterior";
        for (const int expected : c.visits) {
            car.CicleTroughCameras();
            EXPECT_EQ(car.cameraConfiguration, expected);
            // The view is static, shared by all cars, so it has to follow the car being cycled and
            // not keep a value from an earlier round.
            EXPECT_EQ(CarStatus_ActionPhase::currentView, c.views[static_cast<std::size_t>(expected)]);
            EXPECT_TRUE(car.GameplayCameras[static_cast<std::size_t>(expected)].cameraRef->activeSelf());
        }
        EXPECT_EQ(car.GetCurrentCamera(),
                  car.GameplayCameras[static_cast<std::size_t>(car.cameraConfiguration)].cameraRef->GetComponent<Camera>());
        // Removes the car with its child cameras before the next round builds another set.
        game->DestroyImmediate(*object);
    }
}

// Automatic mode acts on a change of the time of day: Night lights the lamps, Day puts them out
// and Afternoon leaves them alone. Choosing the mode does not by itself alter lamps that are
// already lit.
TEST_F(CarObjects, AutomaticLightsFollowNightAndDayOnly)
{
    // An empty builder is enough, as the test looks only at whether the lights object exists, is
    // active and hangs on the car.
    game->RegisterTemplate("FrontLights", [](GameObject&) {});
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_001, object);
    object->SetActive(true);
    game.frames(1);
    std::vector<bool> heard;
    car.FrontLightsChanged.Add(EventKey::Explicit(&heard), [&heard](bool on) { heard.push_back(on); });
    // Tests the reference first, because it stays empty when no lights object could be made.
    const auto lit = [&car] { return car.frontLights && car.frontLights->activeSelf(); };

    car.SetLightsOperationMode(CarLightsMode::lights_on);
    ASSERT_TRUE(lit());
    car.SetLightsOperationMode(CarLightsMode::lights_auto);
    EXPECT_TRUE(lit()) << "auto chosen by day leaves lit lights lit";
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Afternoon);
    EXPECT_TRUE(lit());
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Night);
    EXPECT_TRUE(lit());
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Day);
    EXPECT_FALSE(lit()) << "until the next day";
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Night);
    EXPECT_TRUE(lit());
    car.SetLightsOperationMode(CarLightsMode::lights_off);
    // Runs through both changes that automatic mode reacts to, so a car still listening after
    // lights_off would be lit by the Night that follows.
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Day);
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Night);
    EXPECT_FALSE(lit()) << "off stays off";
    // The toggle works from the present state of the lamps, so it lights them although the mode
    // was last set to off.
    car.ToggleFrontLights();
    EXPECT_TRUE(lit());
    // The second true arrives while the lamps are already lit, so the event reports a setting and
    // not only a change. The rest are Day false, Night true, lights_off false and the toggle true;
    // the Day and Night after lights_off add nothing.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, true, false, true}));
    EXPECT_EQ(car.frontLights->transform().parent(), &object->transform());
}

// No "FrontLights" template is registered here. Both ways of switching on must then leave the
// reference empty and raise no event, so listeners are not told of lights that do not exist.
TEST_F(CarObjects, AMissingLightsResourceLeavesTheCarUnlit)
{
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_001, object);
    object->SetActive(true);
    int heard = 0;
    car.FrontLightsChanged.Add(EventKey::Explicit(&heard), [&heard](bool) { ++heard; });
    car.ToggleFrontLights();
    car.SetLightsOperationMode(CarLightsMode::lights_on);
    EXPECT_FALSE(car.frontLights);
    EXPECT_EQ(heard, 0);
}

TEST_F(CarObjects, TheDrivenCarFollowsTheGraphicsProfile)
{
    auto& performance = game->CreateGameObject("Performance").AddComponent<PerformanceManager>();
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_001, object);
    GameObject& interior = game->CreateGameObject("Interior", object->transform());
    interior.AddComponent<MeshFilter>();
    auto& seats = interior.AddComponent<MeshRenderer>();
    const auto original = std::make_shared<Material>(std::make_shared<Shader>("Car/Interior"));
    seats.SetSharedMaterial(original);
    car.InteriorMesh = &interior;
    // The seats' renderer is listed here as well as under InteriorMesh, and it is the one whose
    // material the rounds below watch.
    car.references.interior.emplace_back(&seats);
    GameObject& shadow = game->CreateGameObject("Shadow", object->transform());
    shadow.AddComponent<MeshFilter>();
    auto& shadowOnly = shadow.AddComponent<MeshRenderer>();
    shadowOnly.SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
    // Set before the car wakes, so that the first round, profile 0, is a step down.
    performance.actualProfileIndex = 1;
    object->SetActive(true);
    ManagerSaveGame::GameLoaded.Raise();   // the shadow caster is found as the customization applies
    int qualityPasses = 0;
    car.OnQualityMaterialChanged.Add(EventKey::Explicit(&qualityPasses), [&qualityPasses] { ++qualityPasses; });

    struct Case { int profile; bool shadowOn; bool replaced; };
    // Profiles 2 and up enable the shadow caster and give the seats another material; lower ones
    // switch the caster off and leave the material as it is. That is why profile 1 expects a
    // replaced material: it still has the one from the profile 2 round before it. Reordering the
    // rows would change these expectations.
    for (const Case c : {Case{0, false, false}, Case{2, true, true}, Case{1, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.profile);
        // Taken before the event, so the low profiles can be compared with the material of the
        // previous round and not just with the original.
        const std::shared_ptr<Material> before = seats.sharedMaterial();
        // This is a plain field write that notifies nobody, so the event has to be raised after
        // it.
        performance.actualProfileIndex = c.profile;
        PerformanceManager::OnPerformanceProfileChanged.Raise();
        EXPECT_EQ(shadowOnly.enabled(), c.shadowOn);
        EXPECT_EQ(seats.sharedMaterial() != original, c.replaced);
        if (c.profile < 2) {
            EXPECT_EQ(seats.sharedMaterial(), before) << "going down a profile changes no material";
        }
        EXPECT_EQ(seats.sharedMaterial()->name(), original->name());
    }
    // The listener was added after the load, so only the four rounds are counted, those that
    // change no material included.
    EXPECT_EQ(qualityPasses, 4) << "raised whatever the profile";
}

TEST_F(CarObjects, ShallowWaterDragNeverGoesNegative)
{
    GameObject* object = nullptr;
    auto& car = MakeCar<CarStatus_ActionPhase>(CarID::car_001, object);
    Rigidbody& body = object->AddComponent<Rigidbody>();
    body.SetDrag(0.1f);
    object->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        // Entering shallow water takes the drag from 0.1 to 0.9, a rise of 0.8. If each exit took
        // the same 0.8 off, the second exit in a row would give 0.1 - 0.8 = -0.7, so the result
        // has to be held at 0.
        car.ShallowWatersBehaviour(true);
        EXPECT_FLOAT_EQ(body.drag(), 0.9f);
        car.ShallowWatersBehaviour(false);
        car.ShallowWatersBehaviour(false);
        EXPECT_EQ(body.drag(), 0.0f);
        // The exits left the drag at 0, so it is put back to let the second round start from the
        // same 0.1.
        body.SetDrag(0.1f);
    }
}
