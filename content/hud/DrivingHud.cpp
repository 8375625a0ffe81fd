#include "content/challenges/ChallengeScreens.h"
#include "content/hud/DrivingHud.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "actionphase/collectibles/CIGPopUpPickCoin.h"
#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "actionphase/hud/UIHUD.h"
#include "content/garage/GarageTopbar.h"
#include "content/hud/HudSideButtons.h"
#include "content/pause/PauseScreens.h"
#include "content/ui/BannerClearance.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/LocalizationItem.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/StoreAccessAnimation.h"
#include "ui/toasts/UIChallengeToast.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "actionphase/driving/DisableHUDRemoteConfig.h"
#include "tutorial/missions/DisableOnFTUEControlls.h"
#include "ui/widgets/UIDynamicElement.h"
#include "ui/widgets/UIDynamicParent.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "ui/widgets/ButtonPressAddon.h"
#include "tutorial/missions/TutorialMissions.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UINavManagerFTUE.h"
#include "ui/toasts/UIMissionToast.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "vehicle/input/ZAV_CarInput.h"   // before the dashboard, whose inline setter needs it
#include "vehicle/input/DashboardNeedle.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"
#include "vehicle/input/ZAV_PedalsControl.h"
#include "vehicle/input/ZAV_SteerControl_Accelerometer.h"
#include "vehicle/input/ZAV_SteerControl_Arrows.h"
#include "vehicle/input/ZAV_SteerControl_SteeringWheel.h"
#include "vehicle/input/ZAV_SteeringWheel.h"

namespace {
const Vector2 kBottomLeft{0.0f, 0.0f};
const Vector2 kBottomRight{1.0f, 0.0f};
const Vector2 kTopCentre{0.5f, 1.0f};
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};

Text& Label(GameObject& parent, const std::string& text, float fontSize)
{
    GameObject& object = parent.engine().CreateGameObject("Label", parent.transform());
    Stretched(object);
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// A label that shows its key's text in the player's language, shrunk to fit its rectangle where a language
// words it longer.
Text& LocalisedLabel(GameObject& parent, const std::string& key, float fontSize)
{
    Text& label = Label(parent, "", fontSize);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextBounds(12.0f, fontSize);
    LocalizationItem& localized = label.gameObject().AddComponent<LocalizationItem>();
    localized.text = label;
    localized.key = key;
    return label;
}

Image& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
             const Color& color, UiShape shape = UiShape::Card)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    UiTheme::Face(image, shape);
    return image;
}

Image& IconImage(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position, Vector2 size,
                 const Color& tint = UiTheme::kText)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    UiTheme::IconFace(image, icon, tint);
    image.SetRaycastTarget(false);
    return image;
}

// A pointer-held control drawn as its icon: down and up go to the control.
Image& HoldArea(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position, Vector2 size,
                std::function<void(Image*)> down, std::function<void(Image*)> up)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    UiTheme::IconFace(image, icon, UiTheme::kHudControl);
    EventTrigger& trigger = image.gameObject().AddComponent<EventTrigger>();
    const Ref<Image> self(image);
    trigger.pointerDown.AddAuthored(EventKey::Explicit(&image, 1), [self, down](PointerEventData&) { down(self.get()); });
    trigger.pointerUp.AddAuthored(EventKey::Explicit(&image, 2), [self, up](PointerEventData&) { up(self.get()); });
    return image;
}

Button& TextButton(GameObject& parent, const std::string& name, const std::string& textKey, Vector2 anchor,
                   Vector2 position, Vector2 size, const Color& colour)
{
    Image& face = Panel(parent, name, anchor, position, size, colour, UiShape::Button);
    Button& button = face.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    button.navigation = NavigationMode::None;
    LocalisedLabel(face.gameObject(), textKey, UiTheme::TypeSize(UiTheme::TypeRole::Label));
    return button;
}

// The pedals stand in the bottom right corner: the gas pedal tall at the edge, the brake beside it, the handbrake
// above the brake.
void BuildPedals(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("Pedals", page.transform());
    Stretched(object);
    ZAV_PedalsControl& pedals = object.AddComponent<ZAV_PedalsControl>();
    pedals.uihud = hud;
    const Ref<ZAV_PedalsControl> p(pedals);
    Image& gas = HoldArea(object, "GasPedal", Icon::GasPedal, kBottomRight, {-128.0f, 168.0f}, {176.0f, 256.0f},
                          [p](Image* i) { if (p) p->ThrotlePressed(i); }, [p](Image* i) { if (p) p->ThrotleReleased(i); });
    Image& brake = HoldArea(object, "BrakePedal", Icon::BrakePedal, kBottomRight, {-352.0f, 120.0f}, {208.0f, 160.0f},
                            [p](Image* i) { if (p) p->BrakePressed(i); }, [p](Image* i) { if (p) p->BrakeReleased(i); });
    Image& handBrake = HoldArea(object, "HandBrakeButton", Icon::Handbrake, kBottomRight, {-352.0f, 288.0f},
                                {112.0f, 112.0f}, [p](Image* i) { if (p) p->HandBrakePressed(i); },
                                [p](Image* i) { if (p) p->HandBrakeReleased(i); });
    hud.throthleButtonsRaycast = {gas};
    hud.breakButtonsRaycast = {brake};
    hud.HandBreakButtonsRaycast = {handBrake};
    KeepClearOfBanner(object);
}

void BuildArrows(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("SteerArrows", page.transform());
    Stretched(object);
    ZAV_SteerControl_Arrows& arrows = object.AddComponent<ZAV_SteerControl_Arrows>();
    arrows.uihud = hud;
    const Ref<ZAV_SteerControl_Arrows> a(arrows);
    Image& left = HoldArea(object, "SteerLeft", Icon::ArrowLeft, kBottomLeft, {128.0f, 128.0f}, {176.0f, 176.0f},
                           [a](Image* i) { if (a) a->Steer_LeftPressed(i); },
                           [a](Image* i) { if (a) a->Steer_LeftReleased(i); });
    Image& right = HoldArea(object, "SteerRight", Icon::ArrowRight, kBottomLeft, {336.0f, 128.0f}, {176.0f, 176.0f},
                            [a](Image* i) { if (a) a->Steer_RightPressed(i); },
                            [a](Image* i) { if (a) a->Steer_RightReleased(i); });
    hud.steerControlArrows = object;
    hud.directionButtonsRaycast.emplace_back(left);
    hud.directionButtonsRaycast.emplace_back(right);
    KeepClearOfBanner(object);
}

void BuildSteeringWheel(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("SteeringWheel", page.transform());
    Stretched(object);
    ZAV_SteerControl_SteeringWheel& control = object.AddComponent<ZAV_SteerControl_SteeringWheel>();
    control.uihud = hud;
    GameObject& wheelObject = page.engine().CreateGameObject("Wheel", object.transform());
    Anchored(wheelObject, kBottomLeft, {232.0f, 216.0f}, {320.0f, 320.0f});
    Image& wheelImage = UiTheme::IconFace(wheelObject.AddComponent<Image>(), Icon::SteeringWheel, UiTheme::kHudControl);
    ZAV_SteeringWheel& wheel = wheelImage.gameObject().AddComponent<ZAV_SteeringWheel>();
    wheel.steerControl = control;
    wheel.UIWidget = wheelImage.gameObject().GetComponent<RectTransform>();
    wheel.wheelTransform = wheel.UIWidget;
    wheel.wheelImage = wheelImage;
    control.visualElements = {wheelImage.gameObject()};
    hud.steerControlSteeringWheel = control;
    hud.directionButtonsRaycast.emplace_back(wheelImage);
    KeepClearOfBanner(object);
}

void BuildTilt(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("Accelerometer", page.transform());
    Stretched(object);
    ZAV_SteerControl_Accelerometer& tilt = object.AddComponent<ZAV_SteerControl_Accelerometer>();
    tilt.uihud = hud;
    hud.steerControlAccelerometer = tilt;
}

// The side buttons in a row along the top right, the pause button top left.
void BuildButtons(GameObject& page, UIHUD& hud)
{
    const auto at = [](int slot) { return Vector2{-72.0f - HudSideButtons::kStep * static_cast<float>(slot), -72.0f}; };
    Button& respawn = HudSideButtons::SideButton(page, "RespawnButton", Icon::Respawn, "str_hud_respawn", kTopRight, at(0));
    respawn.onClick.Add(&hud, &UIHUD::ResetClick);
    Button& calling = HudSideButtons::SideButton(page, "RespawnButtonCalling", Icon::Respawn, "str_hud_respawn", kTopRight, at(0));
    calling.GetComponent<Image>()->SetColor(UiTheme::kUrgent);
    calling.onClick.Add(&hud, &UIHUD::ResetClick);
    calling.gameObject().SetActive(false);
    hud.spawnStaticButton = respawn.gameObject();
    hud.spawnAnimatedButton = calling.gameObject();
    HudSideButtons::SideButton(page, "RepairButton", Icon::Repair, "str_hud_repair", kTopRight, at(1)).onClick.Add(&hud, &UIHUD::RepairClick);
    HudSideButtons::SideButton(page, "CameraButton", Icon::Camera, "str_hud_camera", kTopRight, at(2)).onClick.Add(&hud, &UIHUD::ChangeCameraClick);
    CustomMultiToggle& lights = HudSideButtons::MultiFace(page, "LightsButton",
                                                {{Icon::LightsAuto, "str_hud_lights_auto"}, {Icon::LightsOn, "str_hud_lights_on"}, {Icon::LightsOff, "str_hud_lights_off"}},
                                                kTopRight, at(3));
    lights.GetComponent<Button>()->onClick.Add(&hud, &UIHUD::LightClick);
    CustomMultiToggle& drift = HudSideButtons::MultiFace(page, "DriftButton", {{Icon::Drift, "str_hud_drift_off"}, {Icon::Drift, "str_hud_drift_on"}},
                                               kTopRight, at(4));
    drift.GetComponent<Button>()->onClick.Add(&hud, &UIHUD::ToggleDrift);
    HudSideButtons::SideButton(page, "PauseButton", Icon::Pause, "str_hud_pause", kTopLeft, {72.0f, -72.0f}).onClick.Add(&hud, &UIHUD::GoToPause);
    hud.lightsButton = lights;
    hud.driftButton = drift;
}

Text& DashLabel(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
               TextAnchor alignment = TextAnchor::MiddleCenter)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, {0.5f, 0.5f}, position, size);
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    return label;
}

// The gauge's read-outs: three digits in the middle (leading zeros dimmed), the unit under them, the gear on the
// right and the odometer in the opening at the bottom of the scale.
void BuildGaugeReadouts(GameObject& meter)
{
    ZAV_CarDashboard_RichText& dashboard = meter.AddComponent<ZAV_CarDashboard_RichText>();
    const float digits = UiTheme::TypeSize(UiTheme::TypeRole::Figure);
    dashboard.speedLabel_KM_3 = DashLabel(meter, "Hundreds", {-34.0f, 14.0f}, {36.0f, 64.0f}, digits);
    dashboard.speedLabel_KM_2 = DashLabel(meter, "Tens", {0.0f, 14.0f}, {36.0f, 64.0f}, digits);
    dashboard.speedLabel_KM_1 = DashLabel(meter, "Ones", {34.0f, 14.0f}, {36.0f, 64.0f}, digits);
    dashboard.speedUnitLabel = DashLabel(meter, "SpeedUnit", {0.0f, -30.0f}, {120.0f, 28.0f}, UiTheme::kTypeCaption);
    dashboard.gearLabel = DashLabel(meter, "Gear", {0.0f, 64.0f}, {60.0f, 36.0f}, UiTheme::kTypeText);
    dashboard.odometerLabel = DashLabel(meter, "Odometer", {-36.0f, -104.0f}, {96.0f, 26.0f}, UiTheme::kTypeCaption,
                                        TextAnchor::MiddleRight);
    dashboard.odometerUnitLabel = DashLabel(meter, "OdometerUnit", {40.0f, -104.0f}, {48.0f, 26.0f},
                                            UiTheme::kTypeCaption, TextAnchor::MiddleLeft);
    dashboard.BaseColor = UiTheme::kText;
    dashboard.DisabledColor = UiTheme::kTextOff;
    dashboard.gearLabel->SetColor(UiTheme::kPrimary);
}

// The one speedometer: a round gauge left of the bottom centre, clear of the car, with its scale, its needle and
// its read-outs.
void BuildSpeedometer(GameObject& page, UIHUD& hud)
{
    constexpr Vector2 kGaugeSize{288.0f, 288.0f};
    Image& meter = Panel(page, "Speedometer", {0.5f, 0.0f}, {-340.0f, 160.0f}, kGaugeSize, UiTheme::kHudPanel,
                         UiShape::Disc);
    GameObject& gauge = meter.gameObject();
    Image& dial = Panel(gauge, "Dial", {0.5f, 0.5f}, {0.0f, 0.0f}, kGaugeSize, UiTheme::kText, UiShape::Dial);
    dial.SetRaycastTarget(false);
    Image& needle = Panel(gauge, "Needle", {0.5f, 0.5f}, {0.0f, 0.0f}, kGaugeSize, UiTheme::kText, UiShape::Needle);
    needle.SetRaycastTarget(false);
    BuildGaugeReadouts(gauge);
    DashboardNeedle& pointer = gauge.AddComponent<DashboardNeedle>();
    pointer.dashboard = gauge.GetComponent<ZAV_CarDashboard_RichText>();
    pointer.needle = needle.GetComponent<RectTransform>();
    hud.speedometer = gauge;
    KeepClearOfBanner(gauge);
    gauge.AddComponent<UIDynamicElement>();   // redrawn every frame: it belongs to the dynamic part of the HUD
}

// The entry panels of challenges and tutorial missions hang from the top of the HUD, each one pane on a canvas of
// its own that the panel switches on while it shows: the picture on the left, the title and the best result or
// reward in the middle, the way in on the right. The entry points fill them.
constexpr Vector2 kEntryPanelSize{800.0f, 184.0f};

template <class EntryToast>
EntryToast& EntryPanel(GameObject& page, const std::string& name, const std::string& buttonName,
                       const std::string& buttonTextKey, Icon picture)
{
    GameObject& object = page.engine().CreateGameObject(name, page.transform());
    Anchored(object, kTopCentre, {0.0f, -240.0f}, kEntryPanelSize);
    Canvas& canvas = object.AddComponent<Canvas>();
    GraphicRaycaster& raycaster = object.AddComponent<GraphicRaycaster>();
    UiTheme::Face(object.AddComponent<Image>(), UiShape::Panel).SetColor(UiTheme::kOverlayPanel);
    EntryToast& panel = object.AddComponent<EntryToast>();
    panel.canvas = canvas;
    panel.graphicRaycaster = raycaster;
    Image& frame = Panel(object, "Picture", {0.0f, 0.5f}, {96.0f, 0.0f}, {136.0f, 136.0f}, UiTheme::kCard);
    frame.SetRaycastTarget(false);
    panel.challengeIcon = IconImage(frame.gameObject(), "Icon", picture, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f},
                                    UiTheme::kPrimary);
    GameObject& header = page.engine().CreateGameObject("Header", object.transform());
    Anchored(header, kTopRight, {-128.0f, -28.0f}, {200.0f, 32.0f});
    IconImage(header, "Check", Icon::Check, {0.0f, 0.5f}, {16.0f, 0.0f}, {28.0f, 28.0f}, UiTheme::kPositive);
    Text& completed = LocalisedLabel(header, "str_hud_completed", UiTheme::kTypeCaption);
    completed.SetColor(UiTheme::kPositive);
    header.SetActive(false);
    panel.header = header;
    Button& enter = TextButton(object, buttonName, buttonTextKey, kBottomRight, {-128.0f, 64.0f}, {208.0f, 80.0f},
                               UiTheme::kPrimary);
    enter.onClick.Add(&panel, &EntryToast::ClickEntryButton);
    return panel;
}

// The title and the second line between the picture and the button.
Text& EntryLine(GameObject& panel, const std::string& name, float top, float height, float fontSize)
{
    GameObject& object = panel.engine().CreateGameObject(name, panel.transform());
    Span(object, {0.22f, 1.0f - top - height}, {0.7f, 1.0f - top});
    Text& label = object.AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

void BuildEntryPanels(GameObject& page)
{
    const IconAtlas& atlas = IconAtlas::Of(page.engine());
    UIChallengeToast& challenge =
        EntryPanel<UIChallengeToast>(page, "UIChallengeToast", "ChallengeEntryButton", "str_hud_enter", Icon::Trophy);
    challenge.radarSprite = atlas.Get(Icon::Radar);
    challenge.trialSprite = atlas.Get(Icon::Stopwatch);
    challenge.destructionSprite = atlas.Get(Icon::Crash);
    AddLeaderboardButton(challenge.gameObject(), "ToastLeaderboardButton",
                         Leaderboard::LeaderboardPlacement::challenge_entry_point, {0.7f, 0.58f}, {0.79f, 0.9f});
    challenge.lbTrial = EntryLine(challenge.gameObject(), "Name", 0.12f, 0.4f, UiTheme::kTypeBody);
    challenge.lbTrialTime = EntryLine(challenge.gameObject(), "BestResult", 0.55f, 0.32f, UiTheme::kTypeText);
    challenge.lbTrialTime->SetColor(UiTheme::kTextSoft);

    UIMissionToast& mission = EntryPanel<UIMissionToast>(page, "UIMissionToast", "MissionEntryButton", "str_general_play", Icon::Beacon);
    mission.keyPlay = "str_general_play";
    mission.keyReplay = "str_general_replay";
    mission.lbPlayMission = EntryLine(mission.gameObject(), "PlayMission", 0.12f, 0.4f, UiTheme::kTypeBody);
    mission.lbRewardContent = EntryLine(mission.gameObject(), "Reward", 0.55f, 0.32f, UiTheme::kTypeText);
}

// The store-access button beside the pause button: its content slides in, inside the button, with a white and a yellow layer and a
// gift that pulses, over and over; it steps aside while a coin offer shows. The remote switch decides whether it
// shows, and it takes no taps during the countdown before an interstitial. A tap opens the store on its free tab.
void BuildStoreAccess(GameObject& page, UIHUD& hud)
{
    constexpr Vector2 kSize{224.0f, 112.0f};
    GameObject& object = page.engine().CreateGameObject("StoreAccessButton", page.transform());
    Anchored(object, kTopLeft, {144.0f + kSize.x / 2.0f, -72.0f}, kSize);
    object.AddComponent<StoreAccess>();
    // The content slides in from two widths to the right: it shows only inside the button, not over the top bar.
    object.AddComponent<RectMask2D>();
    StoreAccessAnimation& animation = object.AddComponent<StoreAccessAnimation>();
    Image& content = Panel(object, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, kSize, UiTheme::kHudPanel);
    animation.rtContent = content.GetComponent<RectTransform>();
    animation.rtWhiteLayer = Panel(content.gameObject(), "WhiteLayer", {0.0f, 0.5f}, {0.0f, 0.0f}, {kSize.x, 0.0f},
                                   UiTheme::WithAlpha(UiTheme::kSheen, 0.25f)).GetComponent<RectTransform>();
    animation.rtYellowLayer = Panel(content.gameObject(), "YellowLayer", {0.0f, 0.5f}, {0.0f, 0.0f}, {kSize.x, 0.0f},
                                    UiTheme::WithAlpha(UiTheme::kHighlight, 0.35f)).GetComponent<RectTransform>();
    GameObject& caption = page.engine().CreateGameObject("Caption", content.transform());
    Span(caption, {0.42f, 0.0f}, {1.0f, 1.0f});
    LocalisedLabel(caption, "str_hud_store", UiTheme::TypeSize(UiTheme::TypeRole::Label));
    animation.rtGift = IconImage(object, "Gift", Icon::Gift, {0.0f, 0.5f}, {52.0f, 0.0f}, {64.0f, 64.0f},
                                 UiTheme::kHighlight).GetComponent<RectTransform>();
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&content);
    button.navigation = NavigationMode::None;
    button.onClick.Add(&hud, &UIHUD::GoToStore);
    auto& remoteSwitch = page.AddComponent<DisableHUDRemoteConfig>();
    remoteSwitch.objetToDisable = object;
    remoteSwitch.hudButton = button;
}

// One fade of a canvas group to `alpha`, `delay` seconds after the step before it.
void FadeStep(ZavSequence& sequence, GameObject& target, float alpha, float seconds, float delay)
{
    ZavSequenceStep step;
    step.target = &target;
    step.animationType = AnimType::FadeCanvasGroup;
    step.duration = seconds;
    step.delay = delay;
    step.ease = Ease::Linear;
    step.targetFloat = alpha;
    sequence.sequenceSteps.push_back(step);
}

ZavSequence& Fade(GameObject& holder, const std::string& name, GameObject& target,
                  std::initializer_list<std::pair<float, float>> alphaAfterDelay)
{
    GameObject& object = holder.engine().CreateGameObject(name, holder.transform());
    ZavSequence& sequence = object.AddComponent<ZavSequence>();
    for (const auto& [alpha, delay] : alphaAfterDelay) FadeStep(sequence, target, alpha, 0.3f, delay);
    return sequence;
}

UI_AudioEvent_Panel& Sound(GameObject& object, UI_SOUND_TYPE sound)
{
    UI_AudioEvent_Panel& event = object.AddComponent<UI_AudioEvent_Panel>();
    event.uiSoundType = sound;
    return event;
}

// The coin pick-up pop-up under the pause button: the amount paid pops in the middle of the top of the screen and
// fades away; the soft-currency counter beside it shows while it counts up to the new balance. It registers
// itself with the coins' manager, so a payout always finds it.
void BuildCoinPopUp(GameObject& page)
{
    GameObject& object = page.engine().CreateGameObject("CIGPopUpPickCoin", page.transform());
    object.SetActive(false);
    Anchored(object, kTopCentre, {0.0f, -400.0f}, {420.0f, 150.0f});
    CIGPopUpPickCoin& popUp = object.AddComponent<CIGPopUpPickCoin>();
    Image& amount = Panel(object, "Amount", {0.5f, 0.5f}, {0.0f, 15.0f}, {420.0f, 110.0f}, UiTheme::kHudPanel);
    IconImage(amount.gameObject(), "Coin", Icon::Coin, {0.0f, 0.5f}, {56.0f, 8.0f}, {72.0f, 72.0f}, UiTheme::kText);
    amount.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    popUp.creditAmmount = Label(amount.gameObject(), "", UiTheme::kTypeBig);
    Image& found = Panel(amount.gameObject(), "Found", {0.5f, 0.0f}, {0.0f, -20.0f}, {420.0f, 40.0f}, UiTheme::kClear);
    popUp.totalItems = Label(found.gameObject(), "", UiTheme::kTypeSmall);
    Image& counter = Panel(object, "Balance", {0.5f, 1.0f}, {0.0f, 290.0f}, {300.0f, 70.0f}, UiTheme::kHudPanel,
                           UiShape::Pill);
    IconImage(counter.gameObject(), "Coin", Icon::Coin, {0.0f, 0.5f}, {36.0f, 0.0f}, {48.0f, 48.0f}, UiTheme::kText);
    counter.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    popUp.lbCreditCountText = Label(counter.gameObject(), "", UiTheme::kTypeBody);
    popUp.inSequence = Fade(object, "In", amount.gameObject(), {{1.0f, 0.0f}, {0.0f, CIGPopUpPickCoin::kShowSeconds}});
    popUp.inSequenceCurrency = Fade(object, "CurrencyIn", counter.gameObject(), {{1.0f, 0.0f}});
    popUp.outSequenceCurrency = Fade(object, "CurrencyOut", counter.gameObject(), {{0.0f, 0.5f}});
    popUp.audioEventShow = Sound(object, UI_SOUND_TYPE::SFX_CIG_ShowScreen);
    popUp.audioEventCollect = Sound(object, UI_SOUND_TYPE::SFX_CIG_Collect);
    object.SetActive(true);
}

// The letterbox bars of the tutorial cinematics, over everything else on the HUD page, with the skip button
// under the bottom bar's right end. The bars fade in and out with their canvas group and never take a tap.
void BuildCinematicBars(GameObject& page)
{
    GameObject& object = page.engine().CreateGameObject("UICinematicBars", page.transform());
    Stretched(object);
    UICinematicBars& bars = object.AddComponent<UICinematicBars>();
    bars.canvasGroup = object.AddComponent<CanvasGroup>();
    for (Image* bar : {&Panel(object, "TopBar", kTopCentre, {0.0f, -70.0f}, {4000.0f, 140.0f}, UiTheme::kLetterbox,
                              UiShape::Plain),
                       &Panel(object, "BottomBar", {0.5f, 0.0f}, {0.0f, 70.0f}, {4000.0f, 140.0f},
                              UiTheme::kLetterbox, UiShape::Plain)}) {
        bar->SetRaycastTarget(false);
    }
    bars.skipButton = TextButton(object, "CinematicSkipButton", "str_garage_skip", kBottomRight, {-150.0f, 70.0f},
                                 {208.0f, 80.0f}, UiTheme::kNeutral);
    bars.inSequence = Fade(object, "In", object, {{1.0f, 0.0f}});
    bars.outSequence = Fade(object, "Out", object, {{0.0f, 0.0f}});
}

// The HUD's two element groups, which missions, cinematics and reward popups dim or switch off: the driving
// controls, and the buttons and readouts.
GameObject& ElementGroup(GameObject& page, const std::string& name)
{
    GameObject& group = page.engine().CreateGameObject(name, page.transform());
    Stretched(group);
    group.AddComponent<CanvasGroup>();
    return group;
}

void BuildHudPage(GameObject& parent)
{
    GameObject& page = UiTheme::Page(parent.engine().CreateGameObject("UIHUD", parent.transform()));
    UIHUD& hud = page.AddComponent<UIHUD>();
    GameObject& controls = ElementGroup(page, "Controls");
    controls.AddComponent<ZUNO::FTUE::DisableOnFTUEControlls>();   // the driving controls a tutorial step may take away
    BuildArrows(controls, hud);
    BuildSteeringWheel(controls, hud);
    BuildTilt(controls, hud);
    BuildPedals(controls, hud);
    GameObject& elements = ElementGroup(page, "Elements");
    BuildButtons(elements, hud);
    BuildSpeedometer(elements, hud);
    BuildEntryPanels(elements);
    BuildChallengePanel(elements, nullptr, hud);
    BuildChallengeDebugList(elements);
    BuildStoreAccess(elements, hud);
    BuildCoinPopUp(elements);
    // The dynamic part of the HUD, the controls, gathers the elements laid out among the others that change
    // every frame.
    GameObject& dynamicElements = page.engine().CreateGameObject("UIDynamicParent", controls.transform());
    Stretched(dynamicElements);
    dynamicElements.AddComponent<UIDynamicParent>().staticParent = elements;
    BuildCinematicBars(page);
    page.engine().CreateGameObject("UIMissionController", page.transform()).AddComponent<ZUNO::FTUE::UIMissionController>();
    hud.dynamicGroup = controls.GetComponent<CanvasGroup>();
    hud.staticGroup = elements.GetComponent<CanvasGroup>();
    hud.ControllsElements = {Ref<GameObject>(controls)};
    hud.UIElements = {Ref<GameObject>(elements)};
}

// A drive the missions tutorial runs in takes the tutorial's navigation manager: Escape once per two seconds,
// handed to the tutorial while no popup is open, and no starter-pack or daily-reward popup. The drive allows
// Back from the start, so the pause screen's resume button still closes it.
void AddNavigationManager(GameObject& object)
{
    const ManagerFTUE* ftue = ManagerFTUE::instance();
    const auto* missions = ftue ? dynamic_cast<const ZUNO::FTUE::TutorialMissions*>(ftue->currentTutorial) : nullptr;
    if (!missions || !missions->IsEligible()) {
        object.AddComponent<UINavigationManager>();
        return;
    }
    object.AddComponent<ZUNO::FTUE::UINavManagerFTUE>().SetEnableBack(true);
}

// The navigation manager comes last, so the HUD page is there when it starts.
void BuildActionPhaseUI(GameObject& root)
{
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = UiTheme::kReferenceResolution;
    root.AddComponent<GraphicRaycaster>();
    GameObject& safeArea = AddSafeArea(root.engine(), root.transform()).gameObject();
    BuildHudPage(safeArea);
    BuildTopbar(safeArea);
    AddNavigationManager(root.engine().CreateGameObject("UINavigationManager", root.transform()));
}
}  // namespace

void RegisterDrivingHud(Engine& engine)
{
    engine.RegisterTemplate(UIActionPhaseLogic::kActionPhaseUIResource, BuildActionPhaseUI);
    RegisterPauseScreens(engine);
    RegisterChallengeScreens(engine);
    RegisterStorePage(engine);
}
