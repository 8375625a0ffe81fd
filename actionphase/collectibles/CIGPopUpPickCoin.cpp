/*
 * Runs the payout overlay as one restartable routine. Show fills the texts, settles a pending
 * completion, stores the new one and launches Showing, which plays the entry animations and
 * bursts, waits, counts the counter up through CurrencyEffect, plays the exit and then reports the
 * amount. AnimationCompleted and savedAmount belong together and describe the showing in progress;
 * the callback is emptied before it is called, so it is delivered at most once.
 */
#include "actionphase/collectibles/CIGPopUpPickCoin.h"

#include <algorithm>

#include "actionphase/collectibles/ManagerCIG.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "ui/widgets/UIParticleSystemFX.h"

namespace {

int SoftBalance()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    return record ? record->totalSoftCurrency() : 0;
}

void ScaleOf(const Ref<UIParticleSystemFX>& burst, const Vector3& scale)
{
    if (burst) burst->transform().SetLocalScale(scale);
}

}  // namespace

// The scales are recorded here, before a pause can set them to zero, because OnGameState restores
// from them.
void CIGPopUpPickCoin::Awake()
{
    if (particleCoinFX) originalScaleCoin = particleCoinFX->transform().localScale();
    if (particleUpFX) originalScaleUp = particleUpFX->transform().localScale();
    if (ManagerCIG* coins = ManagerCIG::instance()) coins->popUpScreen = this;
}

void CIGPopUpPickCoin::Start() { ShowCredit(SoftBalance()); }

void CIGPopUpPickCoin::OnEnable() { ActionPhaseLogic::NewGameState.Add(this, &CIGPopUpPickCoin::OnGameState); }

void CIGPopUpPickCoin::OnDisable() { ActionPhaseLogic::NewGameState.Remove(this, &CIGPopUpPickCoin::OnGameState); }

// Hidden under the pause screen, back with any other state.
void CIGPopUpPickCoin::OnGameState(ActionPhaseLogic::GameState state)
{
    // Zero scale hides a burst without stopping it.
    const bool paused = state == ActionPhaseLogic::GameState::Paused;
    ScaleOf(particleCoinFX, paused ? Vector3::zero() : originalScaleCoin);
    ScaleOf(particleUpFX, paused ? Vector3::zero() : originalScaleUp);
}

void CIGPopUpPickCoin::Show(int ammount, std::function<void(int)> animationCompleted, bool showProgressText)
{
    Setup(ammount, showProgressText);
    // Must come before savedAmount is overwritten: if 50 is still showing when 80 arrives, the
    // earlier callback gets 50 and the new one later gets 80.
    if (AnimationCompleted) {
        auto earlier = std::exchange(AnimationCompleted, {});
        earlier(savedAmount);
    }
    savedAmount = ammount;
    AnimationCompleted = std::move(animationCompleted);
    SecureLaunch(ammount);
    showing = true;
}

void CIGPopUpPickCoin::Setup(int ammount, bool showProgressText)
{
    if (creditAmmount) creditAmmount->SetText("<sprite=\"SpriteAtlas2\" index=1>" + std::to_string(ammount));
    if (!totalItems) return;
    totalItems->gameObject().SetActive(showProgressText);
    if (!showProgressText) return;
    const ManagerCIG* coins = ManagerCIG::instance();
    const int found = coins ? coins->GetCIGsCollected() : 0;
    const int total = coins ? coins->GetCIGsTotal() : 0;
    totalItems->SetText(LocalizationManager::TextOf(keyBonusFound) + " " + std::to_string(found) + " / " + std::to_string(total));
}

void CIGPopUpPickCoin::SecureLaunch(int ammount)
{
    StopRoutine(showingRoutine);
    showingRoutine = StartRoutine(Showing(ammount));
}

Routine CIGPopUpPickCoin::Showing(int ammount)
{
    // A restarted routine may find sequences of the stopped one still playing; they are brought to
    // their end before being played again.
    for (const Ref<ZavSequence>& sequence : {inSequence, inSequenceCurrency, outSequenceCurrency})
        if (sequence && sequence->isPlaying()) sequence->ForceFinish();
    if (inSequence) inSequence->PlaySequence();
    if (inSequenceCurrency) inSequenceCurrency->PlaySequence();
    if (particleCoinFX) particleCoinFX->Play();
    if (particleUpFX) particleUpFX->Play();
    if (audioEventShow) audioEventShow->ReproduceUISoundEffect();
    co_await WaitForSecondsRealtime{kShowSeconds};
    for (const Ref<UIParticleSystemFX>& burst : {particleCoinFX, particleUpFX}) {
        if (!burst) continue;
        burst->ApplyGravity();
        burst->Stop();
    }
    if (audioEventCollect) audioEventCollect->ReproduceUISoundEffect();
    co_await CurrencyEffect(ammount);
    co_await NextFrame{};
    if (outSequenceCurrency) outSequenceCurrency->PlaySequence();
    StopBursts();
    // Cleared before the callback, so a completion that calls Show again leaves the flag true.
    showing = false;
    if (auto completed = std::exchange(AnimationCompleted, {})) completed(savedAmount);
}

void CIGPopUpPickCoin::StopBursts()
{
    if (particleCoinFX) particleCoinFX->Stop();
    if (particleUpFX) particleUpFX->Stop();
}

// Counts the counter up to the balance (which already holds the amount) in at most ten steps, each off by a
// little so the digits roll, then lands on the balance exactly.
Routine CIGPopUpPickCoin::CurrencyEffect(int ammount)
{
    const int current = SoftBalance();
    // Also keeps steps above zero for the division below.
    if (ammount <= 0) {
        ShowCredit(current);
        co_return;
    }
    // With 25 coins and a balance of 1000, steps is 10 and step is 2, so the count starts near 980
    // rather than 975: the remainder is dropped. With 3 coins step is 1 and there is no jitter.
    const int steps = std::min(ammount, kCountSteps);
    const int step = ammount / steps;
    const int half = step / 2;
    // Runs down to and including 0, so ten steps show eleven values; the last may still carry
    // jitter, hence the exact ShowCredit after the loop.
    for (int i = steps; i >= 0; --i) {
        const int jitter = step < 2 ? 0 : engine().random().Range(-half, half);
        ShowCredit(current - i * step + jitter);
        co_await WaitForSecondsRealtime{kCountStepSeconds};
    }
    ShowCredit(current);
}

void CIGPopUpPickCoin::ShowCredit(int value)
{
    if (!lbCreditCountText) return;
    std::string text = creditSpriteFormat;
    const std::size_t slot = text.find("{0}");
    const std::string number = DAREdovu::Utils::Conversor::GetNumericFormat(value);
    // Only the first {0} is replaced, 3 being its length; a format without it is shown unchanged.
    if (slot != std::string::npos) text.replace(slot, 3, number);
    lbCreditCountText->SetText(text);
}
