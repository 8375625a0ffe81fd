// What the game clock asks of the audio manager during pause and bullet time: the configured music and
// player-car volumes (linear 0..1), setting them for the moment, restoring the configuration, an interface
// sound, and the mixer whose "Pitch_MUSIC" and "Pitch_FX_CAR" it eases. The audio manager answers it; until it
// runs, the clock moves only the time scale.
#pragma once

#include <string_view>

class AudioMixer;

class TimeAudio {
public:
    virtual ~TimeAudio() = default;
    virtual AudioMixer* mixer() = 0;
    virtual float ConfiguredMusicVolume() const = 0;
    virtual float ConfiguredPlayerCarVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetCarFxVolume(float volume, bool mute) = 0;
    virtual void RefreshVolume() = 0;
    virtual void PlayUISound(std::string_view sound, bool loop) = 0;
};
