// The small overlay of the driving HUD that celebrates a coin payout: the amount just paid, optionally how many
// coins of the placement version have been found, a particle burst that flies to the currency counter, and the
// counter counting up to the new balance. The coins' manager has paid the amount before the pop-up shows. A new
// payout during a showing delivers the earlier completion at once and starts again.
#pragma once

#include <functional>
#include <string>

#include "actionphase/driving/ActionPhaseGameState.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"

class UIParticleSystemFX;
class UI_AudioEvent_Panel;

class CIGPopUpPickCoin : public Component {
public:
    static constexpr float kShowSeconds = 2.0f;     // real time the burst plays before it flies off
    static constexpr float kCountStepSeconds = 0.05f;
    static constexpr int kCountSteps = 10;

    void Show(int ammount, std::function<void(int)> animationCompleted, bool showProgressText);
    void Setup(int ammount, bool showProgressText);
    void SecureLaunch(int ammount);
    static bool isShowing() { return showing; }
    static void ResetForNewRun() { showing = false; }
    TORVANE_RUN_WIDE_STATE(CIGPopUpPickCoin);

    Ref<ZavSequence> inSequence, inSequenceCurrency, outSequenceCurrency;
    Ref<Text> lbCreditCountText, creditAmmount, totalItems;
    std::string creditSpriteFormat = "<sprite=\"SpriteAtlas\" index=12>{0}";
    std::string keyBonusFound = "str_bonus_cig_collect";
    Ref<UIParticleSystemFX> particleCoinFX, particleUpFX;
    Ref<UI_AudioEvent_Panel> audioEventShow, audioEventCollect;
    Vector3 originalScaleCoin = Vector3::one();
    Vector3 originalScaleUp = Vector3::one();
    int savedAmount = 0;
    std::function<void(int)> AnimationCompleted;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Showing(int ammount);
    Routine CurrencyEffect(int ammount);
    void ShowCredit(int value);
    void OnGameState(ActionPhaseGameState state);
    void StopBursts();

    RoutineHandle showingRoutine;
    static inline bool showing = false;
};
