/*
 * Plays the celebration for a newly obtained car and returns to the garage view. ShowAnimation
 * stores the callbacks and starts two routines side by side: IntroRoutine fades over to the
 * celebration camera and its timeline, while NotifyEndAnimation waits and then starts
 * OutroRoutine, which swaps back. StopAnimation reaches the same outro early.
 * FinishCameraCarPurchase is a separate step that shows an interstitial, closes the page and may
 * run the stored callback.
 */
#include "frontend/garage/CameraCarPurchase.h"

#include <utility>

#include "customization/workshop/UICameraCarPurchase.h"
#include "frontend/garagescene/GarageCamera.h"
#include "frontend/menu/MainMenuLogic.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/timeline.h"
#include "platform/virtual_camera.h"
#include "ui/animation/Veil_FOV.h"
#include "ui/animation/ZAV_Fade.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/car/CarStatus.h"

namespace {
void AddFade(GameObject* object)
{
    if (object && !object->GetComponent<ZAV_Fade>()) object->AddComponent<ZAV_Fade>();
}

Camera* GarageRealCamera()
{
    GarageCamera* garage = GarageCamera::instance();
    return garage ? garage->camera.get() : nullptr;
}

UICameraCarPurchase* UnlockedPage()
{
    UINavigationManager* navigation = UINavigationManager::instance();
    return navigation ? navigation->GetScreen<UICameraCarPurchase>() : nullptr;
}
}  // namespace

void CameraCarPurchase::ShowAnimation(Action callback, Action onAnimationFinished)
{
    CameraCarPurchase* celebration = instance();
    // Without an instance the callbacks are not stored, so neither of them will run.
    if (!celebration) return;
    _callback = std::move(callback);
    _animationFinishedCallback = std::move(onAnimationFinished);
    celebration->StartAnimation();
}

void CameraCarPurchase::ForceStopAnimation()
{
    if (CameraCarPurchase* celebration = instance()) celebration->StopAnimation();
}

void CameraCarPurchase::Start()
{
    SetUp();
}

void CameraCarPurchase::SetUp()
{
    // Both Start and StartAnimation call this, and the first one does the work. A second pass
    // would read fields of view that OnCarSelected has already scaled and take them for the
    // originals.
    if (started) return;
    started = true;
    total_virtualCameras.clear();
    virtualCamerasOriginalFOV.clear();
    if (PlayableDirector* director = carPurchase_director.get()) {
        for (VirtualCamera* camera : director->gameObject().GetComponentsInChildren<VirtualCamera>(true)) {
            // Both lists grow together, so index i means the same camera in each.
            total_virtualCameras.emplace_back(*camera);
            virtualCamerasOriginalFOV.push_back(camera->lens.fieldOfView);
        }
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    if (Camera* canvas = navigation ? navigation->GetCanvasCamera() : nullptr) canvasCamera = *canvas;
    if (Camera* canvas = canvasCamera.get()) AddFade(&canvas->gameObject());
    if (Camera* garage = GarageRealCamera()) {
        AddFade(&garage->gameObject());
        if (Veil_FOV* veil = garage->gameObject().GetComponentInChildren<Veil_FOV>(true)) AddFade(&veil->gameObject());
    }
    AddFade(carPurchase_Camera.get());
    if (GameObject* camera = carPurchase_Camera.get()) camera->SetActive(false);
}

void CameraCarPurchase::OnCarSelected(CarID carid)
{
    const GarageCamera* garage = GarageCamera::instance();
    // A car without an entry, or a garage without a camera instance, keeps the factor 1 and so
    // gets the original fields of view back.
    float multiplier = 1.0f;
    if (garage) {
        for (const GarageCamera::FOVCars& entry : garage->fov_Cars) {
            if (entry.carid != carid) continue;
            multiplier = entry.fovMultiplier;
            break;
        }
    }
    for (std::size_t i = 0; i < total_virtualCameras.size() && i < virtualCamerasOriginalFOV.size(); ++i) {
        if (VirtualCamera* camera = total_virtualCameras[i].get()) {
            // Scaled from the stored original, so factors do not pile up: 40 with a factor of 1.25
            // gives 50, and a next car without an entry gives 40 again.
            camera->lens.fieldOfView = virtualCamerasOriginalFOV[i] * multiplier;
        }
    }
}

void CameraCarPurchase::StartAnimation()
{
    // Has to come before OnCarSelected, which works on the lists filled here.
    SetUp();
    const MainMenuLogic* menu = MainMenuLogic::instance();
    if (const CarStatus* car = menu ? menu->currentSelectedCar() : nullptr) OnCarSelected(car->carID);
    celebrating = true;
    BlockInput(true);
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        if (auto* page = navigation->ShowScreen<UICameraCarPurchase>()) page->NofityStartAnimation();
    }
    StartRoutine(IntroRoutine());
    // A restart drops the earlier timer, which would otherwise end the new run too soon.
    if (_NotifyEndAnimationRoutine) StopRoutine(_NotifyEndAnimationRoutine);
    _NotifyEndAnimationRoutine = StartRoutine(NotifyEndAnimation());
}

void CameraCarPurchase::BlockInput(bool blocked)
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(!blocked);
}

void CameraCarPurchase::Fade(float alpha)
{
    ZAV_Fade::Start(Color(0.0f, 0.0f, 0.0f, alpha), fadeTime);
}

void CameraCarPurchase::SwapCameras(bool toCelebration)
{
    if (Camera* garage = GarageRealCamera()) garage->gameObject().SetActive(!toCelebration);
    if (GameObject* camera = carPurchase_Camera.get()) camera->SetActive(toCelebration);
}

Routine CameraCarPurchase::IntroRoutine()
{
    if (auto* ads = Refactor::TorvaneAds::instance()) ads->HideBanner();
    Fade(1.0f);
    co_await WaitForSecondsRealtime{fadeTime};
    // The cameras change only after the fade to black has had its full time, so the cut is not
    // seen.
    SwapCameras(true);
    if (PlayableDirector* director = carPurchase_director.get()) {
        // The outro is still fading when the timeline runs out, and Hold keeps its last frame on
        // screen until then.
        director->extrapolationMode = DirectorWrapMode::Hold;
        director->Play();
    }
    Fade(0.0f);
    co_await WaitForSecondsRealtime{fadeTime};
    BlockInput(false);
}

// Started with the intro, so the stop begins one fade before the timeline, which starts after the first
// fade, reaches its end.
Routine CameraCarPurchase::NotifyEndAnimation()
{
    const PlayableDirector* director = carPurchase_director.get();
    // With a timeline of 6 s and a fade of 0.5 s, the timeline runs from 0.5 to 6.5 s; the outro
    // starts at 6 s and is black at 6.5 s. Without a director the wait is zero.
    co_await WaitForSecondsRealtime{director ? static_cast<float>(director->duration()) : 0.0f};
    // Cleared because this routine is about to end, so StopAnimation finds no timer left to stop.
    _NotifyEndAnimationRoutine = {};
    stopRoutine = StartRoutine(OutroRoutine());
}

void CameraCarPurchase::StopAnimation()
{
    if (_NotifyEndAnimationRoutine) {
        StopRoutine(_NotifyEndAnimationRoutine);
        _NotifyEndAnimationRoutine = {};
    }
    if (stopRoutine && stopRoutine.IsRunning()) return;   // a stop already under way ends the camera part once
    stopRoutine = StartRoutine(OutroRoutine());
}

Routine CameraCarPurchase::OutroRoutine()
{
    BlockInput(true);
    Fade(1.0f);
    co_await WaitForSecondsRealtime{fadeTime};
    // The swap back and the timeline's stop both happen behind black, before the fade in begins.
    SwapCameras(false);
    if (PlayableDirector* director = carPurchase_director.get()) director->Stop();
    Fade(0.0f);
    if (UICameraCarPurchase* page = UnlockedPage()) page->ShowCustomizationEntry();
    celebrating = false;
    BlockInput(false);
    if (auto* ads = Refactor::TorvaneAds::instance()) ads->ShowCurrentBanner();
    // Runs last, once the garage camera is back, input is released and the banner has been asked
    // for.
    if (_animationFinishedCallback) _animationFinishedCallback();
}

void CameraCarPurchase::FinishCameraCarPurchase(bool laterClicked)
{
    // Kept in a member because the interstitial reports back through a callback, where the choice
    // is needed.
    laterClicked_cache = laterClicked;
    leaveInterstitial.Show(Network_Analytic_Placement::i_v2_car_claimed, [this] { OnInterstitialOver(); });
}

void CameraCarPurchase::OnInterstitialOver()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        navigation->ForceUnstackScreen<UICameraCarPurchase>();
    }
    // The page is closed whatever was chosen; the stored callback runs only when laterClicked was
    // true.
    if (!laterClicked_cache || !_callback) return;
    // Emptied before the call, so it runs at most once per ShowAnimation and may itself store a
    // new callback.
    Action callback = std::exchange(_callback, nullptr);
    callback();
}
