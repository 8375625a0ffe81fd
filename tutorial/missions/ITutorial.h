// One tutorial run by the tutorial manager. Progress is normalised: 1 means done.
#pragma once

#include <functional>

namespace ZUNO::FTUE {

class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual void DoTutorial(std::function<void()> onFinish) = 0;
    virtual float GetNormalizedProgress() = 0;
    virtual void SetProgres(float value) = 0;
    virtual void AddProgres(float value) = 0;
};

}  // namespace ZUNO::FTUE
