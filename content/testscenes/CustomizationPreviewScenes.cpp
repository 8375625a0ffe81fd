/*
 * Builds two small scenes for stepping through customization by hand. Both get the same stage and
 * a panel of previous/next rows whose buttons call straight into a logic component, which in turn
 * is given the row labels to write to. The presets scene adds paint swatches and a colour picker;
 * a button on each panel calls the logic's method for going to the other scene. In both, the
 * logic's object stays inactive until its fields are wired, and switching it on is the last step
 * of the build.
 */
#include "content/testscenes/CustomizationPreviewScenes.h"

#include <memory>
#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "customization/workshop/DebugColor.h"
#include "customization/workshop/VerifyColorThumbnail2D.h"
#include "customization/workshop/VerifyCustomizationLogic.h"
#include "customization/workshop/VerifyCustomizationLogicSkins.h"
#include "customization/workshop/ZAV_ColorPicker.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/shader.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"

namespace {
using Customization::VerifyCustomizationLogic;
using Customization::VerifyCustomizationLogicSkins;
using Customization::VerifyCustomizationScene;

// A floor, a key light and a camera three quarters in front of the spawn point at the origin.
GameObject& BuildStage(Engine& engine)
{
    GameObject& floor = engine.CreateGameObject("PreviewFloor");
    floor.transform().SetLocalScale({3.0f, 1.0f, 3.0f});
    floor.AddComponent<MeshFilter>().SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Plane));
    auto grey = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    grey->SetColor(Color(0.3f, 0.31f, 0.33f, 1.0f));
    floor.AddComponent<MeshRenderer>().SetSharedMaterial(grey);
    GameObject& light = engine.CreateGameObject("PreviewLight");
    light.transform().SetRotation(Quaternion::Euler(45.0f, 30.0f, 0.0f));
    light.AddComponent<Light>().SetType(LightType::Directional);
    GameObject& camera = engine.CreateGameObject("PreviewCamera");
    const Vector3 eye(4.5f, 2.2f, 5.5f);
    // The look direction is the target minus the eye: (0, 0.6, 0) - (4.5, 2.2, 5.5) = (-4.5, -1.6,
    // -5.5), so the camera stands about 7.3 units away and looks slightly down at a point just
    // above the spawn point.
    camera.transform().SetPositionAndRotation(eye, Quaternion::LookRotation(Vector3(0.0f, 0.6f, 0.0f) - eye));
    camera.AddComponent<Camera>().SetFieldOfView(40.0f);
    // Stays at its default place; the callers hand it to their logic as SpawnPoint.
    return engine.CreateGameObject("SpawnPoint");
}

// A row of the step panel: a name label between a previous and a next button ("Previous<name>", "Next<name>").
template <class C>
Text& StepRow(GameObject& panel, const std::string& name, int row, C& logic, void (C::*previous)(), void (C::*next)())
{
    // Rows are fractions of the panel's height, counted down from the top: row 1 spans 0.77 to
    // 0.88 and row 4 spans 0.41 to 0.52, with a gap of 0.01 between rows. A fifth row would reach
    // down to 0.29 and run into the swatches, whose top is at 0.38.
    const float top = 1.0f - 0.12f * static_cast<float>(row);
    const float bottom = top - 0.11f;
    Text& label = Caption(panel, name + "Name", {0.25f, bottom}, {0.75f, top}, UiTheme::kTypeSmall);
    const float middle = (top + bottom) * 0.5f;
    // The buttons are anchored to the panel's left and right edges and moved 60 units inwards, so
    // they keep that distance whatever the panel's width. The logic is held by address and has to
    // live as long as the buttons.
    DeveloperToolButton(panel, "Previous" + name, "<", {0.0f, middle}, {60.0f, 0.0f}).onClick.Add(&logic, previous);
    DeveloperToolButton(panel, "Next" + name, ">", {1.0f, middle}, {-60.0f, 0.0f}).onClick.Add(&logic, next);
    return label;
}

// Takes the left 30% of the canvas and its upper 70%; the rows and swatches are placed as
// fractions of this box.
GameObject& StepPanel(GameObject& canvas)
{
    return Box(canvas, "StepPanel", {0.0f, 0.3f}, {0.3f, 1.0f}, UiTheme::kToastPanel);
}

// Three layers per set: solid and metallic paints show all three, matte ones the first two.
VerifyColorThumbnail2D& Swatch(GameObject& parent, const std::string& name, Vector2 min, Vector2 max)
{
    GameObject& object = Box(parent, name, min, max, UiTheme::kClear);
    VerifyColorThumbnail2D& swatch = object.AddComponent<VerifyColorThumbnail2D>();
    for (int layer = 0; layer < 3; ++layer) {
        // Each layer is inset a further 0.12 on every side, so they nest: layer 0 fills the
        // swatch, layer 1 spans 0.12 to 0.88 and layer 2 spans 0.24 to 0.76.
        const float inset = 0.12f * static_cast<float>(layer);
        GameObject& solid = Box(object, "Layer" + std::to_string(layer), {inset, inset}, {1.0f - inset, 1.0f - inset}, Color::white());
        swatch.layersMetallicSolid.emplace_back(*solid.GetComponent<Image>());
        // The innermost layer has no matte twin, which leaves three entries in layersMetallicSolid
        // and two in layersMatte.
        if (layer == 2) continue;
        GameObject& matte = Box(object, "Matte" + std::to_string(layer), {inset, inset}, {1.0f - inset, 1.0f - inset}, Color::white());
        swatch.layersMatte.emplace_back(*matte.GetComponent<Image>());
        // A matte image covers the same rectangle as the solid one of its layer, so the mattes
        // start hidden and a new swatch shows the solid set.
        matte.SetActive(false);
    }
    return swatch;
}

// The picker uses the Image on its own object as its field, while the cross hair is a child that
// starts in the middle, from 0.48 to 0.52 on both axes. The DebugColor box sits just above the
// field.
void AddColourPicker(GameObject& canvas)
{
    GameObject& field = Box(canvas, "ColorPicker", {0.78f, 0.05f}, {0.98f, 0.4f}, Color::white());
    GameObject& cross = Box(field, "CrossHair", {0.48f, 0.48f}, {0.52f, 0.52f}, Color::black());
    ZAV_ColorPicker& picker = field.AddComponent<ZAV_ColorPicker>();
    picker.image = *field.GetComponent<Image>();
    picker.crossHair = *cross.GetComponent<Image>();
    picker.resolution = 16;
    GameObject& shown = Box(canvas, "DebugColor", {0.78f, 0.42f}, {0.98f, 0.48f}, Color::white());
    shown.AddComponent<DebugColor>();
}

void BuildPresetsScene(Engine& engine)
{
    GameObject& spawn = BuildStage(engine);
    GameObject& canvas = BuildSceneUiRoot(engine, "PreviewCanvas", UiScaling::WithScreenSize).object;
    GameObject& panel = StepPanel(canvas);
    GameObject& logicObject = engine.CreateGameObject("VerifyCustomizationLogic");
    // Kept inactive while the fields below are filled, so that activation at the end finds the
    // spawn point, labels and thumbnails in place. Anything new the logic needs belongs before
    // that last SetActive.
    logicObject.SetActive(false);
    auto& logic = logicObject.AddComponent<VerifyCustomizationLogic>();
    // StepRow deduces one class from both the object and the method pointers. The car methods
    // belong to the base class, so the car row needs the logic as a base reference; passing the
    // derived one would give two different classes and not compile.
    VerifyCustomizationScene& cars = logic;
    logic.SpawnPoint = spawn;
    logic.CarName = StepRow(panel, "Car", 1, cars, &VerifyCustomizationScene::PreviousCar, &VerifyCustomizationScene::NextCar);
    logic.BodyColorName = StepRow(panel, "BodyColor", 2, logic, &VerifyCustomizationLogic::PreviousBodyColor,
                                  &VerifyCustomizationLogic::NextBodyColor);
    logic.WheelName = StepRow(panel, "Wheel", 3, logic, &VerifyCustomizationLogic::PreviousWheel, &VerifyCustomizationLogic::NextWheel);
    logic.WheelColorName = StepRow(panel, "WheelColor", 4, logic, &VerifyCustomizationLogic::PreviousWheelColor,
                                   &VerifyCustomizationLogic::NextWheelColor);
    logic.CarColorThumbnail = Swatch(panel, "CarColorThumbnail", {0.15f, 0.2f}, {0.45f, 0.38f});
    logic.WheelColorThumbnail = Swatch(panel, "WheelColorThumbnail", {0.55f, 0.2f}, {0.85f, 0.38f});
    DeveloperToolButton(panel, "GoToSkinsScene", "Skins", {0.5f, 0.08f}, {0.0f, 0.0f})
        .onClick.Add(&logic, &VerifyCustomizationLogic::GoToSkinsScene);
    AddColourPicker(canvas);
    logicObject.SetActive(true);
}

void BuildSkinsScene(Engine& engine)
{
    GameObject& spawn = BuildStage(engine);
    GameObject& canvas = BuildSceneUiRoot(engine, "PreviewCanvas", UiScaling::WithScreenSize).object;
    GameObject& panel = StepPanel(canvas);
    GameObject& logicObject = engine.CreateGameObject("VerifyCustomizationLogicSkins");
    // Wired while inactive, as in the presets scene; this logic gets a skin row in place of the
    // paint and wheel rows, and no swatches.
    logicObject.SetActive(false);
    auto& logic = logicObject.AddComponent<VerifyCustomizationLogicSkins>();
    VerifyCustomizationScene& cars = logic;
    logic.SpawnPoint = spawn;
    logic.CarName = StepRow(panel, "Car", 1, cars, &VerifyCustomizationScene::PreviousCar, &VerifyCustomizationScene::NextCar);
    logic.SkinName = StepRow(panel, "Skin", 2, logic, &VerifyCustomizationLogicSkins::PreviousSkin, &VerifyCustomizationLogicSkins::NextSkin);
    DeveloperToolButton(panel, "GoToPresetsScene", "Presets", {0.5f, 0.08f}, {0.0f, 0.0f})
        .onClick.Add(&logic, &VerifyCustomizationLogicSkins::GoToPresetsScene);
    logicObject.SetActive(true);
}
}  // namespace

void RegisterCustomizationPreviewScenes(Engine& engine)
{
    // The builders are just stored here; a stage is created when its scene is loaded. The names
    // come from the logic classes, so scene and logic share one constant.
    engine.scenes().RegisterScene(VerifyCustomizationLogic::kSceneName, kCustomizationPreviewBuildIndex, BuildPresetsScene);
    engine.scenes().RegisterScene(VerifyCustomizationLogicSkins::kSceneName, kCustomizationPreviewSkinsBuildIndex, BuildSkinsScene);
}
