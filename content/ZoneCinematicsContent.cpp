/*
 * Builds the camera flights, trigger volumes and title screen for crossing from one zone into
 * another. One table of borders feeds both halves: the driving scene turns each row into a clip,
 * and a sector turns the rows that leave its zone into triggers. A clip and its trigger are
 * matched by the name AnimationTriggerName makes from the two zones, so both must go on using it.
 * Clip positions are relative to a reference point with +z into the new zone, so they hold no
 * world coordinates.
 */
#include "content/ZoneCinematicsContent.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/UiBuild.h"
#include "content/WorldLayout.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "tutorial/cinematics/AnimationEndsListener.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/cinematics/CinematicTrigger.h"
#include "tutorial/cinematics/FlyOverAnimator.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
using ZoneCinematicsContent::BorderCinematic;

// Headings on the ground plane. They must keep length 1, because offsets in metres are multiplied
// by them.
constexpr Vector3 kEast{1.0f, 0.0f, 0.0f};
constexpr Vector3 kWest{-1.0f, 0.0f, 0.0f};
constexpr Vector3 kNorth{0.0f, 0.0f, 1.0f};
constexpr Vector3 kSouth{0.0f, 0.0f, -1.0f};

// Every border in both directions: the six fly-overs between the three zones.
constexpr std::array<BorderCinematic, 6> kBorders{{
    {Zone::City, Zone::Airport, WorldLayout::kCityAirportBorder, kEast},
    {Zone::Airport, Zone::City, WorldLayout::kCityAirportBorder, kWest},
    {Zone::City, Zone::Forest, WorldLayout::kCityOffroadBorder, kNorth},
    {Zone::Forest, Zone::City, WorldLayout::kCityOffroadBorder, kSouth},
    {Zone::Airport, Zone::Forest, WorldLayout::kAirportOffroadBorder, kNorth},
    {Zone::Forest, Zone::Airport, WorldLayout::kAirportOffroadBorder, kSouth},
}};

constexpr const char* kTapContinueButton = "CinematicTapContinueButton";
constexpr const char* kDefaultTipKey = "str_cinematic_tip";
const Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
const Color kAccent{0.98f, 0.62f, 0.07f, 1.0f};

// A quarter turn clockwise seen from above: north (0, 0, 1) gives east (1, 0, 0), and east gives
// south (0, 0, -1). The length is kept for a flat direction; any height is dropped.
Vector3 RightOf(const Vector3& direction) { return {direction.z, 0.0f, -direction.x}; }

// ---- fly-over clips ----

struct Shot {
    // Time of the key counted from the start of the clip, not the length of the shot.
    double seconds;
    Vector3 position;   // relative to the trigger's reference point: +z into the new zone
    // A point in the same space as `position`, not a direction. The two must differ, or there is
    // no direction to turn the camera to.
    Vector3 lookAt;
};

FlyOverState Clip(const std::string& name, std::initializer_list<Shot> shots)
{
    FlyOverState state;
    state.name = name;
    for (const Shot& shot : shots) {
        // Only the rotation is stored, so the aim point is exact at the keys and is not tracked
        // between them.
        state.keys.push_back({shot.seconds, shot.position, Quaternion::LookRotation(shot.lookAt - shot.position)});
    }
    // Each clip gets a listener object of its own; none is shared between states.
    state.behaviours.push_back(std::make_shared<AnimationEndsListener>());
    return state;
}

// From behind the car up over the border and on across the new zone, drifting to one side; the off-road's
// flight climbs higher over its hills, the airport's runs further along the runway.
FlyOverState BorderClip(const BorderCinematic& border)
{
    // Flights to or from the forest drift left, those between city and airport right. City to
    // forest gives side -1 and high 1.4, so the last key is at (-55, 67.2, 230), looking across to
    // x = 20. City to airport gives far 1.3, so its last key is at z = 299 and looks at z = 494.
    const float side = border.to == Zone::Forest || border.from == Zone::Forest ? -1.0f : 1.0f;
    const float high = border.to == Zone::Forest ? 1.4f : 1.0f;
    const float far = border.to == Zone::Airport ? 1.3f : 1.0f;
    const std::string name = CinematicTrigger::AnimationTriggerName(border.from, border.to);
    return Clip(name, {{0.0, {0.0f, 5.0f, -14.0f}, {0.0f, 2.0f, 20.0f}},
                       {2.5, {side * 12.0f, 22.0f * high, 30.0f}, {0.0f, 0.0f, 120.0f * far}},
                       {5.0, {side * 30.0f, 40.0f * high, 130.0f * far}, {0.0f, 0.0f, 250.0f * far}},
                       {7.0, {side * 55.0f, 48.0f * high, 230.0f * far}, {-side * 20.0f, 0.0f, 380.0f * far}}});
}

// Round the garage's front, looking at its door.
FlyOverState GarageClip()
{
    // The door is taken to be 8 m ahead of the reference point. The four keys share this aim, so
    // only the camera's place changes.
    const Vector3 door{0.0f, 2.0f, 8.0f};
    return Clip(CinematicTrigger::AnimationTriggerName(Zone::None, Zone::Garage), {{0.0, {0.0f, 4.0f, -12.0f}, door},
                              {2.0, {-16.0f, 7.0f, -2.0f}, door},
                              {4.0, {-8.0f, 12.0f, -18.0f}, door},
                              {6.0, {6.0f, 5.0f, -10.0f}, door}});
}


// Only adds the step: the target needs its own CanvasGroup, and must start at a lower alpha for
// the fade to be seen. The step keeps the target's address.
void TitleFade(ZavSequence& sequence, GameObject& target)
{
    ZavSequenceStep appear;
    appear.target = &target;
    appear.animationType = AnimType::FadeCanvasGroup;
    appear.duration = 0.6f;
    appear.ease = Ease::Linear;
    appear.targetFloat = 1.0f;
    sequence.sequenceSteps.push_back(appear);
}

// A title block in the upper middle of the screen that fades in when its sequence plays.
GameObject& TitleBlock(GameObject& root, const std::string& name, ZavSequence*& sequence)
{
    GameObject& block = root.engine().CreateGameObject(name, root.transform());
    Span(block, {0.1f, 0.62f}, {0.9f, 0.9f});
    // Starts invisible; the sequence's step raises this same group to 1.
    block.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Caption(block, "Discovered", {0.0f, 0.7f}, {1.0f, 1.0f}, 34.0f).SetColor(kAccent);
    GameObject& holder = root.engine().CreateGameObject(name + "In", block.transform());
    // Handed back through the reference parameter, so the caller's null pointer is replaced before
    // the caller dereferences it.
    sequence = &holder.AddComponent<ZavSequence>();
    TitleFade(*sequence, block);
    return block;
}

void BuildCinematicCanvas(GameObject& root)
{
    Stretched(root);
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    root.AddComponent<CanvasGroup>();
    CinematicCanvas& canvas = root.AddComponent<CinematicCanvas>();
    canvas.contentTipboxKey = kDefaultTipKey;
    ZavSequence* zoneIn = nullptr;
    GameObject& zone = TitleBlock(root, "RootZone", zoneIn);
    Text& title = Caption(zone, "ZoneTitle", {0.0f, 0.0f}, {1.0f, 0.7f}, 110.0f);
    title.SetColor(kTitle);
    title.SetFontStyle(FontStyle::Bold);
    // The zone title gets no text here; its Text is handed to the canvas. The garage title below
    // has a fixed key, so only its root and sequence are passed on.
    canvas.rootZone = zone;
    canvas.txtZone = title;
    canvas.inSequenceZone = *zoneIn;
    ZavSequence* garageIn = nullptr;
    GameObject& garage = TitleBlock(root, "RootGarage", garageIn);
    Text& garageTitle = LocalisedCaption(garage, "GarageTitle", "str_garage", {0.0f, 0.0f}, {1.0f, 0.7f}, 110.0f);
    garageTitle.SetColor(kTitle);
    garageTitle.SetFontStyle(FontStyle::Bold);
    canvas.rootGarage = garage;
    canvas.inSequenceGarage = *garageIn;
    GameObject& prompt = root.engine().CreateGameObject(kTapContinueButton, root.transform());
    Stretched(prompt);
    // Draws nothing at alpha 0, but gives the button a graphic over the whole screen, so a tap
    // anywhere can hit it.
    prompt.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    Button& tap = prompt.AddComponent<Button>();
    tap.onClick.Add(&canvas, &CinematicCanvas::SkipCinematic);
    Caption(prompt, "TapToContinue", {0.3f, 0.06f}, {0.7f, 0.14f}, 36.0f).SetText("TAP TO CONTINUE");
    canvas.cinematicTapContinue = prompt;
}

void BuildTrigger(Engine& engine, const BorderCinematic& border)
{
    const std::string name = CinematicTrigger::AnimationTriggerName(border.from, border.to);
    const Quaternion facing = Quaternion::LookRotation(border.direction);
    GameObject& object = engine.CreateGameObject("CinematicTrigger_" + name);
    object.SetLayer(ActionPhaseLogic::detectPlayerLayer);
    // The lift of 2 m with a height of 6 m makes the volume reach from 1 m below the border
    // point's height to 5 m above it.
    object.transform().SetPositionAndRotation(ZoneCinematicsContent::TriggerCentre(border) + Vector3(0.0f, 2.0f, 0.0f), facing);
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    // The box is turned to face along the road, so its x is the width across the road and its z
    // the depth along it.
    volume.SetSize({ZoneCinematicsContent::kTriggerWidth, 6.0f, ZoneCinematicsContent::kTriggerDepth});
    volume.SetIsTrigger(true);
    CinematicTrigger& trigger = object.AddComponent<CinematicTrigger>();
    trigger.from = border.from;
    trigger.to = border.to;
    trigger.col = volume;
    GameObject& reference = engine.CreateGameObject("InitialReferencePoint", object.transform());
    // Set in world space on the border itself, without the trigger's offset or lift. The trigger
    // must already be in place: moving it later would carry both child points along.
    reference.transform().SetPositionAndRotation(border.border, facing);
    GameObject& car = engine.CreateGameObject("FinalCarPoint", object.transform());
    car.transform().SetPositionAndRotation(ZoneCinematicsContent::CarPoint(border), facing);
    trigger.initialReferencePoint = reference;
    trigger.finalCarPoint = car;
}
}  // namespace

Vector3 ZoneCinematicsContent::TriggerCentre(const BorderCinematic& border)
{
    // Between city and airport both triggers share one spot: eastward is +5 from the border, and
    // westward is -5 times -1, again 5 m east. City and forest work alike. Between airport and
    // forest neither side is the city, so each trigger stays 5 m short of the line on its own
    // ground.
    const float along = border.from == Zone::City ? kTriggerOffset : -kTriggerOffset;
    return border.border + border.direction * along;
}

// In the lane of the car's own direction (traffic keeps right), facing on into the new zone.
Vector3 ZoneCinematicsContent::CarPoint(const BorderCinematic& border)
{
    // The 2 m ahead are half the trigger's depth, so the car waits level with the far face of the
    // volume. From city to airport that is 7 m east of the border and half a lane to the south.
    return TriggerCentre(border) + border.direction * kCarPointAhead + RightOf(border.direction) * (0.5f * WorldLayout::kLaneWidth);
}

void ZoneCinematicsContent::RegisterTemplates(Engine& engine)
{
    // The name must be the prefix plus the canvas name, as that full string is the key the
    // template is stored under.
    engine.RegisterTemplate(std::string(UINavigationManager::kResourcePrefix) + "CinematicCanvas", BuildCinematicCanvas);
}

// The camera waits, inactive, under its controller; it renders with the chase camera's lens and fade.
void ZoneCinematicsContent::BuildDrivingScene(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("CinematicController");
    CinematicController& controller = object.AddComponent<CinematicController>();
    GameObject& lens = engine.CreateGameObject("CinematicCamera", object.transform());
    // Switched off before the components are added, so this camera and its audio listener do not
    // come up beside the chase camera's while the scene is being built.
    lens.SetActive(false);
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(1500.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    lens.AddComponent<AudioListener>();
    lens.AddComponent<ZAV_Fade>();
    lens.AddComponent<FlareLayer>();
    FlyOverAnimator& animator = lens.AddComponent<FlyOverAnimator>();
    // One state per row of the table; the garage clip is added after them.
    for (const BorderCinematic& border : kBorders) animator.states.push_back(BorderClip(border));
    animator.states.push_back(GarageClip());
    // Disabled separately from its object, so activating the camera alone does not start the
    // animator.
    animator.SetEnabled(false);
    controller.cinematicCameraAnimator = animator;
}

void ZoneCinematicsContent::BuildSectorTriggers(Engine& engine, Zone zone)
{
    for (const BorderCinematic& border : kBorders) {
        // Each of the three zones leaves by two borders and so gets two triggers. A zone that
        // starts no row, such as the garage, gets none.
        if (border.from == zone) BuildTrigger(engine, border);
    }
}
