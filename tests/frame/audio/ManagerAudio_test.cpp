/*
 * Checks how the audio manager turns volumes into mixer levels, who may mute a channel and until
 * when, and how the facade passes the profile's saved volumes on. The level tests use a manager
 * alone over a small mixer, where the decibels can be worked out by hand. The others use the full
 * rig and mostly read a channel back as a linear volume, which undoes the manager's formula over
 * the content's authored level of -7 dB. Several tests depend on whether a frame has run before
 * the save game or new settings arrive, because the facade and the gameplay controller act on
 * their first frame.
 */
#include <gtest/gtest.h>

#include "AudioRig.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// A manager alone over a mixer whose music channel is authored at −3 dB.
struct LoneManager {
    // The manager reads the authored levels when its object becomes active. The mixer, the exposed
    // parameter and the controller reference must therefore be in place first, which is why the
    // object is inactive until the last line.
    explicit LoneManager(GameHarness& game)
    {
        mixer = AddAudio(game.engine(), MakeNullAudioBackend()).CreateMixer("MasterMixer");
        auto music = mixer->AddGroup("MUSIC", *mixer->masterGroup());
        mixer->FindSnapshot("Snapshot")->SetValue(*music, MixerProperty::Volume, -3.0f);
        // A transition of zero length puts the -3 dB in force at once, so no frame is needed
        // before the manager reads it.
        mixer->FindSnapshot("Snapshot")->TransitionTo(0.0f);
        mixer->ExposeParameter("Vol_MUSIC", *music, MixerProperty::Volume);
        GameObject& object = game->CreateGameObject("ManagerAudio");
        object.SetActive(false);
        controller = &game->CreateGameObject("Music").AddComponent<Music_AudioController>();
        manager = &object.AddComponent<ManagerAudio>();
        manager->masterAudioMixer = mixer;
        manager->music_AudioControllerManager = *controller;
        object.SetActive(true);
    }
    float Music() const
    {
        float value = 0.0f;
        mixer->GetFloat("Vol_MUSIC", value);
        return value;
    }
    std::shared_ptr<AudioMixer> mixer;
    Music_AudioController* controller = nullptr;
    ManagerAudio* manager = nullptr;
};
}  // namespace

// The level is authored + (-20 + 27 * volume), with the volume held between 0 and 1. For 0.5 that
// is -3 - 20 + 13.5 = -9.5 dB, and 1.7 counts as 1 and gives 4 dB. Exactly 0 skips the formula and
// asks for -100, whereas -0.2 is clamped to 0 after that choice and gives -23.
TEST(ManagerAudioLevels, ALinearVolumeBecomesDecibelsOverTheAuthoredLevel)
{
    struct Case { float volume; float realDecibels; float written; };
    const Case cases[] = {
        {0.5f, -9.5f, -9.5f}, {1.0f, 4.0f, 4.0f}, {1.7f, 4.0f, 4.0f},
        {0.0f, -100.0f, kSilentDecibels},   // the mute level, which the mixer holds as silence
        {-0.2f, -23.0f, -23.0f},            // counts as 0 but is not the mute level
    };
    GameHarness game;
    LoneManager lone(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        lone.manager->SetMusicVolume(c.volume);
        EXPECT_FLOAT_EQ(lone.manager->realVolume_DB, c.realDecibels);
        EXPECT_FLOAT_EQ(lone.Music(), c.written);
    }
}

TEST(ManagerAudioLevels, TheAuthoredLevelsAreReadBeforeTheFirstFrameSoAnEarlySetterIsRight)
{
    GameHarness game;
    LoneManager lone(game);
    lone.manager->SetMusicVolume(0.5f);   // no frame has run yet
    // Comes to -9.5 dB. Had the authored level not been read yet and counted as 0, the result
    // would be -6.5.
    EXPECT_FLOAT_EQ(lone.Music(), -3.0f + (-20.0f + 0.5f * 27.0f));
}

// Volume 1 leaves the channel at 4 dB. After the stop, 0.3 would mean -14.9 dB and 0 the mute
// level, but neither reaches the mixer.
TEST(ManagerAudioLevels, AStoppedMusicControllerTakesNoLevelNotEvenTheMute)
{
    GameHarness game;
    LoneManager lone(game);
    lone.manager->SetMusicVolume(1.0f);
    lone.controller->StopMusic();
    for (float volume : {0.3f, 0.0f}) {
        lone.manager->SetMusicVolume(volume);
        EXPECT_FLOAT_EQ(lone.Music(), 4.0f);
    }
}

// Settings that arrive during the pause are remembered but not heard. When the pause ends,
// gameplay and traffic come back at the new 0.5, which is -7 - 20 + 13.5 = -13.5 dB, and ambience
// at the 1.0 that the settings object holds by default.
TEST(ManagerAudioMuting, ThePauseScreenHoldsTheWorldChannelsUntilItEnds)
{
    AudioRig rig;
    rig.LoadAudioPack();
    rig.LoadDrivingScene();
    rig.game.frames(1);   // the gameplay controller's first frame unmutes the world channels
    ASSERT_TRUE(rig.manager().gameplayFX_AudioControllerManager);
    rig.proxy().SetAudioForPause();
    EXPECT_EQ(rig.Level("Vol_FX_AMBIENT"), kSilentDecibels);
    auto settings = std::make_shared<VolumeConfiguration>();
    settings->Gameplay_FX_Volume = 0.5f;
    rig.manager().SetAudioVolume(settings);
    EXPECT_EQ(rig.Level("Vol_FX_GAMEPLAY"), kSilentDecibels) << "the disabled controller takes no new level";
    EXPECT_EQ(rig.Level("Vol_FX_AMBIENT"), kSilentDecibels);
    rig.proxy().UnSetAudioForPause();
    EXPECT_FLOAT_EQ(rig.Volume("Vol_FX_GAMEPLAY"), 0.5f);
    EXPECT_FLOAT_EQ(rig.Volume("Vol_FX_TRAFFICCAR"), 0.5f) << "traffic follows the gameplay volume";
    EXPECT_FLOAT_EQ(rig.Volume("Vol_FX_AMBIENT"), 1.0f);
}

// The mute outlasts a full set of new volumes, and the unmute then applies the volume from those
// settings.
TEST(ManagerAudioMuting, AMutedInterfaceStaysMutedThroughNewSettingsUntilUnmuted)
{
    AudioRig rig;
    rig.manager().MuteUIFx();
    rig.manager().SetAudioVolume(std::make_shared<VolumeConfiguration>());
    EXPECT_EQ(rig.Level("Vol_FX_UI"), kSilentDecibels);
    rig.manager().UnMuteUIFx();
    EXPECT_FLOAT_EQ(rig.Volume("Vol_FX_UI"), 1.0f);
}

// No save game is loaded in this test, so the master returns to 0 dB. The same application pause
// is sent twice, during the advert and after it, to show that only the advert's flag held it back.
TEST(ManagerAudioMuting, AdvertsMuteTheMasterAndRestoreTheLevelOfTheSavedVolumesOr0dB)
{
    AudioRig rig;
    rig.proxy().SetAudioForAds();
    EXPECT_EQ(rig.Level("Vol_Master"), kSilentDecibels);
    EXPECT_TRUE(rig.manager().anAdIsManagingAudio);
    rig.manager().ApplicationPause();
    EXPECT_FALSE(rig.music().paused) << "an advert owns the audio: the application pause leaves music alone";
    rig.proxy().UnSetAudioForAds();
    EXPECT_EQ(rig.Level("Vol_Master"), 0.0f);
    EXPECT_FALSE(rig.manager().anAdIsManagingAudio);
    rig.manager().ApplicationPause();
    EXPECT_TRUE(rig.music().paused);
    EXPECT_TRUE(rig.ambience().paused);
}

TEST(AudioFacade, FollowsTheProfileRecordBoundAfterItAndMovesToAReplacement)
{
    AudioRig rig;
    // The frame has to run before the save game is loaded; the facade must then pick up a record
    // that did not exist when it started.
    rig.game.frames(1);
    EXPECT_FALSE(rig.profile().readySaveGame) << "the facade started before the save game loaded";
    rig.profile().GetSavedGame();
    PlayerInfo_DAO* first = rig.profile().playerPersistentData;
    first->SetMusicVolume(0.3f);
    EXPECT_NEAR(rig.Volume("Vol_MUSIC"), 0.3f, 1e-5f);

    // Never read again: it holds the old record's wrapper through the replacement, since the raw
    // pointer to that record is used once more below.
    const std::shared_ptr<PlayerInfo_Persistent> old = rig.profile().persistentWrapper();
    rig.profile().GetSavedGame();   // a record loaded again replaces the first
    ASSERT_NE(rig.profile().playerPersistentData, first);
    first->SetMusicVolume(0.9f);
    // Tells three outcomes apart: 0.3 would mean the new record was not applied, 0.9 that the old
    // one is still followed.
    EXPECT_NEAR(rig.Volume("Vol_MUSIC"), 1.0f, 1e-5f) << "the replaced record's volumes apply, the old one is not heard";
    rig.profile().playerPersistentData->SetSfxVolume(0.4f);
    EXPECT_NEAR(rig.Volume("Vol_FX_CAR"), 0.4f, 1e-5f);
    EXPECT_NEAR(rig.Volume("Vol_FX_AMBIENT"), 0.4f, 1e-5f);
}

// The reverse order of the test above: the record and its volume exist before the facade's first
// frame, so no later change is needed for them to apply.
TEST(AudioFacade, AppliesTheSavedVolumesAtItsFirstFrameAndStartsTheMenuZone)
{
    AudioRig rig;
    rig.profile().GetSavedGame();
    rig.profile().playerPersistentData->SetUiSfxVolume(0.25f);
    rig.game.frames(1);
    EXPECT_NEAR(rig.Volume("Vol_FX_UI"), 0.25f, 1e-5f);
    EXPECT_EQ(rig.ambience().currentAmbientZone, AMBIENT_ZONE::Menu);
    EXPECT_EQ(rig.music().currentMusicZone, MUSIC_ZONE::Menu);
    EXPECT_EQ(rig.StartsOf("ambient_menu"), 1);
}

// Without the pack the scene brings no controller and logs no failure; with it, raising the scene
// again builds one. Leaving clears the manager's reference at once, but the object is looked for
// only after a frame, when its destruction has taken effect.
TEST(ManagerAudioScenes, TheDrivingSceneBringsTheGameplayControllerFromItsPackAndOtherScenesTakeItAway)
{
    AudioRig rig;
    rig.LoadDrivingScene();
    EXPECT_FALSE(rig.manager().gameplayFX_AudioControllerManager) << "no pack: gameplay sounds stay silent";
    EXPECT_FALSE(rig.game->log().Contains("BundleObject has failed"));

    rig.LoadAudioPack();
    rig.LoadDrivingScene();
    GameplayFX_AudioController* controller = rig.manager().gameplayFX_AudioControllerManager.get();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->AudioPlayers.size(), 16u);
    EXPECT_EQ(controller->soundsArray.size(), 11u);
    ManagerScenes::MainSceneLoaded.Raise(Scenes::LA_01_GarageMenu_01);
    EXPECT_FALSE(rig.manager().gameplayFX_AudioControllerManager);
    rig.game.frames(1);
    EXPECT_FALSE(rig.game->FindObjectOfType<GameplayFX_AudioController>());
}

// The callback runs inside the call, with no frame in between, so a caller may rely on the manager
// straight after it.
TEST(ManagerAudioService, IsReadyAtOnceAndCallsBack)
{
    AudioRig rig;
    int called = 0;
    rig.manager().Initialize([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(rig.manager().initialized());
    EXPECT_EQ(rig.manager().pluginState(), PluginState::READY);
}
