/*
 * Formats memory figures into labels and places the panel that holds them. The caller pushes each
 * figure in through its setter; nothing here measures memory. Closing is only reported through
 * OnPressedClose, and the panel stays up until HidePanel is called. Labels and panels that are not
 * assigned are skipped.
 */
#include "reporting/devtools/UI_DebugMemory.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/ui_text.h"

namespace {
int DebugMemoryPercent(float share)
{
    // Truncates, so a share of 0.256 shows as 25 and not 26.
    const double percent = std::trunc(static_cast<double>(share) * 100.0);
    // NaN and infinity become 0, and the two limits below saturate, because casting a double
    // outside the int range is undefined.
    if (!std::isfinite(percent)) return 0;
    if (percent >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (percent <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(percent);
}

void SetDebugMemoryLabel(const Ref<Text>& label, const std::string& text)
{
    if (label) label->SetText(text);
}
}  // namespace

std::string UI_DebugMemory::FigureText(int mb, float share)
{
    return std::to_string(mb) + " MB (" + std::to_string(DebugMemoryPercent(share)) + "%)";
}

void UI_DebugMemory::ShowPanel()
{
    // Each showing starts collapsed and centred, whatever was chosen before.
    expanded = false;
    if (aditionalPanel) aditionalPanel->SetActive(false);
    if (mainPanel) mainPanel->gameObject().SetActive(true);
    SetPosition(Position::Center);
}

void UI_DebugMemory::HidePanel()
{
    if (mainPanel) mainPanel->gameObject().SetActive(false);
}

void UI_DebugMemory::SetDeviceMemory(int mb) { SetDebugMemoryLabel(txtDeviceMem, std::to_string(mb) + " MB"); }

void UI_DebugMemory::SetLowMemoryThreshold(int mb, float perc) { SetDebugMemoryLabel(txtLowMemoryThreshold, FigureText(mb, perc)); }

void UI_DebugMemory::SetAvailableMemory(int mb, float perc, bool lowMem)
{
    SetDebugMemoryLabel(txtAvailableMem, FigureText(mb, perc));
    if (txtAvailableMem) txtAvailableMem->SetColor(lowMem ? Color{1.0f, 0.0f, 0.0f, 1.0f} : Color{0.0f, 1.0f, 0.0f, 1.0f});
}

void UI_DebugMemory::SetReservedMemory(int mb, float perc) { SetDebugMemoryLabel(txtReservedMem, FigureText(mb, perc)); }

void UI_DebugMemory::SetAllocatedMemory(int mb, float perc) { SetDebugMemoryLabel(txtAllocatedMem, FigureText(mb, perc)); }

void UI_DebugMemory::SetPosition(Position pos)
{
    currentPos = pos;
    RectTransform* panel = mainPanel.get();
    if (!panel) return;
    // Pivot and anchors share x, so the panel's own left edge, middle or right edge meets the same
    // point of its parent.
    const float x = pos == Position::Left ? 0.0f : pos == Position::Center ? 0.5f : 1.0f;
    panel->SetPivot({x, 1.0f});
    panel->SetAnchors({x, 1.0f}, {x, 1.0f});
    panel->SetAnchoredPosition({x, 1.0f});
}

void UI_DebugMemory::Pressed_Close() { OnPressedClose.Raise(); }

void UI_DebugMemory::Pressed_Expand()
{
    expanded = !expanded;
    if (aditionalPanel) aditionalPanel->SetActive(expanded);
}

void UI_DebugMemory::Pressed_Move()
{
    // Steps Left, Center, Right and round again: from Right, (2 + 1) % 3 = 0 is Left.
    SetPosition(static_cast<Position>((static_cast<int>(currentPos) + 1) % 3));
}
