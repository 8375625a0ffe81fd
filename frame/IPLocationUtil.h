// The country lookup's events. The lookup itself (HTTP requests to the location endpoints) comes with its own
// work; listeners subscribe here already.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class IPLocationUtil : public Component {
public:
    static inline Event<std::string> OnIPLocated;   // the country text
    static inline Event<> OnIPLocationFailed;
};
