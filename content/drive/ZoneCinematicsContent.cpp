/*
 * Builds the short camera flights shown when the car crosses into another zone or turns in at a
 * garage. The triggers, the flight clips and the animator states share names from
 * CinematicTrigger::AnimationTriggerName, and that name is what links a trigger to its flight. The
 * clips are written relative to a trigger's reference point with +z ahead, so one clip fits
 * wherever that point is placed. The controller and its camera are built with the driving scene,
 * the triggers with each sector, and the title canvas from a registered template.
 */
#include "content/drive/ZoneCinematicsContent.h"

#include "content/drive/DrivingLens.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "content/sectors/TutorialGaragePlaces.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "content/sectors/WorldLayout.h"
#include "platform/animator.h"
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
#include "ui/widgets/TextRevealEffect.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
using ZoneCinematicsContent::BorderCinematic;

// World directions as used by the border table: +x is east and +z is north.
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

// A quarter turn clockwise seen from above: north (0, 0, 1) gives east (1, 0, 0), and east gives
// south (0, 0, -1). The y part is dropped, so this is meant for level directions.
Vector3 RightOf(const Vector3& direction) { return {direction.z, 0.0f, -direction.x}; }

// ---- fly-over clips ----

struct Shot {
    // Time from the start of the clip, not the length of the shot. Times must rise from shot to
    // shot, since SmoothCurve divides by their differences.
    float seconds;
    Vector3 position;   // relative to the trigger's reference point: +z into the new zone
    // In the same space as position, and must differ from it, or there is no direction to look in.
    Vector3 lookAt;
};

// Through every key without stopping: each inner key's slope joins its neighbours; the flight eases in at its
// first key and out at its last.
AnimationCurve SmoothCurve(const std::vector<float>& times, const std::vector<float>& values)
{
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const bool inner = i > 0 && i + 1 < times.size();
        // The slope of the line between the two neighbours. For the heights 5, 22 and 40 at 0, 2.5
        // and 5 s, the middle key gets (40 - 5) / 5 = 7 per second. The same slope on both sides
        // of the key keeps the motion free of kinks.
        const float slope = inner ? (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1]) : 0.0f;
        keys.emplace_back(times[i], values[i], slope, slope);
    }
    return AnimationCurve(std::move(keys));
}

// Euler angles come in 0..360: each is moved by whole turns to lie within half a turn of the one before, so
// the camera turns the short way.
float Unwrapped(float degrees, float previous)
{
    while (degrees - previous > 180.0f) degrees -= 360.0f;
    while (degrees - previous < -180.0f) degrees += 360.0f;
    return degrees;
}

// Splits the shots into one list of values per axis and turns each into a smooth curve. Rotation
// is worked out from the two points of a shot, so a shot is moved by changing positions and never
// by writing angles.
std::shared_ptr<AnimationClip> Clip(const std::string& name, std::initializer_list<Shot> shots)
{
    std::vector<float> times;
    std::array<std::vector<float>, 3> position;
    std::array<std::vector<float>, 3> angles;
    for (const Shot& shot : shots) {
        times.push_back(shot.seconds);
        const Vector3 euler = Quaternion::LookRotation(shot.lookAt - shot.position).eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            position[axis].push_back(shot.position[axis]);
            // The first key is compared with itself and so stays as it is. In GarageClip the yaw
            // goes from about 17 to about 342 degrees at the last shot; less a whole turn that is
            // -18, so the camera swings 35 degrees and not 325.
            const float previous = angles[axis].empty() ? euler[axis] : angles[axis].back();
            angles[axis].push_back(Unwrapped(euler[axis], previous));
        }
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // The empty path means the animated object itself. The values are local, so they hold relative
    // to the parent of the camera.
    clip->transformCurves.push_back({"", AnimatedTransformProperty::LocalPosition,
                                     {SmoothCurve(times, position[0]), SmoothCurve(times, position[1]), SmoothCurve(times, position[2])}});
    clip->transformCurves.push_back({"", AnimatedTransformProperty::LocalEulerAngles,
                                     {SmoothCurve(times, angles[0]), SmoothCurve(times, angles[1]), SmoothCurve(times, angles[2])}});
    return clip;
}

// From behind the car up over the border and on across the new zone, drifting to one side; the off-road's
// flight climbs higher over its hills, the airport's runs further along the runway.
std::shared_ptr<AnimationClip> BorderClip(const BorderCinematic& border)
{
    // The side follows the forest in either direction, while height and reach depend on the zone
    // being entered. From forest to city the camera therefore drifts left at the plain height and
    // reach.
    const float side = border.to == Zone::Forest || border.from == Zone::Forest ? -1.0f : 1.0f;
    const float high = border.to == Zone::Forest ? 1.4f : 1.0f;
    const float far = border.to == Zone::Airport ? 1.3f : 1.0f;
    const std::string name = CinematicTrigger::AnimationTriggerName(border.from, border.to);
    // The factors stretch the later shots while the first stays the same behind the car. Into the
    // forest the last height is 48 * 1.4 = 67.2; into the airport the last distance is 230 * 1.3 =
    // 299. Position and look-at point are stretched by the same reach, so the camera goes on
    // looking ahead.
    return Clip(name, {{0.0f, {0.0f, 5.0f, -14.0f}, {0.0f, 2.0f, 20.0f}},
                       {2.5f, {side * 12.0f, 22.0f * high, 30.0f}, {0.0f, 0.0f, 120.0f * far}},
                       {5.0f, {side * 30.0f, 40.0f * high, 130.0f * far}, {0.0f, 0.0f, 250.0f * far}},
                       {7.0f, {side * 55.0f, 48.0f * high, 230.0f * far}, {-side * 20.0f, 0.0f, 380.0f * far}}});
}

// Round the garage's front, looking at its door.
std::shared_ptr<AnimationClip> GarageClip()
{
    // The z of 8 must equal the distance at which BuildGarageTrigger sets its reference point
    // before the door. If one changes without the other, the camera looks past the door.
    const Vector3 door{0.0f, 2.0f, 8.0f};
    // The name has None as the starting zone, so a single clip serves the garages of all sectors.
    return Clip(CinematicTrigger::AnimationTriggerName(Zone::None, Zone::Garage),
                {{0.0f, {0.0f, 4.0f, -12.0f}, door},
                 {2.0f, {-16.0f, 7.0f, -2.0f}, door},
                 {4.0f, {-8.0f, 12.0f, -18.0f}, door},
                 {6.0f, {6.0f, 5.0f, -10.0f}, door}});
}

// One state per fly-over, each started by the trigger of its name from wherever the camera is and left for the
// idle state at its end, which its listener reports.
std::shared_ptr<AnimatorController> FlyOverController()
{
    // Six border clips and one garage clip, which make seven triggers, eight states with Idle and
    // fourteen transitions.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const BorderCinematic& border : kBorders) clips.push_back(BorderClip(border));
    clips.push_back(GarageClip());
    auto controller = std::make_shared<AnimatorController>();
    controller->defaultState = "Idle";
    // Has no clip, so between flights nothing moves the camera.
    controller->states.push_back({"Idle", nullptr, 1.0f, false, {}});
    // One listener is shared by all the flight states; Idle has none, so resting there reports no
    // end.
    const auto listener = std::make_shared<AnimationEndsListener>();
    for (const auto& clip : clips) {
        // Trigger, state and clip carry the same name. A new flight needs just a clip in the list
        // above, as long as its name is the one its trigger asks for.
        controller->parameters.push_back({clip->name, AnimatorParameterType::Trigger, false});
        controller->states.push_back({clip->name, clip, 1.0f, false, {listener}});
        // The empty source stands for any state and there is no wait for an exit time, so a flight
        // can start even while another is running.
        controller->transitions.push_back({"", clip->name, {{clip->name, true}}, false, 1.0f});
        // No condition, just the exit time of 1, which is the full length of the clip: a flight
        // goes back to Idle by itself.
        controller->transitions.push_back({clip->name, "Idle", {}, true, 1.0f});
    }
    return controller;
}

// Fades the target's CanvasGroup to full in 0.6 s. It sets no starting value, so the target must
// have a CanvasGroup that is transparent beforehand.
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
    // Hidden from the start, as the fade runs up to 1 and would show nothing on a block that is
    // already opaque.
    block.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    GameObject& holder = root.engine().CreateGameObject(name + "In", block.transform());
    // The sequence is handed back through the reference parameter, and sits on a child while it
    // fades the block above it.
    sequence = &holder.AddComponent<ZavSequence>();
    TitleFade(*sequence, block);
    return block;
}

// Builds the zone title, the garage title and the tap prompt under one root and links each to
// CinematicCanvas. The zone's text is left for the canvas to fill, as it differs from flight to
// flight, while the garage title has a fixed localised key.
void BuildCinematicCanvas(GameObject& root)
{
    CinematicCanvas& canvas = UiTheme::Page(root).AddComponent<CinematicCanvas>();
    canvas.contentTipboxKey = kDefaultTipKey;
    // TitleBlock sets this pointer, which is why it can be dereferenced below without a check.
    ZavSequence* zoneIn = nullptr;
    GameObject& zone = TitleBlock(root, "RootZone", zoneIn);
    Text& title = Caption(zone, "ZoneTitle", {0.0f, 0.0f}, {1.0f, 0.7f}, UiTheme::kTypeHero);
    title.SetColor(UiTheme::kText);
    title.SetFontStyle(FontStyle::Bold);
    canvas.rootZone = zone;
    canvas.txtZone = title;
    canvas.inSequenceZone = *zoneIn;
    // The zone's name types itself out as its block fades in.
    TextRevealEffect& reveal = title.gameObject().AddComponent<TextRevealEffect>();
    reveal.label = title;
    // The handler keeps a Ref and tests it on each start, so a sequence that plays after the label
    // is gone does nothing.
    zoneIn->OnSequenceStart.Add(EventKey::Explicit(&reveal, 0), [target = Ref<TextRevealEffect>(reveal)] {
        if (target) target->Reveal();
    });
    ZavSequence* garageIn = nullptr;
    GameObject& garage = TitleBlock(root, "RootGarage", garageIn);
    Text& garageTitle = LocalisedCaption(garage, "GarageTitle", "str_garage", {0.0f, 0.0f}, {1.0f, 0.7f},
                                         UiTheme::kTypeHero);
    garageTitle.SetColor(UiTheme::kText);
    garageTitle.SetFontStyle(FontStyle::Bold);
    canvas.rootGarage = garage;
    canvas.inSequenceGarage = *garageIn;
    GameObject& prompt = root.engine().CreateGameObject(kTapContinueButton, root.transform());
    // The button covers the whole root with a clear face, so a tap anywhere skips the flight and
    // not just one on the words. The caption marks only a small strip near the bottom.
    Stretched(prompt);
    FaceOn(prompt, UiShape::Card, UiTheme::kClear);
    Button& tap = prompt.AddComponent<Button>();
    tap.onClick.Add(&canvas, &CinematicCanvas::SkipCinematic);
    LocalisedCaption(prompt, "TapToContinue", "str_continue", {0.3f, 0.06f}, {0.7f, 0.14f}, UiTheme::kTypeLarge)
        .SetColor(UiTheme::kPrimary);
    canvas.cinematicTapContinue = prompt;
}

// Places one box across the way out of border.from, with two child points that carry the flight's
// origin and the place where the car ends up.
void BuildTrigger(Engine& engine, const BorderCinematic& border)
{
    const std::string name = CinematicTrigger::AnimationTriggerName(border.from, border.to);
    const Quaternion facing = Quaternion::LookRotation(border.direction);
    GameObject& object = engine.CreateGameObject("CinematicTrigger_" + name);
    object.SetLayer(ActionPhaseLogic::detectPlayerLayer);
    // Two metres up with a height of 6, the box reaches from 1 below the border's level to 5 above
    // it, so a car on the road surface is well inside.
    object.transform().SetPositionAndRotation(ZoneCinematicsContent::TriggerCentre(border) + Vector3(0.0f, 2.0f, 0.0f), facing);
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    // The box is turned to face along the crossing, so its x is the width across the road and its
    // z the depth in driving direction, whichever way the border runs.
    volume.SetSize({ZoneCinematicsContent::kTriggerWidth, 6.0f, ZoneCinematicsContent::TriggerDepth(border)});
    volume.SetIsTrigger(true);
    CinematicTrigger& trigger = object.AddComponent<CinematicTrigger>();
    trigger.from = border.from;
    trigger.to = border.to;
    trigger.col = volume;
    GameObject& reference = engine.CreateGameObject("InitialReferencePoint", object.transform());
    // Given in world space, so the trigger's own lift and offset do not carry over to it. The
    // clip's origin is thus the border point itself, at the border's height.
    reference.transform().SetPositionAndRotation(border.border, facing);
    GameObject& car = engine.CreateGameObject("FinalCarPoint", object.transform());
    car.transform().SetPositionAndRotation(ZoneCinematicsContent::CarPoint(border), facing);
    trigger.initialReferencePoint = reference;
    trigger.finalCarPoint = car;
}
// Joins the garages, which are listed by scene, with the triggers, which are built by zone. A
// scene that is no sector gives None and so matches none of the three zones.
Zone ZoneOfSector(Scenes sector)
{
    switch (sector) {
    case Scenes::LA_02_SceneCITY: return Zone::City;
    case Scenes::LA_02_SceneAIRPORT: return Zone::Airport;
    case Scenes::LA_02_SceneOFFROAD: return Zone::Forest;
    default: return Zone::None;
    }
}

// On the forecourt just before the doorway, off the road: only a car turning in reaches it. The car waits on the
// road edge facing the door; the fly-over is authored from there, the door 8 m ahead.
void BuildGarageTrigger(Engine& engine, const TutorialGaragePlaces::Place& place)
{
    // Outward points away from the door, so its opposite makes +z run toward the door, as
    // GarageClip expects.
    const Quaternion towardDoor = Quaternion::LookRotation(-place.outward);
    GameObject& object = engine.CreateGameObject(std::string("CinematicTrigger_Garage_") + place.name);
    object.SetLayer(ActionPhaseLogic::detectPlayerLayer);
    object.transform().SetPositionAndRotation(place.door + place.outward * ZoneCinematicsContent::kGarageTriggerAhead +
                                                  Vector3(0.0f, 2.0f, 0.0f),
                                              towardDoor);
    BoxCollider& volume = object.AddComponent<BoxCollider>();
    // As wide as the doorway, with the depth along the approach, since the box is turned toward
    // the door.
    volume.SetSize({TutorialGaragePlaces::kDoorWidth, 6.0f, ZoneCinematicsContent::kGarageTriggerDepth});
    volume.SetIsTrigger(true);
    CinematicTrigger& trigger = object.AddComponent<CinematicTrigger>();
    // The starting zone is not set here, in keeping with the garage clip, which is the same from
    // every zone.
    trigger.to = Zone::Garage;
    trigger.col = volume;
    GameObject& reference = engine.CreateGameObject("InitialReferencePoint", object.transform());
    // 8 m before the door at the door's own height: this makes the door's foot (0, 0, 8) in the
    // clip's space, and the clip aims 2 m above it.
    reference.transform().SetPositionAndRotation(place.door + place.outward * 8.0f, towardDoor);
    GameObject& car = engine.CreateGameObject("FinalCarPoint", object.transform());
    car.transform().SetPositionAndRotation(place.door + place.outward * ZoneCinematicsContent::kGarageCarPointAhead, towardDoor);
    trigger.initialReferencePoint = reference;
    trigger.finalCarPoint = car;
}
}  // namespace

// Measured along the direction of travel. Out of the city the centre lies past the border point,
// from the other zones it lies short of it, which is what the minus is for.
Vector3 ZoneCinematicsContent::TriggerCentre(const BorderCinematic& border)
{
    const float along = border.from == Zone::City ? kCityTriggerOffset : -kEdgeTriggerOffset;
    return border.border + border.direction * along;
}

float ZoneCinematicsContent::TriggerDepth(const BorderCinematic& border)
{
    return border.from == Zone::City ? kCityTriggerDepth : kEdgeTriggerDepth;
}

// In the lane of the car's own direction (traffic keeps right), facing on into the new zone.
Vector3 ZoneCinematicsContent::CarPoint(const BorderCinematic& border)
{
    // The distance is counted from the border, so for the city the trigger's own offset is added
    // first and the car ends up ahead of the box it drove into.
    const float along = border.from == Zone::City ? kCityTriggerOffset + kCityCarPointAhead : -kEdgeCarPointBack;
    // Half a lane width to the right of the border's centre line. Heading east that is toward -z,
    // the same side as the airport's eastbound checkpoints.
    return border.border + border.direction * along + RightOf(border.direction) * (0.5f * WorldLayout::kLaneWidth);
}

// The name is put together from UINavigationManager's own prefix, so it follows if that prefix
// changes.
void ZoneCinematicsContent::RegisterTemplates(Engine& engine)
{
    engine.RegisterTemplate(std::string(UINavigationManager::kResourcePrefix) + "CinematicCanvas", BuildCinematicCanvas);
}

// The camera waits, inactive, under its controller; it renders with the chase camera's lens and fade.
void ZoneCinematicsContent::BuildDrivingScene(Engine& engine)
{
    GameObject& object = engine.CreateGameObject("CinematicController");
    CinematicController& controller = object.AddComponent<CinematicController>();
    GameObject& lens = engine.CreateGameObject("CinematicCamera", object.transform());
    // Switched off before it is dressed, so that its camera and listener do not come up beside
    // those of the chase camera.
    lens.SetActive(false);
    DressDrivingLens(lens);
    Animator& animator = lens.AddComponent<Animator>();
    animator.controller = FlyOverController();
    // Disabled apart from the object, so a flight needs both the object active and the animator
    // enabled.
    animator.SetEnabled(false);
    controller.cinematicCameraAnimator = animator;
}

// Builds just the triggers that lead out of the given zone: two borders for each of the three
// zones, and the garages whose sector belongs to it. The way back over a border is a separate
// entry and comes with the other sector.
void ZoneCinematicsContent::BuildSectorTriggers(Engine& engine, Zone zone)
{
    for (const BorderCinematic& border : kBorders) {
        if (border.from == zone) BuildTrigger(engine, border);
    }
    for (const TutorialGaragePlaces::Place& place : TutorialGaragePlaces::kPlaces) {
        // The place's scene is turned into a zone first, so the caller passes one zone for borders
        // and garages alike.
        if (ZoneOfSector(place.sector) == zone) BuildGarageTrigger(engine, place);
    }
}
