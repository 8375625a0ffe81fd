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
#include "content/pause/PauseScreens.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/StoreAccessAnimation.h"
#include "ui/toasts/UIChallengeToast.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "actionphase/driving/DisableHUDRemoteConfig.h"
#include "tutorial/missions/DisableOnFTUEControlls.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "ui/widgets/ButtonPressAddon.h"
#include "tutorial/missions/TutorialMissions.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UINavManagerFTUE.h"
#include "ui/toasts/UIMissionToast.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "ui/widgets/IphoneSafeArea.h"
#include "vehicle/input/JoystickControl.h"
#include "vehicle/input/ZAV_CarInput.h"   // before the dashboard, whose inline setter needs it
#include "vehicle/input/ZAV_CarDashboard.h"
#include "vehicle/input/ZAV_CarDashboard_RichText.h"
#include "vehicle/input/JoystickReposition.h"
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

Image& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
             const Color& color)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// A pointer-held image: down and up go to the control.
Image& HoldArea(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                Vector2 position, Vector2 size, std::function<void(Image*)> down, std::function<void(Image*)> up)
{
    Image& image = Panel(parent, name, anchor, position, size, UiTheme::kHudControl);
    Label(image.gameObject(), text, UiTheme::kTypeBody);
    EventTrigger& trigger = image.gameObject().AddComponent<EventTrigger>();
    const Ref<Image> self(image);
    trigger.pointerDown.AddAuthored(EventKey::Explicit(&image, 1), [self, down](PointerEventData&) { down(self.get()); });
    trigger.pointerUp.AddAuthored(EventKey::Explicit(&image, 2), [self, up](PointerEventData&) { up(self.get()); });
    return image;
}

Button& HudButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                  Vector2 position)
{
    Image& face = Panel(parent, name, anchor, position, UiTheme::kHudButtonSize, UiTheme::kHudPanel);
    Button& button = face.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.navigation = NavigationMode::None;   // the arrows steer while driving
    face.gameObject().AddComponent<ButtonPressAddon>();   // a thumb sliding over from the controls presses it
    Label(face.gameObject(), text, UiTheme::kTypeSmall);
    return button;
}

// A button with one face per option; the toggle shows one at a time.
CustomMultiToggle& MultiFaceButton(GameObject& parent, const std::string& name, std::vector<std::string> faces,
                                   Vector2 anchor, Vector2 position)
{
    Button& button = HudButton(parent, name, "", anchor, position);
    CustomMultiToggle& toggle = button.gameObject().AddComponent<CustomMultiToggle>();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        GameObject& option = parent.engine().CreateGameObject("Option " + std::to_string(i), button.transform());
        toggle.options.emplace_back(Stretched(option));
        Label(option, faces[i], UiTheme::kTypeSmall);
        option.SetActive(i == 0);
    }
    return toggle;
}

void BuildPedals(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("Pedals", page.transform());
    Stretched(object);
    ZAV_PedalsControl& pedals = object.AddComponent<ZAV_PedalsControl>();
    pedals.uihud = hud;
    const Ref<ZAV_PedalsControl> p(pedals);
    Image& gas = HoldArea(object, "GasPedal", "GAS", kBottomRight, {-170.0f, 220.0f}, {220.0f, 320.0f},
                          [p](Image* i) { if (p) p->ThrotlePressed(i); }, [p](Image* i) { if (p) p->ThrotleReleased(i); });
    Image& brake = HoldArea(object, "BrakePedal", "BRAKE", kBottomRight, {-420.0f, 170.0f}, {220.0f, 220.0f},
                            [p](Image* i) { if (p) p->BrakePressed(i); }, [p](Image* i) { if (p) p->BrakeReleased(i); });
    Image& handBrake = HoldArea(object, "HandBrakeButton", "HAND", kBottomRight, {-420.0f, 380.0f}, {180.0f, 140.0f},
                                [p](Image* i) { if (p) p->HandBrakePressed(i); },
                                [p](Image* i) { if (p) p->HandBrakeReleased(i); });
    hud.throthleButtonsRaycast = {gas};
    hud.breakButtonsRaycast = {brake};
    hud.HandBreakButtonsRaycast = {handBrake};
}

void BuildArrows(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("SteerArrows", page.transform());
    Stretched(object);
    ZAV_SteerControl_Arrows& arrows = object.AddComponent<ZAV_SteerControl_Arrows>();
    arrows.uihud = hud;
    const Ref<ZAV_SteerControl_Arrows> a(arrows);
    Image& left = HoldArea(object, "SteerLeft", "<", kBottomLeft, {150.0f, 170.0f}, {200.0f, 200.0f},
                           [a](Image* i) { if (a) a->Steer_LeftPressed(i); },
                           [a](Image* i) { if (a) a->Steer_LeftReleased(i); });
    Image& right = HoldArea(object, "SteerRight", ">", kBottomLeft, {390.0f, 170.0f}, {200.0f, 200.0f},
                            [a](Image* i) { if (a) a->Steer_RightPressed(i); },
                            [a](Image* i) { if (a) a->Steer_RightReleased(i); });
    hud.steerControlArrows = object;
    hud.directionButtonsRaycast.emplace_back(left);
    hud.directionButtonsRaycast.emplace_back(right);
}

void BuildSteeringWheel(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("SteeringWheel", page.transform());
    Stretched(object);
    ZAV_SteerControl_SteeringWheel& control = object.AddComponent<ZAV_SteerControl_SteeringWheel>();
    control.uihud = hud;
    Image& wheelImage = Panel(object, "Wheel", kBottomLeft, {270.0f, 250.0f}, {360.0f, 360.0f}, UiTheme::kHudControl);
    Label(wheelImage.gameObject(), "| WHEEL |", UiTheme::kTypeBody);
    ZAV_SteeringWheel& wheel = wheelImage.gameObject().AddComponent<ZAV_SteeringWheel>();
    wheel.steerControl = control;
    wheel.UIWidget = wheelImage.gameObject().GetComponent<RectTransform>();
    wheel.wheelTransform = wheel.UIWidget;
    wheel.wheelImage = wheelImage;
    control.visualElements = {wheelImage.gameObject()};
    hud.steerControlSteeringWheel = control;
    hud.directionButtonsRaycast.emplace_back(wheelImage);
}

void BuildTilt(GameObject& page, UIHUD& hud)
{
    GameObject& object = page.engine().CreateGameObject("Accelerometer", page.transform());
    Stretched(object);
    ZAV_SteerControl_Accelerometer& tilt = object.AddComponent<ZAV_SteerControl_Accelerometer>();
    tilt.uihud = hud;
    hud.steerControlAccelerometer = tilt;
}

// The joystick sits in its touch area above the arrows; a press anywhere in the area brings it under the finger.
void BuildJoystick(GameObject& page)
{
    Image& area = Panel(page, "JoystickArea", kBottomLeft, {270.0f, 420.0f}, {440.0f, 180.0f},
                        UiTheme::kFaint);
    GameObject& stick = page.engine().CreateGameObject("Joystick", area.transform());
    Anchored(stick, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 90.0f});
    JoystickControl& joystick = stick.AddComponent<JoystickControl>();
    joystick.canvasGroup = stick.AddComponent<CanvasGroup>();
    joystick.gireAffect = AnimationCurve{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)};
    Image& track = Panel(stick, "Slider", {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 40.0f}, UiTheme::kHudPanel);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.navigation = NavigationMode::None;
    slider.SetRange(-1.0f, 1.0f);
    slider.SetValueWithoutNotify(0.0f);
    Image& handle = Panel(track.gameObject(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f},
                          UiTheme::kHudControl);
    slider.handleRect = handle.gameObject().GetComponent<RectTransform>();
    joystick.slider = slider;
    JoystickReposition& reposition = area.gameObject().AddComponent<JoystickReposition>();
    reposition.joystick = joystick;
    reposition.rectTransformImage = area.gameObject().GetComponent<RectTransform>();
}

void BuildButtons(GameObject& page, UIHUD& hud)
{
    Button& respawn = HudButton(page, "RespawnButton", "RESPAWN", kTopRight, {-160.0f, -90.0f});
    respawn.onClick.Add(&hud, &UIHUD::ResetClick);
    Button& calling = HudButton(page, "RespawnButtonCalling", "RESPAWN!", kTopRight, {-160.0f, -90.0f});
    calling.GetComponent<Image>()->SetColor(UiTheme::kUrgent);
    calling.onClick.Add(&hud, &UIHUD::ResetClick);
    calling.gameObject().SetActive(false);
    hud.spawnStaticButton = respawn.gameObject();
    hud.spawnAnimatedButton = calling.gameObject();
    HudButton(page, "RepairButton", "REPAIR", kTopRight, {-160.0f, -210.0f}).onClick.Add(&hud, &UIHUD::RepairClick);
    HudButton(page, "CameraButton", "CAMERA", kTopRight, {-160.0f, -330.0f}).onClick.Add(&hud, &UIHUD::ChangeCameraClick);
    CustomMultiToggle& lights = MultiFaceButton(page, "LightsButton", {"LIGHTS AUTO", "LIGHTS ON", "LIGHTS OFF"},
                                                kTopRight, {-160.0f, -450.0f});
    lights.GetComponent<Button>()->onClick.Add(&hud, &UIHUD::LightClick);
    CustomMultiToggle& drift = MultiFaceButton(page, "DriftButton", {"DRIFT OFF", "DRIFT ON"}, kTopRight,
                                               {-160.0f, -570.0f});
    drift.GetComponent<Button>()->onClick.Add(&hud, &UIHUD::ToggleDrift);
    HudButton(page, "PauseButton", "PAUSE", kTopLeft, {160.0f, -90.0f}).onClick.Add(&hud, &UIHUD::GoToPause);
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

// The three-digit speedometer: one label per digit, leading zeros dimmed; gear, unit and odometer beside.
void BuildRichTextDashboard(GameObject& meter)
{
    ZAV_CarDashboard_RichText& dashboard = meter.AddComponent<ZAV_CarDashboard_RichText>();
    dashboard.speedLabel_KM_3 = DashLabel(meter, "Hundreds", {-70.0f, 10.0f}, {60.0f, 70.0f}, UiTheme::kTypeDisplay);
    dashboard.speedLabel_KM_2 = DashLabel(meter, "Tens", {-20.0f, 10.0f}, {60.0f, 70.0f}, UiTheme::kTypeDisplay);
    dashboard.speedLabel_KM_1 = DashLabel(meter, "Ones", {30.0f, 10.0f}, {60.0f, 70.0f}, UiTheme::kTypeDisplay);
    dashboard.speedUnitLabel = DashLabel(meter, "SpeedUnit", {105.0f, 0.0f}, {90.0f, 30.0f}, UiTheme::kTypeCaption);
    dashboard.gearLabel = DashLabel(meter, "Gear", {105.0f, 30.0f}, {90.0f, 36.0f}, UiTheme::kTypeText);
    dashboard.odometerLabel = DashLabel(meter, "Odometer", {-20.0f, -35.0f}, {160.0f, 26.0f}, UiTheme::kTypeTiny);
    dashboard.odometerUnitLabel = DashLabel(meter, "OdometerUnit", {80.0f, -35.0f}, {60.0f, 26.0f}, UiTheme::kTypeTiny);
    dashboard.BaseColor = UiTheme::kText;
    dashboard.DisabledColor = UiTheme::kTextOff;
}

// The plain dashboard beside it: speed, gear and odometer as text, the engine speed as a bar.
void BuildPlainDashboard(GameObject& page)
{
    Image& panel = Panel(page, "Dashboard", kTopCentre, {330.0f, -70.0f}, {300.0f, 100.0f}, UiTheme::kHudPanel);
    GameObject& meter = panel.gameObject();
    ZAV_CarDashboard& dashboard = meter.AddComponent<ZAV_CarDashboard>();
    dashboard.speedLabel = DashLabel(meter, "Speed", {-70.0f, 15.0f}, {120.0f, 50.0f}, UiTheme::kTypeLarge);
    dashboard.speedUnitLabel = DashLabel(meter, "SpeedUnit", {20.0f, 15.0f}, {70.0f, 30.0f}, UiTheme::kTypeTiny);
    dashboard.gearLabel = DashLabel(meter, "Gear", {100.0f, 15.0f}, {60.0f, 50.0f}, UiTheme::kTypeBody);
    dashboard.odometerLabel = DashLabel(meter, "Odometer", {-40.0f, -38.0f}, {140.0f, 22.0f}, UiTheme::kTypeTiny);
    dashboard.odometerUnitLabel = DashLabel(meter, "OdometerUnit", {60.0f, -38.0f}, {60.0f, 22.0f}, UiTheme::kTypeTiny);
    Image& track = Panel(meter, "RpmBar", {0.5f, 0.5f}, {0.0f, -15.0f}, {260.0f, 10.0f}, UiTheme::kFaint);
    Image& fill = Panel(track.gameObject(), "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 10.0f}, UiTheme::kUrgent);
    Slider& rpm = track.gameObject().AddComponent<Slider>();
    rpm.SetRange(0.0f, 1.0f);
    rpm.SetInteractable(false);
    rpm.fillRect = fill.gameObject().GetComponent<RectTransform>();
    rpm.SetValueWithoutNotify(0.0f);
    dashboard.rpmSlider = rpm;
}

void BuildSpeedometer(GameObject& page, UIHUD& hud)
{
    Image& meter = Panel(page, "Speedometer", kTopCentre, {0.0f, -70.0f}, {300.0f, 100.0f}, UiTheme::kHudPanel);
    BuildRichTextDashboard(meter.gameObject());
    BuildPlainDashboard(page);
    hud.speedometer = meter.gameObject();
}

// The entry panels of challenges and tutorial missions hang from the top of the HUD, each on a canvas of its own
// that the panel switches on while it shows; the entry points fill them.
template <class EntryToast>
EntryToast& EntryPanel(GameObject& page, const std::string& name, const std::string& buttonName, const std::string& buttonText)
{
    GameObject& object = page.engine().CreateGameObject(name, page.transform());
    Anchored(object, kTopCentre, {0.0f, -250.0f}, {720.0f, 180.0f});
    Canvas& canvas = object.AddComponent<Canvas>();
    GraphicRaycaster& raycaster = object.AddComponent<GraphicRaycaster>();
    Image& back = object.AddComponent<Image>();
    back.SetColor(UiTheme::kHudPanel);
    EntryToast& panel = object.AddComponent<EntryToast>();
    panel.canvas = canvas;
    panel.graphicRaycaster = raycaster;
    panel.challengeIcon = Panel(object, "Icon", {0.0f, 0.5f}, {90.0f, 0.0f}, {120.0f, 120.0f}, UiTheme::kHudControl);
    GameObject& header = page.engine().CreateGameObject("Header", object.transform());
    Anchored(header, kTopCentre, {0.0f, 20.0f}, {300.0f, 40.0f});
    Label(header, "COMPLETED", UiTheme::kTypeSmall);
    header.SetActive(false);
    panel.header = header;
    Button& enter = HudButton(object, buttonName, buttonText, kBottomRight, {-150.0f, 90.0f});
    enter.onClick.Add(&panel, &EntryToast::ClickEntryButton);
    return panel;
}

void BuildEntryPanels(GameObject& page)
{
    UIChallengeToast& challenge = EntryPanel<UIChallengeToast>(page, "UIChallengeToast", "ChallengeEntryButton", "ENTER");
    AddLeaderboardButton(challenge.gameObject(), "ToastLeaderboardButton",
                         Leaderboard::LeaderboardPlacement::challenge_entry_point, {0.02f, 0.05f}, {0.14f, 0.35f});
    Image& name = Panel(challenge.gameObject(), "Name", {0.5f, 1.0f}, {-40.0f, -50.0f}, {400.0f, 60.0f},
                        UiTheme::kClear);
    challenge.lbTrial = Label(name.gameObject(), "", UiTheme::kTypeBody);
    Image& best = Panel(challenge.gameObject(), "BestResult", {0.5f, 0.0f}, {-40.0f, 50.0f}, {400.0f, 50.0f},
                        UiTheme::kClear);
    challenge.lbTrialTime = Label(best.gameObject(), "", UiTheme::kTypeSmall);

    UIMissionToast& mission = EntryPanel<UIMissionToast>(page, "UIMissionToast", "MissionEntryButton", "PLAY");
    mission.keyPlay = "str_general_play";
    mission.keyReplay = "str_general_replay";
    Image& play = Panel(mission.gameObject(), "PlayMission", {0.5f, 1.0f}, {-40.0f, -50.0f}, {400.0f, 60.0f},
                        UiTheme::kClear);
    mission.lbPlayMission = Label(play.gameObject(), "", UiTheme::kTypeBody);
    Image& reward = Panel(mission.gameObject(), "Reward", {0.5f, 0.0f}, {-40.0f, 50.0f}, {400.0f, 50.0f},
                          UiTheme::kClear);
    mission.lbRewardContent = Label(reward.gameObject(), "", UiTheme::kTypeSmall);
}

// The store-access button under the pause button: its content slides in with a white and a yellow layer and a gift
// that pulses, over and over; it steps aside while a coin offer shows. The remote switch decides whether it shows,
// and it takes no taps during the countdown before an interstitial. Opening the store from it comes with the
// store in the driving scene.
void BuildStoreAccess(GameObject& page)
{
    GameObject& object = page.engine().CreateGameObject("StoreAccessButton", page.transform());
    Anchored(object, kTopLeft, {160.0f, -210.0f}, UiTheme::kHudButtonSize);
    object.AddComponent<StoreAccess>();
    StoreAccessAnimation& animation = object.AddComponent<StoreAccessAnimation>();
    Image& content = Panel(object, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, UiTheme::kHudButtonSize, UiTheme::kHudPanel);
    Label(content.gameObject(), "STORE", UiTheme::kTypeLabel);
    animation.rtContent = content.GetComponent<RectTransform>();
    animation.rtWhiteLayer = Panel(content.gameObject(), "WhiteLayer", {0.0f, 0.5f}, {0.0f, 0.0f}, {260.0f, 0.0f},
                                   UiTheme::kSheen).GetComponent<RectTransform>();
    animation.rtYellowLayer = Panel(content.gameObject(), "YellowLayer", {0.0f, 0.5f}, {0.0f, 0.0f}, {260.0f, 0.0f},
                                    UiTheme::WithAlpha(UiTheme::kHighlight, 0.6f)).GetComponent<RectTransform>();
    animation.rtGift = Panel(object, "Gift", {0.0f, 0.5f}, {20.0f, 0.0f}, {70.0f, 70.0f}, UiTheme::kHighlight)
                           .GetComponent<RectTransform>();
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&content);
    button.navigation = NavigationMode::None;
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
    amount.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    popUp.creditAmmount = Label(amount.gameObject(), "", UiTheme::kTypeBig);
    Image& found = Panel(amount.gameObject(), "Found", {0.5f, 0.0f}, {0.0f, -20.0f}, {420.0f, 40.0f}, UiTheme::kClear);
    popUp.totalItems = Label(found.gameObject(), "", UiTheme::kTypeSmall);
    Image& counter = Panel(object, "Balance", {0.5f, 1.0f}, {0.0f, 290.0f}, {300.0f, 70.0f}, UiTheme::kHudPanel);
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
    for (Image* bar : {&Panel(object, "TopBar", kTopCentre, {0.0f, -70.0f}, {4000.0f, 140.0f}, UiTheme::kLetterbox),
                       &Panel(object, "BottomBar", {0.5f, 0.0f}, {0.0f, 70.0f}, {4000.0f, 140.0f},
                              UiTheme::kLetterbox)}) {
        bar->SetRaycastTarget(false);
    }
    bars.skipButton = HudButton(object, "CinematicSkipButton", "SKIP", kBottomRight, {-150.0f, 70.0f});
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
    BuildJoystick(controls);
    BuildPedals(controls, hud);
    GameObject& elements = ElementGroup(page, "Elements");
    BuildButtons(elements, hud);
    BuildSpeedometer(elements, hud);
    BuildEntryPanels(elements);
    BuildChallengePanel(elements, nullptr, hud);
    BuildChallengeDebugList(elements);
    BuildStoreAccess(elements);
    BuildCoinPopUp(elements);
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
    GameObject& safeArea = root.engine().CreateGameObject("SafeArea", root.transform());
    Stretched(safeArea);
    safeArea.AddComponent<IphoneSafeArea>();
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
}
