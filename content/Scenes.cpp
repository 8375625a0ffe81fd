/*
 * Registers the start, loading, garage and reload scenes and builds all of them but the garage.
 * The start scene shows a splash and sets off the measuring and the bootstrap, which receives the
 * persistent managers and the benchmark rig as template names. The loading scene builds an overlay
 * whose parts are handed to LV_LoadingManager, along with the object that loads the next scene
 * once the services are up. Nothing is created at registration: a builder runs when its scene is
 * loaded.
 */
#include "content/Scenes.h"

#include "content/testscenes/BenchmarkRig.h"
#include "content/garage/GarageMenu.h"
#include "content/setup/PersistentManagers.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "frame/BenchmarkInitalizer.h"
#include "frame/InitializationControllerSceneLoader.h"
#include "frame/LV_LoadingManager.h"
#include "frame/LocalizationItem.h"
#include "frame/ReloadGame.h"
#include "frame/Scenes.h"
#include "platform/engine.h"
#include "platform/tween_ui_shortcuts.h"
#include "platform/ui_toolkit.h"
#include "world/quality/FPSMeasurement.h"
#include "ui/widgets/UILoadingSpinner.h"

namespace {
// Has to differ from the values of Scenes used here, since Register casts those to build indices
// in the same table.
constexpr int kReloadSceneBuildIndex = 29;
constexpr int kLoadingCanvasOrder = 100;   // above every page of the interface

// A rectangle that fills its parent.
GameObject& UiObject(Engine& engine, const std::string& name, Transform& parent)
{
    // Anchors at opposite corners with a size delta of 0 make the rectangle exactly as large as
    // its parent and keep it so when the window changes.
    GameObject& object = engine.CreateGameObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

// The game's name over a dark page with a bar that fills while the device is measured and the services start:
// what the window shows from its first frame until the garage is ready.
void BuildSplash(Engine& engine, Transform& parent, float barSeconds)
{
    GameObject& background = UiObject(engine, "Background", parent);
    FaceOn(background, UiShape::Plain, UiTheme::kBackground);
    Caption(background, "Title", {0.1f, 0.45f}, {0.9f, 0.65f}, UiTheme::kTypeHero).SetText("TORVANE");
    // The anchors are fractions of the page: from 0.35 to 0.65 is the middle 30 percent of the
    // width, and from 0.36 to 0.375 a strip 1.5 percent of the height, below the title.
    GameObject& track = Box(background, "ProgressTrack", {0.35f, 0.36f}, {0.65f, 0.375f}, UiTheme::kChip);
    UiTheme::Face(*track.GetComponent<Image>(), UiShape::Pill);
    Image& fill = *Box(track, "ProgressFill", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kPrimary).GetComponent<Image>();
    // The fill amount has an effect only on a Filled image, so the type is set before the method
    // and the amount.
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    // The tween runs from the 0 set above to 1 in barSeconds. It follows the clock and not the
    // real progress, so slow services leave the bar full and waiting.
    DOFillAmount(fill, 1.0f, barSeconds);
}

// The splash is built before the measuring and the bootstrap objects, so there is something to see
// while they work.
void BuildStart(Engine& engine)
{
    constexpr float kStartSeconds = 4.0f;   // about the measuring and the first services on a quiet machine
    const SceneUiRoot splash = BuildSceneUiRoot(engine, "StartupSplash", UiScaling::WithScreenSize);
    splash.canvas.SetSortingOrder(kLoadingCanvasOrder);
    BuildSplash(engine, splash.object.transform(), kStartSeconds);
    engine.CreateGameObject("FPSMeasurement").AddComponent<FPSMeasurement>();
    auto& bootstrap = engine.CreateGameObject("BenchmarkInitalizer").AddComponent<BenchmarkInitalizer>();
    // Both fields take template names, not objects, so the templates have to be registered before
    // the bootstrap creates them.
    bootstrap.PreStartPersistent = kPersistentManagersTemplate;
    bootstrap.benchmarkPrefab = kBenchmarkRigTemplate;
}

// The overlay's component sits above the parts it switches, so hiding them never stops its own routines.
void BuildLoading(Engine& engine)
{
    const SceneUiRoot ui = BuildSceneUiRoot(engine, "LV_LoadingManager", UiScaling::WithScreenSize);
    GameObject& root = ui.object;
    ui.canvas.SetSortingOrder(kLoadingCanvasOrder);
    auto& overlay = root.AddComponent<LV_LoadingManager>();
    overlay.canvas = ui.canvas;
    overlay.raycaster = ui.raycaster;
    // The one object to switch for the whole overlay: the plain page, the screenshot and the text
    // are all below it, while the canvas and the manager stay above.
    GameObject& parent = UiObject(engine, "LoadingParent", root.transform());
    overlay.parent = parent;
    GameObject& standard = UiObject(engine, "Standard", parent.transform());
    FaceOn(standard, UiShape::Plain, UiTheme::kBackground);
    Caption(standard, "Title", {0.1f, 0.45f}, {0.9f, 0.65f}, UiTheme::kTypeHero).SetText("TORVANE");
    overlay.standard = standard;
    // A second full-size background beside the plain page. No texture is assigned here, so one has
    // to be supplied before it is shown.
    GameObject& screenshot = UiObject(engine, "Screenshot", parent.transform());
    screenshot.AddComponent<RawImage>();
    overlay.screenshot = screenshot;
    GameObject& loadingText = UiObject(engine, "LoadingText", parent.transform());
    auto& label = loadingText.AddComponent<Text>();
    label.SetAlignment(TextAnchor::LowerRight);
    label.SetFontSize(48.0f);
    auto& localized = loadingText.AddComponent<LocalizationItem>();
    localized.text = label;
    // The label is given no text here; the translation stored under this key supplies it, through
    // the label reference set above.
    localized.key = "str_loading";
    overlay.loadingText = loadingText;
    // A small square turning beside the text, shown and hidden with it.
    GameObject& spinner = engine.CreateGameObject("Spinner", loadingText.transform());
    auto& spinnerRect = spinner.AddComponent<RectTransform>();
    // Both anchors are the lower right corner, so the size delta is the real size. With a centred
    // pivot, the 56-unit square spans 32 to 88 units in from the right and 102 to 158 up, above a
    // bottom line of 48-unit text.
    spinnerRect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    spinnerRect.SetAnchoredPosition({-60.0f, 130.0f});
    spinnerRect.SetSizeDelta({56.0f, 56.0f});
    spinner.AddComponent<Image>().SetColor(Color{0.95f, 0.77f, 0.1f, 1.0f});
    spinner.AddComponent<UILoadingSpinner>().rectTransform = spinnerRect;
    engine.CreateGameObject("InitializationControllerSceneLoader").AddComponent<InitializationControllerSceneLoader>();
}

// The scene holds this one object and no camera or interface of its own; the component does the
// work.
void BuildReload(Engine& engine)
{
    engine.CreateGameObject("ReloadGame").AddComponent<ReloadGame>();
}

// The builder is taken by value and moved on, so a captured state would be handed over and not
// copied again.
void Register(Engine& engine, Scenes scene, SceneBuilder builder)
{
    engine.scenes().RegisterScene(SceneName(scene), static_cast<int>(scene), std::move(builder));
}
}  // namespace

void RegisterScenes(Engine& engine)
{
    Register(engine, Scenes::LV_00Start, BuildStart);
    Register(engine, Scenes::LV_Loading, BuildLoading);
    Register(engine, Scenes::LA_01_GarageMenu_01, BuildGarageMenu);
    // Registered with a literal name and index, bypassing the Scenes enum, so code that loads this
    // scene has to use the same name or number.
    engine.scenes().RegisterScene("ReloadScene", kReloadSceneBuildIndex, BuildReload);
}
