/*
 * Drives the engine's time scale as game factor times ads factor, and turns internet time into
 * elapsed-second and day events. PauseTime and ResumeTime first set a routine state and kill the
 * running tweens, then either apply the end values at once or ease to them, in which case the
 * completed game-factor tween sets the final state. Update raises one second per tick while
 * online, whereas ApplyElapsedTime raises a whole gap at once. Audio steps are skipped while there
 * is no audio manager.
 */
#include "frame/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "frame/InternetTimeUtility.h"
#include "frame/LocalizationManager.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/audio_mixer.h"
#include "platform/audio_tweens.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace {
constexpr float kMinuteSeconds = 60.0f;
constexpr float kMaxMinuteStep = 0.1f;     // a long frame (loading, back from the background) counts at most this
constexpr float kPausedPitch = 0.05f;
constexpr float kPausedVolumeFactor = 0.1f;
constexpr float kStopAtEndSeconds = 5.0f;
constexpr const char* kPitchMusic = "Pitch_MUSIC";
constexpr const char* kPitchCar = "Pitch_FX_CAR";

// The audio manager, while there is one; until then the clock moves only the time scale.
ManagerAudio* AudioManager()
{
    return ZAVAudioProxy::Manager();
}

AudioMixer* Mixer()
{
    ManagerAudio* audio = AudioManager();
    return audio ? audio->masterAudioMixer.get() : nullptr;
}

void PlayUISound(UI_SOUND_TYPE sound)
{
    ManagerAudio* audio = AudioManager();
    if (UI_AudioController* ui = audio ? audio->ui_AudioControllerManager.get() : nullptr) ui->PlayUISoundEffect(sound, false);
}
}  // namespace

// ---- time scale ----

void TimeManager::SetTimeScaleInternal(float value)
{
    _timeScaleInternal = value;
    // The ads factor goes into the engine's value only: with a game factor of 1 and an ads factor
    // of 0 the engine stands still while _timeScaleInternal stays 1, ready for the ads factor to
    // return.
    engine().time().SetTimeScale(_timeScaleAds * value);
}

// The clock's answer leaves the ads factor out; the engine's own scale, used without a clock, is
// whatever was last set there.
float TimeManager::TimeScale()
{
    if (TimeManager* clock = instance()) return clock->_timeScaleInternal;
    Engine* engine = GameHost::TryEngine();
    return engine ? engine->time().timeScale() : 1.0f;
}

void TimeManager::UpdateTimeScale()
{
    engine().time().SetTimeScale(_timeScaleInternal * _timeScaleAds);
}

void TimeManager::SetAdTimeScale(float value)
{
    _timeScaleAds = value;
    engine().time().SetTimeScale(_timeScaleInternal * value);
}

bool TimeManager::isInternetAvailable() const
{
    const InternetTimeUtility* utility = internetTimeUtiliy.get();
    return utility && utility->currentInternetState;
}

bool TimeManager::IsOnline() const
{
    return isInternetAvailable();
}

// ---- pause and bullet time ----

void TimeManager::KillTweens()
{
    for (Tween& tween : currentTweens) {
        // The callers have already set pauseState, so this relies on a killed tween not running
        // its completion, which would overwrite that state.
        if (tween.IsActive()) tween.Kill(false);
        tween = {};
    }
}

void TimeManager::SetPitches(float value)
{
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->SetFloat(kPitchMusic, value);
    mixer->SetFloat(kPitchCar, value);
}

Tween TimeManager::GameFactorTween(float endValue, float duration)
{
    // A tween may outlive the clock, so its callbacks hold a Ref and test it at each use instead
    // of capturing this.
    const Ref<TimeManager> self(this);
    auto getter = [self] { return self ? self->_timeScaleInternal : 1.0f; };
    auto setter = [self](float value) {
        if (self) self->SetTimeScaleInternal(value);
    };
    // Unscaled updates are essential: on scaled time a tween towards 0 would slow itself down, and
    // one starting from 0 would never move.
    return Tweens(engine()).To(getter, setter, endValue, duration).SetTarget(*this).SetUpdate(true);
}

Tween TimeManager::PitchTween(const char* parameter, float endValue, float duration)
{
    AudioMixer* mixer = Mixer();
    // The callers chain SetEase and Play onto the result, so an empty Tween has to accept those
    // calls.
    if (!mixer) return {};
    return DOSetFloat(*mixer, parameter, endValue, duration).SetUpdate(true);
}

void TimeManager::PauseTime(float pauseValue, bool interpolate, float interpolationTime, bool stopAtEnd,
                            float endValue, bool forced)
{
    // A clock starts with pauseState paused, so an unforced pause does nothing until that state
    // has changed, as ResumeTime changes it.
    if (!forced && IsPaused()) return;
    pauseState = PauseState::pause_routine;
    KillTweens();
    if (interpolate) {
        // An interpolation time of 0 selects the clock's own animationTimeIn, 5 seconds by
        // default.
        EasePause(pauseValue, interpolationTime != 0.0f ? interpolationTime : animationTimeIn, stopAtEnd, endValue);
        return;
    }
    // The immediate path ignores stopAtEnd and endValue. It also puts the pitches back to 1, since
    // a tween killed above may have left them part-way.
    SetTimeScaleInternal(pauseValue);
    SetPitches(1.0f);
    if (ManagerAudio* audio = AudioManager()) {
        // A configured music volume of 0.8 becomes 0.08.
        audio->SetMusicVolume(audio->volumeConfiguration->Music_Volume * kPausedVolumeFactor);
        audio->SetCarFxVolume(audio->volumeConfiguration->Player_Car_FX_Volume * kPausedVolumeFactor, false);
    }
    pauseState = PauseState::paused;
}

// Slot 3 sets the car volume to its factor of the configured level and slot 4 then sets it to its own factor,
// in that order every step, so an eased pause ends with the car at 0.1 whatever its configured level, while
// an immediate pause leaves it at a tenth of that level.
void TimeManager::EasePause(float pauseValue, float duration, bool stopAtEnd, float endValue)
{
    const Ref<TimeManager> self(this);
    currentTweens[GameFactor] = GameFactorTween(pauseValue, duration).SetEase(timeScaleAnimationIn).OnComplete(
        [self, duration, stopAtEnd, endValue] {
            if (!self) return;
            TimeManager& clock = *self.get();
            // With stopAtEnd a second leg follows and the state stays pause_routine until it ends.
            // For pauseValue 0.2, duration 2 and endValue 0, the factor reaches 0.2 after 2
            // seconds and 0 after 7.
            if (!(stopAtEnd && duration > 0.0f)) {
                clock.currentTweens[GameFactor] = {};
                clock.pauseState = PauseState::paused;
                return;
            }
            // The second leg takes over the same slot, so the KillTweens of a later resume stops
            // it too.
            clock.currentTweens[GameFactor] =
                clock.GameFactorTween(endValue, kStopAtEndSeconds).SetEase(clock.timeScaleAnimationIn).OnComplete([self] {
                    if (!self) return;
                    self->currentTweens[GameFactor] = {};
                    self->pauseState = PauseState::paused;
                });
            clock.currentTweens[GameFactor].Play();
        });
    currentTweens[GameFactor].Play();
    PlayUISound(UI_SOUND_TYPE::SFX_BulletTime_In);
    currentTweens[MusicPitch] = PitchTween(kPitchMusic, kPausedPitch, duration).SetEase(timeScaleAnimationIn);
    currentTweens[CarPitch] = PitchTween(kPitchCar, kPausedPitch, duration).SetEase(timeScaleAnimationIn);
    currentTweens[MusicPitch].Play();
    currentTweens[CarPitch].Play();
    if (!AudioManager()) return;

    // Both factors restart at 1, so a forced pause during another one fades from the full level
    // again, not from where the last fade stood.
    musicFactor = 1.0f;
    carFactor = 1.0f;
    auto musicGetter = [self] { return self ? self->musicFactor : 0.0f; };
    auto musicSetter = [self](float value) {
        if (self) self->musicFactor = value;
    };
    // Volumes fade over twice the duration: with 5 seconds they need 10, so without stopAtEnd the
    // state already reads paused while they still fall.
    currentTweens[MusicVolume] = Tweens(engine())
                                     .To(musicGetter, musicSetter, kPausedVolumeFactor, 2.0f * duration)
                                     .SetTarget(*this)
                                     .SetUpdate(true)
                                     .SetEase(timeScaleAnimationIn)
                                     .OnUpdate([self] {
                                         // Looked up at each step, because the audio manager may
                                         // go away during the fade.
                                         ManagerAudio* audio = AudioManager();
                                         if (!self || !audio) return;
                                         const VolumeConfiguration& configured = *audio->volumeConfiguration;
                                         audio->SetMusicVolume(self->musicFactor * configured.Music_Volume);
                                         audio->SetCarFxVolume(self->musicFactor * configured.Player_Car_FX_Volume, false);
                                     });
    auto carGetter = [self] { return self ? self->carFactor : 0.0f; };
    auto carSetter = [self](float value) {
        if (self) self->carFactor = value;
    };
    currentTweens[CarVolume] = Tweens(engine())
                                   .To(carGetter, carSetter, kPausedVolumeFactor, 2.0f * duration)
                                   .SetTarget(*this)
                                   .SetUpdate(true)
                                   .SetEase(timeScaleAnimationIn)
                                   .OnUpdate([self] {
                                       ManagerAudio* audio = AudioManager();
                                       if (self && audio) audio->SetCarFxVolume(self->carFactor, false);
                                   });
    currentTweens[MusicVolume].Play();
    currentTweens[CarVolume].Play();
}

void TimeManager::ResumeTime(bool interpolate, float interpolationTime, bool forced)
{
    // An eased resume under way counts as resumed, so an unforced call leaves it running; a forced
    // one starts again from the current factor.
    if (!forced && (pauseState == PauseState::resumed || pauseState == PauseState::resumed_routine)) return;
    pauseState = PauseState::resumed_routine;
    KillTweens();
    if (interpolate) {
        EaseResume(interpolationTime != 0.0f ? interpolationTime : animationTimeOut);
        return;
    }
    SetTimeScaleInternal(1.0f);
    SetPitches(1.0f);
    if (ManagerAudio* audio = AudioManager()) audio->RefreshVolume();
    pauseState = PauseState::resumed;
}

void TimeManager::EaseResume(float duration)
{
    const Ref<TimeManager> self(this);
    currentTweens[GameFactor] = GameFactorTween(1.0f, duration).SetEase(timeScaleAnimationOut).OnComplete([self] {
        if (!self) return;
        self->currentTweens[GameFactor] = {};
        self->pauseState = PauseState::resumed;
    });
    currentTweens[GameFactor].Play();
    PlayUISound(UI_SOUND_TYPE::SFX_BulletTime_Out);
    currentTweens[MusicPitch] = PitchTween(kPitchMusic, 1.0f, duration);
    currentTweens[CarPitch] = PitchTween(kPitchCar, 1.0f, duration);
    currentTweens[MusicPitch].Play();
    currentTweens[CarPitch].Play();
    // Volumes return in one call at the start instead of being eased. KillTweens has to come
    // before this, or a running fade would lower them again at its next step.
    if (ManagerAudio* audio = AudioManager()) audio->RefreshVolume();
}

// ---- frame, internet time and application pause ----

void TimeManager::Awake()
{
    // A utility that is already assigned is kept; the component on the same object is only the
    // fallback.
    if (!internetTimeUtiliy) internetTimeUtiliy = GetComponent<InternetTimeUtility>();
}

void TimeManager::OnEnable()
{
    // Removing before adding leaves one handler per event however often the object is enabled.
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &TimeManager::ApplyElapsedTime);
    InternetTimeUtility::InternetTimeIsReady.Add(this, &TimeManager::ApplyElapsedTime);
    InternetTimeUtility::InternetAvailable.Remove(this, &TimeManager::InternetStateChanged);
    InternetTimeUtility::InternetAvailable.Add(this, &TimeManager::InternetStateChanged);
}

void TimeManager::OnDisable()
{
    InternetTimeUtility::InternetTimeIsReady.Remove(this, &TimeManager::ApplyElapsedTime);
    InternetTimeUtility::InternetAvailable.Remove(this, &TimeManager::InternetStateChanged);
}

void TimeManager::Start()
{
    _hasStarted = true;
}

void TimeManager::CountMinutes()
{
    // The first frame after an application pause may carry the whole absence in its delta, so it
    // is dropped entirely.
    if (discardPausedDeltaTime) {
        discardPausedDeltaTime = false;
        return;
    }
    ticks_seconds += std::clamp(engine().time().unscaledDeltaTime(), 0.0f, kMaxMinuteStep);
    if (ticks_seconds < kMinuteSeconds) return;
    // Subtracting instead of zeroing keeps the remainder: 60.04 leaves 0.04. As a step adds at
    // most 0.1, one call never completes two minutes.
    ticks_seconds -= kMinuteSeconds;
    // Raised before the increment, so the first full minute reports 0.
    OnNewMintue.Raise(mintues);
    ++mintues;
}

void TimeManager::Update()
{
    CountMinutes();
    if (paused || !IsOnline()) return;
    const float now = static_cast<float>(engine().time().unscaledTime());
    if (now <= timeToDoNextUpdate) return;
    // The next tick is planned from now, not from the due time: a frame at 10.3 for a tick due at
    // 10.0 plans 11.3, and the missed 0.3 is not caught up here.
    timeToDoNextUpdate = now + UPDATE_TIME_FREQ;
    OnElapsedTime.Raise(1.0f);
    // Moves by the same second that was just raised, so the next ApplyElapsedTime counts only what
    // the ticks have not reported yet.
    _lastDateTime = _lastDateTime.AddSeconds(1.0);
    Save();
}

void TimeManager::Init()
{
    ApplyElapsedTime();
}

void TimeManager::ApplyElapsedTime()
{
    const InternetTimeUtility* utility = internetTimeUtiliy.get();
    _currentDateTime = utility ? utility->GetTimeFromInternetPlusLocalTimenZone() : DateTime::MinValue();
    // The debug case replaces both times: from 22:30:00 to 23:59:50 yesterday, which raises 5390
    // seconds below.
    if (debugNewDay) {
        const DateTime yesterday = DateTime::Today().AddDays(-1.0);
        _lastDateTime = yesterday.Add(TimeSpan(22, 30, 0));
        _currentDateTime = yesterday.Add(TimeSpan(23, 59, 50));
    }
    const DateTime previous = _lastDateTime;
    // MinValue means no earlier time is known; without this test the first call would report all
    // the time since year 1.
    if (previous != DateTime::MinValue()) {
        // Whole seconds only, rounded down: a gap of 90.7 raises 90.
        OnElapsedTime.Raise(static_cast<float>(std::floor((_currentDateTime - previous).TotalSeconds())));
    }
    CheckDateToday(previous);
    _lastDateTime = _currentDateTime;
    if (!IsOnline()) InternetStateChanged(false);
}

void TimeManager::CheckDateToday(DateTime previous)
{
    if (previous.Year() < 2) return;
    if (previous.Day() != _currentDateTime.Day() && (_currentDateTime > previous || debugNewDay)) Save();
    // A new day here means 24 full hours since the previous time, not a passed midnight: 22:00 to
    // 08:00 the next morning saves above but raises nothing.
    if (_currentDateTime - previous >= TimeSpan::FromHours(24.0)) OnNewDay.Raise();
}

void TimeManager::InternetStateChanged(bool state)
{
    // Until a time has been applied, changes of the connection are not passed on to listeners.
    if (_currentDateTime == DateTime::MinValue()) return;
    OnInternetStateChanged.Raise(state);
}

void TimeManager::OnApplicationPause(bool pause)
{
    // Set before the _hasStarted test, so a pause that comes before Start also has its long frame
    // dropped from the minute count.
    if (pause) discardPausedDeltaTime = true;
    if (!_hasStarted) return;
    paused = pause;
    const InternetTimeUtility* utility = internetTimeUtiliy.get();
    if (!IsOnline() || !utility || !utility->HasTimeFromInternet()) return;
    if (!pause) {
        // ApplyElapsedTime measures from _lastDateTime and then overwrites it, so anything Load
        // restores there has to be in place first.
        Load();
        ApplyElapsedTime();
    }
    Save();
}

// ---- countdown text ----

namespace {
std::string Translated(const std::string& key)
{
    // Without a localisation manager the key itself serves as the format text.
    const LocalizationManager* localisation = LocalizationManager::instance();
    return localisation ? localisation->GetLocalizedText(key) : key;
}
}  // namespace

std::optional<TimeSpan> TimeManager::TimeLeftToday()
{
    const TimeManager* clock = instance();
    const InternetTimeUtility* internet = clock ? clock->internetTimeUtiliy.get() : nullptr;
    if (!internet) return std::nullopt;
    // At 21:30 this gives 2 hours 30 minutes; at midnight exactly it gives the full 24 hours, so
    // the result does not reach zero.
    return TimeSpan(kTicksPerDay - internet->GetTimeFromInternetPlusLocalTimenZone().TimeOfDay().Ticks());
}

std::string TimeManager::GetFormattedCountdownTime(TimeSpan timeSpan, bool checkInternet)
{
    const TimeSpan span = timeSpan.Duration();
    const TimeManager* clock = instance();
    const bool hidden = checkInternet && !(clock && clock->isInternetAvailable());
    const CultureInfo culture = CultureInfo::Invariant();
    // Hiding replaces the numbers only; the layout below still follows the real span.
    const auto part = [hidden](int value) { return hidden ? FormatArg("--") : FormatArg(value); };
    // From one day up minutes and seconds are left out: 25 hours 10 minutes shows 1 day and 1
    // hour.
    if (span >= TimeSpan::FromDays(1.0)) {
        return " " + FormatComposite(culture, Translated("str_timer_days_hours"), part(span.Days()),
                                     part(span.Hours()));
    }
    return " " + FormatComposite(culture, Translated("str_timer_hours_minutes_seconds"), part(span.Hours()),
                                 part(span.Minutes()), part(span.Seconds()));
}
