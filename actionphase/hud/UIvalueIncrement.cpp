/*
 * Each enable blanks the labels and starts three independent counting routines that share the end
 * value and the increment.
 */
#include "actionphase/hud/UIvalueIncrement.h"

#include <string>

#include "platform/ui_text.h"

void UIvalueIncrement::OnEnable()
{
    const Ref<Text> labels[] = {ScoreValue1_label, ScoreValue2_label, ScoreValue3_label};
    for (const Ref<Text>& label : labels) {
        if (label) label->SetText("");
    }
    StartRoutine(CountUp(ScoreValue1_label, wait1, score1));
    StartRoutine(CountUp(ScoreValue2_label, wait2, score2));
    StartRoutine(CountUp(ScoreValue3_label, wait3, score3));
}

Routine UIvalueIncrement::CountUp(Ref<Text> label, int wait, int start)
{
    co_await WaitForSeconds{static_cast<float>(wait)};
    int value = start;
    // A zero or negative increment would never reach the end. From 0 to 10 by 4, the label shows
    // 4, 8, 12.
    while (value < number && increment > 0) {
        value += increment;
        if (label) label->SetText(std::to_string(value));
        co_await NextFrame{};
    }
}
