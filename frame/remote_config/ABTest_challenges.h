// The challenges' rewards and targets (key "abtest_challenges"), one row per challenge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/ABTest_Variant.h"
#include "playerdata/ChallengeID.h"

// Keeps the challenges in two stages whose names differ only in the first letter's case:
// challenges holds the rows as read, Challenges the objects built from them. A reader fills the
// rows through Fields, Initialize turns them into objects and drops them, and the lookups then use
// the objects alone.
class Challenge;
class Logger;

class ABTest_challenges : public ABTest_Variant {
public:
    struct ChallengeData {
        std::string challenge_id;
        std::string car_reward;
        std::int32_t hard_currency_reward = 0;
        std::int32_t soft_currency_reward = 0;
        std::int32_t target = 0;
        std::int32_t timer = 0;

        template <class V>
        void Fields(V& v)
        {
            v("challenge_id", challenge_id);
            v("car_reward", car_reward);
            v("hard_currency_reward", hard_currency_reward);
            v("soft_currency_reward", soft_currency_reward);
            v("target", target);
            v("timer", timer);
        }
    };

    std::vector<ChallengeData> challenges;               // raw rows, dropped by Initialize
    std::vector<std::shared_ptr<Challenge>> Challenges;  // built, in row order

    void Initialize(Logger& log);
    // The result shares ownership, so a challenge handed out outlives a rebuild of the list.
    std::shared_ptr<Challenge> GetChallenge(ChallengeID id) const;   // null when absent
    std::vector<int> GetIDs_Int() const;

    template <class V>
    void Fields(V& v)
    {
        ABTest_Variant::Fields(v);
        v("challenges", challenges);
        v.NotSerialized("Challenges", Challenges);
    }
};
