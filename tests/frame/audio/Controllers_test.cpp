/*
 * Checks when the audio controllers start, repeat, pause and stop their clips. Each test calls a
 * controller, or a component that drives one, moves the harness clock on, then reads the result in
 * two ways: the rig's record of clip starts tells what began and how often, and the controller's
 * own sources tell what still sounds. Music and gameplay sounds need the asset pack, and it has to
 * be in the loaded table before the driving scene is raised, because the manager takes its
 * gameplay controller from the pack at that moment.
 */
#include <gtest/gtest.h>

#include "AudioRig.h"
#include "frame/audio/Ambient_AudioEvent.h"
#include "frame/audio/GamePlayElementDemo.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "frame/audio/Music_AudioEvent.h"
#include "frame/audio/Music_AutoPlay.h"
#include "frame/audio/SceneBehaviourDemo.h"
#include "frame/audio/UI_AudioEvent_Panel.h"

namespace {
// An empty reference in the source list counts as not playing, so the helper also works on a
// controller whose list has gaps.
int Playing(const ZAVAudioController& controller)
{
    int playing = 0;
    for (const Ref<AudioSource>& source : controller.AudioPlayers) playing += source && source->isPlaying() ? 1 : 0;
    return playing;
}

// Matches the text anywhere in a message, and a line holding it twice still counts once.
int Count(const std::vector<LogEntry>& lines, std::string_view text)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogEntry& line) { return line.message.find(text) != std::string::npos; }));
}
}  // namespace

// Stopping silences the sources but keeps the current zone, so asking for the same zone again is
// taken as already done. Only a change of zone gets past that check, and the zone none acts as a
// stop.
TEST(MusicController, TheCurrentZoneDoesNotRestartAndAfterAStopOnlyAnotherZoneDoes)
{
    AudioRig rig;
    rig.LoadAudioPack();
    Music_AudioController& music = rig.music();
    music.PlayMusic(MUSIC_ZONE::Gameplay);
    // One second of play lets the time check tell the two outcomes apart: a restarted track would
    // stand near 0, a continuing one near 1.
    rig.game.seconds(1.0);
    music.PlayMusic(MUSIC_ZONE::Gameplay);
    // Clips from the pack are recorded with the pack's name in front, unlike the clips registered
    // as resources.
    EXPECT_EQ(rig.StartsOf("audio_assets/music_gameplay"), 1);
    EXPECT_NEAR(music.AudioPlayers[0]->time(), 1.0f, 0.05f) << "the track went on";

    music.StopMusic();
    EXPECT_FALSE(music.soundEnabled);
    EXPECT_EQ(Playing(music), 0);
    music.PlayMusic(MUSIC_ZONE::Gameplay);
    EXPECT_EQ(rig.StartsOf("audio_assets/music_gameplay"), 1) << "the stopped zone is still the current one";
    music.PlayMusic(MUSIC_ZONE::Menu);
    EXPECT_EQ(rig.StartsOf("audio_assets/music_menu"), 1);
    music.PlayMusic(MUSIC_ZONE::none);
    EXPECT_FALSE(music.soundEnabled);
    EXPECT_EQ(Playing(music), 0);
}

// The next start is due after clip length plus fade, 60 + 2 = 62 s of played time. The test plays
// 20 s, pauses, then plays 41.95 s, which makes 61.95 s and no new start; 0.1 s more passes 62 and
// brings the second. The 10 s case gives the same counts only if paused time is left out.
TEST(MusicController, TheNextTrackComesAfterTheClipAndTheFadeCountingOnlyPlayedTime)
{
    struct Case { double pauseSeconds; };
    for (const Case c : {Case{0.0}, Case{10.0}}) {
        SCOPED_TRACE(testing::Message() << "paused " << c.pauseSeconds << " s");
        AudioRig rig;
        rig.LoadAudioPack(60.0f);
        Music_AudioController& music = rig.music();
        ASSERT_FLOAT_EQ(music.fadeTime, 2.0f);
        music.PlayMusic(MUSIC_ZONE::Menu);
        rig.game.seconds(20.0);
        music.PauseMusic(true);
        rig.game.seconds(c.pauseSeconds);
        music.PauseMusic(false);
        rig.game.seconds(41.95);   // just short of 62 s played
        EXPECT_EQ(rig.StartsOf("audio_assets/music_menu"), 1);
        rig.game.seconds(0.1);
        EXPECT_EQ(rig.StartsOf("audio_assets/music_menu"), 2);
    }
}

// The call itself makes one request, and the next three frames make one each, so the count runs 1,
// 2, 3, 4 and then holds through 30 more frames. A new zone gets a fresh request, which makes 5.
TEST(MusicController, AClipThePackLacksIsAskedForOnLaterFramesThreeTimesThenNotUntilTheZoneChanges)
{
    AudioRig rig;
    auto pack = std::make_shared<AssetBundle>(kAudioAssetsPack);   // loaded, but holds no music
    DeliveryLoader::loadedBundles[kAudioAssetsPack] = pack;
    Music_AudioController& music = rig.music();
    const auto failures = [&] { return Count(rig.game->log().Recent(), "Music: OnClipLoaded FAILED"); };
    music.PlayMusic(MUSIC_ZONE::Menu);
    EXPECT_EQ(failures(), 1) << "one request inside the call, and no second one inside its answer";
    for (int frame = 1; frame <= 3; ++frame) {
        // Stepping a single frame at a time proves that the retries are spread out, not made
        // together in one frame.
        rig.game.frames(1);
        EXPECT_EQ(failures(), 1 + frame);
    }
    rig.game.frames(30);
    EXPECT_EQ(failures(), 4);
    music.PlayMusic(MUSIC_ZONE::Gameplay);
    EXPECT_EQ(failures(), 5);
}

// The zone has several clips with a common prefix and the choice is random, so the test compares
// the prefix and not a full name. Clips last 0.5 s, so 0.55 s is enough for the second start,
// while 5 s of pause would have room for several more.
TEST(AmbienceController, PlaysARandomClipOfTheZoneAndTheNextAfterIt)
{
    AudioRig rig;
    Ambient_AudioController& ambience = rig.ambience();
    ambience.PlayAmbient(AMBIENT_ZONE::Gameplay);
    const std::vector<std::string> first = rig.Started();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.front().rfind("ambient_gameplay_", 0), 0u);
    rig.game.seconds(AudioRig::kClipSeconds + 0.05);
    EXPECT_EQ(rig.Started().size(), 2u);
    ambience.PauseAmbient(true);
    rig.game.seconds(5.0);
    EXPECT_EQ(rig.Started().size(), 2u) << "paused: no new clip";
}

// Two plays of one type follow each other with no time between, so the first is still sounding
// when the second comes. The collected sound cuts its earlier playback and leaves 1 source, while
// wood keeps both and leaves 2.
TEST(GameplayController, OneAtATimeStopsTheFirstPlaybackAndOtherSoundsOverlap)
{
    AudioRig rig;
    rig.LoadAudioPack();
    rig.LoadDrivingScene();
    GameplayFX_AudioController& gameplay = *rig.manager().gameplayFX_AudioControllerManager;
    struct Case { GAMEPLAY_FX_SOUND_TYPE type; int playing; };
    for (const Case c : {Case{GAMEPLAY_FX_SOUND_TYPE::GameplayFX_CIG_collected, 1}, Case{GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood, 2}}) {
        // Clears the sources of the previous case, which would otherwise be added to this one's
        // count.
        gameplay.StopAllTracks();
        rig.game->random().InitState(7);   // the same clip of the library both times
        gameplay.PlayGameplayFXSoundEffect(c.type, {1.0f, 0.0f, 0.0f});
        rig.game->random().InitState(7);
        gameplay.PlayGameplayFXSoundEffect(c.type, {2.0f, 0.0f, 0.0f});
        EXPECT_EQ(Playing(gameplay), c.playing) << static_cast<int>(c.type);
    }
}

// Before the driving scene there is no gameplay controller, and the event then plays nothing. The
// same call after the scene starts one wood clip on the first source, moved to the crate's
// position and fully spatial.
TEST(GameplayController, ASceneObjectPlaysOnlyInTheDrivingSceneWhereTheSoundIsPlacedAtIt)
{
    AudioRig rig;
    GameObject& prop = rig.game->CreateGameObject("Crate");
    prop.transform().SetPosition({5.0f, 0.0f, 3.0f});
    auto& event = prop.AddComponent<GameplayFX_AudioEvent>();
    event.gameplayFXSoundType = GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Wood;
    event.ReproduceGameplayFXSoundEffect();
    EXPECT_TRUE(rig.Started().empty());

    rig.LoadAudioPack();
    rig.LoadDrivingScene();
    event.ReproduceGameplayFXSoundEffect();
    ASSERT_EQ(rig.Started().size(), 1u);
    EXPECT_EQ(rig.Started().front().rfind("GameplayFX_Wood_", 0), 0u);
    const AudioSource& source = *rig.manager().gameplayFX_AudioControllerManager->AudioPlayers[0];
    EXPECT_EQ(source.transform().position(), Vector3(5.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(source.spatialBlend(), 1.0f);
}

// A stop looks for sources by clip, not by the id that started them. Cancel was never played here,
// yet stopping it ends Accept, since both hold the same clip; Tab has another clip and goes on, so
// 2 playing sources become 1.
TEST(InterfaceController, StoppingASoundStopsEveryIdSharingItsClip)
{
    AudioRig rig;
    UI_AudioController& ui = rig.ui();
    const AudioClipPtr shared = ui.soundsArray[0].clip;   // SFX_Accept's clip, lent to SFX_Cancel as well
    ui.soundsArray[1].clip = shared;
    ui.PlayUISoundEffect(UI_SOUND_TYPE::SFX_Accept, true);
    ui.PlayUISoundEffect(UI_SOUND_TYPE::SFX_Tab, true);
    EXPECT_EQ(Playing(ui), 2);
    ui.StopUISoundEffect(UI_SOUND_TYPE::SFX_Cancel);
    EXPECT_EQ(Playing(ui), 1);
    ui.PlayUISoundEffect(UI_SOUND_TYPE::SFX_Win, false);
    EXPECT_EQ(rig.StartsOf("SFX_Win"), 1);
    EXPECT_TRUE(ui.AudioPlayers[0]->isPlaying()) << "a single play goes over the first source";
}

TEST(SceneAudioComponents, DriveTheControllersTheirDemonstrationsOnTime)
{
    AudioRig rig;
    rig.LoadAudioPack();
    GameObject& object = rig.game->CreateGameObject("SceneAudio");
    // Kept inactive while components are added, so that the ambience zone is set before any of
    // them starts.
    object.SetActive(false);
    auto& music = object.AddComponent<Music_AudioEvent>();
    auto& ambient = object.AddComponent<Ambient_AudioEvent>();
    ambient.ambient = AMBIENT_ZONE::Example1;
    object.AddComponent<SceneBehaviourDemo>();
    object.SetActive(true);
    rig.game.frames(1);
    EXPECT_EQ(rig.music().currentMusicZone, MUSIC_ZONE::Gameplay);
    EXPECT_EQ(rig.StartsOf("ambient_example1"), 1);

    GameObject& autoPlay = rig.game->CreateGameObject("AutoPlay");
    // The event is shared: its zone is changed here, and the auto play component added next
    // triggers it later. The music is still in the gameplay zone after 0.15 s and in the menu zone
    // by 0.25 s, so the change comes from the component's delay and not from this assignment.
    music.music = MUSIC_ZONE::Menu;
    autoPlay.AddComponent<Music_AutoPlay>().musicEvent = music;
    rig.game.seconds(0.15);
    EXPECT_EQ(rig.music().currentMusicZone, MUSIC_ZONE::Gameplay);
    rig.game.seconds(0.1);
    EXPECT_EQ(rig.music().currentMusicZone, MUSIC_ZONE::Menu);

    rig.LoadDrivingScene();
    GameObject& crate = rig.game->CreateGameObject("Crate");
    crate.AddComponent<GameplayFX_AudioEvent>().gameplayFXSoundType = GAMEPLAY_FX_SOUND_TYPE::GameplayFX_Glass_window;
    crate.AddComponent<GamePlayElementDemo>();
    // The sound picks one of three numbered clips at random, so the starts of all three are added
    // up.
    const auto glass = [&] {
        int n = 0;
        for (int i = 1; i <= 3; ++i) n += rig.StartsOf("GameplayFX_Glass_window_" + std::to_string(i));
        return n;
    };
    // The demo repeats about every 5 s: nothing at 4.9 s, one start by 5.1 s, a second by 10.1 s.
    rig.game.seconds(4.9);
    EXPECT_EQ(glass(), 0);
    rig.game.seconds(0.2);
    EXPECT_EQ(glass(), 1);
    rig.game.seconds(5.0);
    EXPECT_EQ(glass(), 2);

    auto& panel = object.AddComponent<UI_AudioEvent_Panel>();
    panel.uiSoundType = UI_SOUND_TYPE::SFX_Tipbox_In;
    panel.ReproduceUISoundEffect();
    EXPECT_EQ(rig.StartsOf("SFX_Tipbox_In"), 1);
}
