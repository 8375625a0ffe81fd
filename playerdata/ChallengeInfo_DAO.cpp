/*
 * Setters for a challenge's result: completion is stored and marked dirty before the manager is
 * notified, while clearing it does neither of those two.
 */
#include "playerdata/ChallengeInfo_DAO.h"

#include "actionphase/challenges/ManagerChallengeData.h"

void ChallengeInfo_DAO::SetCompleted(bool value)
{
    _completed = value;
    if (!value) return;
    SetDirty(true);
    ManagerChallengeData* manager = ManagerChallengeData::instance();
    if (manager) manager->NotifyChallengeCompleted(challengeID);
}

void ChallengeInfo_DAO::SetScore(float value)
{
    if (value > 0) SetDirty(true);
    _score = value;
}
