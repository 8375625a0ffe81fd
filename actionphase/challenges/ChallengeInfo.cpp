/*
 * Fills the two halves of a catalogue entry: the definition, merged from the remote and the local
 * configuration rows, and the saved record, found or created in the save manager. Both lookups use
 * `challengeID`, so it must be set first. The import of an old score reads `challenge->target`, so
 * GetChallenge has to run before GetSavedGame for an old destruction score to count as completed.
 */
#include "actionphase/challenges/ChallengeInfo.h"

#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/ManagerErrors.h"
#include "frame/RemoteConfig.h"
#include "platform/enum_names.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ChallengeInfo_Persistent.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {

constexpr std::int32_t kMaxReward = 999999;
constexpr const char* kCatalogueBreadcrumb = "#CHALLENGE# catalogue";

std::shared_ptr<Challenge> RowOf(const std::shared_ptr<RemoteData>& data, ChallengeID id)
{
    return data ? data->abtest_challenges.GetChallenge(id) : nullptr;
}

bool RewardInRange(std::int32_t reward)
{
    return reward >= 0 && reward <= kMaxReward;
}

// A reward outside 0..999,999 takes the local row's value, or 0 without one.
std::int32_t CheckedReward(std::int32_t reward, const Challenge* local, std::int32_t Challenge::*field)
{
    // A remote 1,000,000 with a local 500 gives 500; with a local -5 it gives 0.
    if (RewardInRange(reward)) return reward;
    return local && RewardInRange(local->*field) ? local->*field : 0;
}

void Breadcrumb(ChallengeID id, const std::string& message)
{
    const ManagerErrors::Metadata metadata{{"challenge", std::string(EnumName(id).value_or("none"))},
                                           {"message", message}};
    ManagerErrors::BreadcrumbMessage(kCatalogueBreadcrumb, ManagerErrors::BreadcrumbType::Error, &metadata);
}

}  // namespace

void ChallengeInfo::GetChallenge()
{
    // A missing configuration ends like a missing row: both pointers stay null and the entry has
    // no definition.
    const RemoteConfig* config = RemoteConfig::instance();
    const std::shared_ptr<Challenge> remote = config ? RowOf(config->inGameData, challengeID) : nullptr;
    const std::shared_ptr<Challenge> local = config ? RowOf(config->localData, challengeID) : nullptr;
    if (!remote && !local) {
        challenge = nullptr;
        Breadcrumb(challengeID, "No configuration row: the entry point stays hidden.");
        return;
    }
    if (!remote) Breadcrumb(challengeID, "No remote row: the local default row is used.");
    // Works on a copy, so a corrected reward is never written into the row that the configuration
    // shares.
    auto merged = std::make_shared<Challenge>(remote ? *remote : *local);
    merged->hard_currency_reward =
        CheckedReward(merged->hard_currency_reward, local.get(), &Challenge::hard_currency_reward);
    merged->soft_currency_reward =
        CheckedReward(merged->soft_currency_reward, local.get(), &Challenge::soft_currency_reward);
    // Compares with the remote row to see whether a reward was replaced. A local row used alone is
    // corrected without this message.
    if (remote && (merged->hard_currency_reward != remote->hard_currency_reward ||
                   merged->soft_currency_reward != remote->soft_currency_reward))
        Breadcrumb(challengeID, "A reward out of range: the local default value is used.");
    challenge = std::move(merged);
}

void ChallengeInfo::GetSavedGame()
{
    ManagerSaveGame* save = ManagerSaveGame::instance();
    // Leaves `challengePersistentData` as it was, so readers must still test it for null.
    if (!save) return;
    const int id = static_cast<int>(challengeID);
    std::shared_ptr<ChallengeInfo_Persistent> persistent = save->GetPersistentByID<ChallengeInfo_Persistent>(id);
    if (!persistent) {
        persistent = std::make_shared<ChallengeInfo_Persistent>(id);
        // Marks a record without a result; any count from 0 up is higher, so the first run sets a
        // record.
        persistent->challengeInfoDAO._score = -1;
        save->Add_PersistentData(persistent);
    }
    // Applies to a record that was found as well as to a fresh one: the import then replaces its
    // score.
    if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() ||
        save->IsErrorOnLoading<ChallengeInfo_DAO>(persistent->OptionalString()))
        LoadLegacy4SavedData(persistent);
    // A plain pointer into the wrapper, good only while the save manager keeps that wrapper.
    challengePersistentData = &persistent->challengeInfoDAO;
}

void ChallengeInfo::LoadLegacy4SavedData(const std::shared_ptr<ChallengeInfo_Persistent>& persistent)
{
    const std::string key = "chgBest_" + ManagerChallengeData::GetChallengeKey_Original_String(challengeID) + "_" +
                            ManagerChallengeData::GetChallengeSceneIndex_Original_String(challengeID);
    // Without an old score the record stays as it is and nothing is marked as changed.
    if (!ZAV_ObscuredPrefs::HasKey(key)) return;
    ChallengeInfo_DAO& record = persistent->challengeInfoDAO;
    // Destruction scores were stored as whole counts and are measured against the target; without
    // a definition the score is imported but completion is not set. The other kinds hold a float
    // and complete strictly above 1, so 1.0 does not count and 1.5 does.
    if (ManagerChallengeData::GetChallengeType(challengeID) == ChallengeType::destruction) {
        record._score = static_cast<float>(ZAV_ObscuredPrefs::GetInt(key, true, 0));
        if (challenge && record._score >= static_cast<float>(challenge->target)) record._completed = true;
    } else {
        record._score = ZAV_ObscuredPrefs::GetFloat(key, true);
        if (record._score > 1.0f) record._completed = true;
    }
    // The weak pointer keeps the waiting handler from extending the wrapper's life. The wrapper's
    // address serves as the key, which gives each record its own subscription to remove.
    const std::weak_ptr<ChallengeInfo_Persistent> weak = persistent;
    const EventKey subscription = EventKey::Explicit(persistent.get());
    // The record is marked as changed when the save system reports ready, not during the import,
    // and the handler unsubscribes so that it acts once.
    ManagerSaveGame::Post_SaveGameSystemReady.Add(subscription, [weak, subscription] {
        ManagerSaveGame::Post_SaveGameSystemReady.Remove(subscription);
        if (const auto wrapper = weak.lock()) wrapper->challengeInfoDAO.SetDirty(true);
    });
}
