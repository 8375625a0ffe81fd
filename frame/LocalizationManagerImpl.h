// The localisation manager as a start-up service: it reads the supported languages and applies the stored one.
#pragma once

#include "frame/IManagerable.h"
#include "frame/LocalizationManager.h"

class LocalizationManagerImpl : public LocalizationManager, public ManagerableBase {
public:
    bool CanInitialize() override { return !initializing && !isInitialized; }
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    bool initializing = false;
};
