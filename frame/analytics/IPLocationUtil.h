// The country lookup's events. The lookup itself (HTTP requests to the location endpoints) comes with its own
// work; listeners subscribe here already.
#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"

class IPLocationUtil : public Component {
public:
    static inline Event<std::string> OnIPLocated;   // the country text
    static inline Event<> OnIPLocationFailed;
    // The country last located; none until a lookup succeeded.
    static inline std::optional<std::string> country;
    static void ResetForNewRun()
    {
        OnIPLocated.Clear();
        OnIPLocationFailed.Clear();
        country.reset();
    }
    TORVANE_RUN_WIDE_STATE(IPLocationUtil);
};
