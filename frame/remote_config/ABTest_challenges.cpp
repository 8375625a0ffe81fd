/*
 * Builds one shared Challenge per raw row and then answers lookups from the built list, so the
 * queries find nothing until Initialize has run.
 */
#include "frame/remote_config/ABTest_challenges.h"

#include "actionphase/challenges/Challenge.h"

void ABTest_challenges::Initialize(Logger& log)
{
    Challenges.clear();
    Challenges.reserve(challenges.size());
    for (const ChallengeData& row : challenges) Challenges.push_back(std::make_shared<Challenge>(row, log));
    // The rows are used up here; another call without freshly read rows would empty Challenges.
    challenges.clear();
}

std::shared_ptr<Challenge> ABTest_challenges::GetChallenge(ChallengeID id) const
{
    for (const auto& challenge : Challenges)
        if (challenge->challengeID == id) return challenge;
    return nullptr;
}

std::vector<int> ABTest_challenges::GetIDs_Int() const
{
    std::vector<int> ids;
    ids.reserve(Challenges.size());
    for (const auto& challenge : Challenges) ids.push_back(static_cast<int>(challenge->challengeID));
    return ids;
}
