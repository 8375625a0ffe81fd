/*
 * Ties one car to its garage row, its saved record and the events that can unlock it. GetCarPrice
 * comes first, because GetSavedGame reads the row to set ownership; InitializeEvents follows,
 * because it listens to the record bound there. Distance, challenge and blueprint events all lead
 * to one recheck, which writes the ready-to-claim flag that UnlockCar later turns into ownership.
 * Purchases go into the same record and then ask for a save. The custom skin thumbnail is held in
 * memory with a PNG file behind it.
 */
#include "playerdata/CarInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/GameHost.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "frame/ManagerErrors.h"
#include "frame/remote_config/ABTest_garage_config.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/png.h"
#include "platform/render_texture.h"
#include "platform/rendering.h"
#include "platform/texture.h"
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
        // The first three parts end at a semicolon and the fourth takes all that is left.
        // "1;0;0;1" gives opaque red, while in "1;0;0;1;5" the last part is "1;5" and is refused
        // as no number.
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
    // Gives null while there is no engine, so callers test the result before logging.
    Engine* engine = GameHost::TryEngine();
    return engine ? &engine->log() : nullptr;
}
}  // namespace

// carPrice is set from construction on, because other methods read it without testing for null.
CarInfo::CarInfo() : carPrice(std::make_shared<CarConfig>()) {}

CarInfo::CarInfo(CarID id, std::string templateName, Color paint)
    : carID(id), prefabName(std::move(templateName)), defaultCarPaintColor(paint),
      carPrice(std::make_shared<CarConfig>())
{
}

CarInfo::~CarInfo()
{
    // The handlers are registered with this object's address, so they must be gone before it is.
    // DeInitializeEvents does not cover the save-system event, which is removed separately.
    DeInitializeEvents();
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
}

int CarInfo::Hash()
{
    // -1 marks a hash not yet worked out. Should the hash itself come to -1, it is simply computed
    // again with the same result.
    if (_hash == -1) _hash = static_cast<int>(StableHash32(EnumName(carID).value_or("")));
    return _hash;
}

void CarInfo::GetCarPrice()
{
    if (const ABTest_garage_config* garage = ManagerCarInfo::GarageConfig()) {
        for (const auto& row : garage->garageConfig) {
            if (row->car_id != carID) continue;
            // The row is shared with the garage configuration, not copied, and the first row with
            // this id wins.
            carPrice = row;
            return;
        }
    }
    // Without a row the car gets an inactive config with no alternatives, so the events do not
    // unlock it.
    carPrice = std::make_shared<CarConfig>();
    ManagerErrors::BreadcrumbMessage("Error: Cant load CarPrice for car: " + std::string(EnumName(carID).value_or("")));
}

void CarInfo::GetSavedGame()
{
    ManagerSaveGame* manager = ManagerSaveGame::instance();
    // A record the save system already holds is reused. Otherwise a new one is made with the car's
    // own paint and the row's ownership; without a manager only this object holds it.
    std::shared_ptr<CarInfo_Persistent> wrapper =
        manager ? manager->GetPersistentByID<CarInfo_Persistent>(static_cast<int>(carID)) : nullptr;
    const bool existing = wrapper != nullptr;
    if (wrapper) {
        CarInfo_DAO& record = wrapper->carInfoDAO;
        // The default colour is taken to mean that the car was never painted, so it gives way to
        // the car's own paint.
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
    // Moving the shared pointer does not move the record, so the reference taken above stays good.
    // carPersistentData is a bare pointer into that wrapper and relies on persistent keeping it
    // alive.
    persistent = std::move(wrapper);
    carPersistentData = &record;
    // This must come after carPersistentData is set, because the repair works through that
    // pointer.
    if (existing) FixMegaskinID();
    // The row can grant ownership but not take it back: a record that is already owned stays so
    // when setToOwned turns false. It also restores ownership that the takeover above may have
    // cleared.
    if (carPrice->setToOwned && !record.owned()) record.SetOwned(true);
}

void CarInfo::LoadLegacy4SavedData(CarInfo_Persistent& wrapper)
{
    CarInfo_DAO& record = wrapper.carInfoDAO;
    // The old preference keys use the car number of the earlier numbering. For 5 they are
    // "keyCar5keyCarBought", "5keyDistanceDroveByCar" and "Car5Color".
    const std::string n = std::to_string(ManagerCarInfo::CarId_RMK_to_Original_Int(carID));
    bool tookOver = false;
    if (const std::string key = "keyCar" + n + "keyCarBought"; ZAV_ObscuredPrefs::HasKey(key)) {
        // Ownership is replaced by the old value, so any stored number other than 1 makes the car
        // not owned.
        record.SetOwned(ZAV_ObscuredPrefs::GetInt(key, true, 0) == 1);
        tookOver = true;
    }
    if (const std::string key = n + "keyDistanceDroveByCar"; ZAV_ObscuredPrefs::HasKey(key)) {
        const float oldMeters = static_cast<float>(ZAV_ObscuredPrefs::GetInt(key, true, 0));
        // The larger distance wins: 1200 in the record and 5000 in the old key give 5000, while an
        // old 800 leaves 1200.
        record.SetMetersDrivenWithThisCar(std::max(record.metersDrivenWithThisCar(), oldMeters));
        tookOver = true;
    }
    if (const std::string key = "Car" + n + "Color"; ZAV_ObscuredPrefs::HasKey(key)) {
        // Set before parsing, so a colour text that cannot be read still counts as taken over. The
        // record then keeps its present paint and a warning is logged.
        tookOver = true;
        const ColorParse color = ParseOldColor(ZAV_ObscuredPrefs::GetString(key, true));
        if (color.value) record.SetCarBodyColor(*color.value);
        else if (Logger* log = Log()) log->Warning("ZAV CarInfo.LoadLegacy4SavedData float.Parse" + color.error);
    }
    if (!tookOver) return;
    // Removing before adding keeps a single registration if this runs more than once. The record
    // is marked dirty only when the save system reports ready.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
    ManagerSaveGame::Post_SaveGameSystemReady.Add(this, &CarInfo::SetDirty_LoadFromLegacy4);
}

void CarInfo::SetDirty_LoadFromLegacy4()
{
    // The handler leaves the event first, so it runs once per registration.
    ManagerSaveGame::Post_SaveGameSystemReady.Remove(this, &CarInfo::SetDirty_LoadFromLegacy4);
    const ManagerSaveGame* manager = ManagerSaveGame::instance();
    if (!manager) return;
    // The record is looked up again by id, so the mark lands on the wrapper the manager holds at
    // this moment.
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
        // The wrapper listened to is remembered separately, because currentPlayerInfo may be
        // replaced later and the handler must be removed from the object it was added to.
        distanceSource = currentPlayerInfo->persistentWrapper();
        distanceSource->playerInfoDAO.TotalDistanceChanged.Add(this, &CarInfo::OnDistanceUpdated);
    }
    if (persistent) {
        // GetSavedGame can bind another wrapper to persistent, so the one joined here is kept
        // alive and remembered until it is left.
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
    // The wrappers are let go only after their handlers are removed. A second call then skips
    // both, which lets the destructor and InitializeEvents call this at any time.
    distanceSource.reset();
    blueprintSource.reset();
}

void CarInfo::OnDistanceUpdated(float)
{
    // The value sent with the event is not used; the recheck reads the current total from the
    // profile itself.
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
    // A car that is ready is not evaluated again, so an event cannot withdraw its readiness. An
    // owned car passes this test but returns early from the check, which is not forced.
    if (!IsReadyToClaim() && carPrice->isActive) CheckUnlockingCondition(false);
}

// The alternatives are evaluated in order with one running result, `passed`, that is never reset: a distance
// or challenge requirement sets it, any other kind (a price) keeps the result of the requirement before it,
// even one of the previous alternative. So "meters,currency" holds once the distance is driven, and
// "currency,meters" never holds by itself. An alternative holds when no requirement left `passed` false; an
// empty one never holds and leaves `passed` alone.
bool CarInfo::CheckUnlockingCondition(bool forceCheck)
{
    // A forced check skips this shortcut and writes its result below even when it is false, so it
    // can take back the ready flag. It also evaluates cars that are owned.
    if (!forceCheck && (IsReadyToClaim() || IsOwned())) return true;
    if (!carPersistentData) return false;
    // Take "meters" as the first alternative and a hard-currency price as the second. With the
    // distance driven, passed is true and the price keeps it, so both hold; with the distance
    // missing, both fail.
    bool passed = false;
    bool lastDistance = false;
    bool anyHolds = false;
    for (const auto& alternative : carPrice->requirements) {
        if (alternative.empty()) continue;
        bool holds = true;
        for (const auto& requirement : alternative) {
            if (requirement->requirementType == RequirementType::challenge)
                passed = ChallengeCompleted(static_cast<const ChallengeReq&>(*requirement).id);
            else if (requirement->requirementType == RequirementType::distance)
                passed = lastDistance = requirement->CheckIfConditionIsFinished(PlayerMetersDriven());
            // The first failure ends this alternative, and its remaining requirements are not
            // evaluated. A challenge after a failed distance therefore does not change passed.
            if (!passed) {
                holds = false;
                break;
            }
        }
        anyHolds = anyHolds || holds;
    }
    // lastDistance keeps the latest distance result from whichever alternative had one. If the
    // distance fails and a challenge alternative holds, the car becomes ready without this
    // analytics event.
    if (anyHolds && lastDistance) ManagerAnalytics::FireCarUnlocked(carID, CarUnlockedBy_Original::km);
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
        // Before InitializeEvents has run there is no remembered profile, so the manager's current
        // one is used. Without any profile or record the distance counts as 0.
        const ManagerPlayerData* playerData = ManagerPlayerData::instance();
        profile = playerData ? playerData->profilePlayerInfo.get() : nullptr;
    }
    return profile && profile->playerPersistentData ? profile->playerPersistentData->totalMetersDriven() : 0.0f;
}

void CarInfo::UnlockCar(CarInfo_DAO::UnlockReason reason)
{
    // Only a ready car can be unlocked, so a second call does nothing. The record is used below
    // without a null test, which relies on this check failing when none is bound.
    if (!IsReadyToClaim()) return;
    // The ready flag is cleared before ownership is set, so the record is at no point both ready
    // and owned through this method.
    carPersistentData->SetReadyToClaim(false, reason);
    carPersistentData->SetOwned(true);
}

PersonalizationInventory* CarInfo::InventoryOf(Customization::CustomizationItem kind) const
{
    // Null means no record, a kind without an inventory, or an inventory not yet present in the
    // record. Skins take the default branch, because they are kept as a plain list of ids.
    if (!carPersistentData) return nullptr;
    CarInfo_DAO& record = *carPersistentData;
    using Kind = Customization::CustomizationItem;
    std::optional<PersonalizationInventory>* inventory = nullptr;
    switch (kind) {
    case Kind::body: inventory = &record.purchasedFullBodyPaints; break;
    case Kind::tire_type: inventory = &record.purchasedWheels; break;
    case Kind::tire_color: inventory = &record.purchasedWheelsPaints; break;
    case Kind::caliper: inventory = &record.purchasedCalipers; break;
    case Kind::glass_window_tint: inventory = &record.purchasedGlassWindowTints; break;
    case Kind::tire_smoke: inventory = &record.purchasedTireSmokes; break;
    case Kind::neon: inventory = &record.purchasedNeons; break;
    default: return nullptr;
    }
    // The first star reaches the optional and the second its value. The result points into the
    // saved record, so changes made through it are changes to the record.
    return *inventory ? &**inventory : nullptr;
}

void CarInfo::BuyItem(Customization::CustomizationItem kind, const std::string& itemID)
{
    // Skins go through their own list, which also refuses duplicates. No price is taken in this
    // method; payment is up to the caller.
    if (kind == Customization::CustomizationItem::skin) {
        BuySkin(itemID);
        return;
    }
    PersonalizationInventory* inventory = InventoryOf(kind);
    // Without an inventory for the kind the purchase is dropped, and no save is asked for.
    if (!inventory) return;
    inventory->AddItem(itemID, "owned");
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

void CarInfo::BuySkin(const std::string& skinID)
{
    if (!IsSkinPurchased(skinID)) ForceAddSkin(skinID);
}

void CarInfo::ForceAddSkin(const std::string& skinID)
{
    if (skinID.empty() || !carPersistentData) return;
    // The list is copied, extended and handed back through the setter, as the getter gives only
    // read access. An empty or already listed id returns before this changes anything, so no save
    // follows.
    std::vector<std::string> skins = carPersistentData->purchasedSkins();
    if (std::find(skins.begin(), skins.end(), skinID) != skins.end()) return;
    skins.push_back(skinID);
    carPersistentData->SetPurchasedSkins(std::move(skins));
    if (ManagerSaveGame* saves = ManagerSaveGame::instance()) saves->SaveGame(false);
}

bool CarInfo::IsSkinPurchased(const std::string& skinID) const
{
    if (!carPersistentData) return false;
    const std::vector<std::string>& skins = carPersistentData->purchasedSkins();
    return std::find(skins.begin(), skins.end(), skinID) != skins.end();
}

bool CarInfo::IsItemPurchased(Customization::CustomizationItem kind, const std::string& itemID) const
{
    if (kind == Customization::CustomizationItem::skin) return IsSkinPurchased(itemID);
    const PersonalizationInventory* inventory = InventoryOf(kind);
    return inventory && inventory->HasItem(itemID);
}

bool CarInfo::IsItemPurchased(Customization::CustomizationModule module, const std::string& itemID) const
{
    using Module = Customization::CustomizationModule;
    using Kind = Customization::CustomizationItem;
    // Each module maps to the item kind that BuyItem stores under, so both overloads answer from
    // the same data. A new module needs a case here and its kind one in InventoryOf, or it reads
    // as not purchased.
    switch (module) {
    case Module::SKIN: return IsItemPurchased(Kind::skin, itemID);
    case Module::BODY_COLOR: return IsItemPurchased(Kind::body, itemID);
    case Module::WHEEL: return IsItemPurchased(Kind::tire_type, itemID);
    case Module::WHEEL_COLOR: return IsItemPurchased(Kind::tire_color, itemID);
    case Module::CALIPER: return IsItemPurchased(Kind::caliper, itemID);
    case Module::GLASS_WINDOW_TINT: return IsItemPurchased(Kind::glass_window_tint, itemID);
    case Module::TIRE_SMOKE: return IsItemPurchased(Kind::tire_smoke, itemID);
    case Module::NEON: return IsItemPurchased(Kind::neon, itemID);
    default: return false;
    }
}

std::string CarInfo::GetFixedID(const std::string& skinId)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts between underscores are kept, so joining the parts later restores the text
    // except for the number.
    for (std::size_t cut = skinId.find('_'); cut != std::string::npos; cut = skinId.find('_', start)) {
        parts.push_back(skinId.substr(start, cut - start));
        start = cut + 1;
    }
    parts.push_back(skinId.substr(start));
    if (skinId.empty() || parts.size() < 2) return skinId;
    int number = 0;
    const std::string& second = parts[1];
    const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), number);
    // An id whose second part is not wholly a positive number is returned unchanged, which covers
    // "Car_ENV" and "Car_000".
    if (error != std::errc() || end != second.data() + second.size() || number <= 0) return skinId;
    std::string padded = std::to_string(number);
    // "Car_6_Skin_06" becomes "Car_006_Skin_06". An id already in that form comes out the same, so
    // repeated runs do no harm, and a number of four digits is not cut.
    if (padded.size() < 3) padded.insert(0, 3 - padded.size(), '0');
    parts[1] = padded;
    std::string joined = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) joined += "_" + parts[i];
    return joined;
}

void CarInfo::FixMegaskinID()
{
    if (!carPersistentData) return;
    std::vector<std::string> skins = carPersistentData->purchasedSkins();
    for (std::string& skin : skins) skin = GetFixedID(skin);
    // The list is written back only when an id has changed.
    if (skins != carPersistentData->purchasedSkins()) carPersistentData->SetPurchasedSkins(std::move(skins));
    // The selected skin gets the same repair as the list, so that it still matches its entry
    // there.
    if (!carPersistentData->skinID().empty()) carPersistentData->SetSkinID(GetFixedID(carPersistentData->skinID()));
}

void CarInfo::SetSpriteRenderTexture(std::shared_ptr<RenderTexture> texture)
{
    Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    // The old texture is released only when a different one replaces it; releasing it when the
    // same texture is set again would leave this object holding a released one.
    if (spriteRenderTexture && world && spriteRenderTexture != texture) world->ReleaseTemporary(spriteRenderTexture);
    spriteRenderTexture = std::move(texture);
}

std::string CarInfo::ThumbsFolderPath() const
{
    const FileSystem* files = GameHost::files();
    // An empty path means there is no file system yet, and callers test for that before touching
    // files.
    return files ? files->persistentDataFolder() + thumbsFolder : std::string();
}

std::string CarInfo::thumbsPath() const
{
    const std::string folder = ThumbsFolderPath();
    if (folder.empty()) return {};
    // car_006 gives "car_006_CUSTOM_SKIN.png"; an id without a name uses its number instead.
    return folder + "/" + std::string(EnumName(carID).value_or(std::to_string(static_cast<int>(carID)))) +
           "_CUSTOM_SKIN.png";
}

std::shared_ptr<RenderTexture> CarInfo::GetCustomSkinThumb()
{
    // Only a successful load is remembered. After a missing or unreadable file, the next call
    // looks on disk again.
    if (customSkinThumb) return customSkinThumb;
    Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    const std::string path = thumbsPath();
    if (!world || path.empty() || !Files::Exists(path)) return nullptr;
    const PngImage image = ReadPng(path);
    // The size is tested before the texture is made, so an empty image does not reach it.
    if (!image.error.empty() || image.width <= 0 || image.height <= 0) return nullptr;
    Texture2D decoded(image.width, image.height, TextureFormat::RGBA32, false);
    decoded.SetPixels32(image.pixels);
    decoded.Apply();
    // The thumbnail is half the stored size, 512 by 256 becoming 256 by 128. The lower limit
    // matters for a side of one pixel, which integer division would turn into 0.
    auto thumb = std::make_shared<RenderTexture>(std::max(1, image.width / 2), std::max(1, image.height / 2), 0);
    thumb->Create();
    world->Blit(decoded, thumb.get());
    customSkinThumb = std::move(thumb);
    return customSkinThumb;
}

void CarInfo::SetCustomSkinThumb(std::shared_ptr<RenderTexture> texture)
{
    // The texture is taken before the checks, so it is shown even when no file can be written.
    // Passing null clears only the copy in memory; a file on disk stays and is loaded by the next
    // GetCustomSkinThumb.
    customSkinThumb = texture;
    Engine* engine = GameHost::TryEngine();
    RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    const std::string folder = ThumbsFolderPath();
    if (!texture || !world || folder.empty()) return;
    // ReadPixels reads from the active render texture, so this one is made active for the copy.
    // The previous one is put back at once, or later drawing would land in the thumbnail.
    const std::shared_ptr<RenderTexture> previous = world->activeRenderTexture();
    world->SetActiveRenderTexture(texture);
    Texture2D pixels(texture->width(), texture->height(), TextureFormat::RGBA32, false);
    world->ReadPixels(pixels, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())), 0, 0);
    world->SetActiveRenderTexture(previous);
    std::string error = Files::CreateDirectory(folder).error;
    // The file is written only if the folder step gave no error, so the first error is the one
    // reported.
    if (error.empty()) error = WritePng(thumbsPath(), pixels.width(), pixels.height(), pixels.GetPixels32(), true);
    if (error.empty()) return;
    // The folder is removed as a whole with whatever else lies in it, while the texture in memory
    // stays in use. The failure is reported as a warning and does not reach the caller.
    Files::DeleteDirectory(folder, true);
    ManagerErrors::Notify(std::runtime_error("Custom skin thumbnail: " + error), ManagerErrors::Severity::Warning);
}
