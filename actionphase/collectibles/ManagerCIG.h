// The collectible coins' manager, a start-up service on the persistent managers object. It owns the collectibles
// record: which placements of the current placement version are live and which of them are collected. Once the
// remote configuration is read it draws the live placements (a new version, an empty table or the first run
// after an update draws them anew), runs the respawn period on internet time (the device's clock until there is
// one) so that every coin comes back a configured number of hours after the first pickup, and pays a pickup with
// the pick-up pop-up and the multiplied video bonus offer.
//
// Remote values it cannot use (a respawn period outside 0 < h <= 8760 or not finite, a coin value or multiplier
// outside 0..999,999, or a bonus past the integer range) give way to the local defaults.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actionphase/collectibles/CIG_Persistent.h"
#include "actionphase/collectibles/PlacementSaveData.h"
#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "frame/remote_config/CIG_Respawner.h"
#include "frame/remote_config/CIG_multiplier.h"
#include "frame/remote_config/CigPlacements.h"
#include "platform/datetime.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "playerdata/PlayerInfo.h"

class CIGPopUpPickCoin;
class InternetTimeUtility;
class ItemPlacementGroup;
class Material;

class ManagerCIG : public Singleton<ManagerCIG>, public ManagerableBase {
public:
    static constexpr const char* ghostMiniTipboxKey = "str_cig_mini_tip_box_ghost";
    static constexpr const char* respawnMiniTipboxKey = "str_cig_mini_tip_box_respawned";
    static constexpr float kMiniTipboxSeconds = 6.0f;
    static constexpr float kBonusToastSeconds = 5.0f;
    static constexpr double kMaxRespawnHours = 8760.0;
    static constexpr int kMaxCoinValue = 999'999;

    void Initialize(std::function<void()> onInitialize) override;
    bool CanInitialize() override;
    void Restart() override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    void OnRemoteConfigReaded();
    void EnablePlacementGroup(ItemPlacementGroup& group);
    void DisablePlacementGroup(ItemPlacementGroup& group);
    void SpawnPlacements();
    void DespawnPlacements();

    // Adds `ammount` soft currency to the player from `inputSource`, then shows the pick-up popup; without a popup
    // the completion hears the amount at once.
    void ShowScreen(int ammount, std::function<void(int)> animationCompleted, bool showProgressText,
                    PlayerInfo::CurrencyInputSource inputSource);

    void OnCIGPicked(int id);
    void OnCIGPicked_UI(int currency);
    void OnCIGPicked_UI_ShowScreenFinished(int amount);
    void OnGhostPicked();

    int GetCIGsCollected() const;
    int GetCIGsTotal() const;
    bool IsOwned(int id) const;
    bool IsLive(int id) const;
    DateTime GetTime() const;
    std::pair<int, int> GetAmmounts(PlacementSite site) const;
    int GetRandomMultiplier();
    // -1 for an empty list or when no weight qualifies; a weight of +infinity wins at once.
    int GetRandomWeightedIndex(const std::vector<float>& weights);
    void StartChronoTime();
    void StopChronoTime();

    static void SplitData(CIG_DAO& dao);
    void LoadLegacy4SavedData(std::shared_ptr<CIG_Persistent>& data);
    void SetDirty_LoadFromLegacy4();

    // The remote values in use, each checked (see above).
    CigPlacements Placements() const;
    CIG_Respawner Respawner() const;
    CIG_multiplier Multiplier() const;
    static TimeSpan RespawnPeriod(double hours);   // whole seconds; zero when the hours are not usable
    // "hh:mm:ss" of a time left.
    static std::string FormatTimeLeft(TimeSpan span);

    CIG_DAO* record() const { return persistent ? &persistent->DAO : nullptr; }
    bool isRunningChrono() const { return chronoRoutine.IsRunning(); }

    PlacementSaveData persistentInspectorPlacementData;
    int forcedPlacementID = -1;
    PlacementSite forcedPlacementSite = PlacementSite::City;
    Ref<CIGPopUpPickCoin> popUpScreen;   // registers itself when created
    std::shared_ptr<CIG_Persistent> persistent;
    std::vector<Ref<ItemPlacementGroup>> itemGroups;
    bool ghostMiniTipboxShown = false;
    TimeSpan respawnTime;
    TimeSpan respawnCountdown;
    Ref<InternetTimeUtility> internetTimeUtiliy;
    std::shared_ptr<Material> pickeable_mat, ghost_mat;   // shared by all coins
    bool spanwedPlacementsAvaliable = true;
    bool initializing = false;
    int lastShownAmount = 0;

    static inline Event<TimeSpan> TimeUpdated;
    static inline Event<int> CigsRespawned;

    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerCIG);

private:
    Routine ChronoTime();
    void GeneratePlacements(int lastID, bool defaultBlueprintPos);
    void AddForcedPlacement(PlacementSite site, std::vector<PlacementInfo::Data>& easy, int& easyCount);
    void GenerateRandomPlacements(PlacementSite site, const PlacementInfo& info);
    void GenerateDefaultPlacements(PlacementSite site, const PlacementInfo& info);
    void DrawPlacements(std::vector<PlacementInfo::Data> list, int count);
    void ResetAfterUpdate();
    void RegisterFreshRecord();

    std::function<void()> onInitialized;
    RoutineHandle chronoRoutine;
};
