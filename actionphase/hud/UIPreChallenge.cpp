/*
 * Prepares the popup that precedes a run and starts the run on a tap. Each showing rearms the
 * start button, fills the texts, icon and best result from the current run's catalogue entry, and
 * asks the HUD to hide; StartClick closes the popup, tells the run to begin and asks for the HUD
 * again. The run must already hold its challenge ID when the popup is shown, because the content
 * is read only then.
 */
#include "actionphase/hud/UIPreChallenge.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "actionphase/hud/UIHUD.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
const char* DescriptionKey(ChallengeType type)
{
    switch (type) {
    case ChallengeType::destruction: return "str_challenge_destruction_description";
    case ChallengeType::radar: return "str_challenge_radar_description";
    case ChallengeType::trial: return "str_challenge_trial_description";
    case ChallengeType::none: break;
    }
    // Reached for `none`, for which FillInfo writes an empty text without looking up a key.
    return "";
}
}  // namespace

void UIPreChallenge::ConfigurePreShow(PopUpCallback callback)
{
    // Lets the same popup object start a run again on its next showing.
    started = false;
    SetbackButtonAllowed(false);
    // Comes before the base call so that the content is in place when the showing begins.
    FillInfo();
    NavPopUp::ConfigurePreShow(std::move(callback));
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        if (UIHUD* hud = navigation->GetScreen<UIHUD>()) hud->TryHideScreen();
    }
    // Raised on every showing, whether or not a HUD or a run was found.
    Analytics_ChallengeEnded.Raise();
}

void UIPreChallenge::FillInfo()
{
    const ChallengeInGameManager* run = ChallengeInGameManager::instance();
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    const ChallengeInfo* entry = run && catalogue ? catalogue->GetChallengeByID(run->challengeID) : nullptr;
    // Without a run or an entry the earlier content stays.
    if (!entry) return;
    const ChallengeType type = entry->challengeType;
    const ChallengeInfo_DAO* saved = entry->challengePersistentData;
    // A challenge with no saved data counts as not completed, with a score of -1.
    const float score = saved ? saved->score() : -1.0f;
    const bool completed = saved && saved->completed();
    const auto* crashable = dynamic_cast<const CrashableInGameManager*>(run);
    const std::string titleKey = ChallengeTexts::RecordTitleKey(type);
    if (lbRecordTitle && !titleKey.empty()) lbRecordTitle->SetText(ChallengeTexts::Localized(titleKey));
    if (lbInfo) lbInfo->SetText(type == ChallengeType::none ? "" : ChallengeTexts::Localized(DescriptionKey(type)));
    // Type `none` gives no icon, and the image then keeps the sprite it had.
    const std::shared_ptr<Sprite> icon = type == ChallengeType::trial         ? trialSprite
                                         : type == ChallengeType::radar       ? radarSprite
                                         : type == ChallengeType::destruction ? destructionSprite
                                                                              : nullptr;
    if (challengeIcon && icon) challengeIcon->SetSprite(icon);
    if (lbRecord)
        lbRecord->SetText(ChallengeTexts::Record(type, score, completed, crashable ? crashable->minCrashables : 0));
}

void UIPreChallenge::StartClick()
{
    // A second tap before the popup is gone would otherwise close a popup and call InitClick
    // again.
    if (started) return;
    started = true;
    UINavigationManager* navigation = UINavigationManager::instance();
    if (navigation) navigation->CloseLastPopUp();
    if (ChallengeInGameManager* run = ChallengeInGameManager::instance()) run->InitClick();
    // The run has been started by now even without a navigation manager; only closing the popup
    // and bringing back the HUD depend on it.
    if (!navigation) return;
    if (UIHUD* hud = navigation->GetScreen<UIHUD>()) hud->TryShowScreen();
}
