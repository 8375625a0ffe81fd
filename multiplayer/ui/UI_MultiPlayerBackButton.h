// A way back to the garage from a scene started on its own, without the garage before it: the loading overlay's
// scene comes in beside it at start, and the button loads the garage and takes its parent with it.
#pragma once

#include "platform/component.h"

class UI_MultiPlayerBackButton : public Component {
public:
    static constexpr const char* kLoadingScene = "LV_Loading";

    void BackToMainMenu();

protected:
    void Start() override;
};
