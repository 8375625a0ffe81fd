// A car's body colours.
#pragma once

#include "customization/model/CarColor.h"
#include "customization/model/Module.h"

namespace Customization {
class BodyModule : public Module<CarColor> {
public:
    static constexpr const char* kName = "FullBody";
    std::string Name() const { return kName; }
};
}  // namespace Customization
