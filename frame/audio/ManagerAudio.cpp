/*
 * Turns the player's volumes into mixer levels and switches the sound channels on and off. A
 * setter computes its level from the authored one and writes it to the mixer, mostly only while
 * the channel's controller exists and has soundEnabled set. The mute methods therefore work on two
 * things, that flag and the mixer level, and unmuting takes the level from volumeConfiguration
 * again. Scene loading decides whether a gameplay controller exists, and application pauses hold
 * music and ambience without touching the mixer.
 */
#include "frame/audio/ManagerAudio.h"

#include <algorithm>

#include "frame/ManagerScenes.h"
#include "frame/audio/Ambient_AudioController.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/Music_AudioController.h"
#include "frame/audio/PlayerFX_AudioController.h"
#include "frame/audio/UI_AudioController.h"
#include "platform/engine.h"

namespace {
// These must match the parameter names in the mixer, which is read and written by name.
constexpr const char* kMusic = "Vol_MUSIC";
constexpr const char* kUi = "Vol_FX_UI";
constexpr const char* kAmbient = "Vol_FX_AMBIENT";
constexpr const char* kGameplay = "Vol_FX_GAMEPLAY";
constexpr const char* kCar = "Vol_FX_CAR";
constexpr const char* kTraffic = "Vol_FX_TRAFFICCAR";

// A missing controller counts as a disabled channel.
template <class Controller>
bool Enabled(const Ref<Controller>& controller)
{
    return controller && controller->soundEnabled;
}

template <class Controller>
void SetSoundEnabled(const Ref<Controller>& controller, bool enabled)
{
    if (controller) controller->soundEnabled = enabled;
}
}  // namespace

// ---- levels ----

void ManagerAudio::Awake()
{
    ReadAuthoredLevels();
}

// Has to run before the first Write, which changes the same parameters. If a level of -6.5 had
// been written over an authored 0, reading it back would make -6.5 the new base and shift every
// later level.
void ManagerAudio::ReadAuthoredLevels()
{
    if (!masterAudioMixer) return;
    const auto read = [this](const char* parameter, float& field) { masterAudioMixer->GetFloat(parameter, field); };
    read(kMusic, baseVolume.Music_Volume);
    read(kUi, baseVolume.UI_FX_Volume);
    read(kAmbient, baseVolume.Ambient_FX_Volume);
    read(kGameplay, baseVolume.Gameplay_FX_Volume);
    read(kCar, baseVolume.Player_Car_FX_Volume);
    read(kTraffic, baseVolume.TrafficCar_FX_Volume);
}

float ManagerAudio::Level(float volume, float authored) const
{
    if (volume == 0.0f) return muteVolume;
    return authored + minVol_DB + std::clamp(volume, 0.0f, 1.0f) * (maxVol_DB - minVol_DB);
}

void ManagerAudio::Write(const char* parameter, float decibels)
{
    if (masterAudioMixer) masterAudioMixer->SetFloat(parameter, decibels);
}

void ManagerAudio::SetMusicVolume(float volume)
{
    // realVolume_DB holds the level computed last, for whichever channel, even when it is not
    // written to the mixer.
    realVolume_DB = Level(volume, baseVolume.Music_Volume);
    if (Enabled(music_AudioControllerManager)) Write(kMusic, realVolume_DB);
}

void ManagerAudio::SetFx_FXAmbientVolume(float volume)
{
    realVolume_DB = Level(volume, baseVolume.Ambient_FX_Volume);
    if (Enabled(ambient_AudioControllerManager)) Write(kAmbient, realVolume_DB);
}

void ManagerAudio::SetCarFxVolume(float volume, bool)
{
    realVolume_DB = Level(volume, baseVolume.Player_Car_FX_Volume);
    // Zero is written even for a disabled channel, because MuteCarFx clears the flag before it
    // calls this. Other volumes wait until the channel is enabled.
    if (volume == 0.0f || Enabled(playerFX_AudioControllerManager)) Write(kCar, realVolume_DB);
}

void ManagerAudio::SetFx_UIVolume(float volume, bool, bool)
{
    realVolume_DB = Level(volume, baseVolume.UI_FX_Volume);
    if (volume == 0.0f || Enabled(ui_AudioControllerManager)) Write(kUi, realVolume_DB);
}

void ManagerAudio::SetFx_FXGameplayVolume(float volume, bool)
{
    // Silence goes to gameplay and traffic alike, with or without a gameplay controller, so both
    // can be muted outside the driving scene.
    if (volume == 0.0f) {
        realVolume_DB = muteVolume;
        Write(kGameplay, muteVolume);
        Write(kTraffic, muteVolume);
        return;
    }
    realVolume_DB = Level(volume, baseVolume.Gameplay_FX_Volume);
    if (!Enabled(gameplayFX_AudioControllerManager)) return;
    Write(kGameplay, realVolume_DB);
    // The traffic follows the gameplay volume; the settings' traffic volume is not applied.
    Write(kTraffic, Level(volume, baseVolume.TrafficCar_FX_Volume));
}

// A null configuration keeps the current one and changes no level. The object is shared with the
// caller, so later edits to it take effect at the next refresh.
void ManagerAudio::SetAudioVolume(std::shared_ptr<VolumeConfiguration> volumeConfig)
{
    if (!volumeConfig) return;
    volumeConfiguration = std::move(volumeConfig);
    const VolumeConfiguration& config = *volumeConfiguration;
    SetMusicVolume(config.Music_Volume);
    SetCarFxVolume(config.Player_Car_FX_Volume);
    SetFx_FXGameplayVolume(config.Gameplay_FX_Volume);
    SetFx_UIVolume(config.UI_FX_Volume);
    SetFx_FXAmbientVolume(config.Ambient_FX_Volume);
}

void ManagerAudio::RefreshVolume()
{
    SetAudioVolume(volumeConfiguration);
}

void ManagerAudio::RefreshMusicVolume()
{
    SetMusicVolume(volumeConfiguration->Music_Volume);
}

// ---- single channels ----

void ManagerAudio::MuteUIFx()
{
    // The flag is cleared first, and the zero below still reaches the mixer because SetFx_UIVolume
    // lets it through.
    SetSoundEnabled(ui_AudioControllerManager, false);
    SetFx_UIVolume(0.0f);
}

void ManagerAudio::UnMuteUIFx()
{
    // Enabling has to come first: the setter skips a non-zero volume while the channel is
    // disabled. The other unmute methods with a flag follow the same order.
    SetSoundEnabled(ui_AudioControllerManager, true);
    SetFx_UIVolume(volumeConfiguration->UI_FX_Volume);
}

void ManagerAudio::MuteMusic()
{
    // Only the level changes and soundEnabled stays set, so the next non-zero music volume makes
    // the music audible again.
    SetMusicVolume(0.0f);
}

void ManagerAudio::UnMuteMusic()
{
    SetMusicVolume(volumeConfiguration->Music_Volume);
}

void ManagerAudio::MuteAmbientFx()
{
    // Written directly and before the flag is cleared, as SetFx_FXAmbientVolume writes nothing for
    // a disabled channel, not even zero.
    Write(kAmbient, muteVolume);
    SetSoundEnabled(ambient_AudioControllerManager, false);
}

void ManagerAudio::UnMuteAmbientFx()
{
    SetSoundEnabled(ambient_AudioControllerManager, true);
    SetFx_FXAmbientVolume(volumeConfiguration->Ambient_FX_Volume);
}

void ManagerAudio::MuteGameplayFx()
{
    SetSoundEnabled(gameplayFX_AudioControllerManager, false);
    SetFx_FXGameplayVolume(0.0f);
}

void ManagerAudio::UnMuteGameplayFx()
{
    SetSoundEnabled(gameplayFX_AudioControllerManager, true);
    SetFx_FXGameplayVolume(volumeConfiguration->Gameplay_FX_Volume);
}

void ManagerAudio::MuteCarFx()
{
    SetSoundEnabled(playerFX_AudioControllerManager, false);
    SetCarFxVolume(0.0f);
}

void ManagerAudio::UnMuteCarFx()
{
    SetSoundEnabled(playerFX_AudioControllerManager, true);
    SetCarFxVolume(volumeConfiguration->Player_Car_FX_Volume);
}

// ---- combined ----

void ManagerAudio::MuteFx()
{
    MuteCarFx();
    MuteGameplayFx();
    MuteAmbientFx();
    MuteUIFx();
}

void ManagerAudio::UnMuteFx()
{
    UnMuteUIFx();
    UnMuteAmbientFx();
    UnMuteGameplayFx();
    UnMuteCarFx();
}

void ManagerAudio::MuteGameplayAndCarFx()
{
    MuteGameplayFx();
    MuteCarFx();
}

void ManagerAudio::UnMuteGameplayAndCarFx()
{
    UnMuteGameplayFx();
    UnMuteCarFx();
}

// Unlike MuteGameplayAndCarFx this also silences the ambience; interface sounds and music go on.
void ManagerAudio::MuteAllGameplayFx()
{
    MuteCarFx();
    MuteGameplayFx();
    MuteAmbientFx();
}

void ManagerAudio::UnMuteAllGameplayFx()
{
    UnMuteAmbientFx();
    UnMuteGameplayFx();
    UnMuteCarFx();
}

void ManagerAudio::MuteAll()
{
    MuteUIFx();
    MuteMusic();
    MuteAmbientFx();
    MuteGameplayFx();
    MuteCarFx();
}

void ManagerAudio::UnMuteAll()
{
    UnMuteUIFx();
    UnMuteMusic();
    UnMuteAmbientFx();
    UnMuteGameplayFx();
    UnMuteCarFx();
}

// ---- service contract and scenes ----

void ManagerAudio::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}

void ManagerAudio::PauseWorldSound(bool pause)
{
    // While an ad manages the audio, both pausing and resuming are ignored here.
    if (anAdIsManagingAudio) return;
    if (music_AudioControllerManager) music_AudioControllerManager->PauseMusic(pause);
    if (ambient_AudioControllerManager) ambient_AudioControllerManager->PauseAmbient(pause);
}

void ManagerAudio::ApplicationPause()
{
    ManagerableBase::ApplicationPause();
    PauseWorldSound(true);
}

void ManagerAudio::ApplicationResume()
{
    ManagerableBase::ApplicationResume();
    PauseWorldSound(false);
}

void ManagerAudio::Update()
{
    DeliverPendingCallback();
}

void ManagerAudio::OnEnable()
{
    // Removing first keeps a single subscription if the manager is enabled again.
    ManagerScenes::MainSceneLoaded.Remove(this, &ManagerAudio::MainSceneLoaded);
    ManagerScenes::MainSceneLoaded.Add(this, &ManagerAudio::MainSceneLoaded);
}

void ManagerAudio::OnDisable()
{
    ManagerScenes::MainSceneLoaded.Remove(this, &ManagerAudio::MainSceneLoaded);
}

void ManagerAudio::MainSceneLoaded(Scenes scene)
{
    if (scene == Scenes::LV_02Game) {
        // The callback tests this reference and the placed object, so nothing is stored if either
        // is gone when it runs.
        const Ref<ManagerAudio> self(this);
        gameplayFX_BO.Instantiate(nullptr, {}, [self](GameObject* placed) {
            if (!self || !placed) return;
            self->gameplayFX_AudioControllerManager = placed->GetComponent<GameplayFX_AudioController>();
        });
        return;
    }
    // Any other scene destroys the gameplay controller's object and clears the reference. From
    // then on non-zero gameplay volumes are computed but not written.
    if (GameplayFX_AudioController* controller = gameplayFX_AudioControllerManager.get()) {
        engine().Destroy(controller->gameObject());
    }
    gameplayFX_AudioControllerManager = nullptr;
}
