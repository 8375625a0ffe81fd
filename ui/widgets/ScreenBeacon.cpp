/*
 * Follows one target each frame in LateUpdate: Follow takes a reference point at the car,
 * FollowPoint decides whether the target is in view, UpdateScreenPosition turns the followed point
 * into clamped canvas coordinates, and Display moves the parts. Setup must have found a camera
 * first; isReady and setupRoutine drive its retries. The firstFrame flag is how the other methods
 * ask Display to choose the visible parts again, which it otherwise does only when isBehind
 * changes.
 */
#include "ui/widgets/ScreenBeacon.h"

#include <cmath>
#include <limits>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/renderer.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/UISound.h"
#include "vehicle/car/CamerasConfiguration.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

using DAREdovu::Utils::Conversor;

namespace {

// Vectors no longer than this count as having no direction and give zero, which avoids dividing by
// a length near zero.
constexpr float kDirectionEpsilon = 1e-5f;

Vector3 NormalizedOrZero(const Vector3& v)
{
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : Vector3{};
}

Vector2 NormalizedOrZero(const Vector2& v)
{
    const float length = v.magnitude();
    return length > kDirectionEpsilon ? v / length : Vector2{};
}

}  // namespace

int ScreenBeacon::ShownDistance(const Vector3& relPos)
{
    // Takes the sideways part without its sign but keeps the sign of the depth. For x = -30 and z
    // = 40 the sum is 70 and the result 70 - 1200 / 70 = 52.86, shown as 53.
    const double a = std::fabs(static_cast<double>(relPos.x));
    const double b = static_cast<double>(relPos.z);
    const double sum = a + b;
    if (sum == 0.0 || !std::isfinite(sum)) return 0;
    const double distance = sum - a * b / sum;
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    // Clamped while still a double, because converting a value outside int's range is undefined
    // behaviour.
    const double clamped = distance > kMax ? kMax : (distance < kMin ? kMin : distance);
    return static_cast<int>(std::nearbyint(clamped));   // the default rounding: halves to even
}

void ScreenBeacon::SetActive(const Ref<RectTransform>& part, bool on)
{
    if (part) part->gameObject().SetActive(on);
}

void ScreenBeacon::Initialize(const BeaconData& beaconData)
{
    data = beaconData;
    SetEnabled(true);
    // A generic beacon hides its main mark; other types use their enum value as an index into the
    // manager's sprites. An index past the end leaves the current sprite in place.
    if (data.type == BeaconType::generic) {
        SetActive(mainMark, false);
    } else if (!sprites.empty() && sprites.front()) {
        const BeaconManager* manager = BeaconManager::instance();
        const auto index = static_cast<std::size_t>(data.type);
        if (manager && index < manager->sprites.size()) sprites.front()->SetSprite(manager->sprites[index]);
    }
    ChagneColorSprites(data.color);
    ChangeScale(Vector3{1.0f, 1.0f, 1.0f} * data.scale);
    SetNewTarget(data.target.get(), data.sonar);
}

void ScreenBeacon::ChagneColorSprites(Color color)
{
    for (const Ref<Image>& image : sprites) {
        if (image) image->SetColor(color);
    }
}

void ScreenBeacon::ChangeScale(Vector3 scale)
{
    for (const Ref<Image>& image : sprites) {
        if (image) image->transform().SetLocalScale(scale);
    }
}

void ScreenBeacon::SetNewTarget(GameObject* newTarget, bool sonar)
{
    target = newTarget;
    firstFrame = true;
    AnimateBeacon(sonar);
    if (toggle) ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Beacon_In);
}

// Switching on shows only the main part; the next Display picks the front or behind icon because
// firstFrame is set. Switching off also makes LateUpdate return early, so nothing shows the parts
// again until the marker is switched on.
void ScreenBeacon::Toggle(bool on)
{
    toggle = on;
    if (on) {
        firstFrame = true;
        SetActive(mainBeacon, true);
        return;
    }
    SetActive(mainBeacon, false);
    SetActive(beaconIconFront, false);
    SetActive(beaconIconBehind, false);
}

void ScreenBeacon::AnimateBeacon(bool sonar)
{
    firstFrame = true;
    if (sonar) ZUNO::UI::PlayUISound(UI_SOUND_TYPE::SFX_Beacon_In);
    ZavSequence* animation = sonar ? animSequence.get() : animSequence_noSonar.get();
    if (!animation) return;
    animation->PlaySequence();
    // Removed before being added, so replaying a sequence doesn't call the handler twice.
    animation->OnSequenceComplete.Remove(this, &ScreenBeacon::OnAnimationCompleted);
    animation->OnSequenceComplete.Add(this, &ScreenBeacon::OnAnimationCompleted);
}

void ScreenBeacon::OnAnimationCompleted()
{
    // Either sequence may have been started, so the handler is taken off both.
    for (const Ref<ZavSequence>& animation : {animSequence, animSequence_noSonar}) {
        if (animation) animation->OnSequenceComplete.Remove(this, &ScreenBeacon::OnAnimationCompleted);
    }
    // Undoes the move Display makes during the animation: the mini mark goes back under the behind
    // icon, except for generic beacons.
    if (miniMark && data.type != BeaconType::generic && beaconIconBehind) {
        miniMark->transform().SetParent(&beaconIconBehind->transform(), false);
        miniMark->transform().SetLocalPosition({});
    }
    if (miniMark) {
        if (CanvasGroup* group = miniMark->GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    }
    firstFrame = true;
}

void ScreenBeacon::ToggleDistanceLabel(bool on)
{
    if (distanceLabel) distanceLabel->gameObject().SetActive(on);
}

void ScreenBeacon::OnEnable()
{
    firstFrame = true;
    CarStatus_ActionPhase::OnCameraChanged.Add(this, &ScreenBeacon::OnCameraChanged);
    ActionPhaseLogic::NewCarInput.Add(this, &ScreenBeacon::OnNewCarInput);
    StartSetup();
}

void ScreenBeacon::OnDisable()
{
    CarStatus_ActionPhase::OnCameraChanged.Remove(this, &ScreenBeacon::OnCameraChanged);
    ActionPhaseLogic::NewCarInput.Remove(this, &ScreenBeacon::OnNewCarInput);
    // Clearing the handle as well as stopping the routine lets StartSetup run again after the next
    // enable.
    if (setupRoutine) StopRoutine(setupRoutine);
    setupRoutine = {};
    isReady = false;
    DeactivateScreenBeacon();
}

void ScreenBeacon::StartSetup()
{
    // A stored handle means a set-up is still pending, so calls made meanwhile start no second
    // one.
    if (setupRoutine) return;
    setupRoutine = StartRoutine(SetupRoutine());
}

Routine ScreenBeacon::SetupRoutine()
{
    // Set even if no camera is found below. LateUpdate then sees the missing camera and clears the
    // flag, and a later frame calls StartSetup again, which makes the retry.
    isReady = true;
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* driven = logic ? logic->currentActionPhaseCarStatus.get() : nullptr;
    CamerasConfiguration* configuration = driven ? driven->currentCamera() : nullptr;
    if (configuration) Setup(configuration->cameraRef.get());
    // The wait ensures the handle is cleared after StartSetup has stored it; cleared earlier, it
    // would be overwritten and block every later set-up.
    co_await NextFrame{};
    setupRoutine = {};
}

void ScreenBeacon::Setup(GameObject* cameraObject)
{
    camRef = cameraObject ? cameraObject->GetComponentInChildren<Camera>() : nullptr;
    // A box of zero size, so the frustum test treats the target as a point.
    bounds = Bounds({}, {});
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    CarStatus_ActionPhase* driven = logic ? logic->currentActionPhaseCarStatus.get() : nullptr;
    if (driven) {
        if (ZAV_CarInput* input = driven->GetComponent<ZAV_CarInput>()) OnNewCarInput(input);
    }
    if (const UINavigationManager* navigation = UINavigationManager::instance()) CanvasCam = navigation->GetCanvasCamera();
    if (camRef) CalculateFrustumPlanes(camRef->projectionMatrix() * camRef->worldToCameraMatrix(), planes);
    const UIActionPhaseLogic* front = UIActionPhaseLogic::instance();
    if (Transform* hud = front ? front->uiHUDTransform() : nullptr) {
        Transform& own = transform();
        own.SetParent(hud, false);
        // First among the HUD's children; the zero pose, zero offsets and unit scale then make the
        // marker's rectangle fill the area given by its anchors.
        own.SetSiblingIndex(0);
        own.SetLocalPosition({});
        own.SetLocalRotation(Quaternion::identity());
        if (RectTransform* rect = GetComponent<RectTransform>()) {
            rect->SetOffsetMin({});
            rect->SetOffsetMax({});
        }
        own.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    isReady = true;
}

void ScreenBeacon::OnNewCarInput(ZAV_CarInput* carInput)
{
    car = carInput ? &carInput->gameObject() : nullptr;
    // Defaults for a car without a usable body renderer: no forward offset and 0.5 up.
    car_offset_z = 0.0f;
    car_offset_y = 0.5f;
    const CarStatus* status = carInput ? carInput->GetComponent<CarStatus>() : nullptr;
    if (!status || status->references.body.empty() || !status->references.body.front()) return;
    // Half the diagonal of the body's bounds: extents of (1, 2, 2) put the reference point 3 units
    // ahead of the car's position.
    car_offset_z = status->references.body.front()->bounds().extents.magnitude();
}

void ScreenBeacon::DeactivateScreenBeacon()
{
    // Hides the parts once per lost target. The flag starts true, so a marker that never had a
    // target is hidden too, and Follow sets it again.
    if (!hasTarget) return;
    hasTarget = false;
    SetActive(mainBeacon, false);
    SetActive(beaconIconFront, false);
    SetActive(beaconIconBehind, false);
}

void ScreenBeacon::LateUpdate()
{
    if (!toggle) return;
    if (!isReady) {
        StartSetup();
        return;
    }
    if (!target) {
        DeactivateScreenBeacon();
        return;
    }
    // The camera is missing or gone, so readiness is dropped and the next LateUpdate starts a new
    // set-up.
    if (!camRef) {
        isReady = false;
        return;
    }
    Follow();
}

void ScreenBeacon::Follow()
{
    if (!target || !camRef) return;
    hasTarget = true;
    // Saved before FollowPoint overwrites isBehind, so Display can tell whether the target has
    // crossed the edge of the view.
    lastIsBehind = isBehind;
    const Transform* carPose = car ? &car->transform() : nullptr;
    // Without a car the line to the target starts at the camera.
    const Vector3 reference = carPose ? carPose->position() + carPose->forward() * car_offset_z +
                                            Vector3::up() * car_offset_y
                                      : camRef->transform().position();
    const Vector3 goal = target->transform().position();
    const Transform& view = camRef->transform();
    const Vector3 toGoal = goal - reference;
    // The offset from the reference point in the camera's axes: x sideways, y up, z into the view.
    // ShownDistance works on x and z.
    relPos = {Vector3::Dot(toGoal, view.right()), Vector3::Dot(toGoal, view.up()), Vector3::Dot(toGoal, view.forward())};
    const Vector3 follow = FollowPoint(reference, goal);
    UpdateScreenPosition(reference, follow);
    Display();
}

Vector3 ScreenBeacon::FollowPoint(const Vector3& from, const Vector3& to)
{
    // Rebuilt on each call because the camera moves between frames.
    CalculateFrustumPlanes(camRef->projectionMatrix() * camRef->worldToCameraMatrix(), planes);
    bounds.center = to;
    isBehind = false;
    if (TestPlanesAABB(planes, bounds)) return to;
    const Ray ray(from, to - from);
    float nearest = Mathf::Infinity;
    // Only the first four planes are tried. The smallest positive distance is where the line to
    // the target first meets one of them.
    for (int side = 0; side < 4; ++side) {
        float enter = 0.0f;
        if (planes[side].Raycast(ray, enter) && enter > 0.0f && enter < nearest) nearest = enter;
    }
    // With no plane ahead on the line, the target itself is followed and isBehind stays false, so
    // the front icon is used.
    if (nearest == Mathf::Infinity) return to;
    isBehind = true;
    return ray.GetPoint(nearest);
}

void ScreenBeacon::UpdateScreenPosition(const Vector3& from, const Vector3& follow)
{
    const Vector3 screen = camRef->WorldToScreenPoint(follow);
    // Stays at zero, the parent's origin, when no limits rectangle is set.
    Vector2 local;
    if (limits) {
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*limits, {screen.x, screen.y}, CanvasCam.get(), local);
        const Rect area = limits->rect();
        local.x = Mathf::Clamp(local.x, area.xMin(), area.xMax());
        local.y = Mathf::Clamp(local.y, area.yMin(), area.yMax());
    }
    screenPos = local;
    // The arrow shows only for a target out of view, so the angle is left as it was otherwise.
    if (!isBehind) return;
    // The followed point lies on the line towards the target, so this is also the direction to the
    // target.
    const Vector3 direction = NormalizedOrZero(follow - from);
    const Vector3 inCamera = camRef->transform().InverseTransformDirection(direction);
    const Vector2 flat = NormalizedOrZero(Vector2{inCamera.x, inCamera.y});
    // Counter-clockwise from the camera's right: a target to the right gives 0, straight up 90, up
    // and left 135. A direction with no sideways or vertical part gives 0.
    arrowAngle = std::atan2(flat.y, flat.x) * Mathf::Rad2Deg;
}

void ScreenBeacon::Display()
{
    if (isBehind != lastIsBehind || firstFrame) {
        const bool animating = (animSequence && animSequence->isPlaying()) ||
                               (animSequence_noSonar && animSequence_noSonar->isPlaying());
        // While a sequence plays, the mini mark rides on the main part, so it stays visible
        // whichever icon is active; OnAnimationCompleted moves it on afterwards.
        if (animating && miniMark && mainBeacon) {
            miniMark->transform().SetParent(&mainBeacon->transform(), false);
            miniMark->transform().SetLocalPosition({});
        }
        firstFrame = false;
        SetActive(mainBeacon, true);
        SetActive(beaconIconFront, !isBehind);
        SetActive(beaconIconBehind, isBehind);
        lastIsBehind = isBehind;
    }
    const Vector3 placed{screenPos.x, screenPos.y, 0.0f};
    if (mainBeacon) mainBeacon->transform().SetLocalPosition(placed);
    if (isBehind) {
        if (beaconIconBehind) beaconIconBehind->transform().SetLocalPosition(placed);
        if (beaconArrow) beaconArrow->transform().SetLocalEulerAngles({0.0f, 0.0f, arrowAngle});
        // The distance is refreshed only for a target in view.
        return;
    }
    if (beaconIconFront) beaconIconFront->transform().SetLocalPosition(placed);
    UpdateDistance();
}

void ScreenBeacon::UpdateDistance()
{
    const int distance = ShownDistance(relPos);
    // Compared in metres, before unit conversion, so the label's text is rebuilt only when the
    // rounded distance changes.
    if (distance == lastDistance || !distanceLabel) return;
    lastDistance = distance;
    // The converted value is cut to a whole number, not rounded.
    const int shown = static_cast<int>(Conversor::FromMettersToSubUnit(static_cast<float>(distance)));
    distanceLabel->SetText(std::to_string(shown) + Conversor::GetDistanceSubUnitBySystem());
}
