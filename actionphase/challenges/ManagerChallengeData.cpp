#include "actionphase/challenges/ManagerChallengeData.h"

namespace {
// 1 .. 4 within the challenge's kind.
int NumberInKind(ChallengeID challengeID)
{
    return (static_cast<int>(challengeID) - 1) % 4 + 1;
}
}  // namespace

::ChallengeInfo* ManagerChallengeData::GetChallengeByID(ChallengeID challengeID)
{
    for (::ChallengeInfo& challenge : ChallengeInfo) {
        if (challenge.challengeID == challengeID) return &challenge;
    }
    return nullptr;
}

ChallengeType ManagerChallengeData::GetChallengeType(ChallengeID challengeID)
{
    const int value = static_cast<int>(challengeID);
    if (value >= 1 && value <= 4) return ChallengeType::radar;
    if (value >= 5 && value <= 8) return ChallengeType::destruction;
    if (value >= 9 && value <= 12) return ChallengeType::trial;
    return ChallengeType::none;
}

std::string ManagerChallengeData::GetChallengeKey_Original_String(ChallengeID challengeID)
{
    switch (GetChallengeType(challengeID)) {
    case ChallengeType::trial: return "Trial";
    case ChallengeType::radar: return "Radar";
    case ChallengeType::destruction: return "Crashable";
    case ChallengeType::none: return {};
    }
    return {};
}

std::string ManagerChallengeData::GetChallengeSceneIndex_Original_String(ChallengeID challengeID)
{
    const std::string kind = GetChallengeKey_Original_String(challengeID);
    if (kind.empty()) return {};
    return "_2Game_" + kind + "_0" + std::to_string(NumberInKind(challengeID));
}
