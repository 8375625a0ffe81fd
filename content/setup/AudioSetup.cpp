/*
 * Assembles the game's audio objects: the mixer, the manager with its controllers and source
 * pools, and the tables that tie sound types to clips. AddManagerAudio builds the mixer first,
 * because each pool is routed to one of its groups. Music and gameplay effects travel by pack
 * instead: RegisterAudioPackClips loads the music files into the resource table, and
 * AudioSetupBuildPack later copies them into the bundle beside the gameplay controller's builder.
 * That builder reaches the mixer through ZAVAudioProxy, so the manager has to be available by then
 * for its sources to be routed.
 */
#include "content/setup/AudioSetup.h"

#include "content/cars/CarAudio.h"
#include "frame/audio/Ambient_AudioController.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/Music_AudioController.h"
#include "frame/audio/PlayerFX_AudioController.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/GameHost.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/asset_packs.h"
#include "platform/audio.h"
#include "platform/audio_files.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/engine.h"
#include "platform/resources.h"

namespace {
// As a linear gain this is about 0.45 (10 to the power of -7/20).
constexpr float kAuthoredDecibels = -7.0f;
// The master bus sits this far down so that the car's loops summed at full throttle keep their peaks below the
// output's limiter.
constexpr float kMasterHeadroomDecibels = -4.0f;
constexpr int kUiSources = 8;
constexpr int kMusicSources = 2;
constexpr int kAmbientSources = 2;
constexpr int kPlayerCarSources = 4;
constexpr int kGameplaySources = 16;
constexpr float kMusicFadeSeconds = 2.0f;   // the gap between two tracks

// One mixer group under the master, with the names under which its parameters are exposed. Code
// that sets a volume or a pitch has to use exactly these strings.
struct Channel {
    const char* group;
    const char* volume;
    const char* pitch;   // or null
};
// Six volumes, two pitches and Vol_Master make up the exposed parameters. The group names are
// repeated as literals where Group is called, so a rename has to be made in both places.
constexpr Channel kChannels[] = {
    {"MUSIC", "Vol_MUSIC", "Pitch_MUSIC"}, {"FX_UI", "Vol_FX_UI", nullptr},
    {"FX_AMBIENT", "Vol_FX_AMBIENT", nullptr}, {"FX_GAMEPLAY", "Vol_FX_GAMEPLAY", nullptr},
    {"FX_TRAFFICCAR", "Vol_FX_TRAFFICCAR", nullptr}, {"FX_CAR", "Vol_FX_CAR", "Pitch_FX_CAR"},
};

const char* const kAmbientMenu[] = {"ambient_menu"};
const char* const kAmbientGameplay[] = {"ambient_gameplay_1", "ambient_gameplay_2", "ambient_gameplay_3"};
const char* const kAmbientExample[] = {"ambient_example1"};
// The bare names are the ones used inside the bundle; in the resource table the same clips have
// the pack's name and a slash in front.
const char* const kMusicMenu = "music_menu";
const char* const kMusicGameplay = "music_gameplay";
constexpr int kGameplayVariants = 3;

// The result can be null, which AudioSetupBuildPack tests for; the sound tables store whatever
// comes back.
AudioClipPtr Clip(Engine& engine, const std::string& name)
{
    return Resources::Of(engine).Load<const AudioClip>(name);
}

// A pool of sources, each on its own child object so a world sound can be moved to where it plays.
std::vector<Ref<AudioSource>> Pool(GameObject& owner, int count, const AudioMixerGroupPtr& group, float spatialBlend)
{
    std::vector<Ref<AudioSource>> pool;
    for (int i = 0; i < count; ++i) {
        GameObject& child = owner.engine().CreateGameObject("Source_" + std::to_string(i), owner.transform());
        AudioSource& source = child.AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.SetOutputAudioMixerGroup(group);
        // 0 plays the source flat, without a position; 1 makes it fully positional.
        source.SetSpatialBlend(spatialBlend);
        // Without this, the speed between source and listener would bend the pitch of positional
        // sounds.
        source.dopplerLevel = 0.0f;
        pool.emplace_back(source);
    }
    return pool;
}

// Puts the controller on a named child of the parent and its sources one level below that. The
// pool is flat unless a blend is passed.
template <class Controller>
Controller& AddController(GameObject& parent, const char* name, int sources, const AudioMixerGroupPtr& group,
                          float spatialBlend = 0.0f)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Controller& controller = object.AddComponent<Controller>();
    controller.AudioPlayers = Pool(object, sources, group, spatialBlend);
    return controller;
}

// The path starts at the master group, as in "Master/FX_UI", so the group must already have been
// added by BuildMasterMixer.
AudioMixerGroupPtr Group(const std::shared_ptr<AudioMixer>& mixer, const char* name)
{
    return mixer->FindGroup(std::string("Master/") + name);
}

void FillInterface(UI_AudioController& ui)
{
    // The enum's names double as clip names, so a new sound type needs a clip of exactly that name
    // and no change here.
    for (const auto& [type, name] : EnumNames<UI_SOUND_TYPE>::kNames) {
        if (type == UI_SOUND_TYPE::none) continue;
        ui.soundsArray.push_back({type, Clip(ui.engine(), std::string(name))});
    }
}

template <std::size_t N>
Ambient_Data Ambience(Engine& engine, AMBIENT_ZONE zone, const char* const (&names)[N])
{
    Ambient_Data data{zone, {}};
    for (const char* name : names) data.clips.push_back(Clip(engine, name));
    return data;
}

// Holds only the clip's name and its pack, not the clip itself, so the manager can be set up
// before the pack is loaded.
Music_Data Music(MUSIC_ZONE zone, const char* clip)
{
    BundleObject object;
    object.name = clip;
    object.bundleName = kAudioAssetsPack;
    return {zone, 0.8f, {object}};
}

bool PlaysOneAtATime(GAMEPLAY_FX_SOUND_TYPE type)
{
    return type == GAMEPLAY_FX_SOUND_TYPE::GameplayFX_CIG_collected || type == GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Flash;
}

// A type named "X" gives "X_1", "X_2" and "X_3"; the numbering starts at 1.
std::vector<std::string> GameplayClipNames(std::string_view type)
{
    std::vector<std::string> names;
    for (int i = 1; i <= kGameplayVariants; ++i) names.push_back(std::string(type) + "_" + std::to_string(i));
    return names;
}
}  // namespace

std::shared_ptr<AudioMixer> BuildMasterMixer(Engine& engine)
{
    // A mixer of the engine's audio, whose transitions and tweens move with its frames; one made alone when the
    // engine has no audio.
    AudioSystem* audio = Audio(engine);
    std::shared_ptr<AudioMixer> mixer = audio ? audio->CreateMixer("MasterMixer") : AudioMixer::Create("MasterMixer");
    AudioMixerGroupPtr master = mixer->masterGroup();
    mixer->ExposeParameter("Vol_Master", *master, MixerProperty::Volume);
    AudioMixerSnapshot& snapshot = *mixer->FindSnapshot("Snapshot");
    // Levels add up along the bus: a channel at its authored -7 dB leaves the master at -11 dB,
    // and one raised to 0 dB leaves it at -4 dB.
    snapshot.SetValue(*master, MixerProperty::Volume, kMasterHeadroomDecibels);
    for (const Channel& channel : kChannels) {
        AudioMixerGroupPtr group = mixer->AddGroup(channel.group, *master);
        snapshot.SetValue(*group, MixerProperty::Volume, kAuthoredDecibels);
        mixer->ExposeParameter(channel.volume, *group, MixerProperty::Volume);
        if (channel.pitch) mixer->ExposeParameter(channel.pitch, *group, MixerProperty::Pitch);
    }
    // The levels above were written into the snapshot, so it is applied once all of them are in,
    // and with no fade, so that they hold from the start.
    snapshot.TransitionTo(0.0f);
    return mixer;
}

void AddManagerAudio(GameObject& object)
{
    Engine& engine = object.engine();
    ManagerAudio& manager = object.AddComponent<ManagerAudio>();
    manager.masterAudioMixer = BuildMasterMixer(engine);
    const std::shared_ptr<AudioMixer>& mixer = manager.masterAudioMixer;

    auto& ui = AddController<UI_AudioController>(object, "UI_AudioController", kUiSources, Group(mixer, "FX_UI"));
    FillInterface(ui);
    auto& music = AddController<Music_AudioController>(object, "Music_AudioController", kMusicSources, Group(mixer, "MUSIC"));
    music.fadeTime = kMusicFadeSeconds;
    music.musicZoneArray = {Music(MUSIC_ZONE::Menu, kMusicMenu), Music(MUSIC_ZONE::Gameplay, kMusicGameplay)};
    auto& ambient =
        AddController<Ambient_AudioController>(object, "Ambient_AudioController", kAmbientSources, Group(mixer, "FX_AMBIENT"));
    ambient.ambientZoneArray = {Ambience(engine, AMBIENT_ZONE::Menu, kAmbientMenu),
                                Ambience(engine, AMBIENT_ZONE::Gameplay, kAmbientGameplay),
                                Ambience(engine, AMBIENT_ZONE::Example1, kAmbientExample)};
    auto& player =
        AddController<PlayerFX_AudioController>(object, "PlayerFX_AudioController", kPlayerCarSources, Group(mixer, "FX_CAR"));

    manager.ui_AudioControllerManager = ui;
    manager.music_AudioControllerManager = music;
    manager.ambient_AudioControllerManager = ambient;
    manager.playerFX_AudioControllerManager = player;
    // The gameplay controller is not created here. The manager gets its name and pack, which must
    // match what AudioSetupBuildPack puts in the bundle.
    manager.gameplayFX_BO.name = kGameplayFXObject;
    manager.gameplayFX_BO.bundleName = kAudioAssetsPack;
}

void AddAudioProxy(GameObject& object)
{
    ZAVAudioProxy& proxy = object.AddComponent<ZAVAudioProxy>();
    // Climbs to the root and searches downwards, inactive objects included, so AddManagerAudio has
    // to run before this under the same root.
    proxy.managerAudioInstance = object.transform().root().gameObject().GetComponentInChildren<ManagerAudio>(true);
    proxy.autoRun_Music = true;
    proxy.start_music_theme = MUSIC_ZONE::Menu;
}

namespace {
void AudioSetupBuildPack(AssetBundle& bundle, const AssetPackContents& contents)
{
    Engine* engine = GameHost::TryEngine();
    // Packs other than the audio one are left untouched, and so is the audio pack while there is
    // no engine to take clips from.
    if (contents.name != kAudioAssetsPack || !engine) return;
    for (const char* name : {kMusicMenu, kMusicGameplay}) {
        AudioClipPtr clip = Clip(*engine, std::string(kAudioAssetsPack) + "/" + name);
        // A track that failed to load is left out and the rest of the pack is still built. The
        // clip changes name here, from "audio_assets/music_menu" to "music_menu", the name that
        // Music asks for.
        if (clip) bundle.AddAsset(name, std::const_pointer_cast<AudioClip>(clip));
    }
    bundle.AddObject(kGameplayFXObject, BuildGameplayFXAudioController);
}
}  // namespace

void RegisterAudioPackClips(Resources& table, const std::string& soundsDir, Logger& log, ClipSamples kept)
{
    for (const char* name : {kMusicMenu, kMusicGameplay}) {
        const std::string clipName = std::string(kAudioAssetsPack) + "/" + name;
        AudioClipLoad load = LoadAudioClip(Files::Combine(soundsDir, clipName + ".wav"), clipName, kept);
        // A file that cannot be loaded is logged and skipped, so one bad track does not cost the
        // other.
        if (!load.clip) {
            log.Error("Sound clip '" + clipName + "' is not loaded: " + load.error, "Audio");
            continue;
        }
        table.Register(clipName, std::const_pointer_cast<AudioClip>(load.clip));
    }
}

void RegisterAudioPack()
{
    DeliveryLoader::RegisterBundleBuilder("AudioSetup", AudioSetupBuildPack);
}

void BuildGameplayFXAudioController(GameObject& root)
{
    GameplayFX_AudioController& controller = root.AddComponent<GameplayFX_AudioController>();
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    // With no manager or mixer the group is null; the sources are still created, just without a
    // mixer group.
    AudioMixerGroupPtr group = manager && manager->masterAudioMixer ? Group(manager->masterAudioMixer, "FX_GAMEPLAY") : nullptr;
    controller.AudioPlayers = Pool(root, kGameplaySources, group, 1.0f);
    for (const auto& [type, name] : EnumNames<GAMEPLAY_FX_SOUND_TYPE>::kNames) {
        if (type == GAMEPLAY_FX_SOUND_TYPE::None) continue;
        // The list of variants starts empty and is filled by the next line with three clips for
        // each type.
        GameplayFX_SOUND sound{type, {}, PlaysOneAtATime(type)};
        for (const std::string& clip : GameplayClipNames(name)) sound.sfxLibrary.push_back(Clip(root.engine(), clip));
        controller.soundsArray.push_back(std::move(sound));
    }
}

// Repeats by hand what the tables above ask for, so a new clip list has to be added here too.
std::vector<std::string> ContentAudioClipNames()
{
    std::vector<std::string> names;
    for (const auto& [type, name] : EnumNames<UI_SOUND_TYPE>::kNames) {
        if (type != UI_SOUND_TYPE::none) names.emplace_back(name);
    }
    for (const auto& [type, name] : EnumNames<GAMEPLAY_FX_SOUND_TYPE>::kNames) {
        if (type == GAMEPLAY_FX_SOUND_TYPE::None) continue;
        for (std::string& clip : GameplayClipNames(name)) names.push_back(std::move(clip));
    }
    // Only the first entry is taken from this list and the next, unlike the gameplay ambience,
    // which is walked in full.
    names.emplace_back(kAmbientMenu[0]);
    names.emplace_back(kAmbientExample[0]);
    for (const char* name : kAmbientGameplay) names.emplace_back(name);
    for (const char* name : {kMusicMenu, kMusicGameplay}) names.push_back(std::string(kAudioAssetsPack) + "/" + name);
    for (std::string& clip : CarAudioClipNames()) names.push_back(std::move(clip));
    return names;
}
