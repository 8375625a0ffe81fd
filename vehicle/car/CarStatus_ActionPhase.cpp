/*
 * Runs the driven car's cameras, front lights and physics-step upkeep on top of CarStatus.
 * Enabling hooks up the day/night event and fetches the damage component; Start prepares the
 * cameras, sets the lights and switches to the saved view. Switching to another camera goes
 * through ChangeCameraMode, which swaps the active object, informs damage and the chase camera and
 * raises the change events. currentIndex is the camera in use, while cameraConfiguration is the
 * starting point for cycling. The lights share one object, switched by the mode, by day/night
 * changes or by a manual toggle.
 */
#include "vehicle/car/CarStatus_ActionPhase.h"

#include <algorithm>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/analytics/AnalyticsConversor.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/mesh.h"
#include "platform/physics_joint.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "vehicle/camera/VehicleCamera.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/quality/CameraSettingsInstance.h"

namespace {
constexpr const char* kFrontLightsResource = "FrontLights";
// Layer 31 is never drawn by a gameplay camera.
constexpr std::uint32_t kGameplayHiddenLayerBit = 1u << 31;

VehicleCamera* ChaseCamera()
{
    ActionPhaseLogic* logic = ActionPhaseLogic::instance();
    return logic ? logic->vehicleCamera.get() : nullptr;
}

CarLightsMode LightsModeOfRun()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData ? playerData->carLightsMode() : CarLightsMode::lights_auto;
}

// Any missing link on the way to the saved choice, be it manager, profile or persistent record,
// falls back to the exterior view.
GameplayCameraView SavedCameraView()
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const PlayerInfo_DAO* player =
        playerData && playerData->profilePlayerInfo ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
    return player ? AnalyticsConversor::GetCameraViewFromCameraUse(player->cameraUse()) : GameplayCameraView::exterior;
}
}   // namespace

CarStatus_ActionPhase::CarStatus_ActionPhase() = default;
CarStatus_ActionPhase::~CarStatus_ActionPhase() = default;

CamerasConfiguration* CarStatus_ActionPhase::currentCamera()
{
    if (currentIndex < 0 || currentIndex >= static_cast<int>(GameplayCameras.size())) return nullptr;
    return &GameplayCameras[static_cast<std::size_t>(currentIndex)];
}

// ---- set-up ----

void CarStatus_ActionPhase::OnEnable()
{
    CarStatus::OnEnable();
    DayNightManagerHD::StateChanged.Add(this, &CarStatus_ActionPhase::OnDayNightStateChanged);
    forceUpdateRealTimeShadow = true;
    Check_ZavProjectors();
    vehicleDamage = GetComponent<ZAVVP::ZAVVP_VehicleDamage>();
    ApplyInteriorQuality();
}

void CarStatus_ActionPhase::OnDisable()
{
    CarStatus::OnDisable();
    DayNightManagerHD::StateChanged.Remove(this, &CarStatus_ActionPhase::OnDayNightStateChanged);
}

void CarStatus_ActionPhase::Start()
{
    // Initialize must come before the camera switch: ChangeToCameraView activates the object in
    // cameraRef, which PrepareGameplayCameras may first replace with the chase camera's.
    Initialize();
    SetupLights();
    ChangeToCameraView(SavedCameraView());
}

void CarStatus_ActionPhase::Initialize()
{
    if (!carInput) carInput = GetComponent<ZAV_CarInput>();
    CreateTricks();
    PrepareGameplayCameras();
    HandDeformMeshesToDamage();
}

void CarStatus_ActionPhase::CreateTricks()
{
    // Replacing the list destroys the previous tricks, which stop listening to saves with it.
    carTricks_FixedUpdate.clear();
    auto distance = std::make_unique<CarTricks_Distance>(*this);
    carTrick_Distance = distance.get();
    carTricks_FixedUpdate.push_back(std::move(distance));
}

void CarStatus_ActionPhase::PrepareGameplayCameras()
{
    VehicleCamera* chase = ChaseCamera();
    GameObject* chaseObject = chase && chase->targetCamera ? &chase->targetCamera->gameObject() : nullptr;
    for (std::size_t i = 0; i < GameplayCameras.size(); ++i) {
        CamerasConfiguration& config = GameplayCameras[i];
        Camera* camera = config.cameraRef ? config.cameraRef->GetComponent<Camera>() : nullptr;
        // Clears one bit and leaves the rest: a mask of 0xFFFFFFFF becomes 0x7FFFFFFF.
        if (camera) camera->SetCullingMask(camera->cullingMask() & ~kGameplayHiddenLayerBit);
        if (config.cameraView == GameplayCameraView::NewInteriorCamera) continue;
        // The views other than NewInteriorCamera share the chase camera's object; without a chase
        // camera they keep the template's own.
        if (chaseObject) config.cameraRef = chaseObject;
        if (config.cameraView != GameplayCameraView::exterior) continue;
        // Marks the exterior camera as current without switching to it, so no event is raised
        // here. If several entries are exterior, the last one stays.
        currentIndex = static_cast<int>(i);
        currentView = config.cameraView;
        cameraConfiguration = static_cast<int>(i);
    }
}

void CarStatus_ActionPhase::HandDeformMeshesToDamage()
{
    if (references.defaultExtraMeshes.empty() || !vehicleDamage) return;
    for (const Ref<CarExtraMesh>& kit : references.defaultExtraMeshes) {
        if (!kit) continue;
        for (MeshFilter* filter : kit->gameObject().GetComponentsInChildren<MeshFilter>(true)) {
            const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
            // Deformation works on vertex data, which a mesh that is not readable does not give
            // access to.
            if (!mesh || !mesh->isReadable()) continue;
            const auto& excluded = kit->excludeDeformation;
            if (std::find(excluded.begin(), excluded.end(), filter) != excluded.end()) continue;
            vehicleDamage->DeformMeshes.emplace_back(filter);
        }
    }
    // The damage component takes the new meshes' shapes as undamaged ones.
    if (vehicleDamage->alreadyInitialized()) vehicleDamage->Reset();
}

void CarStatus_ActionPhase::SetupLights()
{
    if (!frontLights) return;
    carLightsOperationMode = LightsModeOfRun();
    const bool night = DayNightManagerHD::GetState() == DayNightManagerHD::DayNightState::Night;
    // lights_on wins at any hour, lights_auto needs night, and lights_off matches neither test, so
    // it switches the lights off.
    SetFrontLights(carLightsOperationMode == CarLightsMode::lights_on ||
                   (carLightsOperationMode == CarLightsMode::lights_auto && night));
}

void CarStatus_ActionPhase::Check_ZavProjectors()
{
    if (shadow_projector) shadow_projector->SetActive(false);
    if (shadow_zav_projector) shadow_zav_projector->SetActive(true);
    if (light_projector) light_projector->SetActive(false);
    if (light_zav_projector) light_zav_projector->SetActive(true);
}

std::vector<WheelCollider*> CarStatus_ActionPhase::ReferenceWheelColliders() const
{
    std::vector<WheelCollider*> colliders;
    for (const Ref<WheelCollider>& wheel : wheelCollidersToWatch) {
        if (wheel) colliders.push_back(wheel.get());
    }
    return colliders;
}

// ---- customization and quality ----

void CarStatus_ActionPhase::SetCustomSetAndApply(const Customization::CarCustomizationSet& set)
{
    CarStatus::SetCustomSetAndApply(set);
    if (vehicleDamage) vehicleDamage->Reset();
}

void CarStatus_ActionPhase::ApplyInteriorQuality()
{
    if (ProfileIndex() < kHighQualityProfile || hdMaterialsApplied || !InteriorMesh) return;
    for (Renderer* renderer : InteriorMesh->GetComponentsInChildren<Renderer>(true)) ReplaceQuality(*renderer);
}

void CarStatus_ActionPhase::ApplyQualityMaterials()
{
    ApplyInteriorQuality();
    CarStatus::ApplyQualityMaterials();
    // Raised whatever the profile: damage and glass re-read their materials.
    OnQualityMaterialChanged.Raise();
}

void CarStatus_ActionPhase::UpdateRealTimeShadows()
{
    // The driven car's shadow always follows the profile.
    forceUpdateRealTimeShadow = true;
    // The base version returns early while the flag is false, so setting it first also overrules
    // an earlier ToggleForceUpdateRealTimeShadow with false.
    CarStatus::UpdateRealTimeShadows();
}

// ---- gameplay cameras ----

void CarStatus_ActionPhase::ChangeCameraMode(int index)
{
    // The index is not checked, so callers must pass a valid one. ChangeToCameraView,
    // CicleTroughCameras and EnterGameplayCamera each derive it from the list itself.
    CamerasConfiguration& config = GameplayCameras[static_cast<std::size_t>(index)];
    // Must be read before currentIndex changes below, or the camera being left would be lost and
    // stay switched on.
    if (const CamerasConfiguration* previous = currentCamera()) oldCam = previous->cameraRef;
    GameObject* cameraObject = config.cameraRef.get();
    if (cameraObject) {
        if (!cameraObject->GetComponent<CameraSettingsInstance>()) cameraObject->AddComponent<CameraSettingsInstance>();
        cameraObject->SetActive(true);
    }
    currentIndex = index;
    currentView = config.cameraView;
    currentCameraREF = cameraObject ? cameraObject->GetComponentInChildren<Camera>() : nullptr;
    GameplayCameraChanged.Raise(currentCameraREF.get());
    if (config.shouldRenterInterior) {
        if (vehicleDamage) vehicleDamage->OnCameraChange(true);
        if (interiorCameraJoint) interiorCameraJoint->transform().SetLocalRotation(Quaternion::identity());
    } else {
        PrepareExterior();
    }
    if (interiorCameraJoint) interiorCameraJoint->SetAutoConfigureConnectedAnchor(false);
    // exterior and Exterior_Effects can share the chase camera's object; the comparison keeps a
    // switch between them from turning off the object just turned on.
    if (oldCam && oldCam.get() != cameraObject) oldCam->SetActive(false);
    if (VehicleCamera* chase = ChaseCamera()) {
        // Exterior_Effects selects the chase camera's action mode and exterior its classic mode;
        // any other view leaves the mode as it was.
        if (config.cameraView == GameplayCameraView::Exterior_Effects) chase->SetExteriorCamera(false);
        if (config.cameraView == GameplayCameraView::exterior) chase->SetExteriorCamera(true);
    }
    // Raised last, so listeners find the indices, the active objects and the chase mode already
    // changed.
    OnCameraChanged.Raise(cameraObject);
}

void CarStatus_ActionPhase::PrepareExterior()
{
    if (vehicleDamage) vehicleDamage->OnCameraChange(false);
}

void CarStatus_ActionPhase::ChangeToCamera(int index)
{
    // Only this path moves the cycling position; EnterGameplayCamera calls ChangeCameraMode
    // directly and leaves it alone.
    cameraConfiguration = index;
    ChangeCameraMode(index);
}

void CarStatus_ActionPhase::ChangeToCameraView(GameplayCameraView view)
{
    const auto found = std::find_if(GameplayCameras.begin(), GameplayCameras.end(),
                                    [view](const CamerasConfiguration& c) { return c.cameraView == view; });
    // A view the car does not have leaves the present camera in place and raises no event.
    if (found == GameplayCameras.end()) return;
    ChangeToCamera(static_cast<int>(found - GameplayCameras.begin()));
}

void CarStatus_ActionPhase::CicleTroughCameras()
{
    const int count = static_cast<int>(GameplayCameras.size());
    if (count == 0) return;
    // The double modulo brings any stored value into range, negatives included: with 3 cameras, -1
    // gives -1, then 2, then 2.
    const int from = ((cameraConfiguration % count) + count) % count;
    const GameplayCameraView view = GameplayCameras[static_cast<std::size_t>(from)].cameraView;
    for (int step = 1; step < count; ++step) {
        const int index = (from + step) % count;
        // Entries of the same view are skipped. With exterior, exterior, interior and a start at
        // 0, step 1 is passed over and step 2 picks index 2; if all share one view, nothing
        // changes.
        if (GameplayCameras[static_cast<std::size_t>(index)].cameraView == view) continue;
        ChangeToCamera(index);
        return;
    }
}

// currentIndex is left as it was, so EnterGameplayCamera can return to the camera that was in use.
void CarStatus_ActionPhase::ExitGameplayCamera()
{
    PrepareExterior();
    // The exterior views share the chase camera's object with the action view: switch the others off first, so
    // a shared object ends up on.
    for (const CamerasConfiguration& config : GameplayCameras) {
        if (config.cameraRef && config.cameraView != GameplayCameraView::exterior) config.cameraRef->SetActive(false);
    }
    for (const CamerasConfiguration& config : GameplayCameras) {
        if (config.cameraRef && config.cameraView == GameplayCameraView::exterior) config.cameraRef->SetActive(true);
    }
    CarStatus::ExitGameplayCamera();
}

void CarStatus_ActionPhase::EnterGameplayCamera()
{
    if (GameplayCameras.empty()) return;
    ChangeCameraMode(currentCamera() ? currentIndex : 0);
    CarStatus::EnterGameplayCamera();
}

void CarStatus_ActionPhase::ToggleCurrentCamera(bool activate)
{
    const CamerasConfiguration* config = currentCamera();
    if (config && config->cameraRef) config->cameraRef->SetActive(activate);
}

Camera* CarStatus_ActionPhase::GetCurrentCamera()
{
    const CamerasConfiguration* config = currentCamera();
    // Covers calls made before ChangeCameraMode has filled the reference; only the object itself
    // is searched here, not its children.
    if (!currentCameraREF && config && config->cameraRef) currentCameraREF = config->cameraRef->GetComponent<Camera>();
    return currentCameraREF.get();
}

// ---- front lights ----

GameObject* CarStatus_ActionPhase::EnsureFrontLights()
{
    if (frontLights) return frontLights.get();
    InstantiateParams params;
    params.parent = &transform();
    // A missing resource is logged by the engine; the car stays unlit.
    GameObject* lights = engine().Instantiate(kFrontLightsResource, params);
    if (!lights) return nullptr;
    lights->transform().SetLocalPosition(Vector3::zero());
    lights->transform().SetLocalRotation(Quaternion::identity());
    frontLights = lights;
    return lights;
}

void CarStatus_ActionPhase::SetFrontLights(bool on)
{
    GameObject* lights = EnsureFrontLights();
    if (!lights) return;
    lights->SetActive(on);
    // Reports activeInHierarchy rather than the request: with the car itself inactive, listeners
    // are told false even when the lights were asked for.
    FrontLightsChanged.Raise(lights->activeInHierarchy());
}

void CarStatus_ActionPhase::ToggleFrontLights()
{
    // Must be read before EnsureFrontLights, which may create the object. Lights made by this very
    // call are switched on; existing ones are flipped.
    const bool existed = static_cast<bool>(frontLights);
    GameObject* lights = EnsureFrontLights();
    if (!lights) return;
    lights->SetActive(!existed || !lights->activeSelf());
    FrontLightsChanged.Raise(lights->activeInHierarchy());
}

void CarStatus_ActionPhase::OnDayNightStateChanged(DayNightManagerHD::DayNightState state)
{
    // A fixed on or off mode outranks the time of day. ToggleFrontLights does not change the mode,
    // so in auto the next day or night change overrides a manual toggle.
    if (carLightsOperationMode != CarLightsMode::lights_auto) return;
    if (state == DayNightManagerHD::DayNightState::Night) SetFrontLights(true);
    if (state == DayNightManagerHD::DayNightState::Day) SetFrontLights(false);
}

void CarStatus_ActionPhase::SetLightsOperationMode(CarLightsMode mode)
{
    carLightsOperationMode = mode;
    // LightsModeOfRun reads the mode back from the player data when a car sets up its lights.
    // Choosing lights_auto switches nothing by itself here.
    if (ManagerPlayerData* playerData = ManagerPlayerData::instance()) playerData->SetCarLightsMode(mode);
    if (mode == CarLightsMode::lights_on) SetFrontLights(true);
    if (mode == CarLightsMode::lights_off) SetFrontLights(false);
}

// ---- physics step and queries ----

void CarStatus_ActionPhase::FixedUpdate()
{
    // A missing collider counts as off the ground, so one empty entry keeps this false; an empty
    // list gives true. Refreshed even while updateDistance is off.
    allWheelsGrounded = std::all_of(wheelCollidersToWatch.begin(), wheelCollidersToWatch.end(),
                                    [](const Ref<WheelCollider>& w) { return w && w->isGrounded(); });
    if (!updateDistance) return;
    const float step = engine().time().fixedDeltaTime();
    for (const std::unique_ptr<CarTricks>& trick : carTricks_FixedUpdate) trick->UpdateTrick(step);
}

int CarStatus_ActionPhase::GetGroundedWheels() const
{
    return static_cast<int>(std::count_if(wheelCollidersToWatch.begin(), wheelCollidersToWatch.end(),
                                          [](const Ref<WheelCollider>& w) { return w && w->isGrounded(); }));
}

bool CarStatus_ActionPhase::IsBraking()
{
    return carInput && carInput->IsBraking();
}

bool CarStatus_ActionPhase::IsReversing()
{
    return carInput && carInput->IsReversing();
}

void CarStatus_ActionPhase::ShallowWatersBehaviour(bool start)
{
    Rigidbody* body = carRigidbody.get();
    if (!body) return;
    if (start) {
        // Entering and leaving must come in pairs, since each entry adds the drag again: from 0.1
        // with a value of 2, two entries give 4.1 and one exit leaves 2.1.
        body->SetDrag(body->drag() + shallowWatersDragValue);
        // The impulse grows with the speed on entry: 20 m/s with a multiplier of -50 gives 1000
        // against the motion, while a positive one pushes the car on.
        body->AddForce(body->velocity() * forceImpactMult, ForceMode::Impulse);
        return;
    }
    // The floor keeps the drag from going negative if it was lowered in the meantime.
    body->SetDrag(std::max(body->drag() - shallowWatersDragValue, 0.0f));
}
