// The game's page of the developer options panel: run-time debug-feature switches, wiping the saved game,
// reloading, the purchase-consumer scene and top-ups of distance and soft currency. Every operation acts in a
// developer build only. Handlers of `PropertyChanged` join and leave without a lock (a compare-and-swap on the
// handler list), as the panel may attach from anywhere.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/DebugFeatures.h"

class SRDebuggerOptions {
public:
    using PropertyChangedHandler = std::function<void(SRDebuggerOptions& sender, const std::string& propertyName)>;

    static SRDebuggerOptions& Instance();
    virtual ~SRDebuggerOptions() = default;

    // Returns a key for RemovePropertyChanged.
    virtual int AddPropertyChanged(PropertyChangedHandler handler);
    virtual void RemovePropertyChanged(int key);

    DebugFeatures CurrentDebugModule() const { return _currentDebugModule; }
    void SetCurrentDebugModule(DebugFeatures feature);
    bool DebugModuleEnabled() const { return _debugModuleEnabled; }
    void SetDebugModuleEnabled(bool enabled);
    void ClearAllModules();
    void ClearSaveData();
    void ReloadGame();
    void ConsumerIAP();
    void AddFullKM();
    void AddFullCoins();
    // Declared by the page and never implemented.
    [[noreturn]] void Destroy(const void* object);

private:
    struct Entry {
        int key;
        PropertyChangedHandler handler;
    };
    using Handlers = std::vector<Entry>;
    void OnPropertyChanged(const std::string& name);

    std::atomic<std::shared_ptr<const Handlers>> handlers{std::make_shared<const Handlers>()};
    std::atomic<int> nextKey{1};
    DebugFeatures _currentDebugModule = DebugFeatures::RuntimeInspector;
    bool _debugModuleEnabled = false;
};
