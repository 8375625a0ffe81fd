// The car catalogue: a start-up service that owns every car of the game, binds each to its garage row and its
// saved record at start-up and again for every newly applied configuration, and answers which cars are active
// and in what garage order, which are owned or ready to claim, which is next to unlock by distance and which a
// challenge unlocks. It also sells cars, keeps the distance milestones the HUD shows, applies surrogate
// ownership and converts car ids to and from the old version's numbering.
//
// Two behaviours are kept on purpose, as the game always had them:
// - GetOrderedActivesCarInfoListCount keeps its first value even after a new configuration changes the number
//   of active cars. Read the ordered cars through GetOrderedActiveCarInfoAt, which checks the list's real
//   size, so a stale count never reads past the end.
// - During a purchase the car leaves ready-to-claim before it becomes owned, so its milestones are appended
//   again; they disappear at the next rebuild of the milestone list.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/enum_names.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "playerdata/CarID.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/RequirementType.h"

class ABTest_garage_config;
class RenderTexture;
class CarConfig;
class CarInfo;
class Requirement;

class ManagerCarInfo : public ZUNO::Singleton<ManagerCarInfo>, public ManagerableBase {
public:
    class DistanceMilestone {
    public:
        CarID carID = CarID::none;
        int meters = 0;            // total metres driven at which the milestone is passed
        float percentage = 0.0f;   // fraction of the car's unlock distance
    };

    // The old version's car names by their old numbers; used in analytics.
    enum class CarID_Original : std::int32_t {
        CocheChallange = 0, Coche1 = 1, Coche4 = 2, Coche20 = 3, Coche8 = 4, Coche30 = 5, Coche37 = 6,
        Coche26 = 7, Coche46 = 8, Coche36 = 9, Coche18 = 10, Coche28 = 11, Coche47 = 12, Coche7 = 13,
        Coche31 = 14, Coche38 = 15, Coche42 = 16, Coche35 = 17, Coche25 = 18, Coche48 = 19, Coche22 = 20,
        Coche24 = 21, Coche23 = 22, Coche45 = 23, Coche17 = 24, Coche21 = 25, Coche27 = 26, none = -1,
    };

    ManagerCarInfo();
    ~ManagerCarInfo() override;

    // Raised after a successful purchase; held while the application is paused.
    static inline Event<CarID> OnCarPurchased;
    // A car's garage miniature changed; held while the application is paused.
    static inline Event<CarID, std::shared_ptr<RenderTexture>> RenderTextureChanged;

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;
    void OnRemoteConfigReaded() { Initialize(nullptr); }

    CarInfo* GetCarInfoByCarID(CarID carID) const;
    CarInfo* GetCarInfoByCarID(int carID) const { return GetCarInfoByCarID(static_cast<CarID>(carID)); }
    // The car's template name; empty for a car the catalogue does not hold.
    std::string GetCarNameByCarID(CarID carID);
    const std::vector<CarInfo*>& GetOrderedActivesCarInfoList(bool forceUpdate);
    int GetOrderedActivesCarInfoListCount();
    // The ordered car at `index`; null outside the list as it is now, whatever the cached count says.
    CarInfo* GetOrderedActiveCarInfoAt(int index);
    int GetTotalNumOfFreeRoamCars();
    int GetNumOfCarsUnlockeds();
    int GetNumOfCarsReadyToClaim();
    bool HasCarsToClaim();
    CarInfo* GetNextCarToUnlockByDistance();
    CarInfo* GetCarUnlockedByChallenge(ChallengeID challengeID);
    const Requirement* GetFirstChallengeReq(ChallengeType type);
    // The first price of that kind over all alternatives; -1 when there is none or no row.
    static int GetCarCurrencyPrice(const CarConfig* carConfig, RequirementType requirementType);
    // Pays the car's price of that kind and makes the car owned. False, with nothing paid or changed, for a
    // kind other than currency, hard currency or video tokens, for a car without a price of that kind, and
    // when the balance is too low.
    bool PurchaseCar(CarID carID, RequirementType requirementType);
    void UnlockCar(CarID carID, CarInfo_DAO::UnlockReason reason);
    void RefreshMilestoneList();
    // Stores the car's garage miniature and raises RenderTextureChanged.
    void SetSpriteRenderTexture(CarID carID, std::shared_ptr<RenderTexture> texture);
    // Asks the megaskin queue first for the megaskin pack of the first garage car.
    void LoadInitCarMSBundle();
    // Catalogue-data tool: every secondary paint from the primary one.
    void GenerateColorB();

    static int CarId_RMK_to_Original_Int(CarID carID);
    static CarID CarId_Original_to_RMK(int originalId);   // none for an old id of no car
    static std::string CarId_RMK_to_Original_Enum(CarID carID);

    // The garage configuration of the remote configuration in use; null before there is one.
    static const ABTest_garage_config* GarageConfig();

    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(ManagerCarInfo);

    std::vector<std::unique_ptr<CarInfo>> carInfoList;   // the catalogue; its first entry is car_000
    std::vector<CarInfo*> carInfoListDistance;           // ascending by metres to unlock
    std::vector<CarInfo*> orderedAciveCarList;           // active cars in garage order, cached
    int orderedActivesCarInfoList = -1;                  // cached size of that list, -1 until computed
    std::map<CarID, std::string> prefabsName;
    std::vector<DistanceMilestone> distanceMilestonesList;
    std::map<CarID, CarID> carSurrogates;
    bool pendingOnCarPurchased = false;
    CarID pendingOnCarPurchasedArg = CarID::none;
    bool pendingRenderTextureChanged = false;
    CarID pendingRenderTextureChangedArg1 = CarID::none;
    std::shared_ptr<RenderTexture> pendingRenderTextureChangedArg2;

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildDistanceList();
    void AppendMilestones(const CarInfo& car, std::vector<DistanceMilestone>& list) const;
    void ApplySurrogates();
    void OnCarReadyToUnlock(CarID carID, CarInfo_DAO::UnlockReason reason, bool newValue);
    float PlayerMetersDriven() const;
};

template <>
struct EnumNames<ManagerCarInfo::CarID_Original> {
    using C = ManagerCarInfo::CarID_Original;
    static constexpr std::pair<C, std::string_view> kNames[] = {
        {C::CocheChallange, "CocheChallange"}, {C::Coche1, "Coche1"},   {C::Coche4, "Coche4"},
        {C::Coche20, "Coche20"},               {C::Coche8, "Coche8"},   {C::Coche30, "Coche30"},
        {C::Coche37, "Coche37"},               {C::Coche26, "Coche26"}, {C::Coche46, "Coche46"},
        {C::Coche36, "Coche36"},               {C::Coche18, "Coche18"}, {C::Coche28, "Coche28"},
        {C::Coche47, "Coche47"},               {C::Coche7, "Coche7"},   {C::Coche31, "Coche31"},
        {C::Coche38, "Coche38"},               {C::Coche42, "Coche42"}, {C::Coche35, "Coche35"},
        {C::Coche25, "Coche25"},               {C::Coche48, "Coche48"}, {C::Coche22, "Coche22"},
        {C::Coche24, "Coche24"},               {C::Coche23, "Coche23"}, {C::Coche45, "Coche45"},
        {C::Coche17, "Coche17"},               {C::Coche21, "Coche21"}, {C::Coche27, "Coche27"},
        {C::none, "none"},
    };
};
