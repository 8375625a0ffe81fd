// The celebration of a car the player just got in the garage: the screen fades to black, a dedicated camera
// plays a timeline over virtual cameras round the display spot, the screen fades back; at the end the
// car-unlocked page offers to customise the car or leave it for later, and leaving it asks for the
// "i_v2_car_claimed" interstitial first. The entry points are static and act on the scene's instance; in a scene
// without one they do nothing. Every wait is in real time, and input is blocked during each pair of fades.
#pragma once

#include <functional>
#include <vector>

#include "frame/Singleton.h"
#include "frontend/garage/InterstitialContinuation.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"

class Camera;
class GameObject;
class PlayableDirector;
class VirtualCamera;

class CameraCarPurchase : public ZUNO::SceneSingleton<CameraCarPurchase> {
public:
    using Action = std::function<void()>;
    static constexpr float kDefaultFadeTime = 0.2f;

    static void ShowAnimation(Action callback, Action onAnimationFinished);
    static void ForceStopAnimation();
    // Leaves the celebration after the interstitial: later (true) or customise (false, the workshop showing).
    void FinishCameraCarPurchase(bool laterClicked);

    void StartAnimation();
    void StopAnimation();
    // The lens of every virtual camera for that car: its field-of-view multiplier, else the set-up lens.
    void OnCarSelected(CarID carid);
    bool IsCelebrating() const { return celebrating; }
    // Once: the virtual cameras and their set-up lenses, the fades on the four cameras, the purchase camera off.
    void SetUp();

    float fadeTime = kDefaultFadeTime;
    Ref<PlayableDirector> carPurchase_director;
    Ref<GameObject> carPurchase_Camera;
    Ref<Camera> canvasCamera;
    static inline Action _callback;
    static inline Action _animationFinishedCallback;
    static void ResetForNewRun()
    {
        _callback = nullptr;
        _animationFinishedCallback = nullptr;
    }
    TORVANE_RUN_WIDE_STATE(CameraCarPurchase);
    std::vector<Ref<VirtualCamera>> total_virtualCameras;
    std::vector<float> virtualCamerasOriginalFOV;
    bool started = false;
    bool laterClicked_cache = false;

protected:
    void Start() override;

private:
    void Fade(float alpha);
    void BlockInput(bool blocked);
    void SwapCameras(bool toCelebration);
    Routine IntroRoutine();
    Routine NotifyEndAnimation();
    Routine OutroRoutine();
    void OnInterstitialOver();

    RoutineHandle _NotifyEndAnimationRoutine;
    RoutineHandle stopRoutine;
    InterstitialContinuation leaveInterstitial;
    bool celebrating = false;
    bool stopping = false;
};
