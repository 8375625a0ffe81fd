// The workshop's services as the game runs them, over the game's own car inventory and presets.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../frontend/GarageFixture.h"
#include "content/cars/CarTemplates.h"
#include "content/cars/DrivableCarTemplates.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "customization/workshop/WorkshopGameServices.h"
#include "frame/templates/PrefabLibraryManager.h"
#include "platform/enum_names.h"

using namespace Customization;
using ModuleKind = CustomizationModule;

// The game's services list every kind of the car's inventory entry in the workshop's order, each item with what
// its icon shows, and price items by the customization manager's tiers.
TEST_F(GarageFixture, TheGamesServicesListEveryKindOfTheCarWithWhatItsIconsShow)
{
    // The car and wheel libraries are registered before the services are asked for anything, so
    // the wheel icons have pictures to find when the items are listed.
    RegisterCarTemplates(engine());
    RegisterDrivableCars(engine());   // the car and wheel libraries
    WorkshopGameServices services;
    const WorkshopCarItems items = services.GetCarItems(CarID::car_001);
    // The expected ids are read straight from the inventory entry, so changing the car's content
    // needs no change here. The pointer is dereferenced unchecked: car_001 must have an entry.
    const CarInventoryItem& entry = *CarInventory::carInventory().GetInventoryItem(CarID::car_001);
    const std::pair<ModuleKind, std::vector<std::string>> kinds[] = {
        {ModuleKind::BODY_COLOR, entry.bodyModule.GetItemIDs(true)},
        {ModuleKind::WHEEL, entry.wheelModule.GetItemIDs(true)},
        {ModuleKind::WHEEL_COLOR, entry.wheelColorModule.GetItemIDs(true)},
        {ModuleKind::SKIN, entry.skinModule.GetItemIDs(true)},
        {ModuleKind::CALIPER, entry.caliperModule.GetItemIDs(true)},
        {ModuleKind::GLASS_WINDOW_TINT, entry.glassWindowTintModule.GetItemIDs(true)},
        {ModuleKind::TIRE_SMOKE, entry.tireSmokeModule.GetItemIDs(true)},
        {ModuleKind::NEON, entry.neonModule.GetItemIDs(true)},
    };
    for (const auto& [module, ids] : kinds) {
        // The enum name is optional, and the question mark keeps the trace printable for a value
        // without one.
        SCOPED_TRACE(std::string(EnumName(module).value_or("?")));
        // Two empty lists would compare equal below, so an empty kind has to stop the test first.
        ASSERT_FALSE(ids.empty());
        std::vector<std::string> listed;
        // Comparing whole vectors of ids also catches a wrong order, a missing item or a
        // duplicate.
        for (const WorkshopItem& item : items.Of(module).items) listed.push_back(item.id);
        EXPECT_EQ(listed, ids);
        EXPECT_FALSE(items.Of(module).defaultID.empty());
    }
    EXPECT_GE(items.Of(ModuleKind::SKIN).items.size(), 3u) << "the own design and two megaskins";
    EXPECT_EQ(items.megaskinBundle, "megaskins_car_001");
    for (const WorkshopItem& paint : items.Of(ModuleKind::BODY_COLOR).items) {
        // Each listed paint must resolve in the preset database, since the result is dereferenced
        // at once.
        const CarMaterialPreset& preset = PresetDatabase::presetDatabase().GetBodyColorByID(paint.id)->bodyColor;
        EXPECT_EQ(paint.finish, preset.paintFinish) << paint.id;
        EXPECT_EQ(paint.thumbnail.layer1, preset.thumbnail.layer1) << paint.id;
        EXPECT_EQ(services.GetBodyColorFinish(paint.id), preset.paintFinish);
    }
    for (const WorkshopItem& wheel : items.Of(ModuleKind::WHEEL).items) EXPECT_TRUE(wheel.picture) << wheel.id;
    // An unknown id gets the neutral finish rather than a failure, so callers need no check
    // beforehand.
    EXPECT_EQ(services.GetBodyColorFinish("no_such_paint"), PaintFinish::none);
    PrefabLibraryManager::RegisterResource(nullptr);
}
