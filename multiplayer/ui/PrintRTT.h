// The online HUD's round-trip time label: every second of game time, "RTT: " and the transport's current round
// trip to the server in milliseconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"

class NetObjects;
class Text;

class PrintRTT : public Component {
public:
    static constexpr float kPeriodSeconds = 1.0f;

    Ref<Text> label;
    NetObjects* transport = nullptr;   // the client's networked-object layer, taken at start

    static std::string Line(std::uint32_t milliseconds);
    // Writes the current round trip into the label (every second, by a routine started at start).
    void Print();

protected:
    void Start() override;

private:
    Routine PrintLoop();
};
