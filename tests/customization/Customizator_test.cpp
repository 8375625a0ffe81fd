// Applying presets to car objects: paint values and the high-quality twins, wheel models and their calipers,
// add-on parts, and the display car's shadow.
#include "customization/apply/Customizator.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "customization/apply/CarLookLibrary.h"
#include "customization/model/CarInventory.h"
#include "customization/model/SkinPreset.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/AssetBundle.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarWheelRefs.h"
#include "world/quality/PerformanceManager.h"

using namespace Customization;

namespace {
// Applies presets to a small hand-made car and inspects the materials, child objects and
// references that result. ApplyRun supplies the wheel and caliper models through the library's
// global hooks, and Car() builds a fresh car whose reference lists tell the Customizator what to
// change. Several tests apply the same preset twice, because applying has to replace earlier work
// and not add to it. Asset bundles, hooks and the registered inventory are shared by the whole
// process, so their contents decide what a later call finds.
struct ApplyRun {
    ApplyRun()
    {
        game->RegisterTemplate("Rim", [](GameObject& root) {
            // The sideways part of this offset is what the right-hand calipers have to mirror.
            root.AddComponent<CarWheelRefs>().caliperOffset = Vector3(0.1f, 0.02f, 0.0f);
        });
        game->RegisterTemplate("Caliper", [](GameObject&) {});
        CarLookLibrary::hooks.wheelModel = [this](WheelID, bool) { return game->LoadTemplate("Rim"); };
        CarLookLibrary::hooks.caliperModel = [this](WheelID) { return game->LoadTemplate("Caliper"); };
    }
    // The hooks capture this object, so they are emptied before the harness member is destroyed.
    ~ApplyRun() { CarLookLibrary::hooks = {}; }

    // A display car with a body renderer wearing "MTL_Body" and four wheel and caliper pivots.
    CarStatus& Car()
    {
        GameObject& root = game->CreateGameObject("Car");
        // The car stays inactive while its references are filled and is switched on only when
        // complete.
        root.SetActive(false);
        CarStatus& car = root.AddComponent<CarStatus>();
        car.carID = CarID::car_002;
        GameObject& body = game->CreateGameObject("Body", root.transform());
        auto paint = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
        // The name matters: the high-quality twin of MTL_Body is looked up as MT_Body.
        paint->SetName("MTL_Body");
        body.AddComponent<MeshRenderer>().SetSharedMaterial(paint);
        car.references.body = {body.GetComponent<MeshRenderer>()};
        for (const char* side : {"FL", "FR", "RL", "RR"}) {
            car.references.wheels.emplace_back(game->CreateGameObject(std::string("Wheel") + side, root.transform()));
            car.references.callipers.emplace_back(game->CreateGameObject(std::string("Caliper") + side, root.transform()));
        }
        car.references.baseRendererContainer = game->CreateGameObject("Renderers", root.transform());
        root.SetActive(true);
        return car;
    }

    // Reads the material now on the renderer. Fetch it again after each application, since
    // painting puts a new copy there and an older pointer shows the old look.
    static std::shared_ptr<Material> BodyMaterial(const CarStatus& car) { return car.references.body[0]->sharedMaterial(); }

    GameHarness game;
};
}  // namespace

TEST(Customizator, ABodyPaintWritesItsValuesAndDerivesTheSecondColourWhenAsked)
{
    ApplyRun run;
    CarStatus& car = run.Car();
    CarMaterialPreset paint;
    paint.colorA = Color(1.0f, 0.5f, 0.0f, 1.0f);
    paint.colorB = Color(0.3f, 0.3f, 0.3f, 1.0f);
    paint.generateColorB = true;
    paint.colorLerp = 0.25f;
    paint.metallicAmount = 0.6f;
    Customizator::ApplyCarPresetToMaterial(&paint, car);
    const std::shared_ptr<Material> body = ApplyRun::BodyMaterial(car);
    // The derived colour comes from colorA and ignores the grey colorB. The expected values fit
    // 0.4 * (1 - c) per channel: 1.0 gives 0.0, 0.5 gives 0.2 and 0.0 gives 0.4.
    EXPECT_EQ(body->GetColor("_ColorB"), Color(0.0f, 0.2f, 0.4f, 1.0f));
    EXPECT_EQ(body->GetFloat("_Auto_ColorB"), 1.0f);
    EXPECT_EQ(body->GetFloat("_ColorLerp"), 0.25f);
    EXPECT_EQ(body->GetFloat("_MetallicAmount"), 0.6f);
    paint.generateColorB = false;
    Customizator::ApplyCarPresetToMaterial(&paint, car);
    EXPECT_EQ(ApplyRun::BodyMaterial(car)->GetColor("_ColorB"), paint.colorB);
    EXPECT_EQ(ApplyRun::BodyMaterial(car)->GetFloat("_Auto_ColorB"), 0.0f);
    EXPECT_NE(ApplyRun::BodyMaterial(car), body) << "every application paints a new copy";
}

TEST(Customizator, OnTheHighProfilesAnMtlMaterialTakesItsTwinsLookAndKeepsItsPaint)
{
    ApplyRun run;
    PerformanceManager& performance = run.game.Spawn<PerformanceManager>();
    auto hdShader = std::make_shared<Shader>(
        "Car/BodyHD", std::vector<ShaderPropertyInfo>{{"_MainTex", ShaderPropertyType::Texture, std::shared_ptr<Texture>()}});
    auto twin = std::make_shared<Material>(hdShader);
    const auto detail = Texture2D::Solid(Color::white());
    twin->SetTexture("_MainTex", detail);
    // Black differs from the preset's red, so the check on _ColorA shows that the paint wins over
    // the twin's own colour.
    twin->SetColor("_ColorA", Color::black());
    twin->SetRenderQueue(2450);
    auto pack = std::make_shared<AssetBundle>(Customizator::kHdCarAssetsBundle);
    pack->AddAsset("MT_Body", twin);
    DeliveryLoader::loadedBundles[Customizator::kHdCarAssetsBundle] = pack;
    CarMaterialPreset paint;
    paint.colorA = Color(0.8f, 0.1f, 0.1f, 1.0f);

    struct Case { int profile; bool upgraded; };
    // Profile 1 keeps the ordinary material; 2 and 3 take the twin's shader, texture and render
    // queue.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
        performance.actualProfileIndex = c.profile;
        // A new car for each profile, so that no upgraded material from the pass before is carried
        // over.
        CarStatus& car = run.Car();
        Customizator::ApplyCarPresetToMaterial(&paint, car);
        const std::shared_ptr<Material> body = ApplyRun::BodyMaterial(car);
        EXPECT_EQ(body->shader() == hdShader, c.upgraded) << c.profile;
        EXPECT_EQ(body->GetTexture("_MainTex") == detail, c.upgraded) << c.profile;
        EXPECT_EQ(body->renderQueue() == 2450, c.upgraded) << c.profile;
        EXPECT_EQ(body->GetColor("_ColorA"), paint.colorA) << c.profile;
    }
    // Empties the shared table and also sets up the last case: the profile is still 3, but without
    // the pack the car keeps its ordinary shader.
    DeliveryLoader::loadedBundles.clear();
    CarStatus& withoutPack = run.Car();
    Customizator::ApplyCarPresetToMaterial(&paint, withoutPack);
    EXPECT_NE(ApplyRun::BodyMaterial(withoutPack)->shader(), hdShader);
}

TEST(Customizator, RightHandWheelsAreTurnedAndTheirCalipersMirrored)
{
    ApplyRun run;
    CarStatus& car = run.Car();
    Customizator::ApplyWheelsOnDummyCar(WheelID::WHEEL_004, car);
    // The second application must replace the first. One child per pivot is expected straight
    // away, with no frame run in between.
    Customizator::ApplyWheelsOnDummyCar(WheelID::WHEEL_004, car);
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& pivot = *car.references.wheels[i];
        const bool right = pivot.name() == "WheelFR" || pivot.name() == "WheelRR";
        ASSERT_EQ(pivot.transform().childCount(), 1) << pivot.name() << ": the old wheel goes";
        const Transform& wheel = *pivot.transform().GetChild(0);
        // Turns the x axis by the wheel's local rotation: a left wheel leaves it at x = 1, a half
        // turn about up brings it to x = -1.
        const Vector3 across = wheel.localRotation() * Vector3::right();
        EXPECT_NEAR(across.x, right ? -1.0f : 1.0f, 1e-5f) << pivot.name() << ": a half turn about up";
        ASSERT_EQ(car.references.callipers[i]->transform().childCount(), 1) << pivot.name();
        const Vector3 caliper = car.references.callipers[i]->transform().GetChild(0)->localPosition();
        // Only the sideways part changes sign: 0.1 becomes -0.1 on the right, while the height of
        // 0.02 is the same on both sides.
        EXPECT_NEAR(caliper.x, right ? -0.1f : 0.1f, 1e-6f) << pivot.name();
        EXPECT_NEAR(caliper.y, 0.02f, 1e-6f);
        // Each wheel must point to the caliper under the pivot of the same index, so the wheel and
        // caliper lists have to stay in the same order.
        EXPECT_EQ(wheel.gameObject().GetComponent<CarWheelRefs>()->caliperRef.get(),
                  &car.references.callipers[i]->transform().GetChild(0)->gameObject());
    }
}

TEST(Customizator, ADisplayCarWithoutANeonKitShowsItsOwnShadowInTheDefaultColour)
{
    ApplyRun run;
    CarStatus& car = run.Car();
    SpriteRenderer& shadow = run.game->CreateGameObject("Shadow", car.transform()).AddComponent<SpriteRenderer>();
    car.references.shadow = {&shadow};
    NeonPreset kit;
    kit.applyNeonKit = true;
    kit.neonTintColor = Color(0.1f, 0.2f, 1.0f, 1.0f);
    Customizator::ApplyNeonPreset(&kit, car);
    EXPECT_EQ(shadow.color(), kit.neonTintColor);
    // A null preset counts as no kit and resets the shadow, which the kit had tinted.
    Customizator::ApplyNeonPreset(nullptr, car);
    EXPECT_EQ(shadow.color(), Customizator::kDisplayShadowColor);
    // The shadow is at its default again here, so a kit wrongly applied to a car that is not the
    // owner's would be visible.
    car.isOwner = false;
    Customizator::ApplyNeonPreset(&kit, car);
    EXPECT_EQ(shadow.color(), Customizator::kDisplayShadowColor) << "another player's car keeps its look";
}

TEST(Customizator, AMegaskinsAddOnIsPlacedOnceHoweverOftenTheSkinIsApplied)
{
    ApplyRun run;
    CarStatus& car = run.Car();
    auto pack = std::make_shared<AssetBundle>("car_002_megaskins");
    pack->AddObject("Spoiler", [](GameObject&) {});
    DeliveryLoader::loadedBundles["car_002_megaskins"] = pack;
    SkinPreset skin;
    skin.extraMesh.bundleName = "car_002_megaskins";
    skin.extraMesh.name = "Spoiler";
    auto addOns = [&] {
        int count = 0;
        // Searches for part of the name, so an instance whose name has something added still
        // counts. Only direct children of the car are looked at.
        for (int i = 0; i < car.transform().childCount(); ++i) count += car.transform().GetChild(i)->gameObject().name().find("Spoiler") != std::string::npos;
        return count;
    };
    Customizator::ApplySkinToMaterial(&skin, &car, true);
    Customizator::ApplySkinToMaterial(&skin, &car, true);
    EXPECT_EQ(addOns(), 1);
    ASSERT_TRUE(car.references.extraMesh);
    // An empty part name means a skin without an add-on; applying it has to remove the object from
    // the car as well as clear the reference.
    skin.extraMesh.name.clear();
    Customizator::ApplySkinToMaterial(&skin, &car, true);
    EXPECT_FALSE(car.references.extraMesh);
    EXPECT_EQ(addOns(), 0);
}

TEST(Customizator, AnExtraMeshKitIsAddedOnceAndAnEmptyKitTakesItAway)
{
    ApplyRun run;
    run.game->RegisterTemplate("Roofbox", [](GameObject& root) {
        CarExtraMesh& mesh = root.AddComponent<CarExtraMesh>();
        // The part brings its own wheel pivot, which joins the car's list while the kit is fitted.
        mesh.extraWheelsPivots = {&root.engine().CreateGameObject("Spare", root.transform())};
    });
    CarStatus& car = run.Car();
    // Records the four built-in pivots before the kit adds to the list, as the set to return to
    // when the kit goes.
    car.references.originalWheels = car.references.wheels;
    ExtraMeshPreset kit;
    // No template is registered for the second part. It is skipped without stopping the first,
    // which leaves one mesh in the list.
    kit.extraMeshes = {{"car_assets", "Roofbox"}, {"car_assets", "NoSuchPart"}};
    Customizator::ApplyExtraMeshes(&kit, car);
    Customizator::ApplyExtraMeshes(&kit, car);
    ASSERT_EQ(car.references.skinExtraMeshes.size(), 1u);
    EXPECT_EQ(car.references.skinExtraMeshes[0]->gameObject().name(), "Roofbox");
    // Four pivots and one spare make 5; a second application that added the spare again would give
    // 6.
    EXPECT_EQ(car.references.wheels.size(), 5u) << "the spare wheel joins the wheels";
    const ExtraMeshPreset noKit;
    Customizator::ApplyExtraMeshes(&noKit, car);
    EXPECT_TRUE(car.references.skinExtraMeshes.empty());
    EXPECT_EQ(car.references.wheels.size(), 4u);
}

TEST(Customizator, TheCarsDefaultWheelColourKeepsTheModelsTintAndOthersPaintGreenBlueAndEmission)
{
    ApplyRun run;
    auto tint = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    // Grey in both channels, so a red written by the preset can be told from the model's own tint.
    tint->SetColor("_ColorR", Color(0.5f, 0.5f, 0.5f, 1.0f));
    tint->SetColor("_ColorG", Color(0.5f, 0.5f, 0.5f, 1.0f));
    CarLookLibrary::hooks.wheelMaterial = [tint](WheelID, WheelMaterialKind) { return tint; };
    CarStatus& car = run.Car();
    Customizator::ApplyWheelsOnDummyCar(WheelID::WHEEL_001, car);
    // The rim template has no renderer, so one is added under the fitted wheel and listed by hand.
    // This has to follow ApplyWheelsOnDummyCar, which creates the wheel it hangs from.
    MeshRenderer& rim = run.game->CreateGameObject("Rim mesh", *car.references.wheels[0]->transform().GetChild(0)).AddComponent<MeshRenderer>();
    car.references.wheels[0]->GetComponentInChildren<CarWheelRefs>()->wheelRenderers = {&rim};
    WheelMaterialPreset red;
    red.ID = "rim_red";
    red.tintR = red.tintG = red.tintB = Color(1.0f, 0.0f, 0.0f, 1.0f);
    // The test has registered no inventory yet, so rim_red is not known as the car's default and
    // gets painted: green turns from 0.5 grey to the preset's 0, while _ColorR stays grey.
    Customizator::ApplyWheelPresetToMaterial(WheelID::WHEEL_001, &red, car);
    ASSERT_TRUE(rim.sharedMaterial());
    EXPECT_EQ(rim.sharedMaterial()->GetColor("_ColorG"), red.tintG);
    EXPECT_EQ(rim.sharedMaterial()->GetColor("_ColorR"), tint->GetColor("_ColorR")) << "a set's wheel paint writes no R";

    CarInventory::RegisterResource([] {
        CarInventory inventory;
        CarInventoryItem entry(CarID::car_002);
        // As the only wheel colour, at tier 0, rim_red becomes this car's default. The same call
        // then brings back the model's tint where it painted before.
        entry.wheelColorModule.savedItems = {{"rim_red", 0}};
        inventory.carCustomizationItems = {entry};
        return inventory;
    });
    Customizator::ApplyWheelPresetToMaterial(WheelID::WHEEL_001, &red, car);
    EXPECT_EQ(rim.sharedMaterial()->GetColor("_ColorG"), tint->GetColor("_ColorG")) << "the car's default colour";
    // Clears the shared inventory so that later tests do not see this car's default.
    CarInventory::RegisterResource(nullptr);
}

// Wherever the car stands, a wheel model sits on its pivot and an extra element at its place on the body.
TEST(Customizator, WheelsAndExtraElementsArePlacedRelativeToTheirCar)
{
    ApplyRun run;
    run.game->RegisterTemplate("Antenna", [](GameObject&) {});
    CarStatus& car = run.Car();
    // Moved and turned, so that mixing up world and local coordinates would put the parts visibly
    // elsewhere.
    car.transform().SetPositionAndRotation({10.0f, 2.0f, -4.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    car.references.wheels[0]->transform().SetLocalPosition({-0.8f, 0.3f, 1.3f});
    Customizator::ApplyWheelsOnDummyCar(WheelID::WHEEL_004, car);
    for (const Ref<GameObject>& pivot : car.references.wheels) {
        const Transform& wheel = *pivot->transform().GetChild(0);
        // Compares world positions: the wheel has to follow its pivot through the car's move and
        // turn.
        EXPECT_LT((wheel.position() - pivot->transform().position()).magnitude(), 1e-4f) << pivot->name();
    }
    ExtraElementsPreset elements;
    ExtraElementsPreset::ExtraElement antenna;
    antenna.extraElement = {"car_assets", "Antenna"};
    antenna.relativePosition = {0.0f, 1.2f, -0.5f};
    antenna.relativeRotation = Quaternion::Euler(0.0f, 0.0f, 15.0f);
    elements.extraElements = {antenna};
    Customizator::ApplyExtraElementsPresetToCar(&elements, car);
    ASSERT_EQ(car.references.extraElements.size(), 1u);
    const Transform& placed = car.references.extraElements[0]->transform();
    // The preset's position is relative to the car, so it must come back unchanged as the local
    // position, whatever the car's own place.
    EXPECT_LT((placed.localPosition() - antenna.relativePosition).magnitude(), 1e-4f);
    // Compares where the up direction ends up, here tipped 15 degrees about z, because two
    // quaternions of opposite sign describe the same rotation.
    EXPECT_LT(Vector3::Angle(placed.localRotation() * Vector3::up(), antenna.relativeRotation * Vector3::up()), 0.01f);
}
