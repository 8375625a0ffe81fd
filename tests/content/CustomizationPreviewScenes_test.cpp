// The customization verification scenes as the game registers them: loaded by name, they show one car of the
// inventory at a time, step round the car list, paint the shown car's body and wheel, and name what is shown.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "content/cars/CarTemplates.h"
#include "content/testscenes/CustomizationPreviewScenes.h"
#include "content/cars/DrivableCarTemplates.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/workshop/PresetLoader.h"
#include "customization/workshop/VerifyColorThumbnail2D.h"
#include "customization/workshop/VerifyCustomizationLogic.h"
#include "customization/workshop/VerifyCustomizationLogicSkins.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/renderer.h"
#include "platform/ui_text.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "vehicle/car/CarStatus.h"

using namespace Customization;

namespace {
// Works the preview scenes through the logic component found in them, as their buttons would, and
// reads the outcome from labels, indices and the shown car's material. PreviewScope sets up the
// engine, headless UI, templates and scenes, and Load then opens a scene by name and returns its
// logic. The inventory, preset database and prefab library are registered through static calls
// rather than on the harness, so the scope resets them at its end. A test that wants its own
// inventory or presets registers them after the scope is built and before Load. The loader test
// opens no scene and applies presets to a car it instantiates itself.
struct PreviewScope {
    PreviewScope()
    {
        AddPhysics(game.engine());
        InstallHeadlessUi(game.engine());
        RegisterCarTemplates(game.engine());
        RegisterDrivableCars(game.engine());
        RegisterCustomizationPreviewScenes(game.engine());
    }
    // Keeps one test's data from reaching the next, above all the small inventory and presets that
    // the skins test registers. The body runs before the member game is destroyed.
    ~PreviewScope()
    {
        PrefabLibraryManager::RegisterResource(nullptr);
        CarInventory::RegisterResource(nullptr);
        PresetDatabase::RegisterResource(nullptr);
    }
    // One frame runs after the load and before the search, so the logic is returned with the scene
    // already started. The check is an EXPECT because gtest's ASSERT macros return void and can't
    // be used in a function that returns a reference.
    template <class Logic>
    Logic& Load(const char* scene)
    {
        game->scenes().LoadScene(scene);
        game.frames(1);
        Logic* logic = game->FindObjectOfType<Logic>();
        EXPECT_NE(logic, nullptr);
        return *logic;
    }
    GameHarness game;
};

std::string Label(const Ref<Text>& text)
{
    return text ? text->text() : std::string("<none>");
}

// Takes the scene base type, so the paint and the skin logic can both be passed. It needs a
// current car with at least one body renderer, and reads the first one only.
Material& BodyMaterialOf(const VerifyCustomizationScene& logic)
{
    return *logic.currentCarCustomizator->references.body.front()->sharedMaterial();
}
}  // namespace

TEST(CustomizationPreview, StepsRoundTheCarsWithOneCarOnTheSpotAndPaintsItsBody)
{
    PreviewScope scope;
    auto& logic = scope.Load<VerifyCustomizationLogic>(VerifyCustomizationLogic::kSceneName);
    const std::vector<CarID> cars = CarInventory::carInventory().GetCarList();
    // Stepping back from the first car must land on a different car than stepping forward would,
    // which takes more than two.
    ASSERT_GT(cars.size(), 2u);
    EXPECT_EQ(Label(logic.CarName), "car_000");
    ASSERT_TRUE(logic.currentCarCustomizator);
    EXPECT_EQ(logic.SpawnPoint->transform().childCount(), 1);

    const CarInventoryItem& entry = *CarInventory::carInventory().GetInventoryItem(cars.front());
    const auto paints = entry.bodyModule.GetSavedItems();
    ASSERT_GT(paints.size(), 1u);
    logic.NextBodyColor();
    // The scene starts on entry 0, so one step shows paints[1]. The expected name and colour come
    // from the database, so the test holds whatever paints the inventory lists.
    const CarMaterialPreset& second = PresetDatabase::presetDatabase().GetBodyColorByID(paints[1].PresetID())->bodyColor;
    EXPECT_EQ(Label(logic.BodyColorName), second.name);
    EXPECT_EQ(BodyMaterialOf(logic).GetColor(PropertyToID("_ColorA")), second.colorA);
    // From entry 1 the first step back reaches 0 and the second wraps to the end: with five
    // paints, 1, 0, 4.
    logic.PreviousBodyColor();
    logic.PreviousBodyColor();
    EXPECT_EQ(logic.bodyColorIndex, static_cast<int>(paints.size()) - 1) << "round to the last";

    // Moves the wheel off its first entry, as the body colour already is, so that the return to 0
    // after the car change can be seen.
    logic.NextWheel();
    EXPECT_EQ(logic.wheelIndex, 1);
    // A second child under the spawn point shows that a car change clears everything there, not
    // just the former car.
    GameObject& stray = scope.game->CreateGameObject("Stray", logic.SpawnPoint->transform());
    (void)stray;
    logic.PreviousCar();
    EXPECT_EQ(Label(logic.CarName), std::string(EnumName(cars.back()).value_or("")));
    EXPECT_EQ(logic.bodyColorIndex, 0) << "a new car starts on its first entries";
    EXPECT_EQ(logic.wheelIndex, 0);
    EXPECT_EQ(logic.SpawnPoint->transform().childCount(), 1) << "the stray object is gone";
    logic.NextCar();
    EXPECT_EQ(Label(logic.CarName), "car_000");
}

TEST(CustomizationPreview, AMatteBodyPaintShowsTheMatteSwatchWithLayerThreeLeftWhite)
{
    PreviewScope scope;
    auto& logic = scope.Load<VerifyCustomizationLogic>(VerifyCustomizationLogic::kSceneName);
    const CarInventoryItem& entry = *logic.currentCarProfile;
    const auto paints = entry.bodyModule.GetSavedItems();
    int matte = -1;
    // The loop runs to the end, so the last matte paint wins, and -1 remains if there is none. IDs
    // unknown to the database are skipped by the null check.
    for (std::size_t i = 0; i < paints.size(); ++i) {
        const CarMaterialPresetSO* paint = PresetDatabase::presetDatabase().GetBodyColorByID(paints[i].PresetID());
        if (paint && paint->bodyColor.paintFinish == PaintFinish::matte) matte = static_cast<int>(i);
    }
    ASSERT_GE(matte, 0) << "the inventory offers a matte paint";
    // Setting the index changes nothing on screen by itself; ApplyCarColor brings the car and
    // swatch in line with it.
    logic.bodyColorIndex = matte;
    logic.ApplyCarColor();
    const VerifyColorThumbnail2D& swatch = *logic.CarColorThumbnail;
    EXPECT_TRUE(swatch.isMatte);
    for (const Ref<Image>& image : swatch.layersMetallicSolid) EXPECT_FALSE(image->gameObject().activeSelf());
    for (const Ref<Image>& image : swatch.layersMatte) EXPECT_TRUE(image->gameObject().activeSelf());
    // Layer three is index 2, as the list counts from zero.
    EXPECT_EQ(swatch.layersMetallicSolid[2]->color(), Color::white());
}

TEST(CustomizationPreviewSkins, ACarWithoutSkinsReadsNoSkinAndASkinWithStickersTakesTheSkinMaterial)
{
    PreviewScope scope;
    // Registered after the scope's own set-up, so this inventory takes the place of the game's,
    // and before Load, so the scene builds its car list from it. The first car has no skins and
    // the second has two.
    CarInventory::RegisterResource([] {
        CarInventory inventory;
        inventory.carCustomizationItems.emplace_back(CarID::car_001);
        CarInventoryItem skinned(CarID::car_002);
        skinned.skinModule.savedItems.emplace_back("skin_plain", 1);
        skinned.skinModule.savedItems.emplace_back("skin_stickers", 1);
        inventory.carCustomizationItems.push_back(skinned);
        return inventory;
    });
    auto sticker = std::make_shared<Texture2D>(4, 4);
    PresetDatabase::RegisterResource([sticker] {
        PresetDatabase db;
        SkinPreset plain;
        plain.ID = "skin_plain";
        plain.name = "Plain";
        plain.bodyColor.colorA = Color(0.1f, 0.2f, 0.3f, 1.0f);
        // A copy of the plain skin that differs in ID, name and stickers but keeps the colour, so
        // a change of material can only come from the stickers.
        SkinPreset stickers = plain;
        stickers.ID = "skin_stickers";
        stickers.name = "Stickers";
        stickers.bodyColor.useStickers = true;
        stickers.bodyColor.stickers = sticker;
        db.colorsFile.skinsSO = {{plain, "plain"}, {stickers, "stickers"}};
        return db;
    });
    auto& logic = scope.Load<VerifyCustomizationLogicSkins>(VerifyCustomizationLogicSkins::kSceneName);
    EXPECT_EQ(Label(logic.CarName), "car_001");
    EXPECT_EQ(Label(logic.SkinName), "No skin");
    logic.NextCar();
    EXPECT_EQ(Label(logic.SkinName), "Plain");
    EXPECT_EQ(BodyMaterialOf(logic).name().find("_Skin"), std::string::npos) << "the standard material";
    EXPECT_EQ(BodyMaterialOf(logic).GetColor(PropertyToID("_ColorA")), Color(0.1f, 0.2f, 0.3f, 1.0f));
    logic.NextSkin();
    EXPECT_EQ(Label(logic.SkinName), "Stickers");
    EXPECT_NE(BodyMaterialOf(logic).name().find("_Skin"), std::string::npos) << BodyMaterialOf(logic).name();
    // Compares pointers: the material must hold the very texture given to the preset.
    EXPECT_EQ(BodyMaterialOf(logic).GetTexture(PropertyToID("_MainTex")), sticker);
}

// The loaders read a kind of the car's saved look, falling back to the kind's default item.
TEST(PresetLoader, ReadTheSavedIdElseTheDefaultItemAndTheBodyLoaderPaintsTheCar)
{
    PreviewScope scope;
    CarInfo_DAO record;
    auto& catalogue = scope.game.Spawn<ManagerCarInfo>();
    catalogue.carInfoList.push_back(std::make_unique<CarInfo>(CarID::car_004, "Car_004"));
    // The catalogue entry points at the local record, so IDs written to it further down are what
    // the loaders read next, without setting the car up again.
    catalogue.carInfoList.back()->carPersistentData = &record;
    GameObject* object = scope.game->Instantiate("Car_004");
    ASSERT_NE(object, nullptr);
    CarStatus& car = *object->GetComponent<CarStatus>();
    car.Init();
    const CarInventoryItem& sheet = *CarInventory::carInventory().GetInventoryItem(CarID::car_004);
    const BodyColorLoader body;
    const WheelLoader wheel;
    const WheelColorLoader wheelColor;
    const SkinLoader skin;
    // Nothing has been written to the record yet, so each loader must fall back to its module's
    // default item.
    EXPECT_EQ(body.GetSavedItemID(sheet, car), sheet.bodyModule.GetDefaultItem()->PresetID());
    EXPECT_EQ(wheel.GetSavedItemID(sheet, car), sheet.wheelModule.GetDefaultItem()->PresetID());
    EXPECT_EQ(wheelColor.GetSavedItemID(sheet, car), sheet.wheelColorModule.GetDefaultItem()->PresetID());
    const std::string chosen = sheet.bodyModule.GetSavedItems().back().PresetID();
    record.SetFullBodyPaintID(chosen);
    record.SetWheelID("WHEEL_004");
    record.SetWheelPaintID("rim_x");
    EXPECT_EQ(body.GetSavedItemID(sheet, car), chosen);
    EXPECT_EQ(wheel.GetSavedItemID(sheet, car), "WHEEL_004");
    EXPECT_EQ(wheelColor.GetSavedItemID(sheet, car), "rim_x");
    EXPECT_EQ(skin.GetSavedItemID(sheet, car), "");

    // ApplyPreset takes the ID as an argument, so painting is tested apart from reading the saved
    // choice.
    body.ApplyPreset(chosen, car, PresetDatabase::presetDatabase());
    const Color expected = PresetDatabase::presetDatabase().GetBodyColorByID(chosen)->bodyColor.colorA;
    EXPECT_EQ(car.references.body.front()->sharedMaterial()->GetColor(PropertyToID("_ColorA")), expected);
}
