#include "playerdata/CarInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/GameHost.h"
#include "frame/ManagerErrors.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "platform/engine.h"
#include "platform/hash.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo_Persistent.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ChallengeReq.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/ManagerSaveGame.h"
#include "playerdata/PlayerInfo_Persistent.h"
#include "playerdata/ZAV_ObscuredPrefs.h"

namespace {
bool SameColor(const Color& a, const Color& b)
{
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

struct ColorParse {
    std::optional<Color> value;
    std::string error;
};

// "r;g;b;a", each an invariant float.
ColorParse ParseOldColor(std::string_view text)
{
    float parts[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(';') : text.size();
        if (end == std::string_view::npos) return {std::nullopt, "the colour text has fewer than four parts"};
        const std::string_view part = text.substr(0, end);
        const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        if (part.empty() || error != std::errc{} || stop != part.data() + part.size())
            return {std::nullopt, "'" + std::string(part) + "' is not a number"};
        text.remove_prefix(i < 3 ? end + 1 : end);
    }
    return {Color(parts[0], parts[1], parts[2], parts[3]), {}};
}

Logger* Log()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? &engine->log() : nullptr;
}
}  // namespace

CarInfo::CarInfo() : carPrice(std::make_shared<CarConfig>()) {}

CarInfo::CarInfo(CarID id, std::string templateName, Color paint)
    : carID(id), prefabName(std::move(templateName)), defaultCarPaintColor(paint),
      carPrice(std::make_shared<CarConfig>())
{
}

CarInfo::~CarInfo()
{
    DeInitializeEvents();
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
}

int CarInfo::Hash()
{
    if (_hash == -1) _hash = static_cast<int>(StableHash32(EnumName(carID).value_or("")));
    return _hash;
}

void CarInfo::GetCarPrice()
{
    if (const ABTest_garage_config* garage = ManagerCarInfo::GarageConfig()) {
        for (const auto& row : garage->garageConfig) {
            if (row->car_id != carID) continue;
            carPrice = row;
            return;
        }
    }
    carPrice = std::make_shared<CarConfig>();
    ManagerErrors::BreadcrumbMessage("Error: Cant load CarPrice for car: " + std::string(EnumName(carID).value_or("")));
}

void CarInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    std::shared_ptr<CarInfo_Persistent> wrapper =
        manager ? manager->GetPersistentByID<CarInfo_Persistent>(static_cast<int>(carID)) : nullptr;
    if (wrapper) {
        CarInfo_DAO& record = wrapper->carInfoDAO;
        if (SameColor(record.carBodyColor(), SerializableColor::DefaultValue().GetColor()))
            record.SetCarBodyColor(defaultCarPaintColor);
    } else {
        wrapper = std::make_shared<CarInfo_Persistent>(static_cast<int>(carID));
        wrapper->carInfoDAO.SetCarBodyColor(defaultCarPaintColor);
        wrapper->carInfoDAO.SetOwned(carPrice->setToOwned);
        if (manager) manager->Add_PersistentData(wrapper);
    }
    // The takeover belongs to the first binding of the run: a rebuild for a new configuration still finds the
    // migration asked for and the load error recorded, and taking the old values again would roll back what
    // was driven and painted since.
    const bool takeOver = ZAV_ObscuredPrefs::ShouldLoadFromLegacy4() ||
                          (manager && manager->IsErrorOnLoading<CarInfo_DAO>(wrapper->OptionalString()));
    if (takeOver && !legacyTakeoverDone) {
        legacyTakeoverDone = true;
        LoadLegacy4SavedData(*wrapper);
    }
    CarInfo_DAO& record = wrapper->carInfoDAO;
    record.UpdatePersonalizationInventory();
    persistent = std::move(wrapper);
    carPersistentData = &record;
    if (carPrice->setToOwned && !record.owned()) record.SetOwned(true);
}

void CarInfo::LoadLegacy4SavedData(CarInfo_Persistent& wrapper)
{
    CarInfo_DAO& record = wrapper.carInfoDAO;
    const std::string n = std::to_string(ManagerCarInfo::CarId_RMK_to_Original_Int(carID));
    bool tookOver = false;
    if (const std::string key = "keyCar" + n + "keyCarBought"; ZAV_ObscuredPrefs::HasKey(key)) {
        record.SetOwned(ZAV_ObscuredPrefs::GetInt(key, true, 0) == 1);
        tookOver = true;
    }
    if (const std::string key = n + "keyDistanceDroveByCar"; ZAV_ObscuredPrefs::HasKey(key)) {
        const float oldMeters = static_cast<float>(ZAV_ObscuredPrefs::GetInt(key, true, 0));
        record.SetMetersDrivenWithThisCar(std::max(record.metersDrivenWithThisCar(), oldMeters));
        tookOver = true;
    }
    if (const std::string key = "Car" + n + "Color"; ZAV_ObscuredPrefs::HasKey(key)) {
        tookOver = true;
        const ColorParse color = ParseOldColor(ZAV_ObscuredPrefs::GetString(key, true));
        if (color.value) record.SetCarBodyColor(*color.value);
        else if (Logger* log = Log()) log->Warning("ZAV CarInfo.LoadLegacy4SavedData float.Parse" + color.error);
    }
    if (!tookOver) return;
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &CarInfo::SetDirty_LoadFromLegacy4);
}

void CarInfo::SetDirty_LoadFromLegacy4()
{
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
    const ManagerSaveGame* manager = ManagerSaveGame::instance();
    if (!manager) return;
    if (const auto wrapper = manager->GetPersistentByID<CarInfo_Persistent>(static_cast<int>(carID)))
        wrapper->carInfoDAO.SetDirty(true);
}

// Each source is left before the current ones are joined, so a rebuild never listens twice.
void CarInfo::InitializeEvents()
{
    DeInitializeEvents();
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    currentPlayerInfo = playerData ? playerData->profilePlayerInfo : nullptr;
    managerChallengedata = ManagerChallengeData::instance();
    if (currentPlayerInfo && currentPlayerInfo->persistentWrapper()) {
        distanceSource = currentPlayerInfo->persistentWrapper();
        distanceSource->playerInfoDAO.TotalDistanceChanged.Add(this, &CarInfo::OnDistanceUpdated);
    }
    if (persistent) {
        blueprintSource = persistent;
        blueprintSource->carInfoDAO.BlueprintCounterChanged.Add(this, &CarInfo::OnBlueprintsUpdated);
    }
    if (ManagerChallengeData* challenges = managerChallengedata.get())
        challenges->ChallengeCompleted.Add(this, &CarInfo::OnChallengeUpdated);
}

void CarInfo::DeInitializeEvents()
{
    if (distanceSource) distanceSource->playerInfoDAO.TotalDistanceChanged.Remove(this, &CarInfo::OnDistanceUpdated);
    if (blueprintSource)
        blueprintSource->carInfoDAO.BlueprintCounterChanged.Remove(this, &CarInfo::OnBlueprintsUpdated);
    if (ManagerChallengeData* challenges = managerChallengedata.get())
        challenges->ChallengeCompleted.Remove(this, &CarInfo::OnChallengeUpdated);
    distanceSource.reset();
    blueprintSource.reset();
}

void CarInfo::OnDistanceUpdated(float)
{
    OnEventRecheck();
}

void CarInfo::OnChallengeUpdated(ChallengeID)
{
    OnEventRecheck();
}

void CarInfo::OnBlueprintsUpdated(int)
{
    OnEventRecheck();
}

void CarInfo::OnEventRecheck()
{
    if (!IsReadyToClaim() && carPrice->isActive) CheckUnlockingCondition(false);
}

// The alternatives are evaluated in order with one running result, `passed`, that is never reset: a distance
// or challenge requirement sets it, any other kind (a price) keeps the result of the requirement before it,
// even one of the previous alternative. So "meters,currency" holds once the distance is driven, and
// "currency,meters" never holds by itself. An alternative holds when no requirement left `passed` false; an
// empty one never holds and leaves `passed` alone.
bool CarInfo::CheckUnlockingCondition(bool forceCheck)
{
    if (!forceCheck && (IsReadyToClaim() || IsOwned())) return true;
    if (!carPersistentData) return false;
    bool passed = false;
    bool anyHolds = false;
    for (const auto& alternative : carPrice->requirements) {
        if (alternative.empty()) continue;
        bool holds = true;
        for (const auto& requirement : alternative) {
            if (requirement->requirementType == RequirementType::challenge)
                passed = ChallengeCompleted(static_cast<const ChallengeReq&>(*requirement).id);
            else if (requirement->requirementType == RequirementType::distance)
                passed = requirement->CheckIfConditionIsFinished(PlayerMetersDriven());
            if (!passed) {
                holds = false;
                break;
            }
        }
        anyHolds = anyHolds || holds;
    }
    carPersistentData->SetReadyToClaim(anyHolds, CarInfo_DAO::UnlockReason::conditions_completed);
    return anyHolds;
}

// A challenge the catalogue does not hold (also `none`, from a row with an empty challenge list) is not
// completed.
bool CarInfo::ChallengeCompleted(ChallengeID challengeID) const
{
    ManagerChallengeData* challenges = ManagerChallengeData::instance();
    const ChallengeInfo* challenge = challenges ? challenges->GetChallengeByID(challengeID) : nullptr;
    return challenge && challenge->challengePersistentData && challenge->challengePersistentData->completed();
}

float CarInfo::PlayerMetersDriven() const
{
    const PlayerInfo* profile = currentPlayerInfo.get();
    if (!profile) {
        const ManagerPlayerData* playerData = ManagerPlayerData::instance();
        profile = playerData ? playerData->profilePlayerInfo.get() : nullptr;
    }
    return profile && profile->playerPersistentData ? profile->playerPersistentData->totalMetersDriven() : 0.0f;
}

void CarInfo::UnlockCar(CarInfo_DAO::UnlockReason reason)
{
    if (!IsReadyToClaim()) return;
    carPersistentData->SetReadyToClaim(false, reason);
    carPersistentData->SetOwned(true);
}
