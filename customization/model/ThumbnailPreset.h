// The three colours a workshop icon paints for a preset.
#pragma once

#include "platform/color.h"

namespace Customization {
struct ThumbnailPreset {
    Color layer1;
    Color layer2;
    Color layer3;
};
}  // namespace Customization
