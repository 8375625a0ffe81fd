// The frame pacing start-up service: the display never sleeps while the game runs, and frames are paced by the
// target frame rate instead of the display's refresh.
#pragma once

#include <functional>

#include "frame/IManagerable.h"
#include "platform/component.h"

class VsyncCount : public Component, public ManagerableBase {
public:
    static constexpr int kTargetFrameRate = 60;

    void Initialize(std::function<void()> onInitialize) override;
};
