/*
 * Builds one scene with a row of test cars and an on-screen pad, and a second one with ground, a
 * spawn point and a vehicle loader. The pad's images carry InGameButton components that differ by
 * kind, and a raycaster on the canvas finds them by ray cast; decorative images therefore have ray
 * casts turned off. The cars are gathered in the vehicle manager's list in spawn order. Positions
 * come from the header's constants, given for a 1920 x 1080 screen.
 */
#include "content/testscenes/QuillonsCars.h"

#include <string>

#include "actionphase/driving/CarInputManager.h"
#include "actionphase/driving/VehicleLoader.h"
#include "content/cars/TestCar.h"
#include "content/testscenes/TestTrack.h"
#include "content/ui/UiBuild.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "vehicle/input/ChangeCarButton.h"
#include "vehicle/input/InGameButton.h"
#include "vehicle/input/InGameButtonRaycaster.h"
#include "vehicle/input/ZAV_SimpleDashboard.h"
#include "vehicle/physics/VehicleController.h"
#include "vehicle/physics/VehicleManager.h"

namespace {
constexpr Vector2 kButtonSize{200.0f, 200.0f};
// Half of 1920 x 1080, used to turn positions measured from the bottom-left corner into offsets
// from the middle.
constexpr Vector2 kScreenCentre{960.0f, 540.0f};

Image& PadImage(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size, const Color& color)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    // The object is anchored to the screen's middle, so the centre is subtracted: the left button
    // at (150, 150) gets the offset (-810, -390).
    Anchored(object, {0.5f, 0.5f}, centre - kScreenCentre, size);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

void PadButton(GameObject& canvas, const std::string& name, InGameButtonKind kind, Vector2 centre)
{
    // Any kind other than gas, brake or left falls through to the right button's background, so
    // this helper suits just the four kinds that have one.
    const InGameButtonKind background = kind == InGameButtonKind::Gas     ? InGameButtonKind::Gas_bg
                                        : kind == InGameButtonKind::Brake ? InGameButtonKind::Brake_bg
                                        : kind == InGameButtonKind::Left  ? InGameButtonKind::Left_bg
                                                                          : InGameButtonKind::Right_bg;
    // At 1.1 times the size, 220 against 200, it leaves a rim of 10 pixels around the face. It is
    // created first so that the face is drawn over it, and takes no ray casts so that a hit finds
    // the face's kind.
    Image& backdrop = PadImage(canvas, name + "Background", centre, kButtonSize * 1.1f, Color(0, 0, 0, 0.3f));
    backdrop.SetRaycastTarget(false);
    backdrop.gameObject().AddComponent<InGameButton>().kind = background;
    Image& face = PadImage(canvas, name, centre, kButtonSize, Color(1, 1, 1, 0.5f));
    auto& button = face.gameObject().AddComponent<InGameButton>();
    button.kind = kind;
    button.mButton = &face.gameObject().AddComponent<Button>();
}

void BuildPad(Engine& engine)
{
    // Constant pixels keep the layout unscaled, so the header's corner-based positions match the
    // screen at 1920 x 1080; at another size the pad keeps its place relative to the middle.
    SceneUiRoot root = BuildSceneUiRoot(engine, "PadCanvas", UiScaling::ConstantPixels);
    GameObject& canvas = root.object;
    // The raycaster must be the one of this canvas, since the pad's images are its children.
    canvas.AddComponent<InGameButtonRaycaster>().m_Raycaster = root.raycaster;
    PadButton(canvas, "LeftButton", InGameButtonKind::Left, QuillonsCars::kLeftButton);
    PadButton(canvas, "RightButton", InGameButtonKind::Right, QuillonsCars::kRightButton);
    PadButton(canvas, "GasButton", InGameButtonKind::Gas, QuillonsCars::kGasButton);
    PadButton(canvas, "BrakeButton", InGameButtonKind::Brake, QuillonsCars::kBrakeButton);
    Image& handBrake = PadImage(canvas, "HandBrakeButton", QuillonsCars::kHandBrakeButton, kButtonSize, Color(1, 1, 1, 0.5f));
    // Unlike the four pad buttons, the hand brake has neither a background image nor a Button
    // component; its InGameButton kind alone marks it.
    handBrake.gameObject().AddComponent<InGameButton>().kind = InGameButtonKind::HandBrake;
    Image& assist = PadImage(canvas, "AssistImage", {960.0f, 150.0f}, {120.0f, 60.0f}, Color(0.2f, 0.8f, 0.2f, 0.6f));
    // An indicator and no button, so it stays out of the ray casts.
    assist.SetRaycastTarget(false);
    assist.gameObject().AddComponent<InGameButton>().kind = InGameButtonKind::Assist;

    Image& reset = PadImage(canvas, "ResetCarButton", {150.0f, 980.0f}, {200.0f, 80.0f}, Color(1, 1, 1, 0.5f));
    auto& resetKind = reset.gameObject().AddComponent<InGameButton>();
    resetKind.kind = InGameButtonKind::ResetButton;
    resetKind.mButton = &reset.gameObject().AddComponent<Button>();

    Image& change = PadImage(canvas, "ChangeCarButton", {1770.0f, 980.0f}, {200.0f, 80.0f}, Color(1, 1, 1, 0.5f));
    auto& changeCar = change.gameObject().AddComponent<ChangeCarButton>();
    // The change-car button works through an ordinary click handler and has no InGameButton kind.
    change.gameObject().AddComponent<Button>().onClick.Add(&changeCar, &ChangeCarButton::ChangeCarClick);

    Image& speed = PadImage(canvas, "SpeedLabel", {960.0f, 980.0f}, {240.0f, 80.0f}, Color(0, 0, 0, 0.4f));
    speed.SetRaycastTarget(false);
    GameObject& text = engine.CreateGameObject("Kmh", speed.transform());
    Stretched(text);
    Text& kmh = text.AddComponent<Text>();
    kmh.SetFontSize(48.0f);
    kmh.SetAlignment(TextAnchor::MiddleCenter);
    speed.gameObject().AddComponent<ZAV_SimpleDashboard>().kmh = kmh;
}

void BuildVehicles(Engine& engine)
{
    GameObject& root = engine.CreateGameObject("Vehicles");
    auto& manager = root.AddComponent<Tarmic::VehicleManager>();
    for (int i = 0; i < QuillonsCars::kVehicleCount; ++i) {
        // The cars stand side by side 4 units apart and half a unit above the spawn height: x is
        // 0, 4 and 8 for the three of them.
        const Vector3 place = QuillonsCars::kSpawnPoint + Vector3{4.0f * static_cast<float>(i), 0.5f, 0.0f};
        GameObject* car = engine.Instantiate(TestCar::kTemplateName, {.position = place, .parent = &root.transform()});
        // A car that could not be instantiated is skipped, so the list may be shorter than
        // kVehicleCount, while the names keep the loop's index.
        if (!car) continue;
        car->SetName("TestVehicle" + std::to_string(i));
        car->AddComponent<CarInputManager>();
        manager.vehicles.emplace_back(car->GetComponent<Tarmic::VehicleController>());
    }
}

void BuildVehicleScene(Engine& engine)
{
    BuildVehicles(engine);
    BuildPad(engine);
}

void BuildLoaderScene(Engine& engine)
{
    TestTrack::BuildGround(engine);
    TestTrack::BuildGroundMaterials(engine);
    GameObject& spawn = engine.CreateGameObject("VehicleSpawnPoint");
    // The same point the cars of the vehicle scene are lined up from, here as an object that the
    // loader refers to.
    spawn.transform().SetPosition(QuillonsCars::kSpawnPoint);
    auto& loader = engine.CreateGameObject("VehicleLoader").AddComponent<VehicleLoader>();
    loader.vehicleSpawnPoint = spawn;
}
}   // namespace

void RegisterQuillonsCars(Engine& engine)
{
    // Both scenes have to be registered, because the loader scene brings in the vehicle scene.
    engine.scenes().RegisterScene(QuillonsCars::kSceneName, QuillonsCars::kBuildIndex, BuildVehicleScene);
    engine.scenes().RegisterScene(QuillonsCars::kLoaderSceneName, QuillonsCars::kLoaderBuildIndex, BuildLoaderScene);
}
