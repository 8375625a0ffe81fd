// A placement rule of the interstitials: asked on every request at its placement. The base allows; an
// overriding rule may allow where the placement itself is switched off.
#pragma once

namespace Refactor {

class InterstitialRule {
public:
    virtual ~InterstitialRule() = default;
    virtual bool EvaluateCondition() { return true; }
    bool overridesRules = false;

protected:
    // The N-th-request step: N 0 only counts up (never allows again), −1 resets (every request allows), any
    // other N counts modulo |N|. Allows when the new count is 0.
    static bool CounterStep(int& counter, int n)
    {
        if (n == 0) {
            ++counter;
        } else if (n == -1) {
            counter = 0;
        } else {
            counter = (counter + 1) % (n < 0 ? -n : n);
        }
        return counter == 0;
    }
};

}  // namespace Refactor
