/*
 * Builds a car's sound by hanging a set of positional audio sources under the car and filling the
 * vehicle audio component with clips and settings. AddCarAudio adds the component and hands it to
 * SetUpCarAudio, which also serves a component that is already there; CarSizeOf turns a mass into
 * the size that picks the engine loop. Small helpers build one source or one surface entry each,
 * and they get their clips by name through CarAudioClip. CarAudioClipNames lists those names
 * separately, so a clip name changed in a helper has to be changed there too.
 */
#include "content/cars/CarAudio.h"

#include "frame/audio/ManagerAudio.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "vehicle/audio/ZAVVehicleAudio.h"

namespace {
using Tarmic::ZAVVehicleAudio;
using SurfaceType = GroundMaterial::SurfaceType;

// The chase camera sits a few metres behind the car: within this distance the car is heard at full level.
constexpr float kCarSoundMinDistance = 8.0f;
// Both limits are exclusive upper bounds: 1299 kg is small, exactly 1300 kg is medium and exactly
// 1800 kg is large.
constexpr float kLightCarKg = 1300.0f;
constexpr float kHeavyCarKg = 1800.0f;

// Paired by index with kSurfaceTypes, so both arrays must keep the same length and order. The
// spelling matters, capitals included, because each name becomes the end of a clip name, such as
// "skid_Dirt".
const char* const kSurfaces[] = {"Asphalt", "Dirt", "Grass", "Mud", "Rock"};
constexpr SurfaceType kSurfaceTypes[] = {SurfaceType::Asphalt, SurfaceType::Dirt, SurfaceType::Grass, SurfaceType::Mud,
                                         SurfaceType::Rock};

const char* EngineLoop(CarSize size)
{
    switch (size) {
    case CarSize::Small: return "engine_loop_small";
    case CarSize::Medium: return "engine_loop_medium";
    case CarSize::Large: return "engine_loop_large";
    }
    // Reached only when the value is none of the three enumerators, for example after a cast from
    // an integer.
    return "engine_loop_medium";
}

AudioClipPtr Clip(Engine& engine, const std::string& name)
{
    return CarAudioClip(engine, name);
}

// Returns null when there is no audio manager or it has no mixer, so the caller's group may be
// null.
AudioMixerGroupPtr CarGroup()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager && manager->masterAudioMixer ? manager->masterAudioMixer->FindGroup("Master/FX_CAR") : nullptr;
}

// Gives each sound its own child object, so that clip, volume and pitch can differ per source
// while all of them move with the car.
Ref<AudioSource> Source(GameObject& parent, const char* name, const AudioMixerGroupPtr& group)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetOutputAudioMixerGroup(group);
    // A blend of 1 makes the source fully positional, which is what lets minDistance take effect.
    source.SetSpatialBlend(1.0f);
    source.dopplerLevel = 0.0f;
    source.minDistance = kCarSoundMinDistance;
    return source;
}

// Skid and roll clips depend on the surface, while the bump clip is the same for all of them.
ZAVVehicleAudio::WheelsV2 Tyres(Engine& engine, SurfaceType type, const std::string& surface)
{
    ZAVVehicleAudio::WheelsV2 tyres;
    tyres.surfaceType = type;
    tyres.skidingClip = Clip(engine, "skid_" + surface);
    tyres.rollingClip = Clip(engine, "rolling_" + surface);
    tyres.bumpAudioClip = Clip(engine, "wheel_bump");
    return tyres;
}

// Loads four numbered variants, so "impact_soft" gives impact_soft_1 to impact_soft_4. The pitch
// fields keep their defaults, unlike in HardImpacts.
ZAVVehicleAudio::ImpactsV2 Impacts(Engine& engine, SurfaceType type, const char* family)
{
    ZAVVehicleAudio::ImpactsV2 impacts;
    impacts.surfaceType = type;
    for (int i = 1; i <= 4; ++i) impacts.ImpactClips.push_back(Clip(engine, std::string(family) + "_" + std::to_string(i)));
    return impacts;
}

// Against something hard: knocks for the light hits, the crashes (metal, a crunch, debris) for the strong ones,
// at about their own pitch so they cut through the engine.
ZAVVehicleAudio::ImpactsV2 HardImpacts(Engine& engine)
{
    ZAVVehicleAudio::ImpactsV2 impacts;
    impacts.surfaceType = SurfaceType::Hard;
    for (const char* name : {"impact_hard_1", "impact_hard_2", "crash_1", "crash_2", "crash_3"}) {
        impacts.ImpactClips.push_back(Clip(engine, name));
    }
    impacts.minPitch = 0.8f;
    impacts.maxPitch = 1.05f;
    impacts.randomPitch = 0.08f;
    return impacts;
}

// The two drag loops are the same for every surface type; only the scratch clip differs.
ZAVVehicleAudio::DragsV2 Drags(Engine& engine, SurfaceType type, const char* scratch)
{
    ZAVVehicleAudio::DragsV2 drags;
    drags.surfaceType = type;
    drags.hardBodyDragAudioClip = Clip(engine, "drag_hard_loop");
    drags.softBodyDragAudioClip = Clip(engine, "drag_soft_loop");
    drags.scratchAudioClip = Clip(engine, scratch);
    return drags;
}

void SetUpEngine(ZAVVehicleAudio& audio, GameObject& sounds, const AudioMixerGroupPtr& group, CarSize size)
{
    Engine& engine = sounds.engine();
    audio.engine.audioSource = Source(sounds, "Engine", group);
    audio.engine.audioSource->SetClip(Clip(engine, EngineLoop(size)));
    // The loops play at pitch 1 at 3,000 rpm.
    audio.engine.idlePitch = audio.engine.idleRpm / 3000.0f;
    // An idleRpm of 900 would give pitch 0.3 and a maxRpm of 6000 pitch 2. Both are worked out
    // once from the rpm values the component holds now, so a later rpm change needs the pitches
    // set again.
    audio.engine.maxPitch = audio.engine.maxRpm / 3000.0f;
    audio.engineExtras.turboAudioSource = Source(sounds, "Turbo", group);
    audio.engineExtras.turboAudioSource->SetClip(Clip(engine, "turbo_loop"));
    audio.engineExtras.turboDumpClip = Clip(engine, "turbo_dump");
    audio.engineExtras.transmissionAudioSource = Source(sounds, "Transmission", group);
    audio.engineExtras.transmissionAudioSource->SetClip(Clip(engine, "transmission_loop"));
}
}  // namespace

CarSize CarSizeOf(float massKg)
{
    if (massKg < kLightCarKg) return CarSize::Small;
    return massKg < kHeavyCarKg ? CarSize::Medium : CarSize::Large;
}

void AddCarAudio(GameObject& car, CarSize size)
{
    SetUpCarAudio(car.AddComponent<ZAVVehicleAudio>(), car, size);
}

// Meant to run once per component: a second call would create another "Sounds" child and append
// the tyre entries again, whereas the impact and drag lists are replaced.
void SetUpCarAudio(ZAVVehicleAudio& audio, GameObject& car, CarSize size)
{
    Engine& engine = car.engine();
    // Looked up once and shared by all the sources below, so the mixer has to be available before
    // this runs for the routing to take hold.
    const AudioMixerGroupPtr group = CarGroup();
    GameObject& sounds = engine.CreateGameObject("Sounds", car.transform());
    audio.audioClipTemplate = Source(sounds, "OneShotTemplate", group);
    SetUpEngine(audio, sounds, group, size);
    audio.skidWheelAudioSource = Source(sounds, "Skid", group);
    audio.rollingWheelAudioSource = Source(sounds, "Rolling", group);
    // Entry 0 is the asphalt sound for ground of surface type 0, so a selection exists from the first step.
    audio.wheelsV2.push_back(Tyres(engine, SurfaceType::Hard, "Asphalt"));
    // Surface i lands at index i + 1 because of the entry already pushed: Asphalt is at 1, Dirt at
    // 2 and Rock at 5.
    for (std::size_t i = 0; i < std::size(kSurfaces); ++i) audio.wheelsV2.push_back(Tyres(engine, kSurfaceTypes[i], kSurfaces[i]));
    audio.impactsAudioSource = Source(sounds, "Impacts", group);
    audio.impactsV2 = {HardImpacts(engine), Impacts(engine, SurfaceType::Soft, "impact_soft")};
    audio.hardDragAudioSource = Source(sounds, "HardDrag", group);
    audio.softDragAudioSource = Source(sounds, "SoftDrag", group);
    audio.dragsV2 = {Drags(engine, SurfaceType::Hard, "scrape_1"), Drags(engine, SurfaceType::Soft, "scratch_2")};
    audio.wind.windAudioSource = Source(sounds, "Wind", group);
    audio.wind.windAudioSource->SetClip(Clip(engine, "wind_loop"));
    audio.extraAudioSource = Source(sounds, "Extra", group);
}

AudioClipPtr CarAudioClip(Engine& engine, const std::string& name)
{
    return Resources::Of(engine).Load<const AudioClip>(name);
}

std::vector<std::string> CarAudioClipNames()
{
    std::vector<std::string> names{"engine_loop_small", "engine_loop_medium", "engine_loop_large", "turbo_loop",
                                   "turbo_dump", "transmission_loop", "wheel_bump", "drag_hard_loop",
                                   "drag_soft_loop", "scrape_1", "scratch_2", "wind_loop", "exhaust_flame_start",
                                   "exhaust_flame_loop", "exhaust_flame_stop", "exhaust_backfire", "glass_shatter"};
    // Uses the same array as the tyre setup, so a surface added there brings its skid and rolling
    // names along.
    for (const char* surface : kSurfaces) {
        names.push_back(std::string("skid_") + surface);
        names.push_back(std::string("rolling_") + surface);
    }
    for (const char* family : {"impact_hard", "impact_soft"}) {
        for (int i = 1; i <= 4; ++i) names.push_back(std::string(family) + "_" + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) names.push_back("crash_" + std::to_string(i));
    return names;
}
