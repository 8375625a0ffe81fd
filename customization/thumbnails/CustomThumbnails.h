// The miniature renderer of the garage scene. It poses a copy of a car's display template out of sight
// (100, 100, 100), lights it with a light of its own that sees only the "TransparentFX" layer, and captures it
// with one of its thumbnail cameras (ZAV_TakeThumbnail): the garage miniature of every car (256 x 128) once
// per run, the miniatures of a car's skins (WIDTH_SKIN_THUMB x half of it) and single photos of a pooled
// display car. Work goes one car or one skin after another, with at least one frame between steps.
//
// A car whose display car never reaches the pool is skipped after kSecondsToWaitForCar of real time, or as
// soon as the pool has finished filling, so the garage pass always ends. A single photo puts the pooled car
// back as it stood: position, activity, layers, body and look.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/Singleton.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class CarStatus;
class ForceShadowPos;
class GarageDummiesReferences;
class Light;
class RenderTexture;
class Texture;
class ZAV_TakeThumbnail;

class CustomThumbnails : public ZUNO::SceneSingleton<CustomThumbnails> {
public:
    using PhotoCallback = std::function<void(std::shared_ptr<RenderTexture>)>;
    using SkinCallback = std::function<void(CarID, const std::string&, std::shared_ptr<Texture>)>;
    enum class MiniaturePhotoType { Garage_Miniature = 0, Skin_Miniature = 1 };

    static constexpr int kDisplayLayer = 20;
    static constexpr int kPhotoLayer = 1;   // "TransparentFX"
    static constexpr int kPhotoShadowQueue = 2000;
    static constexpr int kDisplayShadowQueue = 3300;
    static constexpr int kGarageThumbWidth = 256;
    static constexpr float kSecondsToWaitForCar = 10.0f;   // real time
    static constexpr int kFramesBeforeSkinPose = 21;
    static constexpr Vector3 kPhotoPosition{100.0f, 100.0f, 100.0f};

    static inline Event<> OnGarageMiniaturesReady;
    static inline Event<CarID> OnCarSkinsThumbnailsReady;
    // One skin done; replaced by each TakeCarSkinsMiniatures.
    static inline SkinCallback OnCarSkinThumbnailReady;

    void TakeAllGaragePhotos(GarageDummiesReferences* garageDummies);
    void TakeAllGarageMiniatures();
    bool CheckPhotosAlreadyTaken() const;
    bool CheckPhotosAlreadyTaken(CarID car) const;
    void ForceUpdateGarageMiniature(CarID car);
    void TakeCarSkinsMiniatures(CarID car, SkinCallback callback);
    // The player's selected car in its own paint, photographed where it stands on the garage spot; the stored
    // miniature unless forced or missing.
    void GetCurrentCarCustomSkinThumb(bool forceTakeThumb, PhotoCallback callback);
    void TakeOnePhoto(CarID car, const std::string& skinID, const PhotoCallback& callback, int width, int height);
    void TakeAOMiniature(PhotoCallback callback, CarID car, int width, int height);
    void CreateLight();
    void SetUpLayerMaskToCar(CarStatus& car, GameObject* shadowObject);
    void RestoreLayerMaskToCar(CarStatus& car);
    bool CarIsInstanced(CarID car) const;
    void ShutDown(MiniaturePhotoType type);
    void CleanInstances();

    // The garage miniature of a car, kept on its catalogue record for the run (it outlives the scene).
    static std::shared_ptr<RenderTexture> GarageMiniature(CarID car);
    static void SetGarageMiniature(CarID car, std::shared_ptr<RenderTexture> texture);
    // The skins of a car, in the order of its inventory's skin module.
    static std::vector<std::string> SkinIDsOf(CarID car);

    Ref<ZAV_TakeThumbnail> garageThumbCam;
    Ref<ZAV_TakeThumbnail> skinsThumbCam;
    Ref<ZAV_TakeThumbnail> customSkinThumbCam;
    Ref<GarageDummiesReferences> dummies;
    int currentCarIndex = -1;
    Ref<CarStatus> _photoCar;
    Ref<ForceShadowPos> _shadow;
    int WIDTH_SKIN_THUMB = 615;
    int HEIGHT_SKIN_THUMB = 252;   // no effect: miniatures are 2:1
    Ref<Light> mainLight;
    Ref<Light> photoLight;
    std::vector<Ref<GameObject>> carInstances;
    CarID customizedCarID = CarID::none;
    CarID currentSkinsCar = CarID::none;
    int currentSkinIndex = 0;
    std::string currentSkinID;
    std::vector<std::string> currentSkinIDs;
    bool skinsTaken = false;
    PhotoCallback OnThumbTaked;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(CustomThumbnails);

protected:
    void OnDisable() override;

private:
    struct PoolCarState;

    std::vector<CarID> GarageCars() const;
    CarStatus* SetUpCarToTakePhoto(CarID car, MiniaturePhotoType type);
    void PoseForCapture(CarStatus& car, ForceShadowPos* shadow, GameObject* cameraPose, ZAV_TakeThumbnail& camera,
                        bool lightAtCamera);
    Routine WaitFrameForNextCar();
    Routine TakeGarageMiniature(PhotoCallback callback);
    Routine TakeSkinMiniature(std::string skinID);
    void NextCarPhoto_Callback(std::shared_ptr<RenderTexture> texture);
    void EndTakePhotoToAllDumies();
    void NextSkinPhoto();
    void NextSkinPhoto_Callback(std::shared_ptr<RenderTexture> texture);
    void OnCurrentCarThumbTaked(std::shared_ptr<RenderTexture> texture);
};
