/*
 * Feeds a panel with memory figures, in megabytes and as shares of the device total. Start fills
 * in the fixed figures; opening the panel raises showingPanel, which lets Update count time and
 * call Refresh. The panel's close event leads back to ClosePanel, which stops the count.
 */
#include "reporting/devtools/DebugMemory.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "reporting/devtools/UI_DebugMemory.h"
#include "world/quality/AndroidMemoryManagerAPI.h"

void DebugMemory::Start()
{
    UI_DebugMemory* panel = ui.get();
    if (panel) {
        panel->OnPressedClose.Add(this, &DebugMemory::ClosePanel);
        panel->HidePanel();
    }
    if (mainButton) mainButton->SetActive(true);
    // Read before any call to Share, which divides by it and returns 0 while it is still -1.
    totalMem = AndroidMemoryManagerAPI::GetTotalMemory();
    lowMemThreshold = AndroidMemoryManagerAPI::GetLowMemoryThreshold();
    if (!panel) return;
    panel->SetDeviceMemory(AndroidMemoryManagerAPI::ToMb(totalMem));
    panel->SetLowMemoryThreshold(AndroidMemoryManagerAPI::ToMb(lowMemThreshold), Share(lowMemThreshold));
}

void DebugMemory::Update()
{
    if (!showingPanel) return;
    etLastRefresh += engine().time().deltaTime();
    if (etLastRefresh < refreshInverval) return;
    // The excess is dropped: with an interval of 1.0 and frames of 0.4, the refresh comes at 1.2
    // and counting restarts from 0.
    etLastRefresh = 0.0f;
    Refresh();
}

float DebugMemory::Share(std::int64_t bytes) const
{
    if (totalMem <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(bytes) / static_cast<double>(totalMem));
}

void DebugMemory::Pressed_ShowMemoryDiag()
{
    if (UI_DebugMemory* panel = ui.get()) panel->ShowPanel();
    if (mainButton) mainButton->SetActive(false);
    showingPanel = true;
}

void DebugMemory::ClosePanel()
{
    if (UI_DebugMemory* panel = ui.get()) panel->HidePanel();
    if (mainButton) mainButton->SetActive(true);
    showingPanel = false;
}

void DebugMemory::Refresh()
{
    UI_DebugMemory* panel = ui.get();
    if (!panel) return;
    const std::int64_t available = AndroidMemoryManagerAPI::GetAvailableMemory();
    // An empty source function gives default figures instead of a failed call.
    const AllocatorStatus engineFigures = engineMemory ? engineMemory() : AllocatorStatus{};
    panel->SetAvailableMemory(AndroidMemoryManagerAPI::ToMb(available), Share(available),
                              AndroidMemoryManagerAPI::GetLowMemory());
    panel->SetReservedMemory(AndroidMemoryManagerAPI::ToMb(engineFigures.reservedBytes), Share(engineFigures.reservedBytes));
    panel->SetAllocatedMemory(AndroidMemoryManagerAPI::ToMb(engineFigures.allocatedBytes), Share(engineFigures.allocatedBytes));
}
