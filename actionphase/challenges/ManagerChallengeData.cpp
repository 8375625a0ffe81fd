/*
 * Merges the three per-kind lists into one catalogue and uploads the saved scores once the player
 * is authenticated. Initialize only builds and subscribes: the ready state and the caller's
 * callback wait for an Update that is not paused. Completion notices made during a pause wait for
 * Update too, in a single slot that is emptied before the start-up callback runs. The static
 * functions work from the numeric id alone, relying on ids 1 to 12 in blocks of four, so they need
 * no catalogue.
 */
#include "actionphase/challenges/ManagerChallengeData.h"

#include "actionphase/challenges/Challenge.h"
#include "frame/Conversor.h"
#include "frame/FirebaseRemoteConfig.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/social/ManagerSocial.h"

using DAREdovu::Utils::Conversor;

namespace {
// 1 .. 4 within the challenge's kind.
int NumberInKind(ChallengeID challengeID)
{
    // Id 7 gives (7 - 1) % 4 + 1 = 3, and id 8 gives 4 rather than 0. The caller rules out ids
    // without a kind first.
    return (static_cast<int>(challengeID) - 1) % 4 + 1;
}

template <class List>
void AppendAll(std::vector<ChallengeInfo>& to, const List& from)
{
    // Elements are copied as plain ChallengeInfo values, so a pointer set later in a catalogue
    // entry does not appear in the per-kind list.
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

// A build without the sign-in service keeps the player signed out: nothing to wait for then.
bool ManagerChallengeData::CanInitialize()
{
    const ManagerSocial* social = ManagerSocial::instance();
    const FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    // A missing configuration fetcher, unlike a missing sign-in service, holds start-up back.
    return (!social || social->initialized) && fetcher && fetcher->initialized();
}

void ManagerChallengeData::Initialize(std::function<void()> onInitialize)
{
    BuildCatalogue();
    const ManagerSocial* social = ManagerSocial::instance();
    if (social && social->IsUserAuthenticated()) {
        OnSocialLogged();
    } else {
        // Removing first keeps a single subscription when Initialize runs again.
        ManagerSocial::OnUserAuthenticated.Remove(this, &ManagerChallengeData::OnSocialLogged);
        ManagerSocial::OnUserAuthenticated.Add(this, &ManagerChallengeData::OnSocialLogged);
    }
    // Stored, not called: Update runs it after isInitialized is set.
    onInitialized = std::move(onInitialize);
    pendingOnInitialized = true;
}

void ManagerChallengeData::BuildCatalogue()
{
    // Merging only into an empty catalogue keeps a second Initialize from doubling the entries.
    if (ChallengeInfo.empty()) {
        AppendAll(ChallengeInfo, ChallengeCrashableInfoList);
        AppendAll(ChallengeInfo, ChallengeRadarInfoList);
        AppendAll(ChallengeInfo, ChallengeTrialInfoList);
    }
    for (::ChallengeInfo& entry : ChallengeInfo) {
        entry.GetChallenge();
        entry.GetSavedGame();
    }
}

void ManagerChallengeData::OnSocialLogged()
{
    // Reached directly from Initialize or through the event; unsubscribing first limits the upload
    // to one per Initialize.
    ManagerSocial::OnUserAuthenticated.Remove(this, &ManagerChallengeData::OnSocialLogged);
    for (const ::ChallengeInfo& entry : ChallengeInfo) {
        if (!entry.challenge || !entry.challengePersistentData) continue;
        float value = entry.challengePersistentData->score();
        // Radar records hold the raw sum of speeds and are converted only for the board, just as
        // RadarInGameManager::FinishChallenge does. The other kinds go up as stored.
        if (entry.challengeType == ChallengeType::radar) value = Conversor::FromMettersTotUnit(value, true, false);
        entry.challenge->leaderboard.UploadScore(value, entry.challengeType == ChallengeType::trial);
    }
}

void ManagerChallengeData::Update()
{
    if (paused) return;
    if (pendingChallengeCompleted) {
        // Cleared before the raise, so that a completion put on hold by a listener is not wiped
        // out afterwards.
        pendingChallengeCompleted = false;
        ChallengeCompleted.Raise(pendingChallengeCompletedArg);
    }
    if (!pendingOnInitialized) return;
    state = PluginState::READY;
    pendingOnInitialized = false;
    isInitialized = true;
    // Moving the callback into a local lets it call Initialize again without replacing the
    // function that is still running. An empty callback is skipped.
    if (auto callback = std::move(onInitialized)) callback();
}

void ManagerChallengeData::OnDestroy()
{
    ManagerSocial::OnUserAuthenticated.Remove(this, &ManagerChallengeData::OnSocialLogged);
    ZUNO::Singleton<ManagerChallengeData>::OnDestroy();
}

void ManagerChallengeData::NotifyChallengeCompleted(ChallengeID challengeID)
{
    if (!paused) {
        ChallengeCompleted.Raise(challengeID);
        return;
    }
    pendingChallengeCompleted = true;
    pendingChallengeCompletedArg = challengeID;
}

::ChallengeInfo* ManagerChallengeData::GetChallengeByID(ChallengeID challengeID)
{
    for (::ChallengeInfo& challenge : ChallengeInfo) {
        // The pointer leads into the catalogue vector and is valid only while that vector is not
        // resized.
        if (challenge.challengeID == challengeID) return &challenge;
    }
    return nullptr;
}

std::vector<::ChallengeInfo> ManagerChallengeData::GetChallengeListByType(ChallengeType challengeType) const
{
    // Filled from the per-kind lists, so the result does not depend on BuildCatalogue having run.
    std::vector<::ChallengeInfo> list;
    switch (challengeType) {
    case ChallengeType::trial: AppendAll(list, ChallengeTrialInfoList); break;
    case ChallengeType::radar: AppendAll(list, ChallengeRadarInfoList); break;
    case ChallengeType::destruction: AppendAll(list, ChallengeCrashableInfoList); break;
    case ChallengeType::none: break;
    }
    return list;
}

int ManagerChallengeData::GetNumOfChallengesCompleted() const
{
    int completed = 0;
    for (const ::ChallengeInfo& entry : ChallengeInfo)
        if (entry.challengePersistentData && entry.challengePersistentData->completed()) ++completed;
    return completed;
}

ChallengeType ManagerChallengeData::GetChallengeType(ChallengeID challengeID)
{
    const int value = static_cast<int>(challengeID);
    if (value >= 1 && value <= 4) return ChallengeType::radar;
    if (value >= 5 && value <= 8) return ChallengeType::destruction;
    if (value >= 9 && value <= 12) return ChallengeType::trial;
    return ChallengeType::none;
}

ManagerChallengeData::ChallangeKey_Original ManagerChallengeData::GetChallengeKey_Original_Enum(ChallengeID challengeID)
{
    // The cast holds only while ChallengeType numbers its kinds like ChallangeKey_Original: trial
    // 1, radar 2, destruction 3.
    return static_cast<ChallangeKey_Original>(GetChallengeType(challengeID));
}

ManagerChallengeData::ChallangeSceneIndex_Original
ManagerChallengeData::GetChallengeSceneIndex_Original_Enum(ChallengeID challengeID)
{
    const int value = static_cast<int>(challengeID);
    // The range check keeps other ids from becoming an enum value without a name.
    return value >= 1 && value <= 12 ? static_cast<ChallangeSceneIndex_Original>(value)
                                     : ChallangeSceneIndex_Original::none;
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
    // Id 6 gives "Crashable" and number 2, hence "_2Game_Crashable_02". The number never exceeds
    // 4, so one literal zero is enough padding.
    return "_2Game_" + kind + "_0" + std::to_string(NumberInKind(challengeID));
}
