// The countdown of the interstitial rules: a second, independent stop (freeze) beside the pause. Each shifts
// the deadline by its own stopped span, so a pause and a freeze over the same 10 s push it back by 20 s.
#pragma once

#include "frame/Countdown.h"

namespace DAREdovu::Utils {

class AdCountdown : public Countdown {
public:
    AdCountdown(float length, std::function<void()> onExpired) : Countdown(length, std::move(onExpired)) {}

    void CheckTime() override;
    void Restart() override;
    std::string GetDebugTimer() override;   // "frozen" first, then as a countdown

    bool freezed() const { return isFrozen; }
    void Freeze();
    void UnFreeze();
    // Due at the next CheckTime that is neither paused nor frozen.
    void SetMaxTime() { timeToAction -= 100000.0f; }
    // At least `seconds` left afterwards, never less than before; no longer over.
    void AddSeconds(float seconds);

    float freezedTime = 0.0f;

private:
    bool isFrozen = false;
};

}  // namespace DAREdovu::Utils
