// A button with several faces, one shown at a time (the drift and light buttons of the driving HUD). Option 0
// shows when it starts and after Initialize.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/rect_transform.h"

class CustomMultiToggle : public Component {
public:
    void Initialize() { ActivateOption(0); }
    // Exactly that option's object active; an index outside the list hides them all.
    void ActivateOption(int index);
    int OptionCount() const { return static_cast<int>(options.size()); }
    int activeOption() const { return active; }

    std::vector<Ref<RectTransform>> options;

protected:
    void Start() override { Initialize(); }

private:
    int active = 0;
};
