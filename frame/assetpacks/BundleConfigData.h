// One configured asset pack: its name (also the name of the bundle inside it), how it reaches the device and its
// size when the packs were built.
#pragma once

#include <cstdint>
#include <string>

#include "platform/asset_packs.h"

struct BundleConfigData {
    BundleConfigData(std::string name, AssetDeliveryMode mode, std::int64_t filesize = 0)
        : bundleName(std::move(name)), deliveryMode(mode), fileSize_buildime(filesize),
          loadOnInitialization(mode == AssetDeliveryMode::InstallTime)
    {
    }
    AssetDeliveryMode GetDeliveryMode() const { return deliveryMode; }

    std::string bundleName;
    AssetDeliveryMode deliveryMode = AssetDeliveryMode::InstallTime;
    std::int64_t fileSize_buildime = 0;
    std::int64_t fileSize_runtime = 0;   // the store's download size; 0 until asked
    bool loadOnInitialization = false;
};
