/*
 * Builds the online match's interface in code: the canvas with its driving HUD, and the pause
 * screen. The HUD builders share one UI_PanelHUD: they connect button clicks to its methods and
 * store in it the panels and widgets it works with later. Room widgets come in two steps, first
 * empty named slots on the page, then OnlineRoomContent::Fill over the finished page. The canvas
 * goes into the pack, while the pause screen is registered with the engine as a template.
 */
#include "content/multiplayer/OnlineCanvasContent.h"

#include "content/multiplayer/OnlineRoomContent.h"

#include <string>
#include <vector>

#include "content/garage/GarageTopbar.h"
#include "content/hud/HudSideButtons.h"
#include "content/ui/BannerClearance.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/LocalizationItem.h"
#include "frame/assetpacks/AssetBundle.h"
#include "multiplayer/ui/UIControllsReference.h"
#include "multiplayer/ui/UI_MultiPause.h"
#include "multiplayer/ui/UI_PanelHUD.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/ButtonPressAddon.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"
#include "vehicle/input/ZAV_SteeringWheel.h"

namespace {
// Anchors are fractions of the parent with y running upwards. Offsets are counted from the anchor,
// so those from the right or top edge are negative to point inwards.
const Vector2 kOnlineBottomLeft{0.0f, 0.0f};
const Vector2 kOnlineBottomRight{1.0f, 0.0f};
const Vector2 kOnlineTopLeft{0.0f, 1.0f};
const Vector2 kOnlineTopRight{1.0f, 1.0f};
const Vector2 kOnlineTopCentre{0.5f, 1.0f};

// A child of `size` anchored at one point of `parent`, drawn with the theme's face `shape`.
Image& OnlinePanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const Color& colour, UiShape shape = UiShape::Card)
{
    // Returns the face, through which callers reach the new object to add a button or children.
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    return FaceOn(object, shape, colour);
}

// A held control: an icon with an event trigger, which UIControllsReference wires to the online control.
std::pair<EventTrigger*, Image*> OnlineHoldArea(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor,
                                                Vector2 position, Vector2 size)
{
    // An event trigger can report press and release separately, which a held pedal needs; a Button
    // reports a finished click. The returned pointers belong to the new object and are valid as
    // long as it lives.
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = UiTheme::IconFace(object.AddComponent<Image>(), icon, UiTheme::kHudControl);
    return {&object.AddComponent<EventTrigger>(), &image};
}

// The gas pedal tall at the right edge, the brake beside it, the handbrake above the brake.
UIControllsReference& OnlinePedals(GameObject& panel)
{
    // Called once for each control panel, so every panel has its own pedals and its own wiring
    // component. The steering fields stay unset here; the wiring is returned so that the buttons
    // panel can fill them, and code that reads them must cope with their absence on the other two.
    UIControllsReference& wiring = panel.AddComponent<UIControllsReference>();
    auto [gas, gasImage] = OnlineHoldArea(panel, "GasPedal", Icon::GasPedal, kOnlineBottomRight, {-128.0f, 168.0f},
                                          {176.0f, 256.0f});
    wiring.throtleButton = gas;
    wiring.throtleImage = gasImage;
    auto [brake, brakeImage] = OnlineHoldArea(panel, "BrakePedal", Icon::BrakePedal, kOnlineBottomRight,
                                              {-352.0f, 120.0f}, {208.0f, 160.0f});
    wiring.brakeButton = brake;
    wiring.brakeImage = brakeImage;
    auto [handBrake, handBrakeImage] = OnlineHoldArea(panel, "HandBrakeButton", Icon::Handbrake, kOnlineBottomRight,
                                                      {-352.0f, 288.0f}, {112.0f, 112.0f});
    wiring.handBrakeButton = handBrake;
    wiring.handBrakeImage = handBrakeImage;
    return wiring;
}

// Makes the full-size parent of one control scheme, so that a scheme can be switched on or off as
// a whole. Keeping clear of the banner is done here, which gives the three schemes the same
// treatment.
GameObject& OnlineControlPanel(GameObject& controls, const std::string& name)
{
    GameObject& panel = controls.engine().CreateGameObject(name, controls.transform());
    Stretched(panel);
    KeepClearOfBanner(panel);
    return panel;
}

// Steering by two held arrows at the lower left; the only scheme that adds left and right to the
// pedals' wiring.
void BuildOnlineButtonsPanel(GameObject& controls, UI_PanelHUD& hud)
{
    GameObject& panel = OnlineControlPanel(controls, "ButtonsType");
    UIControllsReference& wiring = OnlinePedals(panel);
    auto [left, leftImage] = OnlineHoldArea(panel, "SteerLeft", Icon::ArrowLeft, kOnlineBottomLeft, {128.0f, 128.0f},
                                            {176.0f, 176.0f});
    auto [right, rightImage] = OnlineHoldArea(panel, "SteerRight", Icon::ArrowRight, kOnlineBottomLeft,
                                              {336.0f, 128.0f}, {176.0f, 176.0f});
    wiring.leftButton = left;
    wiring.leftImage = leftImage;
    wiring.rightButton = right;
    wiring.rightImage = rightImage;
    hud.ButtonsType = panel;
}

// Steering by an on-screen wheel. The pedals' wiring gets no steering buttons, since the steering
// comes from the control component on the panel, to which the wheel object is linked.
void BuildOnlineWheelPanel(GameObject& controls, UI_PanelHUD& hud)
{
    GameObject& panel = OnlineControlPanel(controls, "WheelControlType");
    OnlinePedals(panel);
    ZAV_SteerControl_SteeringWheel& control = panel.AddComponent<ZAV_SteerControl_SteeringWheel>();
    GameObject& wheelObject = panel.engine().CreateGameObject("Wheel", panel.transform());
    Anchored(wheelObject, kOnlineBottomLeft, {232.0f, 216.0f}, {320.0f, 320.0f});
    Image& wheelImage = UiTheme::IconFace(wheelObject.AddComponent<Image>(), Icon::SteeringWheel, UiTheme::kHudControl);
    ZAV_SteeringWheel& wheel = wheelObject.AddComponent<ZAV_SteeringWheel>();
    wheel.steerControl = control;
    // One rectangle serves as both the widget and the part that turns, so the two fields must stay
    // on the same object.
    wheel.UIWidget = wheelObject.GetComponent<RectTransform>();
    wheel.wheelTransform = wheel.UIWidget;
    wheel.wheelImage = wheelImage;
    hud.WheelControlType = panel;
}

// Steering by tilting the device: the panel shows just the pedals, and the accelerometer component
// takes the place of a steering widget.
void BuildOnlineTiltPanel(GameObject& controls, UI_PanelHUD& hud)
{
    GameObject& panel = OnlineControlPanel(controls, "AccelerometerControlType");
    OnlinePedals(panel);
    panel.AddComponent<ZAV_SteerControl_Accelerometer>();
    hud.AccelerometerControlType = panel;
}

// The car buttons in a row along the top right, the pause button top left.
void BuildOnlineCarButtons(GameObject& page, UI_PanelHUD& hud)
{
    // Slots count from the right corner towards the left, one kStep apart: slot 0 lies at x = -72,
    // slot 2 at -72 - 2 * kStep. A new button takes the next free number.
    const auto at = [](int slot) { return Vector2{-72.0f - HudSideButtons::kStep * static_cast<float>(slot), -72.0f}; };
    HudSideButtons::SideButton(page, "RespawnButton", Icon::Respawn, "str_hud_respawn", kOnlineTopRight, at(0))
        .onClick.Add(&hud, &UI_PanelHUD::RespawnButtonPressed);
    HudSideButtons::SideButton(page, "RepairButton", Icon::Repair, "str_hud_repair", kOnlineTopRight, at(1))
        .onClick.Add(&hud, &UI_PanelHUD::RepairButtonPressed);
    HudSideButtons::SideButton(page, "CameraButton", Icon::Camera, "str_hud_camera", kOnlineTopRight, at(2))
        .onClick.Add(&hud, &UI_PanelHUD::CamButtonPressed);
    // The faces are told apart by their place in this list (auto, on, off), so their order has to
    // agree with the code that selects one.
    CustomMultiToggle& lights = HudSideButtons::MultiFace(page, "LightsButton",
                                                   {{Icon::LightsAuto, "str_hud_lights_auto"},
                                                    {Icon::LightsOn, "str_hud_lights_on"},
                                                    {Icon::LightsOff, "str_hud_lights_off"}},
                                                   kOnlineTopRight, at(3));
    // MultiFace returns the toggle, not the button, so the button is fetched from the same object;
    // this relies on MultiFace having put one there.
    lights.GetComponent<Button>()->onClick.Add(&hud, &UI_PanelHUD::LightButtonPressed);
    // The two faces share an icon and differ in their string alone.
    CustomMultiToggle& drift = HudSideButtons::MultiFace(page, "DriftButton",
                                                  {{Icon::Drift, "str_hud_drift_off"}, {Icon::Drift, "str_hud_drift_on"}},
                                                  kOnlineTopRight, at(4));
    drift.GetComponent<Button>()->onClick.Add(&hud, &UI_PanelHUD::TCButtonPressed);
    GameObject& glow = page.engine().CreateGameObject("AssistGlow", drift.transform());
    hud.assistTween = glow.AddComponent<ZavSequence>();
    HudSideButtons::SideButton(page, "PauseButton", Icon::Pause, "str_hud_pause", kOnlineTopLeft, {72.0f, -72.0f})
        .onClick.Add(&hud, &UI_PanelHUD::GoToPause);
    // The HUD keeps these two because their look follows a state; the plain buttons above need
    // just their click.
    hud.lightsButton = lights;
    hud.driftButton = drift;
}

// An empty full-size rectangle spanning min..max of `parent`, where a room widget is built later.
void OnlineSlot(GameObject& parent, const char* name, Vector2 min, Vector2 max)
{
    // Nothing is returned or stored, so the name is the handle by which a slot can be found later;
    // renaming one means renaming it where it is filled too.
    Span(parent.engine().CreateGameObject(name, parent.transform()), min, max);
}

// Makes a centred line in the soft text colour. The reference is returned so that a caller can
// recolour it, as the captions and the full-room hint do.
Text& OnlineBannerLine(GameObject& parent, const std::string& name, const std::string& text, Vector2 min, Vector2 max)
{
    Text& line = Caption(parent, name, min, max, UiTheme::TypeSize(UiTheme::TypeRole::Label), TextAnchor::MiddleCenter);
    line.SetText(text);
    line.SetColor(UiTheme::kTextSoft);
    return line;
}

// Makes a button that fills a fraction of the banner; the caller adds the click and the caption or
// icon.
Button& OnlineBannerButton(GameObject& banner, const std::string& name, Vector2 min, Vector2 max, const Color& colour)
{
    GameObject& object = banner.engine().CreateGameObject(name, banner.transform());
    Span(object, min, max);
    Image& face = FaceOn(object, UiShape::Button, colour);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    // Takes the button out of keyboard and gamepad navigation, so focus can't land on it during
    // the drive.
    button.navigation = NavigationMode::None;
    return button;
}

// The room-code button at the top centre and, under it, the banner it shows: the code, copy and share, and a
// hint that depends on whether the room is full.
void BuildOnlineRoomCode(GameObject& page, UI_PanelHUD& hud)
{
    Image& face = OnlinePanel(page, "RoomCodeButton", kOnlineTopCentre, {0.0f, -72.0f}, {240.0f, 88.0f},
                              UiTheme::kHudPanel, UiShape::Pill);
    // The panel helper gives just a face, so the button is added to it here and uses that face for
    // its pressed and disabled looks.
    Button& show = face.gameObject().AddComponent<Button>();
    show.SetTargetGraphic(&face);
    UiTheme::ButtonStates(show);
    show.navigation = NavigationMode::None;
    show.onClick.Add(&hud, &UI_PanelHUD::ShowRoomCode);
    IconSpan(face.gameObject(), "Icon", Icon::Share, {0.08f, 0.2f}, {0.3f, 0.8f}, UiTheme::kPrimary);
    OnlineBannerLine(face.gameObject(), "Caption", "ROOM", {0.32f, 0.1f}, {0.92f, 0.9f}).SetColor(UiTheme::kText);

    Image& banner = OnlinePanel(page, "RoomCodeBanner", kOnlineTopCentre, {0.0f, -222.0f}, {560.0f, 180.0f},
                                UiTheme::kOverlayPanel, UiShape::Panel);
    GameObject& bannerObject = banner.gameObject();
    // The banner starts transparent as well as switched off (at the end), so showing it takes both
    // steps: activating the object and raising this alpha, which applies to everything inside it.
    bannerObject.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // Of the banner's 560 units the code's label gets 0.6, or 336; copy follows with about 95 and
    // share with about 67.
    OnlineSlot(bannerObject, "RoomCodeLabelSlot", {0.04f, 0.45f}, {0.64f, 0.92f});
    Button& copy = OnlineBannerButton(bannerObject, "RoomCopyButton", {0.66f, 0.5f}, {0.83f, 0.9f}, UiTheme::kCard);
    copy.onClick.Add(&hud, &UI_PanelHUD::CopyAction);
    OnlineBannerLine(copy.gameObject(), "Caption", "COPY", {0.05f, 0.1f}, {0.95f, 0.9f}).SetColor(UiTheme::kText);
    Button& share = OnlineBannerButton(bannerObject, "RoomShareButton", {0.85f, 0.5f}, {0.97f, 0.9f}, UiTheme::kPrimary);
    share.onClick.Add(&hud, &UI_PanelHUD::ShareAction);
    IconSpan(share.gameObject(), "Icon", Icon::Share, {0.2f, 0.15f}, {0.8f, 0.85f});
    // Both hints occupy the same rectangle, so they must not be active together; the standard one
    // starts on and the full-room one off.
    hud.standardRoomTip =
        OnlineBannerLine(bannerObject, "StandardRoomTip", "Share the code to race with friends", {0.04f, 0.08f},
                         {0.96f, 0.42f}).gameObject();
    Text& full = OnlineBannerLine(bannerObject, "FullRoomTip", "This room is full", {0.04f, 0.08f}, {0.96f, 0.42f});
    full.SetColor(UiTheme::kUrgent);
    full.gameObject().SetActive(false);
    hud.fullRoomTip = full.gameObject();
    hud.roomCode = bannerObject.GetComponent<RectTransform>();
    // Switched off last, when its contents are built and the HUD holds its references.
    bannerObject.SetActive(false);
}

// Where the room widgets go: the count and the round trip beside the pause button, the minimap under it, the
// emoji picker left of the car buttons and the player list down the right side.
void BuildOnlineSlots(GameObject& page)
{
    // Slots are fractions of the page, while the buttons near them sit at fixed distances from the
    // corners. The gaps between them therefore change with the screen's shape, so check a moved
    // slot on both wide and narrow screens.
    OnlineSlot(page, "PlayerCountSlot", {0.075f, 0.9f}, {0.15f, 0.985f});
    OnlineSlot(page, "RttSlot", {0.075f, 0.86f}, {0.15f, 0.9f});
    OnlineSlot(page, "MiniMapSlot", {0.01f, 0.55f}, {0.15f, 0.8f});
    OnlineSlot(page, "EmojiSlot", {0.6f, 0.885f}, {0.66f, 0.985f});
    OnlineSlot(page, "PlayerListSlot", {0.84f, 0.42f}, {0.99f, 0.86f});
}

// Builds the driving page. The HUD component is added before the builders run because they write
// into it. Later children draw over earlier ones: the control panels come first and lie at the
// back, the room code comes last so that its banner covers whatever fills the slots.
void BuildOnlineHudPage(GameObject& parent)
{
    GameObject& page = UiTheme::Page(parent.engine().CreateGameObject("UI_PanelHUD", parent.transform()));
    GameObject& controls = parent.engine().CreateGameObject("Controls", page.transform());
    Stretched(controls);
    UI_PanelHUD& hud = page.AddComponent<UI_PanelHUD>();
    BuildOnlineButtonsPanel(controls, hud);
    BuildOnlineWheelPanel(controls, hud);
    BuildOnlineTiltPanel(controls, hud);
    // Chooses among the control panels, so it has to follow the builders that assign them; called
    // earlier, it would find empty references.
    hud.SetUpControllType();
    BuildOnlineCarButtons(page, hud);
    BuildOnlineSlots(page);
    BuildOnlineRoomCode(page, hud);
}
}  // namespace

// The online match's interface root with its own navigation and the shared top bar the pause screen uses. Built
// switched off, so that every component wakes once the whole canvas and its references are in place.
void OnlineCanvasContent::BuildCanvas(GameObject& root)
{
    // The caller's state is remembered and restored at the end, so a root that came in switched
    // off stays off.
    const bool active = root.activeSelf();
    root.SetActive(false);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    // Scales the layout with the screen, so the sizes and offsets in this code are units of the
    // reference resolution, not pixels.
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = UiTheme::kReferenceResolution;
    // Without a raycaster the canvas would receive no touches, and neither buttons nor held pedals
    // would respond.
    root.AddComponent<GraphicRaycaster>();
    GameObject& safeArea = AddSafeArea(root.engine(), root.transform()).gameObject();
    BuildOnlineHudPage(safeArea);
    // Needs the slots, so it follows the HUD page.
    OnlineRoomContent::Fill(root);
    // Added to the safe area after the HUD page, so it draws above it.
    BuildTopbar(safeArea);
    // The match's own navigation, last, so the HUD page is there when it starts.
    root.engine().CreateGameObject("UINavigationManager", root.transform()).AddComponent<UINavigationManager>();
    // If the root came in active, the components wake here, with the navigation manager already in
    // place.
    root.SetActive(active);
}

// Builds the pause popup with its resume and garage buttons, resume above and in the primary
// colour. The screen component sits on the root, while the buttons go on the popup's inner panel.
void OnlineCanvasContent::BuildPauseScreen(GameObject& root)
{
    GameObject& panel = UiTheme::PopupPage(root, UiTheme::kPausePanel);
    UI_MultiPause& pause = root.AddComponent<UI_MultiPause>();
    // The pause screen builds no top bar of its own; it lists the shared one, which BuildCanvas
    // makes, so it depends on that canvas.
    ListSharedTopbar(pause);
    ActionButton(panel, "GoToGameButton", "str_pause_resume", {0.3f, 0.55f}, {0.7f, 0.75f}, UiTheme::kPrimary)
        .onClick.Add(&pause, &UI_MultiPause::GoToGame);
    ActionButton(panel, "GoToMainMenuButton", "str_pause_garage", {0.3f, 0.25f}, {0.7f, 0.45f}, UiTheme::kCard)
        .onClick.Add(&pause, &UI_MultiPause::GoToMainMenu);
}

// Adds the canvas as a builder function; the pause screen is not part of the bundle and comes
// through Register.
void OnlineCanvasContent::AddToPack(AssetBundle& bundle)
{
    bundle.AddObject(kCanvas, BuildCanvas);
}

// Registers the pause screen under the navigation's resource prefix plus the screen's name. That
// full path is what a lookup has to ask for, so the name can't change on its own.
void OnlineCanvasContent::Register(Engine& engine)
{
    engine.RegisterTemplate(std::string(UINavigationManager::kResourcePrefix) + "UI_MultiPause", BuildPauseScreen);
}
