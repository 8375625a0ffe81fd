// The car packs' service, as far as the menu needs it: the time-limited offer, one of three packs a day in an
// order drawn once per player and kept in the profile, changing at local midnight of the internet date, and
// the pack pictures of the screens. Buying and granting packs come with the pack screens.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "frame/Singleton.h"
#include "platform/object.h"
#include "playerdata/BundleID.h"

class Sprite;

class ManagerBundlesData : public ZUNO::Singleton<ManagerBundlesData> {
public:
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
};
