// Switches a group of lamp objects in one of three patterns: steady, blinking, or a running burst along the
// group. Lamps show only while the controller is on and the graphics profile allows light flares.
//
// A burst walks a window of burstSize lamps along the group. The window is kept inside the group (burstSize is
// taken as 0..number of lamps), missing lamps are skipped, and a group with no lamps and no pause between
// bursts waits one frame per cycle, so a badly set group neither reads outside itself nor stalls the frame.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class GameObject;

class LightController : public Component {
public:
    enum class Behabiour { Static = 0, Blink = 1, Burst = 2 };

    Behabiour mode = Behabiour::Static;
    bool startActive = true;
    int burstSize = 0;            // lamps in the running window
    bool invertBurst = false;     // the window is lit (true) or dark (false)
    float timeBetweenBursts = 0.0f;   // s; 0 or less: no pause
    std::vector<Ref<GameObject>> lights;
    float timeInterval = 1.0f;    // s per blink or burst step
    WaitForSeconds wfsInterval;
    WaitForSeconds wfsTimeBursts;
    bool lightsOn = false;
    bool lightsAllowed = false;

    void SetLightsActiveState(bool active);
    void SetLightsActive(bool active);
    void OnPerformanceProfileChanged();
    void StartBehabiour();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine BlinkRoutine();
    Routine BurstRoutine();
    void ShowAll(bool visible);
    void Toggle(std::size_t index);
    void Show(std::size_t index, bool visible);
};
