// One challenge's saved result: whether it was completed and the best score (-1 while there is none).
#pragma once

#include <cstdint>
#include <string_view>

#include "playerdata/ChallengeID.h"
#include "playerdata/DAO.h"

class ChallengeInfo_DAO : public DAO {
public:
    static constexpr std::string_view kRecordType = "ChallengeInfo_DAO";
    static constexpr std::uint16_t kLayoutVersion = 1;

    ChallengeInfo_DAO() = default;
    explicit ChallengeInfo_DAO(ChallengeID id) : challengeID(id) {}

    bool completed() const { return _completed; }
    // true always marks the record and tells the challenge manager, also when it was completed already.
    void SetCompleted(bool value);
    float score() const { return _score; }
    // Only a positive score marks the record dirty; any value is stored.
    void SetScore(float value);

    ChallengeID challengeID = ChallengeID::none;
    bool _completed = false;
    float _score = -1;

    template <class V>
    void Fields(V& v)
    {
        DAO::Fields(v);
        v("challengeID", challengeID);
        v("_completed", _completed);
        v("_score", _score);
    }
};
