// Stand-ins around the game clock: a concrete clock that counts its saves and loads, and the audio manager's
// part as a mixer with the two pitch parameters plus recorded volumes.
#pragma once

#include <string>
#include <vector>

#include "frame/TimeAudio.h"
#include "frame/TimeManager.h"
#include "platform/audio.h"

class CountingClock : public TimeManager {
public:
    void Save() override { ++saves; }
    void Load() override { ++loads; }
    TimeDataInfo* GetData() override { return nullptr; }
    using TimeManager::ApplyElapsedTime;
    int saves = 0;
    int loads = 0;
};

class RecordingAudio : public TimeAudio {
public:
    explicit RecordingAudio(AudioSystem& system) : master(system.CreateMixer("MasterMixer"))
    {
        const auto musicGroup = master->AddGroup("MUSIC", *master->masterGroup());
        const auto carGroup = master->AddGroup("FX_CAR", *master->masterGroup());
        master->ExposeParameter("Pitch_MUSIC", *musicGroup, MixerProperty::Pitch);
        master->ExposeParameter("Pitch_FX_CAR", *carGroup, MixerProperty::Pitch);
    }
    AudioMixer* mixer() override { return master.get(); }
    float ConfiguredMusicVolume() const override { return configuredMusic; }
    float ConfiguredPlayerCarVolume() const override { return configuredCar; }
    void SetMusicVolume(float volume) override { music = volume; }
    void SetCarFxVolume(float volume, bool mute) override
    {
        car = volume;
        carMuted = mute;
    }
    void RefreshVolume() override
    {
        ++refreshes;
        music = configuredMusic;
        car = configuredCar;
    }
    void PlayUISound(std::string_view sound, bool) override { sounds.emplace_back(sound); }

    float Pitch(const char* name) const
    {
        float value = 0.0f;
        master->GetFloat(name, value);
        return value;
    }

    std::shared_ptr<AudioMixer> master;
    float configuredMusic = 0.8f;
    float configuredCar = 0.6f;
    float music = 0.8f;
    float car = 0.6f;
    bool carMuted = false;
    int refreshes = 0;
    std::vector<std::string> sounds;
};
