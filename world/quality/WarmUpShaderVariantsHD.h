// The shader warm-up whose variant set lives in an HD asset pack: it warms up only when the pack is already on
// the device (nothing is downloaded for it).
#pragma once

#include <memory>

#include "frame/assetpacks/BundleObject.h"
#include "world/quality/WarmUpShaderVariants.h"

class Asset;

class WarmUpShaderVariantsHD : public WarmUpShaderVariants {
public:
    void OnObjectLoaded(std::shared_ptr<Asset> object);

    BundleObject collectionInBundle;

protected:
    void Start() override;
};
