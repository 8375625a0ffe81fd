/*
 * Gives the game one entry point for audio: zone, pause and mute calls go on to the manager and
 * its channel controllers, and the player's saved volumes are carried to the manager. A single
 * volume record is filled from the profile, changed by the profile's volume events and handed over
 * whole each time. OnEnable subscribes, Start or SavedGameReady applies the saved values and may
 * start the first zone, and OnDisable unsubscribes. Null tests let calls pass quietly while a
 * manager, controller or profile is missing.
 */
#include "frame/audio/ZAVAudioProxy.h"

#include "frame/audio/Ambient_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/Music_AudioController.h"
#include "frame/audio/UI_AudioController.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/PlayerInfo_Persistent.h"

namespace {
constexpr const char* kMaster = "Vol_Master";

Music_AudioController* Music()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->music_AudioControllerManager.get() : nullptr;
}

Ambient_AudioController* Ambience()
{
    ManagerAudio* manager = ZAVAudioProxy::Manager();
    return manager ? manager->ambient_AudioControllerManager.get() : nullptr;
}
}  // namespace

// Returns null both when there is no proxy instance and when the proxy has no manager, so callers
// must test the result.
ManagerAudio* ZAVAudioProxy::Manager()
{
    ZAVAudioProxy* proxy = instance();
    return proxy ? proxy->managerAudioInstance.get() : nullptr;
}

UI_AudioController* ZAVAudioProxy::UiSounds()
{
    ManagerAudio* manager = Manager();
    return manager ? manager->ui_AudioControllerManager.get() : nullptr;
}

// The pointer is borrowed from the player data manager; the methods here fetch it afresh at each
// use instead of storing it.
PlayerInfo* ZAVAudioProxy::Profile()
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    return data ? &data->GetDefaultPlayerInfo() : nullptr;
}

// ---- volumes ----

void ZAVAudioProxy::SetVolumeValues(std::shared_ptr<VolumeConfiguration> volumeValues)
{
    if (ManagerAudio* manager = managerAudioInstance.get()) manager->SetAudioVolume(std::move(volumeValues));
}

// Changes one field and then sends the complete record, so the other levels go out with their last
// values.
void ZAVAudioProxy::MusicVolumeChanged(float v)
{
    volume->Music_Volume = v;
    SetVolumeDebug();
}

// One setting drives three channels: 0.4 sets ambience, gameplay and player car effects to 0.4 and
// leaves music and interface levels alone.
void ZAVAudioProxy::SfxVolumeChanged(float v)
{
    volume->Ambient_FX_Volume = v;
    volume->Gameplay_FX_Volume = v;
    volume->Player_Car_FX_Volume = v;
    SetVolumeDebug();
}

void ZAVAudioProxy::UiSfxVolumeChanged(float v)
{
    volume->UI_FX_Volume = v;
    SetVolumeDebug();
}

void ZAVAudioProxy::SetVolumeDebug()
{
    SetVolumeValues(volume);
}

// Volumes are set before a zone starts, so the first track already plays at the player's level.
// With autoRun_Music off, or start_music_theme none, only the volumes are applied.
void ZAVAudioProxy::Initialize(std::shared_ptr<VolumeConfiguration> volumeConfiguration)
{
    ManagerAudio* manager = managerAudioInstance.get();
    if (!manager) return;
    manager->SetAudioVolume(std::move(volumeConfiguration));
    manager->RefreshMusicVolume();
    if (!autoRun_Music) return;
    if (start_music_theme == MUSIC_ZONE::Gameplay) {
        PlayMusicGameplay();
        PlayAmbientGameplay();
    } else if (start_music_theme == MUSIC_ZONE::Menu) {
        PlayMusicMenu();
        PlayAmbientMenu();
    }
}

// ---- zones ----

void ZAVAudioProxy::PlayMusicMenu()
{
    if (Music_AudioController* music = Music()) music->PlayMusic(MUSIC_ZONE::Menu);
}

void ZAVAudioProxy::PlayMusicGameplay()
{
    if (Music_AudioController* music = Music()) music->PlayMusic(MUSIC_ZONE::Gameplay);
}

void ZAVAudioProxy::PlayAmbientMenu()
{
    if (Ambient_AudioController* ambience = Ambience()) ambience->PlayAmbient(AMBIENT_ZONE::Menu);
}

void ZAVAudioProxy::PlayAmbientGameplay()
{
    if (Ambient_AudioController* ambience = Ambience()) ambience->PlayAmbient(AMBIENT_ZONE::Gameplay);
}

void ZAVAudioProxy::PlayAmbientExample1()
{
    if (Ambient_AudioController* ambience = Ambience()) ambience->PlayAmbient(AMBIENT_ZONE::Example1);
}

void ZAVAudioProxy::StopMusic()
{
    if (Music_AudioController* music = Music()) music->StopMusic();
}

void ZAVAudioProxy::StopAmbient()
{
    if (Ambient_AudioController* ambience = Ambience()) ambience->StopAmbient();
}

void ZAVAudioProxy::PauseMusic(bool pause)
{
    if (Music_AudioController* music = Music()) music->PauseMusic(pause);
    // Runs on each resume request, even when the controller was not paused and ignored the call.
    if (!pause && managerAudioInstance) managerAudioInstance->RefreshMusicVolume();
}

void ZAVAudioProxy::PauseAmbient(bool pause)
{
    if (Ambient_AudioController* ambience = Ambience()) ambience->PauseAmbient(pause);
}

// ---- whole-game switches ----

void ZAVAudioProxy::MuteAllAudio()
{
    if (managerAudioInstance) managerAudioInstance->MuteAll();
}

void ZAVAudioProxy::UnMuteAllAudio()
{
    if (managerAudioInstance) managerAudioInstance->UnMuteAll();
}

// Music is paused with its timers, while gameplay effects are muted through the manager;
// UnSetAudioForPause reverses both.
void ZAVAudioProxy::SetAudioForPause()
{
    PauseMusic(true);
    if (managerAudioInstance) managerAudioInstance->MuteAllGameplayFx();
}

void ZAVAudioProxy::UnSetAudioForPause()
{
    PauseMusic(false);
    if (managerAudioInstance) managerAudioInstance->UnMuteAllGameplayFx();
}

// Resumes the music but does not itself lift the gameplay effects mute that SetAudioForPause sets.
void ZAVAudioProxy::SetAudioForMenu()
{
    if (managerAudioInstance) managerAudioInstance->UnMuteUIFx();
    PauseMusic(false);
}

// Writes the master level directly to the mixer and marks the manager as under an ad. The mark is
// set even when there is no mixer, so UnSetAudioForAds has to follow in either case.
void ZAVAudioProxy::SetAudioForAds()
{
    ManagerAudio* manager = managerAudioInstance.get();
    if (!manager) return;
    if (manager->masterAudioMixer) manager->masterAudioMixer->SetFloat(kMaster, masterVolumeToMute);
    manager->anAdIsManagingAudio = true;
}

void ZAVAudioProxy::UnSetAudioForAds()
{
    ManagerAudio* manager = managerAudioInstance.get();
    if (!manager) return;
    // This level was read from the mixer by ApplySavedVolumes, unless the field was set elsewhere.
    if (manager->masterAudioMixer) manager->masterAudioMixer->SetFloat(kMaster, masterVolumeToRestore);
    manager->anAdIsManagingAudio = false;
}

// ---- the profile's saved volumes ----

void ZAVAudioProxy::OnEnable()
{
    PlayerInfo* profile = Profile();
    if (!profile) return;
    // Removing first keeps a single subscription when OnEnable runs again; a second one would
    // apply the volumes twice per event.
    profile->OnReadySaveGame.Remove(this, &ZAVAudioProxy::SavedGameReady);
    profile->OnReadySaveGame.Add(this, &ZAVAudioProxy::SavedGameReady);
    BindRecord();
}

// Covers a saved game that became ready before OnEnable subscribed; otherwise the event calls
// SavedGameReady later.
void ZAVAudioProxy::Start()
{
    PlayerInfo* profile = Profile();
    if (profile && profile->readySaveGame) ApplySavedVolumes();
}

void ZAVAudioProxy::OnDisable()
{
    if (PlayerInfo* profile = Profile()) profile->OnReadySaveGame.Remove(this, &ZAVAudioProxy::SavedGameReady);
    UnbindRecord();
}

void ZAVAudioProxy::SavedGameReady()
{
    // The profile may hold a different record by now, so the listeners move to it before its
    // values are applied.
    BindRecord();
    ApplySavedVolumes();
}

void ZAVAudioProxy::BindRecord()
{
    PlayerInfo* profile = Profile();
    // The conditional yields a temporary shared pointer, and binding it to a const reference keeps
    // it alive until the method ends.
    const std::shared_ptr<PlayerInfo_Persistent>& record = profile ? profile->persistentWrapper() : nullptr;
    // Also true for null against null. An unchanged record returns here, so repeated calls add no
    // duplicate listeners.
    if (record == listenedRecord) return;
    UnbindRecord();
    // Shared ownership keeps this record alive until its listeners are removed, even if the
    // profile has switched to another one.
    listenedRecord = record;
    if (!listenedRecord) return;
    PlayerInfo_DAO& dao = listenedRecord->playerInfoDAO;
    dao.MusicVolumeChange.Add(this, &ZAVAudioProxy::MusicVolumeChanged);
    dao.SfxVolumeChange.Add(this, &ZAVAudioProxy::SfxVolumeChanged);
    dao.UiSfxVolumeChange.Add(this, &ZAVAudioProxy::UiSfxVolumeChanged);
}

void ZAVAudioProxy::UnbindRecord()
{
    if (!listenedRecord) return;
    PlayerInfo_DAO& dao = listenedRecord->playerInfoDAO;
    dao.MusicVolumeChange.Remove(this, &ZAVAudioProxy::MusicVolumeChanged);
    dao.SfxVolumeChange.Remove(this, &ZAVAudioProxy::SfxVolumeChanged);
    dao.UiSfxVolumeChange.Remove(this, &ZAVAudioProxy::UiSfxVolumeChanged);
    // Must come last: dao refers into the record, which is destroyed here if this was its last
    // owner.
    listenedRecord.reset();
}

// The facade's start: the saved volumes, then the start zone when autoRun_Music says so.
void ZAVAudioProxy::ApplySavedVolumes()
{
    PlayerInfo* profile = Profile();
    // Without loaded data nothing is applied, and the start zone is not played either.
    if (!profile || !profile->playerPersistentData) return;
    const PlayerInfo_DAO& record = *profile->playerPersistentData;
    volume->Ambient_FX_Volume = record.SfxVolume();
    volume->Gameplay_FX_Volume = record.SfxVolume();
    volume->Player_Car_FX_Volume = record.SfxVolume();
    volume->Music_Volume = record.musicVolume();
    volume->UI_FX_Volume = record.UiSfxVolume();
    ManagerAudio* manager = managerAudioInstance.get();
    // Remembers the mixer's current master level as the one to return to after an ad; without a
    // mixer the earlier value stays.
    if (manager && manager->masterAudioMixer) manager->masterAudioMixer->GetFloat(kMaster, masterVolumeToRestore);
    Initialize(volume);
}
