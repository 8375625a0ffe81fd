// The car packs' service: buying a pack (with hard currency at once, or through the store) and granting its
// cars and skins; the time-limited offer, one of three packs a day in an order drawn once per player and kept
// in the profile, changing at local midnight of the internet date; and the pack pictures of the screens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "monetization/store/PurchaseFailureReasonCustom.h"
#include "monetization/store/StoreItem.h"
#include "platform/event.h"
#include "platform/object.h"
#include "playerdata/BundleID.h"
#include "playerdata/CarBundle.h"

class Sprite;

class ManagerBundlesData : public ZUNO::Singleton<ManagerBundlesData>, public ManagerableBase {
public:
    // A pack purchase ended: whether it was granted, and the pack.
    static inline Event<bool, BundleID> OnBundlePurchased;

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;

    // Hard-currency packs are paid and granted at once; store packs are granted when the store reports the
    // purchase done.
    void PurchaseBundle(const CarBundle& pack, bool isLimitedOffer);
    // Grants `currentBundle` when the store names one of its three products; any other product is ignored.
    void OnPurchaseSuccessful(StoreItem item, bool currentPurchase);
    void OnPurchaseFailed(PurchaseFailureReasonCustom reason);
    static int GetCarsCountInBundle(const CarBundle& pack);
    static int GetSkinsCountInBundle(const CarBundle& pack);

    struct BundleSprite {
        BundleID bundleId = BundleID::bundle_none;
        std::shared_ptr<Sprite> sprite;
        std::shared_ptr<Sprite> bgSprite;
    };

    // The player's order of the three packs; drawn and stored on first use.
    std::vector<BundleID> GetTLOPOrder();
    // Day of the month of the internet date, modulo 3.
    static int GetTLOPDay();
    BundleID GetTLOPack();
    // Whether today's index differs from the one last announced; records today's.
    bool GetDifferentBundle();
    // The stored order rotated right by today's index; none when no order is stored.
    std::optional<std::vector<int>> GetOrderForAnalytics() const;

    std::vector<BundleSprite> bundleSprites;
    // The card pictures of a pack; none for a pack without them.
    const BundleSprite* SpritesOf(BundleID id) const;
    CarBundle currentBundle;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void StopListeningToStore();
    bool IsStoreItemOfCurrentBundle(StoreItem item) const;
    void GrantCurrentBundle();
    void Grant();
    void ReportSuccess(BundleID id);

    std::optional<BundleID> heldSuccess;   // a grant made while paused, announced on the first frame after
};
