/*
 * Mirrors a challenge's positive score into the obscured preferences; the -1 of a challenge
 * without a score is never written.
 */
#include "playerdata/ChallengeInfo_Persistent.h"

#include "actionphase/challenges/ManagerChallengeData.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

void ChallengeInfo_Persistent::SetPlayerPref()
{
    const float score = challengeInfoDAO.score();
    if (score <= 0) return;
    const ChallengeID id = challengeInfoDAO.challengeID;
    const std::string key = "chgBest_" + ManagerChallengeData::GetChallengeKey_Original_String(id) + "_" +
                            ManagerChallengeData::GetChallengeSceneIndex_Original_String(id);
    // Destruction scores are kept as whole numbers with the fraction cut off, so 1250.7 becomes
    // 1250; the other kinds keep the float.
    if (ManagerChallengeData::GetChallengeType(id) == ChallengeType::destruction)
        ZAV_ObscuredPrefs::SetInt(key, static_cast<int>(score), true);
    else
        ZAV_ObscuredPrefs::SetFloat(key, score, true);
}
