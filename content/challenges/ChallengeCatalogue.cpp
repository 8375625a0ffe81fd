/*
 * Fills the challenge manager's three lists with four entries each for the radar, destruction and
 * trial kinds, built by one template that counts up from the kind's first id.
 */
#include "content/challenges/ChallengeCatalogue.h"

#include <string>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"

namespace {
template <class Entry>
std::vector<Entry> EntriesOf(ChallengeType type, ChallengeID first)
{
    std::vector<Entry> entries;
    for (int i = 0; i < 4; ++i) {
        Entry entry;
        entry.challengeType = type;
        // Needs the four ids of a kind to be consecutive in the enum: radar_1 plus 2 must be
        // radar_3. Inserting a value between them would give entries the wrong id and name key.
        entry.challengeID = static_cast<ChallengeID>(static_cast<int>(first) + i);
        // An id without a name leaves just the prefix as its key.
        entry.challengeNameKey = "str_challenge_name_" + std::string(EnumName(entry.challengeID).value_or(""));
        entries.push_back(std::move(entry));
    }
    return entries;
}
}  // namespace

void AddManagerChallengeData(GameObject& object)
{
    ManagerChallengeData& catalogue = object.AddComponent<ManagerChallengeData>();
    catalogue.ChallengeRadarInfoList = EntriesOf<ChallengeInfo_Radar>(ChallengeType::radar, ChallengeID::radar_1);
    catalogue.ChallengeCrashableInfoList =
        EntriesOf<ChallengeInfo_Destruction>(ChallengeType::destruction, ChallengeID::destruction_1);
    catalogue.ChallengeTrialInfoList = EntriesOf<ChallengeInfo_Trial>(ChallengeType::trial, ChallengeID::trial_1);
}
