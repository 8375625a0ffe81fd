/*
 * Keeps a queue of pack names and moves its head into a single download slot, made up of
 * actualPendingMegaskin and downloading. Names enter through LoadMegaskinBundle or SkipQueue and
 * leave in CheckNewDownload, which the Checking routine runs after each wait. The loader answers
 * through MSBundleReady, which frees the slot, or MSBundleNotReady, which frees it and queues the
 * name again. No pack is requested before Init has set queueReady, and ownedCarsQueued makes the
 * start-up pass over the owned cars happen once.
 */
#include "frame/assetpacks/ManagerMegaskinsLoader.h"

#include <algorithm>

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/engine.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
constexpr const char* kDebugPrefix = "<color=purple>#MS#</color> ";

bool OwnedOrClaimable(const CarInfo& car) { return car.IsOwned() || car.IsReadyToClaim(); }

std::vector<CarInfo*> OrderedCars()
{
    ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    return catalogue ? catalogue->GetOrderedActivesCarInfoList(false) : std::vector<CarInfo*>{};
}

std::string PackOf(const CarInfo& car) { return PrefabLibraryManager::CarLibrary().GetCarMegaskinsBundleName(car.carID); }
}  // namespace

bool ManagerMegaskinsLoader::IsMegaskinBundleReady(const std::string& bundleId)
{
    return DeliveryLoader::loadedBundles.contains(bundleId);
}

void ManagerMegaskinsLoader::LoadMegaskinBundle(const std::string& bundleId, bool priority)
{
    if (bundleId.empty() || IsMegaskinBundleReady(bundleId) || bundleId == actualPendingMegaskin) return;
    // A queued pack keeps its place here even with priority; SkipQueue is the call that moves it.
    if (std::find(pending.begin(), pending.end(), bundleId) != pending.end()) return;
    if (priority) pending.push_front(bundleId);
    else pending.push_back(bundleId);
    LogQueue("Adding megaskin to queue: " + bundleId);
}

void ManagerMegaskinsLoader::SkipQueue(const std::string& bundleId)
{
    if (bundleId.empty() || IsMegaskinBundleReady(bundleId) || bundleId == actualPendingMegaskin) return;
    engine().log().Info(kDebugPrefix + std::string("Megaskin skipping queue: ") + bundleId);
    // Taking the name out first keeps it in the queue once: from A, B, C, skipping to C gives C,
    // A, B.
    std::erase(pending, bundleId);
    pending.push_front(bundleId);
}

void ManagerMegaskinsLoader::LogQueue(const std::string& heading) const
{
    std::string text = kDebugPrefix + heading;
    for (const std::string& name : pending) text += "\n - " + name;
    engine().log().Info(text);
}

// Drops repeated packs itself, whereas CheckPendingMegaskinBundles walks the same cars and leaves
// that to LoadMegaskinBundle.
std::vector<std::string> ManagerMegaskinsLoader::GetPendingMegaskinBundles() const
{
    std::vector<std::string> names;
    for (const CarInfo* car : OrderedCars()) {
        if (!car || !OwnedOrClaimable(*car)) continue;
        const std::string pack = PackOf(*car);
        if (!pack.empty() && std::find(names.begin(), names.end(), pack) == names.end()) names.push_back(pack);
    }
    return names;
}

void ManagerMegaskinsLoader::CheckPendingMegaskinBundles()
{
    ManagerErrors::BreadcrumbMessage("ManagerMegaskinsLoader Checking pending megaskins...");
    for (const CarInfo* car : OrderedCars()) {
        if (!car || !OwnedOrClaimable(*car)) continue;
        const std::string pack = PackOf(*car);
        if (pack.empty()) continue;
        ManagerErrors::BreadcrumbMessage("ManagerMegaskinsLoader add pending " + pack);
        LoadMegaskinBundle(pack, false);
    }
}

void ManagerMegaskinsLoader::Start()
{
    PlayerInfo::CurrencyEarned.Add(EventKey::Explicit(this), [this](int, PlayerInfo::CurrencyInputSource, std::string) {
        OnCurrencyEarned();
    });
    if (DeliveryLoader::bundlesAlreadyLoaded) {
        Init();
        return;
    }
    DeliveryLoader::BundlesLoaded.Add(this, &ManagerMegaskinsLoader::Init);
}

// Reached straight from Start or through BundlesLoaded; queueReady ends a second call early and
// also opens CheckNewDownload.
void ManagerMegaskinsLoader::Init()
{
    DeliveryLoader::BundlesLoaded.Remove(this, &ManagerMegaskinsLoader::Init);
    if (queueReady) return;
    queueReady = true;
    QueueOwnedCarsOnce();
}

// The owned and claimable cars' packs, once the car catalogue is ready (it may start after the pack loader).
void ManagerMegaskinsLoader::QueueOwnedCarsOnce()
{
    const ManagerCarInfo* catalogue = ManagerCarInfo::instance();
    if (ownedCarsQueued || !catalogue || !catalogue->initialized()) return;
    // Set only once the catalogue is initialized, so an earlier attempt is not used up and
    // CheckNewDownload tries again on its next round.
    ownedCarsQueued = true;
    CheckPendingMegaskinBundles();
}

void ManagerMegaskinsLoader::OnEnable()
{
    checking = StartRoutine(Checking());
}

void ManagerMegaskinsLoader::OnDisable()
{
    StopRoutine(checking);
    DeliveryLoader::BundlesLoaded.Remove(this, &ManagerMegaskinsLoader::Init);
    PlayerInfo::CurrencyEarned.Remove(EventKey::Explicit(this));
}

Routine ManagerMegaskinsLoader::Checking()
{
    for (;;) {
        co_await WaitForSecondsRealtime{kCheckSeconds};
        CheckNewDownload();
    }
}

// Queues the packs of the cheaper cars up to the first car whose 80 % price is beyond the balance.
void ManagerMegaskinsLoader::OnCurrencyEarned()
{
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    PlayerInfo_DAO* player = playerData ? playerData->GetDefaultPlayerInfo().playerPersistentData : nullptr;
    if (!player) return;
    const int balance = player->totalSoftCurrency();
    for (const CarInfo* car : OrderedCars()) {
        if (!car || OwnedOrClaimable(*car)) continue;
        const int price = ManagerCarInfo::GetCarCurrencyPrice(car->carPrice.get(), RequirementType::currency);
        if (price <= 0) continue;
        // With a balance of 9000, a car at 11000 passes (8800) and one at 12000 ends the whole
        // scan (9600), so cars later in the list are not looked at, whatever their price.
        if (0.8 * price > balance) return;
        LoadMegaskinBundle(PackOf(*car), false);
    }
}

void ManagerMegaskinsLoader::CheckNewDownload()
{
    // Comes before the other conditions so that the owned cars' packs are queued as soon as the
    // catalogue is ready, even while downloads must wait.
    if (queueReady) QueueOwnedCarsOnce();
    const InitializationController* startUp = InitializationController::instance();
    if (!startUp || !startUp->postCoppaFinished() || !queueReady || downloading || pending.empty()) return;
    if (DeliveryLoader::isSilentDownloading) return;
    // A head loaded by another route meanwhile leaves the queue without a request.
    while (!pending.empty() && IsMegaskinBundleReady(pending.front())) pending.pop_front();
    if (pending.empty()) return;
    actualPendingMegaskin = pending.front();
    pending.pop_front();
    const std::string name = actualPendingMegaskin;
    ManagerErrors::BreadcrumbMessage("ManagerMegaskinsLoader LoadAssetBundle " + name);
    // Must be set before the request, because an answer given during the call clears it; set
    // afterwards, it would stay on and block later rounds.
    downloading = true;
    Ref<ManagerMegaskinsLoader> self(this);
    DeliveryLoader::LoadAssetBundle(
        name,
        [self](const std::shared_ptr<AssetBundle>& bundle) {
            if (self) self->MSBundleReady(bundle);
        },
        [self] {
            if (self) self->MSBundleNotReady();
        },
        true);
    // The answer, good or bad, came inside the call, so no download starts and
    // OnMSBundleStartDelivery stays silent.
    if (!downloading) return;
    DeliveryLoader::StartSilentDownload(name);
    OnMSBundleStartDelivery.Raise(name);
}

void ManagerMegaskinsLoader::MSBundleReady(const std::shared_ptr<AssetBundle>& bundle)
{
    engine().log().Info(kDebugPrefix + std::string("Bundle ready: ") + (bundle ? bundle->name() : std::string()) +
                        " - Actual pending: " + actualPendingMegaskin + " - Downloading: " +
                        (downloading ? "True" : "False"));
    // Only the pack in the slot counts. The flag goes off before the event, so listeners see
    // IsDownloading as false while CurrentPendingMS still names the pack.
    if (!bundle || bundle->name() != actualPendingMegaskin || !downloading) return;
    downloading = false;
    OnMSBundleReady.Raise(actualPendingMegaskin);
}

// With B and C queued, a failed A leaves B, C, A, so the next round turns to B. An answer while
// nothing is downloading is ignored, which keeps a pack from being queued twice.
void ManagerMegaskinsLoader::MSBundleNotReady()
{
    engine().log().Info(kDebugPrefix + std::string("Bundle NOT ready - Actual pending: ") + actualPendingMegaskin +
                        " - Downloading: " + (downloading ? "True" : "False"));
    if (!downloading) return;
    pending.push_back(actualPendingMegaskin);
    downloading = false;
    OnMSBundleError.Raise(actualPendingMegaskin);
}
