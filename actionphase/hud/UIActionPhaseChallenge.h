// The challenge panel inside the driving HUD: the trial chronometer, the destruction counter and countdown, or
// the radar's total and last speed. It starts hidden and, once a run shows it, stays for the rest of the scene.
#pragma once

#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "platform/canvas.h"
#include "platform/routine.h"
#include "platform/ui_text.h"
#include "playerdata/ChallengeID.h"

class ChallengeInfo;

class UIActionPhaseChallenge : public Component {
public:
    static constexpr const char* CRASHABLE_FORMAT = "<sprite=\"SpriteAtlas\" index=6 color=#FFC400> {0}/{1}";
    static constexpr float kTimeToClosePartialRadar = 2.0f;

    void ConfigureChallenge(ChallengeID challengeID);
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void ShowTrial();
    void ShowRadar();
    void ShowDestruction();
    bool showed() const { return _showed; }

    Ref<Canvas> canvas;
    Ref<GraphicRaycaster> graphicRaycaster;
    Ref<GameObject> trialGroup, radarGroup, destructionGroup;
    Ref<GameObject> counterKM;
    bool updateCrono = false;
    Ref<TrialInGameManager> trialInGameManager;
    Ref<Text> lbTrialCrono;
    Ref<CrashableInGameManager> crashableInGameManager;
    Ref<Text> lbCrashableCrono, lbTotalCrashables;
    Ref<RadarInGameManager> radarInGameManager;
    Ref<Text> lbTotal_radar, lbPartial_radar;
    Ref<GameObject> partialRadarGroup;
    float TimeToClosePartialRadar = kTimeToClosePartialRadar;
    const ChallengeInfo* challengeInfo = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetShown(bool state);
    void ShowOnly(const Ref<GameObject>& group);
    void OnTotalCrashedChanged(int total);
    void OnNewRadarTriggered(float total, float partial, std::string name);
    Routine HidePartialLater();
    Routine DisableRaycasterNextFrame();

    bool _showed = false;
    RoutineHandle lastHideCall;
};
