// The developer graphics-profile panel: the benchmark's scores, the profile in force with the manager's mode,
// the current and the measured frame rate, and one button per profile plus "Auto".
#pragma once

#include <vector>

#include "frame/Scenes.h"
#include "platform/component.h"
#include "platform/object.h"
#include "reporting/devtools/TwoDigitRates.h"

class GameObject;
class PerformanceProfileButtonDebug;
class Text;

class PerformanceProfileDebug : public Component {
public:
    static inline const TwoDigitStrings& stringsFrom00To99 = TwoDigitStringTable();
    Ref<GameObject> profileButtonPrefab;
    Ref<Text> currentProfile;
    Ref<Text> currentFPS;
    Ref<Text> currentTotalFPS;
    Ref<GameObject> buttonContainer;   // the object holding the template and its copies
    std::vector<Ref<PerformanceProfileButtonDebug>> buttons;

    void InitializeProfileHUD();
    void UpdateProfiles();
    void OnSceneChanged(Scenes scenes);
    void CheckFPSRange(float average);
    void OnOnFPSMeasuredSample(float average);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    PerformanceProfileButtonDebug* AddButton(const char* name);
    void EnableButtonsForBenchmark();
};
