/*
 * Photographs cars into render textures for the garage and skin icons. The garage run and the skin
 * run go through their lists one entry at a time: a copy of the car is built, moved to a photo
 * layer with its own light, shot through a thumbnail camera, and removed before the next entry
 * starts. The posed copy, its shadow and the list positions are shared members, so these captures
 * must not overlap. Two single-photo paths work without a copy: one shoots the car shown in the
 * menu, the other borrows a pooled display car and puts it back afterwards.
 */
#include "customization/thumbnails/CustomThumbnails.h"

#include "customization/apply/Customizator.h"
#include "customization/model/PresetDatabase.h"
#include "customization/thumbnails/ZAV_TakeThumbnail.h"
#include "frame/ManagerErrors.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "frontend/menu/UIEnterFreeCameraClickable.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/light.h"
#include "platform/material.h"
#include "platform/physics.h"
#include "platform/render_texture.h"
#include "platform/renderer.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "platform/wheel_collider.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/visuals/ForceShadowPos.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
// Empty for a value without a name, so log lines and keys built from it are still valid strings.
std::string CarName(CarID car)
{
    return std::string(EnumName(car).value_or(""));
}

// Cameras and lights take a bit mask while objects take the layer number; layer 3, for example,
// would be mask 8.
constexpr std::uint32_t kPhotoLayerMask = 1u << CustomThumbnails::kPhotoLayer;

// Touches just the renderers that are on the source layer, so parts on other layers keep theirs.
// Repeating a call finds nothing left to move.
void MoveLayer(GameObject& root, int from, int to)
{
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        if (renderer->gameObject().layer() == from) renderer->gameObject().SetLayer(to);
    }
}

// Layer and render queue are set together because a photo changes both on the shadow plane.
void SetShadowLook(GameObject& shadowObject, int layer, int queue)
{
    Renderer* first = shadowObject.GetComponentInChildren<Renderer>(true);
    if (!first) return;
    first->gameObject().SetLayer(layer);
    // The plane's own copy: the blob material is shared by every car.
    if (const std::shared_ptr<Material> material = first->material()) material->SetRenderQueue(queue);
}

// An empty or unknown id leaves the car in the look it has.
void ApplySkin(CarStatus& car, const std::string& skinID)
{
    if (skinID.empty()) return;
    if (const Customization::SkinPresetSO* entry = Customization::PresetDatabase::presetDatabase().GetSkinByID(skinID)) {
        Customization::Customizator::ApplySkinToMaterial(&entry->skin, &car, true);
    }
}

// Goes through the dummy's reference instead of searching the children, as the shadow need not
// hang below the car. Null when the car has no dummy or the dummy has no shadow.
GameObject* ShadowObjectOf(CarStatus& car)
{
    CarDummyPhysics* dummy = car.GetComponent<CarDummyPhysics>();
    ForceShadowPos* shadow = dummy ? dummy->shadow.get() : nullptr;
    return shadow ? &shadow->gameObject() : nullptr;
}
}  // namespace

// How a pooled display car stood before a single photo: put back once the picture is taken.
struct CustomThumbnails::PoolCarState {
    // Must be built before the skin, body or active state is touched, since it records what it
    // finds. A car without a rigidbody gets placeholder values that Restore skips.
    explicit PoolCarState(CarStatus& car)
        : car(car), position(car.transform().position()), rotation(car.transform().rotation()),
          active(car.gameObject().activeSelf()), kinematic(car.carRigidbody && car.carRigidbody->isKinematic()),
          gravity(!car.carRigidbody || car.carRigidbody->useGravity())
    {
    }
    // The active state comes last, so a car that was hidden gets its layers, place and saved look
    // back before it is hidden again.
    void Restore(CustomThumbnails& owner) const
    {
        owner.RestoreLayerMaskToCar(car);
        if (Rigidbody* body = car.carRigidbody.get()) {
            body->SetUseGravity(gravity);
            body->SetIsKinematic(kinematic);
        }
        car.transform().SetPositionAndRotation(position, rotation);
        car.ApplyCustomization();   // back to the saved look
        car.gameObject().SetActive(active);
    }
    CarStatus& car;
    Vector3 position;
    Quaternion rotation;
    bool active;
    bool kinematic;
    bool gravity;
};

// Drops the listeners of the previous run, so that a new run does not call into handlers
// registered earlier.
void CustomThumbnails::ResetForNewRun()
{
    OnGarageMiniaturesReady.Clear();
    OnCarSkinsThumbnailsReady.Clear();
    OnCarSkinThumbnailReady = nullptr;
}

std::vector<std::string> CustomThumbnails::SkinIDsOf(CarID car)
{
    return Customization::PresetDatabase::presetDatabase().GetSkinIDs(car);
}

// A null result also means that no photo was taken yet; CheckPhotosAlreadyTaken depends on that.
std::shared_ptr<RenderTexture> CustomThumbnails::GarageMiniature(CarID car)
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    const CarInfo* info = catalogue ? catalogue->GetCarInfoByCarID(car) : nullptr;
    return info ? info->GetSpriteRenderTexture() : nullptr;
}

void CustomThumbnails::SetGarageMiniature(CarID car, std::shared_ptr<RenderTexture> texture)
{
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) catalogue->SetSpriteRenderTexture(car, std::move(texture));
}

// Callbacks handed to these cameras capture this component, so the ones they hold are let go when
// it is disabled.
void CustomThumbnails::OnDisable()
{
    if (ZAV_TakeThumbnail* camera = garageThumbCam.get()) camera->LastCallback = nullptr;
    if (ZAV_TakeThumbnail* camera = skinsThumbCam.get()) camera->LastCallback = nullptr;
}

// Built anew on each call. The garage run keeps only a position into this list, so its order and
// length must stay the same while a run is going on.
std::vector<CarID> CustomThumbnails::GarageCars() const
{
    std::vector<CarID> cars;
    if (ManagerCarInfo* catalogue = ManagerCarInfo::instance()) {
        for (const CarInfo* info : catalogue->GetOrderedActivesCarInfoList(false)) cars.push_back(info->carID);
    }
    return cars;
}

bool CustomThumbnails::CheckPhotosAlreadyTaken(CarID car) const
{
    return GarageMiniature(car) != nullptr;
}

// An empty car list counts as done, which makes TakeAllGaragePhotos report ready at once.
bool CustomThumbnails::CheckPhotosAlreadyTaken() const
{
    for (CarID car : GarageCars()) {
        if (!CheckPhotosAlreadyTaken(car)) return false;
    }
    return true;
}

// Empty references in the pool are passed over; without a pool no car counts as present.
bool CustomThumbnails::CarIsInstanced(CarID car) const
{
    const GarageDummiesReferences* pool = dummies.get();
    if (!pool) return false;
    for (const Ref<CarStatus>& pooled : pool->CarsPool) {
        if (pooled && pooled->carID == car) return true;
    }
    return false;
}

// When nothing is left to photograph the ready event fires inside this call, so listeners must be
// registered before it.
void CustomThumbnails::TakeAllGaragePhotos(GarageDummiesReferences* garageDummies)
{
    dummies = garageDummies;
    if (CheckPhotosAlreadyTaken()) {
        OnGarageMiniaturesReady.Raise();
        return;
    }
    TakeAllGarageMiniatures();
}

void CustomThumbnails::TakeAllGarageMiniatures()
{
    if (ZAV_TakeThumbnail* camera = garageThumbCam.get()) {
        const RenderWorld* world = RenderWorld::Of(engine());
        camera->InitRenderProperties(world ? world->screen().width() : 1920, 0);
    }
    // The routine raises the index before using it, so -1 makes the first car number 0.
    currentCarIndex = -1;
    StartRoutine(WaitFrameForNextCar());
}

// Handles one car and then starts itself again for the next, either directly after a skip or from
// the photo callback. With three cars the index goes 0, 1, 2, and at 3 the run ends.
Routine CustomThumbnails::WaitFrameForNextCar()
{
    co_await WaitFrames{1};
    const std::vector<CarID> cars = GarageCars();
    ++currentCarIndex;
    if (currentCarIndex >= static_cast<int>(cars.size())) {
        EndTakePhotoToAllDumies();
        co_return;
    }
    const CarID car = cars[static_cast<std::size_t>(currentCarIndex)];
    // A display car that never comes (its template is not loaded) is skipped.
    const double giveUpAt = engine().time().realtimeSinceStartup() + kSecondsToWaitForCar;
    // Waits while the pool is still filling. The limit uses real time, so slow frames cannot
    // stretch the wait much beyond it.
    while (!CarIsInstanced(car)) {
        const GarageDummiesReferences* pool = dummies.get();
        if (!pool || !pool->IsFilling() || engine().time().realtimeSinceStartup() >= giveUpAt) break;
        co_await WaitFrames{1};
    }
    // The order of the tests matters: SetUpCarToTakePhoto builds a copy, so it must run last,
    // after the checks that can skip the car.
    if (!CarIsInstanced(car) || CheckPhotosAlreadyTaken(car) || !SetUpCarToTakePhoto(car, MiniaturePhotoType::Garage_Miniature)) {
        StartRoutine(WaitFrameForNextCar());
        co_return;
    }
    StartRoutine(TakeGarageMiniature([this](std::shared_ptr<RenderTexture> texture) {
        NextCarPhoto_Callback(std::move(texture));
    }));
}

// Expects the car and shadow left by SetUpCarToTakePhoto. The one-frame wait lets the new copy go
// through a frame before its shadow is put at the bottom.
Routine CustomThumbnails::TakeGarageMiniature(PhotoCallback callback)
{
    co_await WaitFrames{1};
    if (ForceShadowPos* shadow = _shadow.get()) {
        shadow->ForceBottomPosition();
    } else {
        ManagerErrors::BreadcrumbMessage("Error - ForceBottomPosition - \"goWheels\" is null");
    }
    CarStatus* car = _photoCar.get();
    // The picture is twice as wide as it is high.
    TakeAOMiniature(std::move(callback), car ? car->carID : CarID::none, kGarageThumbWidth, kGarageThumbWidth / 2);
}

void CustomThumbnails::TakeAOMiniature(PhotoCallback callback, CarID car, int width, int height)
{
    const std::vector<CarID> cars = GarageCars();
    const std::string name = CarName(car);
    // Only the first and last position carry the detailed entry: in a list of ten cars, positions
    // 0 and 9. The plain message below is written for every car.
    if (currentCarIndex == 0 || currentCarIndex == static_cast<int>(cars.size()) - 1) {
        const ManagerErrors::Metadata metadata{{"type", "render"}, {"car", name}};
        ManagerErrors::BreadcrumbMessage("Car snapshot AO minitature", ManagerErrors::BreadcrumbType::Process, &metadata);
    }
    ManagerErrors::BreadcrumbMessage("CustomThumbnails TakeAOMiniature " + name);
    ZAV_TakeThumbnail* camera = garageThumbCam.get();
    if (!camera || !camera->TakeScreenshot(std::move(callback), width, height, RenderTextureFormat::ARGB32, currentCarIndex)) {
        ShutDown(MiniaturePhotoType::Garage_Miniature);
    }
}

void CustomThumbnails::NextCarPhoto_Callback(std::shared_ptr<RenderTexture> texture)
{
    const std::vector<CarID> cars = GarageCars();
    // The list was fetched again since the photo was requested, so the index is checked before
    // use.
    if (currentCarIndex >= 0 && currentCarIndex < static_cast<int>(cars.size())) {
        SetGarageMiniature(cars[static_cast<std::size_t>(currentCarIndex)], std::move(texture));
    }
    // The finished copy goes before the next routine starts, because copies are all built at the
    // same spot.
    ShutDown(MiniaturePhotoType::Garage_Miniature);
    StartRoutine(WaitFrameForNextCar());
}

// Listeners run before the free-camera flag is set, so a handler still sees its earlier value.
void CustomThumbnails::EndTakePhotoToAllDumies()
{
    if (ZAV_TakeThumbnail* camera = garageThumbCam.get()) camera->SetCameraEnabled(false);
    OnGarageMiniaturesReady.Raise();
    UIEnterFreeCameraClickable::isInitialized = true;
}

// Retakes the picture of one car even if it has one, for use after its look has changed. Nothing
// happens when the copy cannot be set up.
void CustomThumbnails::ForceUpdateGarageMiniature(CarID car)
{
    customizedCarID = car;
    if (!SetUpCarToTakePhoto(car, MiniaturePhotoType::Garage_Miniature)) return;
    StartRoutine(TakeGarageMiniature([this](std::shared_ptr<RenderTexture> texture) {
        if (ZAV_TakeThumbnail* camera = garageThumbCam.get()) {
            // The old texture is looked up through the catalogue, so it has to be freed before the
            // new one takes its place there.
            camera->FreeRenderTexture(GarageMiniature(customizedCarID));
            camera->SetCameraEnabled(false);
        }
        SetGarageMiniature(customizedCarID, std::move(texture));
        ShutDown(MiniaturePhotoType::Garage_Miniature);
    }));
}

// Makes the photo light once, as a copy of the environment light, and splits the work by layer:
// the copy lights just the photo layer and the original everything it lit before except that
// layer. A photographed car is thus not lit twice. Without an environment light nothing is
// created, and a later call tries again.
void CustomThumbnails::CreateLight()
{
    if (photoLight) return;
    // The scene's real-time environment light; a scene without the switcher names its light in mainLight.
    LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    Light* environment = switcher && switcher->realTimeEnvironmetLight ? switcher->realTimeEnvironmetLight.get()
                                                                       : mainLight.get();
    if (!environment) return;
    mainLight = environment;
    GameObject& copy = engine().CreateGameObject("PhotoLight");
    copy.transform().SetPositionAndRotation(environment->transform().position(), environment->transform().rotation());
    Light& light = copy.AddComponent<Light>();
    light.SetType(environment->type());
    light.SetColor(environment->color());
    light.SetIntensity(environment->intensity());
    light.SetCullingMask(kPhotoLayerMask);
    // Clears one bit and keeps the rest: mask 1011 without bit 0010 becomes 1001.
    environment->SetCullingMask(environment->cullingMask() & ~kPhotoLayerMask);
    photoLight = light;
    // Off until a capture needs it; the posing code turns it on and the clean-up turns it off.
    copy.SetActive(false);
    for (ZAV_TakeThumbnail* thumb : {garageThumbCam.get(), skinsThumbCam.get()}) {
        if (Camera* camera = thumb ? thumb->GetCamera() : nullptr) camera->SetCullingMask(kPhotoLayerMask);
    }
}

// Moves the car and its shadow out of the display cameras' layer into the photo layer. It can be
// called again on the same car to catch renderers that have since appeared on the display layer.
// The shadow may be null.
void CustomThumbnails::SetUpLayerMaskToCar(CarStatus& car, GameObject* shadowObject)
{
    MoveLayer(car.gameObject(), kDisplayLayer, kPhotoLayer);
    if (!shadowObject) return;
    MoveLayer(*shadowObject, kDisplayLayer, kPhotoLayer);
    if (Renderer* first = shadowObject->GetComponentInChildren<Renderer>(true)) {
        if (const std::shared_ptr<Material> material = first->material()) material->SetRenderQueue(kPhotoShadowQueue);
    }
}

// The way back for a borrowed pool car; copies are destroyed instead and do not need it.
void CustomThumbnails::RestoreLayerMaskToCar(CarStatus& car)
{
    MoveLayer(car.gameObject(), kPhotoLayer, kDisplayLayer);
    if (GameObject* shadowObject = ShadowObjectOf(car)) SetShadowLook(*shadowObject, kDisplayLayer, kDisplayShadowQueue);
}

// The light stands at the car for garage miniatures and at the camera for skins.
void CustomThumbnails::PoseForCapture(CarStatus& car, ForceShadowPos* shadow, GameObject* cameraPose,
                                      ZAV_TakeThumbnail& camera, bool lightAtCamera)
{
    // Comes first, since the light is looked up further down and the thumbnail cameras get their
    // layer mask in the same call.
    CreateLight();
    SetUpLayerMaskToCar(car, shadow ? &shadow->gameObject() : nullptr);
    // Without a camera pose the layers are changed, but light and camera stay as they are.
    if (!cameraPose) return;
    const Transform& pose = cameraPose->transform();
    if (Light* light = photoLight.get()) {
        light->transform().SetPositionAndRotation(lightAtCamera ? pose.position() : car.transform().position(),
                                                  pose.rotation());
        light->gameObject().SetActive(true);
    }
    camera.SetupCameraPosition(pose);
}

// Builds a copy of the car from its display template, freezes it, straightens its wheels and
// points the camera and light at it. On success the copy and its shadow become the shared photo
// car that later steps read and ShutDown removes. On failure it returns null and leaves no copy
// behind, so callers can go on to the next entry.
CarStatus* CustomThumbnails::SetUpCarToTakePhoto(CarID car, MiniaturePhotoType type)
{
    GarageDummiesReferences* pool = dummies.get();
    const bool skin = type == MiniaturePhotoType::Skin_Miniature;
    ZAV_TakeThumbnail* camera = skin ? skinsThumbCam.get() : garageThumbCam.get();
    // The car must already stand in the pool, although the photo uses a fresh copy.
    if (!pool || !camera || !CarIsInstanced(car)) return nullptr;
    const std::string templateName = pool->DisplayTemplateOf(car);
    InstantiateParams params;
    params.position = kPhotoPosition;
    params.rotation = Quaternion::identity();
    GameObject* copy = templateName.empty() ? nullptr : engine().Instantiate(templateName, params);
    CarStatus* status = copy ? copy->GetComponent<CarStatus>() : nullptr;
    if (!status) {
        // An object without a CarStatus cannot be posed and is not yet in carInstances, so it is
        // removed here.
        if (copy) engine().Destroy(*copy);
        return nullptr;
    }
    status->carID = car;
    carInstances.emplace_back(*copy);
    CarDummyPhysics* dummy = copy->GetComponent<CarDummyPhysics>();
    // A copy without a dummy has no reference to its shadow, so its children are searched instead.
    ForceShadowPos* shadow = dummy ? dummy->shadow.get() : copy->GetComponentInChildren<ForceShadowPos>(true);
    // Dummy and shadow stop updating themselves, so that the pose stays as set; the shadow is
    // later placed by an explicit ForceBottomPosition call.
    if (dummy) dummy->SetEnabled(false);
    if (shadow) shadow->SetEnabled(false);
    for (WheelCollider* wheel : copy->GetComponentsInChildren<WheelCollider>(true)) wheel->steerAngle = 0.0f;
    if (Rigidbody* body = status->carRigidbody.get()) {
        // Keeps the copy hanging at the photo position, which need not have ground under it.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    copy->SetActive(true);
    if (!status->inited()) status->Init();
    if (shadow) {
        shadow->gameObject().SetActive(true);
        shadow->transform().SetLocalRotation(Quaternion::identity());
    }
    // Done after Init, so that the angles set here are the last ones written during the set-up.
    if (dummy) {
        for (DummyWheel& wheel : dummy->wheels) {
            wheel.ResetWheelAngle();
            wheel.steerAngle = 0.0f;
        }
    }
    GameObject* pose = status->minatureCameraPosition.get();
    // Skins prefer their own camera position and fall back to the one for garage miniatures.
    if (skin && status->skinThumbnailCameraPos) pose = status->skinThumbnailCameraPos.get();
    PoseForCapture(*status, shadow, pose, *camera, skin);
    if (!skin) camera->SetCameraEnabled(true);
    _photoCar = status;
    _shadow = shadow;
    return status;
}

// Removes the posed copy and switches the light off; with no posed copy it does just the
// switching, so it can be called after a failed set-up.
void CustomThumbnails::ShutDown(MiniaturePhotoType type)
{
    (void)type;
    if (ZAV_TakeThumbnail* camera = skinsThumbCam.get()) camera->SetCameraEnabled(false);
    if (CarStatus* car = _photoCar.get()) {
        GameObject& object = car->gameObject();
        // A shadow outside the car's hierarchy would outlive the car, so it is destroyed on its
        // own. One that is the car object or a child of it goes with the car.
        if (ForceShadowPos* shadow = _shadow.get(); shadow && &shadow->gameObject() != &object &&
                                                    !shadow->transform().IsChildOf(object.transform())) {
            engine().Destroy(shadow->gameObject());
        }
        // Hidden first, so the copy cannot show up in another picture even if its destruction
        // takes effect later.
        object.SetActive(false);
        engine().Destroy(object);
    }
    _photoCar = nullptr;
    _shadow = nullptr;
    if (Light* light = photoLight.get()) light->gameObject().SetActive(false);
}

// Removes copies left by routines that were stopped before their own ShutDown; references that
// have become empty are passed over.
void CustomThumbnails::CleanInstances()
{
    for (const Ref<GameObject>& copy : carInstances) {
        if (copy) engine().Destroy(*copy);
    }
    carInstances.clear();
    _photoCar = nullptr;
    _shadow = nullptr;
}

// Starts a run over a car's skins and ends one still in progress. The callback gets each picture
// as it becomes available, and the ready event follows after the last skin. A car without skins
// raises that event inside this call.
void CustomThumbnails::TakeCarSkinsMiniatures(CarID car, SkinCallback callback)
{
    StopAllRoutines();
    OnCarSkinThumbnailReady = std::move(callback);
    currentSkinsCar = car;
    currentSkinIDs = SkinIDsOf(car);
    currentSkinIndex = 0;
    skinsTaken = false;
    if (currentSkinIDs.empty()) {
        skinsTaken = true;
        OnCarSkinsThumbnailsReady.Raise(car);
        return;
    }
    currentSkinID = currentSkinIDs.front();
    if (ZAV_TakeThumbnail* camera = skinsThumbCam.get()) camera->InitRenderProperties(WIDTH_SKIN_THUMB, 0);
    StartRoutine(TakeSkinMiniature(currentSkinID));
}

// Handles one skin over several frames: stored picture if there is one, else set up, apply the
// skin, shoot. A skin that cannot be shot is skipped through NextSkinPhoto, so the run still
// reaches its end. The id is taken by value because the routine outlives the call and
// currentSkinID moves on.
Routine CustomThumbnails::TakeSkinMiniature(std::string skinID)
{
    if (const std::shared_ptr<Texture> stored = Customization::PresetDatabase::presetDatabase().GetSkinThumbnail(currentSkinID)) {
        if (OnCarSkinThumbnailReady) OnCarSkinThumbnailReady(currentSkinsCar, currentSkinID, stored);
        engine().log().Warning("Skins thumbs: Cogiendo foto cacheada!", "CustomThumbnails");
        NextSkinPhoto();
        co_return;
    }
    co_await WaitFrames{kFramesBeforeSkinPose};
    ManagerErrors::BreadcrumbMessage("CustomThumbnails TakeSkinMiniature " + skinID);
    CarStatus* car = SetUpCarToTakePhoto(currentSkinsCar, MiniaturePhotoType::Skin_Miniature);
    if (!car) {
        NextSkinPhoto();
        co_return;
    }
    co_await WaitFrames{1};
    // The car is read again after each wait, since it may have been removed in the meantime.
    if (CarStatus* posed = _photoCar.get()) {
        ApplySkin(*posed, skinID);
        if (ForceShadowPos* shadow = _shadow.get()) shadow->ForceBottomPosition();
    }
    co_await WaitFrames{1};
    // A second pass after the skin was applied: a renderer that is on the display layer by now
    // would otherwise be absent from the picture.
    if (CarStatus* posed = _photoCar.get()) SetUpLayerMaskToCar(*posed, _shadow ? &_shadow->gameObject() : nullptr);
    co_await WaitFrames{1};
    ZAV_TakeThumbnail* camera = skinsThumbCam.get();
    const bool requested = camera && camera->TakeScreenshot([this](std::shared_ptr<RenderTexture> texture) {
        NextSkinPhoto_Callback(std::move(texture));
    }, WIDTH_SKIN_THUMB, HEIGHT_SKIN_THUMB, RenderTextureFormat::ARGB32, 0);
    if (!requested) NextSkinPhoto();
}

// A null picture is neither stored nor reported, but the run continues with the next skin.
void CustomThumbnails::NextSkinPhoto_Callback(std::shared_ptr<RenderTexture> texture)
{
    if (texture) {
        Customization::PresetDatabase::presetDatabase().SetSkinThumbnail(currentSkinID, texture);
        if (OnCarSkinThumbnailReady) OnCarSkinThumbnailReady(currentSkinsCar, currentSkinID, texture);
    }
    if (ZAV_TakeThumbnail* camera = skinsThumbCam.get()) camera->SetCameraEnabled(false);
    NextSkinPhoto();
}

void CustomThumbnails::NextSkinPhoto()
{
    ShutDown(MiniaturePhotoType::Skin_Miniature);
    // With three skins the index goes from 0 to 1 to 2, and at 2 the run finishes. The cast to a
    // signed number makes an empty list compare against -1 instead of a huge value.
    if (currentSkinIndex < static_cast<int>(currentSkinIDs.size()) - 1) {
        currentSkinID = currentSkinIDs[static_cast<std::size_t>(++currentSkinIndex)];
        StartRoutine(TakeSkinMiniature(currentSkinID));
        return;
    }
    skinsTaken = true;
    OnCarSkinsThumbnailsReady.Raise(currentSkinsCar);
}

// Photographs the car shown in the menu with the look it wears, not a copy. A stored picture is
// handed over at once unless a new one is forced. Running captures are stopped and their copies
// removed first.
void CustomThumbnails::GetCurrentCarCustomSkinThumb(bool forceTakeThumb, PhotoCallback callback)
{
    StopAllRoutines();
    CleanInstances();
    OnThumbTaked = std::move(callback);
    const CarID car = ManagerPlayerData::PlayerSelectedCar();
    currentSkinID = CarName(car) + "_CUSTOM_SKIN";
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    CarInfo* info = catalogue ? catalogue->GetCarInfoByCarID(car) : nullptr;
    std::shared_ptr<RenderTexture> stored = info ? info->GetCustomSkinThumb() : nullptr;
    if (stored && !forceTakeThumb) {
        if (OnThumbTaked) OnThumbTaked(std::move(stored));
        return;
    }
    ManagerErrors::BreadcrumbMessage("CustomThumbnails GetCurrentCarCustomSkinThumb " + currentSkinID);
    ZAV_TakeThumbnail* camera = customSkinThumbCam.get();
    MainMenuLogic* menu = MainMenuLogic::instance();
    CarStatus* shown = menu ? menu->currentSelectedCar() : nullptr;
    GameObject* pose = shown ? shown->customSkinThumbCamPos.get() : nullptr;
    if (!camera || !pose) return;
    camera->InitRenderProperties(WIDTH_SKIN_THUMB, 0);
    camera->SetupCameraPosition(pose->transform());
    camera->SetCameraEnabled(true);
    camera->TakeScreenshot([this](std::shared_ptr<RenderTexture> texture) { OnCurrentCarThumbTaked(std::move(texture)); },
                           WIDTH_SKIN_THUMB, HEIGHT_SKIN_THUMB, RenderTextureFormat::ARGB32, 0);
}

// The selected car is looked up again when the picture arrives, and the picture is stored with
// that car.
void CustomThumbnails::OnCurrentCarThumbTaked(std::shared_ptr<RenderTexture> texture)
{
    ZAV_TakeThumbnail* camera = customSkinThumbCam.get();
    if (camera) camera->SetCameraEnabled(false);
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    if (CarInfo* info = catalogue ? catalogue->GetCarInfoByCarID(ManagerPlayerData::PlayerSelectedCar()) : nullptr) {
        info->SetCustomSkinThumb(texture);
    }
    if (OnThumbTaked) OnThumbTaked(texture);
    // Older textures are freed last, after the new one has been stored and handed over in their
    // place.
    if (camera && camera->GetTextureCount() > 1) camera->FreeAllExceptLast();
}

// Photographs a pooled display car itself, optionally in another skin, and restores it when the
// picture is in. A missing camera or car, or a width of 1 or less, answers the callback with null;
// without a callback nothing is done.
void CustomThumbnails::TakeOnePhoto(CarID car, const std::string& skinID, const PhotoCallback& callback, int width,
                                    int height)
{
    if (!callback) return;
    ManagerErrors::BreadcrumbMessage("CustomThumbnails TakeOnePhoto " + CarName(car) + skinID);
    if (!dummies) dummies = GetComponent<GarageDummiesReferences>();
    GarageDummiesReferences* pool = dummies.get();
    CarStatus* status = pool ? pool->GetCarStatusByID(car) : nullptr;
    ZAV_TakeThumbnail* camera = garageThumbCam.get();
    if (!camera || !status || width <= 1) {
        callback(nullptr);
        return;
    }
    // Taken before ApplySkin so that it holds the untouched state. It is shared because the
    // picture comes later and the callback must keep the state until then.
    auto saved = std::make_shared<PoolCarState>(*status);
    ApplySkin(*status, skinID);
    if (Rigidbody* body = status->carRigidbody.get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    status->gameObject().SetActive(true);
    GameObject* shadowObject = ShadowObjectOf(*status);
    CreateLight();
    SetUpLayerMaskToCar(*status, shadowObject);
    if (GameObject* pose = status->minatureCameraPosition.get()) {
        if (Light* light = photoLight.get()) {
            light->transform().SetPositionAndRotation(status->transform().position(), pose->transform().rotation());
            light->gameObject().SetActive(true);
        }
        camera->SetupCameraPosition(pose->transform());
    }
    const RenderWorld* world = RenderWorld::Of(engine());
    camera->InitRenderProperties(world ? world->screen().width() : 1920, 0);
    // A reference that can become empty, not this: if the component is gone when the picture
    // arrives, the restoring is skipped and the caller still gets its answer.
    const Ref<CustomThumbnails> self(*this);
    PhotoCallback done = [self, saved, callback](std::shared_ptr<RenderTexture> photo) {
        if (CustomThumbnails* owner = self.get()) {
            if (Light* light = owner->photoLight.get()) light->gameObject().SetActive(false);
            if (ZAV_TakeThumbnail* thumb = owner->garageThumbCam.get()) thumb->SetCameraEnabled(false);
            saved->Restore(*owner);
        }
        callback(std::move(photo));
    };
    ManagerErrors::BreadcrumbMessage("CustomThumbnails TakeAOMiniature " + CarName(car));
    // A refused request runs the same closing steps with a null picture, so the car is put back in
    // that case too.
    if (!camera->TakeScreenshot(done, width, height, RenderTextureFormat::ARGB32, 0)) done(nullptr);
}
