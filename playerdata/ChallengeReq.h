// A challenge to complete; its kind is the part of the challenge's name before the first "_".
#pragma once

#include "frame/remote_config/EnumMemberName.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/Requirement.h"

class ChallengeReq : public Requirement {
public:
    ChallengeReq(ChallengeID challenge, CarID car) : Requirement(car, RequirementType::challenge, 1), id(challenge)
    {
        const std::string_view name = EnumName(challenge).value_or("");
        type = ParseMemberName<ChallengeType>(name.substr(0, name.find('_'))).value_or(ChallengeType::none);
    }

    using Requirement::CheckIfConditionIsFinished;
    bool CheckIfConditionIsFinished(int value) const override { return value >= valueToFinish; }

    ChallengeType type = ChallengeType::none;
    ChallengeID id = ChallengeID::none;
};
