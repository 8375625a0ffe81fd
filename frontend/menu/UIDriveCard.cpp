/*
 * Fills the drive card's counter with completed and total challenges through a localized format;
 * call Setup again after progress changes, since nothing here listens for it.
 */
#include "frontend/menu/UIDriveCard.h"

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frontend/menu/MenuTexts.h"
#include "platform/ui_text.h"

void UIDriveCard::Setup()
{
    Text* label = lbChallenges.get();
    if (!label) return;
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    // Without the challenge manager both numbers fall back to 0.
    const int completed = challenges ? challenges->GetNumOfChallengesCompleted() : 0;
    const int total = challenges ? challenges->GetTotalNumOfChallenges() : 0;
    label->SetText(MenuTexts::Format(MenuTexts::Localized(kCounterKey), {std::to_string(completed), std::to_string(total)}));
}
