/*
 * Moves the garage camera to the placement of the opened tab and sets up the orbiter with which
 * the player turns the view. On a tab change ChooseView picks the placement and stores centring,
 * drag and inertia in members, the garage camera starts its tween, and the orbiter receives those
 * members with the tab's angle limits. The orbiter's two callbacks lead back here to save and
 * clear the garage camera's mode and to put it back. Orbiting is enabled when the tween's callback
 * runs and disabled on close.
 */
#include "customization/workshop/CustomizationCameraController.h"

#include <string>

#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "vehicle/car/CarStatus.h"

using namespace Customization;

namespace {
using Placement = GarageCamera::Placement;

constexpr float kCentredDrag = 1100.0f;
constexpr float kCentredInertia = 8.0f;
constexpr float kWheelDrag = 500.0f;
constexpr float kWheelInertia = 3.0f;
// Compared with a squared length, so the limit is squared too: 0.00001 becomes about 1e-10 and the
// test needs no square root.
constexpr float kSameDirectionSqr = 0.00001f * 0.00001f;
}  // namespace

bool CustomizationCameraController::ChooseView(CustomizationModule module, TabView& view)
{
    switch (module) {
    case CustomizationModule::BODY_COLOR: view = {Placement::Workshop_body, false}; break;
    case CustomizationModule::WHEEL: view = {Placement::Workshop_wheel, false}; break;
    case CustomizationModule::WHEEL_COLOR:
    case CustomizationModule::CALIPER: view = {Placement::Workshop_wheelPaint, true}; break;
    case CustomizationModule::SKIN: view = {Placement::Workshop_skin, false}; break;
    case CustomizationModule::GLASS_WINDOW_TINT: view = {Placement::Workshop_window, false}; break;
    case CustomizationModule::TIRE_SMOKE: view = {Placement::Workshop_smoke, false}; break;
    case CustomizationModule::NEON: view = {Placement::Workshop_neon, false}; break;
    // Returns before the members below are written, so centring, drag and inertia keep their
    // previous values.
    default: return false;
    }
    // The wheel tab gets the wheel gains although its view has no wheel target; wheel colour and
    // caliper qualify through aimsAtWheel.
    const bool wheelView = module == CustomizationModule::WHEEL || view.aimsAtWheel;
    _centerCamera = !wheelView;
    _dragMultiplier = wheelView ? kWheelDrag : kCentredDrag;
    _inertia = wheelView ? kWheelInertia : kCentredInertia;
    return true;
}

void CustomizationCameraController::OnTabChanged(CustomizationModule module)
{
    GarageCamera* garage = GarageCamera::instance();
    if (!garage) return;
    TabView view{Placement::Workshop_body, false};
    if (!ChooseView(module, view)) {
        engine().log().Error("Could not find placement for module: " + std::string(EnumName(module).value_or("?")));
        view = {Placement::Workshop_body, false};
    }
    const Vector3 target = view.aimsAtWheel ? GetWheelCameraTarget() : Vector3::zero();
    Ref<CameraOrbiter> orbiter = cameraOrbiter;
    garage->TweenTo(view.placement, target, [orbiter] {
        if (orbiter) orbiter->interactionEnabled = true;
    });
    if (!cameraOrbiter) return;
    const Vector3 lookAt = garage->target;
    const VirtualCamera* virtualCamera = garage->toVirtualCam.get();
    // Without a virtual camera both points coincide, so the difference is zero and the direction
    // below becomes the zero vector instead of being normalised.
    const Vector3 from = virtualCamera ? virtualCamera->transform().position() : lookAt;
    const Vector3 toTarget = lookAt - from;
    const Vector3 direction = toTarget.sqrMagnitude() < kSameDirectionSqr ? Vector3::zero() : toTarget.normalized();
    cameraOrbiter->Configure(garage->camera.get(), GetCategoryConstraints(module), lookAt, direction, from,
                             [this] { ConfigureCam(); }, [this] { RestoreCam(); }, false, _centerCamera,
                             _dragMultiplier, _inertia);
}

void CustomizationCameraController::OnScreenClose()
{
    if (cameraOrbiter) cameraOrbiter->OnCustomizationClose();
    RestoreCam();
    if (cameraOrbiter) cameraOrbiter->interactionEnabled = false;
}

void CustomizationCameraController::ConfigureCam()
{
    GarageCamera* garage = GarageCamera::instance();
    if (!garage) return;
    // Pair each call with RestoreCam: a second call in between would save None over the mode to be
    // restored.
    savedMode = garage->mode;
    garage->mode = GarageCamera::CameraMode::None;
}

void CustomizationCameraController::RestoreCam()
{
    GarageCamera* garage = GarageCamera::instance();
    if (garage) garage->mode = savedMode;
}

Vector3 CustomizationCameraController::GetWheelCameraTarget() const
{
    const MainMenuLogic* menu = MainMenuLogic::instance();
    const CarStatus* car = menu ? menu->currentSelectedCar() : nullptr;
    if (!car || car->references.wheels.empty() || !car->references.wheels.front()) return Vector3::zero();
    // A wheel centre at height 0.35 gives a target at height 0.15.
    return car->references.wheels.front()->transform().position() - Vector3(0.0f, kWheelTargetDrop, 0.0f);
}

CameraOrbiter::AngleConstraints CustomizationCameraController::GetCategoryConstraints(CustomizationModule module) const
{
    // The first entry for a module wins; a module without an entry gets default-constructed
    // limits.
    for (const CustomizationCameraConstraints& entry : anglesConstraints) {
        if (entry.category == module) return entry.angleConstraints;
    }
    return {};
}
