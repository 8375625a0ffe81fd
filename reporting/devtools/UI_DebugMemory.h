// The memory overlay's panel: device total and low-memory threshold, and the available, reserved and allocated
// figures, each in whole MB with its share of the device total. It hangs from the top edge at the left, the
// middle or the right.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"

class GameObject;
class RectTransform;
class Text;

class UI_DebugMemory : public Component {
public:
    enum class Position { Left = 0, Center = 1, Right = 2 };

    Event<> OnPressedClose;
    Ref<RectTransform> mainPanel;
    Ref<GameObject> aditionalPanel;
    Ref<Text> txtAvailableMem, txtReservedMem, txtAllocatedMem, txtDeviceMem, txtLowMemoryThreshold;
    bool expanded = false;
    Position currentPos = Position::Center;

    void ShowPanel();
    void HidePanel();
    void SetDeviceMemory(int mb);
    void SetLowMemoryThreshold(int mb, float perc);
    void SetAvailableMemory(int mb, float perc, bool lowMem);
    void SetReservedMemory(int mb, float perc);
    void SetAllocatedMemory(int mb, float perc);
    void SetPosition(Position pos);
    void Pressed_Close();
    void Pressed_Expand();
    void Pressed_Move();

    // "<mb> MB (<percent>%)", the percent truncated toward zero and saturated.
    static std::string FigureText(int mb, float share);
};
