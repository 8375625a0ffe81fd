// Holds the scene's texture detail registry; no game flow changes the level, so it only keeps the reference.
#pragma once

#include <memory>

#include "platform/component.h"
#include "world/quality/LODTextureManager.h"

class LODTextureRuntime : public Component {
public:
    std::shared_ptr<LODTextureManager> manager;
};
