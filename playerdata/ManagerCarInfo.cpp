/*
 * Binds the cars to their garage rows and saved records, then answers from them which cars are
 * listed, owned, ready to claim or next by distance. Initialize sets the order: rows and records
 * first, then ownership of the first garage car, the distance list, the milestones made from it,
 * and the surrogates. The queries share one garage-ordered list, cached on first use. PurchaseCar
 * and UnlockCar write to the saved record, whose change event comes back through
 * OnCarReadyToUnlock to correct the milestones. Purchase and texture events that fall in a pause
 * wait in the pending fields until Update raises them.
 */
#include "playerdata/ManagerCarInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "frame/RemoteConfig.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
// Read in both directions by linear scan, so a value may stand only once on either side: car_002
// gives 7, and 7 gives car_002 back. The last pair makes none and -1 each other's counterpart.
constexpr std::pair<CarID, int> kCarID_conversion[] = {
    {CarID::car_000, 0},   {CarID::car_001, 1},   {CarID::car_002, 7},   {CarID::car_003, 2},
    {CarID::car_004, 9},   {CarID::car_005, 18},  {CarID::car_006, 25},  {CarID::car_007, 14},
    {CarID::car_008, 46},  {CarID::car_009, 24},  {CarID::car_010, 3},   {CarID::car_011, 16},
    {CarID::car_012, 47},  {CarID::car_013, 111}, {CarID::car_014, 19},  {CarID::car_015, 38},
    {CarID::car_016, 42},  {CarID::car_017, 23},  {CarID::car_018, 13},  {CarID::car_019, 48},
    {CarID::car_020, 10},  {CarID::car_021, 12},  {CarID::car_022, 11},  {CarID::car_023, 45},
    {CarID::car_024, 5},   {CarID::car_025, 6},   {CarID::car_026, 15},  {CarID::car_027, 995},
    {CarID::car_028, 996}, {CarID::car_029, 997}, {CarID::car_030, 998}, {CarID::car_031, 994},
    {CarID::car_extra, 999}, {CarID::none, -1},
};

// CarID_Original's member count minus one: numbers below it are old car numbers with an old name.
constexpr int kOriginalNamedCars = 27;

// Reads the row without a null check, so GetCarPrice must have bound it before.
bool RowListed(const CarInfo& car)
{
    return car.carPrice->isActive && car.carPrice->garageOrder != -1;
}

// A configured fraction is outside input: a huge or not-a-number product must not overflow the int.
int TruncatedMeters(float fraction, int meters)
{
    // The product is made in float and only then widened, so 0.25 of 1001 metres is 250.25 and
    // becomes 250.
    const double product = std::trunc(static_cast<double>(fraction * static_cast<float>(meters)));
    // std::clamp would hand a NaN straight through, and converting that to int is undefined.
    if (std::isnan(product)) return 0;
    // The limits are compared as doubles because a double holds INT32_MAX exactly, while a float
    // would round it up past the int range.
    return static_cast<int>(std::clamp(product, double{INT32_MIN}, double{INT32_MAX}));
}

void SortByMeters(std::vector<ManagerCarInfo::DistanceMilestone>& list)
{
    // Stable, so milestones at the same distance stay in the order they were appended.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.meters < b.meters; });
}
}  // namespace

// The key is the car that must be owned, the value the car that becomes owned with it.
ManagerCarInfo::ManagerCarInfo() : carSurrogates{{CarID::car_002, CarID::car_030}} {}

ManagerCarInfo::~ManagerCarInfo() = default;

void ManagerCarInfo::ResetForNewRun()
{
    // Both events are static and outlive the manager, so listeners left by one run would still be
    // called in the next.
    OnCarPurchased.Clear();
    RenderTextureChanged.Clear();
}

const ABTest_garage_config* ManagerCarInfo::GarageConfig()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData ? &config->inGameData->abtest_garage_config : nullptr;
}

bool ManagerCarInfo::CanInitialize()
{
    // Initialize binds saved records and writes ownership into them, so both services must have
    // finished first.
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const ManagerSaveGame* saveGame = ManagerSaveGame::instance();
    return playerData && playerData->initialized() && saveGame && saveGame->initialized();
}

// Also the rebuild for a newly applied configuration (without a callback): the same records are bound again
// to the new rows, and the lists and milestones are rebuilt. Every subscription is made once.
void ManagerCarInfo::Initialize(std::function<void()> onInitialize)
{
    for (const auto& car : carInfoList) {
        // The row is bound for car_000 too, since the list queries read the row of every car; its
        // saved record and events are left out.
        car->GetCarPrice();
        if (car->carID == CarID::car_000) continue;
        car->GetSavedGame();
        car->InitializeEvents();
    }
    // Done before the milestones and surrogates are worked out: an owned car gets no milestones,
    // and it may itself be the owner of a surrogate.
    if (const ABTest_garage_config* garage = GarageConfig()) {
        CarInfo* first = GetCarInfoByCarID(garage->GetFirstCar());
        if (first && first->carPersistentData) first->carPersistentData->SetOwned(true);
    }
    BuildDistanceList();
    RefreshMilestoneList();
    ApplySurrogates();
    // Removing before adding keeps a single subscription however often a new configuration runs
    // this again.
    CarInfo_DAO::CarReadyToUnlockChanged.Remove(this, &ManagerCarInfo::OnCarReadyToUnlock);
    CarInfo_DAO::CarReadyToUnlockChanged.Add(this, &ManagerCarInfo::OnCarReadyToUnlock);
    FinishInitialize(PluginState::READY, std::move(onInitialize));
    RemoteConfig::RemoteConfigReaded.Remove(this, &ManagerCarInfo::OnRemoteConfigReaded);
    RemoteConfig::RemoteConfigReaded.Add(this, &ManagerCarInfo::OnRemoteConfigReaded);
}

void ManagerCarInfo::Update()
{
    // Held events and a held start-up callback stay untouched until the first frame after the
    // pause.
    if (paused) return;
    DeliverPendingCallback();
    if (pendingOnCarPurchased) {
        // Cleared before the event is raised, so a hold set by a listener during the call is not
        // wiped afterwards.
        pendingOnCarPurchased = false;
        OnCarPurchased.Raise(pendingOnCarPurchasedArg);
    }
    if (pendingRenderTextureChanged) {
        pendingRenderTextureChanged = false;
        RenderTextureChanged.Raise(pendingRenderTextureChangedArg1, std::move(pendingRenderTextureChangedArg2));
    }
}

void ManagerCarInfo::OnEnable()
{
    // The first car's pack can only be asked for once the bundles are there, so the request hangs
    // on this event and not on Initialize.
    DeliveryLoader::BundlesLoaded.Add(this, &ManagerCarInfo::LoadInitCarMSBundle);
}

void ManagerCarInfo::SetSpriteRenderTexture(CarID carID, std::shared_ptr<RenderTexture> texture)
{
    CarInfo* car = GetCarInfoByCarID(carID);
    // The car takes the texture at once, even in a pause; only the announcement waits. It is
    // passed unmoved here because it is still needed below.
    if (car) car->SetSpriteRenderTexture(texture);
    if (paused) {
        pendingRenderTextureChanged = true;
        pendingRenderTextureChangedArg1 = carID;
        pendingRenderTextureChangedArg2 = std::move(texture);
        return;
    }
    RenderTextureChanged.Raise(carID, std::move(texture));
}

void ManagerCarInfo::LoadInitCarMSBundle()
{
    const ABTest_garage_config* garage = GarageConfig();
    ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance();
    // Without a configuration or a loader there is nothing to ask for, and the call ends quietly.
    if (!garage || !loader) return;
    const CarID first = garage->GetFirstCar();
    if (first == CarID::none) return;
    loader->LoadMegaskinBundle(PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(first), true);
}

void ManagerCarInfo::OnDisable()
{
    DeliveryLoader::BundlesLoaded.Remove(this, &ManagerCarInfo::LoadInitCarMSBundle);
    CarInfo_DAO::CarReadyToUnlockChanged.Remove(this, &ManagerCarInfo::OnCarReadyToUnlock);
    // Starts at 1 because the first entry is car_000, for which Initialize made no event
    // subscriptions.
    for (std::size_t i = 1; i < carInfoList.size(); ++i) carInfoList[i]->DeInitializeEvents();
}

CarInfo* ManagerCarInfo::GetCarInfoByCarID(CarID carID) const
{
    // The pointer returned is owned by carInfoList and must not be deleted; an id outside the
    // catalogue gives null, which callers have to check.
    for (const auto& car : carInfoList) {
        if (car->carID == carID) return car.get();
    }
    return nullptr;
}

std::string ManagerCarInfo::GetCarNameByCarID(CarID carID)
{
    // Filled once from the whole catalogue, so a template name changed later is not picked up.
    if (prefabsName.empty()) {
        for (const auto& car : carInfoList) prefabsName.emplace(car->carID, car->prefabName);
    }
    // Uses find and not the index operator, which would add an empty entry for an unknown car.
    const auto found = prefabsName.find(carID);
    return found == prefabsName.end() ? std::string() : found->second;
}

// Equal garage orders keep the catalogue order.
const std::vector<CarInfo*>& ManagerCarInfo::GetOrderedActivesCarInfoList(bool forceUpdate)
{
    // An empty result is not taken as cached, so it is worked out again on the next call. The
    // reference returned is to the member itself: a forced update also changes what earlier
    // callers hold.
    if (!orderedAciveCarList.empty() && !forceUpdate) return orderedAciveCarList;
    orderedAciveCarList.clear();
    for (const auto& car : carInfoList) {
        if (RowListed(*car)) orderedAciveCarList.push_back(car.get());
    }
    std::stable_sort(orderedAciveCarList.begin(), orderedAciveCarList.end(), [](const CarInfo* a, const CarInfo* b) {
        return a->carPrice->garageOrder < b->carPrice->garageOrder;
    });
    return orderedAciveCarList;
}

int ManagerCarInfo::GetOrderedActivesCarInfoListCount()
{
    if (orderedActivesCarInfoList == -1)
        orderedActivesCarInfoList = static_cast<int>(GetOrderedActivesCarInfoList(false).size());
    return orderedActivesCarInfoList;
}

CarInfo* ManagerCarInfo::GetOrderedActiveCarInfoAt(int index)
{
    const std::vector<CarInfo*>& ordered = GetOrderedActivesCarInfoList(false);
    // Null past the end also lets a caller walk the list by counting up until it gets null.
    if (index < 0 || static_cast<std::size_t>(index) >= ordered.size()) return nullptr;
    return ordered[static_cast<std::size_t>(index)];
}

int ManagerCarInfo::GetTotalNumOfFreeRoamCars()
{
    // The size of the list as it stands, owned cars and others alike, not the count kept by
    // GetOrderedActivesCarInfoListCount.
    return static_cast<int>(GetOrderedActivesCarInfoList(false).size());
}

int ManagerCarInfo::GetNumOfCarsUnlockeds()
{
    const auto& ordered = GetOrderedActivesCarInfoList(false);
    return static_cast<int>(
        std::count_if(ordered.begin(), ordered.end(), [](const CarInfo* c) { return c->IsOwned(); }));
}

int ManagerCarInfo::GetNumOfCarsReadyToClaim()
{
    const auto& ordered = GetOrderedActivesCarInfoList(false);
    return static_cast<int>(
        std::count_if(ordered.begin(), ordered.end(), [](const CarInfo* c) { return c->IsReadyToClaim(); }));
}

bool ManagerCarInfo::HasCarsToClaim()
{
    return GetNumOfCarsReadyToClaim() > 0;
}

CarInfo* ManagerCarInfo::GetNextCarToUnlockByDistance()
{
    const float driven = PlayerMetersDriven();
    // The list ascends by distance, so the first car that passes the tests is the nearest. With
    // 5000 metres driven and open cars at 3000, 5000 and 8000, the answer is the one at 8000, as a
    // distance just reached no longer counts as ahead.
    for (CarInfo* car : carInfoListDistance) {
        // The row is tested again because the list keeps cars from the time it was built, and
        // ownership changes in between.
        if (!RowListed(*car) || car->IsReadyToClaim() || car->IsOwned()) continue;
        if (static_cast<float>(car->carPrice->GetMetersToUnlock()) > driven) return car;
    }
    return nullptr;
}

CarInfo* ManagerCarInfo::GetCarUnlockedByChallenge(ChallengeID challengeID)
{
    // When several cars name the challenge, the first in garage order wins.
    for (CarInfo* car : GetOrderedActivesCarInfoList(false)) {
        const auto& list = car->carPrice->challenge_list;
        if (std::find(list.begin(), list.end(), challengeID) != list.end()) return car;
    }
    return nullptr;
}

const Requirement* ManagerCarInfo::GetFirstChallengeReq(ChallengeType type)
{
    for (CarInfo* car : GetOrderedActivesCarInfoList(false)) {
        // The requirement comes from the first car in garage order that has one of this type,
        // whether or not that car is owned.
        if (const Requirement* requirement = car->carPrice->GetChallengeReq(type)) return requirement;
    }
    return nullptr;
}

int ManagerCarInfo::GetCarCurrencyPrice(const CarConfig* carConfig, RequirementType requirementType)
{
    return carConfig ? carConfig->GetCurrencyToUnlock(requirementType) : -1;
}

// A missing price reads -1, and paying |-1| would sell the car for one coin: such a purchase is refused first.
bool ManagerCarInfo::PurchaseCar(CarID carID, RequirementType requirementType)
{
    CarInfo* car = GetCarInfoByCarID(carID);
    // Checked before any payment, so the player is not charged for a car whose ownership could not
    // be saved.
    if (!car || !car->carPersistentData) return false;
    const int price = GetCarCurrencyPrice(car->carPrice.get(), requirementType);
    if (price < 0) return false;
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    if (!playerData) return false;
    PlayerInfo& profile = *playerData->profilePlayerInfo;
    // The payment is booked under the car's name; an id without a name is booked with an empty
    // text.
    const std::string item(EnumName(carID).value_or(""));
    constexpr auto kCar = PlayerInfo::CurrenyOutputSource::car;
    bool paid = false;
    switch (requirementType) {
    case RequirementType::currency: paid = profile.RemoveCurrency(price, kCar, item); break;
    case RequirementType::video_tokens: paid = profile.RemoveVideoTokens(price, kCar, item); break;
    case RequirementType::hardCurrency: paid = profile.RemoveHardCurrency(price, kCar, item); break;
    default: return false;
    }
    if (!paid) return false;
    // Keep these three calls in order. The first makes OnCarReadyToUnlock drop the car's
    // milestones, as its reason is not conditions_completed; the second clears the mark, so the
    // car does not end up both owned and waiting to be claimed.
    car->carPersistentData->SetReadyToClaim(true, CarInfo_DAO::UnlockReason::currency);
    car->carPersistentData->SetReadyToClaim(false, CarInfo_DAO::UnlockReason::currency);
    car->carPersistentData->SetOwned(true);
    // The car is already owned here; only the announcement is put off, and Update makes it after
    // the pause.
    if (paused) {
        pendingOnCarPurchased = true;
        pendingOnCarPurchasedArg = carID;
    } else {
        OnCarPurchased.Raise(carID);
    }
    return true;
}

void ManagerCarInfo::UnlockCar(CarID carID, CarInfo_DAO::UnlockReason reason)
{
    CarInfo* car = GetCarInfoByCarID(carID);
    // Nothing is paid and the car is not yet owned: it only becomes ready to claim. An unknown car
    // or one without a record is passed over.
    if (car && car->carPersistentData) car->carPersistentData->SetReadyToClaim(true, reason);
}

// From the second ordered car on (the first garage car is owned anyway), once per distance requirement.
void ManagerCarInfo::BuildDistanceList()
{
    carInfoListDistance.clear();
    const std::vector<CarInfo*>& ordered = GetOrderedActivesCarInfoList(false);
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        // The requirements are a list of alternatives, each a list of conditions, hence the two
        // inner loops.
        for (const auto& alternative : ordered[i]->carPrice->requirements) {
            for (const auto& requirement : alternative) {
                if (requirement->requirementType == RequirementType::distance)
                    carInfoListDistance.push_back(ordered[i]);
            }
        }
    }
    // Cars with equal distances keep their garage order.
    std::stable_sort(carInfoListDistance.begin(), carInfoListDistance.end(), [](const CarInfo* a, const CarInfo* b) {
        return a->carPrice->GetMetersToUnlock() < b->carPrice->GetMetersToUnlock();
    });
}

// The car's whole distance (1), then its configured fractions other than 0 and 1, or a quarter, a half and
// three quarters; each fraction times the distance in single precision, truncated toward zero.
void ManagerCarInfo::AppendMilestones(const CarInfo& car, std::vector<DistanceMilestone>& list) const
{
    const CarConfig& row = *car.carPrice;
    const int meters = row.GetMetersToUnlock();
    // Metres of zero or less mean there is no distance to measure fractions of. The ownership
    // tests let OnCarReadyToUnlock call this for any car without checking first.
    if (!row.isActive || row.garageOrder < 0 || meters <= 0 || car.IsReadyToClaim() || car.IsOwned()) return;
    // This entry already stands for fraction 1, which is why the loop skips a configured 1. A car
    // at 10000 metres without its own fractions gets 10000, 2500, 5000 and 7500, in that order, so
    // the caller has to sort.
    list.push_back({car.carID, meters, 1.0f});
    const std::vector<float> kQuarters{0.25f, 0.5f, 0.75f};
    // An empty configured list is still a configured one: it leaves the car with its whole
    // distance alone.
    for (float fraction : row.milestone_meters ? *row.milestone_meters : kQuarters) {
        if (fraction == 0.0f || fraction == 1.0f) continue;
        list.push_back({car.carID, TruncatedMeters(fraction, meters), fraction});
    }
}

void ManagerCarInfo::RefreshMilestoneList()
{
    if (carInfoListDistance.empty()) return;
    // Built aside and moved in when sorted, so the old milestones are replaced in one step.
    std::vector<DistanceMilestone> list;
    for (const CarInfo* car : carInfoListDistance) AppendMilestones(*car, list);
    SortByMeters(list);
    distanceMilestonesList = std::move(list);
}

void ManagerCarInfo::ApplySurrogates()
{
    for (const auto& [ownerID, surrogateID] : carSurrogates) {
        const CarInfo* ownerCar = GetCarInfoByCarID(ownerID);
        CarInfo* surrogateCar = GetCarInfoByCarID(surrogateID);
        // Ownership is only ever given here; a surrogate whose owner car is not owned keeps the
        // state it has.
        if (!ownerCar || !ownerCar->IsOwned() || !surrogateCar || !surrogateCar->carPersistentData) continue;
        surrogateCar->carPersistentData->SetOwned(true);
    }
}

// A car granted by anything but its own conditions loses its milestones; a car leaving ready-to-claim gets
// them back (none once it is owned).
void ManagerCarInfo::OnCarReadyToUnlock(CarID carID, CarInfo_DAO::UnlockReason reason, bool newValue)
{
    // The car got here by meeting its own conditions, so its milestones stay in the list.
    if (newValue && reason == CarInfo_DAO::UnlockReason::conditions_completed) return;
    if (newValue) {
        // Erasing keeps the others in order, so no sort is needed on this path.
        std::erase_if(distanceMilestonesList, [carID](const DistanceMilestone& m) { return m.carID == carID; });
        return;
    }
    if (const CarInfo* car = GetCarInfoByCarID(carID)) AppendMilestones(*car, distanceMilestonesList);
    // The new entries were added at the end, out of order.
    SortByMeters(distanceMilestonesList);
}

void ManagerCarInfo::GenerateColorB()
{
    for (const auto& car : carInfoList) {
        const Color& a = car->defaultCarPaintColor;
        // Each channel is inverted and dimmed to 0.4: a primary of 1, 0.5, 0 gives 0, 0.2, 0.4,
        // with full alpha. The absolute value keeps a channel above 1 from turning negative.
        car->defaultCarPaintColorB =
            Color(std::fabs(1 - a.r) * 0.4f, std::fabs(1 - a.g) * 0.4f, std::fabs(1 - a.b) * 0.4f, 1);
    }
}

float ManagerCarInfo::PlayerMetersDriven() const
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    const PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
    // Without a record the player counts as not having driven, so the nearest open car is the next
    // one.
    return record ? record->totalMetersDriven() : 0.0f;
}

int ManagerCarInfo::CarId_RMK_to_Original_Int(CarID carID)
{
    // An id missing from the table gives -1, the same answer as none.
    for (const auto& [car, original] : kCarID_conversion) {
        if (car == carID) return original;
    }
    return -1;
}

CarID ManagerCarInfo::CarId_Original_to_RMK(int originalId)
{
    // For example 111 gives car_013.
    for (const auto& [car, original] : kCarID_conversion) {
        if (original == originalId) return car;
    }
    return CarID::none;
}

// A number without an old name (car_ENV's -2) reads as its digits, as enum texts of unnamed values do.
std::string ManagerCarInfo::CarId_RMK_to_Original_Enum(CarID carID)
{
    const int value = static_cast<int>(carID);
    // The name is looked up by the car's own number, not through kCarID_conversion: number 2 reads
    // Coche4. From 27 on there is no old name and the current one is used.
    if (value >= kOriginalNamedCars) return std::string(EnumName(carID).value_or(""));
    if (const auto name = EnumName(static_cast<CarID_Original>(value))) return std::string(*name);
    return std::to_string(value);
}
