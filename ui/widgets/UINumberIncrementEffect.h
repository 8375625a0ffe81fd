// A label that counts from one whole number to another over a time of game time, the number written as plain
// decimal digits followed by appendLabel. The count stops once its progress reaches or passes the target, so
// a count downwards (whose target is negative) shows its final number on its first frame.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ui_text.h"

class UINumberIncrementEffect : public Component {
public:
    // Shows initialNumber and stops any count.
    void Setup(int initialNumber, int finalNumber);
    void StartEffect(float duration);

    Ref<Text> lblNumber;
    std::string appendLabel;
    float duration = 0.0f;
    int initialNumber = 0;
    int finalNumber = 0;
    bool animating = false;
    float currentProgress = 0.0f;
    float targetProgress = 0.0f;
    float progressStep = 0.0f;

protected:
    void Update() override;

private:
    void Write(int number);
};
