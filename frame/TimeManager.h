// The game clock: the engine's time scale (always game factor x ads factor), pause and bullet time, game time
// measured against internet time, and the countdown text of offers.
//
// Clocks: the tick and every pause and resume tween run on unscaled time, so they go on while the game factor
// is near 0; the minute count runs on unscaled frame time, paused frames excluded. While the device is offline
// the tick stands still, and the next apply step (internet time ready, or back from an application pause)
// closes the gap in one OnElapsedTime.
//
// Pause and resume share five tween slots (game factor, music pitch, car pitch, music volume, car volume); a new
// pause or resume kills what still runs in them first, so at most five clock tweens exist at a time.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "frame/Singleton.h"
#include "platform/curves.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/tween_handle.h"

class InternetTimeUtility;
class TimeDataInfo;

class TimeManager : public Singleton<TimeManager> {
public:
    enum class PauseState { paused = 0, pause_routine = 1, resumed = 2, resumed_routine = 3 };

    static inline Event<> OnNewDay;
    static inline Event<float> OnElapsedTime;
    static inline Event<bool> OnInternetStateChanged;
    static inline Event<int> OnNewMintue;

    static constexpr float UPDATE_TIME_FREQ = 1.0f;

    bool isInternetAvailable() const;
    DateTime currentDateTime() const { return _currentDateTime; }
    void SetCurrentDateTime(DateTime value) { _currentDateTime = value; }
    DateTime lastDateTime() const { return _lastDateTime; }
    void SetLastDateTime(DateTime value) { _lastDateTime = value; }

    float timeScaleInternal() const { return _timeScaleInternal; }
    void SetTimeScaleInternal(float value);
    // The game factor of the clock when there is one, else the engine's time scale.
    static float TimeScale();
    void UpdateTimeScale();
    void SetAdTimeScale(float value);

    void PauseTime(float pauseValue, bool interpolate, float interpolationTime, bool stopAtEnd, float endValue,
                   bool forced);
    void ResumeTime(bool interpolate, float interpolationTime, bool forced);
    bool IsPaused() const { return pauseState == PauseState::paused || pauseState == PauseState::pause_routine; }

    // " " and the localised days-and-hours or hours-minutes-seconds text; "--" for every number when asked to
    // check the connection and the device is offline.
    static std::string GetFormattedCountdownTime(TimeSpan timeSpan, bool checkInternet);
    // What is left of the local day on the internet clock, when the offers of the day change; none before the
    // clock has its internet time utility.
    static std::optional<TimeSpan> TimeLeftToday();

    void Init();
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual TimeDataInfo* GetData() = 0;

    Ref<InternetTimeUtility> internetTimeUtiliy;
    float timeToDoNextUpdate = 0.0f;
    bool paused = false;
    bool _hasStarted = false;
    bool debugNewDay = false;
    float _timeScaleAds = 1.0f;
    float animationTimeIn = 5.0f;
    float animationTimeOut = 1.0f;
    AnimationCurve timeScaleAnimationIn = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve timeScaleAnimationOut = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    std::array<Tween, 5> currentTweens;
    PauseState pauseState = PauseState::paused;
    float ticks_seconds = 0.0f;
    int mintues = 0;
    bool discardPausedDeltaTime = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    void ApplyElapsedTime();
    void InternetStateChanged(bool state);

private:
    enum Slot : std::size_t { GameFactor = 0, MusicPitch = 1, CarPitch = 2, MusicVolume = 3, CarVolume = 4 };

    void CountMinutes();
    void CheckDateToday(DateTime previous);
    void KillTweens();
    void EasePause(float pauseValue, float duration, bool stopAtEnd, float endValue);
    void EaseResume(float duration);
    Tween GameFactorTween(float endValue, float duration);
    Tween PitchTween(const char* parameter, float endValue, float duration);
    void SetPitches(float value);
    bool IsOnline() const;

    DateTime _currentDateTime;
    DateTime _lastDateTime;
    float _timeScaleInternal = 1.0f;
    float musicFactor = 1.0f;   // slot 3's factor of the configured music volume
    float carFactor = 1.0f;     // slot 4's car volume
};
