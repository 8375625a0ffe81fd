// The game's audio as content sets it up (the master mixer, the audio manager with its controllers, the facade,
// the profile they read), on a game harness whose audio device records which clips start. Every clip content
// names is a short silent clip of its own, so a start names its clip.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "StartRecordingBackend.h"
#include "content/setup/AudioSetup.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/ManagerScenes.h"
#include "frame/audio/Ambient_AudioController.h"
#include "frame/audio/GameplayFX_AudioController.h"
#include "frame/audio/ManagerAudio.h"
#include "frame/audio/Music_AudioController.h"
#include "frame/audio/PlayerFX_AudioController.h"
#include "frame/audio/UI_AudioController.h"
#include "frame/audio/ZAVAudioProxy.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "playerdata/ManagerPlayerData.h"

class AudioRig {
public:
    static constexpr float kAuthored = -7.0f;   // the content mixer's level on every channel
    static constexpr float kClipSeconds = 0.5f;

    AudioRig() : owned(std::make_unique<GameHarness>()), game(*owned) { Build(); }
    // On an engine that a fixture attached to the game host, before anything asked for its audio.
    explicit AudioRig(EngineHarness& harness) : game(harness) { Build(); }
    AudioRig(const AudioRig&) = delete;
    AudioRig& operator=(const AudioRig&) = delete;

    void Build()
    {
        AddAudio(game.engine(), std::make_unique<StartRecordingBackend>(starts));
        for (const std::string& name : ContentAudioClipNames()) clips[name] = Clip(name, kClipSeconds);
        for (const auto& [name, clip] : clips) Resources::Of(game.engine()).Register(name, std::const_pointer_cast<AudioClip>(clip));
        game->RegisterTemplate("AudioRigManagers", [](GameObject& root) {
            root.engine().CreateGameObject("ManagerPlayerData", root.transform()).AddComponent<ManagerPlayerData>();
            AddManagerAudio(root.engine().CreateGameObject("ManagerAudio", root.transform()));
            AddAudioProxy(root.engine().CreateGameObject("ZAVAudioProxy", root.transform()));
        });
        managers = game->Instantiate("AudioRigManagers");
    }

    // A silent clip whose samples are its own.
    static AudioClipPtr Clip(const std::string& name, float seconds)
    {
        return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000.0f), 0.0f), 1, 8000);
    }

    ManagerAudio& manager() { return *ZAVAudioProxy::Manager(); }
    ZAVAudioProxy& proxy() { return *ZAVAudioProxy::instance(); }
    PlayerInfo& profile() { return ManagerPlayerData::instance()->GetDefaultPlayerInfo(); }
    Music_AudioController& music() { return *manager().music_AudioControllerManager; }
    Ambient_AudioController& ambience() { return *manager().ambient_AudioControllerManager; }
    UI_AudioController& ui() { return *manager().ui_AudioControllerManager; }
    AudioMixer& mixer() { return *manager().masterAudioMixer; }

    float Level(const char* parameter)
    {
        float value = 0.0f;
        mixer().GetFloat(parameter, value);
        return value;
    }
    // The linear volume a channel's level stands for (over the content's authored level).
    float Volume(const char* parameter) { return (Level(parameter) - kAuthored + 20.0f) / 27.0f; }

    // The names of the clips started so far, in order.
    std::vector<std::string> Started() const
    {
        std::vector<std::string> names;
        for (const std::vector<float>* samples : starts) {
            for (const auto& [name, clip] : clips) {
                if (clip->data().samples.get() == samples) names.push_back(name);
            }
        }
        return names;
    }
    int StartsOf(const std::string& name) const
    {
        const std::vector<std::string> all = Started();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }

    // The pack "audio_assets" in the loaded table, with its music clips and the gameplay controller.
    std::shared_ptr<AssetBundle> LoadAudioPack(float musicSeconds = 60.0f)
    {
        auto pack = std::make_shared<AssetBundle>(kAudioAssetsPack);
        for (const char* name : {"music_menu", "music_gameplay"}) {
            AudioClipPtr clip = Clip(name, musicSeconds);
            clips[std::string(kAudioAssetsPack) + "/" + name] = clip;
            pack->AddAsset(name, std::const_pointer_cast<AudioClip>(clip));
        }
        pack->AddObject(kGameplayFXObject, BuildGameplayFXAudioController);
        DeliveryLoader::loadedBundles[kAudioAssetsPack] = pack;
        return pack;
    }

    void LoadDrivingScene() { ManagerScenes::MainSceneLoaded.Raise(Scenes::LV_02Game); }

    std::unique_ptr<GameHarness> owned;
    EngineHarness& game;
    std::vector<const std::vector<float>*> starts;
    std::map<std::string, AudioClipPtr> clips;
    GameObject* managers = nullptr;
};
