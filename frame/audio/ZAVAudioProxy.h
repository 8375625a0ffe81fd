// The audio facade the rest of the game calls: it applies the player profile's saved volumes and follows their
// changes, starts music and ambience zones, and switches the audio for the pause screen, the menu and adverts.
//
// The saved volumes live on the profile's record, which the save game binds and may replace later (a cloud
// restore). Whenever the profile announces a bound record, the facade moves its subscription from the old
// record to the new one and applies its volumes; it holds the record it listens to, so the subscription never
// outlives it.
#pragma once

#include <memory>

#include "frame/Singleton.h"
#include "frame/audio/SoundTypes.h"
#include "frame/audio/VolumeConfiguration.h"

class ManagerAudio;
class UI_AudioController;
class PlayerInfo;
class PlayerInfo_Persistent;

class ZAVAudioProxy : public ZUNO::Singleton<ZAVAudioProxy> {
public:
    Ref<ManagerAudio> managerAudioInstance;
    bool autoRun_Music = true;
    MUSIC_ZONE start_music_theme = MUSIC_ZONE::Menu;
    std::shared_ptr<VolumeConfiguration> volume = std::make_shared<VolumeConfiguration>();
    float masterVolumeToMute = -100.0f;
    float masterVolumeToRestore = 0.0f;

    // The audio manager behind the facade, or null while there is none.
    static ManagerAudio* Manager();
    // The interface sounds' controller of that manager, or null.
    static UI_AudioController* UiSounds();

    void SetVolumeValues(std::shared_ptr<VolumeConfiguration> volumeValues);
    void MusicVolumeChanged(float v);
    void SfxVolumeChanged(float v);
    void UiSfxVolumeChanged(float v);
    void SetVolumeDebug();
    void Initialize(std::shared_ptr<VolumeConfiguration> volumeConfiguration);
    void PlayMusicMenu();
    void PlayMusicGameplay();
    void PlayAmbientMenu();
    void PlayAmbientGameplay();
    void PlayAmbientExample1();
    void StopMusic();
    void StopAmbient();
    void PauseMusic(bool pause);
    void PauseAmbient(bool pause);
    void MuteAllAudio();
    void UnMuteAllAudio();
    void SetAudioForPause();
    void UnSetAudioForPause();
    void SetAudioForMenu();
    void SetAudioForAds();
    void UnSetAudioForAds();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static PlayerInfo* Profile();
    void SavedGameReady();
    void BindRecord();
    void UnbindRecord();
    void ApplySavedVolumes();

    std::shared_ptr<PlayerInfo_Persistent> listenedRecord;
};
