/*
 * Start finds the label and the network layer, then runs a loop that waits before it prints, so
 * the first reading appears one period after start.
 */
#include "multiplayer/ui/PrintRTT.h"

#include "multiplayer/match/ClientMultiplayEntryPoint.h"
#include "platform/game_object.h"
#include "platform/netobjects.h"
#include "platform/ui_text.h"

std::string PrintRTT::Line(std::uint32_t milliseconds)
{
    return "RTT: " + std::to_string(milliseconds) + " ms";
}

void PrintRTT::Start()
{
    label = GetComponent<Text>();
    transport = ClientMultiplayEntryPoint::network();
    StartRoutine(PrintLoop());
}

Routine PrintRTT::PrintLoop()
{
    for (;;) {
        co_await WaitForSeconds{kPeriodSeconds};
        Print();
    }
}

void PrintRTT::Print()
{
    Text* text = label.get();
    if (!text) return;
    // Without a transport the label reads 0 ms.
    const std::uint32_t rtt = transport ? transport->CurrentRtt(kNetServerClientId) : 0;
    text->SetText(Line(rtt));
}
