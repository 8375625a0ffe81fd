#include "frame/templates/CarPrefabLibrary.h"

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace {
std::string CarName(CarID carID)
{
    return std::string(EnumName(carID).value_or(std::to_string(static_cast<int>(carID))));
}
}  // namespace

const CarItem* CarPrefabLibrary::FindItem(CarID carID) const
{
    for (const CarItem& item : objects) {
        if (item.carID == carID) return &item;
    }
    return nullptr;
}

void CarPrefabLibrary::GetCarPrefab(CarID carID, TemplateCallback callback) const
{
    Engine* engine = GameHost::TryEngine();
    if (!engine) return;
    const CarItem* item = FindItem(carID);
    if (!item) {
        engine->log().Error("CarPrefabLibrary FindItem Null " + CarName(carID));
        return;
    }
    if (item->mainPrefab.path.empty()) {
        engine->log().Error("CarPrefabLibrary _prefab Null " + CarName(carID) + " " +
                            std::string(EnumName(CarItemPart::MainPrefab).value_or("")));
        return;
    }
    if (!callback) return;
    engine->mainThread().Post([engine, path = item->mainPrefab.path, id = item->carID, callback = std::move(callback)] {
        callback(engine->LoadTemplate(path), id);
    });
}

std::string CarPrefabLibrary::GetCarMegaskinsBundleName(CarID carID) const
{
    const CarItem* item = FindItem(carID);
    return item ? item->megaskinBundleName : std::string();
}
