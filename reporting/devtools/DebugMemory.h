// The developer memory overlay: a small button that opens the panel, which then refreshes the available,
// reserved and allocated figures every `refreshInverval` seconds of game time. The device total and the
// low-memory threshold are read once, when it starts.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/component.h"
#include "platform/device.h"
#include "platform/object.h"

class GameObject;
class UI_DebugMemory;

class DebugMemory : public Component {
public:
    Ref<UI_DebugMemory> ui;
    Ref<GameObject> mainButton;
    float refreshInverval = 1.0f;
    bool showingPanel = false;
    float etLastRefresh = 0.0f;
    std::int64_t totalMem = -1;
    std::int64_t lowMemThreshold = -1;

    // Where the engine's reserved and allocated figures come from.
    static inline std::function<AllocatorStatus()> engineMemory = &Device::ReadAllocatorStatus;

    void Pressed_ShowMemoryDiag();
    void ClosePanel();
    void Refresh();
    // bytes over the device total; 0 while the total is unknown.
    float Share(std::int64_t bytes) const;

protected:
    void Start() override;
    void Update() override;
};
