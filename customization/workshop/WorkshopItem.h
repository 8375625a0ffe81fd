// The workshop's view of a car's items: per kind the ordered item ids with what their icons show, and the
// kind's default item.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customization/model/CustomizationModule.h"
#include "customization/workshop/PurchaseItem.h"
#include "platform/color.h"

class Sprite;

namespace Customization {
// The three colours an icon paints (layer 3 is not shown on matte swatches).
struct ThumbnailColors {
    Color layer1 = Color::white();
    Color layer2 = Color::white();
    Color layer3 = Color::white();
};

struct WorkshopItem {
    std::string id;
    PaintFinish finish = PaintFinish::none;   // body colours only
    ThumbnailColors thumbnail;
    std::shared_ptr<Sprite> picture;          // wheels only
};

struct WorkshopKindItems {
    std::vector<WorkshopItem> items;   // in the module's tier order
    std::string defaultID;             // empty when the kind has no default item
};

struct WorkshopCarItems {
    std::map<CustomizationModule, WorkshopKindItems> kinds;
    std::string megaskinBundle;   // the pack of the car's skins; empty when it has none

    const WorkshopKindItems& Of(CustomizationModule module) const
    {
        static const WorkshopKindItems none;
        const auto found = kinds.find(module);
        return found == kinds.end() ? none : found->second;
    }
};
}  // namespace Customization
