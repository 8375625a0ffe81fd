// A reference to an object template stored in an asset pack, by pack and object name.
#pragma once

#include <string>

#include "platform/engine.h"

class IndirectReference_GameObject {
public:
    std::string bundleName;
    std::string assetName;

    // The stored template; null when either name is empty, the pack is not loaded or it holds no such object.
    const TemplateBuilder* LoadAsset() const;
};
