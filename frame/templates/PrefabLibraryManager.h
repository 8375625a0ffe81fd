// The entry to the car and wheel template libraries, a data asset loaded on first use from the builder content
// registers under "PrefabLibraryManager"; without a builder both libraries are empty.
#pragma once

#include "platform/run_wide_state.h"
#include <functional>
#include <memory>

#include "frame/templates/CarPrefabLibrary.h"
#include "frame/templates/WheelPrefabLibrary.h"

class PrefabLibraryManager {
public:
    static constexpr const char* kResourceName = "PrefabLibraryManager";
    using Builder = std::function<PrefabLibraryManager()>;

    static CarPrefabLibrary& CarLibrary();
    static WheelPrefabLibrary& WheelLibrary();
    // Content registers the asset's builder; a fresh run (tests, reload) forgets the loaded asset.
    static void RegisterResource(Builder newBuilder);
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(PrefabLibraryManager);

    CarPrefabLibrary carLibrary;
    WheelPrefabLibrary wheelLibrary;

private:
    static PrefabLibraryManager& Instance();

    static inline Builder builder;
    static inline std::unique_ptr<PrefabLibraryManager> instance;
};
