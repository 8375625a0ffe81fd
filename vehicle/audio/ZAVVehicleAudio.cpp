/*
 * Turns the vehicle's physics state into sound once per physics step. The engine is simulated
 * first, because its gear and rpm drive the turbo and transmission sounds, and the drag, wind and
 * tyre loops follow from the vehicle's own data. Loops are retuned in place through helpers that
 * map a 0 to 1 ratio to pitch and volume. Impacts arrive outside the step through the vehicle's
 * onImpact callback and share one source, while scratches and turbo dumps get short-lived objects
 * of their own.
 */
#include "vehicle/audio/ZAVVehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics_rigidbody.h"
#include "platform/transform.h"
#include "vehicle/audio/EngineSimulation.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

namespace Tarmic {
namespace {
// Degrees per radian over 6, since 1 rpm is 6 degrees per second: 10 rad/s is about 95.5 rpm.
constexpr float kRadiansPerSecondToRpm = 57.29578f / 6.0f;
constexpr float kLiftedThrottle = 0.5f;
constexpr float kLiftRate = -20.0f;          // throttle units per second that count as lifting fast
constexpr float kPressedThrottle = 0.2f;
constexpr float kAudible = 0.01f;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// (value - from) / (to - from), 0 when the two are equal.
float Ratio(float value, float from, float to)
{
    // The equality test avoids a division by zero, and values outside the range saturate at 0 or
    // 1.
    return to == from ? 0.0f : Clamp01((value - from) / (to - from));
}

float MoveToward(float current, float target, float fraction)
{
    return current + (target - current) * Clamp01(fraction);
}

void StartLooping(AudioSource& audio)
{
    audio.loop = true;
    // This runs every step, so a loop that is already playing must not be started again.
    if (!audio.isPlaying() && audio.isActiveAndEnabled()) audio.Play();
}

void ProcessContinuousAudio(AudioSource* audio, float ratio, float minPitch, float maxPitch, float minVolume,
                            float maxVolume, const AudioClipPtr& clip = nullptr)
{
    if (!audio) return;
    ratio = Clamp01(ratio);
    if (clip) audio->SetClip(clip);
    audio->SetPitch(minPitch + ratio * (maxPitch - minPitch));
    audio->SetVolume(minVolume + ratio * (maxVolume - minVolume));
    StartLooping(*audio);
}

// Leaves the volume alone, because the engine smooths its volume separately through ProcessVolume.
void ProcessContinuousAudioPitch(AudioSource* audio, float ratio, float minPitch, float maxPitch)
{
    if (!audio) return;
    audio->SetPitch(minPitch + Clamp01(ratio) * (maxPitch - minPitch));
    StartLooping(*audio);
}

void ProcessVolume(AudioSource* audio, float volume, float changeRateUp, float changeRateDown, float step)
{
    if (!audio) return;
    const float current = audio->volume();
    // Rising and falling volumes have their own rates, so a sound can swell quickly and die away
    // slowly or the reverse.
    const float rate = current < volume ? changeRateUp : changeRateDown;
    audio->SetVolume(current + (volume - current) * std::min(std::max(rate * step, 0.0f), 1.0f));
}

struct SpeedRange {
    float cutoutSpeed, minSpeed, maxSpeed, cutoutPitch, minPitch, maxPitch, minVolume, maxVolume;
};

void ProcessSpeedBasedAudio(AudioSource* audio, float speed, const SpeedRange& range, bool changeAudioClip,
                            const AudioClipPtr& clip)
{
    if (!audio) return;
    if (changeAudioClip && clip) audio->SetClip(clip);
    // The source is stopped here rather than turned down, and StartLooping restarts it once the
    // speed is back above the cutout.
    if (speed < range.cutoutSpeed) {
        if (audio->isPlaying()) audio->Stop();
        return;
    }
    if (speed < range.minSpeed) {
        // Fades in from silence so that pitch and volume meet the next band without a jump. With
        // cutout 0.01, minSpeed 2, minVolume 0.8 and minPitch 0.6, a speed of 1.005 gives r 0.5,
        // volume 0.4 and, from a cutout pitch of 0, pitch 0.3.
        const float r = Ratio(speed, range.cutoutSpeed, range.minSpeed);
        audio->SetPitch(range.cutoutPitch + r * (range.minPitch - range.cutoutPitch));
        audio->SetVolume(r * range.minVolume);
    } else {
        const float r = Ratio(speed, range.minSpeed, range.maxSpeed);
        audio->SetPitch(range.minPitch + r * (range.maxPitch - range.minPitch));
        audio->SetVolume(range.minVolume + r * (range.maxVolume - range.minVolume));
    }
    StartLooping(*audio);
}

void StopIfPlaying(const Ref<AudioSource>& audio)
{
    if (audio && audio->isPlaying()) audio->Stop();
}

Routine DestroyAfter(GameObject& object, float seconds)
{
    co_await WaitForSeconds{seconds};
    object.engine().Destroy(object);
}

// Null is returned only for an empty list. The pointer refers into the list, so it must not be
// kept across a change to that list.
template <class Settings>
const Settings* ForSurface(const std::vector<Settings>& list, const std::shared_ptr<GroundMaterial>& material)
{
    if (list.empty()) return nullptr;
    if (material) {
        for (const Settings& entry : list) {
            if (entry.surfaceType == material->surfaceType) return &entry;
        }
    }
    return &list.front();
}
}  // namespace

::Engine& ZAVVehicleAudio::host() const
{
    return Component::engine();
}

float ZAVVehicleAudio::Now() const
{
    return static_cast<float>(host().time().time());
}

// ---- lifecycle ----

void ZAVVehicleAudio::OnEnable()
{
    ZAV_VehicleControllerCustom* vehicle = GetComponent<ZAV_VehicleControllerCustom>();
    // Lets the component sit on a child object of the vehicle.
    if (!vehicle) vehicle = GetComponentInParent<ZAV_VehicleControllerCustom>();
    m_vehicle = vehicle;
    if (vehicle) {
        vehicle->processContacts = true;
        vehicle->computeExtendedTireData = true;
        if (!impactHooked) {
            // The notification is one callable: the impact sound joins whatever it already does.
            const Ref<ZAVVehicleAudio> self(this);
            // The callback stays installed while this component is disabled, so it checks the
            // active state itself. impactHooked keeps a later enable from wrapping it again, which
            // would play each impact twice.
            vehicle->onImpact = [self, before = std::move(vehicle->onImpact)] {
                if (before) before();
                if (self && self->isActiveAndEnabled()) self->DoImpactAudioV2();
            };
            impactHooked = true;
        }
    }
    // SimulateGear subtracts gears - 2 bands when the wheels outrun the top gear, so a single gear
    // would add a band instead.
    if (engine.gears <= 1) engine.gears = 2;
    m_engineRpmDamp = engine.gearUpRpmRate;
    waitingForCoolDownImpactSound = 0.0f;
    m_wheelsRpm = 0.0f;
}

void ZAVVehicleAudio::OnDisable()
{
    StopLoops();
}

// Covers the looping sources only; impacts and other one-shots already started play out.
void ZAVVehicleAudio::StopLoops()
{
    StopIfPlaying(engine.audioSource);
    StopIfPlaying(engineExtras.turboAudioSource);
    StopIfPlaying(engineExtras.transmissionAudioSource);
    StopIfPlaying(skidWheelAudioSource);
    StopIfPlaying(rollingWheelAudioSource);
    StopIfPlaying(hardDragAudioSource);
    StopIfPlaying(softDragAudioSource);
    StopIfPlaying(wind.windAudioSource);
}

void ZAVVehicleAudio::FixedUpdate()
{
    ZAV_VehicleControllerCustom* vehicle = m_vehicle.get();
    if (!vehicle) return;
    // Returning here also freezes the impact cooldown and the remembered gear and throttle, so the
    // first unpaused step compares with the last one before the pause.
    if (vehicle->paused()) {
        StopLoops();
        return;
    }
    const float step = host().time().deltaTime();
    const float throttle = vehicle->throttleInput;
    DoEngineAudio(step, throttle);
    DoEngineExtraAudio(step, throttle);
    DoBodyDragAudioV2();
    DoWindAudio();
    DoTireAudioV2(step);
    // Stored after all the sounds, because the gear simulation, the shift test and the lift test
    // need the values of the step before.
    m_lastGear = m_gear;
    m_lastThrottleInput = throttle;
    if (waitingForCoolDownImpactSound > 0.0f) waitingForCoolDownImpactSound -= step;
    if (m_audioData.size() != vehicle->wheelData().size()) m_audioData.assign(vehicle->wheelData().size(), {});
}

// ---- engine ----

void ZAVVehicleAudio::DoEngineAudio(float step, float throttle)
{
    float sum = 0.0f;
    int driven = 0;
    for (const VehicleController::WheelData& wd : m_vehicle->wheelData()) {
        if (!wd.wheel || !wd.wheel->drive) continue;
        sum += wd.angularVelocity;
        ++driven;
    }
    // Without a driven wheel there is no speed to simulate from: the loop stops, and the gear and
    // rpm keep their last values.
    if (driven == 0) {
        StopIfPlaying(engine.audioSource);
        return;
    }
    const float targetWheelsRpm = sum / static_cast<float>(driven) * kRadiansPerSecondToRpm;
    // Limits how far the simulated wheel speed may move in one step, so wheelspin or a sudden lock
    // does not make the engine jump. At 400 rpm per second and a 0.02 s step that is 8 rpm.
    const float limit = wheelsRpmChangeRateLimit * step;
    m_wheelsRpm += std::clamp(targetWheelsRpm - m_wheelsRpm, -limit, limit);

    const SimulatedGear simulated = SimulateGear(m_wheelsRpm, m_lastThrottleInput, engine);
    m_gear = simulated.gear;
    // The rate is chosen at the moment of a shift and stays in use until the next one.
    if (m_gear != m_lastGear) m_engineRpmDamp = m_gear > m_lastGear ? engine.gearUpRpmRate : engine.gearDownRpmRate;
    m_engineRpm = MoveToward(m_engineRpm, std::clamp(simulated.targetRpm, 10.0f, engine.maxRpm), m_engineRpmDamp * step);
    // The throttle boost is smoothed apart from m_engineRpm and added only for the sound ratio, so
    // the turbo and turbo dump thresholds see the rpm without it.
    m_engineThrottleRpm = MoveToward(m_engineThrottleRpm, throttle * engine.throttleRpmBoost, m_engineRpmDamp * step);

    AudioSource* source = engine.audioSource.get();
    if (!source) return;
    const float ratio = Ratio(m_engineRpm + m_engineThrottleRpm, engine.idleRpm, engine.maxRpm);
    ProcessContinuousAudioPitch(source, ratio, engine.idlePitch, engine.maxPitch);
    // The throttle boost comes on top of the rpm-based volume, so the target may exceed maxVolume;
    // reverse throttle adds as much as forward.
    const float volume = engine.idleVolume + ratio * (engine.maxVolume - engine.idleVolume) +
                         std::fabs(throttle) * engine.throttleVolumeBoost;
    ProcessVolume(source, volume, engine.volumeChangeRateUp, engine.volumeChangeRateDown, step);
}

void ZAVVehicleAudio::DoEngineExtraAudio(float step, float throttle)
{
    EngineExtras& extras = engineExtras;
    float turbo = Ratio(m_engineRpm, extras.turboMinRpm, extras.turboMaxRpm);
    // A negative throttle clamps to 0, so reversing under power gives no turbo sound when throttle
    // is required.
    if (extras.turboRequiresThrottle) turbo *= Clamp01(throttle);
    m_turboRatio = MoveToward(m_turboRatio, turbo, turboRatioChangeRate * step);
    ProcessContinuousAudio(extras.turboAudioSource.get(), m_turboRatio, extras.turboMinPitch, extras.turboMaxPitch, 0.0f,
                           extras.turboMaxVolume);

    const float now = Now();
    if (extras.turboDumpClip && now - m_lastTurboDumpTime > extras.turboDumpMinInterval && m_engineRpm > extras.turboDumpMinRpm) {
        // Needs both a low throttle and a steep fall. With a 0.02 s step, going from 1 to 0.4 is
        // -30 per second and counts, while 0.6 to 0.3 is -15 and does not.
        const bool liftedFast = throttle < kLiftedThrottle && (throttle - m_lastThrottleInput) / step < kLiftRate;
        // The field holds the last time this block saw the throttle below kPressedThrottle, so the
        // time since then is how long it has been held. It is copied before the update because a
        // lift to 0 overwrites it in this same step, which would make the hold time 0 and suppress
        // the dump.
        const float pressedSince = m_lastThrottlePressedTime;
        if (throttle < kPressedThrottle) m_lastThrottlePressedTime = now;
        // Pulling away from neutral or reverse into first gear is not an upshift.
        const bool upshift = m_gear > m_lastGear && m_lastGear > 0;
        if ((upshift || liftedFast) && now - pressedSince > extras.turboDumpMinThrottleTime) {
            const AudioSource* turboSource = extras.turboAudioSource.get();
            const Vector3 at = turboSource ? turboSource->transform().position() : transform().position();
            PlayOneTime(extras.turboDumpClip, at, extras.turboDumpVolume, 1.0f);
            m_lastTurboDumpTime = now;
        }
    }

    // Uses wheel speed before any gearing, so the whine rises steadily through shifts. With maxRpm
    // 6000, 5 gears and a max ratio of 0.9, the full ratio is reached at 27000 and 13500 gives
    // 0.5.
    const float transmission = std::fabs(m_wheelsRpm * engine.wheelsToEngineRatio) /
                               (engine.maxRpm * static_cast<float>(engine.gears) * extras.transmissionMaxRatio);
    ProcessContinuousAudio(extras.transmissionAudioSource.get(), transmission, extras.transmissionMinPitch,
                           extras.transmissionMaxPitch, extras.transmissionMinVolume, extras.transmissionMaxVolume);
}

// ---- body, wind and tyres ----

void ZAVVehicleAudio::DoBodyDragAudioV2()
{
    // The drag surface is that of the last impact, not the ground under the wheels.
    const DragsV2* settings = ForSurface(dragsV2, m_vehicle->GetLastImpactedGroundMaterial());
    if (!settings) return;
    const float speed = m_vehicle->localDragVelocity().magnitude();
    const bool hard = m_vehicle->isHardDrag();
    const SpeedRange range{dragCutoutSpeed, settings->minSpeed, settings->maxSpeed, 0.0f, settings->minPitch,
                           settings->maxPitch, settings->minVolume, settings->maxVolume};
    // One of the two sources gets the real speed and the other 0, which is below a positive cutout
    // and stops it, so hard and soft drag do not sound together.
    ProcessSpeedBasedAudio(hardDragAudioSource.get(), hard ? speed : 0.0f, range, true, settings->hardBodyDragAudioClip);
    ProcessSpeedBasedAudio(softDragAudioSource.get(), hard ? 0.0f : speed, range, true, settings->softBodyDragAudioClip);
    if (!settings->scratchAudioClip || speed <= settings->scratchMinSpeed || !hard) return;
    const float now = Now();
    // The draw is made each step that gets this far, so a threshold of 0.02 lets about one step in
    // fifty through, and the interval then spaces the scratches out.
    if (host().random().value() >= settings->scratchRandomThreshold || now - m_lastScratchTime <= settings->scratchMinInterval)
        return;
    const Vector3 at = transform().TransformPoint(m_vehicle->localDragPosition());
    const float volume = host().random().Range(settings->scratchMinVolume, settings->scratchMaxVolume);
    const float pitch = host().random().Range(settings->scratchMinPitch, settings->scratchMaxPitch);
    PlayOneTime(settings->scratchAudioClip, at, volume, pitch);
    m_lastScratchTime = now;
}

void ZAVVehicleAudio::DoWindAudio()
{
    const Rigidbody* body = m_vehicle->cachedRigidbody();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    ProcessContinuousAudio(wind.windAudioSource.get(), Ratio(speed, wind.minSpeed, wind.maxSpeed), wind.minPitch,
                           wind.maxPitch, 0.0f, wind.maxVolume);
}

void ZAVVehicleAudio::DoTireAudioV2(float step)
{
    SurfaceType surface = SurfaceType::Hard;
    float skid = 0.0f;
    float rolling = 0.0f;
    int grounded = 0;
    for (const VehicleController::WheelData& wd : m_vehicle->wheelData()) {
        if (wd.groundMaterial) surface = wd.groundMaterial->surfaceType;   // else the previous wheel's
        for (std::size_t i = 0; i < wheelsV2.size(); ++i) {
            // The last matching entry wins. Without a match the index keeps its earlier value,
            // even one from a previous step.
            if (wheelsV2[i].surfaceType == surface) selectedWheelAudioConfig = static_cast<int>(i);
        }
        if (selectedWheelAudioConfig < 0) continue;
        const WheelsV2& settings = wheelsV2[static_cast<std::size_t>(selectedWheelAudioConfig)];
        // Summed over the wheels, not averaged: with limits 2 and 7, four wheels slipping at 4.5
        // add 0.5 each and give 2.
        skid += Ratio(wd.combinedTireSlip, settings.skidMinSlip, settings.skidMaxSlip);
        if (!wd.grounded) continue;
        // Adding the slip makes a wheel that spins on the spot count as rolling.
        rolling += std::fabs(wd.velocity.magnitude()) + std::fabs(wd.tireSlip.x);
        ++grounded;
    }
    if (selectedWheelAudioConfig < 0) return;
    // Both tyre sources are tuned from the selection the last wheel left behind, although each
    // wheel's skid was measured with its own.
    const WheelsV2& settings = wheelsV2[static_cast<std::size_t>(selectedWheelAudioConfig)];
    m_skidRatio = MoveToward(m_skidRatio, skid, skidRatioChangeRate * step);
    // The smoothed sum may stay above 1, and it is capped only for playback, so after a heavy
    // slide the skid holds full volume until the sum has dropped below 1.
    ProcessContinuousAudio(skidWheelAudioSource.get(), std::min(m_skidRatio, 1.0f), settings.skidMinPitch,
                           settings.skidMaxPitch, 0.0f, settings.skidMaxVolume, settings.skidingClip);
    // With one grounded wheel the sum is already the mean, and with none it is 0, so the division
    // is skipped.
    const float rollingSpeed = grounded >= 2 ? rolling / static_cast<float>(grounded) : rolling;
    m_offroadSpeed = MoveToward(m_offroadSpeed, rollingSpeed, offroadSpeedChangeRate * step);
    const SpeedRange range{offroadCutoutSpeed, settings.rollingMinSpeed, settings.rollingMaxSpeed, 0.0f,
                           settings.rollingMinPitch, settings.rollingMaxPitch, settings.rollingMinVolume,
                           settings.rollingMaxVolume};
    ProcessSpeedBasedAudio(rollingWheelAudioSource.get(), m_offroadSpeed, range, true, settings.rollingClip);
}

// ---- one-shots ----

void ZAVVehicleAudio::DoImpactAudioV2()
{
    ZAV_VehicleControllerCustom* vehicle = m_vehicle.get();
    if (!vehicle) return;
    lastImpactedGroundMaterial = vehicle->GetLastImpactedGroundMaterial();
    const ImpactsV2* settings = ForSurface(impactsV2, lastImpactedGroundMaterial);
    if (!settings || settings->ImpactClips.empty()) return;
    const float speed = vehicle->localImpactVelocity().magnitude();
    // Written as a negation so that a NaN speed is rejected too.
    if (!(speed > settings->minSpeed)) return;
    const float a = Ratio(speed, settings->minSpeed, settings->maxSpeed);
    const float b = Ratio(vehicle->impactForce().magnitude(), settings->minImpactForce, settings->maxImpactForce);
    const int count = static_cast<int>(settings->ImpactClips.size());
    // Force picks the clip, while speed sets volume and pitch. With four clips and limits 10 and
    // 1000, a force of 505 gives b 0.5 and index 2; b at 1 would give index 4, so it is capped at
    // 3.
    const AudioClipPtr& clip = settings->ImpactClips[static_cast<std::size_t>(std::min(static_cast<int>(b * count), count - 1))];
    if (!clip) return;
    const float volume = settings->minVolume + a * (settings->maxVolume - settings->minVolume) +
                         host().random().Range(-settings->randomVolume, settings->randomVolume);
    const float pitch = settings->minPitch + a * (settings->maxPitch - settings->minPitch) +
                        host().random().Range(-settings->randomPitch, settings->randomPitch);
    PlayImpactFX(clip, volume, pitch);
}

void ZAVVehicleAudio::PlayImpactFX(const AudioClipPtr& clip, float volume, float pitch)
{
    AudioSource* source = impactsAudioSource.get();
    // The cooldown limits a burst of contacts to one sound; it runs down in FixedUpdate.
    if (volume < kAudible || pitch < kAudible || !clip || !source || waitingForCoolDownImpactSound > 0.0f) return;
    if (!source->isActiveAndEnabled()) return;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->dopplerLevel = 0.0f;
    source->PlayOneShot(clip);
    // Started only after a sound has really played, so a rejected impact does not prolong the
    // silence.
    waitingForCoolDownImpactSound = coolDownImpactSoundTime;
}

void ZAVVehicleAudio::PlayOneTime(const AudioClipPtr& clip, Vector3 position, float volume, float pitch)
{
    // The pitch test also protects the division that sets the object's lifetime below.
    if (volume < kAudible || pitch < kAudible || !clip) return;
    const AudioSource* pattern = audioClipTemplate.get();
    // The new object joins the template's parent; a template at the scene root has none, and then
    // this component's transform is used.
    Transform* parent = pattern ? pattern->transform().parent() : &transform();
    GameObject& object = host().CreateGameObject(pattern ? pattern->gameObject().name() + "(Clone)" : "One shot audio",
                                                   parent ? *parent : transform());
    // Placed after parenting, so the world position holds whatever the parent's own placement.
    object.transform().SetPositionAndRotation(position, Quaternion{});
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    if (pattern) {
        source.SetOutputAudioMixerGroup(pattern->outputAudioMixerGroup());
        source.minDistance = pattern->minDistance;
        source.maxDistance = pattern->maxDistance;
        source.mute = pattern->mute;
    }
    source.SetSpatialBlend(1.0f);
    if (source.isActiveAndEnabled()) {
        source.SetClip(clip);
        source.SetVolume(volume);
        source.SetPitch(pitch);
        source.dopplerLevel = 0.0f;
        source.Play();
    }
    // Pitch changes playing time: a 2 s clip at pitch 0.5 needs 4 s before its object may go.
    source.StartRoutine(DestroyAfter(object, clip->length() / pitch));
}

void ZAVVehicleAudio::ProcessWheelBumpAudioV2(float suspensionForceDelta, Vector3 position)
{
    // Until a wheel has matched a surface entry there are no settings to read, and -1 must not be
    // used as an index.
    if (selectedWheelAudioConfig < 0) return;
    const WheelsV2& settings = wheelsV2[static_cast<std::size_t>(selectedWheelAudioConfig)];
    // With the default settings, a jump of 10000 N lies halfway between 2000 and 18000 and gives
    // volume 0.4.
    const float volume = settings.bumpMinVolume +
                         Ratio(suspensionForceDelta, settings.bumpMinForceDelta, settings.bumpMaxForceDelta) *
                             (settings.bumpMaxVolume - settings.bumpMinVolume);
    PlayOneTime(settings.bumpAudioClip, position, volume, 1.0f);
}

}  // namespace Tarmic
