// The audio manager: owns the mixer and the five channel controllers, turns the player's linear volumes into
// mixer levels in decibels, mutes and unmutes channels, holds music and ambience while the application is in
// the background, and takes the gameplay controller from its asset pack while the driving scene is loaded.
// It is reached through the facade's managerAudioInstance (ZAVAudioProxy::Manager()).
//
// Levels: a volume v gives minVol_DB + clamp(v, 0, 1) × (maxVol_DB − minVol_DB) above the channel's authored
// level; exactly 0 gives muteVolume instead. The authored levels are read when the manager is created, so no
// level is ever set before them.
#pragma once

#include <functional>
#include <memory>

#include "frame/IManagerable.h"
#include "frame/Scenes.h"
#include "frame/assetpacks/BundleObject.h"
#include "frame/audio/VolumeConfiguration.h"
#include "platform/audio_mixer.h"
#include "platform/component.h"

class Ambient_AudioController;
class GameplayFX_AudioController;
class Music_AudioController;
class PlayerFX_AudioController;
class UI_AudioController;

class ManagerAudio : public Component, public ManagerableBase {
public:
    Ref<UI_AudioController> ui_AudioControllerManager;
    Ref<Music_AudioController> music_AudioControllerManager;
    Ref<Ambient_AudioController> ambient_AudioControllerManager;
    Ref<PlayerFX_AudioController> playerFX_AudioControllerManager;
    Ref<GameplayFX_AudioController> gameplayFX_AudioControllerManager;   // while the driving scene is loaded
    BundleObject gameplayFX_BO;
    std::shared_ptr<AudioMixer> masterAudioMixer;
    float minVol_DB = -20.0f;
    float maxVol_DB = 7.0f;
    float muteVolume = -100.0f;
    float realVolume_DB = 0.0f;
    std::shared_ptr<VolumeConfiguration> volumeConfiguration = std::make_shared<VolumeConfiguration>();
    VolumeConfiguration baseVolume{0, 0, 0, 0, 0, 0};
    bool anAdIsManagingAudio = false;

    // ---- levels (volumes are linear 0..1; every caller passes false for the flags) ----
    void SetMusicVolume(float volume);
    void SetCarFxVolume(float volume, bool mute = false);
    void SetFx_UIVolume(float volume, bool mute = false, bool powerup = false);
    void SetFx_FXGameplayVolume(float volume, bool mute = false);
    void SetFx_FXAmbientVolume(float volume);
    // Makes volumeConfig the configuration in use and applies music, car, gameplay, interface, ambience.
    void SetAudioVolume(std::shared_ptr<VolumeConfiguration> volumeConfig);
    void RefreshVolume();
    void RefreshMusicVolume();

    // ---- muting ----
    void MuteUIFx();
    void UnMuteUIFx();
    void MuteMusic();
    void UnMuteMusic();
    void MuteAmbientFx();
    void UnMuteAmbientFx();
    void MuteGameplayFx();
    void UnMuteGameplayFx();
    void MuteCarFx();
    void UnMuteCarFx();
    void MuteFx();
    void UnMuteFx();
    void MuteGameplayAndCarFx();
    void UnMuteGameplayAndCarFx();
    void MuteAllGameplayFx();
    void UnMuteAllGameplayFx();
    void MuteAll();
    void UnMuteAll();

    // ---- service contract ----
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override;
    void ApplicationResume() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float Level(float volume, float authored) const;
    void Write(const char* parameter, float decibels);
    void ReadAuthoredLevels();
    void MainSceneLoaded(Scenes scene);
    void PauseWorldSound(bool pause);
};
