/*
 * Fills the popup from the running challenge before it shows, then leaves it to a single timer.
 * The timer and a tap both end in CloseIntro, which swaps this popup for the next one.
 */
#include "actionphase/hud/UIChallengeIntro.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "actionphase/hud/UIPreChallenge.h"
#include "ui/navigation/UINavigationManager.h"

void UIChallengeIntro::ConfigurePreShow(PopUpCallback callback)
{
    SetupIntro();
    // Showing again before the first timer ends would otherwise leave two running, and the older
    // one would close the popup early.
    StopRoutine(closeCoroutine);
    closeCoroutine = StartRoutine(CloseLater());
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIChallengeIntro::SetupIntro()
{
    const ChallengeInGameManager* run = ChallengeInGameManager::instance();
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    const ChallengeInfo* entry = run && catalogue ? catalogue->GetChallengeByID(run->challengeID) : nullptr;
    // Without a run or its catalogue entry the old name and icon stay, but the timer still closes
    // the popup.
    if (!entry) return;
    if (challengeName) challengeName->SetText(ChallengeTexts::Localized(entry->challengeNameKey));
    const std::shared_ptr<Sprite> icon = run->challengeType == ChallengeType::trial   ? trialSprite
                                         : run->challengeType == ChallengeType::radar ? radarSprite
                                         : run->challengeType == ChallengeType::destruction ? destructionSprite
                                                                                            : nullptr;
    if (spChallenge && icon) spChallenge->SetSprite(icon);
}

Routine UIChallengeIntro::CloseLater()
{
    co_await WaitForSeconds{kShowSeconds};
    // CloseIntro stops closeCoroutine, which here is this very routine, so the handle is emptied
    // first.
    closeCoroutine = {};
    CloseIntro();
}

void UIChallengeIntro::CloseIntro()
{
    StopRoutine(closeCoroutine);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (!navigation) return;
    // Closing goes first: CloseLastPopUp after ShowPopUp would take the new popup instead.
    navigation->CloseLastPopUp();
    navigation->ShowPopUp<UIPreChallenge>();
}
