// Six levels in one record: the player's linear volume settings (0 to 1), or, as the audio manager's
// baseVolume, the mixer's authored levels in decibels.
#pragma once

struct VolumeConfiguration {
    float Music_Volume = 1.0f;
    float UI_FX_Volume = 1.0f;
    float Ambient_FX_Volume = 1.0f;
    float Gameplay_FX_Volume = 1.0f;
    float Player_Car_FX_Volume = 1.0f;
    float TrafficCar_FX_Volume = 1.0f;
};
