// The persistent catalogue of the twelve challenges. Each entry joins the editor's kind, id and name key, the
// configuration's definition and the saved record. The catalogue is a start-up service that waits for the
// sign-in service and the configuration fetcher; it announces completions (holding one while the application is
// paused), sends every best score to its board once the player is signed in, and carries the old version's
// best scores over into the current records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actionphase/challenges/ChallengeInfo.h"
#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "playerdata/ChallengeID.h"

class ManagerChallengeData : public ZUNO::Singleton<ManagerChallengeData>, public ManagerableBase {
public:
    // The old version's names, which make up its store keys.
    enum class ChallangeKey_Original { None = 0, Trial = 1, Radar = 2, Crashable = 3 };
    enum class ChallangeSceneIndex_Original {
        none = 0,
        _2Game_Radar_01 = 1, _2Game_Radar_02 = 2, _2Game_Radar_03 = 3, _2Game_Radar_04 = 4,
        _2Game_Crashable_01 = 5, _2Game_Crashable_02 = 6, _2Game_Crashable_03 = 7, _2Game_Crashable_04 = 8,
        _2Game_Trial_01 = 9, _2Game_Trial_02 = 10, _2Game_Trial_03 = 11, _2Game_Trial_04 = 12,
    };

    ManagerChallengeData() { coppaDependency = true; }

    Event<ChallengeID> ChallengeCompleted;
    std::vector<ChallengeInfo_Trial> ChallengeTrialInfoList;
    std::vector<ChallengeInfo_Radar> ChallengeRadarInfoList;
    std::vector<ChallengeInfo_Destruction> ChallengeCrashableInfoList;
    std::vector<::ChallengeInfo> ChallengeInfo;   // the merged catalogue

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;

    // The first catalogue entry with that id; null when the catalogue is empty or has no such entry.
    ::ChallengeInfo* GetChallengeByID(ChallengeID challengeID);
    // The editor entries of one kind; empty for none.
    std::vector<::ChallengeInfo> GetChallengeListByType(ChallengeType challengeType) const;
    int GetNumOfChallengesCompleted() const;
    int GetTotalNumOfChallenges() const { return static_cast<int>(ChallengeInfo.size()); }

    // Raised at once, or held while paused: a later completion in the same pause replaces the held one.
    void NotifyChallengeCompleted(ChallengeID challengeID);
    // The old version's kind name: "Trial", "Radar" or "Crashable"; empty for none.
    static std::string GetChallengeKey_Original_String(ChallengeID challengeID);
    // The old version's scene name, "_2Game_Radar_01" ... "_2Game_Trial_04"; empty for none.
    static std::string GetChallengeSceneIndex_Original_String(ChallengeID challengeID);
    static ChallangeKey_Original GetChallengeKey_Original_Enum(ChallengeID challengeID);
    static ChallangeSceneIndex_Original GetChallengeSceneIndex_Original_Enum(ChallengeID challengeID);
    static ChallengeType GetChallengeType(ChallengeID challengeID);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCatalogue();
    void OnSocialLogged();

    bool pendingChallengeCompleted = false;
    ChallengeID pendingChallengeCompletedArg = ChallengeID::none;
    std::function<void()> onInitialized;
    bool pendingOnInitialized = false;
};
