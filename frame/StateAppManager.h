// Play-time accumulator: after Init it adds every second the game clock reports to the game time of this run.
// Its saved play time is a stub that stays 0; nothing in the game calls Init.
#pragma once

#include <string>

#include "frame/Singleton.h"

class StateAppManager : public Singleton<StateAppManager> {
public:
    struct Data {
        float playTime = 0.0f;
        void Load() {}
        void Save() {}
        void AddPlayTime(float) {}
    };

    void Init();
    void LoadData(bool loadCloudData);
    void SaveData();
    void OnElapsedTime(float seconds);
    float GetPlayTime() const { return data.playTime; }
    float GetGameTime() const { return gameTime; }

    Data data;
    float gameTime = 0.0f;
    std::string TAG;
    std::string localTag = "STATE-APP-MANAGER";

protected:
    void OnDisable() override;
};
