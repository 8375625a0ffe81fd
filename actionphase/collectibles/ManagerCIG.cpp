/*
 * Keeps one saved record of the coins: a key in its owned table makes a placement live, and the
 * entry's isOwned says whether it has been collected. Initialize finds, creates or migrates that
 * record; OnRemoteConfigReaded then draws placements if needed, sets the respawn period and marks
 * the service ready. A pickup marks its entry, starts a period if none is running and restarts the
 * ticking routine, which frees the coins again when the time is up. The reward runs apart from
 * this: currency first, then the pop-up, whose completion draws a multiplier and offers the bonus
 * toast.
 */
#include "actionphase/collectibles/ManagerCIG.h"

#include <cmath>
#include <limits>

#include "actionphase/collectibles/CIGPopUpPickCoin.h"
#include "actionphase/collectibles/ItemPlacementGroup.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "frame/FirebaseRemoteConfig.h"
#include "frame/InternetTimeUtility.h"
#include "frame/LocalizationManager.h"
#include "frame/RemoteConfig.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/engine.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/ZAV_ObscuredPrefs.h"
#include "ui/toasts/CIGVRToast.h"

namespace {

// The values the game ships with, used where a remote value cannot be.
constexpr double kLocalRespawnHours = 24.0;
// The four weights add up to 1, though GetRandomWeightedIndex divides by their sum and so accepts
// other totals too.
constexpr CIG_multiplier kLocalMultiplier{true, 10, 2, 3, 5, 10, 0.5f, 0.3f, 0.15f, 0.05f};

// The pointer belongs to RemoteConfig. Null means that no remote values are present, and callers
// then use local or default ones.
const RemoteData* InGameData()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? config->inGameData.get() : nullptr;
}

const RemoteData* LocalData()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->localData ? config->localData.get() : nullptr;
}

bool RemoteConfigReaded()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->isRemoteConfigReaded;
}

bool InCoinRange(std::int64_t value) { return value >= 0 && value <= ManagerCIG::kMaxCoinValue; }

// Every value in range, and the largest bonus (a coin times the largest multiplier) an int.
bool UsableMultiplier(const CIG_multiplier& m)
{
    const std::int64_t values[] = {m.value_1, m.value_2, m.value_3, m.value_4};
    std::int64_t largest = 0;
    for (std::int64_t value : values) {
        if (!InCoinRange(value)) return false;
        largest = std::max(largest, value);
    }
    // input_cig is range-checked before the product is formed: with both factors at most 999,999
    // the product stays near 10^12, which fits 64 bits, and can then be compared with the int
    // limit of 2,147,483,647.
    return InCoinRange(m.input_cig) && m.input_cig * largest <= std::numeric_limits<int>::max();
}

}  // namespace

void ManagerCIG::ResetForNewRun()
{
    TimeUpdated.Clear();
    CigsRespawned.Clear();
}

// Start-up has to wait until the remote configuration fetcher is initialized; once this service is
// initialized the answer is false.
bool ManagerCIG::CanInitialize()
{
    const FirebaseRemoteConfig* fetcher = FirebaseRemoteConfig::instance();
    return !initialized() && fetcher && fetcher->initialized();
}

void ManagerCIG::Initialize(std::function<void()> onInitialize)
{
    // Once a first call has been made, a further one would replace the stored callback and repeat
    // the set-up, so it is dropped together with its callback.
    if (initializing) return;
    onInitialized = std::move(onInitialize);
    initializing = true;
    SetPluginState(PluginState::INITIALIZING);
    if (const TimeManager* time = TimeManager::instance()) internetTimeUtiliy = time->internetTimeUtiliy;
    ManagerSaveGame* saves = ManagerSaveGame::instance();
    persistent = saves ? saves->GetPersistent<CIG_Persistent>() : nullptr;
    // Without a saved record the service is set up at once on whatever values are at hand; a
    // configuration that arrives later with another version_id draws the table again.
    if (!persistent) {
        RegisterFreshRecord();
        OnRemoteConfigReaded();
    } else if (TimeDataInfo::upgradingSession()) {
        ResetAfterUpdate();
    }
    // Comes after the record is found or made, because a migrated record takes its place in
    // persistent.
    if (ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() || (saves && saves->IsErrorOnLoading<CIG_DAO>(""))) {
        LoadLegacy4SavedData(persistent);
    }
    if (RemoteConfigReaded()) {
        OnRemoteConfigReaded();
        return;
    }
    // Removing first keeps a single subscription, so that one event does not run the handler
    // twice.
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerCIG::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerCIG::OnRemoteConfigReaded);
}

void ManagerCIG::RegisterFreshRecord()
{
    persistent = std::make_shared<CIG_Persistent>();
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->Add_PersistentData(persistent);
}

// Empties the table so that OnRemoteConfigReaded draws anew even under an unchanged version_id;
// totalCigPicked is left as it was. Deleting the legacy key makes LoadLegacy4SavedData return
// early, which could otherwise bring the old table back later in Initialize.
void ManagerCIG::ResetAfterUpdate()
{
    persistent->DAO.owned.clear();
    persistent->DAO.lastID = 0;
    persistent->DAO.firstTime = DateTime();
    persistent->DAO.SetDirty(true);
    ZAV_ObscuredPrefs::DeleteKey(CIG_Persistent::keyPref);
}

void ManagerCIG::Restart()
{
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerCIG::OnRemoteConfigReaded);
}

void ManagerCIG::OnRemoteConfigReaded()
{
    if (!persistent) RegisterFreshRecord();
    const CigPlacements placements = Placements();
    CIG_DAO& dao = persistent->DAO;
    // A table holds only for the version it was drawn for: 7 saved and 7 configured keeps coins
    // and period, 8 configured draws new coins. The period is stopped first, since its start time
    // belongs to the coins about to be cleared.
    if (dao.lastID != placements.version_id || dao.owned.empty()) {
        StopChronoTime();
        GeneratePlacements(placements.version_id, placements.default_blueprint_pos);
    }
    respawnTime = RespawnPeriod(Respawner().cig_respawn_timer);
    // Resumes a period saved by an earlier session; one that ran out while the game was closed
    // expires on the first tick.
    StartChronoTime();
    dao.SetDirty(true);
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (onInitialized) onInitialized();
}

// Placement generation.

void ManagerCIG::GeneratePlacements(int lastID, bool defaultBlueprintPos)
{
    persistent->DAO.lastID = lastID;
    persistent->DAO.owned.clear();
    for (PlacementSite site : kPlacementSites) {
        const PlacementInfo* info = persistentInspectorPlacementData.InfoOf(site);
        if (!info) continue;
        if (defaultBlueprintPos) GenerateDefaultPlacements(site, *info);
        else GenerateRandomPlacements(site, *info);
    }
}

// The forced placement uses up one of the easy places: with easyCount 5 it is added, struck from
// the list so that the draw cannot pick it again, and 4 more are drawn. A forcedPlacementID of -1
// turns this off.
void ManagerCIG::AddForcedPlacement(PlacementSite site, std::vector<PlacementInfo::Data>& easy, int& easyCount)
{
    if (forcedPlacementID == -1 || site != forcedPlacementSite) return;
    persistent->DAO.owned[forcedPlacementID].isOwned = false;
    std::erase_if(easy, [this](const PlacementInfo::Data& data) { return data.ID == forcedPlacementID; });
    --easyCount;
}

void ManagerCIG::GenerateRandomPlacements(PlacementSite site, const PlacementInfo& info)
{
    auto [easyCount, hardCount] = GetAmmounts(site);
    // Works on a copy, because AddForcedPlacement removes an entry and the catalogue must stay
    // complete for later draws.
    std::vector<PlacementInfo::Data> easy = info.easyPlacement;
    AddForcedPlacement(site, easy, easyCount);
    DrawPlacements(std::move(easy), easyCount);
    DrawPlacements(info.hardPlacement, hardCount);
}

// Draws `count` placements without replacement; a count of zero or less draws none.
void ManagerCIG::DrawPlacements(std::vector<PlacementInfo::Data> list, int count)
{
    // Ends when the list runs out as well, so asking for 10 out of 6 placements yields 6. Range
    // has to exclude its upper bound here, as size() is not a valid index.
    for (int i = 0; i < count && !list.empty(); ++i) {
        const int index = engine().random().Range(0, static_cast<int>(list.size()));
        persistent->DAO.owned[list[static_cast<std::size_t>(index)].ID].isOwned = false;
        list.erase(list.begin() + index);
    }
}

void ManagerCIG::GenerateDefaultPlacements(PlacementSite site, const PlacementInfo& info)
{
    std::vector<PlacementInfo::Data> easy;
    for (const PlacementInfo::Data& data : info.easyPlacement) {
        if (data.isDefault) easy.push_back(data);
    }
    // Counts do not limit default placements, so the decrement goes into a throwaway variable and
    // a forced placement comes on top of the defaults.
    int unusedCount = 0;
    AddForcedPlacement(site, easy, unusedCount);
    for (const PlacementInfo::Data& data : easy) persistent->DAO.owned[data.ID].isOwned = false;
    for (const PlacementInfo::Data& data : info.hardPlacement) {
        if (data.isDefault) persistent->DAO.owned[data.ID].isOwned = false;
    }
}

std::pair<int, int> ManagerCIG::GetAmmounts(PlacementSite site) const
{
    const CigPlacements p = Placements();
    switch (site) {
    case PlacementSite::City: return {p.cityEasy, p.cityHard};
    case PlacementSite::Airpoty: return {p.airportEasy, p.airportHard};
    case PlacementSite::TransitionZone: return {p.transitionZonesEasy, p.transitionZonesHard};
    case PlacementSite::OffRoad: return {p.offRoadEasy, p.offRoadHard};
    }
    // DrawPlacements takes -1 as nothing to draw.
    return {-1, -1};
}

// Remote values.

CigPlacements ManagerCIG::Placements() const
{
    const RemoteData* data = InGameData();
    return data ? data->abtest_cig_placements.cig_placements : CigPlacements{};
}

// Replaces only an unusable timer; the other remote fields, such as cig_respawner_activated, still
// apply. The timer is taken from the remote values, then the local data, then the built-in 24
// hours.
CIG_Respawner ManagerCIG::Respawner() const
{
    const RemoteData* data = InGameData();
    CIG_Respawner respawner = data ? data->abtest_cig_respawn.cig_respawner : CIG_Respawner{};
    if (RespawnPeriod(respawner.cig_respawn_timer) > TimeSpan::Zero()) return respawner;
    const RemoteData* local = LocalData();
    const float localHours = local ? local->abtest_cig_respawn.cig_respawner.cig_respawn_timer : 0.0f;
    const bool localUsable = RespawnPeriod(localHours) > TimeSpan::Zero();
    respawner.cig_respawn_timer = localUsable ? localHours : static_cast<float>(kLocalRespawnHours);
    return respawner;
}

// Falls back as a whole, unlike Respawner: one value out of range rejects the entire set, so
// multipliers and probabilities of different sources do not mix.
CIG_multiplier ManagerCIG::Multiplier() const
{
    const RemoteData* data = InGameData();
    if (data && UsableMultiplier(data->abtest_cig_multiplier.cig_multiplier)) return data->abtest_cig_multiplier.cig_multiplier;
    const RemoteData* local = LocalData();
    if (local && UsableMultiplier(local->abtest_cig_multiplier.cig_multiplier)) return local->abtest_cig_multiplier.cig_multiplier;
    return kLocalMultiplier;
}

// Zero doubles as the mark for unusable input. Fractions of a second are cut off: 0.5 hours gives
// 1800 seconds, while 0.0001 hours is 0.36 seconds, becomes zero and so counts as unusable. The
// upper bound also keeps the cast in range.
TimeSpan ManagerCIG::RespawnPeriod(double hours)
{
    if (!std::isfinite(hours) || hours <= 0.0 || hours > kMaxRespawnHours) return TimeSpan::Zero();
    return TimeSpan::FromTicks(static_cast<std::int64_t>(hours * 3600.0) * kTicksPerSecond);
}

std::string ManagerCIG::FormatTimeLeft(TimeSpan span)
{
    return span.Format(R"(hh\:mm\:ss)");
}

// Placement groups.

void ManagerCIG::EnablePlacementGroup(ItemPlacementGroup& group)
{
    for (const Ref<ItemPlacementGroup>& known : itemGroups) {
        if (known.get() == &group) return;
    }
    itemGroups.emplace_back(&group);
}

void ManagerCIG::DisablePlacementGroup(ItemPlacementGroup& group)
{
    std::erase_if(itemGroups, [&](const Ref<ItemPlacementGroup>& known) { return known.get() == &group; });
}

void ManagerCIG::SpawnPlacements()
{
    spanwedPlacementsAvaliable = true;
    // Walks a copy, so that a group joining or leaving itemGroups while it is switched on cannot
    // upset the loop.
    for (const Ref<ItemPlacementGroup>& group : std::vector<Ref<ItemPlacementGroup>>(itemGroups)) {
        if (!group) continue;
        group->SpawnAllPlacements();
        group->gameObject().SetActive(true);
    }
}

void ManagerCIG::DespawnPlacements()
{
    spanwedPlacementsAvaliable = false;
    for (const Ref<ItemPlacementGroup>& group : std::vector<Ref<ItemPlacementGroup>>(itemGroups)) {
        if (!group) continue;
        group->DespawnAllPlacements();
        group->gameObject().SetActive(false);
    }
}

// The record.

int ManagerCIG::GetCIGsCollected() const
{
    return persistent ? persistent->DAO.CollectedCount() : 0;
}

int ManagerCIG::GetCIGsTotal() const
{
    return persistent ? static_cast<int>(persistent->DAO.owned.size()) : 0;
}

bool ManagerCIG::IsOwned(int id) const
{
    return persistent && persistent->GetOwned(id);
}

bool ManagerCIG::IsLive(int id) const
{
    return persistent && persistent->DAO.owned.contains(id);
}

DateTime ManagerCIG::GetTime() const
{
    if (internetTimeUtiliy && internetTimeUtiliy->HasTimeFromInternet()) return internetTimeUtiliy->GetTimeFromInternet();
    return DateTime::Now();
}

void ManagerCIG::SplitData(CIG_DAO& dao)
{
    const std::string text = ZAV_ObscuredPrefs::GetString(CIG_Persistent::keyPref, true);
    if (text.empty()) return;
    CIG_Persistent::ReadOldForm(text, dao);
}

// `data` may be the persistent member itself, as in Initialize; both end up at the migrated
// record. Without the legacy key nothing changes. Marking the record dirty is put off until the
// save system reports ready.
void ManagerCIG::LoadLegacy4SavedData(std::shared_ptr<CIG_Persistent>& data)
{
    if (!ZAV_ObscuredPrefs::HasKey(CIG_Persistent::keyPref)) return;
    auto migrated = std::make_shared<CIG_Persistent>();
    SplitData(migrated->DAO);
    data = migrated;
    persistent = migrated;
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->Add_PersistentData(migrated);
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &ManagerCIG::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &ManagerCIG::SetDirty_LoadFromLegacy4);
}

// Unsubscribes first, so it runs once per migration, and marks whichever record the save system
// holds by then.
void ManagerCIG::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &ManagerCIG::SetDirty_LoadFromLegacy4);
    const ManagerSaveGame* saves = ManagerSaveGame::instance();
    if (const auto registered = saves ? saves->GetPersistent<CIG_Persistent>() : nullptr) registered->DAO.SetDirty(true);
}

// The respawn period.

void ManagerCIG::StartChronoTime()
{
    if (!RemoteConfigReaded() || !Respawner().cig_respawner_activated || !persistent || !persistent->DAO.HasPeriod()) return;
    StopRoutine(chronoRoutine);
    chronoRoutine = StartRoutine(ChronoTime());
    ghostMiniTipboxShown = false;
}

// Drops the start time along with the routine, so the next pickup begins a full period.
void ManagerCIG::StopChronoTime()
{
    StopRoutine(chronoRoutine);
    chronoRoutine = {};
    if (persistent) persistent->DAO.firstTime = DateTime();
}

Routine ManagerCIG::ChronoTime()
{
    co_await WaitForSecondsRealtime{1.0f};
    while (persistent) {
        CIG_DAO& dao = persistent->DAO;
        // The time left is worked out from the stored start on each tick, not counted down, so
        // slow frames or time away from the game do not shift it. With a start at 10:00 and 24
        // hours, it reads one hour at 9:00 the next day.
        respawnCountdown = dao.firstTime.Add(respawnTime).Subtract(GetTime());
        const bool expired = respawnCountdown <= TimeSpan::Zero();
        // Raised before the coins are reset, so listeners receive the number collected during the
        // period that is ending.
        if (expired) CigsRespawned.Raise(GetCIGsCollected());
        TimeUpdated.Raise(respawnCountdown);
        if (expired) {
            persistent->SetOwned(false);
            dao.firstTime = DateTime();
            if (UIActionPhaseLogic* hud = UIActionPhaseLogic::instance()) hud->ShowMiniTipbox(respawnMiniTipboxKey, kMiniTipboxSeconds);
            co_return;
        }
        co_await WaitForSecondsRealtime{1.0f};
    }
}

// The pickup chain.

void ManagerCIG::OnCIGPicked(int id)
{
    if (!persistent) return;
    persistent->SetOwned(id, true);
    CIG_DAO& dao = persistent->DAO;
    // Only the first pickup sets the start. Coins taken at 10:00 and at 15:00 both come back one
    // period after 10:00.
    if (!dao.HasPeriod()) {
        dao.firstTime = GetTime();
        dao.SetDirty(true);
    }
    dao.SetTotalCigPicked(dao.totalCigPicked() + 1);
    StartChronoTime();
}

void ManagerCIG::OnCIGPicked_UI(int currency)
{
    ShowScreen(currency, [this](int amount) { OnCIGPicked_UI_ShowScreenFinished(amount); }, true,
               PlayerInfo::CurrencyInputSource::cig);
}

// The product is formed in 64 bits because the amount comes from the caller: 300,000,000 times 10
// is 3,000,000,000, past the int range. Such a result, or a negative one, gives way to a bonus
// made of the built-in values.
void ManagerCIG::OnCIGPicked_UI_ShowScreenFinished(int amount)
{
    const int multiplier = GetRandomMultiplier();
    std::int64_t bonus = static_cast<std::int64_t>(amount) * multiplier;
    if (bonus > std::numeric_limits<int>::max() || bonus < 0) bonus = std::int64_t{kLocalMultiplier.input_cig} * kLocalMultiplier.value_1;
    UIActionPhaseLogic* hud = UIActionPhaseLogic::instance();
    if (!hud) return;
    hud->ShowCIGVRToast(std::make_shared<CIGVRToast::CIGVRToastData>(multiplier, static_cast<int>(bonus), kBonusToastSeconds),
                        nullptr);
}

// Shows the tip at most once until StartChronoTime clears the flag. The time shown is that of the
// last tick, not a fresh calculation.
void ManagerCIG::OnGhostPicked()
{
    if (ghostMiniTipboxShown) return;
    ghostMiniTipboxShown = true;
    UIActionPhaseLogic* hud = UIActionPhaseLogic::instance();
    if (!hud) return;
    hud->ShowMiniTipboxNoLocalize(LocalizationManager::TextOf(ghostMiniTipboxKey) + " " + FormatTimeLeft(respawnCountdown), kMiniTipboxSeconds);
}

void ManagerCIG::ShowScreen(int ammount, std::function<void(int)> animationCompleted, bool showProgressText,
                            PlayerInfo::CurrencyInputSource inputSource)
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    // The currency is credited before the pop-up opens, so the payment does not depend on its
    // animation finishing.
    if (data && data->profilePlayerInfo) data->profilePlayerInfo->AddCurrency(ammount, inputSource);
    lastShownAmount = ammount;
    if (popUpScreen) {
        popUpScreen->Show(ammount, std::move(animationCompleted), showProgressText);
        return;
    }
    if (animationCompleted) animationCompleted(ammount);
}

// The bonus multiplier.

int ManagerCIG::GetRandomMultiplier()
{
    const CIG_multiplier m = Multiplier();
    const int values[] = {m.value_1, m.value_2, m.value_3, m.value_4};
    const int index = GetRandomWeightedIndex({m.probability_1, m.probability_2, m.probability_3, m.probability_4});
    // A draw without a winner, which unusable weights or rounding can cause, falls back to the
    // first multiplier.
    return index < 0 ? m.value_1 : values[index];
}

// Adds up each weight's share until it reaches r. With 0.5, 0.3, 0.15, 0.05 and r = 0.6 the
// running total goes 0.5, 0.8, so index 1 wins. NaN, zero and negative weights are passed over, so
// a sum of 0 is never divided by.
int ManagerCIG::GetRandomWeightedIndex(const std::vector<float>& weights)
{
    if (weights.empty()) return -1;
    double sum = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        if (std::isinf(weight) && weight > 0.0f) return static_cast<int>(i);
        if (weight >= 0.0f && !std::isnan(weight)) sum += weight;
    }
    const double r = engine().random().value();
    double running = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        if (std::isnan(weight) || weight <= 0.0f) continue;
        running += weight / sum;
        if (running >= r) return static_cast<int>(i);
    }
    return -1;
}
