// Gives the bar on its object its start delays and time scale, at creation.
#pragma once

#include "ui/navigation/AdsIntroAnimBar.h"

class AdsIntroAnimBar_base : public Component {
public:
    float scaleTime = 1.0f;
    Ref<AdsIntroAnimBar> baseBar;
    float timeToSTartMoveBase = 0.0f;
    float timeToStartColorBase = 0.5f;
    float timeToStartWidth = 0.7f;

protected:
    void Awake() override;
};
