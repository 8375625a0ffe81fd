// Three number labels that count up to a common end value, each after its own delay in game seconds: from its
// start value plus the increment, one increment a frame, stopping once it reaches the end (the last value shown
// may pass it). A start value at or above the end leaves its label empty.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

class Text;

class UIvalueIncrement : public Component {
public:
    int number = 0;
    Ref<Text> ScoreValue1_label, ScoreValue2_label, ScoreValue3_label;
    int increment = 1;
    int wait1 = 0, wait2 = 0, wait3 = 0;
    int score1 = 0, score2 = 0, score3 = 0;

protected:
    void OnEnable() override;

private:
    Routine CountUp(Ref<Text> label, int wait, int start);
};
