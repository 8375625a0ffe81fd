// A brake-caliper colour.
#pragma once

#include <string>

#include "customization/model/ThumbnailPreset.h"
#include "platform/color.h"

namespace Customization {
struct CaliperPreset {
    std::string ID;
    std::string name;
    Color caliperColor{1.0f, 1.0f, 1.0f, 1.0f};
    ThumbnailPreset thumbnail;

    // A memberwise copy, so changing the clone's colour or strings leaves the original alone.
    CaliperPreset Clone() const { return *this; }
};

struct CaliperPresetSO {
    CaliperPreset caliper;
    // CaliperKind gives the authoring tools this name, not caliper.name; the two may differ.
    std::string name;
};
}  // namespace Customization
