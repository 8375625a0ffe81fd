// The start-up service contract. The start-up runner finds services by a component lookup for IManagerable.
//
// A service sets `initialized` when its start-up work has ended, successfully or not (READY or NOT_INITIALIZED),
// then calls the callback once; a service paused at that moment keeps the callback and calls it on its first
// frame after the resume. It must tolerate a second Initialize while it is still starting.
#pragma once

#include <functional>

#include "frame/PluginState.h"

class IManagerable {
public:
    virtual ~IManagerable() = default;
    virtual bool CoppaDependency() const = 0;
    virtual void SetCoppaDependency(bool value) = 0;
    virtual PluginState pluginState() const = 0;
    virtual void SetPluginState(PluginState state) = 0;
    virtual void Initialize(std::function<void()> onInitialize) = 0;
    virtual void Restart() = 0;
    virtual bool CanInitialize() = 0;
    virtual bool initialized() const = 0;
    virtual void SetInitialized(bool value) = 0;
    virtual void ApplicationPause() = 0;
    virtual void ApplicationResume() = 0;
};

// The state most services keep the same way: the flags, and a finished callback held while paused.
class ManagerableBase : public IManagerable {
public:
    bool CoppaDependency() const override { return coppaDependency; }
    void SetCoppaDependency(bool value) override { coppaDependency = value; }
    PluginState pluginState() const override { return state; }
    void SetPluginState(PluginState value) override { state = value; }
    void Restart() override {}
    bool CanInitialize() override { return true; }
    bool initialized() const override { return isInitialized; }
    void SetInitialized(bool value) override { isInitialized = value; }
    void ApplicationPause() override { paused = true; }
    void ApplicationResume() override { paused = false; }
    bool isPaused() const { return paused; }

protected:
    // Ends start-up: sets the state and `initialized`, then calls back (now, or after the resume when paused).
    void FinishInitialize(PluginState finalState, std::function<void()> onInitialize)
    {
        state = finalState;
        isInitialized = true;
        if (!onInitialize) return;
        if (paused) {
            pendingCallback = std::move(onInitialize);
            return;
        }
        onInitialize();
    }
    // Called from the service's every-frame hook: delivers a callback held back by a pause.
    void DeliverPendingCallback()
    {
        if (paused || !pendingCallback) return;
        auto callback = std::move(pendingCallback);
        pendingCallback = nullptr;
        callback();
    }

    bool coppaDependency = false;
    PluginState state = PluginState::NOT_SET;
    bool isInitialized = false;
    bool paused = false;
    std::function<void()> pendingCallback;
};
