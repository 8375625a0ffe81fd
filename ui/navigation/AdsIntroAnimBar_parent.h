// Starts the bars among its children one after the other, timeBetweenBars apart, at creation.
#pragma once

#include "ui/navigation/AdsIntroAnimBar.h"

class AdsIntroAnimBar_parent : public Component {
public:
    float scaleTime = 1.0f;
    float timeBetweenBars = 0.01f;
    float acumulativeTime = 0.0f;

protected:
    void Awake() override;
};
