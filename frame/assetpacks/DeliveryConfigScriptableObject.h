// The pack list the loader works from: its order is the order of every pass over the packs (loading from the
// device, removing, downloading and sizing).
#pragma once

#include <vector>

#include "frame/assetpacks/BundleConfigData.h"

struct DeliveryConfigScriptableObject {
    std::vector<BundleConfigData> bundleModes;
};
