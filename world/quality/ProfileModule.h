// One group of settings of a graphics profile. A module that pushes its settings into the engine does so in
// Apply when its profile comes into force; the data-only modules keep the empty Apply and are read by the
// components that follow the profile (PerformanceManager::GetModule<T>).
#pragma once

class RenderWorld;

class ProfileModule {
public:
    virtual ~ProfileModule() = default;
    virtual void Apply() {}

protected:
    // The render world of the running game; none without one (the dedicated server, plain tests).
    static RenderWorld* World();
};
